#include "BoardRole.h"

#include "BoardGlass.h"
#include "BoardLayers.h"
#include "BoardMessages.h"
#include "BoardPageLayer.h"
#include "BoardPaint.h"
#include "ClearCommands.h"
#include "CurrentPage.h"
#include "CurtainWnd.h"
#include "FigureTool.h"
#include "GlobalState.h"
#include "ImageProcess.h"
#include "LargeCursor.h"
#include "LaserPointer.h"
#include "Magnifier.h"
#include "ModalDialog.h"
#include "ToolCursors.h"
#include "BoardWindow.h"
#include "EraserTool.h"
#include "DisplaySelection.h"
#include "PageDrawing.h"
#include "TurnedSelectionFrame.h"
#include "Selection.h"
#include "SelectionMove.h"
#include "ViewState.h"

HWND CBoardRole::GetBoardWindow()
{
    return ghAnnWnd;
}

int CBoardRole::SendAnnCommand(int command, int notifyCode, int value)
{
    return static_cast<int>(::SendAnnCommand(command, notifyCode, value));
}

void CBoardRole::ShowBoardWindow()
{
    if (ghAnnWnd != NULL)
        ::ShowBoardWindow(ghAnnWnd);
}

void CBoardRole::GetBoardSize(int& width, int& height)
{
    width = gnBoardWidth;
    height = gnBoardHeight;
}

int CBoardRole::GetTrackedFrameSize(bool wantWidth)
{
    return ::GetTrackedFrameSize(wantWidth);
}

void CBoardRole::RunOnBoardThread(void (*job)(void* arg), void* arg)
{
    RunJobOnBoardThread(job, arg);
}

volatile int gbSavingAllPages = 0;

void CBoardRole::SetSavingAllPages(int busy)
{
    gbSavingAllPages = busy;
}

void CBoardRole::SetAnnotationWindowRect(int x, int y, int width, int height)
{
    gnBoardLeft = x;
    gnBoardTop = y;
    gnBoardWidth = width;
    gnBoardHeight = height;
    if (ghAnnWnd != NULL)
        ::SetWindowPos(ghAnnWnd, HWND_TOPMOST, x, y, width, height, SWP_NOACTIVATE);
}

// ---- dialogs over the board, the large cursor and the tool cursors ----------

void CBoardRole::EnterModalDialogState(HWND window)
{
    ::EnterModalDialogState(window);
}

void CBoardRole::LeaveModalDialogState()
{
    ::LeaveModalDialogState();
}

bool CBoardRole::IsModalDialogActive()
{
    return ::IsModalDialogActive() != 0;
}

void CBoardRole::SetStandardCursor()
{
    if (GetToolType() == ToolPen)
        SetPenCursor();
    else
        ::SetCursor(ghCurrentToolCursor != NULL ? ghCurrentToolCursor : ::LoadCursor(NULL, IDC_ARROW));
}

void CBoardRole::HideLargeCursorImage()
{
    ::HideLargeCursorImage();
}

void CBoardRole::SetFileDialogShown(int shown)
{
    gbFileDialogShown = shown;
}

// ---- layers and painting ---------------------------------------------------

void CBoardRole::RedrawBoard(int withSelection)
{
    ::RedrawBoard(ghAnnWnd, withSelection != 0);
}

void CBoardRole::PaintWhiteboardBackground(HDC dc)
{
    ::PaintWhiteboardBackground(dc);
}

void CBoardRole::CopyDesktopSnapshot(HDC dc)
{
    ::CopyDesktopSnapshot(dc);
}

void CBoardRole::KeepPageDrawing(HDC dc)
{
    ::KeepPageLayerDrawing(dc, GetPageNumber());
}

bool CBoardRole::CopyKeptPageDrawing(HDC dc)
{
    return IsBoardOpaque() && ::CopyCurrentPageLayer(dc, GetPageNumber());
}

void CBoardRole::FillBoardBackground(HDC dc, int width, int height)
{
    if (dc != NULL)
        ::FillBoardBackground(dc, 0, 0, width, height);
}

COLORREF CBoardRole::GetBoardBackgroundColor()
{
    return ::GetBoardBackgroundColor();
}

void CBoardRole::DrawRopRectangle(HDC dc, int rop2, int left, int top, int right, int bottom, int width, COLORREF color)
{
    ::DrawRopRectangle(dc, rop2, left, top, right, bottom, width, color);
}

HDC CBoardRole::BorrowLayerDC()
{
    // The upper composition layer is the tools' work buffer.
    return BoardBuffers.second.dc;
}

HDC CBoardRole::GetDrawingDC()
{
    return BoardBuffers.selectedPhaseDc;
}

