#include "CenterFileDlg.h"

#include "Roles.h"

BEGIN_MESSAGE_MAP(CCenterFileDlg, CFileDialog)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

HHOOK CCenterFileDlg::s_hHook = NULL;
int CCenterFileDlg::s_nHookUsers = 0;
HWND CCenterFileDlg::s_hDlg = NULL;
HWND CCenterFileDlg::s_hFrame = NULL;
RECT CCenterFileDlg::s_rcFrame = {};
BOOL CCenterFileDlg::s_bFramePlaced = FALSE;

CCenterFileDlg::CCenterFileDlg(BOOL bOpenFileDialog, LPCSTR lpszDefExt, LPCSTR lpszFileName, DWORD dwFlags,
                               LPCSTR lpszFilter, CWnd* pParentWnd)
    : CFileDialog(bOpenFileDialog, lpszDefExt, lpszFileName, dwFlags, lpszFilter, pParentWnd)
{
    if (s_nHookUsers++ == 0)
        s_hHook = ::SetWindowsHookExA(WH_CALLWNDPROCRET, CallWndRetProc, NULL, ::GetCurrentThreadId());
}

CCenterFileDlg::~CCenterFileDlg()
{
    s_hDlg = NULL;
    s_hFrame = NULL;
    s_bFramePlaced = FALSE;
    if (--s_nHookUsers == 0 && s_hHook != NULL)
    {
        ::UnhookWindowsHookEx(s_hHook);
        s_hHook = NULL;
    }
}

BOOL CCenterFileDlg::OnInitDialog()
{
    s_hDlg = m_hWnd;
    s_hFrame = ::GetParent(m_hWnd);
    s_bFramePlaced = FALSE;
    if (!m_strTitle.IsEmpty() && s_hFrame != NULL)
        ::SetWindowTextA(s_hFrame, m_strTitle);
    Roles::Board().SetFileDialogShown(1);
    return CFileDialog::OnInitDialog();
}

void CCenterFileDlg::OnDestroy()
{
    s_hDlg = NULL;
    s_bFramePlaced = FALSE;
    CFileDialog::OnDestroy();
}

void CCenterFileDlg::OnInitDone()
{
    HWND hFrame = ::GetParent(m_hWnd);
    if (hFrame == NULL)
        return;
    // Over the board, on whichever monitor it lies; without a board, over
    // the primary screen.
    RECT board = {0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    HWND hBoard = Roles::Board().GetBoardWindow();
    if (hBoard != NULL && ::IsWindow(hBoard))
        ::GetWindowRect(hBoard, &board);
    RECT frame = {};
    ::GetWindowRect(hFrame, &frame);
    int w = frame.right - frame.left;
    int h = frame.bottom - frame.top;
    int x = board.left + (board.right - board.left - w) / 2;
    int y = board.top + (board.bottom - board.top - h) / 2;
    ::SetRect(&s_rcFrame, x, y, x + w, y + h);
    s_hFrame = hFrame;
    s_bFramePlaced = TRUE;
    ::SetWindowPos(hFrame, NULL, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::ShowWindow(hFrame, SW_SHOW);
}

LRESULT CALLBACK CCenterFileDlg::CallWndRetProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode == HC_ACTION && s_hDlg != NULL)
    {
        const CWPRETSTRUCT* p = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
        if (p->message == WM_SIZE)
        {
            s_hFrame = ::GetParent(s_hDlg);
        }
        else if (p->message == WM_SHOWWINDOW && p->hwnd == s_hFrame && p->wParam && s_bFramePlaced)
        {
            // The system may place the frame again as it shows it: keep it centred.
            RECT now = {};
            ::GetWindowRect(s_hFrame, &now);
            if (now.left != s_rcFrame.left || now.top != s_rcFrame.top)
                ::SetWindowPos(s_hFrame, NULL, s_rcFrame.left, s_rcFrame.top, 0, 0,
                               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    return ::CallNextHookEx(s_hHook, nCode, wParam, lParam);
}
