#include "CMainFrame.h"

#include "CMemoApp.h"
#include "CMemoWnd.h"
#include "MemoFiles.h"
#include "MemoHandOver.h"
#include "MemoMessages.h"
#include "resource.h"

#include <cstring>

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_COPYDATA()
    ON_MESSAGE(WM_TRAY_NOTIFY, OnTrayNotify)
    ON_COMMAND(ID_TRAY_EXIT, OnExit)
    ON_COMMAND(ID_TRAY_COLOR, OnColor)
    ON_COMMAND(ID_TRAY_MONO, OnMono)
    ON_COMMAND(ID_TRAY_SHOW_ALL, OnShowAll)
    ON_COMMAND(ID_TRAY_HIDE_ALL, OnHideAll)
END_MESSAGE_MAP()

CMainFrame::CMainFrame() : m_pHead(NULL), m_pTail(NULL), m_nCount(0), m_bTrayIcon(FALSE), m_bAskingExit(FALSE)
{
    std::memset(&m_trayIcon, 0, sizeof m_trayIcon);
}

CMainFrame::~CMainFrame()
{
    HideAllMemos();
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_trayIcon.cbSize = sizeof m_trayIcon;
    m_trayIcon.hWnd = m_hWnd;
    m_trayIcon.uID = 0;
    m_trayIcon.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    m_trayIcon.uCallbackMessage = WM_TRAY_NOTIFY;
    m_trayIcon.hIcon = ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDI_MEMO_TRAY));
    lstrcpynA(m_trayIcon.szTip, "手書きメモ", 64);
    if (!::Shell_NotifyIconA(NIM_ADD, &m_trayIcon))
    {
        ::MessageBoxA(NULL, "アイコン追加に失敗しました", NULL, MB_OK);
        return -1;
    }
    m_bTrayIcon = TRUE;
    return 0;
}

void CMainFrame::RemoveTrayIcon()
{
    if (m_bTrayIcon)
        ::Shell_NotifyIconA(NIM_DELETE, &m_trayIcon);
    m_bTrayIcon = FALSE;
}

CMemoWnd* CMainFrame::MakeMemoWindow()
{
    CMemoWnd* memo = new CMemoWnd;
    memo->Create(WS_POPUP | WS_VISIBLE | WS_BORDER, CRect(0, 0, 0, 0), this);
    return memo;
}

CMemoWnd* CMainFrame::OpenMemo(const char* path, BOOL fromScan)
{
    if (m_pHead == NULL)
        m_pHead = m_pTail = MakeMemoWindow();
    CMemoWnd* memo = m_pTail;
    memo->SetMemoPath(path);
    memo->PostMessage(WM_COMMAND, MEMO_CMD_LOAD, fromScan ? 1 : 0);
    CMemoWnd* spare = MakeMemoWindow();
    m_pTail->m_pNext = spare;
    m_pTail = spare;
    ++m_nCount;
    return memo;
}

void CMainFrame::OpenAllMemoFiles()
{
    ScanMemoFiles(GetMemoDataFolder(), "*.dat", true, [this](const CString& path) {
        OpenMemo(path, TRUE);
        return true;
    });
}

void CMainFrame::HideAllMemos()
{
    CMemoWnd* memo = m_pHead;
    while (memo != NULL)
    {
        CMemoWnd* next = memo->m_pNext;
        if (memo->m_hWnd != NULL)
            memo->DestroyWindow();
        delete memo;
        memo = next;
    }
    m_pHead = m_pTail = NULL;
    m_nCount = 0;
}

void CMainFrame::ShowAllMemos()
{
    HideAllMemos();
    OpenAllMemoFiles();
}

void CMainFrame::SetColorMode(int mode)
{
    CMemoApp* app = dynamic_cast<CMemoApp*>(AfxGetApp());
    if (app != NULL)
        app->SetColorMode(mode);
    else
        SetMemoMonoBackColor(mode != 0 ? 0xFFFFFF : 0xE7E7E7);
    for (CMemoWnd* memo = m_pHead; memo != NULL; memo = memo->m_pNext)
        memo->SaveMono(mode);
    // Memos hidden by hide-all are no longer in the list; they come back
    // below and must come back in the new mode too.
    CString text;
    text.Format("%d", mode);
    ScanMemoFiles(GetMemoDataFolder(), "*.dat", true, [&text](const CString& path) {
        ::WritePrivateProfileStringA("Setting", "Mono", text, GetMemoSettingsPath(path));
        return true;
    });
    HideAllMemos();
    ShowAllMemos();
}

void CMainFrame::OnColor()
{
    SetColorMode(0);
}

void CMainFrame::OnMono()
{
    SetColorMode(1);
}

void CMainFrame::OnShowAll()
{
    ShowAllMemos();
}

void CMainFrame::OnHideAll()
{
    HideAllMemos();
}

BOOL CMainFrame::OnCopyData(CWnd* pWnd, COPYDATASTRUCT* pCopyDataStruct)
{
    if (pCopyDataStruct == NULL || pCopyDataStruct->lpData == NULL || pCopyDataStruct->cbData == 0)
        return TRUE;
    // Anything but a whole hand-over of a memo file of our data folder is
    // ignored: deleting the memo deletes its file.
    MemoHandOver block;
    CString path = TakeHandedOverMemo(pCopyDataStruct->lpData, pCopyDataStruct->cbData, GetMemoDataFolder(), &block);
    if (path.IsEmpty())
        return CFrameWnd::OnCopyData(pWnd, pCopyDataStruct);
    if (m_pHead == NULL)
        m_pHead = m_pTail = MakeMemoWindow();
    m_pTail->SetHandOverPlace(CRect(block.left, block.top, block.right, block.bottom), block.page);
    OpenMemo(path, FALSE);
    return TRUE;
}

LRESULT CMainFrame::OnTrayNotify(WPARAM, LPARAM lParam)
{
    if (lParam != WM_RBUTTONUP)
        return 0;
    SetForegroundWindow();
    SetFocus();
    HMENU menu = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDR_TRAY_MENU));
    if (menu == NULL)
        return 0;
    POINT pt;
    ::GetCursorPos(&pt);
    ::TrackPopupMenu(::GetSubMenu(menu, 0), TPM_LEFTALIGN, pt.x, pt.y, 0, m_hWnd, NULL);
    PostMessage(WM_NULL);
    ::DestroyMenu(menu);
    return 0;
}

void CMainFrame::OnExit()
{
    // One confirmation at a time.
    if (m_bAskingExit)
        return;
    m_bAskingExit = TRUE;
    int answer =
        ::MessageBoxA(m_hWnd, "メモを終了します。\n\nよろしいですか?", "メモの終了", MB_OKCANCEL | MB_ICONQUESTION);
    m_bAskingExit = FALSE;
    if (answer != IDOK)
        return;
    RemoveTrayIcon();
    HideAllMemos();
    ::PostQuitMessage(0);
}

void CMainFrame::OnClose()
{
    RemoveTrayIcon();
    HideAllMemos();
    ::PostQuitMessage(0);
    CFrameWnd::OnClose();
}
