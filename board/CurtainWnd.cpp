#include "CurtainWnd.h"

#include "BoardPaint.h"
#include "CanvasInfoPage.h"
#include "CompanionWindows.h"
#include "CurtainDlg.h"
#include "GlobalState.h"
#include "PageDrawing.h"
#include "res/CoverResources.h"

#include <cstdlib>

CCurtainWnd* gpCurtainWnd = nullptr;

namespace {

// In the order they are made.
const CoverButton kCurtainButtons[] = {
    {CCurtainWnd::IDC_CLOSE, CoverRoleClose, IDB_COVER_CLOSE, "閉じる", 52},
    {CCurtainWnd::IDC_SETTINGS, CoverRoleSettings, IDB_COVER_SETTINGS, "設定", 126},
    {CCurtainWnd::IDC_MAXIMIZE, CoverRoleMaximize, IDB_COVER_MAXIMIZE, "最大化", 89},
    {CCurtainWnd::IDC_REGISTER, CoverRoleRegister, IDB_COVER_REGISTER, "現ページにカーテンを登録する", 215},
    {CCurtainWnd::IDC_UNREGISTER, CoverRoleUnregister, IDB_COVER_UNREGISTER, "現ページのカーテンを解除する", 173},
    {CCurtainWnd::IDC_NEXT, CoverRoleNext, IDB_COVER_NEXT, "ページ送り", 257},
    {CCurtainWnd::IDC_PREVIOUS, CoverRolePrevious, IDB_COVER_PREVIOUS, "ページ戻し", 299},
};
// Menu items in the order of the roles.
const CoverKind kCurtain = {kCurtainButtons,
                            sizeof kCurtainButtons / sizeof kCurtainButtons[0],
                            IDR_CURTAIN_MENU,
                            {ID_CURTAIN_CLOSE, ID_CURTAIN_SETTINGS, ID_CURTAIN_MAXIMIZE, ID_CURTAIN_REGISTER,
                             ID_CURTAIN_UNREGISTER, ID_CURTAIN_NEXT, ID_CURTAIN_PREVIOUS},
                            COVER_CURTAIN,
                            false};

// The debugger's trace of a drag step; corners write none.
const char* DragTrace(int zone)
{
    switch (zone)
    {
    case CoverZoneMove:
        return "\n --------- 全体移動 ---------------->";
    case CoverZoneLeft:
        return "\n --------- 左移動 ---------------->";
    case CoverZoneRight:
        return "\n --------- 右移動 ---------------->";
    case CoverZoneTop:
        return "\n --------- 上移動 ---------------->";
    case CoverZoneBottom:
        return "\n --------- 下移動 ---------------->";
    case CoverZoneNone:
        return "\n --------- 移動なし ---------------->";
    default:
        return nullptr;
    }
}

} // namespace

// ---- geometry ---------------------------------------------------------------

void CurtainBands(int width, int height, int& fx, int& fy)
{
    if (width <= CURTAIN_SMALL_WIDTH || height <= CURTAIN_SMALL_HEIGHT)
    {
        fx = 5 * ::GetSystemMetrics(SM_CXFRAME);
        fy = 5 * ::GetSystemMetrics(SM_CYFRAME);
    }
    else
    {
        fx = fy = CURTAIN_BAND;
    }
}

CoverZoneChoice CurtainZoneAt(POINT pt, const RECT& r, int fx, int fy)
{
    const int x = pt.x, y = pt.y;
    const int L = r.left, T = r.top, R = r.right, B = r.bottom;
    const bool atRight = R - fx < x && x < R;
    const bool atLeft = L < x && x < L + fx;
    const bool atTop = T < y && y < T + fy;
    const bool atBottom = B - fy < y && y < B;
    if (L + fx < x && x < R - fx && T + fy < y && y < B - fy)
        return {CoverZoneMove, IDC_SIZEALL};
    if (atRight && atTop)
        return {CoverZoneTopRight, IDC_SIZENESW};
    if (atRight && atBottom)
        return {CoverZoneBottomRight, IDC_SIZENWSE};
    if (atLeft && atTop)
        return {CoverZoneTopLeft, IDC_SIZENWSE};
    if (atLeft && atBottom)
        return {CoverZoneBottomLeft, IDC_SIZENESW};
    if (x <= L + fx)
        return {CoverZoneLeft, IDC_SIZEWE};
    if (x >= R - fx)
        return {CoverZoneRight, IDC_SIZEWE};
    if (y <= T + fy)
        return {CoverZoneTop, IDC_SIZENS};
    if (y >= B - fy)
        return {CoverZoneBottom, IDC_SIZENS};
    return {CoverZoneMove, IDC_ARROW};
}

