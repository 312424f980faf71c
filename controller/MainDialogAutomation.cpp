// The helpers that outside programs, the dispatcher, the tool bar and
// printing share: the tool bar and the board shown or hidden, a tool chosen
// by its automation number, the board kind set, the drawing area moved and
// the pop-up companions closed.
#include "MainDialogAutomation.h"

#include "BoardGlass.h"
#include "BoardMessages.h"
#include "BoardWindow.h"
#include "CanvasInfoPage.h"
#include "CommandExecutor.h"
#include "DisplaySelection.h"
#include "ErrorReport.h"
#include "GlobalState.h"
#include "Magnifier.h"
#include "MainDialogSeam.h"
#include "PageDataManager.h"
#include "PageDrawing.h"
#include "PenSetDialogs.h"
#include "Roles.h"
#include "SectionLoaders.h"
#include "Selection.h"
#include "TbDlg.h"
#include "ToolCursors.h"
#include "VextrumDlg.h"

#include "BoardPaint.h"

HWND ghPenSetDialog = NULL;

int SetAnnotationWindowRect(int x, int y, int width, int height)
{
    // Printing divides by the area's sides: an empty area is refused.
    if (width < 1 || height < 1)
    {
        CString text;
        text.Format("refused drawing area %d x %d at (%d, %d)", width, height, x, y);
        WriteErrorLogLine(text);
        return 1;
    }
    // The board role makes it the drawing area (the screen size of the page
    // headers too) and moves the window there, topmost, without activating it.
    Roles::Board().SetAnnotationWindowRect(x, y, width, height);
    return 1;
}

LRESULT CVextrumDlg::SendBoardCommand(int id, int code, LPARAM value)
{
    return m_pSeam->SendCommand(id, code, value);
}

void CVextrumDlg::RunKeyword(const char* keyword)
{
    m_pSeam->RunKeyword(*this, keyword);
}

int CVextrumDlg::ClosePopupCompanions()
{
    if (HWND dialog = OpenPenDialogWindow())
    {
        ghPenSetDialog = NULL;
        if (::IsWindow(dialog))
            ::SendMessageA(dialog, WM_CLOSE, 0, 0);
    }
    if (CGlass* glass = PointerGlass())
    {
        if (glass->GetSafeHwnd() != NULL)
        {
            glass->Close();
            ::ShowWindow(glass->GetSafeHwnd(), SW_HIDE);
        }
    }
    if (CGlass* area = AreaGlass())
    {
        if (area->GetSafeHwnd() != NULL)
            ::ShowWindow(area->GetSafeHwnd(), SW_HIDE);
    }
    return 1;
}

int CVextrumDlg::ShowToolbar(bool show)
{
    ClosePopupCompanions();
    if (show)
    {
        gbToolbarEnabled = 1;
        if (m_pTbDlg != NULL)
            m_pTbDlg->DropFromTop();
        Roles::Toolbar().ShowWithCompanions(SW_SHOW);
        // The board's timer raises them into the topmost band again.
        if (ghAnnWnd != NULL)
            ::SetTimer(ghAnnWnd, TIMER_ANN_RAISE_TOOLBAR, 400, NULL);
    }
    else
    {
        Roles::Toolbar().ShowWithCompanions(SW_HIDE);
        gbToolbarEnabled = 0;
    }
    return 1;
}

int CVextrumDlg::AutomationShowBoard(bool show)
{
    ClosePopupCompanions();
    if (ghAnnWnd == NULL)
        return 1;
    if (show)
    {
        if (gbAeroGlassUsed)
            CaptureDesktopSnapshot(250);
        ::ShowWindow(ghAnnWnd, SW_SHOWNOACTIVATE);
        Roles::Toolbar().ReselectCurrentPen(1, 0, 0);
        if (m_pTbDlg != NULL && m_pTbDlg->GetSafeHwnd() != NULL)
            m_pTbDlg->SetTimer(TIMER_TB_REFRESH_STATE, 1, NULL);
    }
    else
        ::ShowWindow(ghAnnWnd, SW_HIDE);
    return 1;
}

