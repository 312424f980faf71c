#include "MouseWnd.h"

#include "CMemoryCanvas.h"
#include "CoverWnd.h"
#include "DisplaySelection.h"
#include "GlobalState.h"
#include "PageDataManager.h"
#include "PageDrawing.h"
#include "SettingsFile.h"

#include <new>
#include <vector>

CMouseWnd* gpMouseWnd = nullptr;

namespace {

bool ReadPixels(HDC dc, HBITMAP bitmap, int width, int height, std::vector<DWORD>& pixels)
{
    BITMAPINFO info = RgbDibHeader(width, -height, 32);
    pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    return ::GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), pixels.data(), &info, DIB_RGB_COLORS) == height;
}

} // namespace

DWORD MouseLayerPixel(DWORD colour, DWORD mask)
{
    const DWORD alpha = (mask >> 16) & 0xFF;
    DWORD out = alpha << 24;
    for (int shift = 0; shift <= 16; shift += 8)
    {
        DWORD part = (colour >> shift) & 0xFF;
        // Per-pixel alpha wants premultiplied colour: a part above the
        // alpha would brighten the desktop where the page is clear.
        if (part > alpha)
            part = alpha;
        out |= part << shift;
    }
    return out;
}

BEGIN_MESSAGE_MAP(CMouseWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_TIMER()
END_MESSAGE_MAP()

BOOL CMouseWnd::Create(DWORD style, const RECT& rect, CWnd* parent)
{
    LPCSTR windowClass = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursor(NULL, IDC_ARROW));
    if (windowClass == NULL)
        return FALSE;
    return CreateEx(WS_EX_TOOLWINDOW, windowClass, "", style, rect, parent, 0);
}

int CMouseWnd::OnCreate(LPCREATESTRUCT create)
{
    if (CWnd::OnCreate(create) == -1)
        return -1;
    ModifyStyleEx(0, WS_EX_LAYERED | WS_EX_TRANSPARENT);
    return 0;
}

void CMouseWnd::OnPaint()
{
    PAINTSTRUCT ps;
    ::BeginPaint(m_hWnd, &ps);
    ::EndPaint(m_hWnd, &ps);
    UpdateLayer();
}

void CMouseWnd::OnTimer(UINT_PTR id)
{
    KillTimer(id);
    if (id == 1 && gpPageDataManager != nullptr)
    {
        HDC dc = ::GetDC(m_hWnd);
        if (dc != NULL)
        {
            gpPageDataManager->DrawPageObjects(GetPageNumber(), dc, 1, 0, 0);
            ::ReleaseDC(m_hWnd, dc);
        }
    }
    CWnd::OnTimer(id);
}

void CMouseWnd::SetWindowPosByCode(int code, int x, int y, int cx, int cy, UINT flags)
{
    HWND after = NULL;
    if (!InsertAfterOfCode(code, after))
        flags |= SWP_NOZORDER;
    ::SetWindowPos(m_hWnd, after, x, y, cx, cy, flags);
    Invalidate(TRUE);
}

void CMouseWnd::EraseAndHide()
{
    HDC dc = ::GetDC(m_hWnd);
    if (dc != NULL)
    {
        RECT client;
        ::GetClientRect(m_hWnd, &client);
        HBRUSH brush = ::CreateSolidBrush(kKeyColor);
        ::FillRect(dc, &client, brush);
        ::DeleteObject(brush);
        ::ReleaseDC(m_hWnd, dc);
    }
    ShowWindow(SW_HIDE);
}

void CMouseWnd::UpdateLayer()
{
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    const int width = client.right, height = client.bottom;
    if (width <= 0 || height <= 0 || gpPageDataManager == nullptr)
        return;
    HDC window = ::GetDC(m_hWnd);
    if (window == NULL)
        return;

    // The page drawn twice on black: in its colours, and as a mask with the
    // ink in white.
    const int page = GetPageNumber();
    std::vector<DWORD> colour, mask;
    bool read = false;
    {
        CMemoryCanvas colourCanvas(window, width, height), maskCanvas(window, width, height);
        if (colourCanvas.Ok() && maskCanvas.Ok())
        {
            colourCanvas.Fill(RGB(0, 0, 0));
            maskCanvas.Fill(RGB(0, 0, 0));
            gpPageDataManager->DrawPageObjects(page, colourCanvas.Dc(), 1, 0, 1);
            gpPageDataManager->DrawPageObjects(page, maskCanvas.Dc(), 1, 1, 1);
            HBITMAP colourBitmap = colourCanvas.Deselect();
            HBITMAP maskBitmap = maskCanvas.Deselect();
            read = ReadPixels(window, colourBitmap, width, height, colour) &&
                   ReadPixels(window, maskBitmap, width, height, mask);
        }
    }
    if (!read)
    {
        ::ReleaseDC(m_hWnd, window);
        return;
    }

    CMemoryCanvas layer(RgbDibHeader(width, -height, 32));
    if (layer.Ok())
    {
        DWORD* out = static_cast<DWORD*>(layer.Bits());
        for (size_t i = 0; i < colour.size(); ++i)
            out[i] = MouseLayerPixel(colour[i], mask[i]);
        SIZE size = {width, height};
        POINT source = {0, 0};
        BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        m_layered.UpdateLayeredWindow(m_hWnd, NULL, NULL, &size, layer.Dc(), &source, 0, &blend, ULW_ALPHA);
    }
    ::ReleaseDC(m_hWnd, window);
}

void ShowMouseModeWindow()
{
    if (gpMouseWnd == nullptr || gpMouseWnd->GetSafeHwnd() == NULL || gpPageDataManager == nullptr)
        return;
    if (gpPageDataManager->IsPageEmpty(GetPageNumber(), 0))
        return;
    // Over the drawing area, where the page's objects lie on the screen; the
    // window never takes the activation from the program the mouse works.
    gpMouseWnd->SetWindowPosByCode(-1, gnBoardLeft, gnBoardTop, gnBoardWidth, gnBoardHeight,
                                   SWP_SHOWWINDOW | SWP_NOACTIVATE);
}

void HideMouseModeWindow()
{
    if (gpMouseWnd != nullptr && gpMouseWnd->GetSafeHwnd() != NULL)
        gpMouseWnd->EraseAndHide();
}

void CreateMouseModeWindow(HWND board)
{
    gpMouseWnd = nullptr;
    if (IniGetInt("TransSheet", "ClearDesktopMode", 0) == 0)
        return;
    gpMouseWnd = new (std::nothrow) CMouseWnd();
    if (gpMouseWnd == nullptr)
        return;
    const RECT none = {0, 0, 0, 0};
    // A window that cannot be made leaves the object without one.
    gpMouseWnd->Create(WS_POPUP | WS_VISIBLE, none, CWnd::FromHandle(board));
}

void DestroyMouseModeWindow()
{
    if (gpMouseWnd == nullptr)
        return;
    gpMouseWnd->DestroyWindow();
    delete gpMouseWnd;
    gpMouseWnd = nullptr;
}
