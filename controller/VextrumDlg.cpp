#include "VextrumDlg.h"

#include "BoardMessages.h"
#include "BoardPaint.h"
#include "BoardUnbuilt.h"
#include "BoardValues.h"
#include "BoardWindow.h"
#include "PageDrawing.h"
#include "CommandExecutor.h"
#include "CoverState.h"
#include "CurtainWnd.h"
#include "DisplaySelection.h"
#include "ErrorReport.h"
#include "FrozenCapture.h"
#include "GlobalState.h"
#include "HookLibraries.h"
#include "KeyAssignFile.h"
#include "LaserPointer.h"
#include "Magnifier.h"
#include "MouseWnd.h"
#include "PageDataManager.h"
#include "PageTurning.h"
#include "ProductFileSet.h"
#include "RegionWindow.h"
#include "ScreenAreaTools.h"
#include "Roles.h"
#include "SectionLoaders.h"
#include "SettingsFile.h"
#include "ToolCursors.h"
#include "StartupPieces.h"
#include "SlideShowLink.h"
#include "TabletButtons.h"
#include "TabletInput.h"
#include "TbDlg.h"
#include "TextEditor.h"
#include "TextSettings.h"
#include "TransparentWnd.h"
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
    LoadTextSettings();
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
    // The two magnifiers, hidden until their tools show them.
    CreateMagnifiers(this);
    // The in-place text editor, under the dialog until it moves onto the board.
    CreateTextEditor(this);
    // Hot keys: the library watches the keys when the settings say so, and
    // the assignments come from the edition's key file.
    if (gnFunctionKeyHook)
        InstallFunctionKeyWatch();
    LoadKeyAssignFile();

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
    DestroyMagnifiers();
    DestroyTextEditor();
    DestroyAnnWindow();
    delete m_pTbDlg;
    m_pTbDlg = NULL;
    CDialog::OnDestroy();
}

void CVextrumDlg::SwitchToMouseMode()
{
    ::SwitchToMouseMode();
}

namespace {

// What a function does first to the windows of mouse mode and the laser: the
// mouse-mode window goes (unless the function is a mode of the tool bar), a
// movie sheet that let the pointer through catches it again (unless the
// function clears the ink), and the laser's trail is wiped.
void BeforeFunctionOverMouseMode(const char* keyword)
{
    if (strncmp(keyword, "Mode", 4) != 0)
        HideMouseModeWindow();
    if (gbMovieSheet && gpTransparentWnd != nullptr && gpTransparentWnd->IsPassThrough() &&
        strncmp(keyword, "ClearInk", 8) != 0 && ghAnnWnd != NULL)
    {
        ::ShowWindow(ghAnnWnd, SW_SHOWNOACTIVATE);
        ::SetWindowLongPtrA(ghAnnWnd, GWL_EXSTYLE, ::GetWindowLongPtrA(ghAnnWnd, GWL_EXSTYLE) | WS_EX_TRANSPARENT);
        gpTransparentWnd->SetCaptureAlpha(1);
        gpTransparentWnd->PlaceOverBoard(ghAnnWnd);
    }
    if (GetToolType() == ToolLaserPointer && ghAnnWnd != NULL)
        RedrawBoard(ghAnnWnd, false);
}

// "MouseMode": the movie sheet lets the pointer through to the video (and
// steps aside altogether over an empty page); elsewhere the board hides.
void EnterMouseModeByName()
{
    if (!gbMovieSheet)
    {
        ::SwitchToMouseMode();
        return;
    }
    if (gpTransparentWnd != nullptr)
    {
        gpTransparentWnd->SetCaptureAlpha(0);
        if (gpPageDataManager == nullptr || gpPageDataManager->IsPageEmpty(GetPageNumber(), 0))
            gpTransparentWnd->ShrinkToPixel();
    }
    SetToolType(ToolMouseMode);
}

} // namespace

