#include "MsgDlg.h"

#include "MessageTextFit.h"
#include "Roles.h"
#include "resource.h"

BEGIN_MESSAGE_MAP(CMsgDlg, CDialog)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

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
    FitDialogToMessage(m_hWnd, IDC_MSG_TEXT);
    // The board makes way: the dialog goes above it.
    // Over another dialog the board is away already; that dialog brings it
    // back when it closes.
    m_bJoinedModalState = Roles::Board().IsModalDialogActive();
    if (!m_bJoinedModalState)
        Roles::Board().EnterModalDialogState(m_hWnd);
    return TRUE;
}

void CMsgDlg::OnDestroy()
{
    if (!m_bJoinedModalState)
        Roles::Board().LeaveModalDialogState();
    CDialog::OnDestroy();
}
