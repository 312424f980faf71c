// The mouse cursor drawn into a picture grabbed from the screen; shared by the
// desktop video source and the recorder's still pictures.
#pragma once

#include <windows.h>

// Draws the cursor showing now into target, whose pixel (0, 0) holds the
// screen point (originX, originY); false when no cursor shows. Reading a
// cursor's hot spot makes two bitmaps, so callers that draw often keep the
// cursor last looked up and its hot spot in cachedCursor and cachedHotSpot
// (start them as NULL and (0, 0)).
bool DrawScreenCursor(HDC target, int originX, int originY, HCURSOR& cachedCursor, POINT& cachedHotSpot);
