/*
 * Builds and paints the digital face. FormatAlarmInfo makes the alarm text, and MeasureDigitalFace
 * sizes the texts with the same CFaceFont that DrawDigitalFace later paints with. CFaceFont reads
 * the clock options each time it is built, so a change of font shows at the next measure or draw.
 * DrawDigitalFace paints the texts kept in m_strTimeText and m_strAlarmText, so those must be set
 * before it runs.
 */
#include "clock/WndClock.h"

#include "alarms/Alarm.h"
#include "clock/ClockHand.h"
#include "clock/DigitalFaceLayout.h"
#include "core/AppOptions.h"
#include "core/DateTime.h"
#include "core/DibSection.h"
#include "core/InterfaceHelpers.h"
#include "framework/Dpi.h"

#include <memory>

namespace {

// The family of the face font; when the face is not installed (Verdana is
// missing under Wine, for one), the generic sans-serif family, and when even
// that is missing, the family GDI maps the face to.
std::unique_ptr<Gdiplus::FontFamily> MakeFaceFamily(const LOGFONTW& face)
{
    // Tried in order, each step only when the one before fails: the named family, then the generic
    // sans-serif family by its name, then the family of the font GDI builds from the LOGFONT.
    auto family = std::make_unique<Gdiplus::FontFamily>(face.lfFaceName);
    if (family->GetLastStatus() == Gdiplus::Ok && family->IsAvailable())
        return family;
    Gdiplus::GpFontFamily* generic = nullptr;
    if (Gdiplus::DllExports::GdipGetGenericFontFamilySansSerif(&generic) == Gdiplus::Ok && generic) {
        WCHAR name[LF_FACESIZE] = {};
        const bool named = Gdiplus::DllExports::GdipGetFamilyName(generic, name, LANG_NEUTRAL) == Gdiplus::Ok;
        // The generic family is deleted as soon as its name is copied; only the name goes on into
        // a new family owned here.
        Gdiplus::DllExports::GdipDeleteFontFamily(generic);
        if (named) {
            family = std::make_unique<Gdiplus::FontFamily>(name);
            if (family->GetLastStatus() == Gdiplus::Ok)
                return family;
        }
    }
    HDC screen = GetDC(nullptr);
    if (!screen)
        return nullptr;
    family = std::make_unique<Gdiplus::FontFamily>();
    // The font built on the screen DC reports the family GDI actually chose, copied into the empty
    // family; if this fails too, the result is null and no text is drawn.
    const Gdiplus::Font mapped(screen, &face);
    const bool found = mapped.GetLastStatus() == Gdiplus::Ok && mapped.GetFamily(family.get()) == Gdiplus::Ok;
    ReleaseDC(nullptr, screen);
    return found ? std::move(family) : nullptr;
}

// The face font as the options describe it; measuring and drawing build the same one.
class CFaceFont {
public:
    CFaceFont()
    {
        const COptionsClock& options = AppOptionsClock();
        // The stored height becomes tenths of a point, then whole points of at least one; a weight
        // of FW_BOLD (700) or more is bold, so 600 stays regular.
        const auto points = static_cast<Gdiplus::REAL>(DigitalFontPoints(FontHeightToPoints(options.Font.lfHeight)));
        const INT style = options.Font.lfWeight >= FW_BOLD ? Gdiplus::FontStyleBold : Gdiplus::FontStyleRegular;
        // Without a family m_font stays null, so Get returns null: measuring then gives empty
        // boxes and drawing skips the texts.
        m_family = MakeFaceFamily(options.Font);
        if (m_family)
            m_font = std::make_unique<Gdiplus::Font>(m_family.get(), points, style, Gdiplus::UnitPoint);
    }
    const Gdiplus::Font* Get() const
    {
        return m_font && m_font->GetLastStatus() == Gdiplus::Ok ? m_font.get() : nullptr;
    }

private:
    std::unique_ptr<Gdiplus::FontFamily> m_family;
    std::unique_ptr<Gdiplus::Font> m_font;
};

Gdiplus::RectF Measure(Gdiplus::Graphics& graphics, const std::wstring& text, const Gdiplus::Font* font,
                       const Gdiplus::RectF& layout)
{
    // An empty text or a missing font gives an all-zero box, so that text adds nothing to the
    // measured size.
    Gdiplus::RectF bounds;
    if (!text.empty() && font)
        graphics.MeasureString(text.c_str(), static_cast<INT>(text.size()), font, layout, &bounds);
    return bounds;
}

} // namespace

std::wstring CWndClock::FormatAlarmInfo()
{
    SYSTEMTIME now;
    GetCurrentLocalTime(now);
    const CAlarm* next = FindNextAlarm(now);
    if (!next)
        return {};
    const COptionsClock& options = AppOptionsClock();
    // The value 2 asks for a count-down; any other value gives the alarm's own clock time.
    if (options.ShowAlarmTime != 2)
        return FormatTimeText(next->m_stDateTime, options.ShowSeconds);
    // Example: an alarm at 14:30:00 with now at 13:15:20 gives 4480 seconds, shown as 01:14:40.
    return FormatCountDown(SystemTimeToTime(next->m_stDateTime) - SystemTimeToTime(now), options.ShowSeconds);
}

