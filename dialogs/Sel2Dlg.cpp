#include "Sel2Dlg.h"

#include "DialogOnDestroy.h"
#include "PromptDialogIds.h"
#include "Roles.h"

static_assert(CSel2Dlg::IDD == IDD_SEL2_DLG, "the save question's resource");

namespace {

const int kSel2ChoiceIds[3] = {IDC_CHOICE_FIRST, IDC_CHOICE_SECOND, IDC_CHOICE_THIRD};

} // namespace

BEGIN_MESSAGE_MAP(CSel2Dlg, CDialog)
    ON_WM_DESTROY()
    ON_CONTROL_RANGE(BN_CLICKED, IDC_CHOICE_FIRST, IDC_CHOICE_THIRD, OnChoice)
END_MESSAGE_MAP()

CSel2Dlg::CSel2Dlg(CWnd* pParent) : CDialog(IDD, pParent) {}

BOOL CSel2Dlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (int i = 0; i < 3; ++i)
    {
        m_faces.Attach(this, i, kSel2ChoiceIds[i], m_nIcon[i]);
        if (!m_strChoice[i].IsEmpty())
            SetDlgItemText(kSel2ChoiceIds[i], m_strChoice[i]);
    }
    if (!m_strTitle.IsEmpty())
        SetWindowText(m_strTitle);
    if (!m_strMessage.IsEmpty())
        SetDlgItemText(IDC_CHOICE_MESSAGE, m_strMessage);
    Result = 3;
    Roles::Board().EnterModalDialogState(m_hWnd);
    return TRUE;
}

void CSel2Dlg::OnChoice(UINT id)
{
    for (int i = 0; i < 3; ++i)
    {
        if (kSel2ChoiceIds[i] == (int)id)
        {
            Result = i + 1;
            EndDialog(IDOK);
            return;
        }
    }
}

void CSel2Dlg::OnCancel()
{
    Result = 3;
    CDialog::OnCancel();
}

void CSel2Dlg::OnDestroy()
{
    DialogOnDestroy(this);
}
