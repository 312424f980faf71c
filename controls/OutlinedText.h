// Drawing routines of the whiteboard's zoom label: a text written as a thin,
// half-transparent outline of its glyphs.
#pragma once

#include <windows.h>

// One anti-aliased line from (x1, y1) to (x2, y2) at alpha 128, with round
// caps. GDI+ must be started.
void DrawTranslucentLine(HDC hdc, int x2, int y2, int x1, int y1, int width, COLORREF colour);

// The text in "Arial" semi-bold, as high as the rectangle or the requested
// height (the smaller), outlined near the rectangle's bottom-right corner.
// Nothing is drawn when the rectangle, less the system's task-bar allowance,
// is lower than the requested height. The DC keeps its font.
void DrawOutlinedText(HDC hdc, const RECT& rect, LPCSTR lpszText, COLORREF colour, int height);
