// Colour ramps painted into bitmaps (the side bar of the owner-drawn menus).
#pragma once

#include <windows.h>

enum GradientDirection
{
    GradientHorizontal = 0,   // column x gets entry n * x / width
    GradientVertical = 1,     // row y from the bottom gets entry n * y / height
    GradientDiagonalUp = 2,   // bottom left to top right
    GradientDiagonalDown = 3, // top left to bottom right
};

// A 32-bit bottom-up DIB section of the size, filled from a ramp of nEntries
// colours (2 to 256) from crStart (entry 0) to crEnd. NULL for an empty size.
// The caller deletes the bitmap.
HBITMAP CreateGradientBitmap(int nWidth, int nHeight, COLORREF crStart, COLORREF crEnd, GradientDirection direction,
                             int nEntries = 256);
