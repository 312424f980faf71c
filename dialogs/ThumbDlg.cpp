#include "ThumbDlg.h"

#include "ImageFiles.h"
#include "Roles.h"
#include "SettingsFile.h"
#include "StampDialogIds.h"

#include <vector>

BEGIN_MESSAGE_MAP(CPictureListDlg, CDialog)
    ON_WM_DESTROY()
    ON_EN_CHANGE(IDC_PICTURE_FOLDER, OnFolderChange)
END_MESSAGE_MAP()

void FillPictureList(CWnd& dialog, const char* folder)
{
    dialog.SendDlgItemMessage(IDC_PICTURE_FILES, LB_RESETCONTENT);
    if (folder == nullptr || *folder == '\0')
        return;
    CString pattern;
    pattern.Format("%s\\*.*", folder);
    WIN32_FIND_DATAA found;
    HANDLE find = ::FindFirstFileA(pattern, &found);
    if (find == INVALID_HANDLE_VALUE)
        return;
    do
    {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 && IsImageFileName(found.cFileName))
            dialog.SendDlgItemMessage(IDC_PICTURE_FILES, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(found.cFileName));
    } while (::FindNextFileA(find, &found));
    ::FindClose(find);
}

void ReadChosenPictures(const CWnd& dialog, CStringArray& names)
{
    names.RemoveAll();
    const int count = static_cast<int>(dialog.SendDlgItemMessage(IDC_PICTURE_FILES, LB_GETCOUNT));
    for (int i = 0; i < count; ++i)
    {
        if (dialog.SendDlgItemMessage(IDC_PICTURE_FILES, LB_GETSEL, i) <= 0)
            continue;
        const int length = static_cast<int>(dialog.SendDlgItemMessage(IDC_PICTURE_FILES, LB_GETTEXTLEN, i));
        std::vector<char> text(length > 0 ? length + 1 : 1, '\0');
        dialog.SendDlgItemMessage(IDC_PICTURE_FILES, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()));
        names.Add(CString(text.data()));
    }
}

BOOL CPictureListDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_strFolder.IsEmpty() && StartsInStampFolder())
        m_strFolder = IniGetString("Thumb", "StampFolder", "");
    SetDlgItemText(IDC_PICTURE_FOLDER, m_strFolder);
    FillPictureList(*this, m_strFolder);
    SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    Roles::Board().EnterModalDialogState(NULL);
    return TRUE;
}

void CPictureListDlg::OnFolderChange()
{
    GetDlgItemText(IDC_PICTURE_FOLDER, m_strFolder);
    FillPictureList(*this, m_strFolder);
}

void CPictureListDlg::OnOK()
{
    GetDlgItemText(IDC_PICTURE_FOLDER, m_strFolder);
    ReadChosenPictures(*this, m_chosenNames);
    CDialog::OnOK();
}

BEGIN_MESSAGE_MAP(CThumbDlg, CPictureListDlg)
    ON_BN_CLICKED(IDC_PICTURE_ROTATE, OnRotate)
END_MESSAGE_MAP()

BOOL CThumbDlg::OnInitDialog()
{
    CPictureListDlg::OnInitDialog();
    if (CWnd* rotate = GetDlgItem(IDC_PICTURE_ROTATE))
        rotate->ShowWindow(m_bRotateButton ? SW_SHOW : SW_HIDE);
    return TRUE;
}

void CThumbDlg::OnRotate()
{
    m_nAngle = (m_nAngle + 90) % 360;
    CString caption;
    caption.Format("回転 %d°", m_nAngle);
    SetDlgItemText(IDC_PICTURE_ROTATE, caption);
}

void CPictureListDlg::OnDestroy()
{
    Roles::Board().LeaveModalDialogState();
    CDialog::OnDestroy();
}
