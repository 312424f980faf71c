#include "StickyNotes.h"

#include "BoardMessages.h"
#include "BoardPaint.h"
#include "BoardStartup.h"
#include "BoardValues.h"
#include "CurrentPage.h"
#include "FloatingFigure.h"
#include "GlobalState.h"
#include "PageDrawing.h"
#include "Roles.h"
#include "SectionLoaders.h"
#include "Selection.h"
#include "SelectionMarkers.h"
#include "SelectionMove.h"
#include "TextSettings.h"
#include "TextTool.h"
#include "ToolCursors.h"
#include "UndoHistory.h"
#include "ViewState.h"

#include <algorithm>

StickyNoteEditState StickyNoteEdit;
int gnStickyEditRequested = 0;

namespace {

const int kStickyUndoOp = 220;
const char kStickyUndoName[] = "付箋紙";
const int kStickyCursorSlot = 11;

// What else the edit changes and puts back: the grid switches, the width
// divisor of the strokes, the ticks left of the pen countdown.
struct StickyBoardLook
{
    int gridHori = 0, gridVert = 0;
    int widthDivisor = 1;
    int baseScrollX = 0, baseScrollY = 0;
    int drawOffsetX = 0, drawOffsetY = 0;
    int countdown = 0;
    int countdownSelectMode = 0;
};
StickyBoardLook gStickyLook;

HWND StickyBoardWindow()
{
    return Roles::Board().GetBoardWindow();
}

void StickyRedraw()
{
    if (HWND board = StickyBoardWindow())
        ::RedrawBoard(board, false);
}

// The countdown gives SelectMode back; an edit that ends first takes it
// back at once, so that the note's members can be counted and fitted.
void StickyStopCountdown()
{
    if (gStickyLook.countdown <= 0)
        return;
    gStickyLook.countdown = 0;
    gBoardStart.selectMode = gStickyLook.countdownSelectMode;
    if (HWND board = StickyBoardWindow())
        ::KillTimer(board, TIMER_ANN_PEN_COUNTDOWN);
}

void StickyRestoreLook()
{
    const StickyNoteEditState& e = StickyNoteEdit;
    gWhiteboardColor = e.background;
    gnGridHoriSpace = e.gridX;
    gnGridVertSpace = e.gridY;
    gnGridHori = gStickyLook.gridHori;
    gnGridVert = gStickyLook.gridVert;
    BoardCurrentPen.width = e.penWidth;
    BoardCurrentPen.stickyId = 0;
    BoardStickyState.widthDivisor = gStickyLook.widthDivisor;
    BoardStickyState.editingStickyId = 0;
}

void StickyRestoreView()
{
    const StickyNoteEditState& e = StickyNoteEdit;
    gnZoomPercent = e.zoom;
    gnScrollX = e.scrollX;
    gnScrollY = e.scrollY;
    gnBaseScrollX = gStickyLook.baseScrollX;
    gnBaseScrollY = gStickyLook.baseScrollY;
    gnDrawOffsetX = gStickyLook.drawOffsetX;
    gnDrawOffsetY = gStickyLook.drawOffsetY;
}

// The steps recorded since the edit began are taken back and leave the
// history; nothing before the edit is touched.
void StickyTakeBackSteps()
{
    const bool recorded = undoWriteIndex != StickyNoteEdit.undoPosition;
    MarkUndoGroup(1);
    if (!recorded)
        return; // a redo tail from before the edit stays
    UndoGroup();
    DropLastUndoRecords(0);
}

// Moves the selection between two rectangles of page units at the zoom the
// board goes back to, so that the undo steps the move records put the ink
// back right at that zoom.
void StickyMoveAtZoom(CPageDataManager& board, int page, const RECT& from, const RECT& to, int zoom)
{
    const int saved = gnZoomPercent;
    gnZoomPercent = zoom;
    auto scaled = [zoom](const RECT& r) {
        return RECT{r.left * zoom / 100, r.top * zoom / 100, r.right * zoom / 100, r.bottom * zoom / 100};
    };
    board.MoveSelection(page, scaled(from), scaled(to), MoveFollowingNote);
    gnZoomPercent = saved;
}

// The note's ink (and pictures) moved into the note with a margin, the note
// sized around them.
void StickyFitMembers(CPageDataManager& board, int page, int id, int previousZoom)
{
    board.DeselectAll(page);
    board.StickyMembersOp(page, 2, id);
    int l = 32767, t = 32767, r = -32768, b = -32768;
    if (!board.GetPageExtents(page, l, t, r, b, 1, 0, 0))
        return;
    const int margin = kStickyMarginPercent * previousZoom / 100;
    const int width = (r - l) * previousZoom / 100;
    const int height = (b - t) * previousZoom / 100;
    const int noteLeft = board.m_pFigures->StickyNoteOp(page, 1, id, 0);
    const int noteTop = board.m_pFigures->StickyNoteOp(page, 2, id, 0);
    const RECT from = {l, t, r, b};
    const RECT to = {noteLeft + margin, noteTop + margin, noteLeft + margin + width, noteTop + margin + height};
    StickyMoveAtZoom(board, page, from, to, previousZoom);
    board.m_pFigures->StickyNoteOp(page, 3, id, width + 2 * margin);
    board.m_pFigures->StickyNoteOp(page, 4, id, height + 2 * margin);
}

int StickyEndEdit(int mode, bool boardEnding);

} // namespace

