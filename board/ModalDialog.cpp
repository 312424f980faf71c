#include "ModalDialog.h"

#include "BoardMessages.h"
#include "BoardTimers.h"
#include "BoardWindow.h"
#include "CompanionWindows.h"
#include "FileHelpers.h"
#include "GlobalState.h"
#include "HookLibraries.h"
#include "LargeCursor.h"
#include "MainToolbar.h"
#include "PageDrawing.h"
#include "Roles.h"
#include "DwmComposition.h"
#include "ToolCursors.h"

BYTE gbModalDialogActive = 0;
HWND ghModalDialog = NULL;
BYTE gbHooksSuspendedByExecutor = 0;
int gbFileDialogShown = 0;

namespace {

const int kToolEraser = 205;
const UINT kZOrderFlags = SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW;

// The slide show's thread and ours while their input is joined.
DWORD gnSlideShowThread = 0;
DWORD gnGuiThread = 0;

HWND ToolbarWindow()
{
    return Roles::Toolbar().GetToolbarWindow();
}

bool ToolbarHidden()
{
    HWND toolbar = ToolbarWindow();
    return toolbar == NULL || !::IsWindowVisible(toolbar);
}

bool BoardShown()
{
    return ghAnnWnd != NULL && ::IsWindowVisible(ghAnnWnd);
}

// The board never takes the activation from the dialog that called.
void PlaceBoard(HWND after)
{
    ::SetWindowPos(ghAnnWnd, after, 0, 0, 0, 0, kZOrderFlags | SWP_NOACTIVATE);
}

void PlaceDialogOnTop(HWND dialog)
{
    if (dialog != NULL)
        ::SetWindowPos(dialog, HWND_TOPMOST, 0, 0, 0, 0, kZOrderFlags);
}

bool SlideShowActive()
{
    return Roles::Controller().IsSlideShowActive();
}

} // namespace

BYTE IsModalDialogActive()
{
    return gbModalDialogActive;
}

void EnterModalDialogState(HWND dialog)
{
    if (gbModalDialogActive || Roles::Board().IsAreaGlassShown())
        return;
    ghModalDialog = dialog;
    if (GetToolType() == kToolEraser)
        EndToolTracker();
    if (ghAnnWnd != NULL)
        ::KillTimer(ghAnnWnd, TIMER_ANN_RAISE_TOOLBAR);
    if (BoardShown())
        PlaceBoard(HWND_NOTOPMOST);
    if (ghAnnWnd != NULL)
        ::EnableWindow(ghAnnWnd, FALSE);
    if (HWND toolbar = ToolbarWindow())
        ::EnableWindow(toolbar, FALSE);
    gbModalDialogActive = 1;
    if (ToolbarHidden())
        PlaceDialogOnTop(dialog);
    if (SlideShowActive() && !gbHooksSuspendedByExecutor)
    {
        ResetInputHooks(1);
        if (ghAnnWnd != NULL)
            ::SetTimer(ghAnnWnd, TIMER_ANN_ATTACH_SLIDESHOW, 100, NULL);
    }
    if (ToolbarHidden())
    {
        // A hidden board stays hidden: only its place in the order changes.
        if (BoardShown())
            PlaceBoard(HWND_NOTOPMOST);
        PlaceDialogOnTop(dialog);
    }
}

void LeaveModalDialogState()
{
    if (!gbModalDialogActive)
        return;
    // Puts the cursor's show count back in step with the system's.
    QueryCursorShowCount();
    ghModalDialog = NULL;
    if (Roles::Board().IsAreaGlassShown())
        return;
    StopLargeCursor();
    if (ghAnnWnd != NULL)
        ::EnableWindow(ghAnnWnd, TRUE);
    if (BoardShown())
    {
        PlaceBoard(HWND_NOTOPMOST);
        PlaceBoard(HWND_TOPMOST);
    }
    if (HWND toolbar = ToolbarWindow())
    {
        ::EnableWindow(toolbar, TRUE);
        if (::IsWindowVisible(toolbar))
        {
            const UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
            ::SetWindowPos(toolbar, HWND_NOTOPMOST, 0, 0, 0, 0, flags);
            ::SetWindowPos(toolbar, HWND_TOPMOST, 0, 0, 0, 0, flags);
        }
    }
    gbModalDialogActive = 0;
    RestartLargeCursorTimer(500);
    // The slide-show tool bar gives the foreground back to the show.
    Roles::Toolbar().ReturnFocusToSlideShow();
    if (GetToolType() == kToolEraser)
        EndToolTracker();
    if (SlideShowActive())
    {
        if (ghAnnWnd != NULL)
            ::SetTimer(ghAnnWnd, TIMER_ANN_REDRAW_VIDEOS, 500, NULL);
        if (!IsDwmCompositionEnabled())
            RedrawWindowsUnderBoard();
        if (!gbHooksSuspendedByExecutor)
        {
            if (gnSlideShowThread != 0 && gnGuiThread != 0)
                ::AttachThreadInput(gnSlideShowThread, gnGuiThread, FALSE);
            gnSlideShowThread = gnGuiThread = 0;
            InstallInputHooks();
        }
    }
    RaiseCompanionWindows();
    if (IsDwmCompositionEnabled())
        ::Sleep(300);
}

void OnAttachSlideShowTimer(HWND board)
{
    ::KillTimer(board, TIMER_ANN_ATTACH_SLIDESHOW);
    if (ghModalDialog == NULL)
        return;
    ::SetForegroundWindow(ghModalDialog);
    HWND show = gBoardWatch.slideShow;
    if (show != NULL)
    {
        const DWORD slideThread = ::GetWindowThreadProcessId(show, NULL);
        const DWORD gui = ::GetCurrentThreadId();
        if (slideThread != gui && ::AttachThreadInput(slideThread, gui, TRUE))
        {
            gnSlideShowThread = slideThread;
            gnGuiThread = gui;
        }
    }
    ::SetForegroundWindow(ghModalDialog);
}
