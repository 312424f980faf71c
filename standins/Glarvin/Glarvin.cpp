// Anti-aliased lines. The covered rectangle is copied out of the caller's DC
// into a 32-bit DIB, every pixel near the line is blended with the line colour
// by how much of it the line covers, and the rectangle is copied back.
#include "StandinExports.h"
#include "StandinLog.h"

#include <algorithm>
#include <cmath>

namespace {

// Distance from p to the segment a-b.
double DistanceToSegment(double px, double py, double ax, double ay, double bx, double by)
{
    double dx = bx - ax, dy = by - ay;
    double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    double cx = ax + t * dx - px, cy = ay + t * dy - py;
    return std::sqrt(cx * cx + cy * cy);
}

int DrawLine(HDC hdc, int x1, int y1, int x2, int y2, int width, COLORREF color)
{
    if (!hdc || width < 1)
        return VX_AA_BAD_ARGUMENT;

    const double half = width / 2.0;
    const int reach = (int)std::ceil(half) + 1;
    RECT box = {std::min(x1, x2) - reach, std::min(y1, y2) - reach, std::max(x1, x2) + reach + 1,
                std::max(y1, y2) + reach + 1};
    // Only what the DC can show is touched: a line far off the surface costs nothing.
    RECT clip;
    if (GetClipBox(hdc, &clip) == ERROR)
        return VX_AA_GDI_FAILED;
    RECT area;
    if (!IntersectRect(&area, &box, &clip))
        return 0;
    const int w = area.right - area.left, h = area.bottom - area.top;

    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC mem = CreateCompatibleDC(hdc);
    if (!mem)
        return VX_AA_GDI_FAILED;
    HBITMAP dib = CreateDIBSection(hdc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!dib || !bits)
    {
        if (dib)
            DeleteObject(dib);
        DeleteDC(mem);
        return VX_AA_GDI_FAILED;
    }
    HGDIOBJ old = SelectObject(mem, dib);
    int result = 0;
    if (!BitBlt(mem, 0, 0, w, h, hdc, area.left, area.top, SRCCOPY))
    {
        result = VX_AA_GDI_FAILED;
    }
    else
    {
        GdiFlush();
        const double lr = GetRValue(color), lg = GetGValue(color), lb = GetBValue(color);
        // Pixel (x, y) covers [x, x + 1) x [y, y + 1); the line runs between pixel centres.
        const double ax = x1 + 0.5, ay = y1 + 0.5, bx = x2 + 0.5, by = y2 + 0.5;
        auto* px = static_cast<uint32_t*>(bits);
        for (int row = 0; row < h; ++row)
        {
            for (int col = 0; col < w; ++col)
            {
                double d = DistanceToSegment(area.left + col + 0.5, area.top + row + 0.5, ax, ay, bx, by);
                double cover = std::clamp(half + 0.5 - d, 0.0, 1.0);
                if (cover <= 0)
                    continue;
                uint32_t& p = px[row * w + col];
                double r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
                r += (lr - r) * cover;
                g += (lg - g) * cover;
                b += (lb - b) * cover;
                p = ((uint32_t)std::lround(r) << 16) | ((uint32_t)std::lround(g) << 8) | (uint32_t)std::lround(b);
            }
        }
        if (!BitBlt(hdc, area.left, area.top, w, h, mem, 0, 0, SRCCOPY))
            result = VX_AA_GDI_FAILED;
    }
    SelectObject(mem, old);
    DeleteObject(dib);
    DeleteDC(mem);
    return result;
}

} // namespace

int VX_STANDIN_API AntiAliasLine(HDC hdc, int x1, int y1, int x2, int y2, int width, COLORREF color)
{
    int answer;
    if (!vxstandin::ForcedAnswer("AntiAliasLine", &answer))
        answer = DrawLine(hdc, x1, y1, x2, y2, width, color);
    vxstandin::LogCall("Glarvin", "AntiAliasLine(%p, %d, %d, %d, %d, %d, 0x%06lX) = %d", (void*)hdc, x1, y1, x2, y2,
                       width, (unsigned long)color, answer);
    return answer;
}
