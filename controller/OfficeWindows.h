// The windows of the office programs and of the running slide show: the
// handles the board's watch timers store (gBoardWatch, board/BoardTimers.h)
// and the questions every subsystem asks about them. The accessors only read
// the stored handles, so that the board's timer and the pointer events of a
// slide show can ask them freely; only the ranking, the child searches and the
// counts walk the window lists, and they stop early.
#pragma once

#include "VxFramework.h"

// Ids of the office programs in the ranking and in the paste's target.
enum OfficeProgram
{
    OfficeNone = 0,
    OfficeSpreadsheet = 1,
    OfficeWordProcessor = 2,
    OfficePresentation = 3
};

// The stored windows (NULL when none).
HWND GetExcelWindow();
HWND GetWordWindow();
HWND GetPowerPointWindow();
HWND GetSlideShowWindow();
bool HasExcelWindow();
bool HasWordWindow();
bool HasPowerPointWindow();
bool HasRehearsalWindow();
bool IsExcelWindowIconic();
bool IsWordWindowIconic();
bool IsPowerPointWindowIconic();
bool IsExcelWindowVisible();
bool IsWordWindowVisible();
bool IsPowerPointWindowVisible();

// A slide show window is known and [PowerPointSlide] ShideShowToolbar is on.
bool IsSlideShowActive();
// The same as 1 or 0, as outside programs ask it.
int IsSlideShowActiveWrap();

// The first visible child (at any depth) of that class, compared without
// regard to case; NULL when none.
HWND FindChildWindowByClass(HWND parent, const char* className);
// Up to kMaxCollectedChildren visible children of that class into the child
// array; answers the last one found (NULL when none).
enum
{
    kMaxCollectedChildren = 10
};
HWND CollectChildWindowsByClass(HWND parent, const char* className);
int CollectedChildCount();
HWND CollectedChild(int index);
// The word processor's document pane ("_WwG"), NULL when a level is missing.
HWND FindWordDocumentPane();
// More than one visible spreadsheet window, respectively more than one
// visible titled word-processor window.
bool HasSeveralExcelWindows();
bool HasSeveralWordWindows();

// The window's place among the top-level windows: 1 for the topmost; the
// count of all top-level windows when it is not among them.
int GetZOrderRank(HWND window);
// The topmost known, visible and not minimised office window's id
// (OfficeProgram); OfficeNone when none qualifies.
int RankOfficeWindows();
// The office window wholly under the rectangle (page coordinates, moved by
// the board's scroll offset): its id when the rectangle lies entirely inside
// the topmost window it touches, OfficeNone otherwise.
int FindOfficeWindowUnderRect(int left, int top, int right, int bottom);
// The nine points of the area (corners, centre, quarter points on the centre
// lines) against the window rectangle: mode 1 all inside, 2 any inside,
// 3 none inside; other modes answer 1.
int TestRectPoints(const RECT& window, const RECT& area, int mode);

// The slide show's video windows redrawn (at most kMaxCollectedChildren);
// the result of the last redraw, 0 when the pane or a video is missing.
int RedrawSlideShowVideos();
// The slide show's own pointer switched through its context menu keys:
// Shift+F10, O, then F or H.
void SendSlideShowPointerKeysF();
void SendSlideShowPointerKeysH();

// The box that the presentation program cannot be driven, with the caption.
void ShowPowerPointControlError(const char* caption);

// Test seam: how many window enumerations (top-level or child) the queries
// above have started since the program began.
long OfficeWindowEnumerations();
