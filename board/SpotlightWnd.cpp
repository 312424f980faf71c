#include "SpotlightWnd.h"

#include "BoardPaint.h"
#include "CanvasInfoPage.h"
#include "CompanionWindows.h"
#include "CrossFigure.h"
#include "GlobalState.h"
#include "PageDrawing.h"
#include "SettingsFile.h"
#include "SpotlightSettingDlg.h"
#include "res/CoverResources.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

CSpotlightWnd* gpSpotlightWnd = nullptr;

namespace {

bool Near(int value, int edge)
{
    return edge - 10 < value && value < edge + 10;
}

const CoverZoneChoice kMove = {CoverZoneMove, IDC_SIZEALL};
const CoverZoneChoice kKeep = {CoverZoneNone, NULL};

// In the order they are made.
const CoverButton kSpotlightButtons[] = {
    {CSpotlightWnd::IDC_CLOSE, CoverRoleClose, IDB_COVER_CLOSE, "閉じる", 52},
    {CSpotlightWnd::IDC_SETTINGS, CoverRoleSettings, IDB_COVER_SETTINGS, "設定", 89},
    {CSpotlightWnd::IDC_REGISTER, CoverRoleRegister, IDB_COVER_REGISTER, "現ページにスポットライトを登録する", 178},
    {CSpotlightWnd::IDC_UNREGISTER, CoverRoleUnregister, IDB_COVER_UNREGISTER, "現ページのスポットライトを解除する",
     136},
    {CSpotlightWnd::IDC_NEXT, CoverRoleNext, IDB_COVER_NEXT, "ページ送り", 220},
    {CSpotlightWnd::IDC_PREVIOUS, CoverRolePrevious, IDB_COVER_PREVIOUS, "ページ戻し", 262},
};
// Menu items in the order of the roles; the spotlight has no maximize.
const CoverKind kSpotlight = {kSpotlightButtons,
                              sizeof kSpotlightButtons / sizeof kSpotlightButtons[0],
                              IDR_SPOTLIGHT_MENU,
                              {ID_SPOTLIGHT_CLOSE, ID_SPOTLIGHT_SETTINGS, 0, ID_SPOTLIGHT_REGISTER,
                               ID_SPOTLIGHT_UNREGISTER, ID_SPOTLIGHT_NEXT, ID_SPOTLIGHT_PREVIOUS},
                              COVER_SPOTLIGHT,
                              true};

} // namespace

// ---- geometry of the hole -------------------------------------------------

RECT NormaliseSpotlightHole(const RECT& hole, int cx, int cy)
{
    RECT r = hole;
    if (r.left > r.right)
        std::swap(r.left, r.right);
    if (r.top > r.bottom)
        std::swap(r.top, r.bottom);
    if (r.left == r.right || r.top == r.bottom)
    {
        const int side = SPOTLIGHT_DEFAULT_HOLE;
        r = RECT{(cx - side) / 2, (cy - side) / 2, (cx + side) / 2, (cy + side) / 2};
    }
    return r;
}

bool HitEllipseOutline(const RECT& hole, POINT pt)
{
    const double w = hole.right - hole.left;
    const double h = hole.bottom - hole.top;
    GeoEllipse ellipse = {{hole.left + w / 2, hole.top + h / 2, 0}, w / 2, h / 2, 0};
    const GeoSegment across = {{pt.x - 20.0, double(pt.y), 0}, {pt.x + 20.0, double(pt.y), 0}};
    const GeoSegment down = {{double(pt.x), pt.y - 20.0, 0}, {double(pt.x), pt.y + 20.0, 0}};
    CCrossFigure cross;
    GeoCrossing found;
    return cross.CrossSegmentEllipse(across, ellipse, found) > 0 || cross.CrossSegmentEllipse(down, ellipse, found) > 0;
}

