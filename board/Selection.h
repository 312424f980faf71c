// The selection engine the select tools, the clipboard, the lock and z-order
// commands and the context menu share: which objects a rubber band or lasso
// takes, how many are selected and where, which handle of the selection frame
// lies under the pointer and which cursor goes with it.
//
// Every coordinate here is a board pixel: the page at the current zoom,
// scroll included (a window point plus gnScrollX / gnScrollY). Regions are in
// the same units.
#pragma once

#include <windows.h>

class CPageDataManager;
class CInkStroke;
class CCanvasFigure;
class CCanvasImage;

// Handle ids of the selection frame.
enum SelectionHandle
{
    SelHandleNone = 0,
    SelHandleMove = 1,
    SelHandleLeft = 10,  // also the start point of a line figure
    SelHandleRight = 11, // also the end point of a line figure
    SelHandleTop = 12,
    SelHandleTopLeft = 13,
    SelHandleTopRight = 14,
    SelHandleBottom = 15,
    SelHandleBottomLeft = 16,
    SelHandleBottomRight = 17,
    SelHandleLeaderEnd = 100,
    SelHandleTurnedEdgeFirst = 150,   // 150-153
    SelHandleTurnedCornerFirst = 160, // 160-163
    SelHandleStrokeDrag = 280,
    SelHandleEditLabel = 500
};

// Region tests sample outlines this far apart (pixels).
const int kRegionSampleStep = 5;
const int kSelectionMinimumBox = 50;

// The selection state besides the objects' own flags. SelectMode itself is
// gBoardStart.selectMode ([Select] SelectMode: 0 off, 1 wholly inside, 2
// touching); the selection rectangle is gSelectionBandRect (Trackers.h).
struct SelectionValues
{
    int lastHandle; // the handle found by the last HitTestSelectionAtPoint
    int frameShown; // the XOR frame of a multi-object selection is on the screen
};
extern SelectionValues gSelection;

int GetSelectMode();
RECT& SelectionRect();

// Region tests: 1 take, 0 reject, -1 undecided; their meaning follows
// SelectMode (1: every sample inside, 2: one sample inside).
int TestRegionPoint(HRGN region, int x, int y);
int TestRegionSegment(HRGN region, int x1, int y1, int x2, int y2, int step);
int TestRegionEllipsePoints(HRGN region, int cx, int cy, int px, int py);
int TestRegionEllipse(HRGN region, int rx, int cx, int cy, int ry, int step);
int TestRegionRotatedRect(HRGN region, const RECT& rect, int angle, int step);

// One object: with a region, selects it when it passes the region test;
// without, answers whether it is selected. 1 when it counted, and then box
// grows by its bounds.
int SelectStrokeInRegion(CInkStroke& stroke, HRGN region, RECT* box, bool includeLocked);
int SelectFigureInRegion(CCanvasFigure& figure, HRGN region, RECT* box, bool includeLocked, int x, int y);
int SelectImageInRegion(CCanvasImage& image, HRGN region, RECT* box, bool includeLocked);
// The region mark of every figure of the page: a marked path shape stays
// taken while a touching band moves on.
void SetRegionMark(CPageDataManager& board, int page, int mark);

// With a region: selects every eligible object of the page that the region
// takes and counts them; without: counts the selected objects. A lone stroke
// counts 2, so that it is handled as a selection of several objects. box
// (when given) becomes their bounds, right and bottom inclusive, widened to
// 50 x 50 with minimumSize. 0 while SelectMode is 0.
int HitTestObjects(CPageDataManager& board, int page, HRGN region, RECT* box, bool minimumSize, bool includeLocked,
                   int x, int y);
// Which kind lies at the point, levels from the top: 3 ink, 1 figure, 2
// picture, 0 none; with mode 10 the object's index in its list, -1 none.
int HitTestKind(CPageDataManager& board, int page, int x, int y, bool selectedOnly, int mode);
// The selection's bounds: the selection rectangle for several objects, else
// the selected figures' and pictures' bounds with their leader ends.
bool GetSelectionRect(CPageDataManager& board, int page, RECT& rect);
// The selection rectangle when two or more objects are selected.
bool GetMultiSelectionRect(CPageDataManager& board, int page, RECT& rect);
// Whether an object that may join the selection lies under the pointer: 1,
// 0 (nothing there or mode < 0), -1 (Ctrl or Shift would mix kinds).
int HoverTest(CPageDataManager& board, int page, int x, int y, int mode);
bool IsCtrlOrShiftDown();
// |px - x| < half and |py - y| < half.
bool IsNearPoint(int px, int py, int x, int y, int half);

// The handle under the pointer (sets gSelection.lastHandle and the cursor).
int HitTestSelectionAtPoint(CPageDataManager& board, int page, int x, int y, bool handlesEnabled);
int HitTestMultiSelectionHandles(CPageDataManager& board, int page, const RECT& rect, int x, int y);
int HitTestSelectionByKind(CPageDataManager& board, int page, bool handlesEnabled, const RECT& rect, int x, int y,
                           POINT leaderEnd, int handleStyle);
int HitTestRotatableHandles(CPageDataManager& board, int page, bool handlesEnabled, const RECT& rect, int x, int y,
                            POINT leaderEnd, int handleStyle, int kind);
// objectUnderPointer: a path shape lies under the pointer (step 6).
int HitTestObjectHandles(const RECT& rect, int x, int y, POINT leaderEnd, int handleStyle, bool handlesEnabled,
                         int kind, bool objectUnderPointer);
// The cursor that goes with a handle id (NULL for 0: the tool's cursor);
// turned handles take the angle.
HCURSOR SelectionHandleCursor(int handle, int angle);
// Whether an edge handle may resize the selection.
bool IsSelectionResizable(CPageDataManager& board, int page);
// Whether the frame shows handles at its edge centres.
int SelectionHasEdgeHandles(CPageDataManager& board, int page);

// Deselecting with the marks erased in the board window.
void DeselectAllInWindow(CPageDataManager& board, int page);
void DeselectPagesInWindow(CPageDataManager& board, int lastPage);

// Feedback (SelectionFeedback.cpp). The frame of a multi-object selection,
// drawn in XOR on dc: show/hide/forget by mode (0, 1, 2, 10).
void DrawSelectionHandles(CPageDataManager& board, int page, HDC dc, int show, int mode);
// The selection marks a full redraw of the page adds, in XOR like the others.
// unit maps the frame in hundredths of its size ({0, 0, 100, 100} leaves it
// where it is). The group frame of a selection of several objects is drawn
// when it is not on the screen yet (the group handles may have drawn it
// already, and a second XOR would take it away); the handles of a single
// selected object are drawn over its bounds.
void DrawGroupFrame(CPageDataManager& board, int page, HDC dc, const RECT& unit);
void DrawObjectHandles(CPageDataManager& board, int page, HDC dc, const RECT& unit);
// The outlines of the selected objects moved from oldRect to newRect, XOR.
void DrawSelectionOutlines(CPageDataManager& board, int page, HDC dc, const RECT* oldRect, const RECT* newRect,
                           int mode);
// A stroke's outline: step 0 computes the table (answers its count), 1
// answers 1 when the stroke maps onto the table as it is, 2 draws the table.
int DrawStrokeSelectionOutline(CInkStroke& stroke, HDC dc, const RECT* oldRect, const RECT* newRect, int step);
const int kOutlinePointLimit = 1000;
// The table the last step 0 left.
const POINT* GetOutlineTable(int& count);
