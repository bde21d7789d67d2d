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

namespace {

// Blue, green, red and alpha 1 everywhere: nothing shows, yet the whole
// window area takes the mouse.
void ClearPixels(CDibSection& dib)
{
    std::memset(dib.GetBits(), 1, static_cast<size_t>(dib.Stride()) * dib.Height());
}

// What the face layer of a face of this size is drawn from.
CFaceLayerKey FaceLayerKey(const CDibSection& dib, const COptionsClock& options, bool picture)
{
    CFaceLayerKey key;
    key.width = dib.Width();
    key.height = dib.Height();
    key.picture = picture;
    key.marks = options.DrawMarks;
    key.marksColor = ResolveColorCode(static_cast<int>(options.ColorMarks));
    key.marginKoef = options.MarkMarginKoef;
    key.hourMarkKoef = options.HourMarkLengthKoef;
    key.secondMarkKoef = options.SecondMarkLengthKoef;
    key.minFaceWidth = ScaleX(32);
    return key;
}

} // namespace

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
    // The bitmap and its memory context stay from one render to the next
    // while the size holds.
    CDibSection* dib = m_faceCache.GetBitmap(size);
    if (!dib)
        return FALSE;
    PaintFace(*dib);
    const LONG_PTR exStyle = GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE);
    if (!(exStyle & WS_EX_LAYERED)) {
        SetWindowLongPtrW(m_hWnd, GWL_EXSTYLE, exStyle | WS_EX_LAYERED);
        m_faceCache.MarkAllChanged();
    }
    m_blend.SourceConstantAlpha = 255;
    POINT destination{rc.left, rc.top};
    POINT source{0, 0};
    // Handing the window its bitmap costs about the same whatever changed,
    // unless it is told what did: a tick that moved only the second hand
    // sends the part under the old and the new one. Anything else, or a
    // refusal, sends the whole bitmap.
    BOOL shown = FALSE;
    RECT changed{};
    if (m_faceCache.GetChangedRect(changed)) {
        UPDATELAYEREDWINDOWINFO info{sizeof(info), nullptr, &destination, &size, m_faceCache.GetMemoryDc(),
                                     &source, 0, &m_blend, ULW_ALPHA, &changed};
        shown = UpdateLayeredWindowIndirect(m_hWnd, &info);
        m_nPartialUpdates += shown ? 1 : 0;
    }
    if (!shown)
        shown = UpdateLayeredWindow(m_hWnd, nullptr, &destination, &size, m_faceCache.GetMemoryDc(), &source, 0,
                                    &m_blend, ULW_ALPHA);
    m_faceCache.Handed(shown != FALSE);
    return shown;
}

bool CWndClock::RenderFace(CDibSection& dib)
{
    if (!dib.IsValid() || !IsDrawableFaceSize(SIZE{dib.Width(), dib.Height()}))
        return false;
    // Drawn as a tick draws it, into the kept bitmap, then copied.
    CDibSection* face = m_faceCache.GetBitmap(SIZE{dib.Width(), dib.Height()});
    if (!face || !PaintFace(*face))
        return false;
    std::memcpy(dib.GetBits(), face->GetBits(), static_cast<size_t>(dib.Stride()) * dib.Height());
    return true;
}

bool CWndClock::PaintFace(CDibSection& dib)
{
    GdiFlush();
    if (AppOptionsClock().RoundFace) {
        DrawRoundFace(dib);
    } else {
        m_faceCache.DropHands();
        ClearPixels(dib);
        DrawDigitalFace(dib);
    }
    GdiFlush();
    ++m_nRenderCount;
    return true;
}

void CWndClock::DrawRoundFace(CDibSection& dib)
{
    if (!g_gdiPlus.started) {
        m_faceCache.DropHands();
        ClearPixels(dib);
        return;
    }
    const COptionsClock& options = AppOptionsClock();
    const double scale = FaceScale(dib.Width(), ScaleX(32));
    SYSTEMTIME now;
    GetCurrentLocalTime(now);
    CHandsLayerKey hands;
    hands.face = FaceLayerKey(dib, options, m_pImage != nullptr);
    hands.alarm = FindNextAlarm(now) != nullptr;
    hands.alarmAngle = m_handAlarm.m_dAngle;
    hands.hourAngle = m_handHour.m_dAngle;
    hands.minuteAngle = m_handMinute.m_dAngle;
    hands.alarmColor = options.ColorHandAlarm;
    hands.hourColor = options.ColorHandHour;
    hands.minuteColor = options.ColorHandMinute;

    // Everything under the second hand is kept from one tick to the next: the
    // picture (or the disc) and the marks until the size, the picture or their
    // options change, and with them the other hands until one of them moves.
    CFaceSurface& face = m_faceCache.GetSurface(scale);
    if (!m_faceCache.RestoreHands(dib, hands)) {
        if (!m_faceCache.FaceLayer().Restore(dib, hands.face)) {
            ClearPixels(dib);
            DrawFaceLayer(face, dib);
            face.Flush();
            m_faceCache.FaceLayer().Keep(dib, hands.face);
        }
        if (hands.alarm)
            m_handAlarm.Draw(face.Graphics(), options.ColorHandAlarm);
        m_handHour.Draw(face.Graphics(), options.ColorHandHour);
        m_handMinute.Draw(face.Graphics(), options.ColorHandMinute);
        face.Flush();
        m_faceCache.HoldHands(hands);
    }
    m_faceCache.KeepUnderSecondHand(dib, m_handSecond.GetPixelBounds(scale));
    m_handSecond.Draw(face.Graphics(), options.ColorHandSecond);
    face.Flush();
}

void CWndClock::DrawFaceLayer(CFaceSurface& face, const CDibSection& dib)
{
    const COptionsClock& options = AppOptionsClock();
    Gdiplus::Graphics& graphics = face.Graphics();
    const double scale = face.Scale();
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
    m_faceCache.ForgetLayers();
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
    // What the window holds is not trusted past a move, a resize, a show or
    // a hide: the next render hands it the whole bitmap.
    constexpr UINT kKeeps = SWP_NOMOVE | SWP_NOSIZE;
    if (!pos || (pos->flags & kKeeps) != kKeeps ||
        (pos->flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW | SWP_FRAMECHANGED)))
        m_faceCache.MarkAllChanged();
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
