// The main dialog's end and the events of its life between start and end:
// the close with its questions, the end of the Windows session, minimising
// and restoring, a changed display, the paste-to-page message, the deferred
// actions of its timers.
#include "VextrumDlg.h"

#include "BoardMessages.h"
#include "BoardPaint.h"
#include "BoardUnbuilt.h"
#include "BoardValues.h"
#include "BoardWindow.h"
#include "DisplayArea.h"
#include "DisplaySelection.h"
#include "DocumentCommands.h"
#include "ErrorReport.h"
#include "FileHelpers.h"
#include "GlobalState.h"
#include "HookLibraries.h"
#include "Magnifier.h"
#include "MainDialogAutomation.h"
#include "InkPropDlg.h"
#include "TextPropDlg.h"
#include "MeasDlg.h"
#include "PanWinDlg.h"
#include "MessageDialogs.h"
#include "ModalDialog.h"
#include "PageDataManager.h"
#include "PageDrawing.h"
#include "PathRecorder.h"
#include "ProgramLaunchers.h"
#include "Roles.h"
#include "SectionLoaders.h"
#include "SettingsFile.h"
#include "SharedSettings.h"
#include "SideDlg.h"
#include "SlideShowLink.h"
#include "TabletInput.h"
#include "TbDlg.h"
#include "TextEditor.h"
#include "ToolbarFile.h"
#include "UsageLog.h"
#include "WindowsVersion.h"
#include "WorkFolders.h"

#include <cstring>