bool CurtainDragStep(int zone, const RECT& rect, int dx, int dy, RECT& result)
{
    if (std::abs(dx) < 2 && std::abs(dy) < 2)
        return false;
    result = rect;
    bool left = false, right = false, top = false, bottom = false;
    switch (zone)
    {
    case CoverZoneMove:
        ::OffsetRect(&result, dx, dy);
        return true;
    case CoverZoneLeft:
        left = true;
        break;
    case CoverZoneRight:
        right = true;
        break;
    case CoverZoneTop:
        top = true;
        break;
    case CoverZoneBottom:
        bottom = true;
        break;
    case CoverZoneTopLeft:
        top = left = true;
        break;
    case CoverZoneTopRight:
        top = right = true;
        break;
    case CoverZoneBottomLeft:
        bottom = left = true;
        break;
    case CoverZoneBottomRight:
        bottom = right = true;
        break;
    default:
        return true;
    }
    if (left)
        result.left += dx;
    if (right)
        result.right += dx;
    if (top)
        result.top += dy;
    if (bottom)
        result.bottom += dy;
    // The edge that does not move stays where it is.
    if (result.right - result.left < CURTAIN_MIN_WIDTH)
    {
        if (left)
            result.left = result.right - CURTAIN_MIN_WIDTH;
        else
            result.right = result.left + CURTAIN_MIN_WIDTH;
    }
    if (result.bottom - result.top < CURTAIN_MIN_HEIGHT)
    {
        if (top)
            result.top = result.bottom - CURTAIN_MIN_HEIGHT;
        else
            result.bottom = result.top + CURTAIN_MIN_HEIGHT;
    }
    return true;
}

// ---- the window -------------------------------------------------------------

BEGIN_MESSAGE_MAP(CCurtainWnd, CCoverWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_SETCURSOR()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONUP()
    ON_WM_CTLCOLOR()
    ON_WM_DRAWITEM()
END_MESSAGE_MAP()

CCurtainWnd::CCurtainWnd() : CCoverWnd(kCurtain) {}

CCurtainWnd::~CCurtainWnd()
{
    if (m_hWnd != NULL)
        DestroyWindow();
    if (m_hPanelBrush != NULL)
        ::DeleteObject(m_hPanelBrush);
}

BOOL CCurtainWnd::Create(DWORD style, const RECT&, CWnd* owner)
{
    return CreateCover(CURTAIN_WINDOW_CLASS, style, owner);
}

int CCurtainWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CCoverWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_hPanelBrush = ::CreateSolidBrush(COVER_PANEL_COLOR);
    return 0;
}

void CCurtainWnd::OnDestroy()
{
    if (m_hPanelBrush != NULL)
        ::DeleteObject(m_hPanelBrush);
    m_hPanelBrush = NULL;
    CCoverWnd::OnDestroy();
}

void CCurtainWnd::SetMaximizeRect(int left, int top, int right, int bottom)
{
    ::SetRect(&m_rcMaximize, left, top, right, bottom);
}

void CCurtainWnd::ShowCurtain(int insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    if (m_hWnd == NULL)
        return;
    ShowPageButtons();
    m_bShown = true;
    ::SetWindowPos(m_hWnd, CoverInsertAfter(insertAfter), x, y, cx, cy, flags);
}

void CCurtainWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    PlaceButtons();
}

