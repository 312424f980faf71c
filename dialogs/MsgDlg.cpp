#include "MsgDlg.h"

#include "resource.h"

CMsgDlg::CMsgDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

BOOL CMsgDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_strCaption.IsEmpty())
        SetWindowText(m_strCaption);
    SetDlgItemText(IDC_MSG_TEXT, m_strText);
    if (m_bYesNo)
    {
        SetDlgItemText(IDOK, "はい");
        SetDlgItemText(IDCANCEL, "いいえ");
    }
    // Above the board, which covers the screen topmost.
    SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    return TRUE;
}
