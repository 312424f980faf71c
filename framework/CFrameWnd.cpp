#include "CFrameWnd.h"

#include "CCmdUI.h"
#include "CWinApp.h"

#include <algorithm>

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CLOSE()
    ON_WM_SIZE()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_MESSAGE(WM_INITMENUPOPUP, OnInitMenuPopup)
END_MESSAGE_MAP()

BOOL CFrameWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                       LPCSTR lpszMenuName, DWORD dwExStyle)
{
    HMENU hMenu = NULL;
    if (lpszMenuName != NULL)
    {
        hMenu = ::LoadMenuA(AfxGetResourceHandle(), lpszMenuName);
        if (hMenu == NULL)
        {
            PostNcDestroy();
            return FALSE;
        }
    }
    // CW_USEDEFAULT stands for the position and the size alike.
    int cx = rect.left == CW_USEDEFAULT ? CW_USEDEFAULT : rect.right - rect.left;
    int cy = rect.top == CW_USEDEFAULT ? CW_USEDEFAULT : rect.bottom - rect.top;
    BOOL created = CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, cx, cy,
                            AfxSafeHwnd(pParentWnd), hMenu);
    // A menu that PreCreateWindow dropped, or a failed creation, leaves it unused.
    if (hMenu != NULL && (!created || ::GetMenu(m_hWnd) != hMenu))
        ::DestroyMenu(hMenu);
    return created;
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd)
{
    HINSTANCE hInst = AfxGetResourceHandle();
    CString title;
    char text[256] = "";
    if (::LoadStringA(hInst, nIDResource, text, sizeof text) > 0)
    {
        title = text;
        int end = title.Find('\n');
        if (end >= 0)
            title = title.Left(end);
    }
    else if (CWinApp* pApp = AfxGetApp())
    {
        title = pApp->m_pszAppName;
    }
    HICON hIcon = ::LoadIconA(hInst, MAKEINTRESOURCEA(nIDResource));
    LPCSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_WINDOW + 1), hIcon);
    LPCSTR menu =
        ::FindResourceA(hInst, MAKEINTRESOURCEA(nIDResource), RT_MENU) != NULL ? MAKEINTRESOURCEA(nIDResource) : NULL;
    return Create(cls, title, dwDefaultStyle, rectDefault, pParentWnd, menu);
}

BOOL CFrameWnd::DockControlBar(CControlBar* pBar)
{
    if (pBar == NULL || pBar->m_hWnd == NULL)
        return FALSE;
    DWORD allowed = m_dwDockStyle & pBar->GetDockStyle();
    static const DWORD kEdges[] = {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT};
    for (DWORD edge : kEdges)
    {
        if (allowed & edge)
        {
            for (DockedBar& docked : m_bars)
            {
                if (docked.bar == pBar)
                {
                    docked.edge = edge;
                    RecalcLayout();
                    return TRUE;
                }
            }
            m_bars.push_back({pBar, edge});
            pBar->SetBarStyle((pBar->GetBarStyle() & ~CBRS_ALIGN_ANY) | edge);
            RecalcLayout();
            return TRUE;
        }
    }
    return FALSE;
}

void CFrameWnd::RecalcLayout(BOOL)
{
    if (m_hWnd == NULL)
        return;
    CRect rest;
    GetClientRect(&rest);
    for (const DockedBar& docked : m_bars)
    {
        if (!::IsWindow(docked.bar->m_hWnd) || !(docked.bar->GetStyle() & WS_VISIBLE))
            continue;
        bool horizontal = docked.edge == CBRS_ALIGN_TOP || docked.edge == CBRS_ALIGN_BOTTOM;
        CSize size = docked.bar->CalcFixedLayout(TRUE, horizontal);
        CRect place = rest;
        // A bar keeps its own depth even in a frame too small for it.
        if (docked.edge == CBRS_ALIGN_TOP)
        {
            place.bottom = rest.top + size.cy;
            rest.top = std::min(rest.bottom, place.bottom);
        }
        else if (docked.edge == CBRS_ALIGN_BOTTOM)
        {
            place.top = rest.bottom - size.cy;
            rest.bottom = std::max(rest.top, place.top);
        }
        else if (docked.edge == CBRS_ALIGN_LEFT)
        {
            place.right = rest.left + size.cx;
            rest.left = std::min(rest.right, place.right);
        }
        else
        {
            place.left = rest.right - size.cx;
            rest.right = std::max(rest.left, place.left);
        }
        docked.bar->MoveWindow(&place);
    }
    if (HWND hView = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST))
        ::MoveWindow(hView, rest.left, rest.top, rest.Width(), rest.Height(), TRUE);
}

CWnd* CFrameWnd::GetActiveView() const
{
    return m_hWnd != NULL ? CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST)) : NULL;
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CWnd* pView = GetActiveView())
    {
        if (pView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
    }
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* pApp = AfxGetApp();
    return pApp != NULL && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CFrameWnd::OnClose()
{
    DestroyWindow();
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    if (!IsWindowVisible() || IsIconic())
        return 0;
    for (const DockedBar& docked : m_bars)
    {
        if (::IsWindow(docked.bar->m_hWnd))
            docked.bar->OnUpdateCmdUI(this);
    }
    return 0;
}

LRESULT CFrameWnd::OnInitMenuPopup(WPARAM wParam, LPARAM lParam)
{
    Default();
    if (HIWORD(lParam))
        return 0; // the window menu
    HMENU hMenu = (HMENU)wParam;
    CCmdUI state;
    state.m_hMenu = hMenu;
    int count = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < count; ++i)
    {
        UINT id = ::GetMenuItemID(hMenu, i);
        // Separators and sub-menus carry no command.
        if (id == 0 || id == (UINT)-1)
            continue;
        state.m_nIndex = i;
        state.m_nID = id;
        state.DoUpdate(this);
    }
    return 0;
}

BOOL CFrameWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pHeader = (NMHDR*)lParam;
    if (pHeader != NULL && (pHeader->code == TTN_GETDISPINFOA || pHeader->code == TTN_GETDISPINFOW))
    {
        UINT id = (UINT)pHeader->idFrom;
        char text[256] = "";
        if (id != 0 && ::LoadStringA(AfxGetResourceHandle(), id, text, sizeof text) > 0)
        {
            m_tipText = text;
            int tip = m_tipText.Find('\n');
            if (tip >= 0)
                m_tipText = m_tipText.Mid(tip + 1);
            if (pHeader->code == TTN_GETDISPINFOA)
            {
                NMTTDISPINFOA* info = (NMTTDISPINFOA*)lParam;
                info->lpszText = (LPSTR)(LPCSTR)m_tipText;
                info->hinst = NULL;
            }
            else
            {
                int n = ::MultiByteToWideChar(CP_ACP, 0, m_tipText, -1, NULL, 0);
                m_tipTextW.assign(n > 0 ? n : 1, L'\0');
                ::MultiByteToWideChar(CP_ACP, 0, m_tipText, -1, &m_tipTextW[0], n);
                NMTTDISPINFOW* info = (NMTTDISPINFOW*)lParam;
                info->lpszText = &m_tipTextW[0];
                info->hinst = NULL;
            }
            *pResult = 0;
            return TRUE;
        }
    }
    return CWnd::OnNotify(wParam, lParam, pResult);
}

void CFrameWnd::PostNcDestroy()
{
    CWinApp* pApp = AfxGetApp();
    if (pApp != NULL && pApp->m_pMainWnd == this)
    {
        pApp->m_pMainWnd = NULL;
        ::PostQuitMessage(0);
    }
    delete this;
}
