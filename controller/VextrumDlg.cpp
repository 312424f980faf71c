#include "VextrumDlg.h"

#include "BoardMessages.h"
#include "BoardUnbuilt.h"
#include "BoardWindow.h"
#include "PageDrawing.h"
#include "CommandExecutor.h"
#include "CoverState.h"
#include "DisplaySelection.h"
#include "ErrorReport.h"
#include "GlobalState.h"
#include "PageDataManager.h"
#include "PageTurning.h"
#include "ProductFileSet.h"
#include "Roles.h"
#include "SectionLoaders.h"
#include "SettingsFile.h"
#include "ToolCursors.h"
#include "StartupPieces.h"
#include "SlideShowLink.h"
#include "TabletInput.h"
#include "TbDlg.h"
#include "resource.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

CVextrumDlg* gpMainDlg = NULL;

void RunMainDialog()
{
    CVextrumDlg dlg(NULL);
    CWinApp* app = AfxGetApp();
    if (app != NULL)
        app->m_pMainWnd = &dlg;
    dlg.DoModal();
    if (app != NULL)
        app->m_pMainWnd = NULL;
}

CVextrumDlg::CVextrumDlg(CWnd* pParent) : CDialog(IDD, pParent)
{
    m_hIcon = AfxGetApp() != NULL ? AfxGetApp()->LoadIcon(IDR_MAINFRAME) : NULL;
}

CVextrumDlg::~CVextrumDlg()
{
    // A dialog that never ran its end still lets its board and tool bar go.
    DestroyAnnWindow();
    delete m_pTbDlg;
    m_pTbDlg = NULL;
    if (&Roles::Controller() == this)
        Roles::SetController(nullptr);
    if (m_bPromptsRegistered)
    {
        Roles::SetStartupDone(false);
        Roles::SetPrompts(nullptr);
    }
    if (gpMainDlg == this)
        gpMainDlg = NULL;
}

BOOL CVextrumDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    RegisterTabletButtonMessage();
    SetWindowText("Vextrum ");
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
    gpMainDlg = this;
    Roles::SetController(this);
    return InitToolWindows();
}

