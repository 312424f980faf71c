#include "PanWinDlg.h"

#include "BoardMessages.h"
#include "CurrentPage.h"
#include "DisplaySelection.h"
#include "GlobalState.h"
#include "IconButtons.h"
#include "LargeCursor.h"
#include "PageDataManager.h"
#include "Roles.h"
#include "SelectionMarkers.h"
#include "SettingsFile.h"
#include "ViewState.h"

#include <algorithm>
#include <cmath>

bool gbPanWindowEnabled = false;

namespace {

const UINT_PTR kPanRenderTimer = 1;
const char kPanSection[] = "PanWin";
const int kPanMinimumDivisor = 10;
const int kPanDefaultDivisor = 5;

int PanRound(double v)
{
    return static_cast<int>(std::lround(v));
}

int PanFrameWidth()
{
    return GetSystemMetrics(SM_CXSIZEFRAME) + GetSystemMetrics(SM_CXBORDER);
}

int PanFrameHeight()
{
    return GetSystemMetrics(SM_CYSIZEFRAME) + GetSystemMetrics(SM_CYBORDER);
}

} // namespace

bool IsPanWindowEnabled()
{
    return gbPanWindowEnabled && GetBoardMode() == WhiteBoard;
}

PanGeometry ComputePanGeometry(const RECT& extents, int boardWidth, int boardHeight, int scrollX, int scrollY, int zoom,
                               int clientWidth, int clientHeight)
{
    if (zoom <= 0)
        zoom = 100;
    LONG minX = std::min<LONG>(extents.left, 0x7FFF), minY = std::min<LONG>(extents.top, 0x7FFF);
    LONG maxX = std::max<LONG>(extents.right, -32768), maxY = std::max<LONG>(extents.bottom, -32768);
    // The view's origin and far edge at 100 %.
    const LONG viewX = scrollX * 100 / zoom, viewY = scrollY * 100 / zoom;
    minX = std::min<LONG>(std::min<LONG>(minX, viewX), 0);
    minY = std::min<LONG>(std::min<LONG>(minY, viewY), 0);
    maxX = std::max<LONG>({maxX, static_cast<LONG>(boardWidth), (scrollX + boardWidth) * 100 / zoom}) + 10;
    maxY = std::max<LONG>({maxY, static_cast<LONG>(boardHeight), (scrollY + boardHeight) * 100 / zoom}) + 10;
    PanGeometry g;
    g.range = RECT{minX, minY, maxX, maxY};
    const int rangeW = static_cast<int>(maxX - minX), rangeH = static_cast<int>(maxY - minY);
    g.scale = std::max(1, std::min(clientWidth * 100 / rangeW, clientHeight * 100 / rangeH));
    g.width = rangeW * g.scale / 100;
    g.height = rangeH * g.scale / 100;
    return g;
}

RECT PanViewRect(const PanGeometry& g, int scrollX, int scrollY, int zoom, int boardWidth, int boardHeight)
{
    const double rangeW = static_cast<double>(g.range.right - g.range.left);
    if (rangeW <= 0 || zoom <= 0)
        return RECT{0, 0, 0, 0};
    const double s = g.width / (rangeW * zoom / 100.0);
    int left = PanRound(s * (scrollX - g.range.left * zoom / 100.0));
    int top = PanRound(s * (scrollY - g.range.top * zoom / 100.0));
    int width = PanRound(s * boardWidth), height = PanRound(s * boardHeight);
    if (left < 0)
    {
        width += left;
        left = 0;
    }
    if (top < 0)
    {
        height += top;
        top = 0;
    }
    RECT r = {left, top, std::min(left + width, g.width), std::min(top + height, g.height)};
    r.left = std::min(r.left, static_cast<LONG>(g.width));
    r.top = std::min(r.top, static_cast<LONG>(g.height));
    return r;
}

