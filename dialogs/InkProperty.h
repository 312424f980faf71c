// Ink attributes changed after drawing: the working values the ink-property
// dialog edits, its colour table, the ink-property tool that paints the
// current pen onto lines under the pointer, and the undo entries of both.
#pragma once

#include "VxFramework.h"

#include <windows.h>

#include <vector>

class CInkStrokePage;

// The working values: width 1..40, colour, marker look.
struct InkPropertyValues
{
    int width = 3;
    COLORREF colour = RGB(255, 0, 0);
    int marker = 0;
};
extern InkPropertyValues gInkProperty;

// One colour of the dialog: its radio and icon, its pen and marker colours,
// and the tool's cursor for each (0 none).
struct InkColourRow
{
    int radio;
    int icon;
    COLORREF pen;
    COLORREF marker;
    int penCursor;
    int markerCursor;
};
const int INK_COLOUR_COUNT = 12;
// The own colour, kept as the working colour.
const int INK_OWN_COLOUR = 12;
extern const InkColourRow kInkColours[INK_COLOUR_COUNT];

// The row whose colour of the look matches, else the own colour.
int InkColourIndex(COLORREF colour, int marker);
// The colour of a row for the look; the working colour for the own colour.
COLORREF InkColourOf(int index, int marker);
// The raster operation of the look: 9 a marker, 13 a pen.
int InkRopOf(int marker);

// The ink-property tool's cursor for the dialog's colour index.
int GetInkPropToolCursor(int colourIndex, int marker);

// The undo entry of one stroke's change (operation 426): the new and old
// sub-kind, width, colour, raster operation and kind. Answers the slot it
// was written to (-1 when refused).
int RecordStrokeAttributeUndo(int index, const RECT& now, const RECT& before, int nowKind, int beforeKind);

// The page forms. ApplyPenAt: modes 2 (press) and 3 (drag) change the first
// stroke hit and answer 1; others highlight the stroke under the rectangle
// (page coordinates at the zoom) and answer 1 when one is highlighted.
int ApplyPenAt(CInkStrokePage* ink, int page, HDC hdc, const RECT& rect, int mode);
// n -1: every selected stroke, the first that answers true ends the walk.
bool ExchangeAttributes(CInkStrokePage* ink, int page, int n, int mode);
// Gives every selected stroke the working values with one undo entry each;
// the slots written go to slots. Answers the number of strokes changed.
int ChangeSelectedStrokes(CInkStrokePage* ink, int page, std::vector<int>* slots);
// Whether the page's selection holds a locked object.
bool SelectionHasLockedObject(int page);

// The pointer handler of ToolType 427: 2 press, 1 move, 3 drag, 4 release.
void InkPropertyTool(HWND window, int x, int y, int mode);
const int TOOL_INK_PROPERTY = 427;
const int INK_PICK_SQUARE = 16;
