#include "OutlinedText.h"

#include <gdiplus.h>

#include <vector>

void DrawTranslucentLine(HDC hdc, int x2, int y2, int x1, int y1, int width, COLORREF colour)
{
    Gdiplus::Graphics graphics(hdc);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    graphics.ResetTransform();
    Gdiplus::Pen pen(Gdiplus::Color(128, GetRValue(colour), GetGValue(colour), GetBValue(colour)),
                     (Gdiplus::REAL)width);
    pen.SetStartCap(Gdiplus::LineCapRound);
    pen.SetEndCap(Gdiplus::LineCapRound);
    graphics.DrawLine(&pen, x1, y1, x2, y2);
}

void DrawOutlinedText(HDC hdc, const RECT& rect, LPCSTR lpszText, COLORREF colour, int height)
{
    int hr = rect.bottom - rect.top;
    int m = ::GetSystemMetrics(SM_CYMAXIMIZED);
    int f = ::GetSystemMetrics(SM_CYFULLSCREEN);
    if (hr + f - m < height || lpszText == NULL)
        return;
    int length = lstrlenA(lpszText);

    HFONT hFont = ::CreateFontA(hr < height ? hr : height, 0, 0, 0, 600, FALSE, FALSE, FALSE, ANSI_CHARSET,
                                OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Arial");
    HDC hMem = ::CreateCompatibleDC(hdc);
    if (hFont == NULL || hMem == NULL)
    {
        if (hMem != NULL)
            ::DeleteDC(hMem);
        if (hFont != NULL)
            ::DeleteObject(hFont);
        return;
    }
    HGDIOBJ hOldFont = ::SelectObject(hMem, hFont);
    SIZE extent = {};
    ::GetTextExtentPoint32A(hMem, lpszText, length, &extent);
    int tw = extent.cx;
    int th = extent.cy;
    int x0 = rect.right - tw - 10;
    int y0 = rect.bottom + f - th - m;

    HBITMAP hBitmap = ::CreateCompatibleBitmap(hdc, 2 * tw > 0 ? 2 * tw : 1, 2 * th > 0 ? 2 * th : 1);
    HGDIOBJ hOldBitmap = ::SelectObject(hMem, hBitmap);
    ::SetBkMode(hMem, TRANSPARENT);
    ::BeginPath(hMem);
    ::TextOutA(hMem, 0, 0, lpszText, length);
    ::EndPath(hMem);
    ::FlattenPath(hMem);
    int count = ::GetPath(hMem, NULL, NULL, 0);
    if (count > 0)
    {
        std::vector<POINT> points((size_t)count);
        std::vector<BYTE> types((size_t)count);
        count = ::GetPath(hMem, points.data(), types.data(), count);
        POINT current = {x0, y0};
        POINT start = current;
        for (int i = 0; i < count; ++i)
        {
            POINT p = {x0 + points[i].x, y0 + points[i].y};
            BYTE type = types[i] & ~PT_CLOSEFIGURE;
            if (type == PT_MOVETO)
            {
                current = start = p;
                continue;
            }
            if (type == PT_LINETO)
            {
                DrawTranslucentLine(hdc, p.x, p.y, current.x, current.y, 1, colour);
                current = p;
            }
            if (types[i] & PT_CLOSEFIGURE)
            {
                DrawTranslucentLine(hdc, start.x, start.y, current.x, current.y, 1, colour);
            }
        }
    }

    ::SelectObject(hMem, hOldFont);
    ::SelectObject(hMem, hOldBitmap);
    ::DeleteObject(hFont);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hMem);
}