POINT PanScrollAt(const PanGeometry& g, int x, int y, int zoom, int boardWidth, int boardHeight)
{
    const int rangeW = static_cast<int>(g.range.right - g.range.left);
    const int rangeH = static_cast<int>(g.range.bottom - g.range.top);
    auto axis = [zoom](int range, int at, int size, LONG low, LONG high, int board) {
        const double scroll = zoom * range / 100.0 * at / std::max(size, 1) + zoom * low / 100.0 - board / 2.0;
        const double lowest = zoom * low / 100.0, highest = zoom * high / 100.0 - board;
        return PanRound(std::max(lowest, std::min(scroll, std::max(lowest, highest))));
    };
    return POINT{axis(rangeW, x, g.width, g.range.left, g.range.right, boardWidth),
                 axis(rangeH, y, g.height, g.range.top, g.range.bottom, boardHeight)};
}

POINT PanZoomScroll(int scrollX, int scrollY, int oldZoom, int newZoom, int boardWidth, int boardHeight)
{
    const int halfW = boardWidth / 2, halfH = boardHeight / 2;
    auto axis = [&](int half, int scroll) {
        const double centre = std::round((half + scroll) * 100.0 / oldZoom);
        return PanRound(newZoom * centre / 100.0) - half;
    };
    return POINT{axis(halfW, scrollX), axis(halfH, scrollY)};
}

void DrawPanOutline(HDC dc, const RECT& outline)
{
    if (dc == NULL || outline.right <= outline.left || outline.bottom <= outline.top)
        return;
    HPEN pen = CreatePen(PS_SOLID, 1, PAN_OUTLINE_COLOUR);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    const int oldRop = SetROP2(dc, R2_NOTXORPEN);
    Rectangle(dc, outline.left, outline.top, outline.right, outline.bottom);
    SetROP2(dc, oldRop);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
}

// ---- the window ---------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPanWinDlg, CDialog)
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_TIMER()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_BN_CLICKED(IDC_PAN_ZOOM_OUT, OnZoomOut)
    ON_BN_CLICKED(IDC_PAN_ZOOM_IN, OnZoomIn)
    ON_MESSAGE(WM_DRAWITEM, OnDrawPicture)
    ON_MESSAGE(WM_GETMINMAXINFO, OnGetMinMax)
END_MESSAGE_MAP()

CPanWinDlg::CPanWinDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CPanWinDlg::~CPanWinDlg()
{
    if (m_hMiniature != NULL)
        DeleteObject(m_hMiniature);
}

BOOL CPanWinDlg::CreateHidden(CWnd* parent)
{
    return Create(IDD, parent);
}

BOOL CPanWinDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetButtonIcon(m_hWnd, IDC_PAN_ZOOM_OUT, 724);
    SetButtonIcon(m_hWnd, IDC_PAN_ZOOM_IN, 725);
    // The picture is drawn by this window.
    HWND picture = ::GetDlgItem(m_hWnd, IDC_PAN_PICTURE);
    ::SetWindowLongPtrA(picture, GWL_STYLE,
                        (::GetWindowLongPtrA(picture, GWL_STYLE) & ~static_cast<LONG_PTR>(SS_TYPEMASK)) | SS_OWNERDRAW);
    gbPanWindowEnabled = false;
    m_bDragging = false;
    RECT button;
    ::GetWindowRect(::GetDlgItem(m_hWnd, IDC_PAN_ZOOM_IN), &button);
    m_nBand = (button.bottom - button.top) + 4;

    const int frameW = 2 * PanFrameWidth();
    const int frameH = 2 * PanFrameHeight() + GetSystemMetrics(SM_CYSMCAPTION);
    m_minimum.cx = gnBoardWidth / kPanMinimumDivisor + frameW;
    m_minimum.cy = gnBoardHeight / kPanMinimumDivisor + frameH + m_nBand;
    const int width = std::max(static_cast<int>(m_minimum.cx),
                               IniGetInt(kPanSection, "PosW", gnBoardWidth / kPanDefaultDivisor + frameW));
    const int height = std::max(static_cast<int>(m_minimum.cy),
                                IniGetInt(kPanSection, "PosH", gnBoardHeight / kPanDefaultDivisor + m_nBand + frameH));
    int x = IniGetInt(kPanSection, "PosX", 0);
    int y = IniGetInt(kPanSection, "PosY", 1000);
    x = std::max(gnBoardLeft, std::min(x, gnBoardLeft + gnBoardWidth - width));
    y = std::max(gnBoardTop, std::min(y, gnBoardTop + gnBoardHeight - height));
    ::SetWindowPos(m_hWnd, NULL, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
    if (HMENU menu = ::GetSystemMenu(m_hWnd, FALSE))
        ::AppendMenuA(menu, MF_STRING, 61440, "");
    ShowZoomText();
    return TRUE;
}

