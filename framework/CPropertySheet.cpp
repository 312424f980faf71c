#include "CPropertySheet.h"

#include "CWinApp.h"

#include <commctrl.h>

IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

CPropertySheet::CPropertySheet(LPCSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage) : m_strCaption(pszCaption)
{
    CommonConstruct(pParentWnd, iSelectPage);
}

CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    char text[256] = "";
    ::LoadStringA(AfxGetResourceHandle(), nIDCaption, text, sizeof(text));
    m_strCaption = text;
    CommonConstruct(pParentWnd, iSelectPage);
}

void CPropertySheet::CommonConstruct(CWnd* pParentWnd, UINT iSelectPage)
{
    m_psh = PROPSHEETHEADERA();
    m_psh.dwSize = PROPSHEETHEADERA_V1_SIZE;
    m_psh.dwFlags = PSH_DEFAULT;
    m_psh.nStartPage = iSelectPage;
    m_pParentWnd = pParentWnd;
    m_bRunning = FALSE;
    m_bInitDone = FALSE;
    m_bEndModal = FALSE;
    m_bChecking = FALSE;
    m_nDepth = 0;
    m_nCloseRequest = IDCANCEL;
}

void CPropertySheet::AddPage(CPropertyPage* pPage)
{
    if (pPage == NULL)
        return;
    m_pages.push_back(pPage);
    if (m_hWnd != NULL)
    {
        PROPSHEETPAGEA psp = pPage->BuildPage();
        HPROPSHEETPAGE hPage = ::CreatePropertySheetPageA(&psp);
        if (hPage != NULL && !SendMessage(PSM_ADDPAGE, 0, (LPARAM)hPage))
        {
            ::DestroyPropertySheetPage(hPage);
            m_pages.pop_back();
        }
    }
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const
{
    return nPage >= 0 && nPage < (int)m_pages.size() ? m_pages[(size_t)nPage] : NULL;
}

int CPropertySheet::GetPageIndex(CPropertyPage* pPage) const
{
    for (size_t i = 0; i < m_pages.size(); ++i)
    {
        if (m_pages[i] == pPage)
            return (int)i;
    }
    return -1;
}

int CPropertySheet::GetActiveIndex() const
{
    if (m_hWnd == NULL)
        return (int)m_psh.nStartPage;
    HWND hPage = (HWND)SendMessage(PSM_GETCURRENTPAGEHWND);
    for (size_t i = 0; i < m_pages.size(); ++i)
    {
        if (hPage != NULL && m_pages[i]->m_hWnd == hPage)
            return (int)i;
    }
    return -1;
}

BOOL CPropertySheet::SetActivePage(int nPage)
{
    if (nPage < 0 || nPage >= (int)m_pages.size())
        return FALSE;
    if (m_hWnd == NULL)
    {
        m_psh.nStartPage = (UINT)nPage;
        return TRUE;
    }
    return (BOOL)SendMessage(PSM_SETCURSEL, (WPARAM)nPage, 0);
}

void CPropertySheet::SetTitle(LPCSTR lpszText)
{
    m_strCaption = lpszText;
    if (m_hWnd != NULL)
        SendMessage(PSM_SETTITLEA, 0, (LPARAM)(LPCSTR)m_strCaption);
}

INT_PTR CPropertySheet::DoModal()
{
    if (m_hWnd != NULL || m_pages.empty())
        return -1;

    std::vector<PROPSHEETPAGEA> pages;
    for (CPropertyPage* pPage : m_pages)
        pages.push_back(pPage->BuildPage());

    HWND hWndTop = AfxGetModalOwnerTop(m_pParentWnd);
    HWND hWndOwner = hWndTop != NULL ? ::GetLastActivePopup(hWndTop) : NULL;

    PROPSHEETHEADERA psh = m_psh;
    psh.dwSize = PROPSHEETHEADERA_V1_SIZE;
    // Always modeless underneath: the framework's loop runs it.
    psh.dwFlags = (psh.dwFlags & ~(DWORD)(PSH_USECALLBACK | PSH_WIZARD)) | PSH_PROPSHEETPAGE | PSH_MODELESS;
    psh.hwndParent = hWndOwner;
    if (psh.hInstance == NULL)
        psh.hInstance = AfxGetResourceHandle();
    psh.pszCaption = m_strCaption;
    psh.nPages = (UINT)pages.size();
    if (psh.nStartPage >= psh.nPages)
        psh.nStartPage = 0;
    psh.ppsp = pages.data();

    BOOL bEnableOwner = FALSE;
    if (hWndTop != NULL && ::IsWindowEnabled(hWndTop))
    {
        ::EnableWindow(hWndTop, FALSE);
        bEnableOwner = TRUE;
    }

    m_bRunning = TRUE;
    m_bInitDone = FALSE;
    m_bEndModal = FALSE;
    m_nCloseRequest = IDCANCEL;
    HWND hWnd = NULL;
    INT_PTR result = -1;
    {
        // Also while its pages initialise: a box one asks for lies above it.
        CModalWindowScope running(this);
        CreateHook hook = BeginCreateHook();
        INT_PTR created = ::PropertySheetA(&psh);
        BOOL bound = EndCreateHook(hook);
        hWnd = created != 0 && created != -1 ? (HWND)created : NULL;
        if (hWnd != NULL && !bound && !SubclassWindow(hWnd))
        {
            ::DestroyWindow(hWnd);
            hWnd = NULL;
        }
        if (hWnd != NULL)
        {
            AfxRunMessageLoop(&m_bEndModal, hWnd);
            result = m_bEndModal && m_nCloseRequest == IDOK ? IDOK : IDCANCEL;
        }
    }
    if (hWnd != NULL && ::IsWindow(hWnd))
        ::SetWindowPos(hWnd, NULL, 0, 0, 0, 0,
                       SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    m_bRunning = FALSE;
    if (bEnableOwner)
        ::EnableWindow(hWndTop, TRUE);
    if (hWndOwner != NULL && hWnd != NULL && ::GetActiveWindow() == hWnd)
        ::SetActiveWindow(hWndOwner);
    if (hWnd != NULL && ::IsWindow(hWnd) && FromHandlePermanent(hWnd) == this)
        DestroyWindow();
    return result;
}

BOOL CPropertySheet::OnInitDialog()
{
    return (BOOL)Default();
}

BOOL CPropertySheet::PreTranslateMessage(MSG* pMsg)
{
    if (m_hWnd == NULL || pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return FALSE;
    if (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd))
        return FALSE;
    return (BOOL)SendMessage(PSM_ISDIALOGMESSAGE, 0, (LPARAM)pMsg);
}

BOOL CPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) <= 1 && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL))
        m_nCloseRequest = LOWORD(wParam);
    return CWnd::OnCommand(wParam, lParam);
}