namespace {

// The page of the main board holds ink (a visible stroke, or stroke bounds).
bool MainDialogPageHasInk()
{
    if (gpPageDataManager == nullptr || gpPageDataManager->m_pInk == nullptr)
        return false;
    RECT bounds;
    const int page = GetPageNumber();
    return !gpPageDataManager->m_pInk->IsEmpty(page) || gpPageDataManager->m_pInk->GetBounds(page, bounds, 0);
}

bool MainDialogHasUnsavedWork()
{
    return IsSomeActionSet() || (gpPageDataManager != nullptr && gpPageDataManager->IsModified());
}

// A window moved back inside the drawing area by what it overshoots, and put
// into the topmost band without resizing.
void MainDialogKeepInsideDrawingArea(HWND window)
{
    if (window == NULL)
        return;
    RECT r;
    ::GetWindowRect(window, &r);
    int x = r.left;
    int y = r.top;
    const int right = gnBoardLeft + gnBoardWidth;
    const int bottom = gnBoardTop + gnBoardHeight;
    if (x > right)
        x -= x - right + (r.right - r.left);
    if (y > bottom)
        y -= y - bottom + (r.bottom - r.top);
    ::SetWindowPos(window, HWND_TOPMOST, x, y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
}

} // namespace

void CVextrumDlg::OnClose()
{
    ::ShowCursor(FALSE);
    ::ShowCursor(TRUE);
    if (m_bStartupFailed)
    {
        // The start-up gave up before any window but this one existed.
        EndDialog(IDABORT);
        return;
    }
    m_bCloseCancelled = m_bRemoteTerminate ? 1 : 0;
    const int state = m_pTbDlg != NULL ? m_pTbDlg->m_nToolbarState : 0;
    if (state == 1 || state == 2)
    {
        const bool unsaved = MainDialogHasUnsavedWork();
        if (unsaved && !m_bRemoteTerminate)
        {
            if (!ConfirmSaveOnExit(true, true, IsVistaOr7()))
            {
                m_bCloseCancelled = 1;
                return;
            }
            AddUsageRecord("Files", TRUE, 0, FALSE, 0, FALSE);
        }
        if (unsaved)
        {
            m_bCloseConfirmed = 1;
            m_bClosingFlag = 1;
        }
        if (MainDialogPageHasInk())
            m_bCloseConfirmed = 1;
        // The session end was allowed without questions: the close goes
        // ahead without them too (else nothing would end the program).
        if (m_bRemoteTerminate)
        {
            m_bCloseConfirmed = 1;
            m_bClosingFlag = 1;
        }
        if (!unsaved && !m_bRemoteTerminate)
        {
            if (AskMessage("終了してもよろしいですか？", "終了の確認", 0) != 1)
            {
                m_bCloseCancelled = 1;
                return;
            }
            m_bCloseConfirmed = 1;
            m_bClosingFlag = 1;
            if (Roles::Controller().IsSlideShowActive())
            {
                if (HWND show = ::FindWindowA("screenClass", NULL))
                    ::PostMessageA(show, WM_CLOSE, 0, 0);
            }
        }
    }
    HideDialogCompanions();
    if (!m_bCloseConfirmed)
        return;
    // The end has begun: the windows go one by one from here, so a dialog
    // that outlives the board finds no window behind it and that is no
    // missing link.
    Roles::SetStartupDone(false);

    if (m_pTbDlg != NULL)
    {
        if (m_pTbDlg->GetSafeHwnd() != NULL)
        {
            const RECT bar = m_pTbDlg->GetWindowRectOnScreen();
            gToolbarSettings.PosX = bar.left;
            gToolbarSettings.PosY = bar.top;
        }
        IniWriteInt("Toolbar", "PosX", gToolbarSettings.PosX);
        IniWriteInt("Toolbar", "PosY", gToolbarSettings.PosY);
    }
    if (gbModalDialogActive && ghModalDialog != NULL && ::IsWindow(ghModalDialog))
        ::SendMessageA(ghModalDialog, WM_COMMAND, IDCANCEL, 0);
    if (m_pTbDlg != NULL && m_pTbDlg->GetSafeHwnd() != NULL)
        m_pTbDlg->DestroyWindow();
    DestroyMagnifiers();
    DestroyAnnWindow();
    ShowWindow(SW_SHOWMINIMIZED);
    EndDialog(IDCANCEL);
    m_bCloseCancelled = 0;
    m_bCloseConfirmed = 0;
}

BOOL CVextrumDlg::OnQueryEndSession()
{
    if (!CDialog::OnQueryEndSession())
        return FALSE;
    if (IniGetInt("Vextrum", "RemoteTerminate", gnRemoteTerminate) != 0)
    {
        m_bRemoteTerminate = 1;
        return TRUE;
    }
    // Answered from the close questions: the session-ending flag is set only
    // by the end message that follows this query.
    OnClose();
    return m_bCloseCancelled ? FALSE : TRUE;
}

void CVextrumDlg::OnEndSession(BOOL bEnding)
{
    CDialog::OnEndSession(bEnding);
    if (!IsVistaOr7())
        return;
    if (bEnding || m_bSessionEnding)
    {
        m_bSessionEnding = true;
        // The questions were answered by the query; what is left is the end.
        if (::IsWindow(m_hWnd) && !m_bClosingFlag)
            OnClose();
    }
    else
        m_bSessionEnding = false;
}

void CVextrumDlg::OnDestroy()
{
    // However the dialog ends, its windows go after this.
    Roles::SetStartupDone(false);
    SetEnumeratedFontLists(NULL, NULL);
    DestroyMagnifiers();
    DestroyTextEditor();
    FreePenMenuItems();
    DestroyAnnWindow();
    delete m_pTbDlg;
    m_pTbDlg = NULL;
    RecordPathCommand(GPATH_END);
    IniWriteInt("Pen", "StartPen", m_nCurrentPenIndex + 1);
    CDialog::OnDestroy();
}

void CVextrumDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    if (nType == SIZE_MINIMIZED)
    {
        m_bMinimised = 1;
        if (ghAnnWnd != NULL && ::IsWindowVisible(ghAnnWnd))
            SwitchToMouseMode();
        m_bMinimiseCommand = 0;
        if (gnFunctionKeyHook)
        {
            m_bKeyWatchWasOn = true;
            gnFunctionKeyHook = 0;
            ResetInputHooks(0);
        }
        if (m_nStartHide != 0)
            ShowWindow(SW_RESTORE);
    }
    else if (nType == SIZE_RESTORED && m_bMinimised)
    {
        if (GetBoardMode() == WhiteBoard)
            Roles::Toolbar().ReselectCurrentPen(1, 0, 1);
        if (ghAnnWnd != NULL)
            ::SetTimer(ghAnnWnd, TIMER_ANN_RAISE_TOOLBAR, 200, NULL);
        m_bMinimised = 0;
        if (m_bKeyWatchWasOn)
        {
            m_bKeyWatchWasOn = false;
            gnFunctionKeyHook = 1;
            InstallFunctionKeyWatch();
        }
    }
}

