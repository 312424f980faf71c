#include "MiniDlg.h"

#include "BoardMessages.h"
#include "FunctionCatalog.h"
#include "GlobalState.h"
#include "HookLibraries.h"
#include "HotKeys.h"
#include "ProductFileSet.h"
#include "Roles.h"
#include "SectionLoaders.h"
#include "SettingsFile.h"
#include "TbDlg.h"
#include "VextrumDlg.h"

BEGIN_MESSAGE_MAP(CMiniDlg, CDialog)
    ON_WM_ACTIVATE()
    ON_WM_DROPFILES()
END_MESSAGE_MAP()

namespace {

bool MiniIsShown(HWND window)
{
    return window != NULL && ::IsWindowVisible(window);
}

} // namespace

POINT MiniToolbarPlace(const RECT& toolbar, int miniWidth, int screenRight)
{
    POINT at;
    at.x = toolbar.right + miniWidth < screenRight ? toolbar.left : toolbar.right - miniWidth;
    at.y = toolbar.top;
    return at;
}

int MiniToolbarWidth()
{
    return 2 * ::GetSystemMetrics(SM_CXFRAME) + 2 * ::GetSystemMetrics(SM_CXBORDER) + 40;
}

CString MiniToolbarIconKeyword(const CString& pressed)
{
    static const char* const kept[] = {"Eraser", "MagnifyGlass", "StampFile", "Move",
                                       "Select", "MagnifyArea",  "EraseAll"};
    if (pressed.Left(3) == "Pen")
        return pressed;
    for (const char* name : kept)
    {
        if (pressed == name)
            return pressed;
    }
    return "MouseMode";
}

CMiniDlg::CMiniDlg() : CDialog(IDD, NULL) {}

CMiniDlg::~CMiniDlg()
{
    if (m_pToolbar != nullptr && m_pToolbar->m_pMiniDlg == this)
        m_pToolbar->m_pMiniDlg = nullptr;
    if (GetSafeHwnd() != NULL)
        DestroyWindow();
}

BOOL CMiniDlg::CreateHidden(CWnd* parent, CTbDlg* toolbar)
{
    m_pToolbar = toolbar;
    if (!Create(IDD, parent))
        return FALSE;
    if (toolbar != nullptr)
        toolbar->m_pMiniDlg = this;
    return TRUE;
}

BOOL CMiniDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CString caption = IniGetString("Toolbar", "TitleMini", "");
    if (caption.IsEmpty())
    {
        ProductFileSet files;
        FillProductFileSet(files);
        caption = files.MiniToolbarCaption;
    }
    SetWindowText(caption);
    // The width the place beside the tool bar is worked out with, the
    // button over the whole client area.
    RECT frame = {0, 0, 40, 40};
    ::AdjustWindowRectEx(&frame, static_cast<DWORD>(GetStyle()), FALSE, static_cast<DWORD>(GetExStyle()));
    ::SetWindowPos(m_hWnd, NULL, 0, 0, MiniToolbarWidth(), frame.bottom - frame.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (HWND button = ::GetDlgItem(m_hWnd, IDOK))
    {
        RECT client;
        ::GetClientRect(m_hWnd, &client);
        ::MoveWindow(button, 0, 0, client.right, client.bottom, FALSE);
        m_btn.SubclassWindow(button);
    }
    SetButtonIcon(ICON_PROGRAM);
    if (m_tip.Create(this, TTS_ALWAYSTIP))
        m_tip.AddTool(&m_btn, "通常のツールバーに戻す");
    return TRUE;
}

void CMiniDlg::SetButtonIcon(int id)
{
    m_nIconId = id;
    if (m_btn.GetSafeHwnd() != NULL)
        m_btn.SetIconIds(id, 0, 32, 32);
}

void CMiniDlg::SwitchFrom(CTbDlg& toolbar, int fromMouse)
{
    m_pToolbar = &toolbar;
    toolbar.m_pMiniDlg = this;
    const POINT at =
        MiniToolbarPlace(toolbar.GetWindowRectOnScreen(), MiniToolbarWidth(), ::GetSystemMetrics(SM_CXSCREEN));
    const CString keyword = MiniToolbarIconKeyword(toolbar.GetPressedButtonName());
    int icon = toolbar.GetButtonIconId(keyword);
    if (icon == 0)
    {
        // Not on this tool bar: the function's own icon.
        const int row = FindFunctionIndex(keyword);
        icon = row >= 0 ? FunctionCatalog[row].iconId : ICON_MOUSE_MODE;
    }
    SetButtonIcon(icon);
    if (fromMouse)
    {
        SetButtonIcon(ICON_MOUSE_MODE);
        Roles::Controller().SwitchToMouseMode();
        if (GetBoardMode() == TransBoard)
            m_bFromMouseMode = 1;
    }
    MoveTopMost(at.x, at.y);
    toolbar.ReturnFocusToSlideShow();
    ResetInputHooks(0);
    if (HWND board = Roles::Board().GetBoardWindow())
        ::SetTimer(board, TIMER_ANN_RAISE_MINI, 100, NULL);
}

