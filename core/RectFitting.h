// Integer geometry for placing a pasted picture or a window: fit a rectangle
// into a box with its proportions kept, centre it, keep it on the board,
// cascade new pictures and spread pasted ones over the quarters of a page;
// and the small numeric helpers of the page collections.
// Rectangles are {left, top, right, bottom}; sizes are right - left and
// bottom - top. A rectangle without area cannot be scaled and keeps its size.
#pragma once

#include "VxFramework.h"

// The board in its own coordinates: (0, 0, |gnBoardWidth|, |gnBoardHeight|).
void GetDrawingAreaRect(RECT& out);

// The largest width x height of the same proportions that fits the box,
// centred in it / at its top-left corner.
void FitSizeCentered(double width, double height, const RECT& box, RECT& out);
void FitSizeTopLeft(double width, double height, const RECT& box, RECT& out);

// Shrinks rect to the bounds when it is larger, and centres it on the board
// by the bounds' size (the bounds' own origin is not added); kept on the board.
void FitRectInside(const RECT& rect, const RECT& bounds, RECT& out);
// Scales rect to fill percent of the bounds, centred and kept on the board.
void FitRectPercent(const RECT& rect, const RECT& bounds, RECT& out, int percent);
// Scales rect to the box at the box's top-left corner. Mode 4 scales only a
// rectangle that reaches the box's width or height, and only into a box of at
// least 10 x 10; every other mode always scales.
void ScaleRectToFit(const RECT& rect, const RECT& box, RECT& out, int mode);
// rect as it is, unless it is smaller than the bounds both ways: then centred
// as FitRectInside does.
void PlaceRectInBounds(const RECT& rect, const RECT& bounds, RECT& out);

// The cascade steps of new pictures, 50 and 50 at start.
extern int gnCascadeStepX, gnCascadeStepY;
// rect moved to the next cascade position (scroll position included).
void NextCascadeRect(const RECT& rect, const RECT& bounds, RECT& out);

// Pasted pictures go to the quarters of the page in reading order, one after
// the other, each scaled to fill its quarter. One position per page; pages
// from PASTE_POSITION_PAGES - 1 on share the last one.
enum
{
    PASTE_POSITION_PAGES = 500
};
void PlacePastedRect(const RECT& rect, const RECT& bounds, RECT& out);
// The page's next paste goes to the top-left quarter again.
void ResetPastePosition(int page);

// Where the board's mouse handlers and the area magnifier keep the dragged
// rectangle, in board pixels (put in order with SwapDouble).
struct BoardDragRectangle
{
    double x1, y1, x2, y2;
};
extern BoardDragRectangle BoardDragRect;

// Scales rect to fill the monitor that holds the drag start (BoardDragRect x1,
// y1), less the margins on each side; when it would have to shrink, the
// margins are dropped. Centred and kept inside that area.
void FitRectToMonitor(RECT& rect, int marginX, int marginY, BOOL useDrawingArea);

// The value times the page-load rescale factor (gdPageLoadScale), unchanged
// while that is exactly 1. Mode 1 rounds up, any other mode to the nearest.
int ScaleByZoom(int value, int mode);
int ToBool(int value);
// For a 1-based bit number: 0 for a bit number below 1 or a negative flag word,
// the bit number when the bit is set, -1 when it is not.
int TestFlagBit(int flags, int bit);
// Grows the box held in left..bottom to hold the point (or both end points),
// each grown by margin on every side when useMargin is set.
void GrowRectByPoint(int x, int y, int& left, int& top, int& right, int& bottom, int margin, bool useMargin);
void GrowRectBySegment(int x1, int y1, int x2, int y2, int& left, int& top, int& right, int& bottom, int margin,
                       bool useMargin);
void SwapInt(int& a, int& b);
void SwapDouble(double& a, double& b);