CoverZoneChoice SpotlightHoverZone(int shape, const RECT& hole, POINT pt)
{
    const int L = hole.left, T = hole.top, R = hole.right, B = hole.bottom;
    const int W = R - L, H = B - T;
    const int x = pt.x, y = pt.y;
    if (shape == SPOTLIGHT_RECTANGLE)
    {
        if (T + H / 4 < y && y < B - H / 4)
        {
            if (Near(x, L))
                return {CoverZoneLeft, IDC_SIZEWE};
            if (Near(x, R))
                return {CoverZoneRight, IDC_SIZEWE};
            return kMove;
        }
        if (L + W / 4 < x && x < L + 3 * W / 4)
        {
            if (Near(y, T))
                return {CoverZoneTop, IDC_SIZENS};
            if (Near(y, B))
                return {CoverZoneBottom, IDC_SIZENS};
            return kMove;
        }
        if (L - W / 4 < x && x < L + W / 4)
        {
            if (Near(y, T))
                return {CoverZoneTopLeft, IDC_SIZENWSE};
            if (Near(y, B))
                return {CoverZoneBottomLeft, IDC_SIZENESW};
            return kMove;
        }
        if (R - W / 4 < x && x < R + W / 4)
        {
            if (Near(y, T))
                return {CoverZoneTopRight, IDC_SIZENESW};
            if (Near(y, B))
                return {CoverZoneBottomRight, IDC_SIZENWSE};
        }
        return kMove;
    }

    if (!HitEllipseOutline(hole, pt))
        return kMove;
    const int top = T + H / 4, bottom = T + 3 * H / 4;
    const int left = L + W / 4, right = L + 3 * W / 4;
    if (top < y && y < bottom)
    {
        if (x < left)
            return {CoverZoneLeft, IDC_SIZEWE};
        if (x > right)
            return {CoverZoneRight, IDC_SIZEWE};
        return kKeep;
    }
    if (left < x && x < right)
    {
        if (y < top)
            return {CoverZoneTop, IDC_SIZENS};
        if (y > bottom)
            return {CoverZoneBottom, IDC_SIZENS};
        return kKeep;
    }
    if (x < left || x > right)
    {
        const bool onLeft = x < left;
        if (y < top)
            return onLeft ? CoverZoneChoice{CoverZoneTopLeft, IDC_SIZENWSE}
                          : CoverZoneChoice{CoverZoneTopRight, IDC_SIZENESW};
        if (y > bottom)
            return onLeft ? CoverZoneChoice{CoverZoneBottomLeft, IDC_SIZENESW}
                          : CoverZoneChoice{CoverZoneBottomRight, IDC_SIZENWSE};
    }
    return kKeep;
}

void ApplySpotlightDrag(int zone, RECT& hole, int dx, int dy)
{
    const int minimum = SPOTLIGHT_MIN_HOLE;
    const bool wide = hole.right - hole.left >= minimum;
    const bool tall = hole.bottom - hole.top >= minimum;
    // Corners dragged along a diagonal follow the larger movement; an axis
    // without movement gives the diagonal corners no direction on it.
    const int step = std::abs(dx) > std::abs(dy) ? dx : dy;
    const int m = std::max(std::abs(dx), std::abs(dy));
    const int mx = dx < 0 ? -m : (dx > 0 ? m : 0);
    const int my = dy < 0 ? -m : (dy > 0 ? m : 0);
    switch (zone)
    {
    case CoverZoneMove:
        ::OffsetRect(&hole, dx, dy);
        break;
    case CoverZoneTop:
        hole.top = tall ? hole.top + dy : hole.top - 1;
        break;
    case CoverZoneBottom:
        hole.bottom = tall ? hole.bottom + dy : hole.bottom + 1;
        break;
    case CoverZoneLeft:
        hole.left = wide ? hole.left + dx : hole.left - 1;
        break;
    case CoverZoneRight:
        hole.right = wide ? hole.right + dx : hole.right + 1;
        break;
    case CoverZoneTopLeft:
        hole.left = wide ? hole.left + step : hole.left - 1;
        hole.top = tall ? hole.top + step : hole.top - 1;
        break;
    case CoverZoneBottomRight:
        hole.right = wide ? hole.right + step : hole.right + 1;
        hole.bottom = tall ? hole.bottom + step : hole.bottom + 1;
        break;
    case CoverZoneTopRight: {
        const int right = hole.right + mx;
        const int top = hole.top + my;
        if (right - minimum > hole.left)
            hole.right = wide ? right : hole.right + 1;
        if (top + minimum < hole.bottom)
            hole.top = tall ? top : hole.top - 1;
        break;
    }
    case CoverZoneBottomLeft: {
        const int left = hole.left + mx;
        const int bottom = hole.bottom + my;
        if (left + minimum < hole.right)
            hole.left = wide ? left : hole.left - 1;
        if (bottom - minimum > hole.top)
            hole.bottom = tall ? bottom : hole.bottom + 1;
        break;
    }
    default:
        break;
    }
}

// ---- the window -------------------------------------------------------------

