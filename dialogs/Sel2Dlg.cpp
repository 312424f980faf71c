#include "Sel2Dlg.h"

#include "PromptDialogIds.h"

static_assert(CSel2Dlg::IDD == IDD_SEL2_DLG, "the save question's resource");

namespace {

const int kSel2ChoiceIds[3] = {IDC_CHOICE_FIRST, IDC_CHOICE_SECOND, IDC_CHOICE_THIRD};

} // namespace

CSel2Dlg::CSel2Dlg(CWnd* pParent) : CChoiceDlg(IDD, pParent, kSel2ChoiceIds, 3) {}

void CSel2Dlg::InitChoices()
{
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
}
