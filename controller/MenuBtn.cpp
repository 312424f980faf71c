#include "MenuBtn.h"

#include "DisplaySelection.h"
#include "GlobalState.h"
#include "LargeCursor.h"
#include "MainDialogToolbar.h"
#include "MainToolbar.h"
#include "PageDataManager.h"
#include "Roles.h"
#include "SectionLoaders.h"
#include "Selection.h"
#include "TbDlg.h"
#include "TextEditor.h"
#include "VextrumDlg.h"
#include "ViewState.h"

SelectionAnchor gSelectionAnchor;

SelectionAnchor MakeSelectionAnchor(RECT selection)
{
    if (selection.right < selection.left)
        selection.right = selection.left;
    if (selection.bottom < selection.top)
        selection.bottom = selection.top;
    SelectionAnchor anchor;
    anchor.left = selection.left;
    anchor.top = selection.top;
    anchor.right = selection.right;
    anchor.below = (selection.bottom - selection.top > 9 ? selection.bottom : selection.top + 10) + 10;
    return anchor;
}

POINT PlaceMenuButton(const SelectionAnchor& anchor, const RECT& drawing, SIZE button, int margin)
{
    const int middle = (anchor.left + anchor.right) / 2;
    int x = anchor.right - button.cx;
    if (x < middle + 30)
        x = middle + 30;
    int limit = drawing.right - button.cx;
    if (x > limit)
    {
        if (middle + 30 > limit)
            limit = anchor.left;
        x = middle - 30 < button.cx + limit ? middle - 30 - button.cx : limit;
    }
    int y = anchor.top - button.cy - margin;
    if (y < drawing.top)
        y = anchor.below + margin;
    return {x, y};
}

POINT PlacePropertyDialog(const SelectionAnchor& anchor, SIZE dialog, SIZE drawing)
{
    int x = anchor.left;
    int y = anchor.below;
    if (x + dialog.cx > drawing.cx)
        x = drawing.cx - dialog.cx;
    if (y + dialog.cy > drawing.cy)
        y = anchor.top - dialog.cy;
    return {x < 0 ? 0 : x, y < 0 ? 0 : y};
}

// ---- the window ------------------------------------------------------------

namespace {

// The current page's selection in screen coordinates; false without one.
bool MenuBtnSelectionOnScreen(RECT& screen)
{
    CPageDataManager* board = gpPageDataManager;
    if (board == nullptr)
        return false;
    const int page = GetPageNumber();
    if (board->GetSelectionKind(page, 1) == 0)
        return false;
    RECT rect = {0, 0, 0, 0};
    if (!GetSelectionRect(*board, page, rect))
        return false;
    const int dx = gnBoardLeft - gnScrollX;
    const int dy = gnBoardTop - gnScrollY;
    screen = {rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
    return true;
}

bool MenuBtnPageHasSelection()
{
    return gpPageDataManager != nullptr && gpPageDataManager->GetSelectionKind(GetPageNumber(), 1) != 0;
}

} // namespace

BEGIN_MESSAGE_MAP(CMenuBtn, CDialog)
    ON_WM_LBUTTONDOWN()
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

int OnMouseActivateNoActivate(CWnd*, UINT, UINT)
{
    return MA_NOACTIVATE;
}

CMenuBtn::CMenuBtn() : CDialog(IDD, NULL) {}

BOOL CMenuBtn::CreateHidden(CWnd* parent)
{
    if (!Create(IDD, parent))
        return FALSE;
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, -10000, -10000, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_HIDEWINDOW);
    return TRUE;
}

bool CMenuBtn::IsArmed() const
{
    return gnHideBtnMenu != 1 && m_bArmed;
}

