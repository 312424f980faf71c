// Sticky notes on the board: text boxes (0x0DFF) that own the ink and pictures
// written on them through a sticky-note id. The sticky-note tool places a
// note; writing on it is an edit of its own in which the board shows the note
// three times larger in the note's colour with the pen; ending the edit fits
// the new ink back into the note as one undo step.
//
// The member operations live with the model:
//   CPageDataManager::StickyMembersOp (page, op, id)
//   CPageDataManager::GetPageExtents (page, l, t, r, b, selectedOnly, ...)
//   CCanvasFigurePage::StickyNoteOp (page, op, id, value)
#pragma once

#include "PageDataManager.h"
#include "VxFramework.h"

enum
{
    ToolStickyNote = 238
};

// Ways to end an ink edit.
enum StickyEndMode
{
    StickyEndCommit = 2,
    StickyEndCancel = 3
};

// What the board was before an ink edit, restored at its end.
struct StickyNoteEditState
{
    int noteId = 0;         // the note being edited, 0 when none
    int noteIndex = -1;     // its figure on the current page
    int replacedIndex = -1; // the figure it replaces, -1 for none
    int zoom = 100;
    int selectMode = 0;
    COLORREF background = RGB(255, 255, 255);
    int gridX = 0, gridY = 0;
    int penWidth = 1;
    int scrollX = 0, scrollY = 0;
    int undoPosition = 0;
};
extern StickyNoteEditState StickyNoteEdit;

// Pen-width divisor, magnification (percent), grid spacing, pen-lock time
// (ms, over ten ticks) and fitting margin (percent of the zoom) of an edit.
const int kStickyWidthDivisor = 300;
const int kStickyMagnification = 300;
const int kStickyGridSpacing = 20;
const int kStickyPenLockMs = 500;
const int kStickyPenLockTicks = 10;
const int kStickyMarginPercent = 5;

// Whether the ink of a note is being edited now.
bool IsStickyNoteInkEditing();

// Set when the next text box is to be a note that opens for writing (the
// sticky-note tool, the "編集" label of a selected note); the text tool
// clears it after it added its text box, command 431 clears it too.
extern int gnStickyEditRequested;

// Starts an ink edit of the note (the text tool, when it made or re-made a
// note). Nothing while one runs or while SelectMode is 0. 1 when it started.
int BeginStickyNoteInkEdit(int id, COLORREF colour, int noteIndex, int replacedIndex);
// Ends the running edit: mode 2 commits it as one undo step, 3 cancels it.
// Nothing without an edit. 1 when an edit was ended.
int EndStickyNoteInkEdit(int mode);
// The board window is going: a running edit is committed without touching
// the windows, so that nothing written on the note is lost.
void FinishStickyNoteInkEditAtBoardEnd();

// Command 431 outside an edit: everything deselected, ToolType 238; 1.
int EnterStickyNoteTool(HWND board);
// ToolType 238: event 1 the release places a note and opens it, event 7 a
// move shows the tool's cursor.
int StickyNoteToolPointer(HWND board, int x, int y, int event);

// Board timer 131: one tick of the pen countdown that starts an edit.
void StickyPenCountdownTick(HWND board);