SIZE CWndClock::MeasureDigitalFace()
{
    const COptionsClock& options = AppOptionsClock();
    HDC screen = GetDC(nullptr);
    // A 0 x 0 size is rejected by DigitalWindowSize, so without a screen DC the window keeps its
    // size.
    if (!screen)
        return SIZE{0, 0};
    SIZE size{0, 0};
    {
        Gdiplus::Graphics graphics(screen);
        graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
        const CFaceFont font;
        const Gdiplus::RectF layout(0, 0, static_cast<Gdiplus::REAL>(ScaleX(640)),
                                    static_cast<Gdiplus::REAL>(ScaleY(640)));
        // The time is measured from a sample text rather than m_strTimeText; a hidden alarm text
        // stays a zero box.
        const Gdiplus::RectF time = Measure(graphics, FormatSampleTime(options.ShowSeconds), font.Get(), layout);
        Gdiplus::RectF alarm;
        if (options.ShowAlarmTime != 0)
            alarm = Measure(graphics, FormatAlarmInfo(), font.Get(), layout);
        size = DigitalTextExtent(time.Width, time.Height, alarm.Width, alarm.Height);
    }
    ReleaseDC(nullptr, screen);
    return size;
}

void CWndClock::DrawDigitalFace(CDibSection& dib)
{
    const COptionsClock& options = AppOptionsClock();
    // Drawn into the bitmap's own pixels, so the face is opaque (alpha 255)
    // in the layered window and never a see-through strip.
    Gdiplus::Bitmap surface(dib.Width(), dib.Height(), dib.Stride(), PixelFormat32bppPARGB, dib.GetBits());
    Gdiplus::Graphics graphics(&surface);
    graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);

    const int width = dib.Width();
    const int height = dib.Height();
    // r is the inner area where the grip and texts are laid out, shrunk by one more pixel on each
    // side when the window has WS_BORDER.
    RECT r{0, 0, width - 1, height - 1};
    Gdiplus::SolidBrush face(OpaqueColor(GetSysColor(COLOR_BTNFACE)));
    graphics.FillRectangle(&face, 0, 0, width - 1, height - 1);
    if (m_hWnd && (GetWindowLongPtrW(m_hWnd, GWL_STYLE) & WS_BORDER)) {
        Gdiplus::Pen frame(OpaqueColor(GetSysColor(COLOR_WINDOWFRAME)), 1.0f);
        graphics.DrawRectangle(&frame, 0, 0, width - 1, height - 1);
        InflateRect(&r, -1, -1);
    }

    // The grip: a raised bar lit from the top left, always at x = 3..5.
    const int y0 = r.top + 2;
    // Example: a 30-pixel-high bitmap without border has r.bottom 29, so the grip runs from y 2 to
    // 27.
    const int y1 = r.bottom - 2;
    Gdiplus::Pen light(Gdiplus::Color(0xFFFFFFFF), 1.0f);
    Gdiplus::Pen middle(Gdiplus::Color(0xFFC0C0C0), 1.0f);
    Gdiplus::Pen shadow(Gdiplus::Color(0xFF7F7F7F), 1.0f);
    graphics.DrawLine(&light, 3, y0, 4, y0);
    graphics.DrawLine(&light, 3, y0, 3, y1);
    graphics.DrawLine(&middle, 4, y0 + 1, 4, y1 - 1);
    graphics.DrawLine(&shadow, 3, y1, 5, y1);
    graphics.DrawLine(&shadow, 5, y0, 5, y1);

    const CFaceFont font;
    // Without a usable font, only the background, frame and grip are drawn.
    if (!font.Get())
        return;
    Gdiplus::StringFormat nearAligned;
    nearAligned.SetAlignment(Gdiplus::StringAlignmentNear);
    const auto top = static_cast<Gdiplus::REAL>(r.top);
    const auto innerWidth = static_cast<Gdiplus::REAL>(r.right - r.left);
    const auto innerHeight = static_cast<Gdiplus::REAL>(r.bottom - r.top);
    // The alarm text starts here: at 10 when there is no time text, otherwise at the time's
    // measured width plus 10.
    Gdiplus::REAL x = 10;
    if (!m_strTimeText.empty()) {
        const Gdiplus::RectF box(static_cast<Gdiplus::REAL>(r.left + 10), top, innerWidth - 10, innerHeight);
        Gdiplus::SolidBrush brush(OpaqueColor(options.TimeColor));
        graphics.DrawString(m_strTimeText.c_str(), static_cast<INT>(m_strTimeText.size()), font.Get(), box,
                            &nearAligned, &brush);
        x = Measure(graphics, m_strTimeText, font.Get(), box).Width + 10;
    }
    if (options.ShowAlarmTime != 0 && !m_strAlarmText.empty()) {
        Gdiplus::SolidBrush brush(OpaqueColor(options.AlarmTimeColor));
        graphics.DrawString(m_strAlarmText.c_str(), static_cast<INT>(m_strAlarmText.size()), font.Get(),
                            Gdiplus::RectF(x, top, innerWidth - x, innerHeight), &nearAligned, &brush);
    }
}
