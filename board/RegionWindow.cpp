#include "RegionWindow.h"

#include "DisplayArea.h"
#include "DisplaySelection.h"
#include "ErrorReport.h"
#include "ImageProcess.h"
#include "Roles.h"

#include <windowsx.h>

const char kRegionWindowClassName[] = "VextrumSheetRegionWindow";

namespace {

const int kRegionCursorIcon = 772;
const int kFrameThickness = 3;

struct RegionState
{
    HWND window = NULL;
    RECT area = {0, 0, 0, 0}; // the virtual screen when the window was made
    POINT start = {0, 0};     // screen coordinates, as the drag rectangles
    RECT drag = {0, 0, 0, 0};
    RECT final = {0, 0, 0, 0};
    bool dragging = false;
    bool shown = false;
    // What the label covers, put back before the label moves.
    HBITMAP labelBackground = NULL;
    RECT labelBox = {0, 0, 0, 0};
    bool labelSaved = false;
};
RegionState gRegion;

RECT Normalized(POINT a, POINT b)
{
    RECT rect;
    rect.left = a.x < b.x ? a.x : b.x;
    rect.right = a.x < b.x ? b.x : a.x;
    rect.top = a.y < b.y ? a.y : b.y;
    rect.bottom = a.y < b.y ? b.y : a.y;
    return rect;
}

// A rectangle of the screen as the window's client sees it.
RECT ToWindow(const RECT& rect)
{
    RECT local = rect;
    ::OffsetRect(&local, -gRegion.area.left, -gRegion.area.top);
    return local;
}

POINT ScreenPoint(HWND hwnd, LPARAM lParam)
{
    POINT pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ::ClientToScreen(hwnd, &pt);
    return pt;
}

// Inverted bars along the inside of the rectangle: drawn twice they are
// gone.
void DrawFrame(HDC dc, const RECT& screenRect)
{
    const RECT r = ToWindow(screenRect);
    const int width = r.right - r.left + 1;
    const int height = r.bottom - r.top + 1;
    HBRUSH brush = ::CreateHatchBrush(HS_BDIAGONAL, RGB(0, 0, 100));
    HGDIOBJ old = ::SelectObject(dc, brush);
    const int t = kFrameThickness;
    ::PatBlt(dc, r.left, r.top, width, t, PATINVERT);
    ::PatBlt(dc, r.left, r.bottom - t + 1, width, t, PATINVERT);
    if (height > 2 * t)
    {
        ::PatBlt(dc, r.left, r.top + t, t, height - 2 * t, PATINVERT);
        ::PatBlt(dc, r.right - t + 1, r.top + t, t, height - 2 * t, PATINVERT);
    }
    ::SelectObject(dc, old);
    ::DeleteObject(brush);
}

void RestoreLabelBackground(HDC dc)
{
    if (!gRegion.labelSaved || gRegion.labelBackground == NULL)
        return;
    const RECT& b = gRegion.labelBox;
    HDC memory = ::CreateCompatibleDC(dc);
    HGDIOBJ old = ::SelectObject(memory, gRegion.labelBackground);
    ::BitBlt(dc, b.left, b.top, b.right - b.left, b.bottom - b.top, memory, 0, 0, SRCCOPY);
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
    gRegion.labelSaved = false;
}

void SaveLabelBackground(HDC dc, const RECT& box)
{
    const int width = box.right - box.left;
    const int height = box.bottom - box.top;
    BITMAP info = {};
    if (gRegion.labelBackground == NULL || ::GetObjectA(gRegion.labelBackground, sizeof info, &info) == 0 ||
        info.bmWidth < width || info.bmHeight < height)
    {
        if (gRegion.labelBackground != NULL)
            ::DeleteObject(gRegion.labelBackground);
        gRegion.labelBackground = ::CreateCompatibleBitmap(dc, width, height);
    }
    if (gRegion.labelBackground == NULL)
        return;
    HDC memory = ::CreateCompatibleDC(dc);
    HGDIOBJ old = ::SelectObject(memory, gRegion.labelBackground);
    ::BitBlt(memory, 0, 0, width, height, dc, box.left, box.top, SRCCOPY);
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
    gRegion.labelBox = box;
    gRegion.labelSaved = true;
}

void DrawLabel(HDC dc, const RECT& screenRect)
{
    const CString text = RegionLabelText(screenRect);
    HGDIOBJ oldFont = ::SelectObject(dc, ::GetStockObject(ANSI_VAR_FONT));
    SIZE size = {0, 0};
    ::GetTextExtentPoint32A(dc, text, text.GetLength(), &size);
    const RegionLabelPlace place = PlaceRegionLabel(ToWindow(screenRect), size);
    SaveLabelBackground(dc, place.box);
    HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(WHITE_BRUSH));
    HGDIOBJ oldPen = ::SelectObject(dc, ::GetStockObject(BLACK_PEN));
    ::RoundRect(dc, place.box.left, place.box.top, place.box.right, place.box.bottom, 10, 10);
    const COLORREF oldText = ::SetTextColor(dc, RGB(0, 0, 0));
    const COLORREF oldBack = ::SetBkColor(dc, RGB(255, 255, 255));
    ::TextOutA(dc, place.text.x, place.text.y, text, text.GetLength());
    ::SetBkColor(dc, oldBack);
    ::SetTextColor(dc, oldText);
    ::SelectObject(dc, oldPen);
    ::SelectObject(dc, oldBrush);
    ::SelectObject(dc, oldFont);
}

