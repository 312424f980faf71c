#include "ScreenCursor.h"

#include <algorithm>

bool DrawScreenCursor(HDC target, int originX, int originY, ScreenCursorCache& cache, RECT* drawn)
{
    // The platform's own structure size: a fixed 32-bit size fails on x64.
    CURSORINFO info = {};
    info.cbSize = sizeof(info);
    if (!GetCursorInfo(&info) || !info.hCursor)
        return false;
    if (info.hCursor != cache.cursor)
    {
        ICONINFO icon = {};
        cache.hotSpot = {0, 0};
        cache.size = {0, 0};
        if (GetIconInfo(info.hCursor, &icon))
        {
            cache.hotSpot = {static_cast<LONG>(icon.xHotspot), static_cast<LONG>(icon.yHotspot)};
            // A cursor without colours keeps its AND and XOR masks one above the other.
            BITMAP bitmap = {};
            if (icon.hbmColor && GetObject(icon.hbmColor, sizeof(bitmap), &bitmap))
                cache.size = {bitmap.bmWidth, bitmap.bmHeight};
            else if (icon.hbmMask && GetObject(icon.hbmMask, sizeof(bitmap), &bitmap))
                cache.size = {bitmap.bmWidth, bitmap.bmHeight / 2};
            if (icon.hbmMask)
                DeleteObject(icon.hbmMask);
            if (icon.hbmColor)
                DeleteObject(icon.hbmColor);
        }
        cache.cursor = info.hCursor;
    }
    const int x = info.ptScreenPos.x - cache.hotSpot.x - originX;
    const int y = info.ptScreenPos.y - cache.hotSpot.y - originY;
    if (drawn)
    {
        // DrawIcon draws at the system's icon size, which may differ from the cursor's own.
        const int width = std::max<int>(cache.size.cx, GetSystemMetrics(SM_CXICON));
        const int height = std::max<int>(cache.size.cy, GetSystemMetrics(SM_CYICON));
        *drawn = {x, y, x + width, y + height};
    }
    return DrawIcon(target, x, y, info.hCursor) != FALSE;
}