BEGIN_MESSAGE_MAP(CSpotlightWnd, CCoverWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONUP()
    ON_WM_DRAWITEM()
END_MESSAGE_MAP()

CSpotlightWnd::CSpotlightWnd() : CCoverWnd(kSpotlight) {}

CSpotlightWnd::~CSpotlightWnd()
{
    if (m_hWnd != NULL)
        DestroyWindow();
    ReleaseCoverBitmap();
}

BOOL CSpotlightWnd::Create(DWORD style, const RECT&, CWnd* owner)
{
    return CreateCover(SPOTLIGHT_WINDOW_CLASS, style, owner);
}

void CSpotlightWnd::OnDestroy()
{
    CCoverWnd::OnDestroy();
    ReleaseCoverBitmap();
}

void CSpotlightWnd::ReleaseCoverBitmap()
{
    if (m_hMemDC != NULL)
    {
        ::SelectObject(m_hMemDC, m_hOldBitmap);
        ::DeleteDC(m_hMemDC);
    }
    if (m_hCoverBitmap != NULL)
        ::DeleteObject(m_hCoverBitmap);
    m_hMemDC = NULL;
    m_hCoverBitmap = NULL;
    m_hOldBitmap = NULL;
}

void CSpotlightWnd::ShowSpotlight(int insertAfter, int x, int y, int cx, int cy, UINT flags, const RECT& hole)
{
    if (m_hWnd == NULL)
        return;
    ShowPageButtons();

    ReleaseCoverBitmap();
    HDC windowDC = ::GetDC(m_hWnd);
    m_hMemDC = ::CreateCompatibleDC(windowDC);
    m_hCoverBitmap = ::CreateCompatibleBitmap(windowDC, cx, cy);
    ::ReleaseDC(m_hWnd, windowDC);
    if (m_hMemDC != NULL && m_hCoverBitmap != NULL)
        m_hOldBitmap = ::SelectObject(m_hMemDC, m_hCoverBitmap);
    else
        ReleaseCoverBitmap();

    m_rcHole = NormaliseSpotlightHole(hole, cx, cy);
    m_bShown = true;
    // Shown again at the same place the window gets no paint of its own,
    // and the new hole would not be seen.
    Invalidate(TRUE);
    ::SetWindowPos(m_hWnd, CoverInsertAfter(insertAfter), x, y, cx, cy, flags);
}

void CSpotlightWnd::RaiseIfShown()
{
    if (m_bShown)
        ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
}

BOOL CSpotlightWnd::OnEraseBkgnd(CDC*)
{
    // The cover is drawn off-screen; the paint copies it at once.
    if (m_hMemDC == NULL)
        return TRUE;
    RECT client;
    GetClientRect(&client);
    HBRUSH panel = ::CreateSolidBrush(COVER_PANEL_COLOR);
    ::FillRect(m_hMemDC, &client, panel);
    ::DeleteObject(panel);
    DrawCoverLine(m_hMemDC, client.right);
    return TRUE;
}

void CSpotlightWnd::OnPaint()
{
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    if (m_hMemDC != NULL)
    {
        const bool ellipse = m_nShape == SPOTLIGHT_ELLIPSE;
        HPEN pen = ::CreatePen(PS_SOLID, ellipse ? 20 : 10, ::GetSysColor(COLOR_ACTIVECAPTION));
        HBRUSH hole = ::CreateSolidBrush(COVER_HOLE_KEY);
        HGDIOBJ oldPen = ::SelectObject(m_hMemDC, pen);
        HGDIOBJ oldBrush = ::SelectObject(m_hMemDC, hole);
        const RECT& h = m_rcHole;
        if (ellipse)
            ::Ellipse(m_hMemDC, h.left, h.top, h.right, h.bottom);
        else
            ::Rectangle(m_hMemDC, h.left, h.top, h.right, h.bottom);
        RECT client;
        GetClientRect(&client);
        ::BitBlt(dc, 0, 0, client.right, client.bottom, m_hMemDC, 0, 0, SRCCOPY | CAPTUREBLT);
        ::SelectObject(m_hMemDC, oldPen);
        ::SelectObject(m_hMemDC, oldBrush);
        ::DeleteObject(pen);
        ::DeleteObject(hole);
    }
    ::EndPaint(m_hWnd, &ps);
    PlaceButtons();
}

void CSpotlightWnd::SetZone(const CoverZoneChoice& choice)
{
    if (choice.cursor == NULL)
        return;
    m_nZone = choice.zone;
    ::SetCursor(::LoadCursor(NULL, choice.cursor));
}

void CSpotlightWnd::OnMouseMove(UINT, CPoint point)
{
    if (!m_bDragging)
    {
        SetZone(SpotlightHoverZone(m_nShape, m_rcHole, point));
        return;
    }
    ApplySpotlightDrag(m_nZone, m_rcHole, point.x - m_ptLast.x, point.y - m_ptLast.y);
    Invalidate(TRUE);
    m_ptLast = point;
}

void CSpotlightWnd::OnLButtonDown(UINT, CPoint point)
{
    SetCapture();
    m_ptLast = point;
    m_bDragging = true;
    ShowButtons(false);
}

void CSpotlightWnd::OnLButtonUp(UINT, CPoint)
{
    ::ReleaseCapture();
    m_bDragging = false;
    ShowButtons(true);
}

void CSpotlightWnd::RunSettings()
{
    CSpotlightSettingDlg dlg;
    EnableWindow(FALSE);
    dlg.m_nShape = m_nShape;
    dlg.m_nLevel = CoverLevelOfTransparency(m_nTransparency);
    dlg.DoModal();
    // Whichever button closed the dialog, its choice holds.
    m_nShape = dlg.m_nShape == SPOTLIGHT_RECTANGLE ? SPOTLIGHT_RECTANGLE : SPOTLIGHT_ELLIPSE;
    EndSettings(dlg.m_nLevel);
}

void ShowSpotlightByKeyword()
{
    if (gpSpotlightWnd != nullptr)
        gpSpotlightWnd->ShowByKeyword();
}
