// A picker stand-in for the thumbnail grid's tests and benchmark: a window
// with the grid's controls that forwards its messages to the grid, and
// answers the grid's questions from plain members.
#pragma once

#include "MessagePump.h"
#include "ThumbnailGrid.h"

#include <string>
#include <vector>

struct GridHost : IThumbnailGridHost
{
    bool multiple = false;
    int reads = 0;
    int confirms = 0;
    void ReadGridControls() override { ++reads; }
    bool MultipleSelection() const override { return multiple; }
    void ConfirmGridChoice() override { ++confirms; }
};

// A picker stand-in: the grid's controls and its messages forwarded.
class GridWindow
{
public:
    explicit GridWindow(PicturePicker picker, const char* catalogFolder) : grid(picker), catalog(catalogFolder)
    {
        static const char* const className = [] {
            WNDCLASSA wc = {};
            wc.style = CS_DBLCLKS;
            wc.lpfnWndProc = Proc;
            wc.hInstance = GetModuleHandleA(NULL);
            wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
            wc.hCursor = LoadCursor(NULL, IDC_ARROW);
            wc.lpszClassName = "VxThumbnailGridHost";
            RegisterClassA(&wc);
            return "VxThumbnailGridHost";
        }();
        hwnd = CreateWindowExA(WS_EX_TOPMOST, className, "grid", WS_POPUP | WS_VISIBLE, 0, 0, 440, 420, NULL, NULL,
                               GetModuleHandleA(NULL), this);
        CreateWindowA("STATIC", "", WS_CHILD, 10, 10, 400, 320, hwnd, (HMENU)IDC_THUMB_FRAME, NULL, NULL);
        label = CreateWindowA("STATIC", "", WS_CHILD, 20, 150, 380, 20, hwnd, (HMENU)IDC_THUMB_MESSAGE, NULL, NULL);
        CreateWindowA("BUTTON", "<", WS_CHILD | WS_VISIBLE, 10, 350, 40, 24, hwnd, (HMENU)IDC_THUMB_PREVIOUS, NULL,
                      NULL);
        CreateWindowA("STATIC", "- 0 -", WS_CHILD | WS_VISIBLE, 60, 354, 100, 20, hwnd, (HMENU)IDC_THUMB_PAGE, NULL,
                      NULL);
        CreateWindowA("BUTTON", ">", WS_CHILD | WS_VISIBLE, 170, 350, 40, 24, hwnd, (HMENU)IDC_THUMB_NEXT, NULL, NULL);
        // Every text the label is given, in order.
        SetWindowLongPtrA(label, GWLP_USERDATA, (LONG_PTR)this);
        labelProc = (WNDPROC)SetWindowLongPtrA(label, GWLP_WNDPROC, (LONG_PTR)LabelProc);
        catalog.CreateFolder();
        grid.Attach(hwnd, &host, &catalog);
        UpdateWindow(hwnd);
    }
    ~GridWindow()
    {
        grid.OnDestroy();
        DestroyWindow(hwnd);
    }

    // Lists the folder and waits for its first page to be drawn and the
    // background pass to end.
    bool List(const char* folder, int columns = 4, int rows = 4)
    {
        grid.Layout(columns, rows);
        if (!grid.StartListing(folder))
            return false;
        return Settle();
    }
    bool Settle()
    {
        return PumpMessagesUntil(
            [&] {
                if (grid.IsListing() || grid.GetPaintState() != 2)
                    return false;
                for (int i = 0; i < grid.GetCount(); ++i)
                    if (grid.GetThumbnailSize(i).cx == 0)
                        return false;
                return true;
            },
            90000);
    }
    std::string Text(int id) const
    {
        char text[256] = "";
        GetDlgItemTextA(hwnd, id, text, sizeof text);
        return text;
    }
    bool Enabled(int id) const { return IsWindowEnabled(GetDlgItem(hwnd, id)) != FALSE; }
    bool LabelShown() const { return IsWindowVisible(label) != FALSE; }
    POINT CellCentre(int cell) const
    {
        const RECT& r = grid.GetCell(cell);
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    void Click(POINT p, bool doubleClick = false, UINT flags = MK_LBUTTON)
    {
        SendMessageA(hwnd, doubleClick ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, flags, MAKELPARAM(p.x, p.y));
    }
    COLORREF Pixel(int x, int y) const
    {
        HDC dc = GetDC(hwnd);
        COLORREF c = GetPixel(dc, x, y);
        ReleaseDC(hwnd, dc);
        return c;
    }
    // A point of the cell's background, clear of the picture and caption.
    COLORREF CellBackground(int cell) const
    {
        const RECT& r = grid.GetCell(cell);
        return Pixel(r.left + 2, r.top + 2);
    }
    // A point of the picture's upper third (outside its darker band).
    COLORREF PictureTop(int cell) const
    {
        const RECT& r = grid.GetCell(cell);
        SIZE s = grid.GetThumbnailSize(grid.GetPage() * grid.GetCellsPerPage() + cell);
        int x = r.left + 4 + grid.GetBoxWidth() / 2;
        int y = r.top + 4 + (grid.GetBoxHeight() - s.cy) / 2 + s.cy / 6;
        return Pixel(x, y);
    }

    ThumbnailGrid grid;
    ThumbnailCatalog catalog;
    GridHost host;
    HWND hwnd = NULL;
    HWND label = NULL;
    std::vector<std::string> labelTexts;

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_NCCREATE)
            SetWindowLongPtrA(hwnd, GWLP_USERDATA, (LONG_PTR) reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        auto* self = reinterpret_cast<GridWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
        if (self != nullptr && self->hwnd == hwnd)
        {
            switch (message)
            {
            case WM_PAINT: {
                PAINTSTRUCT ps;
                HDC dc = BeginPaint(hwnd, &ps);
                self->grid.OnPaint(dc);
                EndPaint(hwnd, &ps);
                return 0;
            }
            case WM_THUMB_CELLS_READY:
                self->grid.OnCellsReady();
                return 0;
            case WM_TIMER:
                if (self->grid.OnTimer(wParam))
                    return 0;
                break;
            case WM_LBUTTONDOWN:
            case WM_LBUTTONDBLCLK:
                self->grid.HitTest((UINT)wParam, {(short)LOWORD(lParam), (short)HIWORD(lParam)},
                                   message == WM_LBUTTONDBLCLK);
                return 0;
            }
        }
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
    static LRESULT CALLBACK LabelProc(HWND label, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* self = reinterpret_cast<GridWindow*>(GetWindowLongPtrA(label, GWLP_USERDATA));
        if (message == WM_SETTEXT)
            self->labelTexts.push_back(reinterpret_cast<const char*>(lParam));
        return CallWindowProcA(self->labelProc, label, message, wParam, lParam);
    }
    WNDPROC labelProc = nullptr;
};
