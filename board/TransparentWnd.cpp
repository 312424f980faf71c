#include "TransparentWnd.h"

#include "BoardWindow.h"
#include "DisplaySelection.h"
#include "GlobalState.h"
#include "PageDrawing.h"
#include "PointerDispatch.h"
#include "Roles.h"
#include "DwmComposition.h"
#include "TabletInput.h"
#include "WindowsVersion.h"

#include <windowsx.h>

#include <new>

CTransparentWnd* gpTransparentWnd = nullptr;

const char kAnnTransparentClassName[] = "VextrumAnnTransparentClass";

namespace {

// The capture windows are almost invisible: alpha 1 (and 5 for the raw one)
// still takes the pointer where alpha 0 lets it through.
const BYTE kCatchAlpha = 1;
const BYTE kRawAlpha = 5;
// The raw window passes at most one button-down move per this many ms.
const DWORD kRawMoveSpacing = 30;

void OutlineClient(HWND hwnd, HDC dc)
{
    RECT client;
    ::GetClientRect(hwnd, &client);
    HPEN pen = ::CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    HGDIOBJ oldPen = ::SelectObject(dc, pen);
    HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(HOLLOW_BRUSH));
    ::Rectangle(dc, client.left, client.top, client.right, client.bottom);
    ::SelectObject(dc, oldBrush);
    ::SelectObject(dc, oldPen);
    ::DeleteObject(pen);
}