bool IsStickyNoteInkEditing()
{
    return StickyNoteEdit.noteId != 0;
}

int BeginStickyNoteInkEdit(int id, COLORREF colour, int noteIndex, int replacedIndex)
{
    CPageDataManager* board = gpPageDataManager;
    if (IsStickyNoteInkEditing() || GetSelectMode() == 0 || board == nullptr || id <= 0)
        return 0;
    const int page = GetPageNumber();
    StickyNoteEditState& e = StickyNoteEdit;

    MarkUndoGroup(0);
    e.undoPosition = undoWriteIndex;
    e.zoom = gnZoomPercent > 0 ? gnZoomPercent : 100;
    e.scrollX = gnScrollX;
    e.scrollY = gnScrollY;
    gStickyLook.baseScrollX = gnBaseScrollX;
    gStickyLook.baseScrollY = gnBaseScrollY;
    gStickyLook.drawOffsetX = gnDrawOffsetX;
    gStickyLook.drawOffsetY = gnDrawOffsetY;
    gnZoomPercent = 100;

    // A note opened again: its ink goes back to the board's top-left corner
    // at unit scale, where it was written.
    if (replacedIndex >= 0)
    {
        board->m_pFigures->StickyNoteOp(page, 6, 0, 0);
        if (board->GetSelectedCount(page) > 1)
        {
            const int ox = board->StickyMembersOp(page, 10, id) / 100;
            const int oy = board->StickyMembersOp(page, 11, id) / 100;
            const RECT from = {ox, oy, ox + e.zoom, oy + e.zoom};
            const RECT to = {0, 0, 100, 100};
            StickyMoveAtZoom(*board, page, from, to, e.zoom);
        }
    }

    e.selectMode = gBoardStart.selectMode;
    e.noteIndex = noteIndex;
    e.replacedIndex = replacedIndex;
    gBoardStart.selectMode = 0;
    e.noteId = id;
    BoardStickyState.editingStickyId = id;
    board->DeselectAll(page);
    SetToolType(ToolPen);

    e.background = gWhiteboardColor;
    e.gridX = gnGridHoriSpace;
    e.gridY = gnGridVertSpace;
    gStickyLook.gridHori = gnGridHori;
    gStickyLook.gridVert = gnGridVert;
    e.penWidth = BoardCurrentPen.width;
    gStickyLook.widthDivisor = BoardStickyState.widthDivisor;
    gWhiteboardColor = colour;
    // Ruled lines only: horizontal lines every kStickyGridSpacing.
    gnGridVert = 0;
    gnGridHori = 1;
    gnGridHoriSpace = 0;
    gnGridVertSpace = kStickyGridSpacing;
    BoardCurrentPen.width = std::max(1, e.penWidth / kStickyWidthDivisor);
    BoardCurrentPen.stickyId = id;
    BoardStickyState.widthDivisor = kStickyWidthDivisor;
    gnZoomPercent = kStickyMagnification * e.zoom / 100;
    gnScrollX = gnScrollY = 0;
    gnBaseScrollX = gnBaseScrollY = 0;
    gnDrawOffsetX = gnDrawOffsetY = 0;
    StickyRedraw();

    gStickyLook.countdown = kStickyPenLockTicks;
    gStickyLook.countdownSelectMode = e.selectMode;
    if (HWND window = StickyBoardWindow())
        ::SetTimer(window, TIMER_ANN_PEN_COUNTDOWN, kStickyPenLockMs / kStickyPenLockTicks, NULL);
    Roles::Toolbar().ReselectCurrentPen(1, 0, 0);
    // The tool bar's pen sets the board's pen again: the edit's width holds.
    BoardCurrentPen.stickyId = id;
    return 1;
}

