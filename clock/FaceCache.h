#pragma once
// What the clock keeps between two renders of its face: the bitmap that goes
// to the layered window, made again only when the window's size changes, and
// two layers of the round face. The face layer holds the picture (or the
// disc) and the marks, which change only with the size, the picture or their
// options; the hands layer adds the alarm, hour and minute hands, which move
// at most every five seconds. A tick copies the hands layer and draws the
// second hand on it.

#include "core/DibSection.h"
#include "core/GdiPlusEx.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

// GDI+ drawing straight into a bitmap's premultiplied pixels, so the layered
// window gets true per-pixel alpha, in face units at the given scale.
class CFaceSurface {
public:
    CFaceSurface(CDibSection& dib, double scale);
    CFaceSurface(const CFaceSurface&) = delete;
    CFaceSurface& operator=(const CFaceSurface&) = delete;

    Gdiplus::Graphics& Graphics() { return m_graphics; }
    double Scale() const { return m_dScale; }
    // Every drawing call so far has reached the pixels.
    void Flush() { m_graphics.Flush(Gdiplus::FlushIntentionSync); }

private:
    Gdiplus::Bitmap m_surface;
    Gdiplus::Graphics m_graphics;
    double m_dScale;
};

// Everything the face layer is drawn from, besides the picture itself.
struct CFaceLayerKey {
    int width = 0;
    int height = 0;
    bool picture = false;
    bool marks = false;
    COLORREF marksColor = 0;
    float marginKoef = 0;
    float hourMarkKoef = 0;
    float secondMarkKoef = 0;
    int minFaceWidth = 0;

    bool operator==(const CFaceLayerKey&) const = default;
};

// Everything the hands layer adds to the face layer.
struct CHandsLayerKey {
    CFaceLayerKey face;
    bool alarm = false;
    double alarmAngle = 0;
    double hourAngle = 0;
    double minuteAngle = 0;
    COLORREF alarmColor = 0;
    COLORREF hourColor = 0;
    COLORREF minuteColor = 0;

    bool operator==(const CHandsLayerKey&) const = default;
};

// The pixels of a bitmap kept with the key they were drawn for.
template <class Key>
class CKeptLayer {
public:
    // Copies the kept pixels into the bitmap; false when none are kept for the key.
    bool Restore(CDibSection& dib, const Key& key) const
    {
        if (!m_bKept || !(m_key == key) || m_pixels.size() != Bytes(dib))
            return false;
        std::copy(m_pixels.begin(), m_pixels.end(), dib.GetBits());
        return true;
    }
    void Keep(const CDibSection& dib, const Key& key)
    {
        m_pixels.assign(dib.GetBits(), dib.GetBits() + Bytes(dib));
        m_key = key;
        m_bKept = true;
    }
    void Forget()
    {
        m_bKept = false;
        std::vector<uint8_t>().swap(m_pixels);
    }

private:
    static size_t Bytes(const CDibSection& dib) { return static_cast<size_t>(dib.Stride()) * dib.Height(); }

    std::vector<uint8_t> m_pixels;
    Key m_key{};
    bool m_bKept = false;
};

class CFaceRenderCache {
public:
    CFaceRenderCache() = default;
    ~CFaceRenderCache() { Release(); }
    CFaceRenderCache(const CFaceRenderCache&) = delete;
    CFaceRenderCache& operator=(const CFaceRenderCache&) = delete;

    // The window's bitmap of this size, with a memory device context that
    // holds it; null when it cannot be made.
    CDibSection* GetBitmap(SIZE size);
    HDC GetMemoryDc() const { return m_hMemoryDc; }

    // A surface to draw on the bitmap at the scale, kept with the bitmap: under
    // Wine a new one costs as much as drawing a hand. Only after GetBitmap.
    CFaceSurface& GetSurface(double scale);

    CKeptLayer<CFaceLayerKey>& FaceLayer() { return m_faceLayer; }
    CKeptLayer<CHandsLayerKey>& HandsLayer() { return m_handsLayer; }
    // The picture changed: both layers are drawn anew at the next render.
    void ForgetLayers();
    // Frees the bitmap and the layers.
    void Release();

private:
    void ReleaseBitmap();

    std::unique_ptr<CDibSection> m_pDib;
    std::unique_ptr<CFaceSurface> m_pSurface;
    HDC m_hMemoryDc = nullptr;
    HGDIOBJ m_hOldBitmap = nullptr;
    CKeptLayer<CFaceLayerKey> m_faceLayer;
    CKeptLayer<CHandsLayerKey> m_handsLayer;
};
