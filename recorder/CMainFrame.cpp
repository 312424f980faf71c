#include "CMainFrame.h"

#include "resource.h"

const char kRecorderWindowClass[] = "Vidorama";

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_TIMER()
    ON_WM_CLOSE()
    ON_WM_SETFOCUS()
    ON_COMMAND(ID_APP_EXIT, OnAppExit)
END_MESSAGE_MAP()

CMainFrame::CMainFrame(RecorderOptions& options, CRecorderLog& log) : m_options(options), m_wndView(options, log) {}

bool CMainFrame::RegisterWindowClass()
{
    WNDCLASSA wc = {};
    wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hIcon = ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDR_MAINFRAME));
    wc.hCursor = ::LoadCursor(NULL, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    wc.lpszClassName = kRecorderWindowClass;
    return ::RegisterClassA(&wc) != 0;
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.hMenu = NULL;
    cs.style = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    cs.dwExStyle = WS_EX_TOPMOST;
    cs.lpszClass = kRecorderWindowClass;
    // Off the screen and without size until the first layout.
    cs.x = -2000;
    cs.y = 0;
    cs.cx = 0;
    cs.cy = 0;
    return TRUE;
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!m_wndView.Create(NULL, NULL, WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 0, 0), this, AFX_IDW_PANE_FIRST))
        return -1;
    if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT,
                               WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY |
                                   CBRS_SIZE_DYNAMIC) ||
        !m_wndToolBar.LoadToolBar(IDR_MAINFRAME))
        return -1;
    m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndToolBar);
    HICON icon = ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDI_RECORDING));
    SetIcon(icon, TRUE);
    SetIcon(icon, FALSE);
    SetWindowText(kRecorderTitle);
    SetTimer(kLayoutTimer, 100);
    return 0;
}

void CMainFrame::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kLayoutTimer)
    {
        CFrameWnd::OnTimer(nIDEvent);
        return;
    }
    if (AfxGetMainWnd() != this)
        return;
    KillTimer(kLayoutTimer);
    LayoutMainFrame();
}

void CMainFrame::LayoutMainFrame()
{
    CRect bar;
    m_wndToolBar.GetWindowRect(&bar);
    const int height = bar.Height() + ::GetSystemMetrics(SM_CYCAPTION) + 2 * ::GetSystemMetrics(SM_CYBORDER);
    if (m_options.startVisible == 1)
    {
        const int left = ReadIniInt("Window", "Left", 200);
        const int top = ReadIniInt("Window", "Top", 200);
        SetWindowPos(&wndTopMost, left, top, 200, height, SWP_SHOWWINDOW);
    }
    else
    {
        SetWindowPos(&wndTopMost, 200, 200, 200, height, SWP_HIDEWINDOW | SWP_NOACTIVATE);
    }
}

void CMainFrame::OnClose()
{
    if (m_options.startVisible == 1 && !IsIconic())
    {
        CRect place;
        GetWindowRect(&place);
        WriteIniInt("Window", "Left", place.left);
        WriteIniInt("Window", "Top", place.top);
    }
    CFrameWnd::OnClose();
}

void CMainFrame::OnSetFocus(CWnd*)
{
    if (m_wndView.m_hWnd != NULL)
        m_wndView.SetFocus();
}

void CMainFrame::OnAppExit()
{
    SendMessage(WM_CLOSE);
}