BOOL CCurtainWnd::OnEraseBkgnd(CDC* pDC)
{
    RECT client;
    GetClientRect(&client);
    HDC dc = pDC != NULL ? pDC->m_hDC : NULL;
    if (dc == NULL || client.right <= 0 || client.bottom <= 0)
        return TRUE;
    // Built off-screen and copied in one go, so that a moving curtain does
    // not flicker.
    HDC mem = ::CreateCompatibleDC(dc);
    HBITMAP bitmap = ::CreateCompatibleBitmap(dc, client.right, client.bottom);
    if (mem != NULL && bitmap != NULL)
    {
        HGDIOBJ old = ::SelectObject(mem, bitmap);
        ::FillRect(mem, &client, m_hPanelBrush != NULL ? m_hPanelBrush : (HBRUSH)::GetStockObject(GRAY_BRUSH));
        DrawCoverLine(mem, client.right);
        ::BitBlt(dc, 0, 0, client.right, client.bottom, mem, 0, 0, SRCCOPY | CAPTUREBLT);
        ::SelectObject(mem, old);
    }
    if (bitmap != NULL)
        ::DeleteObject(bitmap);
    if (mem != NULL)
        ::DeleteDC(mem);
    return TRUE;
}

void CCurtainWnd::OnPaint()
{
    // The panel is all drawn by the erase.
    PAINTSTRUCT ps;
    ::BeginPaint(m_hWnd, &ps);
    ::EndPaint(m_hWnd, &ps);
}

HBRUSH CCurtainWnd::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (nCtlColor == CTLCOLOR_BTN && m_hPanelBrush != NULL)
        return m_hPanelBrush;
    return CWnd::OnCtlColor(pDC, pWnd, nCtlColor);
}

BOOL CCurtainWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (nHitTest != HTCLIENT)
        return CWnd::OnSetCursor(pWnd, nHitTest, message);
    LPCSTR cursor = IDC_ARROW;
    // Over a button the arrow, whatever band the button lies in.
    if (pWnd == NULL || pWnd->GetSafeHwnd() == m_hWnd)
    {
        POINT pt;
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        RECT client;
        GetClientRect(&client);
        int fx = 0, fy = 0;
        CurtainBands(client.right, client.bottom, fx, fy);
        cursor = CurtainZoneAt(pt, client, fx, fy).cursor;
    }
    ::SetCursor(::LoadCursor(NULL, cursor));
    return TRUE;
}

void CCurtainWnd::OnLButtonDown(UINT, CPoint point)
{
    ShowButtons(false);
    // The board below must not start its deferred paint while the curtain
    // moves over it.
    gbRepaintOnPaint = 0;
    SetCapture();
    m_bDragging = true;
    ClientToScreen(&point);
    m_ptLast = point;
    GetWindowRect(&m_rcWindow);
    int fx = 0, fy = 0;
    CurtainBands(m_rcWindow.right - m_rcWindow.left, m_rcWindow.bottom - m_rcWindow.top, fx, fy);
    m_nZone = CurtainZoneAt(point, m_rcWindow, fx, fy).zone;
}

void CCurtainWnd::OnMouseMove(UINT, CPoint point)
{
    if (!m_bDragging)
        return;
    ClientToScreen(&point);
    RECT next;
    if (!CurtainDragStep(m_nZone, m_rcWindow, point.x - m_ptLast.x, point.y - m_ptLast.y, next))
        return;
    if (const char* trace = DragTrace(m_nZone))
        ::OutputDebugStringA(trace);
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, next.left, next.top, next.right - next.left, next.bottom - next.top,
                   SWP_SHOWWINDOW);
    m_ptLast = point;
    GetWindowRect(&m_rcWindow);
}

void CCurtainWnd::OnLButtonUp(UINT, CPoint)
{
    m_bDragging = false;
    ::ReleaseCapture();
    gbRepaintOnPaint = 1;
    ShowButtons(true);
}

void CCurtainWnd::Maximize()
{
    const RECT& r = m_rcMaximize;
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_SHOWWINDOW);
}

RECT CCurtainWnd::RegisteredRect()
{
    RECT window;
    GetWindowRect(&window);
    return window;
}

void CCurtainWnd::RunSettings()
{
    CCurtainDlg dlg;
    EnableWindow(FALSE);
    dlg.m_nLevel = CoverLevelOfTransparency(m_nTransparency);
    dlg.DoModal();
    // Whichever button closed the dialog, its choice holds.
    EndSettings(dlg.m_nLevel);
}

void ShowCurtainByKeyword()
{
    if (gpCurtainWnd != nullptr)
        gpCurtainWnd->ShowByKeyword();
}
