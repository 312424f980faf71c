#include "OkMsgDlg.h"

#include "MessageTextFit.h"
#include "Roles.h"
#include "resource.h"

BEGIN_MESSAGE_MAP(COkMsgDlg, CDialog)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

COkMsgDlg::COkMsgDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

BOOL COkMsgDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_strCaption.IsEmpty())
        SetWindowText(m_strCaption);
    SetDlgItemText(IDC_MSG_TEXT, m_strText);
    FitDialogToMessage(m_hWnd, IDC_MSG_TEXT);
    SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // Over another dialog the board is away already; that dialog brings it
    // back when it closes.
    m_bJoinedModalState = Roles::Board().IsModalDialogActive();
    if (!m_bJoinedModalState)
        Roles::Board().EnterModalDialogState(NULL);
    return TRUE;
}

void COkMsgDlg::OnDestroy()
{
    if (!m_bJoinedModalState)
        Roles::Board().LeaveModalDialogState();
    CDialog::OnDestroy();
}
