/*
 * Implements the render cache: the window bitmap selected into its own memory DC, a surface
 * drawing into its pixels, a full copy of the face layer, and the patch under the second hand. It
 * also tracks the rectangle changed since the window last took the bitmap. GetSurface needs
 * GetBitmap first, since the surface wraps m_pDib's pixels, and any new bitmap drops the surface
 * and the hands layer.
 */
#include "clock/FaceCache.h"

#include <cstring>

// m_surface is declared before m_graphics, so it exists when the graphics is built on it; both use
// the DIB's own memory.
CFaceSurface::CFaceSurface(CDibSection& dib, double scale)
    : m_surface(dib.Width(), dib.Height(), dib.Stride(), PixelFormat32bppPARGB, dib.GetBits()),
      m_graphics(&m_surface),
      m_dScale(scale)
{
    m_graphics.SetPageUnit(Gdiplus::UnitPixel);
    m_graphics.SetPageScale(static_cast<Gdiplus::REAL>(scale));
    m_graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    m_graphics.SetCompositingMode(Gdiplus::CompositingModeSourceOver);
    m_graphics.SetCompositingQuality(Gdiplus::CompositingQualityHighQuality);
    m_graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
    m_graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
}

namespace {

size_t PixelBytes(const CDibSection& dib) { return static_cast<size_t>(dib.Stride()) * dib.Height(); }

// Pixels added around the changed part that goes to the window: the patches
// already hold the hand's antialiased edge; this is to spare.
constexpr int kChangedMargin = 2;

} // namespace

bool CKeptFaceLayer::Restore(CDibSection& dib, const CFaceLayerKey& key) const
{
    // The size check also catches a bitmap whose stride changed while the key stayed equal.
    if (!m_bKept || !(m_key == key) || m_pixels.size() != PixelBytes(dib))
        return false;
    std::memcpy(dib.GetBits(), m_pixels.data(), m_pixels.size());
    return true;
}

void CKeptFaceLayer::Keep(const CDibSection& dib, const CFaceLayerKey& key)
{
    // Cleared first, so that if the copy throws, no stale pixels count as kept.
    m_bKept = false;
    m_pixels.assign(dib.GetBits(), dib.GetBits() + PixelBytes(dib));
    m_key = key;
    m_bKept = true;
}

void CKeptFaceLayer::Forget()
{
    m_bKept = false;
    std::vector<uint8_t>().swap(m_pixels);
}

void CBitmapPatch::Keep(const CDibSection& dib, RECT rect)
{
    // A rectangle wholly outside the bitmap leaves an empty patch, and Restore then copies no
    // rows.
    m_rect = RECT{};
    const RECT all{0, 0, dib.Width(), dib.Height()};
    if (!IntersectRect(&rect, &rect, &all))
        return;
    // Example: {-5, 10, 20, 30} on a 100 x 100 bitmap clips to {0, 10, 20, 30}, which is 20 rows
    // of 80 bytes at 4 bytes per pixel.
    const size_t rowBytes = static_cast<size_t>(rect.right - rect.left) * dib.BytesPerPixel();
    m_pixels.resize(rowBytes * static_cast<size_t>(rect.bottom - rect.top));
    for (LONG y = rect.top; y < rect.bottom; ++y)
        std::memcpy(m_pixels.data() + rowBytes * (y - rect.top), dib.PixelAt(rect.left, y), rowBytes);
    m_rect = rect;
}

void CBitmapPatch::Restore(CDibSection& dib) const
{
    const size_t rowBytes = static_cast<size_t>(m_rect.right - m_rect.left) * dib.BytesPerPixel();
    for (LONG y = m_rect.top; y < m_rect.bottom; ++y)
        std::memcpy(dib.PixelAt(m_rect.left, y), m_pixels.data() + rowBytes * (y - m_rect.top), rowBytes);
}

CDibSection* CFaceRenderCache::GetBitmap(SIZE size)
{
    // A bitmap of the same size is reused as drawn; any other size releases the old one first,
    // including the surface and the hands layer.
    if (m_pDib && m_pDib->Width() == size.cx && m_pDib->Height() == size.cy)
        return m_pDib.get();
    ReleaseBitmap();
    auto dib = std::make_unique<CDibSection>(size);
    if (!dib->IsValid())
        return nullptr;
    m_hMemoryDc = CreateCompatibleDC(nullptr);
    if (!m_hMemoryDc)
        return nullptr;
    m_hOldBitmap = SelectObject(m_hMemoryDc, dib->GetBitmap());
    m_pDib = std::move(dib);
    return m_pDib.get();
}

CFaceSurface& CFaceRenderCache::GetSurface(double scale)
{
    if (!m_pSurface || m_pSurface->Scale() != scale)
        m_pSurface = std::make_unique<CFaceSurface>(*m_pDib, scale);
    return *m_pSurface;
}

bool CFaceRenderCache::RestoreHands(CDibSection& dib, const CHandsLayerKey& key)
{
    // The patch fits only the same bitmap object and an equal key; its rectangle joins the changed
    // part so the window gets the restored pixels.
    if (!m_bHoldsHands || &dib != m_pDib.get() || !(m_handsKey == key))
        return false;
    m_underSecondHand.Restore(dib);
    UnionRect(&m_changed, &m_changed, &m_underSecondHand.Rect());
    return true;
}

void CFaceRenderCache::HoldHands(const CHandsLayerKey& key)
{
    m_handsKey = key;
    m_bHoldsHands = true;
    m_underSecondHand = CBitmapPatch();
    MarkAllChanged();
}

void CFaceRenderCache::KeepUnderSecondHand(const CDibSection& dib, RECT rect)
{
    m_underSecondHand.Keep(dib, rect);
    UnionRect(&m_changed, &m_changed, &m_underSecondHand.Rect());
}

void CFaceRenderCache::DropHands()
{
    m_bHoldsHands = false;
    MarkAllChanged();
}

bool CFaceRenderCache::GetChangedRect(RECT& rect) const
{
    if (m_bAllChanged || !m_pDib || IsRectEmpty(&m_changed))
        return false;
    rect = m_changed;
    // Example: a change of {100, 100, 120, 140} goes out as {98, 98, 122, 142}, then is clipped to
    // the bitmap.
    InflateRect(&rect, kChangedMargin, kChangedMargin);
    const RECT all{0, 0, m_pDib->Width(), m_pDib->Height()};
    return IntersectRect(&rect, &rect, &all) != FALSE;
}

void CFaceRenderCache::MarkAllChanged()
{
    m_bAllChanged = true;
    m_changed = RECT{};
}

void CFaceRenderCache::Handed(bool taken)
{
    // A failed hand-over leaves the window's pixels unknown, so the next hand-over sends
    // everything.
    m_bAllChanged = !taken;
    m_changed = RECT{};
}

void CFaceRenderCache::ForgetLayers()
{
    m_faceLayer.Forget();
    DropHands();
}

void CFaceRenderCache::Release()
{
    ForgetLayers();
    ReleaseBitmap();
}

void CFaceRenderCache::ReleaseBitmap()
{
    // The surface goes before the DC and the DIB because it draws into the DIB's pixels; the old
    // bitmap is selected back so the DIB is no longer selected when it is freed.
    DropHands();
    m_pSurface.reset();
    if (m_hMemoryDc) {
        SelectObject(m_hMemoryDc, m_hOldBitmap);
        DeleteDC(m_hMemoryDc);
        m_hMemoryDc = nullptr;
    }
    m_pDib.reset();
}
