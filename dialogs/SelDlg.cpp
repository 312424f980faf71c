#include "SelDlg.h"

#include "PromptDialogIds.h"

static_assert(CSelDlg::IDD == IDD_SEL_DLG, "the three-button choice's resource");

namespace {

const int kSelChoiceIds[3] = {IDC_CHOICE_FIRST, IDC_CHOICE_SECOND, IDC_CHOICE_THIRD};

} // namespace

CSelDlg::CSelDlg(CWnd* pParent) : CChoiceDlg(IDD, pParent, kSelChoiceIds, 3) {}

void CSelDlg::InitChoices()
{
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
}
