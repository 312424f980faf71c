#include "CCommonDialog.h"

#include "CException.h"
#include "CWinApp.h"

IMPLEMENT_DYNAMIC(CCommonDialog, CDialog)

CCommonDialog::CCommonDialog(CWnd* pParentWnd) : CDialog()
{
    m_pParentWnd = pParentWnd;
}

void CCommonDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    Default();
}

void CCommonDialog::OnCancel()
{
    Default();
}

HWND CCommonDialog::GetOwnerForModal() const
{
    HWND hWndTop = AfxGetModalOwnerTop(m_pParentWnd);
    return hWndTop != NULL ? ::GetLastActivePopup(hWndTop) : NULL;
}

UINT_PTR CCommonDialog::HookInitDialog(CCommonDialog* pDlg, HWND hDlg)
{
    if (pDlg == NULL || !pDlg->SubclassWindow(hDlg))
        return 0;
    // The system's code is above the hook: nothing may be thrown through it.
    try
    {
        return (UINT_PTR)pDlg->OnInitDialog();
    }
    catch (CException* e)
    {
        e->Delete();
    }
    catch (...)
    {
    }
    return 0;
}

void CCommonDialog::AfterModal()
{
    // The window is normally gone (and unbound) when the system call returns.
    if (m_hWnd != NULL && FromHandlePermanent(m_hWnd) == this)
        UnsubclassWindow();
    m_hWnd = NULL;
}