LRESULT CPropertySheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_INITDIALOG: {
        LRESULT result = OnInitDialog();
        m_bInitDone = TRUE;
        return result;
    }
    case PSM_PRESSBUTTON:
        if (wParam == PSBTN_OK)
            m_nCloseRequest = IDOK;
        else if (wParam == PSBTN_CANCEL)
            m_nCloseRequest = IDCANCEL;
        break;
    case WM_CLOSE:
        m_nCloseRequest = IDCANCEL;
        break;
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_CLOSE)
            m_nCloseRequest = IDCANCEL;
        break;
    }
    // Only these can close the sheet; while it switches pages it has no
    // current page for a moment, which must not count.
    bool mayClose =
        message == WM_COMMAND || message == PSM_PRESSBUTTON || message == WM_SYSCOMMAND || message == WM_CLOSE;
    ++m_nDepth;
    LRESULT result = CWnd::WindowProc(message, wParam, lParam);
    --m_nDepth;
    if (mayClose && m_nDepth == 0)
        CheckClosed();
    return result;
}

void CPropertySheet::CheckClosed()
{
    if (!m_bRunning || !m_bInitDone || m_bEndModal || m_bChecking || m_hWnd == NULL)
        return;
    m_bChecking = TRUE;
    // A modeless sheet that took OK or Cancel has no current page any more.
    if (SendMessage(PSM_GETCURRENTPAGEHWND) == 0)
    {
        m_bEndModal = TRUE;
        PostMessage(WM_NULL);
    }
    m_bChecking = FALSE;
}
