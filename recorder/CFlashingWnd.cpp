#include "CFlashingWnd.h"

#include <algorithm>

namespace {

const char kFlashingClassName[] = "FlashingWindow";
const char kFlashingInstanceProperty[] = "__FLASH_PROC__";
const int kMargin = 8;

} // namespace

CFlashingWnd::CFlashingWnd(const RecorderOptions& options, HWND owner)
    : m_options(options), m_owner(owner), m_sizeAll(LoadCursorA(NULL, IDC_SIZEALL)),
      // A window's area follows the window, never the outline.
      m_movable(options.supportMouseDrag != 0 && options.mouseCaptureMode != 2)
{
}

CFlashingWnd::~CFlashingWnd()
{
    if (m_hWnd)
        DestroyWindow(m_hWnd);
    UnregisterClassA(kFlashingClassName, GetModuleHandleA(NULL));
}

bool CFlashingWnd::Create(LPCSTR title)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = WindowProc<kFlashingInstanceProperty>;
    wc.lpszClassName = kFlashingClassName;
    return CreatePopup(wc, title, m_options.virtualScreen);
}

HRGN CFlashingWnd::CornerRegion(int w, int h, bool moved)
{
    const int grow = moved ? 1 : 0;
    HRGN region = CreateRectRgn(0, 0, w + 2 * kMargin, h + 2 * kMargin);
    HRGN cut = CreateRectRgn(kMargin, kMargin, w + kMargin + grow, h + kMargin + grow);
    CombineRgn(region, region, cut, RGN_DIFF);
    SetRectRgn(cut, 0, 24, w + 2 * kMargin, h - 12 + grow);
    CombineRgn(region, region, cut, RGN_DIFF);
    SetRectRgn(cut, 24, 0, w - 12 + grow, h + 2 * kMargin);
    CombineRgn(region, region, cut, RGN_DIFF);
    DeleteObject(cut);
    return region;
}

void CFlashingWnd::ApplyRegion(bool moved)
{
    if (!m_hWnd)
        return;
    HRGN region = CornerRegion(m_rect.right - m_rect.left, m_rect.bottom - m_rect.top, moved);
    OffsetRgn(region, m_rect.left - kMargin, m_rect.top - kMargin);
    // The window owns the region from here on and deletes the one it replaces.
    if (!SetWindowRgn(m_hWnd, region, TRUE))
        DeleteObject(region);
}

void CFlashingWnd::SetRect(const RECT& screenRect)
{
    RECT relative = screenRect;
    OffsetRect(&relative, -m_options.virtualScreen.left, -m_options.virtualScreen.top);
    if (EqualRect(&relative, &m_rect))
        return;
    m_rect = relative;
    ApplyRegion(false);
}

void CFlashingWnd::Paint(COLORREF colour)
{
    if (!m_hWnd || IsRectEmpty(&m_rect))
        return;
    HDC dc = GetDC(m_hWnd);
    if (!dc)
        return;
    HBRUSH brush = CreateSolidBrush(colour);
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    Rectangle(dc, m_rect.left - kMargin, m_rect.top - kMargin, m_rect.right + kMargin, m_rect.bottom + kMargin);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
    ReleaseDC(m_hWnd, dc);
}

void CFlashingWnd::EndDrag()
{
    m_dragging = false;
    ReleaseCapture();
    POINT now = {};
    GetCursorPos(&now);
    const int width = m_rect.right - m_rect.left;
    const int height = m_rect.bottom - m_rect.top;
    const int screenWidth = m_options.virtualScreen.right - m_options.virtualScreen.left;
    const int screenHeight = m_options.virtualScreen.bottom - m_options.virtualScreen.top;
    RECT moved = m_rect;
    OffsetRect(&moved, now.x - m_dragStart.x, now.y - m_dragStart.y);
    // Whole inside the virtual screen, keeping the size.
    moved.left = std::min<LONG>(std::max<LONG>(moved.left, 0), std::max(0, screenWidth - width));
    moved.top = std::min<LONG>(std::max<LONG>(moved.top, 0), std::max(0, screenHeight - height));
    moved.right = moved.left + width;
    moved.bottom = moved.top + height;
    m_rect = moved;
    ApplyRegion(true);
    SendMessageA(m_owner, WM_APP_OUTLINE_MOVED, reinterpret_cast<WPARAM>(&m_rect), 0);
    Paint(RGB(0, 255, 80));
}

LRESULT CFlashingWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_LBUTTONDOWN:
        if (m_movable)
        {
            GetCursorPos(&m_dragStart);
            m_dragging = true;
            SetCapture(m_hWnd);
        }
        return 0;
    case WM_LBUTTONUP:
        if (m_movable && m_dragging)
            EndDrag();
        return 0;
    case WM_MOUSEMOVE:
        if (m_movable)
            SetCursor(m_sizeAll);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    default:
        return DefWindowProcA(m_hWnd, message, wParam, lParam);
    }
}
