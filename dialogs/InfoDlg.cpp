#include "InfoDlg.h"

#include "BoardMessages.h"
#include "PageDrawing.h"
#include "PromptDialogIds.h"

#include <commctrl.h>

#include <cstdio>

static_assert(CInfoDlg::IDD == IDD_INFO_DLG, "the progress window's resource");

namespace {

CInfoDlg* gInfoProgressWindow = NULL;
// Kept between runs: a caller may pass "" to keep the last caption.
CString gInfoProgressCaption;
int gInfoProgressStep = 0;

} // namespace

BEGIN_MESSAGE_MAP(CInfoDlg, CDialog)
    ON_WM_CLOSE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CInfoDlg::CInfoDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CInfoDlg::~CInfoDlg()
{
    if (gInfoProgressWindow == this)
        gInfoProgressWindow = NULL;
}

CInfoDlg* CInfoDlg::Current()
{
    return gInfoProgressWindow;
}

BOOL CInfoDlg::CreateHidden(CWnd* pParent)
{
    if (!Create(IDD, pParent))
        return FALSE;
    ShowWindow(SW_HIDE);
    gInfoProgressWindow = this;
    return TRUE;
}

BOOL CInfoDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    return TRUE;
}

void CInfoDlg::RepaintNow()
{
    ::RedrawWindow(m_hWnd, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void CInfoDlg::BeginProgress(const char* text, int total)
{
    SetDlgItemText(IDC_INFO_TEXT, text != NULL ? text : "");
    // A negative total (a count not known) leaves the bar empty.
    SendDlgItemMessage(IDC_INFO_PROGRESS, PBM_SETRANGE32, 0, total > 0 ? total : 0);
    SendDlgItemMessage(IDC_INFO_PROGRESS, PBM_SETPOS, 0, 0);
    CRect rect;
    GetWindowRect(&rect);
    const int x = (::GetSystemMetrics(SM_CXSCREEN) - rect.Width()) / 2;
    const int y = (::GetSystemMetrics(SM_CYSCREEN) - rect.Height()) / 2;
    SetWindowPos(&wndTopMost, x, y, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    RepaintNow();
    m_nRunning = 1;
}

void CInfoDlg::SetProgress(const char* text, int position)
{
    SetDlgItemText(IDC_INFO_TEXT, text != NULL ? text : "");
    SendDlgItemMessage(IDC_INFO_PROGRESS, PBM_SETPOS, (WPARAM)position, 0);
    RepaintNow();
}

void CInfoDlg::OnOK()
{
    // Enter does not end a progress run.
}

void CInfoDlg::OnCancel()
{
    m_nRunning = 0;
    ShowWindow(SW_HIDE);
}

void CInfoDlg::OnClose()
{
    OnCancel();
}

BOOL CInfoDlg::PreTranslateMessage(MSG* pMsg)
{
    // Key presses never reach the window: neither Escape nor Enter nor F1
    // ends or helps the run.
    if (pMsg->message == WM_KEYDOWN && (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd)))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

LRESULT CInfoDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_HELP)
        return TRUE;
    return CDialog::WindowProc(message, wParam, lParam);
}

void CInfoDlg::OnDestroy()
{
    if (gInfoProgressWindow == this)
        gInfoProgressWindow = NULL;
    CDialog::OnDestroy();
}

namespace {

// Handles what is waiting for the progress window and its controls: its
// paint, and a click on its close box, which clears the running flag.
void PumpInfoWindow(CInfoDlg* window)
{
    const HWND hwnd = window->GetSafeHwnd();
    MSG msg;
    for (int n = 0; n < 200 && ::IsWindow(hwnd) && ::PeekMessageA(&msg, hwnd, 0, 0, PM_REMOVE); ++n)
    {
        if (msg.message == WM_QUIT)
        {
            // Not ours: the program's loop ends on it.
            ::PostQuitMessage((int)msg.wParam);
            break;
        }
        if (window->PreTranslateMessage(&msg))
            continue;
        if (::IsDialogMessageA(hwnd, &msg))
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

} // namespace

int ShowProgress(int step, int total, int start, const char* caption)
{
    CInfoDlg* window = gInfoProgressWindow;
    if (window == NULL || window->GetSafeHwnd() == NULL)
        return 0;
    if (caption != NULL && *caption != '\0')
        gInfoProgressCaption = caption;
    if (start)
    {
        gInfoProgressStep = 1;
        window->BeginProgress(gInfoProgressCaption, total);
    }
    else
    {
        const int shown = step != 0 ? step : gInfoProgressStep;
        CString text;
        if (total == 0)
            text = gInfoProgressCaption;
        else if (total < 0)
            text.Format("%s (%d)", (const char*)gInfoProgressCaption, shown);
        else
            text.Format("%s (%d/%d)", (const char*)gInfoProgressCaption, shown, total);
        window->SetProgress(text, shown);
        ++gInfoProgressStep;
    }
    PumpInfoWindow(window);
    // The window may have gone while its messages were handled.
    window = gInfoProgressWindow;
    return window != NULL ? window->m_nRunning : 0;
}

void CloseProgress()
{
    CInfoDlg* window = gInfoProgressWindow;
    if (window == NULL || window->GetSafeHwnd() == NULL)
        return;
    window->PostMessage(WM_CLOSE);
    if (ghAnnWnd != NULL)
        ::SetTimer(ghAnnWnd, TIMER_ANN_RAISE_TOOLBAR, 100, NULL);
}
