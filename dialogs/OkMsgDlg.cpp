#include "OkMsgDlg.h"

#include "resource.h"

COkMsgDlg::COkMsgDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

BOOL COkMsgDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_strCaption.IsEmpty())
        SetWindowText(m_strCaption);
    SetDlgItemText(IDC_MSG_TEXT, m_strText);
    SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    return TRUE;
}
