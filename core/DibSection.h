#pragma once
// A 32-bit top-down DIB section that a layered window is drawn into. Pixels
// are BGRA bytes with premultiplied alpha, as UpdateLayeredWindow with
// ULW_ALPHA expects them.

#include <windows.h>

#include <cstdint>

class CDibSection {
public:
    // A side of 0 or less leaves the object empty and invalid.
    explicit CDibSection(SIZE size);
    ~CDibSection();
    CDibSection(const CDibSection&) = delete;
    CDibSection& operator=(const CDibSection&) = delete;

    bool IsValid() const { return m_bValid; }
    HBITMAP GetBitmap() const { return m_hBitmap; }
    const BITMAPINFO* GetInfo() const { return m_pInfo; }
    uint8_t* GetBits() const { return m_pBits; }
    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    int BytesPerPixel() const { return m_nBytesPerPixel; }
    int RowFill() const { return m_nRowFill; }
    int Stride() const { return m_nStride; }

    // The BGRA bytes of one pixel; x and y must lie inside the bitmap.
    uint8_t* PixelAt(int x, int y) const { return m_pBits + y * m_nStride + x * m_nBytesPerPixel; }

private:
    HBITMAP m_hBitmap = nullptr;
    BITMAPINFO* m_pInfo = nullptr; // a header and one RGBQUAD, from GlobalAlloc
    uint8_t* m_pBits = nullptr;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nBytesPerPixel = 4;
    int m_nRowFill = 0;
    int m_nStride = 0;
    bool m_bValid = false;
};
