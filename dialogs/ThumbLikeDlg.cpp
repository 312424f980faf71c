#include "ThumbLikeDlg.h"

#include "SettingsFile.h"
#include "ThumbLikeDlgIds.h"

CThumbLikeDlg::CThumbLikeDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

void CThumbLikeDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_LIKE_TITLE, m_strTitle);
    DDX_Text(pDX, IDC_LIKE_FOLDER, m_strFolder);
}

BOOL CThumbLikeDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CString caption = IniGetStringDefault("Thumb", "LikeTitle", "お気に入り画像フォルダの設定");
    if (!caption.IsEmpty())
        SetWindowText(caption);
    return TRUE;
}