BOOL CVextrumDlg::InitToolWindows()
{
    ProductFileSet files;
    FillProductFileSet(files);
    LoadPenSettings();
    LoadShapeSettings();
    LoadFigureSettings();
    LoadEraserSettings();
    // The dialog owns the run of the program but is never seen.
    SetWindowPos(NULL, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

    Roles::SetPrompts(&m_prompts);
    m_bPromptsRegistered = true;

    // The tool bar first: the board's create handler shows and hides its
    // buttons, and the start board is read from its settings.
    m_pTbDlg = new CTbDlg();
    LoadToolbarSettings();
    LoadModeSettings();

    if (!InitAnnWindow(AfxGetInstanceHandle()))
    {
        WriteErrorLogLine("The board window could not be made");
        return FALSE;
    }
    Roles::Toolbar().UpdatePageNumber();
    ApplyDisplaySelection();

    // The start board, with the pen.
    if (gToolbarSettings.ModeTransboard < 1)
    {
        SendAnnCommand(ID_FN_BOARD_MODE, WhiteBoard, 0);
        ApplyCurrentPen();
    }
    else if (gToolbarSettings.ModeTransboard == 2)
        ExecuteFunctionByName("MovieBoard");
    else
    {
        SendAnnCommand(ID_FN_BOARD_MODE, TransBoard, 0);
        int n = IniGetInt("Pen", "StartPen", 1);
        CString keyword;
        keyword.Format("Pen%d", n);
        if (m_pTbDlg == NULL || !m_pTbDlg->HasButton(keyword))
            keyword = "Pen1";
        RunToolKeyword(keyword);
    }

    // Every window that exists is registered: from here a call that reaches
    // a null object is a missing link.
    Roles::SetStartupDone(true);
    return TRUE;
}

void CVextrumDlg::OnDestroy()
{
    DestroyAnnWindow();
    delete m_pTbDlg;
    m_pTbDlg = NULL;
    CDialog::OnDestroy();
}

void CVextrumDlg::SwitchToMouseMode()
{
    ::SwitchToMouseMode();
}

void CVextrumDlg::ExecuteFunctionByName(const char* keyword)
{
    if (keyword == nullptr)
        return;
    // The keywords of the board modes; the other functions come with their
    // tools.
    int pen = 0;
    char rest = 0;
    if (sscanf(keyword, "Pen%d%c", &pen, &rest) == 1 && pen >= 1 && pen <= 30)
    {
        // A pen slot becomes the current pen.
        m_nCurrentPenIndex = pen - 1;
        ApplyCurrentPen();
    }
    else if (strcmp(keyword, "TransBoard") == 0)
        SendAnnCommand(ID_FN_BOARD_MODE, TransBoard, 0);
    else if (strcmp(keyword, "WhiteBoard") == 0)
        SendAnnCommand(ID_FN_BOARD_MODE, WhiteBoard, 0);
    else if (strcmp(keyword, "TransCapture") == 0)
        SendAnnCommand(ID_FN_BOARD_MODE, TransCapture, 0);
    else if (strcmp(keyword, "MovieBoard") == 0)
    {
        gbMovieSheet = 1;
        SendAnnCommand(ID_FN_BOARD_MODE, MovieBoard, 0);
    }
    else
    {
        static std::map<std::string, bool> reported;
        if (!reported[keyword])
        {
            reported[keyword] = true;
            WriteErrorLogLine(CString("not built yet: function ") + keyword);
        }
    }
}

void CVextrumDlg::RunToolKeyword(const char* keyword)
{
    if (keyword == nullptr)
        return;
    if (m_pTbDlg != NULL)
    {
        const CString pressed = m_pTbDlg->GetPressedButtonName();
        m_pTbDlg->ReleaseAllButtons();
        if (m_pTbDlg->PressButtonByName(keyword) < 0 && !pressed.IsEmpty())
            m_pTbDlg->PressButtonByName(pressed);
    }
    ExecuteFunctionByName(keyword);
}

int CVextrumDlg::VextrumMovePage(int page)
{
    CPageDataManager* board = gpPageDataManager;
    if (board == nullptr)
        return 1;
    const int current = GetPageNumber();
    const int count = GetPageCount();
    Roles::Controller().RefreshPageThumbnail(current, 1);
    try
    {
        if (GetBoardMode() != TransCapture)
        {
            board->SaveSelectionPage(current, "", 0);
            ClearCoverState();
        }
        int target = current;
        if (page >= 1)
        {
            if (page == current)
                return 1;
            target = page;
            if (page > count)
                SetPageCount(page);
        }
        else if (page == -1)
            target = current > 1 ? 1 : current;
        else if (page == -2)
            target = current != 1 ? current - 1 : current;
        else if (page == -3)
        {
            target = current + 1;
            if (current == count)
                SetPageCount(count + 1);
        }
        else if (page == -4)
            target = count;
        SetPageNumber(target);
        board->LoadSelectionPage(target, "", nullptr, 0, 0, 0);
        SetSavedPageNumber(target);
        CoverRecord record = {gnCoverFlags, grcCoverRect};
        ApplyCoverState(record);
        if (target != current)
            RefreshAfterPageChange();
    }
    catch (CFileException* e)
    {
        CString detail;
        detail.Format("CVextrumDlg::VextrumMovePage(int page)--->開始 gnPageNumber=%d cause=%d error=%ld file=%s",
                      current, e->m_cause, static_cast<long>(e->m_lOsError),
                      static_cast<const char*>(e->m_strFileName));
        e->Delete();
        ReportError("VextrumMovePage", detail);
    }
    return 1;
}

LRESULT CVextrumDlg::OnTabletEraserDown(WPARAM, LPARAM)
{
    VX_NOT_BUILT("tablet eraser end");
    return 0;
}

LRESULT CVextrumDlg::OnTabletEraserUp(WPARAM, LPARAM)
{
    VX_NOT_BUILT("tablet eraser end");
    return 0;
}

LRESULT CVextrumDlg::OnRtsNotify(WPARAM wParam, LPARAM lParam)
{
    if (wParam <= 3)
    {
        if (ghAnnWnd != NULL)
            PumpTabletPackets(ghAnnWnd, static_cast<int>(wParam), static_cast<int>(lParam), TABLET_SOURCE_STYLUS);
    }
    else if (wParam == 4)
        ReadRtsInfo();
    return 0;
}

UINT CVextrumDlg::RegisterTabletButtonMessage()
{
    SetTabletButtonsEnabled(true);
    m_nTabletButtonMessage = ::RegisterWindowMessageA("Tavisko Button Message");
    return m_nTabletButtonMessage;
}

CString CVextrumDlg::TabletButtonName(WPARAM button)
{
    switch (button)
    {
    case 1:
        return "ボタン3";
    case 3:
        return "ボタン1";
    case 5:
        return "ボタン2";
    case 7:
        return "ボタン4";
    case 9:
        return "ボタン5";
    default:
        return CString();
    }
}

LRESULT CVextrumDlg::OnTabletButton(WPARAM wParam, LPARAM)
{
    if (!AreTabletButtonsEnabled())
        return 0;
    const CString name = TabletButtonName(wParam);
    if (name.IsEmpty())
        return 0;
    if (wParam == 1)
    {
        HWND bar = Roles::Toolbar().GetToolbarWindow();
        if (bar != NULL && !::IsWindowVisible(bar))
            ::SetWindowPos(bar, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    }
    m_strLastTabletButton = name;
    // The function each button runs comes with the pen slots' settings.
    VX_NOT_BUILT("tablet button functions");
    return 0;
}

LRESULT CVextrumDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_nTabletButtonMessage != 0 && message == m_nTabletButtonMessage)
        return OnTabletButton(wParam, lParam);
    return CDialog::WindowProc(message, wParam, lParam);
}

