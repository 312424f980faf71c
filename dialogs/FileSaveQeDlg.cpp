#include "FileSaveQeDlg.h"

#include "DialogOnDestroy.h"
#include "PageDrawing.h"
#include "PromptDialogIds.h"
#include "Roles.h"
#include "SelectFolder.h"
#include "SettingsFile.h"

static_assert(CFileSaveQeDlg::IDD == IDD_FILESAVEQE_DLG, "the quick picture save dialog's resource");

BEGIN_MESSAGE_MAP(CFileSaveQeDlg, CDialog)
    ON_WM_DESTROY()
    ON_BN_CLICKED(IDC_SAVE_BROWSE, OnBrowse)
END_MESSAGE_MAP()

CFileSaveQeDlg::CFileSaveQeDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

BOOL CFileSaveQeDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (const char* type : {"JPEG (*.jpg,*.jpeg)", "ﾋﾞｯﾄﾏｯﾌﾟ (*.bmp)", "Portable Network Graphics (*.png)"})
        SendDlgItemMessage(IDC_SAVE_TYPE, CB_ADDSTRING, 0, (LPARAM)type);
    SendDlgItemMessage(IDC_SAVE_TYPE, CB_SETCURSEL, 0, 0);
    SetDlgItemText(IDC_SAVE_FOLDER, m_strFolder);
    SetDlgItemText(IDC_SAVE_NAME, m_strFileName);

    // Over the board, above everything.
    CRect rect;
    GetWindowRect(&rect);
    RECT over = {0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    if (ghAnnWnd != NULL && ::IsWindow(ghAnnWnd))
        ::GetWindowRect(ghAnnWnd, &over);
    const int x = over.left + (over.right - over.left - rect.Width()) / 2;
    const int y = over.top + (over.bottom - over.top - rect.Height()) / 2;
    SetWindowPos(&wndTopMost, x, y, 0, 0, SWP_NOSIZE);
    Roles::Board().EnterModalDialogState(m_hWnd);
    return TRUE;
}

void CFileSaveQeDlg::OnBrowse()
{
    CString folder;
    GetDlgItemText(IDC_SAVE_FOLDER, folder);
    if (CSelectFolder::Browse(folder, "フォルダを選択してください", m_hWnd) && !folder.IsEmpty())
        SetDlgItemText(IDC_SAVE_FOLDER, folder);
}

void CFileSaveQeDlg::OnOK()
{
    const int selected = (int)SendDlgItemMessage(IDC_SAVE_TYPE, CB_GETCURSEL, 0, 0);
    TypeIndex = selected >= 0 ? selected : 0;
    GetDlgItemText(IDC_SAVE_FOLDER, m_strFolder);
    GetDlgItemText(IDC_SAVE_NAME, m_strFileName);
    IniWriteString("Thumb", "GraphicsFolder", m_strFolder);
    CDialog::OnOK();
}

void CFileSaveQeDlg::OnDestroy()
{
    DialogOnDestroy(this);
}
