#include "GradientBitmap.h"

#include "CMemoryCanvas.h"

#include <algorithm>
#include <vector>

namespace {

int Channel(int start, int end, int i, int last)
{
    return start + (end - start) * i / last;
}

} // namespace

HBITMAP CreateGradientBitmap(int nWidth, int nHeight, COLORREF crStart, COLORREF crEnd, GradientDirection direction,
                             int nEntries)
{
    if (nWidth <= 0 || nHeight <= 0)
        return NULL;
    const int n = std::min(std::max(nEntries, 2), 256);
    std::vector<DWORD> ramp((size_t)n);
    for (int i = 0; i < n; ++i)
    {
        const int r = Channel(GetRValue(crStart), GetRValue(crEnd), i, n - 1);
        const int g = Channel(GetGValue(crStart), GetGValue(crEnd), i, n - 1);
        const int b = Channel(GetBValue(crStart), GetBValue(crEnd), i, n - 1);
        // A 32-bit DIB pixel is blue, green, red from the low byte up.
        ramp[(size_t)i] = (DWORD)((r << 16) | (g << 8) | b);
    }

    const BITMAPINFO bmi = RgbDibHeader(nWidth, nHeight, 32);
    void* pBits = NULL;
    HBITMAP hBitmap = ::CreateDIBSection(NULL, &bmi, DIB_RGB_COLORS, &pBits, NULL, 0);
    if (hBitmap == NULL || pBits == NULL)
        return hBitmap;

    // Rows run from the bottom of the picture up.
    DWORD* pPixels = static_cast<DWORD*>(pBits);
    const long long span = (long long)nWidth + nHeight;
    for (int y = 0; y < nHeight; ++y)
    {
        DWORD* pRow = pPixels + (size_t)y * (size_t)nWidth;
        for (int x = 0; x < nWidth; ++x)
        {
            long long entry;
            switch (direction)
            {
            case GradientHorizontal:
                entry = (long long)n * x / nWidth;
                break;
            case GradientVertical:
                entry = (long long)n * y / nHeight;
                break;
            case GradientDiagonalUp:
                entry = (long long)n * (x + y) / span;
                break;
            default:
                entry = (long long)n * (x + (nHeight - 1 - y)) / span;
                break;
            }
            pRow[x] = ramp[(size_t)entry];
        }
    }
    return hBitmap;
}
