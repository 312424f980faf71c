#include "VextrumDlg.h"

#include "BoardMessages.h"
#include "BoardPaint.h"
#include "BoardValues.h"
#include "BoardWindow.h"
#include "DisplayArea.h"
#include "PageDrawing.h"
#include "CommandExecutor.h"
#include "CoverState.h"
#include "CurtainWnd.h"
#include "DisplaySelection.h"
#include "ErrorReport.h"
#include "FrozenCapture.h"
#include "GalleryPlacement.h"
#include "InfoDlg.h"
#include "InkPropDlg.h"
#include "MeasDlg.h"
#include "MenuBtn.h"
#include "MiniDlg.h"
#include "PanWinDlg.h"
#include "GlobalState.h"
#include "HookLibraries.h"
#include "KeyAssignFile.h"
#include "LaserPointer.h"
#include "Magnifier.h"
#include "MainDialogSeam.h"
#include "MouseWnd.h"
#include "PageDataManager.h"
#include "PageTurning.h"
#include "ProductFileSet.h"
#include "RegionWindow.h"
#include "ScreenAreaTools.h"
#include "Roles.h"
#include "SectionLoaders.h"
#include "SettingsFile.h"
#include "ShapePropDlg.h"
#include "StampList.h"
#include "TextPropDlg.h"
#include "SideDlg.h"
#include "ToolCursors.h"
#include "ToolWindows.h"
#include "SlideShowLink.h"
#include "TabletButtons.h"
#include "TabletInput.h"
#include "TbDlg.h"
#include "TextEditor.h"
#include "TextSettings.h"
#include "TransparentWnd.h"
#include "UsageLog.h"
#include "WorkFolders.h"
#include "AppGlobals.h"
#include "DocumentCommands.h"
#include "MessageDialogs.h"
#include "PageFile.h"
#include "WorkPages.h"
#include "resource.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

CVextrumDlg* gpMainDlg = NULL;

namespace {

// The tool-cursor slot of the magnifier.
const int kMainDialogMagnifierCursorSlot = 3;

} // namespace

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

