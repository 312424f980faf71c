#include "DesignWnd.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CDesignWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

namespace {

// Registered once for the process; later windows use the kept name.
LPCSTR DesignWndClassName()
{
    static LPCSTR name = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursor(NULL, IDC_ARROW), NULL, NULL);
    return name;
}

void DesignHideScrollBar(CWnd& wnd, int bar)
{
    SCROLLINFO info = {sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
    wnd.SetScrollInfo(bar, &info, TRUE);
    ::ShowScrollBar(wnd.GetSafeHwnd(), bar, FALSE);
}

void DesignShowScrollBar(CWnd& wnd, int bar, int size, int page)
{
    ::ShowScrollBar(wnd.GetSafeHwnd(), bar, TRUE);
    SCROLLINFO info = {sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, size - 1, static_cast<UINT>(page), 0, 0};
    wnd.SetScrollInfo(bar, &info, TRUE);
}

} // namespace

CDesignWnd::CDesignWnd() : m_rcClient(0, 0, 0, 0) {}

CDesignWnd::~CDesignWnd()
{
    if (GetSafeHwnd() != NULL)
        DestroyWindow();
    ReleaseCanvas();
    if (m_hShown != NULL)
        ::DeleteObject(m_hShown);
}

BOOL CDesignWnd::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd)
{
    if (!CreateEx(WS_EX_CLIENTEDGE, DesignWndClassName(), NULL, dwStyle, rect, pParentWnd, 0))
        return FALSE;
    m_nScrollBarWidth = ::GetSystemMetrics(SM_CXVSCROLL);
    GetClientRect(&m_rcClient);
    if (m_hCanvas == NULL)
    {
        HDC window = ::GetDC(m_hWnd);
        m_hCanvas = ::CreateCompatibleDC(window);
        m_hCanvasBitmap =
            ::CreateCompatibleBitmap(window, std::max(1, m_rcClient.Width()), std::max(1, m_rcClient.Height()));
        ::ReleaseDC(m_hWnd, window);
        m_hOldCanvasBitmap = ::SelectObject(m_hCanvas, m_hCanvasBitmap);
        ::SelectObject(m_hCanvas, ::GetStockObject(ANSI_VAR_FONT));
        ::SetBkMode(m_hCanvas, TRANSPARENT);
    }
    m_nPosX = 0;
    m_nPosY = 0;
    FillCanvas(kFaceColour);
    return TRUE;
}

void CDesignWnd::ReleaseCanvas()
{
    if (m_hCanvas == NULL)
        return;
    ::SelectObject(m_hCanvas, m_hOldCanvasBitmap);
    ::DeleteObject(m_hCanvasBitmap);
    ::DeleteDC(m_hCanvas);
    m_hCanvas = NULL;
    m_hCanvasBitmap = NULL;
    m_hOldCanvasBitmap = NULL;
}

void CDesignWnd::FillCanvas(COLORREF colour)
{
    if (m_hCanvas == NULL)
        return;
    HBRUSH brush = ::CreateSolidBrush(colour);
    ::FillRect(m_hCanvas, &m_rcClient, brush);
    ::DeleteObject(brush);
}

void CDesignWnd::SetBitmapFile(const char* path)
{
    HBITMAP bitmap = static_cast<HBITMAP>(
        ::LoadImageA(NULL, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION | LR_DEFAULTSIZE));
    SetBitmap(bitmap);
}

void CDesignWnd::SetBitmap(HBITMAP bitmap)
{
    if (GetSafeHwnd() == NULL)
    {
        if (bitmap != NULL)
            ::DeleteObject(bitmap);
        return;
    }
    m_nPosX = 0;
    m_nPosY = 0;
    DesignHideScrollBar(*this, SB_HORZ);
    DesignHideScrollBar(*this, SB_VERT);
    GetClientRect(&m_rcClient);
    FillCanvas(kMissingColour);

    if (m_hShown != NULL)
        ::DeleteObject(m_hShown);
    m_hShown = bitmap;
    m_nBitmapWidth = 0;
    m_nBitmapHeight = 0;
    if (bitmap == NULL)
    {
        ::TextOutA(m_hCanvas, 0, 0, "ファイルが見つかりません。", lstrlenA("ファイルが見つかりません。"));
        Invalidate(TRUE);
        return;
    }

    BITMAP info = {};
    ::GetObjectA(bitmap, sizeof info, &info);
    m_nBitmapWidth = info.bmWidth;
    m_nBitmapHeight = std::abs(info.bmHeight);
    // Each bar takes room from the other direction, so one bar can make the
    // other needed.
    const int width = m_rcClient.Width();
    const int height = m_rcClient.Height();
    bool horizontal = width < m_nBitmapWidth;
    bool vertical = height - (horizontal ? m_nScrollBarWidth : 0) < m_nBitmapHeight;
    if (vertical && !horizontal)
        horizontal = width - m_nScrollBarWidth < m_nBitmapWidth;
    if (horizontal)
        m_rcClient.bottom -= m_nScrollBarWidth;
    if (vertical)
        m_rcClient.right -= m_nScrollBarWidth;
    if (horizontal)
        DesignShowScrollBar(*this, SB_HORZ, m_nBitmapWidth, m_rcClient.Width());
    if (vertical)
        DesignShowScrollBar(*this, SB_VERT, m_nBitmapHeight, m_rcClient.Height());
    Redraw();
}

void CDesignWnd::Redraw()
{
    if (m_hCanvas != NULL && m_hShown != NULL)
    {
        HDC source = ::CreateCompatibleDC(m_hCanvas);
        HGDIOBJ old = ::SelectObject(source, m_hShown);
        ::BitBlt(m_hCanvas, -m_nPosX, -m_nPosY, m_nBitmapWidth, m_nBitmapHeight, source, 0, 0, SRCCOPY);
        ::SelectObject(source, old);
        ::DeleteDC(source);
    }
    if (GetSafeHwnd() != NULL)
        Invalidate(TRUE);
}

void CDesignWnd::OnPaint()
{
    CPaintDC dc(this);
    if (m_hCanvas != NULL)
        ::BitBlt(dc.GetSafeHdc(), 0, 0, m_rcClient.Width(), m_rcClient.Height(), m_hCanvas, 0, 0, SRCCOPY);
}

int CDesignWnd::ScrolledPosition(UINT code, UINT thumb, int position, int limit)
{
    switch (code)
    {
    case SB_LINEUP:
    case SB_TOP:
        position -= 1;
        break;
    case SB_LINEDOWN:
    case SB_BOTTOM:
        position += 1;
        break;
    case SB_PAGEUP:
        position -= 20;
        break;
    case SB_PAGEDOWN:
        position += 20;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        position = static_cast<int>(thumb);
        break;
    default:
        break;
    }
    return std::max(0, std::min(position, limit));
}

void CDesignWnd::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (pScrollBar != NULL)
        return;
    m_nPosX = ScrolledPosition(nSBCode, nPos, m_nPosX, m_nBitmapWidth - m_rcClient.Width());
    SetScrollPos(SB_HORZ, m_nPosX, TRUE);
    Redraw();
}

void CDesignWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (pScrollBar != NULL)
        return;
    m_nPosY = ScrolledPosition(nSBCode, nPos, m_nPosY, m_nBitmapHeight - m_rcClient.Height());
    SetScrollPos(SB_VERT, m_nPosY, TRUE);
    Redraw();
}
