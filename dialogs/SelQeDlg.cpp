#include "SelQeDlg.h"

#include "MainToolbar.h"
#include "PromptDialogIds.h"
#include "Roles.h"

static_assert(CSelQeDlg::IDD == IDD_SELQE_DLG, "the save and print choice's resource");

namespace {

const int kSelQeChoiceIds[3] = {IDC_CHOICE_FIRST, IDC_CHOICE_SECOND, IDC_CHOICE_THIRD};

} // namespace

CSelQeDlg::CSelQeDlg(CWnd* pParent) : CChoiceDlg(IDD, pParent, kSelQeChoiceIds, 0) {}

void CSelQeDlg::InitChoices()
{
    if (!m_strTitle.IsEmpty())
        SetWindowText(m_strTitle);
    if (!m_strMessage.IsEmpty())
        SetDlgItemText(IDC_CHOICE_MESSAGE, m_strMessage);
    CheckDlgButton(IDC_SELQE_SIGN, m_bSign ? BST_CHECKED : BST_UNCHECKED);
    // Without a signature button there is no signature to add.
    if (!Roles::Toolbar().HasButton("Sign"))
    {
        ::ShowWindow(::GetDlgItem(m_hWnd, IDC_SELQE_SIGN), SW_HIDE);
        SetDlgItemText(IDC_CHOICE_MESSAGE, "デスクトップ画面の保存と印刷を行います。");
    }
}

void CSelQeDlg::OnChosen(int)
{
    m_bSign = IsDlgButtonChecked(IDC_SELQE_SIGN) == BST_CHECKED;
}
