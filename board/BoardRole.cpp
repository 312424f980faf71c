#include "BoardRole.h"

#include "BoardGlass.h"
#include "BoardLayers.h"
#include "BoardMessages.h"
#include "BoardPaint.h"
#include "GlobalState.h"
#include "LargeCursor.h"
#include "ModalDialog.h"
#include "ToolCursors.h"
#include "BoardWindow.h"
#include "DisplaySelection.h"
#include "PageDrawing.h"
#include "TurnedSelectionFrame.h"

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

void CBoardRole::SetAnnotationWindowRect(int x, int y, int width, int height)
{
    NullBoardWindow::SetAnnotationWindowRect(x, y, width, height);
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

CBoardRole& TheBoardRole()
{
    static CBoardRole role;
    return role;
}
