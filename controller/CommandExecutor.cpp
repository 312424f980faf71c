#include "CommandExecutor.h"

#include "BoardMessages.h"
#include "BoardUnbuilt.h"
#include "BoardValues.h"
#include "EraserTool.h"
#include "ErrorReport.h"
#include "FigureTool.h"
#include "MainToolbar.h"
#include "StampTools.h"
#include "Magnifier.h"
#include "ScreenAreaTools.h"
#include "TextTool.h"
#include "BoardWindow.h"
#include "CoverState.h"
#include "DisplaySelection.h"
#include "FrozenCapture.h"
#include "GlobalState.h"
#include "LaserPointer.h"
#include "MouseWnd.h"
#include "PageDataManager.h"
#include "PageDrawing.h"
#include "PageTurning.h"
#include "PenWidth.h"
#include "Roles.h"
#include "SectionLoaders.h"
#include "SettingsFile.h"
#include "TbDlg.h"
#include "TransparentWnd.h"
#include "UndoHistory.h"
#include "VextrumDlg.h"

#include <bitset>

volatile int gbCommandBusy = 0;
bool gbBoardModeEntered = false;

namespace {

void ShowToolbarButton(const char* keyword, int show)
{
    if (CTbDlg* tb = Toolbar())
        tb->ShowButtonByName(keyword, show);
}

void SetBoardExStyle(HWND board, DWORD set, DWORD clear)
{
    const LONG_PTR style = ::GetWindowLongPtrA(board, GWL_EXSTYLE);
    ::SetWindowLongPtrA(board, GWL_EXSTYLE, (style | set) & ~static_cast<LONG_PTR>(clear));
}

void PlaceBoardOverDrawingArea(HWND board)
{
    ::ShowWindow(board, SW_HIDE);
    ::SetWindowPos(board, HWND_TOPMOST, gnBoardLeft, gnBoardTop, gnBoardWidth, gnBoardHeight,
                   SWP_NOACTIVATE | SWP_NOREDRAW);
    ::ShowWindow(board, SW_SHOWNOACTIVATE);
    ::UpdateWindow(board);
    HWND toolbar = Roles::Toolbar().GetToolbarWindow();
    if (toolbar != NULL && ::IsWindowVisible(toolbar))
        ::SetWindowPos(toolbar, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// The transparent boards show page 0; the whiteboard its own pages.
void GoToPageZero()
{
    if (GetPageNumber() <= 0 || gpPageDataManager == nullptr)
        return;
    SetSavedPageNumber(GetPageNumber());
    gpPageDataManager->SaveSelectionPage(GetPageNumber(), "", 0);
    SetPageNumber(0);
    gpPageDataManager->LoadSelectionPage(0, "", nullptr, 0, 0, 0);
}

void NoteCapturePage(int previousMode)
{
    if (previousMode != WhiteBoard)
        return;
    const bool holdsSomething = gpPageDataManager != nullptr && !gpPageDataManager->IsPageEmpty(GetPageCount(), 0);
    SetCapturePageState(holdsSomething ? 1 : 0);
}

void SwitchBoardMode(HWND board, int code)
{
    const int current = GetBoardMode();
    switch (code)
    {
    case TransBoard:
        if (current == TransBoard && gbBoardModeEntered)
            return;
        if (!gbMovieSheet)
        {
            ShowToolbarButton("TransBoard", SW_HIDE);
            ShowToolbarButton("WhiteBoard", SW_SHOW);
        }
        gbBoardModeEntered = true;
        ResetUndoHistory();
        SetPrevBoardMode(current);
        SetBoardMode(TransBoard);
        gbBoardVisible = 1;
        NoteCapturePage(current);
        GoToPageZero();
        PrepareOverlayWindow(board, 1);
        break;
    case WhiteBoard:
        ShowToolbarButton("WhiteBoard", SW_HIDE);
        ShowToolbarButton("TransBoard", SW_SHOW);
        if (GetPageNumber() == 0 && current != TransCapture && gpPageDataManager != nullptr)
        {
            gpPageDataManager->SaveSelectionPage(0, "", 0);
            ClearCoverState();
            SetPageNumber(GetSavedPageNumber());
            gpPageDataManager->LoadSelectionPage(GetPageNumber(), "", nullptr, 0, 0, 0);
            CoverRecord record = {gnCoverFlags, grcCoverRect};
            ApplyCoverState(record);
        }
        if (current == WhiteBoard && gbBoardModeEntered)
            return;
        ResetUndoHistory();
        SetPrevBoardMode(current);
        SetBoardMode(WhiteBoard);
        gbBoardVisible = 1;
        gbBoardModeEntered = true;
        EnterWhiteboardWindowStyle();
        ::SetTimer(board, TIMER_ANN_RAISE_SIBLINGS, 100, NULL);
        break;
    case TransCapture:
        if (current == TransCapture)
            return;
        if (gpPageDataManager != nullptr)
            gpPageDataManager->SaveSelectionPage(GetPageNumber(), "", 0);
        SetPrevBoardMode(current);
        SetBoardMode(TransCapture);
        ::ShowWindow(board, SW_HIDE);
        gbBoardVisible = 0;
        if (CTbDlg* tb = Toolbar())
            tb->ReleaseAllButtons();
        break;
    case MovieBoard:
        if (current == MovieBoard && gbBoardModeEntered)
            return;
        SetPrevBoardMode(current);
        SetBoardMode(MovieBoard);
        gbBoardModeEntered = true;
        NoteCapturePage(current);
        GoToPageZero();
        // The movie sheet is layered with its colour key; the board shows
        // the page over it.
        SetBoardExStyle(board, WS_EX_LAYERED | WS_EX_TRANSPARENT, 0);
        ::SetLayeredWindowAttributes(board, RGB(16, 16, 16), 0, LWA_COLORKEY);
        PlaceBoardOverDrawingArea(board);
        gbBoardVisible = 1;
        break;
    default:
        break;
    }
}

// Each command id that has no case yet is written to the error log once.
void ReportUnbuiltCommand(int id)
{
    static std::bitset<0x10000> reported;
    if (reported.test(id & 0xFFFF))
        return;
    reported.set(id & 0xFFFF);
    CString line;
    line.Format("not built yet: command %d", id);
    WriteErrorLogLine(line);
}

} // namespace

void PrepareOverlayWindow(HWND board, BYTE force)
{
    if (board == NULL || GetBoardMode() == MovieBoard)
        return;
    if (!force && ::IsWindowVisible(board))
        return;
    if (gbAeroGlassUsed || GetBoardMode() == WhiteBoard)
        SetBoardExStyle(board, 0, WS_EX_LAYERED | WS_EX_TRANSPARENT);
    else
        SetBoardExStyle(board, WS_EX_TRANSPARENT, WS_EX_LAYERED);
    PlaceBoardOverDrawingArea(board);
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
    SetBoardExStyle(board, 0, WS_EX_LAYERED | WS_EX_TRANSPARENT);
    PlaceBoardOverDrawingArea(board);
    if (GetPrevBoardMode() != WhiteBoard)
        RefreshAfterPageChange();
}

LRESULT ExecuteFunction(HWND board, int id, LPARAM value, int code)
{
    gbCommandBusy = 1;
    LRESULT result = 0;
    switch (id)
    {
    case ID_FN_RESET_INK:
        if (gpPageDataManager != nullptr && gpPageDataManager->m_pInk != nullptr)
            gpPageDataManager->m_pInk->RemoveAllStrokes();
        if (gpSlidePageDataManager != nullptr && gpSlidePageDataManager->m_pInk != nullptr)
            gpSlidePageDataManager->m_pInk->RemoveAllStrokes();
        break;
    case ID_FN_BOARD_MODE:
        SwitchBoardMode(board, code);
        break;
    case ID_FN_PEN:
        SetToolType(ToolPen);
        BoardCurrentPen.width = code;
        BoardCurrentPen.color = static_cast<COLORREF>(value);
        BoardCurrentPen.pressure = 255;
        SwitchBoardMode(board, GetBoardMode());
        break;
    case ID_FN_PEN_KIND:
        // A pen index from outside the slots leaves the current pen.
        if (gpMainDlg != NULL && code < CVextrumDlg::PEN_SLOT_COUNT)
            gpMainDlg->m_nCurrentPenIndex = code;
        BoardCurrentPen.type = static_cast<int>(value);
        // Markers draw through the screen; every other pen covers it.
        BoardCurrentPen.rop = value == 1 || value == 3 ? R2_MASKPEN : R2_COPYPEN;
        break;
    case ID_FN_PEN_OUTLINE:
        BoardCurrentPen.outlineWidth = CalcBackStrokeWidth(code);
        BoardCurrentPen.outlineColor = static_cast<COLORREF>(value);
        BoardCurrentPen.outlineRop = R2_COPYPEN;
        break;
    case ID_FN_NEXT_PAGE:
    case ID_FN_PREVIOUS_PAGE:
        PageTurnCommand(id, board);
        break;
    case ID_FN_REPAINT:
        PrepareOverlayWindow(board, 0);
        // The rectangle is an address in this process: one sent from another
        // thread or program is not taken.
        RepaintPageInWindow(board, ::InSendMessage() ? nullptr : reinterpret_cast<const RECT*>(value), code);
        break;
    case ID_FN_UNDO:
        if (::IsWindowVisible(board))
        {
            PrepareOverlayWindow(board, 0);
            UndoGroup();
            // The area view draws the page's ink itself.
            if (IsAreaGlassVisible())
                ::InvalidateRect(AreaGlass()->GetSafeHwnd(), NULL, FALSE);
        }
        break;
    case ID_FN_ERASER:
        PrepareOverlayWindow(board, 0);
        EnterEraserTool();
        break;
    case ID_FN_ERASE_LINE:
    case ID_FN_ERASE_SELECT:
    case ID_FN_ERASE_ALL:
        // The line erasers' tool types are their command ids + 1.
        SetToolType(id + 1);
        PrepareOverlayWindow(board, 0);
        break;
    case ID_FN_MOUSE_MODE:
        // No tool; the temporary ink goes, and the page's ink stays in view
        // over the desktop when the mouse-mode window exists.
        VX_NOT_BUILT("the slide show's own pointer and the tool bar's companions in mouse mode");
        gbBoardModeEntered = false;
        SetToolType(ToolMouseMode);
        if (gpTempInkPage != nullptr)
            gpTempInkPage->DropPageStrokes(GetPageNumber());
        ShowMouseModeWindow();
        break;
    case ID_FN_LASER_POINTER:
        PrepareOverlayWindow(board, 0);
        result = StartLaserPointer(board);
        break;
    case ID_FN_FIGURE:
        // A kind code makes that kind the figure tool's; the presets and
        // dialogs fill the other figure settings.
        if (code > 1)
            gnSettingSlots[SLOT_FIGURE_TYPE] = code;
        PrepareOverlayWindow(board, 0);
        SetToolType(ToolFigure);
        SetFigureToolState(FigurePhaseIdle);
        break;
    case ID_FN_FIGURE_SET:
        // The figure tool follows whatever the dialog answered.
        if (gpMainDlg != NULL)
            gpMainDlg->EditFigureDefaults();
        PrepareOverlayWindow(board, 0);
        SetToolType(ToolFigure);
        SetFigureToolState(FigurePhaseIdle);
        break;
    case ID_FN_FIGURE_SETTING:
        if (GetToolType() == ToolFigure && gpMainDlg != NULL)
            gpMainDlg->EditFigureAttributes();
        break;
    case ID_FN_STAMP: {
        // The select tool is set up underneath the floating stamp.
        const int before = GetToolType();
        PrepareOverlayWindow(board, 0);
        if (Roles::Toolbar().PressButtonByName("Select") >= 0)
            ::SendMessageA(board, WM_COMMAND, MAKEWPARAM(ANN_CMD_SELECT_TOOL, 0), 0);
        result = StartTextStamp();
        if (result == 0 && before == 202)
            Roles::Controller().SwitchToMouseMode();
        break;
    }
    case ID_FN_TEXT: {
        // As the stamp: the select tool underneath the floating text.
        const int before = GetToolType();
        PrepareOverlayWindow(board, 0);
        if (Roles::Toolbar().PressButtonByName("Select") >= 0)
            ::SendMessageA(board, WM_COMMAND, MAKEWPARAM(ANN_CMD_SELECT_TOOL, 0), 0);
        result = StartTextTool(board);
        if (result == 0 && before == 202)
            Roles::Controller().SwitchToMouseMode();
        break;
    }
    case ID_FN_AREA_ERASER:
    case ID_FN_MAGNIFY_GLASS:
    case ID_FN_MAGNIFY_AREA:
    case ID_FN_MOVE:
    case ID_FN_CUT_MAIL:
    case ID_FN_GLASS_SETTING:
    case ID_FN_ZOOM_IN:
        RunScreenAreaCommand(board, id);
        break;
    case ID_FN_STAMP_FILE:
        PrepareOverlayWindow(board, 0);
        SetToolType(ToolStampFile);
        break;
    case ID_FN_STAMP_FILE_SET:
        ChooseStampFile();
        break;
    case ID_FN_STAMP_PICTURE:
        result = StartPictureStamp();
        if (result != 0)
            PrepareOverlayWindow(board, 0);
        break;
    case ID_FN_CAPTURE_AREA:
    case ID_FN_CAPTURE_ALL:
        BeginFrozenCapture(board, id == ID_FN_CAPTURE_ALL, code, static_cast<int>(value));
        break;
    default:
        ReportUnbuiltCommand(id);
        break;
    }
    gbCommandBusy = 0;
    return result;
}
