// The board window's styles per board mode, the tool-bar layout per board and
// the tool-bar level switch, shared by the executor's board-mode commands and
// the dispatcher by keyword.
#include "CommandExecutor.h"

#include "BoardGlass.h"
#include "BoardMessages.h"
#include "BoardPaint.h"
#include "BoardWindow.h"
#include "DisplaySelection.h"
#include "GlobalState.h"
#include "MainDialogToolbar.h"
#include "MainToolbar.h"
#include "PageDrawing.h"
#include "PageTurning.h"
#include "ProductFileSet.h"
#include "Roles.h"
#include "SectionLoaders.h"
#include "SettingsFile.h"
#include "SharedSettings.h"
#include "TransparentWnd.h"

namespace {

// The movie sheet's colour key: the movie shows through wherever the board
// holds this colour.
const COLORREF kMovieSheetKey = RGB(16, 16, 16);

void ExecSetBoardExStyle(HWND board, DWORD set, DWORD clear)
{
    const LONG_PTR style = ::GetWindowLongPtrA(board, GWL_EXSTYLE);
    ::SetWindowLongPtrA(board, GWL_EXSTYLE, (style | set) & ~static_cast<LONG_PTR>(clear));
}

void ExecBringToolbarToTop()
{
    HWND toolbar = Roles::Toolbar().GetToolbarWindow();
    if (toolbar != NULL && ::IsWindowVisible(toolbar))
        ::SetWindowPos(toolbar, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// Hidden, placed topmost over the drawing area, shown without taking the
// activation and painted.
void ExecPlaceBoardOverDrawingArea(HWND board)
{
    ::ShowWindow(board, SW_HIDE);
    ::SetWindowPos(board, HWND_TOPMOST, gnBoardLeft, gnBoardTop, gnBoardWidth, gnBoardHeight,
                   SWP_NOACTIVATE | SWP_NOREDRAW);
    ::ShowWindow(board, SW_SHOWNOACTIVATE);
    ::UpdateWindow(board);
}

// Copies one tool-bar file of the data folder over another; a failure is
// told with its text and the switch goes on.
void ExecCopyToolbarFile(const ProductFileSet& files, int from, int to, const char* failure)
{
    const CString source = GetDataFolderPath(files.Field(from));
    const CString target = GetDataFolderPath(files.Field(to));
    if (!::CopyFileA(source, target, FALSE))
        PromptMessage(failure, MB_OK);
}

} // namespace

void PrepareOverlayWindow(HWND board, BYTE force)
{
    if (board == NULL || GetBoardMode() == MovieBoard)
        return;
    const bool visible = ::IsWindowVisible(board) != FALSE;
    // The glass board shows the desktop as it was before the board came up.
    if (!visible && gbAeroGlassUsed && GetBoardMode() != WhiteBoard)
        Roles::Board().CaptureDesktopSnapshot(250);
    if (!force && visible)
        return;
    if (gbAeroGlassUsed || GetBoardMode() == WhiteBoard)
        ExecSetBoardExStyle(board, 0, WS_EX_LAYERED | WS_EX_TRANSPARENT);
    else if (gbMovieSheet)
    {
        ExecSetBoardExStyle(board, WS_EX_LAYERED | WS_EX_TRANSPARENT, 0);
        ::SetLayeredWindowAttributes(board, kMovieSheetKey, 0, LWA_COLORKEY);
    }
    else
        ExecSetBoardExStyle(board, WS_EX_TRANSPARENT, WS_EX_LAYERED);
    ExecPlaceBoardOverDrawingArea(board);
    ExecBringToolbarToTop();
    if (Roles::Controller().IsSlideShowActive())
        ::SetTimer(board, TIMER_ANN_REDRAW_VIDEOS, 500, NULL);
}

void EnterWhiteboardWindowStyle()
{
    HWND board = ghAnnWnd;
    if (board == NULL)
        return;
    if (gbMovieSheet)
    {
        if (gpTransparentWnd != nullptr)
            gpTransparentWnd->Hide();
        gbMovieSheet = 0;
        gbAeroGlassUsed = IniGetInt("AeroGlass", "Used", gbAeroGlassUsed);
    }
    ExecSetBoardExStyle(board, 0, WS_EX_LAYERED | WS_EX_TRANSPARENT);
    ExecPlaceBoardOverDrawingArea(board);
    ExecBringToolbarToTop();
    if (GetPrevBoardMode() != WhiteBoard)
        RefreshAfterPageChange();
}

void ApplyToolbarBoardLayout(int boardBit)
{
    CTbDlg* tb = Toolbar();
    if (tb == NULL)
        return;
    tb->ShowCompanions(SW_HIDE);
    // The board bit is the key of its tool-bar section.
    if (GetToolbarState() == 1 && boardBit != 0 && boardBit != tb->m_nSectionKey)
        tb->LayoutButtons(0, -1, -1, 0, boardBit, 0);
}

void ToggleToolbarLevel()
{
    ProductFileSet files;
    FillProductFileSet(files);
    const int level = gToolbarSettings.Type == 0 ? 0 : 1;
    const int next = level == 0 ? 1 : 0;

    // The active tool bar goes back to the files of the level it belonged to.
    if (level == 0)
        ExecCopyToolbarFile(files, 6, 23, "Can't open 旧いツールバー 普通");
    else
        ExecCopyToolbarFile(files, 6, 21, "Can't open 旧いツールバー 初級");

    if (next == 0)
    {
        ExecCopyToolbarFile(files, 23, 6, "Can't open 新しいツールバー 普通");
        ExecCopyToolbarFile(files, 24, 7, "Can't open 新しいツールバー・オリジナル 普通");
        ExecCopyToolbarFile(files, 28, 13, "Can't open 新しいツールバー設計 普通");
    }
    else
    {
        ExecCopyToolbarFile(files, 21, 6, "Can't open 新しいツールバー 初級");
        ExecCopyToolbarFile(files, 22, 7, "Can't open 新しいツールバー・オリジナル 初級");
        ExecCopyToolbarFile(files, 27, 13, "Can't open 新しいツールバー設計 初級");
    }

    gToolbarSettings.Type = next;
    if (CTbDlg* tb = Toolbar())
        tb->ReloadLayout(GetDataFolderPath(files.Field(6)));
    IniWriteInt("Toolbar", "Type", next);
}
