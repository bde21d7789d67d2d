#include "clock/FaceCache.h"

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

CDibSection* CFaceRenderCache::GetBitmap(SIZE size)
{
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

void CFaceRenderCache::ForgetLayers()
{
    m_faceLayer.Forget();
    m_handsLayer.Forget();
}

void CFaceRenderCache::Release()
{
    ForgetLayers();
    ReleaseBitmap();
}

void CFaceRenderCache::ReleaseBitmap()
{
    m_pSurface.reset();
    if (m_hMemoryDc) {
        SelectObject(m_hMemoryDc, m_hOldBitmap);
        DeleteDC(m_hMemoryDc);
        m_hMemoryDc = nullptr;
    }
    m_pDib.reset();
}
