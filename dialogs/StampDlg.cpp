#include "StampDlg.h"

#include "Roles.h"
#include "StampDialogIds.h"

BEGIN_MESSAGE_MAP(CStampDlg, CDialog)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CStampDlg::CStampDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

BOOL CStampDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_STAMP_TEXT, m_strText);
    CheckDlgButton(IDC_STAMP_MARKER, m_nMarker != 0 ? BST_CHECKED : BST_UNCHECKED);
    SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    Roles::Board().EnterModalDialogState(NULL);
    return TRUE;
}

void CStampDlg::OnOK()
{
    GetDlgItemText(IDC_STAMP_TEXT, m_strText);
    m_nMarker = IsDlgButtonChecked(IDC_STAMP_MARKER) == BST_CHECKED ? 1 : 0;
    CDialog::OnOK();
}

void CStampDlg::OnDestroy()
{
    Roles::Board().LeaveModalDialogState();
    CDialog::OnDestroy();
}