namespace {

// The work buffer lent to a move's feedback from BeginFeedback to
// EndFeedback, with what its DC held before.
HGDIOBJ gFeedbackOldBack = NULL;
HGDIOBJ gFeedbackOldSecond = NULL;
bool gFeedbackOpen = false;

} // namespace

void CBoardRole::BeginFeedback()
{
    const BoardBufferLayer& back = BoardBuffers.back;
    const BoardBufferLayer& second = BoardBuffers.second;
    if (gFeedbackOpen || back.dc == NULL || back.bitmap == NULL || second.dc == NULL || second.bitmap == NULL)
        return;
    gFeedbackOldBack = ::SelectObject(back.dc, back.bitmap);
    gFeedbackOldSecond = ::SelectObject(second.dc, second.bitmap);
    ::BitBlt(second.dc, 0, 0, gnBoardWidth, gnBoardHeight, back.dc, 0, 0, SRCCOPY);
    BoardBuffers.selectedPhaseDc = second.dc;
    gFeedbackOpen = true;
}

void CBoardRole::EndFeedback(int page)
{
    (void)page;
    if (!gFeedbackOpen)
        return;
    const BoardBufferLayer& back = BoardBuffers.back;
    const BoardBufferLayer& second = BoardBuffers.second;
    if (ghAnnWnd != NULL)
    {
        if (HDC dc = ::GetDC(ghAnnWnd))
        {
            ::BitBlt(dc, 0, 0, gnBoardWidth, gnBoardHeight, second.dc, 0, 0, SRCCOPY);
            ::ReleaseDC(ghAnnWnd, dc);
        }
    }
    BoardBuffers.selectedPhaseDc = NULL;
    ::SelectObject(second.dc, gFeedbackOldSecond);
    ::SelectObject(back.dc, gFeedbackOldBack);
    gFeedbackOpen = false;
}

int CBoardRole::IsPreviewMode()
{
    return gnDrawPhase == 2 ? 1 : 0;
}

void CBoardRole::RestoreSelectionPosition(int group, const RECT& from, const RECT& to)
{
    if (gpPageDataManager != nullptr)
        RestoreStickyInkPosition(*gpPageDataManager, GetPageNumber(), group, from, to);
}

void CBoardRole::SetBoardPainting(int enabled)
{
    SetBoardPaintEnabled(enabled);
}

void CBoardRole::SetPendingRedrawRect(BYTE flag, int left, int top, int right, int bottom)
{
    ::SetPendingRedrawRect(flag, left, top, right, bottom);
}

void CBoardRole::SetSmoothingTimer(bool start)
{
    if (ghAnnWnd == NULL)
        return;
    if (start)
        ::SetTimer(ghAnnWnd, TIMER_ANN_DEFERRED_REDRAW, 1000, NULL);
    else
        ::KillTimer(ghAnnWnd, TIMER_ANN_DEFERRED_REDRAW);
}

void CBoardRole::RepaintGlassBoard()
{
    ::RepaintGlassBoard();
}

void CBoardRole::SetDesktopSnapshotAllowed(int allowed)
{
    ::SetDesktopSnapshotAllowed(allowed);
}

void CBoardRole::CaptureDesktopSnapshot(int delayMs)
{
    ::CaptureDesktopSnapshot(delayMs);
}

void CBoardRole::CreateLayerBuffers()
{
    if (ghAnnWnd != NULL)
        ::CreateLayerBuffers(ghAnnWnd);
}

// ---- the figure tool ----------------------------------------------------------

void CBoardRole::SetFigureToolState(int state)
{
    ::SetFigureToolState(state);
}

int CBoardRole::GetFigureToolState()
{
    return ::GetFigureToolState();
}

bool CBoardRole::AddFigureFromAttributes(int page, HWND window, const FigureAttributeRecord& attributes, int recordUndo)
{
    return ::AddFigureFromAttributes(page, window, attributes, recordUndo);
}

void CBoardRole::AddFigureFromSettings(int tag, int left, int top, int right, int bottom)
{
    // The rectangle is in page coordinates already; the figure gets the main
    // dialog's figure settings and its own undo step.
    const FigureAttributeRecord attributes = FigureAttributesFromSettings(tag, RECT{left, top, right, bottom});
    if (::AddFigureFromAttributes(gnPageNumber, ghAnnWnd, attributes, 1) && ghAnnWnd != NULL)
        ::RedrawBoard(ghAnnWnd, true);
}

void CBoardRole::StartLaserPointer(HWND window)
{
    ::StartLaserPointer(window != NULL ? window : ghAnnWnd);
}

// ---- screen capture --------------------------------------------------------

void CBoardRole::ClearClipboard()
{
    if (gpImageProcess != nullptr)
        gpImageProcess->ClearClipboard();
}

// ---- the spotlight and the curtain -------------------------------------------

