#include "BoardPaint.h"

#include "BoardStartup.h"
#include "GlobalState.h"
#include "PageDataManager.h"
#include "Roles.h"
#include "SectionLoaders.h"

int gbRepaintOnPaint = 0;
volatile int gbPaintPending = 0;

namespace {

// The colour key of the movie sheet.
const COLORREF kMovieSheetKey = RGB(16, 16, 16);

void FillAndDrawPage(HDC dc, const RECT& client, COLORREF background)
{
    HBRUSH brush = ::CreateSolidBrush(background);
    ::FillRect(dc, &client, brush);
    ::DeleteObject(brush);
    if (gpPageDataManager != nullptr)
        gpPageDataManager->DrawPageObjects(GetPageNumber(), dc, 1, 0, 0);
}

} // namespace

void OnAnnPaint(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(hwnd, &ps);
    if (dc != NULL)
    {
        RECT client;
        ::GetClientRect(hwnd, &client);
        // Off screen first, so the page never flickers through the fill.
        HDC memory = ::CreateCompatibleDC(dc);
        HBITMAP bitmap = ::CreateCompatibleBitmap(dc, client.right, client.bottom);
        if (memory != NULL && bitmap != NULL)
        {
            HGDIOBJ old = ::SelectObject(memory, bitmap);
            FillAndDrawPage(memory, client, GetBoardMode() == WhiteBoard ? gWhiteboardColor : RGB(0, 0, 0));
            ::BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
            ::SelectObject(memory, old);
        }
        if (bitmap != NULL)
            ::DeleteObject(bitmap);
        if (memory != NULL)
            ::DeleteDC(memory);
    }
    ::EndPaint(hwnd, &ps);
    gbRepaintOnPaint = 0;
}

void PaintMovieSheetBackground(HWND hwnd, HDC dc)
{
    RECT client;
    ::GetClientRect(hwnd, &client);
    HDC memory = ::CreateCompatibleDC(dc);
    HBITMAP bitmap = ::CreateCompatibleBitmap(dc, client.right, client.bottom);
    if (memory != NULL && bitmap != NULL)
    {
        HGDIOBJ old = ::SelectObject(memory, bitmap);
        FillAndDrawPage(memory, client, kMovieSheetKey);
        ::BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
        ::SelectObject(memory, old);
    }
    if (bitmap != NULL)
        ::DeleteObject(bitmap);
    if (memory != NULL)
        ::DeleteDC(memory);
}

void ShowBoardWindow(HWND hwnd)
{
    switch (GetBoardMode())
    {
    case TransBoard:
    case TransCapture:
        gnPaintDelay = 500;
        break;
    case WhiteBoard:
        gnPaintDelay = 0;
        break;
    default:
        return;
    }
    ::ShowWindow(hwnd, SW_SHOWNOACTIVATE);
    HWND toolbar = Roles::Toolbar().GetToolbarWindow();
    if (toolbar != NULL && ::IsWindowVisible(toolbar))
        ::SetWindowPos(toolbar, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}
