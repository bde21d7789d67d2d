#pragma once
// What the clock keeps between two renders of its face: the bitmap that goes
// to the layered window, made again only when the window's size changes, and
// two layers of the round face. The face layer holds the picture (or the
// disc) and the marks, which change only with the size, the picture or their
// options; the hands layer adds the alarm, hour and minute hands, which move
// at most every five seconds. It stays in the bitmap, and a tick only puts
// back what the last second hand covered and draws the new one. The cache also
// knows which part of the bitmap changed since the window last took it, so
// that such a tick hands the window only that part.

#include "core/DibSection.h"
#include "core/GdiPlusEx.h"

#include <windows.h>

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

// Everything the hands under the second hand add to the face layer.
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

// The pixels of the face layer, kept with the key they were drawn for.
class CKeptFaceLayer {
public:
    // Copies the kept pixels into the bitmap; false when none are kept for the key.
    bool Restore(CDibSection& dib, const CFaceLayerKey& key) const;
    void Keep(const CDibSection& dib, const CFaceLayerKey& key);
    void Forget();

private:
    std::vector<uint8_t> m_pixels;
    CFaceLayerKey m_key;
    bool m_bKept = false;
};

// A rectangle of a bitmap's pixels, kept to be put back.
class CBitmapPatch {
public:
    // Keeps the pixels of the rectangle, clipped to the bitmap.
    void Keep(const CDibSection& dib, RECT rect);
    // Puts them back where they were taken.
    void Restore(CDibSection& dib) const;
    const RECT& Rect() const { return m_rect; }

private:
    RECT m_rect{};
    std::vector<uint8_t> m_pixels;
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

    CKeptFaceLayer& FaceLayer() { return m_faceLayer; }

    // The hands layer is kept in the bitmap itself: after a render it holds
    // the layer everywhere but under the second hand, whose patch is kept.
    // Puts the patch back; false when the bitmap holds no layer of the key.
    bool RestoreHands(CDibSection& dib, const CHandsLayerKey& key);
    // The bitmap now holds the hands layer of the key.
    void HoldHands(const CHandsLayerKey& key);
    // Keeps the pixels that the second hand is about to cover.
    void KeepUnderSecondHand(const CDibSection& dib, RECT rect);
    // The bitmap was drawn over with another face.
    void DropHands();

    // The part of the bitmap that changed since the window last took it, a
    // little wider and clipped to the bitmap; false when the whole bitmap
    // must go (or nothing is known to have changed).
    bool GetChangedRect(RECT& rect) const;
    // The window needs the whole bitmap again: it was moved, resized, shown,
    // hidden or only now made layered.
    void MarkAllChanged();
    // The window took the bitmap; when it failed to, it may hold anything.
    void Handed(bool taken);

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
    CKeptFaceLayer m_faceLayer;
    CHandsLayerKey m_handsKey;
    bool m_bHoldsHands = false;
    CBitmapPatch m_underSecondHand;
    // What changed since the window last took the bitmap.
    RECT m_changed{};
    bool m_bAllChanged = true;
};