void RaiseToolbar()
{
    HWND toolbar = Roles::Toolbar().GetToolbarWindow();
    if (toolbar != NULL && ::IsWindowVisible(toolbar))
        ::SetWindowPos(toolbar, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// The raw window's module values.
HWND ghAnnTransparentWnd = NULL;
BYTE gbRawButtonDown = 0;
DWORD gnRawLastMoveTick = 0;

HWND RawOwner(HWND hwnd)
{
    return ::GetWindow(hwnd, GW_OWNER);
}

} // namespace

// ---- CTransparentWnd -------------------------------------------------------

IMPLEMENT_DYNAMIC(CTransparentWnd, CWnd)

BEGIN_MESSAGE_MAP(CTransparentWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_MOUSEACTIVATE()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_DESTROY()
    ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

BOOL CTransparentWnd::Create(DWORD style, const RECT& rect, CWnd* parent)
{
    LPCSTR windowClass = AfxRegisterWndClass(0);
    if (windowClass == NULL)
        return FALSE;
    if (!CreateEx(WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TOPMOST, windowClass, "", style, rect, parent, 0))
        return FALSE;
    SetCaptureAlpha(1);
    SetPenServiceProperty(m_hWnd, false);
    return TRUE;
}

void CTransparentWnd::SetCaptureAlpha(BYTE on)
{
    m_bPassThrough = on ? 0 : 1;
    ::SetLayeredWindowAttributes(m_hWnd, 0, on ? kCatchAlpha : 0, LWA_ALPHA);
}

int CTransparentWnd::PlaceOverBoard(HWND board)
{
    if (board == NULL)
        return 0;
    // The window never takes the activation (its clicks do not either).
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, gnBoardLeft, gnBoardTop, gnBoardWidth, gnBoardHeight,
                   SWP_SHOWWINDOW | SWP_NOACTIVATE);
    RaiseToolbar();
    return 1;
}

void CTransparentWnd::ShrinkToPixel()
{
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 1, 1, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    if (ghAnnWnd != NULL)
        ::ShowWindow(ghAnnWnd, SW_HIDE);
}

void CTransparentWnd::Hide()
{
    ShowWindow(SW_HIDE);
}

bool CTransparentWnd::HasArea() const
{
    if (m_hWnd == NULL)
        return false;
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    return !::IsRectEmpty(&client);
}

bool CTransparentWnd::StepsAsideForPen()
{
    return GetToolType() == ToolPen && !IsWindowsXP() && IsDwmCompositionEnabled();
}

void CTransparentWnd::PointerDown(int x, int y)
{
    if (StepsAsideForPen())
        ShowWindow(SW_HIDE);
    m_bButtonDown = 1;
    SetCapture();
    OnBoardLButtonDown(ghAnnWnd, 0, x, y, MK_LBUTTON);
}

void CTransparentWnd::PointerMove(int buttonDown, int x, int y)
{
    if (m_bButtonDown && buttonDown)
    {
        OnBoardMouseMove(ghAnnWnd, x, y, MK_LBUTTON);
        return;
    }
    OnBoardMouseMove(ghAnnWnd, x, y, 0);
    // Hover moves over a playing video come fast; they need not all count.
    ::Sleep(10);
}

void CTransparentWnd::PointerUp(int x, int y)
{
    m_bButtonDown = 0;
    OnBoardLButtonUp(ghAnnWnd, x, y, MK_LBUTTON);
    ::ReleaseCapture();
    if (StepsAsideForPen())
    {
        ShowWindow(SW_SHOWNOACTIVATE);
        if (!m_bShown)
            ::Sleep(100);
    }
}

void CTransparentWnd::OnDestroy()
{
    CWnd::OnDestroy();
    KillTimer(100);
}

void CTransparentWnd::OnPaint()
{
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    if (dc != NULL)
        OutlineClient(m_hWnd, dc);
    ::EndPaint(m_hWnd, &ps);
}

int CTransparentWnd::OnMouseActivate(CWnd*, UINT, UINT)
{
    return MA_NOACTIVATE;
}

void CTransparentWnd::OnLButtonDown(UINT, CPoint point)
{
    PointerDown(point.x, point.y);
}

void CTransparentWnd::OnLButtonDblClk(UINT, CPoint point)
{
    PointerDown(point.x, point.y);
}

void CTransparentWnd::OnMouseMove(UINT flags, CPoint point)
{
    PointerMove((flags & MK_LBUTTON) != 0 ? 1 : 0, point.x, point.y);
}

void CTransparentWnd::OnLButtonUp(UINT, CPoint point)
{
    PointerUp(point.x, point.y);
}

void CTransparentWnd::OnShowWindow(BOOL show, UINT status)
{
    CWnd::OnShowWindow(show, status);
    m_bShown = show;
}

void CreateCaptureWindow()
{
    gpTransparentWnd = new (std::nothrow) CTransparentWnd();
    if (gpTransparentWnd == nullptr)
        return;
    // A topmost popup of its own rather than a child of the desktop: a
    // layered child takes no alpha on the systems this program runs on.
    const RECT none = {0, 0, 0, 0};
    gpTransparentWnd->Create(WS_POPUP | WS_VISIBLE, none, NULL);
}

void DestroyCaptureWindow()
{
    if (gpTransparentWnd == nullptr)
        return;
    gpTransparentWnd->DestroyWindow();
    delete gpTransparentWnd;
    gpTransparentWnd = nullptr;
}

// ---- the board's movie-sheet paths -----------------------------------------

namespace {

bool CaptureWindowWithArea()
{
    return gbMovieSheet && gpTransparentWnd != nullptr && gpTransparentWnd->HasArea();
}

} // namespace

void FollowBoardSize(HWND board)
{
    if (gpTransparentWnd == nullptr || gpTransparentWnd->GetSafeHwnd() == NULL)
        return;
    if (gbMovieSheet)
        gpTransparentWnd->PlaceOverBoard(board);
    else if (gpTransparentWnd->HasArea())
        gpTransparentWnd->Hide();
}

void FollowBoardVisibility(HWND board, bool shown)
{
    if (!gbMovieSheet || gpTransparentWnd == nullptr || gpTransparentWnd->GetSafeHwnd() == NULL)
        return;
    if (shown)
        gpTransparentWnd->PlaceOverBoard(board);
    else
        gpTransparentWnd->Hide();
}

bool CaptureWindowTakesPress(int x, int y)
{
    if (!CaptureWindowWithArea())
        return false;
    gpTransparentWnd->PointerDown(x, y);
    return true;
}

bool CaptureWindowTakesMove(int x, int y, int keys)
{
    if (!CaptureWindowWithArea())
        return false;
    gpTransparentWnd->PointerMove(keys & 1, x, y);
    return true;
}

bool CaptureWindowTakesRelease(int x, int y)
{
    if (!CaptureWindowWithArea())
        return false;
    gpTransparentWnd->PointerUp(x, y);
    return true;
}

// ---- the raw input-capture window ------------------------------------------

int RegisterAnnTransparentClass(HINSTANCE instance)
{
    WNDCLASSEXA existing = {};
    existing.cbSize = sizeof existing;
    if (::GetClassInfoExA(instance, kAnnTransparentClassName, &existing))
        return 1;
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = AnnTransparentWndProc;
    wc.hInstance = instance;
    wc.lpszClassName = kAnnTransparentClassName;
    return ::RegisterClassExA(&wc) != 0 ? 1 : 0;
}

int CreateAnnTransparentWindow(HWND board)
{
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(::GetWindowLongPtrA(board, GWLP_HINSTANCE));
    HWND hwnd = ::CreateWindowExA(WS_EX_LAYERED | WS_EX_TOPMOST, kAnnTransparentClassName, "", WS_POPUP | WS_VISIBLE, 0,
                                  0, 0, 0, board, NULL, instance, NULL);
    if (hwnd == NULL)
        return 0;
    ghAnnTransparentWnd = hwnd;
    ::SetLayeredWindowAttributes(hwnd, 0, kRawAlpha, LWA_ALPHA);
    return 1;
}

void DestroyAnnTransparentWindow()
{
    if (ghAnnTransparentWnd != NULL && ::IsWindow(ghAnnTransparentWnd))
        ::DestroyWindow(ghAnnTransparentWnd);
    ghAnnTransparentWnd = NULL;
    gbRawButtonDown = 0;
}

HWND GetAnnTransparentWindow()
{
    return ghAnnTransparentWnd;
}

LRESULT CALLBACK AnnTransparentWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const int x = GET_X_LPARAM(lParam);
    const int y = GET_Y_LPARAM(lParam);
    switch (message)
    {
    case WM_CREATE:
        SetPenServiceProperty(hwnd, false);
        break;
    case WM_PAINT: {
        HDC dc = ::GetDC(hwnd);
        if (dc != NULL)
        {
            OutlineClient(hwnd, dc);
            ::ReleaseDC(hwnd, dc);
        }
        break;
    }
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        gbRawButtonDown = 1;
        gnRawLastMoveTick = ::GetTickCount();
        ::SetCapture(hwnd);
        OnBoardLButtonDown(RawOwner(hwnd), 0, x, y, MK_LBUTTON);
        break;
    case WM_MOUSEMOVE:
        if (gbRawButtonDown)
        {
            const DWORD now = ::GetTickCount();
            if (now - gnRawLastMoveTick <= kRawMoveSpacing)
            {
                ::Sleep(10);
                break;
            }
            OnBoardMouseMove(RawOwner(hwnd), x, y, MK_LBUTTON);
            gnRawLastMoveTick = now;
        }
        else
            OnBoardMouseMove(RawOwner(hwnd), x, y, 0);
        break;
    case WM_LBUTTONUP:
    case WM_NCLBUTTONUP: {
        // The non-client release carries a screen point.
        POINT pt = {x, y};
        if (message == WM_NCLBUTTONUP)
            ::ScreenToClient(hwnd, &pt);
        gbRawButtonDown = 0;
        OnBoardLButtonUp(RawOwner(hwnd), pt.x, pt.y, MK_LBUTTON);
        ::ReleaseCapture();
        break;
    }
    default:
        break;
    }
    return ::DefWindowProcA(hwnd, message, wParam, lParam);
}
