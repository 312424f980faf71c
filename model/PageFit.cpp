#include "PageFit.h"

RECT FitPageWindow(bool hasBounds, const RECT& bounds, int areaWidth, int areaHeight)
{
    const RECT b = hasBounds ? bounds : RECT{0, 0, 0, 0};
    RECT window = b;
    if (b.right - b.left < areaWidth)
    {
        window.left = b.left > 0 ? 0 : b.left;
        window.right = window.left + areaWidth;
    }
    if (b.bottom - b.top < areaHeight)
    {
        window.top = b.top > 0 ? 0 : b.top;
        window.bottom = window.top + areaHeight;
    }
    return window;
}