int CVextrumDlg::AutomationSelectTool(int kind)
{
    EndToolTracker();
    if (kind != 2 && gpPageDataManager != nullptr && ghAnnWnd != NULL)
        DeselectAllInWindow(*gpPageDataManager, GetPageNumber());
    switch (kind)
    {
    case 0:
        SetToolType(ToolPen);
        m_nCurrentToolIcon = 154;
        if (ghAnnWnd != NULL)
            PrepareOverlayWindow(ghAnnWnd, 0);
        break;
    case 1:
        SendBoardCommand(ID_FN_ERASER, 0, 0);
        m_nCurrentToolIcon = 146;
        break;
    case 2:
        SendBoardCommand(ID_FN_SELECT, 0, 0);
        break;
    case 3:
        SendBoardCommand(ID_FN_STAMP, 0, 0);
        break;
    case 4:
        SendBoardCommand(ID_FN_FIGURE, 0, 0);
        break;
    case 7:
        SendBoardCommand(ID_FN_MOVE, 0, 0);
        break;
    case 20:
        RunKeyword("MouseMode");
        Roles::Toolbar().PressButtonByName("MouseMode");
        return 1;
    case 21:
        if (m_pTbDlg != NULL)
            m_pTbDlg->SaveCurrentPenButton();
        SendBoardCommand(ID_FN_MAGNIFY_AREA, 0, 0);
        break;
    default:
        break;
    }
    if (ghAnnWnd != NULL)
        ::SetWindowPos(ghAnnWnd, HWND_TOPMOST, gnBoardLeft, gnBoardTop, gnBoardWidth, gnBoardHeight, SWP_NOACTIVATE);
    return 1;
}

int CVextrumDlg::AutomationSetBoard(int kind, int horizontalSpacing, int verticalSpacing, COLORREF colour)
{
    if (kind == 0)
    {
        if (GetBoardMode() == TransBoard)
        {
            if (ghAnnWnd != NULL)
                Roles::Board().RedrawBoard(0);
            return 1;
        }
        gbBoardModeEntered = false;
        SendBoardCommand(ID_FN_BOARD_MODE, TransBoard, 0);
    }
    else if (kind == 1)
    {
        if (GetBoardMode() == WhiteBoard)
        {
            if (ghAnnWnd != NULL)
                Roles::Board().RedrawBoard(0);
            return 1;
        }
        gbBoardModeEntered = false;
        SendBoardCommand(ID_FN_BOARD_MODE, WhiteBoard, 0);
        // Entering the whiteboard reads the look of its page from the page
        // file, so the asked look comes after: for this page and the pages
        // made from now on.
        const int gridHori = horizontalSpacing != 0 ? 1 : 0;
        const int gridVert = verticalSpacing != 0 ? 1 : 0;
        const int horiSpace = horizontalSpacing != 0 ? horizontalSpacing : gnGridHoriSpace;
        const int vertSpace = verticalSpacing != 0 ? verticalSpacing : gnGridVertSpace;
        gnGridHoriDefault = gridHori;
        gnGridVertDefault = gridVert;
        gnGridHoriSpaceDefault = horiSpace;
        gnGridVertSpaceDefault = vertSpace;
        gWhiteboardColorDefault = colour;
        SetBoardBackgroundColor(colour);
        gnGridHori = gridHori;
        gnGridVert = gridVert;
        gnGridHoriSpace = horiSpace;
        gnGridVertSpace = vertSpace;
        if (gpPageDataManager != nullptr && gpPageDataManager->m_pCanvas != nullptr)
            gpPageDataManager->m_pCanvas->SetPageInfo(GetPageNumber(), gridHori, gridVert, horiSpace, vertSpace,
                                                      colour);
        if (ghAnnWnd != NULL)
            Roles::Board().RedrawBoard(0);
    }
    return 1;
}
