#include "LauncherDialogs.h"

#include "GlobalState.h"
#include "ModalDialog.h"
#include "MouseWnd.h"
#include "PathHelpers.h"
#include "ShellHelpers.h"
#include "ToolCursors.h"

#include <shellapi.h>

namespace {

// A shortcut's target in place of the shortcut; false when it is one whose
// target cannot be read.
bool FollowLauncherShortcut(CString& path)
{
    if (!IsShellLink(path))
        return true;
    char target[MAX_PATH] = "";
    if (!ResolveShortcut(path, target, MAX_PATH) || target[0] == '\0')
        return false;
    path = target;
    return true;
}

bool IsLauncherFolder(const char* path)
{
    const DWORD attributes = ::GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

} // namespace

CString LastDroppedFile(HDROP drop)
{
    CString last;
    const UINT count = ::DragQueryFileA(drop, 0xFFFFFFFF, NULL, 0);
    for (UINT i = 0; i < count; ++i)
    {
        char name[MAX_PATH] = "";
        if (::DragQueryFileA(drop, i, name, MAX_PATH) > 0)
            last = name;
    }
    return last;
}

// ---- CAppDragFolderDlg ------------------------------------------------------

BEGIN_MESSAGE_MAP(CAppDragFolderDlg, CDialog)
    ON_WM_DROPFILES()
    ON_WM_DESTROY()
    ON_BN_CLICKED(IDC_APP_DRAG_BROWSE, OnBrowse)
END_MESSAGE_MAP()

CAppDragFolderDlg::CAppDragFolderDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CAppDragFolderDlg::~CAppDragFolderDlg() = default;

void CAppDragFolderDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_APP_DRAG_PATH, m_strPath);
}

BOOL CAppDragFolderDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    EnterModalDialogState(m_hWnd);
    return TRUE;
}

void CAppDragFolderDlg::OnDestroy()
{
    LeaveModalDialogState();
    CDialog::OnDestroy();
}

void CAppDragFolderDlg::OnDropFiles(HDROP hDropInfo)
{
    CString path = LastDroppedFile(hDropInfo);
    if (!path.IsEmpty() && FollowLauncherShortcut(path))
    {
        m_strPath = path;
        UpdateData(FALSE);
    }
    ::DragFinish(hDropInfo);
}

void CAppDragFolderDlg::OnBrowse()
{
    CFileDialog dialog(TRUE, "exe", "C:\\Program Files\\Adobe\\acrobat.*", OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                       "EXE (*.exe)|*.exe||", this);
    if (dialog.DoModal() != IDOK)
        return;
    m_strPath = dialog.GetPathName();
    UpdateData(FALSE);
}

// ---- CAppSelectOneDlg -------------------------------------------------------

BEGIN_MESSAGE_MAP(CAppSelectOneDlg, CDialog)
    ON_WM_DROPFILES()
    ON_BN_CLICKED(IDC_APP_SELECT_BROWSE, OnBrowse)
END_MESSAGE_MAP()

CAppSelectOneDlg::CAppSelectOneDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CAppSelectOneDlg::~CAppSelectOneDlg() = default;

void CAppSelectOneDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_APP_SELECT_NAME, m_strName);
    DDX_Text(pDX, IDC_APP_SELECT_PATH, m_strPath);
}

BOOL CAppSelectOneDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (GetToolType() != ToolMouseMode)
        SwitchToMouseMode();
    return TRUE;
}

void CAppSelectOneDlg::OnDropFiles(HDROP hDropInfo)
{
    CString path = LastDroppedFile(hDropInfo);
    ::DragFinish(hDropInfo);
    if (path.IsEmpty())
        return;
    if (IsLauncherFolder(path))
    {
        AfxMessageBox("フォルダです。\nアプリケーションを指定してください。");
        return;
    }
    const bool link = IsShellLink(path);
    if (!FollowLauncherShortcut(path) || (link && IsInstallerShortcut(path)))
    {
        AfxMessageBox("特殊なショートカットファイルです。\nファイル参照ボタンからアプリケーションを指定してください。");
        // The name keeps whatever the user typed.
        m_strPath.Empty();
        SetDlgItemText(IDC_APP_SELECT_PATH, "");
        return;
    }
    m_strPath = path;
    m_strName = GetFileTitleOfPath(path);
    UpdateData(FALSE);
}

void CAppSelectOneDlg::OnBrowse()
{
    UpdateData(TRUE);
    CFileDialog dialog(TRUE, NULL, NULL, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       "アプリケーション(*.exe)|*.exe|All Files (*.*)|*.*|", this);
    if (dialog.DoModal() != IDOK)
        return;
    m_strPath = dialog.GetPathName();
    m_strName = GetFileTitleOfPath(m_strPath);
    UpdateData(FALSE);
}
