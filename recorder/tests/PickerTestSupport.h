// What the tests of the area pickers and still pictures share: real mouse and
// key input through the system's input queue, a message pump, an owner window
// that keeps the messages the pickers send it, and reads of the screen.
#pragma once

#include "CFlashingWnd.h"
#include "CMouseCaptureWnd.h"

#include <windows.h>

#include <vector>

namespace pickers {

// Runs this thread's messages for the time; a quit message posted by a
// destroyed selection window is dropped.
inline void Pump(DWORD ms = 60)
{
    const DWORD start = GetTickCount();
    do
    {
        MSG msg;
        while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
        {
            if (msg.message == WM_QUIT)
                continue;
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        Sleep(5);
    } while (GetTickCount() - start < ms);
}

// Moves the pointer to a screen point with an absolute move over the
// virtual desktop, rounded so that it lands on exactly that pixel.
inline void MouseTo(int x, int y)
{
    const int vx = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int vy = GetSystemMetrics(SM_YVIRTUALSCREEN);
    const int vw = GetSystemMetrics(SM_CXVIRTUALSCREEN);
    const int vh = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dx = (LONG)(((LONGLONG)(x - vx) * 65536 + vw - 1) / vw);
    in.mi.dy = (LONG)(((LONGLONG)(y - vy) * 65536 + vh - 1) / vh);
    in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK;
    SendInput(1, &in, sizeof(in));
}

inline void Buttons(DWORD flags)
{
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = flags;
    SendInput(1, &in, sizeof(in));
}

inline void TypeKey(WORD vk)
{
    INPUT in[2] = {};
    in[0].type = in[1].type = INPUT_KEYBOARD;
    in[0].ki.wVk = in[1].ki.wVk = vk;
    in[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, in, sizeof(INPUT));
}

// Drags with the left button through a few steps; `pump` runs the messages
// of the thread that owns the windows under the pointer.
template <typename PumpFn> void Drag(POINT from, POINT to, PumpFn pump)
{
    MouseTo(from.x, from.y);
    pump();
    Buttons(MOUSEEVENTF_LEFTDOWN);
    pump();
    for (int i = 1; i <= 4; i++)
    {
        MouseTo(from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4);
        pump();
    }
    Buttons(MOUSEEVENTF_LEFTUP);
    pump();
}

// A hidden window that keeps what the pickers send it.
class OwnerWindow
{
public:
    OwnerWindow()
    {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleA(NULL);
        wc.lpszClassName = "VxPickerOwner";
        RegisterClassA(&wc);
        hWnd = CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 10, 10, NULL, NULL, wc.hInstance, this);
    }
    ~OwnerWindow() { DestroyWindow(hWnd); }
    OwnerWindow(const OwnerWindow&) = delete;
    OwnerWindow& operator=(const OwnerWindow&) = delete;

    HWND hWnd = NULL;
    int recordStarts = 0;
    std::vector<RECT> outlineMoves;

private:
    static LRESULT CALLBACK Proc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_NCCREATE)
            SetWindowLongPtrA(hWnd, GWLP_USERDATA, (LONG_PTR) reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        auto* self = reinterpret_cast<OwnerWindow*>(GetWindowLongPtrA(hWnd, GWLP_USERDATA));
        if (self && message == WM_USER_RECORDSTART_MSG)
            self->recordStarts++;
        if (self && message == WM_APP_OUTLINE_MOVED)
            self->outlineMoves.push_back(*reinterpret_cast<const RECT*>(wParam));
        return DefWindowProcA(hWnd, message, wParam, lParam);
    }
};

// The screen's pixels in a rectangle, row by row, as 0x00RRGGBB.
struct ScreenPixels
{
    RECT area = {};
    std::vector<DWORD> pixels;

    static ScreenPixels Read(const RECT& area)
    {
        ScreenPixels shot;
        shot.area = area;
        const int width = area.right - area.left;
        const int height = area.bottom - area.top;
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = NULL;
        HDC screen = GetDC(NULL);
        HDC memory = CreateCompatibleDC(screen);
        HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, NULL, 0);
        HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
        GdiFlush();
        shot.pixels.assign(static_cast<DWORD*>(bits), static_cast<DWORD*>(bits) + (size_t)width * height);
        for (DWORD& p : shot.pixels)
            p &= 0xFFFFFF;
        SelectObject(memory, old);
        DeleteObject(bitmap);
        DeleteDC(memory);
        ReleaseDC(NULL, screen);
        return shot;
    }
    // The pixel at a screen point inside the area.
    DWORD At(int x, int y) const { return pixels[(size_t)(y - area.top) * (area.right - area.left) + (x - area.left)]; }
};

inline DWORD Rgb(COLORREF c)
{
    return (DWORD)GetRValue(c) << 16 | (DWORD)GetGValue(c) << 8 | GetBValue(c);
}

} // namespace pickers