LRESULT CVextrumDlg::OnDisplayChange(WPARAM, LPARAM)
{
    SelectDisplayMonitor(1);
    ApplyDisplaySelection();
    if (m_pTbDlg != NULL && m_pTbDlg->GetSafeHwnd() != NULL && gbToolbarEnabled)
        MainDialogKeepInsideDrawingArea(m_pTbDlg->GetSafeHwnd());
    if (ghAnnWnd != NULL)
    {
        ReopenWinTab(ghAnnWnd);
        Roles::Board().RedrawBoard(0);
    }
    return 1;
}

LRESULT CVextrumDlg::OnPasteToPageMessage(WPARAM wParam, LPARAM lParam)
{
    if (wParam != PASTE_TO_PAGE_KEY)
        return 0;
    if (lParam == 0)
    {
        // (A page that could not be written is not left: nothing is pasted.)
        if (!VextrumMovePage(m_nPastePage))
            return 0;
        ::Sleep(300);
        SendBoardCommand(ID_FN_PASTE, 0, 0);
        ++m_nPastePage;
    }
    else if (lParam == 1)
    {
        const int last = GetPageCount();
        if (!VextrumMovePage(last))
            return 0;
        if (gpPageDataManager != nullptr && !gpPageDataManager->IsPageEmpty(GetPageNumber(), 0))
            VextrumMovePage(last + 1);
        ::Sleep(300);
        SendBoardCommand(ID_FN_PASTE, 0, 0);
    }
    return 0;
}

void CVextrumDlg::SetOleFilterTimeout(int milliseconds, BOOL notRespondingDialog)
{
    if (COleMessageFilter* filter = AfxOleGetMessageFilter())
    {
        filter->SetMessagePendingDelay(milliseconds);
        filter->EnableNotRespondingDialog(notRespondingDialog);
    }
}

