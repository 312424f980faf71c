// The mouse cursor drawn into a picture grabbed from the screen; shared by the
// desktop video source and the recorder's still pictures.
#pragma once

#include <windows.h>

// The cursor last looked up: reading a cursor's hot spot and size makes two
// bitmaps, so callers that draw often keep this between draws.
struct ScreenCursorCache
{
    HCURSOR cursor = NULL;
    POINT hotSpot = {0, 0};
    SIZE size = {0, 0};
};

// Draws the cursor showing now into target, whose pixel (0, 0) holds the
// screen point (originX, originY); false when no cursor shows. When drawn is
// given it receives the rectangle of target that the drawing may have
// touched (not clipped to the target).
bool DrawScreenCursor(HDC target, int originX, int originY, ScreenCursorCache& cache, RECT* drawn = NULL);
