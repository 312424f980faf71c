#include "SelDlg.h"

#include "DialogOnDestroy.h"
#include "PromptDialogIds.h"
#include "Roles.h"

static_assert(CSelDlg::IDD == IDD_SEL_DLG, "the three-button choice's resource");

namespace {

const int kSelChoiceIds[3] = {IDC_CHOICE_FIRST, IDC_CHOICE_SECOND, IDC_CHOICE_THIRD};

} // namespace

BEGIN_MESSAGE_MAP(CSelDlg, CDialog)
    ON_WM_DESTROY()
    ON_CONTROL_RANGE(BN_CLICKED, IDC_CHOICE_FIRST, IDC_CHOICE_THIRD, OnChoice)
END_MESSAGE_MAP()

CSelDlg::CSelDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

BOOL CSelDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_faces.Attach(this, 0, IDC_CHOICE_FIRST, m_nIcon[0]);
    m_faces.Attach(this, 1, IDC_CHOICE_SECOND, m_nIcon[1]);
    if (!m_strTitle.IsEmpty())
        SetWindowText(m_strTitle);
    SetDlgItemText(IDC_CHOICE_MESSAGE, m_strMessage);
    for (int i = 0; i < 3; ++i)
    {
        SetDlgItemText(kSelChoiceIds[i], m_strChoice[i]);
        if (m_strChoice[i].IsEmpty())
            ::ShowWindow(::GetDlgItem(m_hWnd, kSelChoiceIds[i]), SW_HIDE);
    }
    Result = 3;
    Roles::Board().EnterModalDialogState(m_hWnd);
    return TRUE;
}

void CSelDlg::OnChoice(UINT id)
{
    for (int i = 0; i < 3; ++i)
    {
        if (kSelChoiceIds[i] == (int)id)
        {
            Result = i + 1;
            EndDialog(IDOK);
            return;
        }
    }
}

void CSelDlg::OnCancel()
{
    Result = 3;
    CDialog::OnCancel();
}

void CSelDlg::OnDestroy()
{
    DialogOnDestroy(this);
}
