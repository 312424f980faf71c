#include "SelFolderDlg.h"

#include "PromptDialogIds.h"
#include "SelectFolder.h"
#include "SettingsFile.h"

static_assert(CSelFolderDlg::IDD == IDD_SELFOLDER_DLG, "the folder choice's resource");

BEGIN_MESSAGE_MAP(CSelFolderDlg, CDialog)
    ON_BN_CLICKED(IDC_SELFOLDER_BROWSE, OnBrowse)
END_MESSAGE_MAP()

CSelFolderDlg::CSelFolderDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

BOOL CSelFolderDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_SELFOLDER_MESSAGE, m_strMessage);
    SetDlgItemText(IDC_SELFOLDER_FOLDER, m_strFolder);
    return TRUE;
}

void CSelFolderDlg::OnBrowse()
{
    CString folder;
    GetDlgItemText(IDC_SELFOLDER_FOLDER, folder);
    if (CSelectFolder::Browse(folder, "フォルダを選択してください", m_hWnd) && !folder.IsEmpty())
    {
        SetDlgItemText(IDC_SELFOLDER_FOLDER, folder);
        m_bChanged = TRUE;
    }
}

void CSelFolderDlg::OnOK()
{
    GetDlgItemText(IDC_SELFOLDER_FOLDER, m_strFolder);
    if (m_bChanged)
        IniWriteString("Thumb", "GraphicsFolder", m_strFolder);
    m_bChanged = FALSE;
    CDialog::OnOK();
}