void CMenuBtn::ShowBesideSelection(bool keep)
{
    if (m_hWnd == NULL)
        return;
    if (!keep && MenuBtnPageHasSelection())
        m_bArmed = true;
    if (!IsArmed())
        return;
    RECT selection;
    if (!MenuBtnSelectionOnScreen(selection))
        return;
    gSelectionAnchor = MakeSelectionAnchor(selection);
    RECT window = {0, 0, 0, 0};
    ::GetWindowRect(m_hWnd, &window);
    const SIZE button = {window.right - window.left, window.bottom - window.top};
    const RECT drawing = {gnBoardLeft, gnBoardTop, gnBoardLeft + gnBoardWidth, gnBoardTop + gnBoardHeight};
    const POINT at = PlaceMenuButton(gSelectionAnchor, drawing, button, kMenuBtnFrameMargin);
    UpdateLockIcons();
    StopLargeCursor();
    if (!IsTextEditorVisible())
        ::SetWindowPos(m_hWnd, HWND_TOPMOST, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    RestartLargeCursorTimer(100);
    KillTimer(TIMER_MENU_BTN_WATCH);
    SetTimer(TIMER_MENU_BTN_WATCH, 100, NULL);
    if (CTbDlg* toolbar = Toolbar())
        toolbar->SetWindowPosTopMost(0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void CMenuBtn::Park()
{
    if (m_hWnd == NULL || !m_bArmed)
        return;
    KillTimer(TIMER_MENU_BTN_WATCH);
    m_bArmed = false;
    StopLargeCursor();
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, -10000, -10000, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    RestartLargeCursorTimer(100);
    SetTimer(TIMER_MENU_BTN_WATCH, 100, NULL);
}

void CMenuBtn::ShowWithToolbar(int showCommand)
{
    if (m_hWnd != NULL)
        ShowWindow(IsArmed() ? showCommand : SW_HIDE);
}

void CMenuBtn::ShowIfArmed(int showCommand)
{
    if (m_hWnd == NULL || !IsArmed())
        return;
    StopLargeCursor();
    ShowWindow(showCommand);
    RestartLargeCursorTimer(100);
}

void CMenuBtn::DropTopMost()
{
    if (m_hWnd == NULL || !IsArmed())
        return;
    StopLargeCursor();
    ::SetWindowPos(m_hWnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    RestartLargeCursorTimer(100);
}

void CMenuBtn::UpdateLockIcons()
{
    if (m_hWnd == NULL)
        return;
    const bool locked = gpPageDataManager != nullptr && gpPageDataManager->LockObjects(GetPageNumber(), 1, -1, 0);
    ::ShowWindow(::GetDlgItem(m_hWnd, IDC_MENU_BTN_LOCK), locked ? SW_SHOW : SW_HIDE);
    ::ShowWindow(::GetDlgItem(m_hWnd, IDC_MENU_BTN_TEXT), locked ? SW_HIDE : SW_SHOW);
    Roles::Board().RedrawBoard(1);
}

BOOL CMenuBtn::PreTranslateMessage(MSG* pMsg)
{
    // Esc does not close the button.
    if (pMsg->wParam == VK_ESCAPE)
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

void CMenuBtn::OnLButtonDown(UINT, CPoint)
{
    if (gpMainDlg == NULL || gpMainDlg->IsMiniToolbarVisible())
        return;
    RECT window = {0, 0, 0, 0};
    ::GetWindowRect(m_hWnd, &window);
    gpMainDlg->m_nContextMenuKind = 3;
    ::SendMessageA(gpMainDlg->GetSafeHwnd(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(gpMainDlg->GetSafeHwnd()),
                   MAKELPARAM(window.right, window.top));
}

void CMenuBtn::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == TIMER_MENU_BTN_WATCH && ::IsWindowVisible(m_hWnd) && !MenuBtnPageHasSelection())
        Park();
}

void CMenuBtn::OnDestroy()
{
    KillTimer(TIMER_MENU_BTN_WATCH);
    m_bArmed = false;
    CDialog::OnDestroy();
}

int CMenuBtn::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message)
{
    return OnMouseActivateNoActivate(pDesktopWnd, nHitTest, message);
}
