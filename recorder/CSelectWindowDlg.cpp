#include "CSelectWindowDlg.h"

#include "AreaPickerResources.h"

namespace {

// Kept for the whole run.
HWND lastFound = NULL;
bool finderDragging = false;
WNDPROC finderPreviousProc = NULL;
// The window whose edge is inverted now: lastFound outlives the highlight,
// and inverting a window that shows none would leave a frame on it.
HWND highlighted = NULL;

const char kSelected[] = "選択済み";
const char kNotSelected[] = "未選択";

void SetHighlight(HWND hWnd)
{
    if (highlighted == hWnd)
        return;
    if (highlighted && ::IsWindow(highlighted))
        CSelectWindowDlg::InvertEdge(highlighted);
    highlighted = hWnd;
    if (highlighted)
        CSelectWindowDlg::InvertEdge(highlighted);
}

} // namespace

CSelectWindowDlg::CSelectWindowDlg(CWnd* pParent) : CDialog(IDD_SELECT_WINDOW, pParent) {}

void CSelectWindowDlg::ResetFound()
{
    SetHighlight(NULL);
    lastFound = NULL;
}

void CSelectWindowDlg::ShowFound(HWND dialog, HWND found)
{
    if (found && ::IsWindow(found))
    {
        char title[256] = "";
        char className[256] = "";
        ::GetWindowTextA(found, title, sizeof(title));
        ::GetClassNameA(found, className, sizeof(className));
        ::SetDlgItemTextA(dialog, IDC_FOUND_TITLE, title);
        ::SetDlgItemTextA(dialog, IDC_FOUND_CLASS, className);
        ::SetDlgItemTextA(dialog, IDC_FOUND_STATUS, kSelected);
    }
    else
    {
        ::SetDlgItemTextA(dialog, IDC_FOUND_TITLE, "");
        ::SetDlgItemTextA(dialog, IDC_FOUND_CLASS, "");
        ::SetDlgItemTextA(dialog, IDC_FOUND_STATUS, kNotSelected);
    }
}

BOOL CSelectWindowDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    HWND finder = ::GetDlgItem(m_hWnd, IDC_FINDER);
    finderDragging = false;
    if (finder)
        finderPreviousProc = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrA(finder, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FinderProc)));
    ShowFound(m_hWnd, lastFound);
    return TRUE;
}

void CSelectWindowDlg::OnOK()
{
    m_result = (lastFound && ::IsWindow(lastFound)) ? lastFound : NULL;
    CDialog::OnOK();
}

HWND CSelectWindowDlg::WindowAt(POINT screenPoint)
{
    HWND found = ::WindowFromPoint(screenPoint);
    if (!found)
        return NULL;
    POINT client = screenPoint;
    ::ScreenToClient(found, &client);
    HWND child = ::ChildWindowFromPoint(found, client);
    return (child && child != found) ? child : found;
}

void CSelectWindowDlg::InvertEdge(HWND hWnd)
{
    RECT r = {};
    if (!::GetWindowRect(hWnd, &r))
        return;
    HDC dc = ::GetWindowDC(hWnd);
    if (!dc)
        return;
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    const int band = 3;
    // Bands that do not overlap, so that each pixel is inverted once.
    ::PatBlt(dc, 0, 0, width, band, DSTINVERT);
    ::PatBlt(dc, 0, height - band, width, band, DSTINVERT);
    ::PatBlt(dc, 0, band, band, height - 2 * band, DSTINVERT);
    ::PatBlt(dc, width - band, band, band, height - 2 * band, DSTINVERT);
    ::ReleaseDC(hWnd, dc);
}

LRESULT CALLBACK CSelectWindowDlg::FinderProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    HINSTANCE instance = ::GetModuleHandleA(NULL);
    switch (message)
    {
    case WM_LBUTTONDOWN:
        ::SendMessageA(hWnd, STM_SETICON,
                       reinterpret_cast<WPARAM>(::LoadIconA(instance, MAKEINTRESOURCEA(IDI_FINDER_EMPTY))), 0);
        ::SetCapture(hWnd);
        finderDragging = true;
        return 0;
    case WM_MOUSEMOVE:
        if (finderDragging)
        {
            ::SetCursor(::LoadCursorA(instance, MAKEINTRESOURCEA(IDC_FINDER_CURSOR)));
            POINT at = {};
            ::GetCursorPos(&at);
            HWND found = WindowAt(at);
            if (found && found != lastFound)
            {
                lastFound = found;
                SetHighlight(found);
                ShowFound(::GetParent(hWnd), found);
            }
            else if (found)
                SetHighlight(found);
        }
        return 0;
    case WM_LBUTTONUP:
        if (finderDragging)
        {
            ::SendMessageA(hWnd, STM_SETICON,
                           reinterpret_cast<WPARAM>(::LoadIconA(instance, MAKEINTRESOURCEA(IDI_FINDER))), 0);
            ::ReleaseCapture();
            finderDragging = false;
            SetHighlight(NULL);
            ::SetCursor(::LoadCursorA(NULL, IDC_ARROW));
        }
        return 0;
    default:
        return finderPreviousProc ? ::CallWindowProcA(finderPreviousProc, hWnd, message, wParam, lParam)
                                  : ::DefWindowProcA(hWnd, message, wParam, lParam);
    }
}
