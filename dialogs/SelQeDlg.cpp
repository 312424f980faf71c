#include "SelQeDlg.h"

#include "DialogOnDestroy.h"
#include "MainToolbar.h"
#include "PromptDialogIds.h"
#include "Roles.h"

static_assert(CSelQeDlg::IDD == IDD_SELQE_DLG, "the save and print choice's resource");

namespace {

const int kSelQeChoiceIds[3] = {IDC_CHOICE_FIRST, IDC_CHOICE_SECOND, IDC_CHOICE_THIRD};

} // namespace

BEGIN_MESSAGE_MAP(CSelQeDlg, CDialog)
    ON_WM_DESTROY()
    ON_CONTROL_RANGE(BN_CLICKED, IDC_CHOICE_FIRST, IDC_CHOICE_THIRD, OnChoice)
END_MESSAGE_MAP()

CSelQeDlg::CSelQeDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

BOOL CSelQeDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_strTitle.IsEmpty())
        SetWindowText(m_strTitle);
    if (!m_strMessage.IsEmpty())
        SetDlgItemText(IDC_CHOICE_MESSAGE, m_strMessage);
    CheckDlgButton(IDC_SELQE_SIGN, m_bSign ? BST_CHECKED : BST_UNCHECKED);
    Result = 0;
    // Without a signature button there is no signature to add.
    if (!Roles::Toolbar().HasButton("Sign"))
    {
        ::ShowWindow(::GetDlgItem(m_hWnd, IDC_SELQE_SIGN), SW_HIDE);
        SetDlgItemText(IDC_CHOICE_MESSAGE, "デスクトップ画面の保存と印刷を行います。");
    }
    Roles::Board().EnterModalDialogState(m_hWnd);
    return TRUE;
}

void CSelQeDlg::OnChoice(UINT id)
{
    for (int i = 0; i < 3; ++i)
    {
        if (kSelQeChoiceIds[i] == (int)id)
        {
            m_bSign = IsDlgButtonChecked(IDC_SELQE_SIGN) == BST_CHECKED;
            Result = i + 1;
            EndDialog(IDOK);
            return;
        }
    }
}

void CSelQeDlg::OnCancel()
{
    Result = 0;
    CDialog::OnCancel();
}

void CSelQeDlg::OnDestroy()
{
    DialogOnDestroy(this);
}
