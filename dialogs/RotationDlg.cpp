#include "RotationDlg.h"

#include "PromptDialogIds.h"

static_assert(CRotationDlg::IDD == IDD_ROTATION_DLG, "the turn choice's resource");

BEGIN_MESSAGE_MAP(CRotationDlg, CDialog)
    ON_BN_CLICKED(IDC_ROTATE_ANGLE_CHOICE, OnAngleChoice)
    ON_CONTROL(EN_SETFOCUS, IDC_ROTATE_ANGLE, OnAngleFocus)
END_MESSAGE_MAP()

CRotationDlg::CRotationDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

void CRotationDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_ROTATE_RIGHT90, Choice);
    DDX_Text(pDX, IDC_ROTATE_ANGLE, m_nAngle);
    DDV_MinMaxInt(pDX, m_nAngle, -359, 359);
}

void CRotationDlg::OnAngleChoice()
{
    ::SetFocus(::GetDlgItem(m_hWnd, IDC_ROTATE_ANGLE));
}

void CRotationDlg::OnAngleFocus()
{
    // The group's ids are not in one numeric run.
    for (int id : {IDC_ROTATE_RIGHT90, IDC_ROTATE_180, IDC_ROTATE_FLIP_V, IDC_ROTATE_LEFT90, IDC_ROTATE_FLIP_H})
        CheckDlgButton(id, BST_UNCHECKED);
    CheckDlgButton(IDC_ROTATE_ANGLE_CHOICE, BST_CHECKED);
}