BOOL CVextrumDlg::OnCopyData(CWnd*, COPYDATASTRUCT*)
{
    VX_NOT_BUILT("automation interface");
    return 0;
}

void CVextrumDlg::DestroyCompanionWindows()
{
    // The pen menu, the mini tool bar, the pan window and the property
    // dialogs come with the tool windows; none exists yet.
}

void CVextrumDlg::ApplyCurrentPen()
{
    const int i = m_nCurrentPenIndex;
    const int kind = m_nSetting[SLOT_PEN_KIND + i];
    const int width = m_nSetting[SLOT_PEN_WIDTH + i];
    SendAnnCommand(ID_FN_PEN_KIND, i, kind);
    SendAnnCommand(ID_FN_PEN_OUTLINE, width & 0xFFFF, m_nSetting[SLOT_PEN_BACK_COLOR + i]);
    SendAnnCommand(ID_FN_PEN, width & 0xFFFF, m_nSetting[SLOT_PEN_COLOR + i]);
}

void CVextrumDlg::OnTimer(UINT_PTR nIDEvent)
{
    switch (nIDEvent)
    {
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
        if (HWND pane = FindSlideShowPane())
            ::SetFocus(pane);
        break;
    case TIMER_DLG_TOOLBAR_FRONT:
        KillTimer(nIDEvent);
        // The slide show gets the foreground back while the tool bar is in
        // its slide-show state.
        if (m_pTbDlg != NULL && m_pTbDlg->m_nToolbarState == 2)
        {
            HWND show = ::FindWindowA("screenClass", NULL);
            if (show != NULL)
                ::SetForegroundWindow(show);
        }
        break;
    default:
        CDialog::OnTimer(nIDEvent);
        break;
    }
}