void CMiniDlg::SetWindowPosTopMost(int x, int y, int cx, int cy, UINT flags)
{
    if (GetSafeHwnd() != NULL && gbToolbarEnabled)
        ::SetWindowPos(GetSafeHwnd(), HWND_TOPMOST, x, y, cx, cy, flags);
}

void CMiniDlg::MoveTopMost(int x, int y)
{
    SetWindowPosTopMost(x, y, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
}

void CMiniDlg::DropTopMost()
{
    if (GetSafeHwnd() != NULL && gbToolbarEnabled)
        ::SetWindowPos(GetSafeHwnd(), HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
}

void CMiniDlg::RaiseAndFocus()
{
    if (GetSafeHwnd() == NULL || !gbToolbarEnabled)
        return;
    ::SetWindowPos(GetSafeHwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    if (m_btn.GetSafeHwnd() != NULL)
        ::SetFocus(m_btn.GetSafeHwnd());
}

void CMiniDlg::ShowIfEnabled(int showCommand)
{
    if (GetSafeHwnd() != NULL && gbToolbarEnabled)
        ::ShowWindow(GetSafeHwnd(), showCommand);
}

void CMiniDlg::ShowToolIcon(const char* keyword)
{
    if (!MiniIsShown(GetSafeHwnd()) || m_pToolbar == nullptr || keyword == nullptr ||
        !m_pToolbar->HasLatchingButton(keyword))
        return;
    SetButtonIcon(m_pToolbar->GetButtonIconId(keyword));
    RaiseAndFocus();
}

void CMiniDlg::OnOK()
{
    m_bReturning = 1;
    if (HWND tool = ::FindWindowA(TEXT_INPUT_TOOL_CLASS, NULL))
        ::PostMessageA(tool, WM_CLOSE, 0, 0);
    if (gbAeroGlassUsed)
    {
        ShowWindow(SW_HIDE);
        ::Sleep(250);
    }
    if (CTbDlg* bar = m_pToolbar)
    {
        bar->SetWindowPosTopMost(0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
        if (GetToolType() == ToolMouseMode && !m_bFromMouseMode)
        {
            // Out of mouse mode with the first pen.
            const CString pen = bar->GetNameOfNthPenButton(1);
            if (!pen.IsEmpty())
            {
                if (gpMainDlg != NULL)
                    gpMainDlg->RunToolKeyword(pen);
                else
                {
                    bar->PressButtonByName(pen);
                    Roles::Controller().ExecuteFunctionByName(pen);
                }
            }
            bar->SaveCurrentPenButton();
        }
        if (bar->m_nToolbarState == 2)
        {
            bar->m_bAllEnabled = 1;
            bar->EnableAllButtons();
            if (!gbSlideShowStarted)
            {
                bar->EnableButtonByName("PptPreviousPage", FALSE);
                bar->EnableButtonByName("PptNextPage", FALSE);
            }
            Roles::Board().SendAnnCommand(ID_FN_PPT_CURRENT_PAGE, 0, 0);
            InstallInputHooks();
        }
    }
    m_bFromMouseMode = 0;
    if (!gbAeroGlassUsed)
        ShowWindow(SW_HIDE);
    m_bReturning = 0;
}

BOOL CMiniDlg::PreTranslateMessage(MSG* pMsg)
{
    if (GetSafeHwnd() == NULL)
        return FALSE;
    if (m_tip.GetSafeHwnd() != NULL)
        m_tip.RelayEvent(pMsg);
    if (pMsg->message == WM_MOUSEWHEEL)
        return TRUE;
    if (pMsg->message == WM_KEYDOWN && (pMsg->hwnd == GetSafeHwnd() || ::IsChild(GetSafeHwnd(), pMsg->hwnd)))
    {
        if (GetBoardMode() == TransCapture)
            return TRUE;
        DispatchHotKey(static_cast<int>(pMsg->wParam), WM_KEYDOWN, 1);
        if (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)
            return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CMiniDlg::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CDialog::OnActivate(nState, pWndOther, bMinimized);
    if (nState != WA_INACTIVE && m_pToolbar != nullptr && MiniIsShown(m_pToolbar->GetSafeHwnd()))
        ShowWindow(SW_HIDE);
}

void CMiniDlg::OnDropFiles(HDROP hDropInfo)
{
    DroppedDocumentSteps& steps = m_pDropSteps != nullptr ? *m_pDropSteps : DroppedDocumentSteps::Real();
    const DropOutcome outcome = OpenDroppedDocument(hDropInfo, steps);
    if (outcome == DropNoFile || outcome == DropKeptWork)
        return;
    ::SetFocus(GetSafeHwnd());
    if (outcome == DropOpened)
        Roles::Controller().ExecuteFunctionByName("WhiteBoard");
    steps.ApplyCovers();
    OnOK();
}