void CVextrumDlg::ExecuteFunctionByName(const char* keyword)
{
    if (keyword == nullptr)
        return;
    // A frozen screen and the region window give way to the function.
    EndFrozenCaptureForFunction(keyword);
    if (IsRegionWindowShown())
        HideRegionWindow();
    BeforeFunctionOverMouseMode(keyword);
    // The keywords of the board modes; the other functions come with their
    // tools.
    int pen = 0;
    char rest = 0;
    if (sscanf(keyword, "Pen%d%c", &pen, &rest) == 1)
    {
        // A pen slot becomes the current pen; a pen beyond the slots (the
        // tool bar remembers up to 50 pen buttons) leaves the current one.
        if (SelectPenByName(keyword, 0) >= 0)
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
    else if (RunScreenAreaKeyword(keyword))
    {
        // The screen-area tools, the magnifier's settings, and "Eraser"
        // while [Eraser] AreaEraser makes it the area eraser.
    }
    else if (strcmp(keyword, "Eraser") == 0)
        SendAnnCommand(ID_FN_ERASER, 0, 0);
    else if (strcmp(keyword, "EraserSet") == 0)
    {
        // The movie sheet keeps its tool until the dialog's OK.
        if (GetBoardMode() != MovieBoard)
            SendAnnCommand(ID_FN_ERASER, 0, 0);
        m_nCurrentToolIcon = 146;
        SetTimer(TIMER_DLG_PEN_SETTING, 100, NULL);
    }
    else if (strcmp(keyword, "FigureSet") == 0)
        SendAnnCommand(ID_FN_FIGURE_SET, 0, 0);
    else if (strcmp(keyword, "FigureSetting") == 0)
        SendAnnCommand(ID_FN_FIGURE_SETTING, 0, 0);
    else if (strcmp(keyword, "EraseLine") == 0)
        SendAnnCommand(ID_FN_ERASE_LINE, 0, 0);
    else if (strcmp(keyword, "EraseSelect") == 0)
        SendAnnCommand(ID_FN_ERASE_SELECT, 0, 0);
    else if (strcmp(keyword, "EraseAll") == 0)
        SendAnnCommand(ID_FN_ERASE_ALL, 0, 0);
    else if (strcmp(keyword, "MouseMode") == 0)
        EnterMouseModeByName();
    else if (strcmp(keyword, "LaserPointer") == 0)
        SendAnnCommand(ID_FN_LASER_POINTER, 0, 0);
    else if (strcmp(keyword, "Text") == 0)
        SendAnnCommand(ID_FN_TEXT, 0, 0);
    else if (strcmp(keyword, "CaptureArea") == 0 || strcmp(keyword, "Cut") == 0)
        SendAnnCommand(ID_FN_CAPTURE_AREA, strcmp(keyword, "Cut") == 0 ? 1 : 0, 0);
    else if (strcmp(keyword, "CaptureAll") == 0 || strcmp(keyword, "CutAll") == 0)
        SendAnnCommand(ID_FN_CAPTURE_ALL, 0, 0);
    else if (strcmp(keyword, "Spotlight") == 0)
        ShowSpotlightByKeyword();
    else if (strcmp(keyword, "Curtain") == 0)
        ShowCurtainByKeyword();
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
    RunTabletButtonFunction(name);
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
    // Only the normal and the slide-show tool bar take a pen.
    const int state = m_pTbDlg != NULL ? m_pTbDlg->m_nToolbarState : 0;
    const int i = m_nCurrentPenIndex;
    if ((state != 1 && state != 2) || i < 0 || i >= PEN_SLOT_COUNT)
        return;
    LRESULT (*send)(int, int, LPARAM) = m_pfnSendCommand != NULL ? m_pfnSendCommand : SendAnnCommand;
    const int kind = PenKind(i);
    const int width = PenWidthOf(i);
    send(ID_FN_PEN_KIND, i, kind);
    send(ID_FN_PEN_OUTLINE, width & 0xFFFF, PenBackColor(i));
    send(ID_FN_PEN, width & 0xFFFF, PenColor(i));
    m_pTbDlg->m_nPenActive = 1;
    BoardCurrentPen.type = kind;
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
    case TIMER_DLG_PEN_SETTING:
        KillTimer(nIDEvent);
        OpenToolSettingDialog(0);
        break;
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
