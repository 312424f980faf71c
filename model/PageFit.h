// The logical window that shows a whole page, shared by the page pictures of
// the board and the printed sheet so that both frame a page alike.
#pragma once

#include <windows.h>

// The page's objects' bounds at 100 % (hasBounds false for a page without
// objects) grown to the drawing area (areaWidth x areaHeight) along each axis
// where smaller: a page smaller than the drawing area shows the whole area,
// from 0 when its objects start right of or below its corner.
RECT FitPageWindow(bool hasBounds, const RECT& bounds, int areaWidth, int areaHeight);
