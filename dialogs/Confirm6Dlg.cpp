#include "Confirm6Dlg.h"

#include "ClearConfirmIds.h"
#include "GlobalState.h"
#include "Roles.h"
#include "resource.h"

static_assert(CConfirm6Dlg::IDD == IDD_CONFIRM6_DLG, "the clear choice's resource");

namespace {

const int kConfirm6ChoiceIds[CConfirm6Dlg::CHOICE_COUNT] = {
    IDC_CONFIRM_CHOICE1, IDC_CONFIRM_CHOICE2, IDC_CONFIRM_CHOICE3, IDC_CONFIRM_CHOICE4, IDC_CONFIRM_CHOICE5};

} // namespace

BEGIN_MESSAGE_MAP(CConfirm6Dlg, CDialog)
    ON_WM_DESTROY()
    ON_CONTROL_RANGE(BN_CLICKED, IDC_CONFIRM_CHOICE1, IDC_CONFIRM_CHOICE5, OnChoice)
    ON_BN_CLICKED(IDC_CONFIRM_CANCEL, OnCancelButton)
END_MESSAGE_MAP()

CConfirm6Dlg::CConfirm6Dlg(CWnd* pParent) : CDialog(IDD, pParent) {}

BOOL CConfirm6Dlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (int i = 0; i < CHOICE_COUNT; ++i)
        m_faces.Attach(this, i, kConfirm6ChoiceIds[i], m_nIcon[i]);
    m_faces.Attach(this, CHOICE_COUNT, IDC_CONFIRM_CANCEL, m_nCancelIcon);

    if (CWinApp* app = AfxGetApp())
    {
        if (HICON icon = app->LoadIcon(IDR_MAINFRAME))
        {
            SetIcon(icon, TRUE);
            SetIcon(icon, FALSE);
        }
    }
    SetWindowText(m_strCaption);
    SetDlgItemText(IDC_CONFIRM_MESSAGE, m_strMessage);
    for (int i = 0; i < CHOICE_COUNT; ++i)
    {
        SetDlgItemText(kConfirm6ChoiceIds[i], m_strChoice[i]);
        if (m_strChoice[i].IsEmpty())
            ::ShowWindow(::GetDlgItem(m_hWnd, kConfirm6ChoiceIds[i]), SW_HIDE);
    }
    SetDlgItemText(IDC_CONFIRM_CANCEL, m_strCancel);
    if (m_strCancel.IsEmpty())
        ::ShowWindow(::GetDlgItem(m_hWnd, IDC_CONFIRM_CANCEL), SW_HIDE);
    m_nResult = 0;

    // All pages and the background picture belong to the whiteboard.
    const int mode = GetBoardMode();
    if (mode == TransBoard || mode == TransCapture)
    {
        ::EnableWindow(::GetDlgItem(m_hWnd, IDC_CONFIRM_CHOICE1), FALSE);
        ::EnableWindow(::GetDlgItem(m_hWnd, IDC_CONFIRM_CHOICE5), FALSE);
    }
    Roles::Board().EnterModalDialogState(m_hWnd);
    return TRUE;
}

void CConfirm6Dlg::OnChoice(UINT id)
{
    for (int i = 0; i < CHOICE_COUNT; ++i)
    {
        if (kConfirm6ChoiceIds[i] == static_cast<int>(id))
        {
            m_nResult = i + 1;
            OnOK();
            return;
        }
    }
}

void CConfirm6Dlg::OnCancelButton()
{
    OnCancel();
}

void CConfirm6Dlg::OnCancel()
{
    // The caller reads the result, not the dialog's end code.
    m_nResult = 0;
    OnOK();
}

void CConfirm6Dlg::OnDestroy()
{
    Roles::Board().LeaveModalDialogState();
    CDialog::OnDestroy();
}
