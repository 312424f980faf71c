#include "FileSaveDlg.h"

#include "DialogOnDestroy.h"
#include "PromptDialogIds.h"
#include "Roles.h"

static_assert(CFileSaveDlg::IDD == IDD_FILESAVE_DLG, "the picture save dialog's resource");

BEGIN_MESSAGE_MAP(CFileSaveDlg, CDialog)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CFileSaveDlg::CFileSaveDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

BOOL CFileSaveDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (const char* type : {"ビットマップ(*.bmp)", "JPEG (*.jpg,*.jpeg)", "Portable Network Graphics (*.png)"})
        SendDlgItemMessage(IDC_SAVE_TYPE, CB_ADDSTRING, 0, (LPARAM)type);
    SendDlgItemMessage(IDC_SAVE_TYPE, CB_SETCURSEL, 0, 0);
    SetDlgItemText(IDC_SAVE_FOLDER, m_strFolder);
    SetDlgItemText(IDC_SAVE_NAME, m_strFileName);
    Roles::Board().EnterModalDialogState(m_hWnd);
    return TRUE;
}

void CFileSaveDlg::OnOK()
{
    const int selected = (int)SendDlgItemMessage(IDC_SAVE_TYPE, CB_GETCURSEL, 0, 0);
    TypeIndex = selected >= 0 ? selected : 0;
    GetDlgItemText(IDC_SAVE_NAME, m_strFileName);
    CDialog::OnOK();
}

void CFileSaveDlg::OnDestroy()
{
    DialogOnDestroy(this);
}
