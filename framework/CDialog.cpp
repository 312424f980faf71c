#include "CDialog.h"

#include "CWinApp.h"
#include "DataExchange.h"

#include <commctrl.h>

#include <vector>

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

namespace {

// Every message goes through the window procedure and the message map; the
// dialog procedure only lets the dialog manager do its default work.
INT_PTR CALLBACK VxDlgProc(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE;
}

void InitControlsOnce()
{
    static bool done = false;
    if (!done)
    {
        INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
        ::InitCommonControlsEx(&icc);
        done = true;
    }
}

} // namespace

CDialog::CDialog()
    : m_lpszTemplateName(NULL), m_nIDHelp(0), m_pParentWnd(NULL), m_bModal(FALSE), m_bEndModal(FALSE),
      m_nModalResult(-1)
{
}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : CDialog()
{
    m_lpszTemplateName = MAKEINTRESOURCEA(nIDTemplate);
    m_nIDHelp = nIDTemplate;
    m_pParentWnd = pParentWnd;
}

CDialog::CDialog(LPCSTR lpszTemplateName, CWnd* pParentWnd) : CDialog()
{
    m_lpszTemplateName = lpszTemplateName;
    m_pParentWnd = pParentWnd;
}

HWND CDialog::CreateFromTemplate(LPCSTR lpszTemplateName, HWND hWndParent, BOOL bModal)
{
    if (m_hWnd != NULL || lpszTemplateName == NULL)
        return NULL;
    InitControlsOnce();
    HINSTANCE hInst = AfxGetResourceHandle();
    HRSRC hRes = ::FindResourceA(hInst, lpszTemplateName, (LPCSTR)RT_DIALOG);
    HGLOBAL hGlobal = hRes != NULL ? ::LoadResource(hInst, hRes) : NULL;
    const BYTE* pTemplate = hGlobal != NULL ? static_cast<const BYTE*>(::LockResource(hGlobal)) : NULL;
    DWORD size = hRes != NULL ? ::SizeofResource(hInst, hRes) : 0;
    if (pTemplate == NULL || size < sizeof(DLGTEMPLATE))
        return NULL;

    std::vector<BYTE> copy(pTemplate, pTemplate + size);
    if (bModal)
    {
        // A modal dialog is shown by DoModal just before OnInitDialog, so that
        // OnInitDialog can still hide it; the dialog manager must not show it
        // again afterwards.
        bool extended = size >= 16 && copy[0] == 1 && copy[1] == 0 && copy[2] == 0xFF && copy[3] == 0xFF;
        DWORD* pStyle = reinterpret_cast<DWORD*>(&copy[extended ? 12 : 0]);
        *pStyle &= ~(DWORD)WS_VISIBLE;
    }

    CreateHook hook = BeginCreateHook();
    HWND hWnd =
        ::CreateDialogIndirectParamA(hInst, reinterpret_cast<LPCDLGTEMPLATEA>(copy.data()), hWndParent, VxDlgProc, 0);
    BOOL bound = EndCreateHook(hook);
    if (hWnd != NULL && !bound)
        SubclassWindow(hWnd);
    return hWnd;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    m_nIDHelp = nIDTemplate;
    return Create(MAKEINTRESOURCEA(nIDTemplate), pParentWnd);
}

BOOL CDialog::Create(LPCSTR lpszTemplateName, CWnd* pParentWnd)
{
    m_lpszTemplateName = lpszTemplateName;
    if (pParentWnd != NULL)
        m_pParentWnd = pParentWnd;
    m_bModal = FALSE;
    return CreateFromTemplate(lpszTemplateName, AfxSafeHwnd(m_pParentWnd), FALSE) != NULL;
}

INT_PTR CDialog::DoModal()
{
    HWND hWndTop = AfxGetModalOwnerTop(m_pParentWnd);
    HWND hWndOwner = hWndTop != NULL ? ::GetLastActivePopup(hWndTop) : NULL;

    BOOL bEnableOwner = FALSE;
    if (hWndTop != NULL && ::IsWindowEnabled(hWndTop))
    {
        ::EnableWindow(hWndTop, FALSE);
        bEnableOwner = TRUE;
    }

    m_bModal = TRUE;
    m_bEndModal = FALSE;
    m_nModalResult = -1;
    HWND hWnd = NULL;
    {
        // Also while it initialises: a box it asks for then lies above it.
        CModalWindowScope running(this);
        hWnd = CreateFromTemplate(m_lpszTemplateName, hWndOwner, TRUE);
        if (hWnd != NULL)
            AfxRunMessageLoop(&m_bEndModal, hWnd);
    }
    if (hWnd != NULL && ::IsWindow(hWnd))
    {
        // Hidden before the owner comes back, so that activation goes to it.
        ::SetWindowPos(hWnd, NULL, 0, 0, 0, 0,
                       SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    }
    if (bEnableOwner)
        ::EnableWindow(hWndTop, TRUE);
    if (hWndOwner != NULL && hWnd != NULL && ::GetActiveWindow() == hWnd)
        ::SetActiveWindow(hWndOwner);
    if (hWnd != NULL && ::IsWindow(hWnd) && FromHandlePermanent(hWnd) == this)
        DestroyWindow();
    m_bModal = FALSE;
    return hWnd != NULL ? m_nModalResult : -1;
}

void CDialog::EndDialog(int nResult)
{
    m_nModalResult = nResult;
    if (m_bModal)
    {
        m_bEndModal = TRUE;
        // Wakes the modal loop should it be waiting for a message.
        ::PostMessageA(m_hWnd, WM_NULL, 0, 0);
    }
    else if (m_hWnd != NULL)
    {
        ::EndDialog(m_hWnd, nResult);
    }
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG)
    {
        if (m_bModal)
            ::ShowWindow(m_hWnd, SW_SHOWNORMAL);
        return OnInitDialog();
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    if (m_hWnd == NULL || pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return FALSE;
    if (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd))
        return FALSE;
    return ::IsDialogMessageA(m_hWnd, pMsg);
}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    return !dx.m_bFailed;
}

void CDialog::DoDataExchange(CDataExchange*) {}
