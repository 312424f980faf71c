// The select tool (ToolType 209, command 334) and the ink-select tool
// (ToolType 245, command 412): a press on the selection grabs it by a handle
// and a drag moves, resizes or turns it with a live preview; a press elsewhere
// selects the object under the pointer or starts a rubber band. The ink-select
// tool turns the handwriting it selected into one picture. Also the arrow
// keys, which nudge the selection or turn the whiteboard's pages.
#pragma once

#include "VxFramework.h"

enum
{
    ToolSelect = 209,
    ToolSelectPen = 245
};

// Pointer events of the two tools.
enum SelectToolEvent
{
    SelectEventPress = 5,
    SelectEventRelease = 6,
    SelectEventMove = 7
};

// Smallest size a drag leaves one object, and several objects.
const int kSelectMinimumSize = 25;
const int kSelectMinimumGroupSize = 50;
// Two clicks on a selected sticky note within this time are a double click.
const DWORD kStickyDoubleClickMs = 1000;

// The sticky-note click state: 0 none, 1 pressed on a selected note, 2 a
// second click came within kStickyDoubleClickMs. Every pen press clears it.
extern int gnStickyClickState;

// Window points; button 1 while the left button is down. Answer 1.
int SelectToolPointer(int page, HWND window, int x, int y, int button, int event);
int SelectPenToolPointer(int page, HWND window, int x, int y, int button, int event);

// Commands 334 and 412: the tool current and idle. Answer 1.
int EnterSelectTool();
int EnterSelectPenTool();

// The selected strokes of the current page become one picture (with a white
// margin of kInkPictureMargin) in their place, in one undo group; the select
// tool is chosen afterwards. 0 when no stroke is selected or the picture
// could not be made (the ink then stays and the user is told).
const int kInkPictureMargin = 15;
int ConvertSelectedInkToPicture(HWND window);

// Commands 372-375 (left, right, up, down): the selection is nudged; without
// one the whiteboard turns its page with left and right. Answers 1 when
// something was done.
int HandleArrowKey(HWND window, int id);
// The step of a key by Shift (40), Ctrl (80) or the snapping grid.
int NudgeSelectionByKey(int id);
// Moves the selection by (dx, dy) and grows it by (dw, dh), board pixels,
// with its undo step; 0 when nothing is selected.
int NudgeSelection(int relative, int dx, int dy, int dw, int dh);
int NudgeSelectionGroup(int relative, int dx, int dy, int dw, int dh);
