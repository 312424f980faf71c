#include "ScreenCursor.h"

bool DrawScreenCursor(HDC target, int originX, int originY, HCURSOR& cachedCursor, POINT& cachedHotSpot)
{
    // The platform's own structure size: a fixed 32-bit size fails on x64.
    CURSORINFO info = {};
    info.cbSize = sizeof(info);
    if (!GetCursorInfo(&info) || !info.hCursor)
        return false;
    if (info.hCursor != cachedCursor)
    {
        ICONINFO icon = {};
        cachedHotSpot = {0, 0};
        if (GetIconInfo(info.hCursor, &icon))
        {
            cachedHotSpot = {static_cast<LONG>(icon.xHotspot), static_cast<LONG>(icon.yHotspot)};
            if (icon.hbmMask)
                DeleteObject(icon.hbmMask);
            if (icon.hbmColor)
                DeleteObject(icon.hbmColor);
        }
        cachedCursor = info.hCursor;
    }
    return DrawIcon(target, info.ptScreenPos.x - cachedHotSpot.x - originX,
                    info.ptScreenPos.y - cachedHotSpot.y - originY, info.hCursor) != FALSE;
}
