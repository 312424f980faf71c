#include "UpdateDlg.h"

#include "PackageCopy.h"
#include "UpdateApp.h"
#include "UpdateHelpers.h"
#include "UpdateNames.h"

#include <shellapi.h>

BEGIN_MESSAGE_MAP(CUpdateDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
    ON_WM_DESTROY()
    ON_BN_CLICKED(IDC_BROWSE, OnBrowse)
END_MESSAGE_MAP()

CUpdateDlg::CUpdateDlg(CWnd* pParent) : CDialog(IDD, pParent), bDeletePackage(TRUE)
{
    m_hIcon = AfxGetApp()->LoadIcon(IDR_MAINFRAME);
}

void CUpdateDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_INSTALL_FOLDER, m_strInstallFolder);
    DDX_Text(pDX, IDC_DESCRIPTION, m_strDescription);
}

BOOL CUpdateDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);

    CString caption;
    caption.Format("%s アップデート プログラム", kProductName);
    SetWindowText(caption);
    bDeletePackage = TRUE;
    m_strDescription.Format("%s Ver4.0.x から Ver4.0.7へアップデートします。\n\n"
                            "現在 %s のインストールされているフォルダは、以下の通りですか？\n"
                            "インストール先が異なる場合は、「参照」をクリックしてフォルダを指定し直してください。",
                            kProductName, kProductName);
    m_strInstallFolder = GetOSBitness() == 64 ? kDefaultFolder64 : kDefaultFolder32;
    UpdateData(FALSE);

    if (HWND note = ::FindWindowA(kStickyNoteClass, NULL))
        ::PostMessageA(note, WM_CLOSE, 0, 0);
    return TRUE;
}

void CUpdateDlg::OnBrowse()
{
    CFileDialog dlg(TRUE, "exe", kMainProgramFile, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, "*.exe|*.exe||", this);
    dlg.m_ofn.lpstrInitialDir = kDefaultFolder32;
    if (dlg.DoModal() != IDOK)
        return;
    m_strInstallFolder = CutToFolder(dlg.GetPathName());
    UpdateData(FALSE);
}

CString CUpdateDlg::TakeInstallFolder()
{
    UpdateData(TRUE);
    m_strInstallFolder.Trim();
    while (m_strInstallFolder.GetLength() > 0 && m_strInstallFolder[m_strInstallFolder.GetLength() - 1] == '\\')
        m_strInstallFolder = m_strInstallFolder.Left(m_strInstallFolder.GetLength() - 1);
    return m_strInstallFolder;
}

void CUpdateDlg::OnOK()
{
    // What the user sees in the edit is what gets checked and updated.
    const CString folder = TakeInstallFolder();
    const CString installed = folder + "\\" + kMainProgramFile;
    const int b = GetFileDateNumber(installed);
    const int c = GetFileCreateTimeNumber(installed);
    const int d = GetFileDateNumber(GetUpdaterFolderFile(kMainProgramFile));

    CString text;
    if (::FindWindowA(kMainWindowClass, NULL) != NULL)
    {
        text.Format("起動中の%sを終了してください。終了後、再度アップデートを行ってください", kProductName);
        AfxMessageBox(text, MB_OK);
        // The retry this asks for needs the package.
        bDeletePackage = FALSE;
        return;
    }
    if (b == d)
    {
        MessageBox("最新版にアップデートされています", kProductName, MB_OK);
        bDeletePackage = TRUE;
        return;
    }
    if (IsUpdatableBuild(b, c))
    {
        if (!UpdateInstalledFiles())
        {
            bDeletePackage = FALSE;
            return;
        }
        OfferCleanup();
        text.Format(" %s のバージョンアップに成功しました。", kProductName);
        MessageBox(text, kProductName, MB_OK);
        bDeletePackage = TRUE;
        EndDialog(IDOK);
        return;
    }
    text.Format("コピーすべき %s は、妥当なEXEではありません。\n"
                "このメッセージが消えないときは、元の %s を再インストール後、やり直してください",
                kMainProgramFile, kProductName);
    MessageBox(text, kProductName, MB_OK);
    bDeletePackage = FALSE;
}