void OnRegionLButtonDown(HWND hwnd, LPARAM lParam)
{
    ParkToolbarOffScreen(0);
    gRegion.start = ScreenPoint(hwnd, lParam);
    gRegion.drag = Normalized(gRegion.start, gRegion.start);
    HDC dc = ::GetDC(hwnd);
    DrawFrame(dc, gRegion.drag);
    DrawLabel(dc, gRegion.drag);
    ::ReleaseDC(hwnd, dc);
    gRegion.dragging = true;
}

void OnRegionMouseMove(HWND hwnd, LPARAM lParam)
{
    if (!gRegion.dragging)
        return;
    HDC dc = ::GetDC(hwnd);
    DrawFrame(dc, gRegion.drag);
    RestoreLabelBackground(dc);
    gRegion.drag = Normalized(gRegion.start, ScreenPoint(hwnd, lParam));
    DrawFrame(dc, gRegion.drag);
    DrawLabel(dc, gRegion.drag);
    ::ReleaseDC(hwnd, dc);
}

void OnRegionLButtonUp(HWND hwnd, LPARAM lParam)
{
    // An up without its down (the button pressed before the window came)
    // chooses nothing.
    if (!gRegion.dragging)
        return;
    gRegion.final = Normalized(gRegion.start, ScreenPoint(hwnd, lParam));
    HideRegionWindow();
    const RECT& r = gRegion.final;
    if (r.right - r.left >= kRegionMinimumSize && r.bottom - r.top >= kRegionMinimumSize)
    {
        const CString pressed = Roles::Toolbar().GetPressedButtonName();
        const bool mouseMode = pressed == "MouseMode";
        if (!mouseMode)
            Roles::Controller().SwitchToMouseMode();
        SelectCustomDisplayRect(r.left, r.top, r.right, r.bottom);
        ApplyDisplaySelection();
        if (mouseMode)
            Roles::Toolbar().ReselectCurrentPen(1, 0, 0);
        else if (!pressed.IsEmpty())
        {
            // The tool that was in use goes on over the new area.
            Roles::Controller().ExecuteFunctionByName(pressed);
            Roles::Toolbar().PressButtonByName(pressed);
        }
    }
    ParkToolbarOffScreen(1);
}

void OnRegionRButtonDown(HWND hwnd, LPARAM lParam)
{
    gRegion.final = Normalized(gRegion.start, ScreenPoint(hwnd, lParam));
    HideRegionWindow();
    ParkToolbarOffScreen(1);
}

} // namespace

