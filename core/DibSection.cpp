/*
 * Creates a 32-bit top-down DIB section and frees its info block and bitmap in the destructor. The
 * constructor sets m_bValid only as its last step; a failure before that frees what was already
 * made and leaves the pointers null.
 */
#include "core/DibSection.h"

CDibSection::CDibSection(SIZE size)
{
    if (size.cx <= 0 || size.cy <= 0)
        return;
    m_pInfo = static_cast<BITMAPINFO*>(GlobalAlloc(GPTR, sizeof(BITMAPINFOHEADER) + sizeof(RGBQUAD)));
    if (!m_pInfo)
        return;
    BITMAPINFOHEADER& header = m_pInfo->bmiHeader;
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = size.cx;
    header.biHeight = -size.cy; // rows top-down
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;

    void* bits = nullptr;
    m_hBitmap = CreateDIBSection(nullptr, m_pInfo, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!m_hBitmap || !bits) {
        if (m_hBitmap)
            DeleteObject(m_hBitmap);
        m_hBitmap = nullptr;
        GlobalFree(m_pInfo);
        m_pInfo = nullptr;
        return;
    }
    m_pBits = static_cast<uint8_t*>(bits);
    m_nWidth = size.cx;
    m_nHeight = size.cy;
    const int rowBytes = m_nWidth * m_nBytesPerPixel;
    // With 4 bytes per pixel every row is whole DWORDs, so the fill is 0: width 3 gives 12 bytes,
    // fill 0, stride 12.
    m_nRowFill = (4 - rowBytes % 4) % 4;
    m_nStride = rowBytes + m_nRowFill;
    m_bValid = true;
}

CDibSection::~CDibSection()
{
    if (m_pInfo)
        GlobalFree(m_pInfo);
    if (m_hBitmap)
        DeleteObject(m_hBitmap);
}