void CUpdateDlg::WaitForStickyNoteToClose()
{
    // It was asked to close when the dialog opened; its files may be in use
    // until its window is gone.
    HWND note = ::FindWindowA(kStickyNoteClass, NULL);
    if (note == NULL)
        return;
    ::PostMessageA(note, WM_CLOSE, 0, 0);
    for (int waited = 0; waited < 5000 && ::FindWindowA(kStickyNoteClass, NULL) != NULL; waited += 100)
        ::Sleep(100);
}

bool CUpdateDlg::UpdateInstalledFiles()
{
    WaitForStickyNoteToClose();
    PackageCopyResult r = CopyPackageFiles(CutToFolder(GetUpdaterFolderFile("")), m_strInstallFolder);
    CString text;
    switch (r.status)
    {
    case PackageCopyResult::kCopied:
        return true;
    case PackageCopyResult::kBadPath:
        text.Format("%s の行「%s」は、インストール先のフォルダの外を指しています。\n"
                    "アップデートを中止しました。何も変更されていません。",
                    kSetupListName, (LPCSTR)r.subject);
        break;
    case PackageCopyResult::kMissingFile:
        text.Format("アップデートに必要なファイル %s がありません。\n"
                    "アップデートを中止しました。何も変更されていません。",
                    (LPCSTR)r.subject);
        break;
    case PackageCopyResult::kCopyFailed:
        text.Format("%s をコピーできませんでした。%s は元のままです。\n"
                    "使用中のプログラムを終了してから、再度アップデートを行ってください。",
                    (LPCSTR)r.subject, kProductName);
        break;
    }
    MessageBox(text, kProductName, MB_OK | MB_ICONEXCLAMATION);
    return false;
}

void CUpdateDlg::OfferCleanup()
{
    if (MessageBox("新しいツールバーに変更してもよろしいでしょうか？\n"
                   "ツールバーを変更されている場合はツールバーの設定をしなおす必要があります。",
                   "確認", MB_YESNO) != IDYES)
        return;
    // By full path from the install folder only: never a program of the
    // same name on the search path or in the current folder.
    CString cleanup = m_strInstallFolder + "\\" + kCleanupProgram;
    if (::GetFileAttributesA(cleanup) == INVALID_FILE_ATTRIBUTES)
        return;
    SHELLEXECUTEINFOA sei = {};
    sei.cbSize = sizeof(sei);
    sei.fMask = SEE_MASK_FLAG_NO_UI;
    sei.hwnd = m_hWnd;
    sei.lpVerb = "open";
    sei.lpFile = cleanup;
    sei.lpDirectory = m_strInstallFolder;
    sei.nShow = SW_SHOWNORMAL;
    if (!::ShellExecuteExA(&sei))
    {
        // Told, not tried again: the update itself is done.
        CString text;
        text.Format("%sを起動できませんでした。（エラー %lu）", kCleanupProgram,
                    static_cast<unsigned long>(reinterpret_cast<INT_PTR>(sei.hInstApp)));
        MessageBox(text, kProductName, MB_OK | MB_ICONEXCLAMATION);
    }
}

void CUpdateDlg::OnPaint()
{
    if (!IsIconic())
    {
        CDialog::OnPaint();
        return;
    }
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, (WPARAM)dc.GetSafeHdc(), 0);
    CRect rect;
    GetClientRect(&rect);
    int x = (rect.Width() - ::GetSystemMetrics(SM_CXICON) + 1) / 2;
    int y = (rect.Height() - ::GetSystemMetrics(SM_CYICON) + 1) / 2;
    dc.DrawIcon(x, y, m_hIcon);
}

HCURSOR CUpdateDlg::OnQueryDragIcon()
{
    return (HCURSOR)m_hIcon;
}

void CUpdateDlg::OnDestroy()
{
    CDialog::OnDestroy();
    if (bDeletePackage)
        DeletePackage();
}

void CUpdateDlg::DeletePackage()
{
    // Only what the list names, and the list itself: the folder may hold
    // other files of the user's.
    const CString folder = CutToFolder(GetUpdaterFolderFile(""));
    WIN32_FIND_DATAA fd;
    HANDLE find = ::FindFirstFileA(folder + "\\*.*", &fd);
    if (find != INVALID_HANDLE_VALUE)
    {
        do
        {
            if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 && LookupSetupName(fd.cFileName) >= 0)
                ::DeleteFileA(folder + "\\" + fd.cFileName);
        } while (::FindNextFileA(find, &fd));
        ::FindClose(find);
    }
    ::DeleteFileA(GetUpdaterFolderFile(kSetupListName));
}