void CVextrumDlg::OnTimer(UINT_PTR nIDEvent)
{
    switch (nIDEvent)
    {
    case TIMER_DLG_HELP:
        KillTimer(nIDEvent);
        VX_NOT_BUILT("the application help");
        break;
    case TIMER_DLG_PEN_SETTING:
        KillTimer(nIDEvent);
        OpenToolSettingDialog(0);
        if (Roles::Controller().IsSlideShowActive() && IniGetInt("PowerPointSlide", "ShideShowType", 0) == 0 &&
            gbAeroGlassUsed)
            Roles::Board().RepaintGlassBoard();
        break;
    case TIMER_DLG_PEN_COMMON: {
        KillTimer(nIDEvent);
        const bool wasVisible = ghAnnWnd != NULL && ::IsWindowVisible(ghAnnWnd);
        if (wasVisible)
            AutomationShowBoard(false);
        OpenPenCommonDialog();
        if (!wasVisible)
        {
            AutomationShowBoard(false);
            break;
        }
        Roles::Board().SetDesktopSnapshotAllowed(0);
        AutomationShowBoard(true);
        if (GetBoardMode() == TransBoard)
            AutomationSetBoard(0, 0, 0, 0xFFFF);
        else if (GetBoardMode() == WhiteBoard)
            AutomationSetBoard(1, 0, 0, 0xFFFF);
        AutomationSelectTool(0);
        break;
    }
    case TIMER_DLG_PEN_COMMON_QE: {
        KillTimer(nIDEvent);
        const bool wasVisible = ghAnnWnd != NULL && ::IsWindowVisible(ghAnnWnd);
        HWND bar = m_pTbDlg != NULL ? m_pTbDlg->GetSafeHwnd() : NULL;
        const bool barVisible = bar != NULL && ::IsWindowVisible(bar);
        if (!barVisible)
            AutomationShowBoard(false);
        OpenPenCommonQeDialog();
        if (!wasVisible)
        {
            if (!barVisible)
                AutomationShowBoard(false);
            break;
        }
        AutomationShowBoard(true);
        if (GetBoardMode() == TransBoard)
            AutomationSetBoard(0, 0, 0, 0xFFFF);
        else if (GetBoardMode() == WhiteBoard)
            AutomationSetBoard(1, 0, 0, 0xFFFF);
        AutomationSelectTool(0);
        if (bar != NULL && ::IsWindowVisible(bar) && ghAnnWnd != NULL)
            ::SetTimer(ghAnnWnd, TIMER_ANN_RAISE_TOOLBAR, 400, NULL);
        break;
    }
    case TIMER_DLG_PEN_DOUBLE:
        KillTimer(nIDEvent);
        OpenPenDoubleDialog();
        break;
    case TIMER_DLG_LAUNCH_APP: {
        KillTimer(nIDEvent);
        if (m_nAppIndex < 1 || m_nAppIndex > RegisteredAppCount)
            break;
        const RegisteredApp& app = RegisteredAppTable[m_nAppIndex - 1];
        char path[MAX_PATH] = "";
        if (app.pathKind == 'E')
            GetExeFolderFile(path, app.programPath, MAX_PATH);
        else if (app.pathKind == 'F')
            lstrcpynA(path, app.programPath, MAX_PATH);
        else if (app.pathKind == 'S')
        {
            char system[MAX_PATH] = "";
            ::GetSystemDirectoryA(system, MAX_PATH);
            snprintf(path, MAX_PATH, "%s\\%s", system, app.programPath);
        }
        if (path[0] != '\0')
            LaunchRegisteredProgram(path);
        break;
    }
    case TIMER_DLG_SLIDE_CLICK: {
        KillTimer(nIDEvent);
        POINT pt;
        if (HWND pane = GetSlideShowClickPointInPane(pt))
        {
            const LPARAM at = MAKELPARAM(pt.x, pt.y);
            ::PostMessageA(pane, WM_MOUSEMOVE, 0, at);
            ::PostMessageA(pane, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
            ::PostMessageA(pane, WM_LBUTTONUP, 0, at);
        }
        SetTimer(TIMER_DLG_TOOLBAR_FRONT, 300, NULL);
        break;
    }
    case TIMER_DLG_SLIDE_FOCUS:
        KillTimer(nIDEvent);
        if (PointerGlass() != nullptr && PointerGlass()->m_bActive)
            break;
        if (HWND pane = FindSlideShowPane())
            ::SetFocus(pane);
        break;
    case TIMER_DLG_TOOLBAR_FRONT:
        KillTimer(nIDEvent);
        if (PointerGlass() != nullptr && PointerGlass()->m_bActive)
            break;
        // The slide show gets the foreground back while the tool bar is in
        // its slide-show state.
        if (m_pTbDlg != NULL && m_pTbDlg->m_nToolbarState == 2)
        {
            HWND show = ::FindWindowA("screenClass", NULL);
            if (show != NULL)
                ::SetForegroundWindow(show);
        }
        break;
    case TIMER_DLG_DEVICE_MENU:
        KillTimer(nIDEvent);
        AutomationDeviceMenu(kDeviceMenuRun);
        break;
    case TIMER_DLG_HIDE_MEASURE:
        KillTimer(nIDEvent);
        m_bMeasuring = 0;
        if (m_pMeasDlg != NULL)
            m_pMeasDlg->ShowIfOpen(SW_HIDE);
        break;
    default:
        CDialog::OnTimer(nIDEvent);
        break;
    }
}