BEGIN_MESSAGE_MAP(CVextrumDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
    ON_WM_CLOSE()
    ON_WM_TIMER()
    ON_WM_HELPINFO()
    ON_WM_QUERYENDSESSION()
    ON_WM_DESTROY()
    ON_WM_COPYDATA()
    ON_WM_CONTEXTMENU()
    ON_WM_SIZE()
    ON_WM_ENDSESSION()
    ON_MESSAGE(WM_DLG_PASTE_TO_PAGE, OnPasteToPageMessage)
    ON_MESSAGE(WM_ANN_ERASER_DOWN, OnTabletEraserDown)
    ON_MESSAGE(WM_ANN_ERASER_UP, OnTabletEraserUp)
    ON_MESSAGE(WM_DISPLAYCHANGE, OnDisplayChange)
    ON_MESSAGE(WM_ANN_RTS_NOTIFY, OnRtsNotify)
    ON_MESSAGE(WM_DLG_REMOTE_CLOSE, OnRemoteClose)
END_MESSAGE_MAP()

CVextrumDlg::CVextrumDlg(CWnd* pParent) : CDialog(IDD, pParent), m_pSeam(&RealMainDialogSeam())
{
    gToolChoice = ToolChoiceSettings();
    m_hIcon = AfxGetApp() != NULL ? AfxGetApp()->LoadIcon(IDR_MAINFRAME) : NULL;
}

CVextrumDlg::~CVextrumDlg()
{
    // A dialog that never ran its end still lets its board and tool bar go,
    // and its font lists are searched no more.
    SetEnumeratedFontLists(NULL, NULL);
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
    gbMessageBoxesEnabled = 1;
    Roles::SetController(this);
    // The in-place text editor, under the dialog until it moves onto the
    // board: at least 50 by 30, at most 8/10 of the drawing area.
    CreateTextEditor(this);
    SetTextEditorSizeLimits(50, 30, gnBoardWidth * 8 / 10, gnBoardHeight * 8 / 10);
    if (HMENU menu = ::GetSystemMenu(m_hWnd, FALSE))
        ::EnableMenuItem(menu, SC_MOVE, MF_BYCOMMAND | MF_GRAYED);
    DragAcceptFiles(TRUE);
    return InitToolWindows();
}

void CVextrumDlg::LoadStampList(const ProductFileSet& files)
{
    m_strStampListPath = GetDataFolderPath(files.StampListFile.IsEmpty() ? "Stamp.DAT" : files.StampListFile);
    // The reader of the stamp dialogs; a missing file is told when the stamp
    // dialog opens, not before any window shows.
    ::ReadStampList(m_strStampListPath);
}

BOOL CVextrumDlg::InitToolWindows()
{
    ProductFileSet files;
    FillProductFileSet(files);
    m_nCurrentPenIndex = 0;
    LoadPenSettings();
    m_nShapePresetIndex = 0;
    LoadShapeSettings();
    LoadFigureSettings();
    LoadEraserSettings();
    m_nClearType = IniGetInt("Clear", "Type", 1);
    m_nStartHide = IniGetInt("Toolbar", "StartHide", 0);
    LoadStampList(files);
    LoadTextSettings();
    EnumerateFontLists();

    // The dialog owns the run of the program but is never seen.
    SetWindowPos(NULL, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Roles::SetPrompts(&m_prompts);
    m_bPromptsRegistered = true;

    // The tool bar first: the board's create handler shows and hides its
    // buttons, and the start board is read from its settings.
    LoadToolbarSettings();
    LoadModeSettings();
    m_pTbDlg = new CTbDlg();
    if (!m_pTbDlg->CreateToolbar(this, m_nStartHide != 0))
    {
        // Neither the tool-bar file nor its factory copy gave items (the user
        // was told why): nothing else is made, and the close posted here ends
        // the program whatever state the tool bar is in.
        WriteErrorLogLine("Neither the tool-bar file nor its factory copy gave items: the program ends");
        m_bStartupFailed = true;
        PostMessage(WM_CLOSE);
        return FALSE;
    }
    // The companion windows of the tool bar, hidden until they are asked for.
    m_pPanWinDlg = new CPanWinDlg(this);
    if (!m_pPanWinDlg->CreateHidden(this))
        WriteErrorLogLine("The pan window could not be made");
    m_pSideDlg = new CSideDlg();
    if (!m_pSideDlg->CreateHidden())
        WriteErrorLogLine("The gallery side panel could not be made");
    m_pInfoDlg = new CInfoDlg(this);
    if (!m_pInfoDlg->CreateHidden(this))
        WriteErrorLogLine("The progress window could not be made");
    m_pInkPropDlg = new CInkPropDlg(this);
    if (!m_pInkPropDlg->CreateHidden(this))
        WriteErrorLogLine("The ink-property dialog could not be made");
    m_pMenuBtn = new CMenuBtn();
    if (!m_pMenuBtn->CreateHidden(this))
        WriteErrorLogLine("The selection menu button could not be made");
    m_pShapePropDlg = new CShapePropDlg();
    m_pTextPropDlg = new CTextPropDlg(this);
    if (m_pTextPropDlg->GetSafeHwnd() == NULL)
        WriteErrorLogLine("The text property dialog could not be made");
    CreateMagnifiers(this);
    // The mini tool bar last, hidden until the tool bar is minimised.
    m_pMiniDlg = new CMiniDlg();
    if (m_pMiniDlg->CreateHidden(this, m_pTbDlg))
        m_hMiniToolbar = m_pMiniDlg->GetSafeHwnd();
    else
        WriteErrorLogLine("The mini tool bar could not be made");

    if (!InitAnnWindow(AfxGetInstanceHandle()))
    {
        WriteErrorLogLine("The board window could not be made");
        return FALSE;
    }
    Roles::Toolbar().UpdatePageNumber();
    ApplyDisplaySelection();
    // The drawing area is known from here on (it is empty when the editor is
    // made): the editor's largest size follows it.
    SetTextEditorSizeLimits(50, 30, gnBoardWidth * 8 / 10, gnBoardHeight * 8 / 10);

    // The document named on the command line.
    const bool documentGiven = gbStartDocumentGiven != 0;
    if (documentGiven && gpPageDataManager != nullptr)
    {
        ClearCoverState();
        OpenDocument(gstrStartDocument, "");
        ClearSomeActionFlag();
        if (GetToolType() == ToolPen)
        {
            StopUsageTiming();
            StartUsageTiming("Pen1");
            AddUsageRecord("Pen1", TRUE, 0, FALSE, 0, FALSE);
        }
        CoverRecord record = {gnCoverFlags, grcCoverRect};
        ApplyCoverState(record);
    }
    // The pages of the last run, when their restore was chosen at start-up.
    RestoreBackupPages();
    EnterStartBoard(documentGiven);

    AllocPenMenuItems();
    if (ghAnnWnd != NULL)
    {
        ::SetTimer(ghAnnWnd, TIMER_ANN_RAISE_TOOLBAR, 100, NULL);
        SetPenServiceProperty(ghAnnWnd, false);
    }
    // Hot keys: the library watches the keys when the settings say so, and
    // the assignments come from the edition's key file.
    if (gnFunctionKeyHook)
        InstallFunctionKeyWatch();
    LoadKeyAssignFile();

    // Every window that exists is registered: from here a call that reaches
    // a null object is a missing link.
    Roles::SetStartupDone(true);
    return TRUE;
}

void CVextrumDlg::EnterStartBoard(bool documentGiven)
{
    if (documentGiven || gToolbarSettings.ModeTransboard < 1)
    {
        gbStartDocumentGiven = 0;
        SendBoardCommand(ID_FN_BOARD_MODE, WhiteBoard, 0);
        ApplyCurrentPen();
        return;
    }
    if (gToolbarSettings.ModeTransboard == 2)
    {
        RunKeyword("MovieBoard");
        return;
    }
    SendBoardCommand(ID_FN_BOARD_MODE, TransBoard, 0);
    const bool mouseModeButton = m_pTbDlg != NULL && m_pTbDlg->HasButton("MouseMode");
    if (!mouseModeButton)
    {
        CString keyword;
        keyword.Format("Pen%d", IniGetInt("Pen", "StartPen", 1));
        const int n = m_pTbDlg != NULL && m_pTbDlg->HasButton(keyword) ? atoi(keyword.Mid(3)) : 1;
        const CString pen = m_pTbDlg != NULL ? m_pTbDlg->GetNameOfNthPenButton(n) : CString();
        RunToolKeyword(pen.IsEmpty() ? CString("Pen1") : pen);
    }
    else
    {
        EnterMouseMode();
        if (gbAeroGlassUsed)
            ::Sleep(250);
        m_pTbDlg->PressButtonByName("MouseMode");
        ::SetCursor(::LoadCursor(NULL, IDC_ARROW));
    }
}

void CVextrumDlg::SwitchToMouseMode()
{
    ::SwitchToMouseMode();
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
    RunKeyword(keyword);
    if (strncmp(keyword, "Pen", 3) == 0)
        SetPenCursor();
    else if (strcmp(keyword, "MagnifyGlass") == 0 && ghToolCursors[kMainDialogMagnifierCursorSlot] != NULL)
        ::SetCursor(ghToolCursors[kMainDialogMagnifierCursorSlot]);
}

int CVextrumDlg::VextrumMovePage(int page)
{
    CPageDataManager* board = gpPageDataManager;
    if (board == nullptr)
        return 1;
    const int current = GetPageNumber();
    const int count = GetPageCount();
    CString start;
    start.Format("CVextrumDlg::VextrumMovePage(int page)--->開始 gnPageNumber=%d", current);
    // The transparent boards keep their own sheet (page 0) in view: a move
    // there chooses the whiteboard's page that they go back to, reckoned from
    // the page they will show.
    const int from = GetShownPageNumber();
    int target = from;
    if (page >= 1)
        target = page;
    else if (page == -1)
        target = 1;
    else if (page == -2)
        target = from > 1 ? from - 1 : from;
    else if (page == -3)
        target = from + 1;
    else if (page == -4)
        target = count;
    // Outside programs name the page, and "next" on the last page makes one:
    // a page beyond what a work page file can name could never be saved.
    if (RefusePageBeyondLast(target, "VextrumMovePage"))
        return 1;
    if (current <= 0)
    {
        if (target > count)
            SetPageCount(target);
        SetSavedPageNumber(target);
        Roles::Toolbar().UpdatePageNumber();
        return 1;
    }
    RefreshPageThumbnail(current, 1);
    try
    {
        if (GetBoardMode() != TransCapture)
        {
            // The board holds the only copy of a page that could not be
            // written: it stays there, and the mover hears of the refusal.
            if (!board->SaveBeforeLeaving(current))
            {
                CString line;
                line.Format("Vextrumエラー VextrumMovePage %s: page %d not saved (error=%lu), move to %d refused",
                            static_cast<const char*>(start), current,
                            static_cast<unsigned long>(board->GetLastSaveError()), target);
                WriteErrorLogLine(line);
                return 0;
            }
            ClearCoverState();
        }
        if (page >= 1 && page == current)
            return 1;
        if (target > count)
            SetPageCount(target);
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
        detail.Format("%s cause=%d error=%ld file=%s", static_cast<const char*>(start), e->m_cause,
                      static_cast<long>(e->m_lOsError), static_cast<const char*>(e->m_strFileName));
        e->Delete();
        ReportError("VextrumMovePage", detail);
    }
    catch (CException* e)
    {
        e->Delete();
        ReportError("VextrumMovePage", start);
    }
    catch (...)
    {
        ReportError("VextrumMovePage", start);
    }
    return 1;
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

// A companion window the main dialog owns: closed and freed, its pointer cleared.
template <class Window> static void DestroyCompanionWindow(Window*& window)
{
    if (window == NULL)
        return;
    window->DestroyWindow();
    delete window;
    window = NULL;
}

void CVextrumDlg::DestroyCompanionWindows()
{
    // The pen menu, the mini tool bar, the pan window, the progress and
    // property dialogs, the selection menu button, the gallery and the
    // measuring dialog come with the tool windows.
    m_bMeasuring = 0;
    DestroyCompanionWindow(m_pShapePropDlg);
    DestroyCompanionWindow(m_pTextPropDlg);
    DestroyCompanionWindow(m_pMeasDlg);
    if (m_pPanWinDlg != NULL)
        gbPanWindowEnabled = false;
    DestroyCompanionWindow(m_pPanWinDlg);
    DestroyCompanionWindow(m_pInkPropDlg);
    DestroyCompanionWindow(m_pInfoDlg);
    DestroyCompanionWindow(m_pMenuBtn);
    SetGalleryOpen(false);
    DestroyCompanionWindow(m_pSideDlg);
    m_hMiniToolbar = NULL;
    DestroyCompanionWindow(m_pMiniDlg);
}

void CVextrumDlg::RenderPanOverview()
{
    if (m_pPanWinDlg != NULL)
        m_pPanWinDlg->RenderOverview();
}

void CVextrumDlg::RequestPanRefresh()
{
    if (m_pPanWinDlg != NULL)
        m_pPanWinDlg->ScheduleRender();
}

bool CVextrumDlg::IsSidePanelPageList()
{
    return m_pSideDlg != NULL && m_pSideDlg->IsPageListShown();
}

void CVextrumDlg::RefreshPageThumbnail(int page, int flag)
{
    ::RefreshPageThumbnail(page, flag != 0);
}

void CVextrumDlg::RefreshAllPageThumbnails()
{
    ::RefreshAllPageThumbnails();
}

std::vector<CString> CVextrumDlg::MovePageThumbnailFiles(const std::vector<int>& sources, int oldCount)
{
    return ::MovePageThumbnailFiles(sources, oldCount);
}

void CVextrumDlg::ForgetPageThumbnails(const std::vector<CString>& paths)
{
    ::ForgetPageThumbnails(paths);
}

bool CVextrumDlg::GetGalleryText(CurrentTextSettings& text)
{
    return GalleryTextSettings(text);
}

// The tool windows this dialog made.
static ToolWindowSet MainDialogToolWindows(const CVextrumDlg& dlg)
{
    ToolWindowSet w;
    w.pan = dlg.m_pPanWinDlg;
    w.gallery = dlg.m_pSideDlg;
    w.gallerySettings = dlg.m_pSideDlg != NULL ? dlg.m_pSideDlg->GetSettingsDialog() : nullptr;
    w.measure = dlg.m_pMeasDlg;
    w.ink = dlg.m_pInkPropDlg;
    w.shape = dlg.m_pShapePropDlg;
    w.text = dlg.m_pTextPropDlg;
    w.menuButton = dlg.m_pMenuBtn;
    return w;
}

void CVextrumDlg::SwapCompanionWindowState(int mode, bool remember)
{
    SaveOrRestoreToolWindows(MainDialogToolWindows(*this), mode, remember);
}

void CVextrumDlg::HideDialogCompanions()
{
    CloseToolWindows(MainDialogToolWindows(*this));
}

void CVextrumDlg::CloseShownGallery()
{
    if (m_pSideDlg != NULL && m_pSideDlg->GetSafeHwnd() != NULL && m_pSideDlg->IsWindowVisible())
        m_pSideDlg->PostMessage(WM_CLOSE);
}

void CVextrumDlg::OnPaint()
{
    if (!IsIconic())
    {
        CDialog::OnPaint();
        return;
    }
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    const int x = (client.right - ::GetSystemMetrics(SM_CXICON) + 1) / 2;
    const int y = (client.bottom - ::GetSystemMetrics(SM_CYICON) + 1) / 2;
    ::DrawIcon(dc, x, y, m_hIcon);
    ::EndPaint(m_hWnd, &ps);
}

HCURSOR CVextrumDlg::OnQueryDragIcon()
{
    return static_cast<HCURSOR>(m_hIcon);
}

BOOL CVextrumDlg::OnHelpInfo(HELPINFO*)
{
    return TRUE;
}

BOOL CVextrumDlg::PreTranslateMessage(MSG* pMsg)
{
    // Keys reach the dialog only for the in-place text editor.
    if (pMsg->message == WM_KEYDOWN && !IsTextEditorVisible())
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

void CVextrumDlg::ApplyCurrentPen()
{
    // Only the normal and the slide-show tool bar take a pen.
    const int state = m_pTbDlg != NULL ? m_pTbDlg->m_nToolbarState : 0;
    const int i = m_nCurrentPenIndex;
    if ((state != 1 && state != 2) || i < 0 || i >= PEN_SLOT_COUNT)
        return;
    const int kind = PenKind(i);
    const int width = PenWidthOf(i);
    SendBoardCommand(ID_FN_PEN_KIND, i, kind);
    SendBoardCommand(ID_FN_PEN_OUTLINE, width & 0xFFFF, PenBackColor(i));
    SendBoardCommand(ID_FN_PEN, width & 0xFFFF, PenColor(i));
    m_pTbDlg->m_nPenActive = 1;
    BoardCurrentPen.type = kind;
}

// ---- what the tool windows ask of the main dialog --------------------------

void CVextrumDlg::RaisePanOverview()
{
    if (m_pPanWinDlg == NULL)
        return;
    m_pPanWinDlg->RaiseTopmost();
    m_pPanWinDlg->RenderOverview();
}

void CVextrumDlg::DrawPanViewRect()
{
    if (m_pPanWinDlg != NULL)
        m_pPanWinDlg->DrawViewRect();
}

void CVextrumDlg::NotifyMeasureFigure()
{
    NotifyMeasureFigureAdded(m_pMeasDlg);
}

void CVextrumDlg::HideShownMeasureDialogSoon()
{
    if (m_pMeasDlg != NULL && ::IsWindowVisible(m_pMeasDlg->GetSafeHwnd()))
        ::SetTimer(GetSafeHwnd(), TIMER_DLG_HIDE_MEASURE, 100, NULL);
}

CShapePropDlg* CVextrumDlg::ShownShapePropDlg() const
{
    return m_pShapePropDlg != NULL && m_pShapePropDlg->GetSafeHwnd() != NULL ? m_pShapePropDlg : nullptr;
}

CTextPropDlg* CVextrumDlg::ShownTextPropDlg() const
{
    return m_pTextPropDlg != NULL && m_pTextPropDlg->GetSafeHwnd() != NULL ? m_pTextPropDlg : nullptr;
}

void CVextrumDlg::RaiseSidePanelWithToolbar()
{
    if (m_pSideDlg != NULL)
        m_pSideDlg->RaiseTopmost(false);
}

void CVextrumDlg::LowerCompanionsWithToolbar()
{
    if (m_pMenuBtn != NULL)
        m_pMenuBtn->DropTopMost();
    if (m_pSideDlg != NULL)
        m_pSideDlg->LowerTopmost();
}

void CVextrumDlg::ShowOpenCompanions(int show)
{
    // The companions made so far; the shape and text property dialogs are
    // not made yet.
    if (m_pPanWinDlg != NULL)
        m_pPanWinDlg->ShowIfOpen(show);
    if (m_pMenuBtn != NULL)
        m_pMenuBtn->ShowIfArmed(show);
    if (m_pMeasDlg != NULL)
        m_pMeasDlg->ShowIfOpen(show);
    if (m_pSideDlg != NULL)
        m_pSideDlg->ShowIfOpen(show);
}

void CVextrumDlg::ShowCompanionsWithToolbar(int show)
{
    if (m_pPanWinDlg != NULL)
        m_pPanWinDlg->ShowWithTimerPaused(show);
    if (m_pMenuBtn != NULL)
        m_pMenuBtn->ShowWithToolbar(show);
    if (m_pMeasDlg != NULL)
        m_pMeasDlg->ShowWithTimerPaused(show);
    if (m_pSideDlg != NULL)
        m_pSideDlg->ShowWithSettings(show);
}

int CVextrumDlg::TakePendingReturnPage()
{
    if (m_nPendingReturnPage <= 0)
        return 0;
    const int page = m_nPendingReturnPage;
    m_nPendingReturnPage = 0;
    return page;
}
