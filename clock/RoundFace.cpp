#include "clock/WndClock.h"

#include "alarms/Alarm.h"

#include "clock/FaceGeometry.h"
#include "core/AppOptions.h"
#include "core/ColorCodes.h"
#include "core/DateTime.h"
#include "core/DibSection.h"
#include "core/FlagScope.h"
#include "core/ImageHelpers.h"
#include "core/Language.h"
#include "framework/Dpi.h"
#include "framework/MessageBox.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr Gdiplus::REAL kMarkPen = 50.0f;

} // namespace

double CWndClock::GetFaceScale() const
{
    RECT rc{};
    if (m_hWnd)
        GetWindowRect(m_hWnd, &rc);
    return FaceScale(rc.right - rc.left, ScaleX(32));
}

void CWndClock::WindowToFace(POINT& point) const
{
    const double scale = GetFaceScale();
    point.x = PixelsToFace(point.x, scale);
    point.y = PixelsToFace(point.y, scale);
}

void CWndClock::WindowToFace(SIZE& size) const
{
    const double scale = GetFaceScale();
    size.cx = PixelsToFace(size.cx, scale);
    size.cy = PixelsToFace(size.cy, scale);
}

BOOL CWndClock::RenderLayered()
{
    if (!m_hWnd)
        return FALSE;
    RECT rc{};
    GetWindowRect(m_hWnd, &rc);
    SIZE size{rc.right - rc.left, rc.bottom - rc.top};
    // An empty or enormous window gets no frame; what was shown stays.
    if (!IsDrawableFaceSize(size))
        return FALSE;
    CDibSection dib(size);
    if (!dib.IsValid())
        return FALSE;
    HDC windowDc = GetDC(m_hWnd);
    HDC memoryDc = CreateCompatibleDC(windowDc);
    BOOL shown = FALSE;
    if (memoryDc) {
        HGDIOBJ old = SelectObject(memoryDc, dib.GetBitmap());
        PaintFace(dib);
        const LONG_PTR exStyle = GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE);
        if (!(exStyle & WS_EX_LAYERED))
            SetWindowLongPtrW(m_hWnd, GWL_EXSTYLE, exStyle | WS_EX_LAYERED);
        m_blend.SourceConstantAlpha = 255;
        POINT destination{rc.left, rc.top};
        POINT source{0, 0};
        shown = UpdateLayeredWindow(m_hWnd, nullptr, &destination, &size, memoryDc, &source, 0, &m_blend,
                                    ULW_ALPHA);
        SelectObject(memoryDc, old);
        DeleteDC(memoryDc);
    }
    if (windowDc)
        ReleaseDC(m_hWnd, windowDc);
    return shown;
}

bool CWndClock::RenderFace(CDibSection& dib)
{
    if (!dib.IsValid() || !IsDrawableFaceSize(SIZE{dib.Width(), dib.Height()}))
        return false;
    return PaintFace(dib);
}

bool CWndClock::PaintFace(CDibSection& dib)
{
    GdiFlush();
    // Blue, green, red and alpha 1 everywhere: nothing shows, yet the whole
    // window area takes the mouse.
    std::memset(dib.GetBits(), 1, static_cast<size_t>(dib.Stride()) * dib.Height());
    if (AppOptionsClock().RoundFace)
        DrawRoundFace(dib);
    else
        DrawDigitalFace(dib);
    GdiFlush();
    ++m_nRenderCount;
    return true;
}

void CWndClock::DrawRoundFace(CDibSection& dib)
{
    if (!g_gdiPlus.started)
        return;
    const COptionsClock& options = AppOptionsClock();
    // Drawn straight into the bitmap's premultiplied pixels, so the layered
    // window gets true per-pixel alpha.
    Gdiplus::Bitmap surface(dib.Width(), dib.Height(), dib.Stride(), PixelFormat32bppPARGB, dib.GetBits());
    Gdiplus::Graphics graphics(&surface);
    const double scale = FaceScale(dib.Width(), ScaleX(32));
    graphics.SetPageUnit(Gdiplus::UnitPixel);
    graphics.SetPageScale(static_cast<Gdiplus::REAL>(scale));
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    graphics.SetCompositingMode(Gdiplus::CompositingModeSourceOver);
    graphics.SetCompositingQuality(Gdiplus::CompositingQualityHighQuality);
    graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
    graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);

    const auto faceWidth = static_cast<Gdiplus::REAL>(PixelsToFace(dib.Width(), scale));
    const auto faceHeight = static_cast<Gdiplus::REAL>(PixelsToFace(dib.Height(), scale));
    if (m_pImage) {
        const Gdiplus::PixelOffsetMode previous = graphics.GetPixelOffsetMode();
        graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
        graphics.DrawImage(m_pImage.get(), Gdiplus::RectF(0, 0, faceWidth, faceHeight), 0, 0,
                           static_cast<Gdiplus::REAL>(m_pImage->GetWidth()),
                           static_cast<Gdiplus::REAL>(m_pImage->GetHeight()), Gdiplus::UnitPixel);
        graphics.SetPixelOffsetMode(previous);
        if (options.DrawMarks)
            DrawMarks(graphics, faceWidth);
    } else {
        // A black disc, always with its marks. Drawn as an ellipse, not left to
        // the window region, which Wine's layered windows ignore.
        Gdiplus::SolidBrush black(Gdiplus::Color(255, 0, 0, 0));
        graphics.FillEllipse(&black, Gdiplus::RectF(0, 0, faceWidth, faceHeight));
        DrawMarks(graphics, faceWidth);
    }

    SYSTEMTIME now;
    GetCurrentLocalTime(now);
    if (FindNextAlarm(now))
        m_handAlarm.Draw(graphics, options.ColorHandAlarm);
    m_handHour.Draw(graphics, options.ColorHandHour);
    m_handMinute.Draw(graphics, options.ColorHandMinute);
    m_handSecond.Draw(graphics, options.ColorHandSecond);
}