CString RegionLabelText(const RECT& rect)
{
    CString text;
    text.Format("Left : %4d  Top : %4d  Width : %4d  Height : %4d", static_cast<int>(rect.left),
                static_cast<int>(rect.top), static_cast<int>(rect.right - rect.left + 1),
                static_cast<int>(rect.bottom - rect.top + 1));
    return text;
}

RegionLabelPlace PlaceRegionLabel(const RECT& rect, SIZE text)
{
    const int room = text.cy + 7;
    const int y = rect.top < room ? rect.bottom + 7 : rect.top - room;
    RegionLabelPlace place;
    place.box = {rect.left + 6, y - 4, rect.left + text.cx + 14, y + text.cy + 4};
    place.text = {rect.left + 10, y};
    return place;
}

LRESULT CALLBACK RegionWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_CREATE:
        GetVirtualScreenRect(gRegion.area);
        break;
    case WM_LBUTTONDOWN:
        OnRegionLButtonDown(hwnd, lParam);
        break;
    case WM_MOUSEMOVE:
        OnRegionMouseMove(hwnd, lParam);
        break;
    case WM_LBUTTONUP:
        OnRegionLButtonUp(hwnd, lParam);
        break;
    case WM_RBUTTONDOWN:
        OnRegionRButtonDown(hwnd, lParam);
        break;
    default:
        break;
    }
    return ::DefWindowProcA(hwnd, message, wParam, lParam);
}

bool CreateRegionWindow()
{
    if (gRegion.window != NULL && ::IsWindow(gRegion.window))
        return true;
    HINSTANCE instance = ::GetModuleHandleA(NULL);
    WNDCLASSEXA existing = {};
    existing.cbSize = sizeof existing;
    if (!::GetClassInfoExA(instance, kRegionWindowClassName, &existing))
    {
        WNDCLASSEXA wc = {};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = RegionWindowProc;
        wc.hInstance = instance;
        // The pointer is an icon: as a cursor its hot spot is its centre, where the
        // picture's cross is. Loaded shared, so the class never owns it.
        wc.hCursor = static_cast<HCURSOR>(::LoadIconA(instance, MAKEINTRESOURCEA(kRegionCursorIcon)));
        if (wc.hCursor == NULL)
        {
            WriteErrorLogLine("The region selection pointer (icon 772) is missing: the cross is used");
            wc.hCursor = ::LoadCursor(NULL, IDC_CROSS);
        }
        wc.lpszClassName = kRegionWindowClassName;
        if (::RegisterClassExA(&wc) == 0)
        {
            WriteErrorLogLine("The region selection window's class could not be registered");
            return false;
        }
    }
    gRegion.window = ::CreateWindowExA(WS_EX_TOPMOST, kRegionWindowClassName, "Title", WS_POPUP, 0, 0, 0, 0, NULL, NULL,
                                       instance, NULL);
    return gRegion.window != NULL;
}

void DestroyRegionWindow()
{
    if (gRegion.window != NULL && ::IsWindow(gRegion.window))
        ::DestroyWindow(gRegion.window);
    gRegion.window = NULL;
    gRegion.dragging = gRegion.shown = false;
    if (gRegion.labelBackground != NULL)
        ::DeleteObject(gRegion.labelBackground);
    gRegion.labelBackground = NULL;
    gRegion.labelSaved = false;
}

void ShowRegionWindow()
{
    if (gRegion.window == NULL)
        return;
    // The virtual screen of now: monitors may have changed since creation.
    GetVirtualScreenRect(gRegion.area);
    const RECT& a = gRegion.area;
    ::SetWindowPos(gRegion.window, HWND_TOPMOST, a.left, a.top, a.right - a.left, a.bottom - a.top, SWP_SHOWWINDOW);
    ::UpdateWindow(gRegion.window);
    gRegion.shown = true;
}

void HideRegionWindow()
{
    if (gRegion.window != NULL)
        ::ShowWindow(gRegion.window, SW_HIDE);
    gRegion.dragging = false;
    gRegion.shown = false;
    gRegion.labelSaved = false;
}

bool IsRegionWindowShown()
{
    return gRegion.shown;
}

HWND GetRegionWindow()
{
    return gRegion.window;
}
