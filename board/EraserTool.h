// The erasing tools: the eraser, whose square follows the pointer and cuts
// strokes at its edges, and the line erasers, which delete whole runs of a
// stroke or the object under the pointer. Each erase step records one undo
// step under the board's erase stamp. Also the repaints used after erasing.
#pragma once

#include "VxFramework.h"

// Pointer phases of the erasing tools.
enum EraserPhase
{
    ERASER_HOVER = 1,
    ERASER_PRESS = 2,
    ERASER_DRAG = 3,
    ERASER_RELEASE = 4
};

// While set, moves without button draw no eraser square (the board paint
// covers it; the deferred paint clears it).
extern int gbEraserHoverOff;

// ToolType 205.
void EraserTool(HWND window, int x, int y, int phase);
// The eraser rectangle around a pointer position, in page pixels.
RECT EraserRectAt(int x, int y);
// Cuts the main board's strokes of the current page at the eraser rectangle
// around (x, y) and brings the area up to date in the back buffer; true when
// a stroke changed.
bool SplitStrokesAtEraser(int x, int y, HDC dc);

// The line erasers' common body and the three tools on it (421, 423, 425).
void LineDeleteTool(HWND window, int x, int y, int phase, bool deleteLines, bool squareCentred);
void LineEraserTool(HWND window, int x, int y, int phase);
void RangeDeleteTool(HWND window, int x, int y, int phase);
void SelectEraserTool(HWND window, int x, int y, int phase);
// Selects the figure or else the picture under (x, y); index + 1 of what is
// picked, 0 when nothing (every object is then deselected).
int PickObjectUnderPointer(int x, int y, HWND window);
// The object the line erasers picked: index + 1 and kind (1 figure, 2
// picture); 0 when none.
int GetPickedObject(int* kind);

// Command 316: the eraser becomes the tool, its reference layers made again.
void EnterEraserTool();
// Command 312: the current page (or with inkOnly only the ink, clipped to
// rect) redrawn into the board window.
void RepaintPageInWindow(HWND window, const RECT* rect, int inkOnly);
void RepaintInkInWindow(HWND window, const RECT* rect, bool clipped);

// The board's point-in-region walk along a segment for the figure model.
int SegmentTouchesRegion(HRGN region, int x1, int y1, int x2, int y2, int step);
