// A bitmap's pixels read back through GDI as top-down rows of 32-bit
// 0xAARRGGBB values.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

// False, with nothing changed, when the handle is no bitmap or the read
// falls short.
inline bool ReadBitmapPixels(HBITMAP bitmap, int& width, int& height, std::vector<uint32_t>& pixels)
{
    BITMAP bm = {};
    if (bitmap == NULL || GetObjectA(bitmap, sizeof bm, &bm) != static_cast<int>(sizeof bm) || bm.bmWidth <= 0 ||
        bm.bmHeight <= 0)
        return false;
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = bm.bmWidth;
    bi.bmiHeader.biHeight = -bm.bmHeight;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    std::vector<uint32_t> bits(static_cast<size_t>(bm.bmWidth) * bm.bmHeight);
    HDC dc = GetDC(NULL);
    const bool read = GetDIBits(dc, bitmap, 0, bm.bmHeight, bits.data(), &bi, DIB_RGB_COLORS) == bm.bmHeight;
    ReleaseDC(NULL, dc);
    if (!read)
        return false;
    width = bm.bmWidth;
    height = bm.bmHeight;
    pixels.swap(bits);
    return true;
}
