// Drag feedback drawn straight onto a window in R2_NOTXORPEN: drawing a shape
// twice with the same pen gives the pixels back, so each tracker erases its
// last frame by drawing it again. Also the pen pointers made from the two
// template icons, and the standard cursors of the selection tools.
#pragma once

#include "VxFramework.h"

#include <cstdint>

// Kinds of a RubberBand.
enum RubberBandKind
{
    BAND_LINE = 0,
    BAND_ELLIPSE = 1,
    BAND_RECTANGLE = 2,
    BAND_ROTATED = 3,
    BAND_NOTHING = 4,
    BAND_LASSO = 5,
    BAND_LINE_RECTANGLE = 6,
    BAND_NOTHING_TOO = 7,
    BAND_SELECTION_OUTLINE = 8
};

struct RubberBand
{
    double startX, startY;
    double endX, endY;
    int kind;
    int penStyle;
    int penWidth;
    int shown;
    COLORREF colour;
    int figureTag; // a record tag while the band follows a figure, else 0
    // The turned outline a rectangle band drew last (the followed object's
    // angle and unturned size): drawing it again with these erases it, even
    // when a resize step has changed the size since.
    int outlineAngle;
    int outlineWidth, outlineHeight;
};

// The board's own band (area tools, figures, lasso, moved selections).
extern RubberBand gBoardBand;

// Points the lasso may append after its start point.
enum
{
    kLassoMaxAppended = 2000
};
// The lasso's points: the start point, then what was appended.
extern POINT gLassoPoints[kLassoMaxAppended + 1];
extern int gnLassoCount;

void BeginRubberBand(RubberBand* band, int kind, double x, double y, int penStyle, int penWidth, COLORREF colour);
void StartRubberBandRect(RubberBand* band, int kind, double x0, double y0, double x1, double y1);
// The kind follows the figure's record tag.
void StartFigureRubberBand(RubberBand* band, uint16_t tag, double x0, double y0, double x1, double y1);
// The kind StartFigureRubberBand gives a tag.
int FigureRubberBandKind(uint16_t tag);
// Draws the band once; without a DC one of the window is taken.
void DrawRubberBand(RubberBand* band, HWND window, HDC dc);
void MoveRubberBandEnd(HWND window, RubberBand* band, double x, double y);
void SetRubberBandRect(HWND window, RubberBand* band, const RECT& rect, HDC dc);
void StopRubberBand(HWND window, RubberBand* band, BOOL erase);
// The lasso as a region in page coordinates (the scroll offset added); the
// caller deletes it. Empty when the lasso has fewer than three points.
HRGN GetLassoRegion();

// The selection tools' two bands: the outline of the selection and the
// second (rubber-band selection) band.
extern RubberBand gSelectionOutlineBand;
extern RubberBand gSelectionBand;
// The selection rectangle the outline band follows.
extern RECT gSelectionBandRect;
void StartSelectionOutlineBand();
void DrawSelectionOutlineBand(HDC dc);
void StopSelectionBands();

// A solid blue one-pixel frame: the eraser square, the magnifiers, the ink
// property tool.
struct FrameTracker
{
    double x0, y0, x1, y1;
    int kind; // kept, not used for drawing
    int penStyle;
    int penWidth;
    int shown;
    COLORREF colour;
};

// The board's frame (the eraser's square).
extern FrameTracker gBoardFrame;

void InitFrameTracker(FrameTracker* tracker, int kind, double x0, double y0, double x1, double y1);
void MoveFrameTracker(FrameTracker* tracker, HWND window, double x0, double y0, double x1, double y1);
void EndRubberBand(FrameTracker* tracker, HWND window, BOOL erase);
void DrawFrameTracker(FrameTracker* tracker, HWND window);

// The frozen-screen capture window's tracker.
enum ShapeTrackerKind
{
    SHAPE_LINE = 0,
    SHAPE_ELLIPSE = 1,
    SHAPE_RECTANGLE = 2,
    SHAPE_TRIANGLE = 3,
    SHAPE_LINE_RECTANGLE = 6
};

struct ShapeTracker
{
    double x0, y0, x1, y1;
    int kind;
    int penStyle;
    int penWidth;
    int shown;
    COLORREF colour;
};

void InitShapeTracker(ShapeTracker* tracker, int kind, double x, double y, int penStyle, int penWidth, COLORREF colour);
void MoveShapeTracker(ShapeTracker* tracker, HWND window, double x, double y);
void EndShapeTracker(ShapeTracker* tracker, HWND window, BOOL erase);
void DrawShapeTracker(ShapeTracker* tracker, HWND window);

// ---- pen pointers ------------------------------------------------------------

// A 32 x 32 picture the board recolours and makes cursors from.
struct CursorBitmap
{
    HCURSOR cursor;
    HBITMAP colour; // top-down 32-bit DIB section
    HBITMAP mask;
    uint32_t* bits; // the colour bitmap's pixels, 0xAARRGGBB
    BITMAP header;
};

// Template A (icon 726, the coloured pen) and B (icon 728, the round dot).
extern CursorBitmap gPenTemplateA;
extern CursorBitmap gPenTemplateB;

// Loads both templates from the program's icons; false when either is missing.
bool LoadPenCursorTemplates(HINSTANCE instance);
void FreePenCursorTemplates();
// Copies the icon's pictures into the record (freed first).
bool LoadCursorBitmapFromIcon(CursorBitmap* record, HICON icon);
void FreeCursorBitmap(CursorBitmap* record);
// A cursor of the record's picture with that hot spot, replacing the
// record's earlier one.
HCURSOR MakeCursorFromBitmap(CursorBitmap* record, int hotX, int hotY);

// The pen pointer of the current pen: the coloured pen (form 1) or a dot of
// the pen's colour whose size follows the width. Answers the new cursor.
HCURSOR CreateColoredPenCursor(COLORREF colour, int penWidth);
HCURSOR CreateIconPenCursor(COLORREF colour);
// The diameter of the round pointer's dot for a pen width.
int PenCursorDiscSize(int penWidth);

// ---- standard cursors of the selection tools ---------------------------------

enum StandardCursor
{
    STD_CURSOR_ARROW,
    STD_CURSOR_SIZE_ALL,
    STD_CURSOR_SIZE_NESW,
    STD_CURSOR_SIZE_NS,
    STD_CURSOR_SIZE_NWSE,
    STD_CURSOR_SIZE_WE,
    STD_CURSOR_HAND,
    STD_CURSOR_LEADER, // resource 630
    STD_CURSOR_TURN,   // resource 1179
    STD_CURSOR_STEP,   // resource 253
    STD_CURSOR_COUNT
};
extern HCURSOR ghStandardCursors[STD_CURSOR_COUNT];

// False when a resize cursor, size-all or the leader cursor did not load.
bool LoadStandardCursors(HINSTANCE instance);
void FreeStandardCursors();
// The selection tools set their cursors through this.
void SetSelectionCursor(HCURSOR cursor);