bool CPanWinDlg::IsOpen() const
{
    return IsPanWindowEnabled() && m_hWnd != NULL;
}

void CPanWinDlg::RaiseTopmost()
{
    if (!IsOpen() || ::IsWindowVisible(m_hWnd))
        return;
    StopLargeCursor();
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
    RestartLargeCursorTimer(100);
    m_nLowerZoom = std::min(PAN_ZOOM_LOWEST, gnZoomPercent);
    ShowZoomText();
}

void CPanWinDlg::Lower()
{
    if (!IsOpen())
        return;
    StopLargeCursor();
    ::SetWindowPos(m_hWnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
    RestartLargeCursorTimer(100);
}

void CPanWinDlg::ShowIfOpen(int show)
{
    if (m_hWnd != NULL)
        ::ShowWindow(m_hWnd, IsOpen() ? show : SW_HIDE);
}

void CPanWinDlg::ShowWithTimerPaused(int show)
{
    if (!IsOpen())
        return;
    StopLargeCursor();
    ShowIfOpen(show);
    RestartLargeCursorTimer(100);
}

void CPanWinDlg::ScheduleRender()
{
    if (gbPanWindowEnabled && m_hWnd != NULL)
        SetTimer(kPanRenderTimer, 2000, NULL);
}

void CPanWinDlg::RenderOverview()
{
    if (!IsOpen() || m_bDragging)
        return;
    const int page = GetPageNumber();
    RECT extents = {0x7FFF, 0x7FFF, -32768, -32768};
    if (gpPageDataManager != nullptr)
    {
        int l = extents.left, t = extents.top, r = extents.right, b = extents.bottom;
        gpPageDataManager->GetPageExtents(page, l, t, r, b, 0, 0, 0);
        extents = RECT{l, t, r, b};
    }
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    m_geometry = ComputePanGeometry(extents, gnBoardWidth, gnBoardHeight, gnScrollX, gnScrollY, gnZoomPercent,
                                    client.right, client.bottom - m_nBand);
    HWND picture = ::GetDlgItem(m_hWnd, IDC_PAN_PICTURE);
    ::MoveWindow(picture, (client.right - m_geometry.width) / 2, m_nBand, m_geometry.width, m_geometry.height, FALSE);

    HDC screen = ::GetDC(m_hWnd);
    HDC dc = ::CreateCompatibleDC(screen);
    if (m_hMiniature != NULL)
        DeleteObject(m_hMiniature);
    m_hMiniature = ::CreateCompatibleBitmap(screen, std::max(1, m_geometry.width), std::max(1, m_geometry.height));
    ::ReleaseDC(m_hWnd, screen);
    HGDIOBJ old = ::SelectObject(dc, m_hMiniature);
    ::PatBlt(dc, 0, 0, m_geometry.width, m_geometry.height, WHITENESS);
    if (gpPageDataManager != nullptr)
    {
        // The page drawn at the miniature's scale from the range's corner.
        const int zoom = gnZoomPercent, sx = gnScrollX, sy = gnScrollY, ox = gnDrawOffsetX, oy = gnDrawOffsetY;
        gnZoomPercent = m_geometry.scale;
        gnScrollX = gnDrawOffsetX = m_geometry.scale * m_geometry.range.left / 100;
        gnScrollY = gnDrawOffsetY = m_geometry.scale * m_geometry.range.top / 100;
        gpPageDataManager->DrawPageObjects(page, dc, 0, 0, 0);
        gnZoomPercent = zoom;
        gnScrollX = sx;
        gnScrollY = sy;
        gnDrawOffsetX = ox;
        gnDrawOffsetY = oy;
    }
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    m_outline = PanViewRect(m_geometry, gnScrollX, gnScrollY, gnZoomPercent, gnBoardWidth, gnBoardHeight);
    m_bOutlineShown = true;
    ::InvalidateRect(picture, NULL, FALSE);
    ::UpdateWindow(picture);
    ShowZoomText();
}

LRESULT CPanWinDlg::OnDrawPicture(WPARAM, LPARAM lParam)
{
    const DRAWITEMSTRUCT* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    if (item == nullptr || item->CtlID != IDC_PAN_PICTURE)
        return FALSE;
    const RECT& r = item->rcItem;
    if (m_hMiniature == NULL)
    {
        ::FillRect(item->hDC, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        return TRUE;
    }
    HDC dc = ::CreateCompatibleDC(item->hDC);
    HGDIOBJ old = ::SelectObject(dc, m_hMiniature);
    ::BitBlt(item->hDC, 0, 0, r.right - r.left, r.bottom - r.top, dc, 0, 0, SRCCOPY);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    if (m_bOutlineShown)
        DrawPanOutline(item->hDC, m_outline);
    return TRUE;
}

void CPanWinDlg::ToggleOutline()
{
    HWND picture = ::GetDlgItem(m_hWnd, IDC_PAN_PICTURE);
    HDC dc = ::GetDC(picture);
    DrawPanOutline(dc, m_outline);
    ::ReleaseDC(picture, dc);
    m_bOutlineShown = !m_bOutlineShown;
}

void CPanWinDlg::DrawViewRect()
{
    if (!IsOpen())
        return;
    if (m_bOutlineShown)
        ToggleOutline();
    m_outline = PanViewRect(m_geometry, gnScrollX, gnScrollY, gnZoomPercent, gnBoardWidth, gnBoardHeight);
    ToggleOutline();
}

void CPanWinDlg::ShowZoomText()
{
    char text[32];
    wsprintfA(text, "ｽﾞｰﾑ率 %d%%", gnZoomPercent);
    ::SetDlgItemTextA(m_hWnd, IDC_PAN_ZOOM_TEXT, text);
}

CPoint CPanWinDlg::ToPicture(CPoint inClient) const
{
    RECT r;
    ::GetWindowRect(::GetDlgItem(m_hWnd, IDC_PAN_PICTURE), &r);
    ::MapWindowPoints(NULL, m_hWnd, reinterpret_cast<POINT*>(&r), 2);
    return CPoint(inClient.x - r.left, inClient.y - r.top);
}

void CPanWinDlg::MoveViewTo(CPoint at)
{
    if (at == m_lastPoint)
        return;
    m_lastPoint = at;
    if (m_bOutlineShown)
        ToggleOutline();
    POINT scroll = PanScrollAt(m_geometry, at.x, at.y, gnZoomPercent, gnBoardWidth, gnBoardHeight);
    scroll.x = SnapToGridX(scroll.x);
    scroll.y = SnapToGridY(scroll.y);
    m_outline = PanViewRect(m_geometry, scroll.x, scroll.y, gnZoomPercent, gnBoardWidth, gnBoardHeight);
    ToggleOutline();
    if (gpPageDataManager != nullptr)
    {
        const int page = GetPageNumber();
        gpPageDataManager->ScrollTo(page, scroll.x, scroll.y, 0);
        gpPageDataManager->RedrawBoardArea(page, 1, 0);
    }
}

void CPanWinDlg::OnLButtonDown(UINT, CPoint point)
{
    const CPoint at = ToPicture(point);
    if (at.x < 0 || at.y < 0 || at.x >= m_geometry.width || at.y >= m_geometry.height)
        return;
    ::SetCursor(::LoadCursor(NULL, IDC_SIZEALL));
    SetCapture();
    m_bDragging = true;
    m_lastPoint = CPoint(-1, -1);
    MoveViewTo(at);
}

void CPanWinDlg::OnMouseMove(UINT, CPoint point)
{
    const CPoint at = ToPicture(point);
    if (m_bDragging)
    {
        MoveViewTo(at);
        return;
    }
    const bool inside = at.x >= 0 && at.y >= 0 && at.x < m_geometry.width && at.y < m_geometry.height;
    ::SetCursor(::LoadCursor(NULL, inside ? IDC_HAND : IDC_ARROW));
}

void CPanWinDlg::OnLButtonUp(UINT, CPoint)
{
    if (!m_bDragging)
        return;
    ::SetCursor(::LoadCursor(NULL, IDC_HAND));
    ReleaseCapture();
    m_bDragging = false;
    if (GetToolType() == ToolEraser)
        Roles::Board().SendAnnCommand(ANN_CMD_REENTER_ERASER, 0, 0);
}

void CPanWinDlg::StepZoom(int direction)
{
    const int old = gnZoomPercent;
    const int zoom = std::max(m_nLowerZoom, std::min(PAN_ZOOM_HIGHEST, old + direction * PAN_ZOOM_STEP));
    if (zoom == old)
        return;
    const int page = GetPageNumber();
    if (gpPageDataManager != nullptr)
        gpPageDataManager->DeselectAll(page);
    if (m_bOutlineShown)
        ToggleOutline();
    POINT scroll = PanZoomScroll(gnScrollX, gnScrollY, old, zoom, gnBoardWidth, gnBoardHeight);
    scroll.x = SnapToGridX(scroll.x);
    scroll.y = SnapToGridY(scroll.y);
    gnZoomPercent = zoom;
    gbZoomActive = zoom != 100 ? 1 : 0;
    m_outline = PanViewRect(m_geometry, scroll.x, scroll.y, zoom, gnBoardWidth, gnBoardHeight);
    ToggleOutline();
    ShowZoomText();
    if (gpPageDataManager != nullptr)
    {
        gpPageDataManager->ScrollTo(page, scroll.x, scroll.y, 0);
        gpPageDataManager->RedrawBoardArea(page, 1, 0);
    }
}

void CPanWinDlg::OnZoomOut()
{
    StepZoom(-1);
}

void CPanWinDlg::OnZoomIn()
{
    StepZoom(1);
}

void CPanWinDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kPanRenderTimer)
    {
        CDialog::OnTimer(nIDEvent);
        return;
    }
    KillTimer(kPanRenderTimer);
    RenderOverview();
}

void CPanWinDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    if (m_hWnd != NULL)
        SetTimer(kPanRenderTimer, 10, NULL);
}

LRESULT CPanWinDlg::OnGetMinMax(WPARAM, LPARAM lParam)
{
    MINMAXINFO* info = reinterpret_cast<MINMAXINFO*>(lParam);
    if (info != nullptr && m_minimum.cx > 0)
    {
        info->ptMinTrackSize.x = m_minimum.cx;
        info->ptMinTrackSize.y = m_minimum.cy;
    }
    return 0;
}

void CPanWinDlg::OnClose()
{
    gbPanWindowEnabled = false;
    HWND board = Roles::Board().GetBoardWindow();
    if (board != NULL)
        ::SetTimer(board, TIMER_ANN_RAISE_TOOLBAR, 10, NULL);
    ShowWindow(SW_HIDE);
}

void CPanWinDlg::OnCancel()
{
    OnClose();
}

void CPanWinDlg::OnOK() {}

void CPanWinDlg::OnDestroy()
{
    KillTimer(kPanRenderTimer);
    RECT r;
    ::GetWindowRect(m_hWnd, &r);
    IniWriteInt(kPanSection, "PosX", r.left);
    IniWriteInt(kPanSection, "PosY", r.top);
    IniWriteInt(kPanSection, "PosW", r.right - r.left);
    IniWriteInt(kPanSection, "PosH", r.bottom - r.top);
    CDialog::OnDestroy();
}
