#include "ConfirmRadioDlg.h"

#include "ClearConfirmIds.h"
#include "Roles.h"

static_assert(CConfirmRadioDlg::IDD == IDD_CONFIRM_RADIO_DLG, "the clear settings' resource");

namespace {

const int kConfirmRadioIds[CConfirmRadioDlg::CHOICE_COUNT] = {IDC_CONFIRM_CHOICE1, IDC_CONFIRM_CHOICE2,
                                                              IDC_CONFIRM_CHOICE3, IDC_CONFIRM_CHOICE4};
const int kConfirmRadioIconSize = 32;

} // namespace

int ClearChoiceIcon(int choice)
{
    switch (choice)
    {
    case 1:
        return 151;
    case 2:
        return 158;
    case 3:
        return 578;
    case 4:
        return 521;
    default:
        return 201;
    }
}

BEGIN_MESSAGE_MAP(CConfirmRadioDlg, CDialog)
    ON_WM_DESTROY()
    ON_CONTROL_RANGE(BN_CLICKED, IDC_CONFIRM_CHOICE1, IDC_CONFIRM_CHOICE4, OnChoice)
    ON_BN_CLICKED(IDC_CONFIRM_CANCEL, OnCancelButton)
END_MESSAGE_MAP()

CConfirmRadioDlg::CConfirmRadioDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

BOOL CConfirmRadioDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (int i = 0; i < CHOICE_COUNT; ++i)
    {
        m_faces[i].SubclassDlgItem(kConfirmRadioIds[i], this);
        if (m_nIcon[i] != 0)
            m_faces[i].SetIconIds(m_nIcon[i], 0, kConfirmRadioIconSize, kConfirmRadioIconSize);
        SetDlgItemText(kConfirmRadioIds[i], m_strChoice[i]);
    }
    SetDlgItemText(IDC_CONFIRM_MESSAGE, m_strMessage);
    ReleaseAllChoices();
    if (m_nChoice >= 1 && m_nChoice <= CHOICE_COUNT)
        m_faces[m_nChoice - 1].SetChecked(TRUE);
    Roles::Board().EnterModalDialogState(m_hWnd);
    return TRUE;
}

void CConfirmRadioDlg::ReleaseAllChoices()
{
    for (CButtonRadioST& face : m_faces)
        face.SetChecked(FALSE);
}

void CConfirmRadioDlg::OnChoice(UINT id)
{
    for (int i = 0; i < CHOICE_COUNT; ++i)
    {
        if (kConfirmRadioIds[i] == static_cast<int>(id))
        {
            ReleaseAllChoices();
            m_nChoice = i + 1;
            m_faces[i].SetChecked(TRUE);
            return;
        }
    }
}

void CConfirmRadioDlg::OnCancelButton()
{
    OnCancel();
}

void CConfirmRadioDlg::OnCancel()
{
    // The caller reads the choice, not the dialog's end code.
    m_nChoice = 0;
    CDialog::OnOK();
}

void CConfirmRadioDlg::OnDestroy()
{
    Roles::Board().LeaveModalDialogState();
    CDialog::OnDestroy();
}
