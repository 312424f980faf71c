// Turning path words into a GDI+ path fitted into a figure's frame.
#pragma once

#include <windows.h>
#include <gdiplus.h>

#include <cstdint>

// Design box of a word list: the extent of its points and of the rectangles of its
// rectangles, ellipses, arcs and pies. Width and height are at least 1.
struct PathDesignBox
{
    int minX;
    int minY;
    int width;
    int height;
};

PathDesignBox MeasurePathWords(const int16_t* words, int count);

// Builds a new path (alternate fill) from the words, the design box mapped onto the
// frame of the given centre and size. Null words take the figure path recorder's
// words and count. A command cut short by the end of the list is dropped. The caller
// deletes the path; null when it cannot be made.
Gdiplus::GraphicsPath* BuildFigurePath(int centreX, int centreY, int width, int height, const int16_t* words,
                                       int count);