int EndStickyNoteInkEdit(int mode)
{
    return StickyEndEdit(mode, false);
}

void FinishStickyNoteInkEditAtBoardEnd()
{
    StickyEndEdit(StickyEndCommit, true);
}

namespace {

int StickyEndEdit(int mode, bool boardEnding)
{
    CPageDataManager* board = gpPageDataManager;
    if (!IsStickyNoteInkEditing() || board == nullptr)
        return 0;
    StickyStopCountdown();
    const int page = GetPageNumber();
    StickyNoteEditState e = StickyNoteEdit;
    CCanvasFigurePage* figures = board->m_pFigures;

    const int n = board->StickyMembersOp(page, 3, e.noteId);
    StickyRestoreLook();
    gnZoomPercent = 100;
    StickyNoteEdit.noteId = 0;

    const bool cancel = mode == StickyEndCancel;
    if (cancel || (n <= 0 && e.replacedIndex < 0))
    {
        // Nothing of the edit stays: the note goes, the note it replaced
        // comes back, the edit's steps are taken back.
        figures->RemoveFigure(page, e.noteIndex);
        if (e.replacedIndex >= 0)
            figures->RestoreFigure(page, e.replacedIndex, 0);
        // The steps were recorded at the zoom the board goes back to.
        StickyRestoreView();
        StickyTakeBackSteps();
    }
    else
    {
        if (n > 0)
        {
            StickyFitMembers(*board, page, e.noteId, e.zoom);
            board->StickyMembersOp(page, 4, 0);
            figures->StickyNoteOp(page, 5, e.noteId, 0);
        }
        else
        {
            // Everything written on a note opened again was erased: the note
            // goes, and one undo brings the old one back.
            figures->RemoveFigure(page, e.noteIndex);
        }
        MarkUndoGroup(1);
        RecordUndo(kStickyUndoOp, kStickyUndoName, e.noteIndex, RECT{e.replacedIndex, 0, 0, 0}, RECT{0, 0, 0, 0});
        if (e.replacedIndex >= 0 && n > 0)
        {
            if (const CCanvasFigure* old = figures->GetFigure(page, e.replacedIndex))
                figures->SetFigureZOrder(page, e.noteIndex, old->m_nZOrder);
        }
    }

    StickyRestoreView();
    if (boardEnding)
        return 1;
    StickyRedraw();
    if (!cancel && n > 0)
        ChooseSelectToolWhenOffered();
    return 1;
}

} // namespace

int EnterStickyNoteTool(HWND board)
{
    (void)board;
    if (gpPageDataManager != nullptr)
        DeselectAllInWindow(*gpPageDataManager, GetPageNumber());
    SetToolType(ToolStickyNote);
    return 1;
}

int StickyNoteToolPointer(HWND board, int x, int y, int event)
{
    if (event == 7)
    {
        if (ghToolCursors[kStickyCursorSlot] != NULL)
            ::SetCursor(ghToolCursors[kStickyCursorSlot]);
        return 1;
    }
    if (event != 1)
        return 0;
    gnStickyEditRequested = 1;
    // A note needs a text to have a box; the current text when there is one.
    const CString text = gCurrentText.text.IsEmpty() ? CString(" ") : gCurrentText.text;
    TextFigureSpec spec = TextSpecFromSettings(text);
    spec.x = AtHundred(SnapToGridX(x), gnScrollX);
    spec.y = AtHundred(SnapToGridY(y), gnScrollY);
    spec.width = 0;
    spec.height = 0;
    spec.replacedIndex = -1;
    spec.draw = 1;
    const int added = AddTextFigureFromFont(board, spec, gCurrentText.font);
    gnStickyEditRequested = 0;
    return added;
}

void StickyPenCountdownTick(HWND board)
{
    if (gStickyLook.countdown <= 0)
    {
        ::KillTimer(board, TIMER_ANN_PEN_COUNTDOWN);
        return;
    }
    --gStickyLook.countdown;
    if (gStickyLook.countdown > 0)
    {
        if (GetToolType() != ToolPen)
            SetToolType(ToolPen);
        return;
    }
    gBoardStart.selectMode = gStickyLook.countdownSelectMode;
    ::KillTimer(board, TIMER_ANN_PEN_COUNTDOWN);
}