void CWndClock::DrawMarks(Gdiplus::Graphics& graphics, double faceWidth)
{
    const COptionsClock& options = AppOptionsClock();
    Gdiplus::Pen pen(OpaqueColor(ResolveColorCode(static_cast<int>(options.ColorMarks))), kMarkPen);
    const MarkCoefficients k{options.MarkMarginKoef, options.HourMarkLengthKoef, options.SecondMarkLengthKoef};
    for (int i = 0; i < 60; ++i) {
        POINT outer, inner;
        MarkEnds(i, faceWidth, k, outer, inner);
        graphics.DrawLine(&pen, Gdiplus::Point(outer.x, outer.y), Gdiplus::Point(inner.x, inner.y));
    }
}

void CWndClock::SetHandsTime(const SYSTEMTIME& now, bool redraw)
{
    bool changed = m_handHour.MoveTo(now);
    changed = m_handMinute.MoveTo(now) || changed;
    changed = m_handSecond.MoveTo(now) || changed;
    // The hand being dragged follows the mouse, not the alarm.
    if (!(m_nDragMode == 1 && m_nHitCode == 4)) {
        if (const CAlarm* next = FindNextAlarm(now))
            changed = m_handAlarm.MoveTo(next->m_stDateTime) || changed;
    }
    if (redraw && changed)
        RenderLayered();
}

void CWndClock::LoadFaceImage()
{
    m_pImage.reset();
    const std::wstring& path = AppOptionsClock().ImagePathFileRound;
    if (!path.empty())
        m_pImage.reset(LoadImageFile(path.c_str()));
    if (m_pImage && (m_pImage->GetWidth() < static_cast<UINT>(ScaleX(32)) ||
                     m_pImage->GetHeight() < static_cast<UINT>(ScaleY(32))))
        m_pImage.reset();
}

void CWndClock::UpdateWindowRegion()
{
    if (!m_hWnd)
        return;
    const COptionsClock& options = AppOptionsClock();
    if (options.RoundFace) {
        const int width = std::max(options.SizeRoundWndPixels, ScaleX(32));
        const int height = std::max(options.SizeRoundWndPixels, ScaleY(32));
        SetWindowRgn(m_hWnd, CreateEllipticRgn(0, 0, width, height), TRUE);
        SetWindowPos(m_hWnd, nullptr, 0, 0, width, height,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER | SWP_NOSENDCHANGING |
                         SWP_NOCOPYBITS);
        return;
    }
    RECT rc{};
    GetWindowRect(m_hWnd, &rc);
    const int width = std::max(static_cast<int>(rc.right - rc.left), ScaleX(32));
    const int height = std::max(static_cast<int>(rc.bottom - rc.top), ScaleY(10));
    SetWindowRgn(m_hWnd, CreateRectRgn(0, 0, width, height), TRUE);
}

void CWndClock::OnWindowPosChanged(const WINDOWPOS* pos)
{
    Default();
    // The rule's own resize notifies the window again; that notification is
    // the rule's result, not a new size to square.
    if (m_bSquaring || !pos || (pos->flags & SWP_NOSIZE) || !AppOptionsClock().RoundFace)
        return;
    const int cx = pos->cx;
    const int cy = pos->cy;
    COptionsClock& options = AppOptionsClock();
    const int side = SquareSide(cx, cy, m_szRemembered, options.SizeRoundWndPixels, ScaleX(32));
    if (side == 0)
        return;
    {
        CFlagScope squaring(m_bSquaring);
        SetWindowPos(m_hWnd, nullptr, 0, 0, side, side,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
        RenderLayered();
        SetWindowRgn(m_hWnd, CreateEllipticRgn(0, 0, side, side), TRUE);
        options.SizeRoundWndPixels = side;
    }
    m_szRemembered = SIZE{cx, cy};
    CalcHidePositions();
}

bool CWndClock::ZoomToImageSize()
{
    if (!m_pImage)
        return false;
    COptionsClock& options = AppOptionsClock();
    options.RoundFace = true;
    const SIZE picture{static_cast<LONG>(m_pImage->GetWidth()), static_cast<LONG>(m_pImage->GetHeight())};
    const ZoomPlan plan = PlanZoomToImage(picture, SIZE{ScaleX(32), ScaleY(32)}, GetPrimaryScreenSize(),
                                          POINT{options.PosX, options.PosY});
    if (!plan.resize)
        return false;
    if (!plan.tooLarge) {
        SetWindowPos(m_hWnd, nullptr, 0, 0, plan.size.cx, plan.size.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS | SWP_DEFERERASE);
        return true;
    }
    std::wstring text = L"Warning: Size of the image is more than screen size.";
    AppLanguage().Translate(text);
    AppMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    options.PosX = plan.rect.left;
    options.PosY = plan.rect.top;
    const int side = plan.rect.right - plan.rect.left;
    SetWindowPos(m_hWnd, nullptr, options.PosX, options.PosY, side, side,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS | SWP_DEFERERASE);
    return true;
}
