// Selections and rubber bands are drawn in XOR mode, so that drawing the same
// thing again takes it away: handle markers, markers at line ends, a dash-dot
// band and the whole selection frame with its handles and the "edit" box of a
// selected sticky note. Also the graph paper's grid snapping and the colour
// that makes a grid visible on a background.
#pragma once

#include <windows.h>

// Drawing parameters of the board's XOR feedback, set when the board window
// is created.
struct XorMarkerParams
{
    COLORREF xorColor;    // brush and dotted pen of every marker
    int labelFontPercent; // "edit" box font height, percent of the zoom
    char labelFontFace[32];
    int lineEndMarkerSize; // line end markers have half-size size * 8 / 10
    int handleSize;        // frame handles have half-size size / 2
};
extern XorMarkerParams gXorMarkerParams;

// The last "edit" box and the sticky note it belongs to (0 for none), for the
// board's hit test; every DrawXorSelectionFrame clears them first.
extern RECT grcSelectionLabel;
extern int gnSelectionLabelNoteId;

// A square or round marker from (x - half, y - half) to (x + half, y + half).
void DrawXorMarker(HDC dc, int x, int y, int halfSize, BOOL square);
// DrawXorMarker at a board point, less the scroll position.
void DrawXorMarkerAt(HDC dc, int x, int y, BOOL square, int halfSize);
// Square markers just outside both ends of a line (board points).
void DrawXorLineEndMarkers(HDC dc, int x1, int y1, int x2, int y2);
// A dash-dot rectangle outline of colour 0 (only its gaps show, in the DC's
// background colour).
void DrawXorDashRect(HDC dc, int left, int top, int right, int bottom);
// The selection frame of the current page's selection for the board
// rectangle, with a position marker at (x, y) when both are -9 or more (board
// points when both are -999 or more). Returns 0, drawing nothing, when
// [Selector] Square is off.
int DrawXorSelectionFrame(HDC dc, int left, int top, int right, int bottom, int x, int y, int feedback, int handles);
// While one lives, DrawXorSelectionFrame asks the selection how many objects
// it holds, whether it is locked, whether it has edge handles and which note
// it belongs to once, not for each object whose mark a pass over the page
// draws (which made a pass over a large selection quadratic). Only for passes
// that leave the selection as it is; passes may nest.
class CSelectionMarksPass
{
public:
    CSelectionMarksPass();
    ~CSelectionMarksPass();
    CSelectionMarksPass(const CSelectionMarksPass&) = delete;
    CSelectionMarksPass& operator=(const CSelectionMarksPass&) = delete;
};
// The "edit" box about (cx, cy), sized by the text in the label font and drawn
// with the DC's pen and brush; the text only sizes it.
void DrawSelectionLabel(HDC dc, const char* text, int cx, int cy);
// The rotation handle under the board point (110, 113, ...), else 0.
int HitTestSelectionHandles(int x, int y);

// Graph paper snapping, while [Background] GraphPaper is above 0 and
// GraphPaperAttach is on; the step is the spacing at the current zoom.
// X and Y snap to the nearest grid line, Down truncates toward zero.
int SnapToGridX(int x);
int SnapToGridY(int y);
int SnapToGridDown(int value);

// A grid colour that shows on the given background: kind 0 the plain grid,
// 1 the minor and 2 the major lines of graph paper.
COLORREF GetContrastColor(COLORREF color, int kind);
