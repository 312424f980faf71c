// A memory DC with a bitmap of its own selected into it: drawn into off the
// screen and copied, read or handed over afterwards. The bitmap is put out of
// the DC and both are freed with the object, on every path.
#pragma once

#include <windows.h>

// The header of an uncompressed DIB with no colour table (16, 24 or 32 bits
// a pixel); height as the header holds it, negative for rows top-down.
BITMAPINFO RgbDibHeader(int width, int height, WORD bitCount);

class CMemoryCanvas
{
public:
    // A bitmap of width x height compatible with like (the screen when
    // NULL): the colour depth of like, not of the memory DC. No bitmap
    // without area.
    CMemoryCanvas(HDC like, int width, int height);
    // A DIB section of the header's size and format; Bits() reaches its pixels.
    explicit CMemoryCanvas(const BITMAPINFO& info);
    ~CMemoryCanvas();
    CMemoryCanvas(const CMemoryCanvas&) = delete;
    CMemoryCanvas& operator=(const CMemoryCanvas&) = delete;

    // True while the bitmap is selected into the DC, ready to draw on.
    bool Ok() const { return m_old != NULL; }
    HDC Dc() const { return m_dc; }
    HBITMAP Bitmap() const { return m_bitmap; }
    void* Bits() const { return m_bits; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    void Fill(COLORREF colour);
    // Puts the bitmap out of the DC (GetDIBits and DIB copies want it free)
    // and answers it; the canvas still frees it.
    HBITMAP Deselect();
    // Puts the bitmap out of the DC and hands it over: the caller frees it.
    HBITMAP Detach();

private:
    int m_width = 0, m_height = 0;
    HDC m_dc = NULL;
    HBITMAP m_bitmap = NULL;
    HGDIOBJ m_old = NULL;
    void* m_bits = nullptr;
};
