// Counting pixels of a rectangle of the screen, read in one copy: what a
// window or the board shows, as the user sees it.
#pragma once

#include <windows.h>

// Pixels of the screen rectangle for which test(red, green, blue) holds.
template <class Test> int CountScreenPixels(const RECT& r, Test test)
{
    const int w = r.right - r.left, h = r.bottom - r.top;
    if (w <= 0 || h <= 0)
        return 0;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = NULL;
    HDC screen = GetDC(NULL);
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, NULL, 0);
    int count = 0;
    if (bitmap != NULL && bits != NULL)
    {
        HDC memory = CreateCompatibleDC(screen);
        HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
        GdiFlush();
        const DWORD* p = static_cast<const DWORD*>(bits);
        for (int i = 0; i < w * h; ++i)
            count += test((p[i] >> 16) & 0xFF, (p[i] >> 8) & 0xFF, p[i] & 0xFF) ? 1 : 0;
        SelectObject(memory, old);
        DeleteDC(memory);
    }
    if (bitmap != NULL)
        DeleteObject(bitmap);
    ReleaseDC(NULL, screen);
    return count;
}

// Pixels of the screen rectangle of exactly the colour.
inline int CountScreenColour(const RECT& r, COLORREF colour)
{
    return CountScreenPixels(r, [colour](DWORD red, DWORD green, DWORD blue) {
        return red == GetRValue(colour) && green == GetGValue(colour) && blue == GetBValue(colour);
    });
}