HWND CBoardRole::GetCoverWindow(int cover)
{
    if (cover == Spotlight)
        return gpSpotlightWnd != nullptr ? gpSpotlightWnd->GetSafeHwnd() : NULL;
    if (cover == Curtain)
        return gpCurtainWnd != nullptr ? gpCurtainWnd->GetSafeHwnd() : NULL;
    return NULL;
}

bool CBoardRole::IsCoverShown(int cover)
{
    if (cover == Spotlight)
        return gpSpotlightWnd != nullptr && gpSpotlightWnd->IsShown();
    if (cover == Curtain)
        return gpCurtainWnd != nullptr && gpCurtainWnd->IsShown();
    return false;
}

void CBoardRole::HideCover(int cover)
{
    if (cover == Spotlight && gpSpotlightWnd != nullptr)
        gpSpotlightWnd->HideSpotlight();
    else if (cover == Curtain && gpCurtainWnd != nullptr)
        gpCurtainWnd->HideCurtain();
}

void CBoardRole::SetCoverPageLinked(int cover, int linked)
{
    if (cover == Spotlight && gpSpotlightWnd != nullptr)
        gpSpotlightWnd->SetPageLinked(linked != 0);
    else if (cover == Curtain && gpCurtainWnd != nullptr)
        gpCurtainWnd->SetPageLinked(linked != 0);
}

// The insert-after handles HWND_TOP, HWND_BOTTOM, HWND_TOPMOST and
// HWND_NOTOPMOST are the covers' position codes 0, 1, -1 and -2.
void CBoardRole::ShowSpotlight(HWND insertAfter, int x, int y, int width, int height, UINT flags, const RECT& hole)
{
    if (gpSpotlightWnd != nullptr)
        gpSpotlightWnd->ShowSpotlight(static_cast<int>(reinterpret_cast<INT_PTR>(insertAfter)), x, y, width, height,
                                      flags, hole);
}

void CBoardRole::ShowCurtain(HWND insertAfter, int x, int y, int width, int height, UINT flags)
{
    if (gpCurtainWnd != nullptr)
        gpCurtainWnd->ShowCurtain(static_cast<int>(reinterpret_cast<INT_PTR>(insertAfter)), x, y, width, height, flags);
}

// ---- the area magnifier ---------------------------------------------------

bool CBoardRole::IsAreaGlassShown()
{
    return IsAreaGlassVisible();
}

void CBoardRole::CloseAreaGlass()
{
    CloseAreaGlassIfShown();
}

// ---- the eraser tools ------------------------------------------------------

int CBoardRole::SegmentTouchesRegion(HRGN region, int x1, int y1, int x2, int y2, int step)
{
    return ::SegmentTouchesRegion(region, x1, y1, x2, y2, step);
}

CBoardRole& TheBoardRole()
{
    static CBoardRole role;
    return role;
}

void CBoardRole::DeselectAllInWindow(int page)
{
    if (gpPageDataManager != nullptr)
        ::DeselectAllInWindow(*gpPageDataManager, page);
}

void CBoardRole::DeselectPagesInWindow(CPageDataManager* board, int lastPage)
{
    if (board != nullptr)
        ::DeselectPagesInWindow(*board, lastPage);
}

void CBoardRole::ClearSelectionObjects()
{
    ::ClearSelectionObjects(GetPageNumber(), ghAnnWnd);
}

int CBoardRole::CountSelectedObjects(int page, int groupOption)
{
    // Groups widen a selection when objects are taken, not when they are
    // counted: both answers are the same count.
    (void)groupOption;
    return gpPageDataManager != nullptr ? HitTestObjects(*gpPageDataManager, page, NULL, nullptr, false, true, 0, 0)
                                        : 0;
}

int CBoardRole::SelectionHasEdgeHandles()
{
    return gpPageDataManager != nullptr ? ::SelectionHasEdgeHandles(*gpPageDataManager, GetPageNumber()) : 1;
}

void CBoardRole::DrawSelectionHandles(int page, HDC dc, int show, int mode)
{
    if (gpPageDataManager != nullptr)
        ::DrawSelectionHandles(*gpPageDataManager, page, dc, show, mode);
}

// The page marks ask for these after a full redraw (mode 2), the only mode
// they use.
void CBoardRole::DrawObjectHandles(HDC dc, const RECT& unit, int)
{
    if (gpPageDataManager != nullptr)
        ::DrawObjectHandles(*gpPageDataManager, GetPageNumber(), dc, unit);
}

void CBoardRole::DrawGroupFrame(HDC dc, const RECT& unit, int)
{
    if (gpPageDataManager != nullptr)
        ::DrawGroupFrame(*gpPageDataManager, GetPageNumber(), dc, unit);
}
