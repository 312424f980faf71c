// The icon window that stands for the hidden tool bar: a small topmost tool
// window of class "VextrumIcoWClass"; a click on it posts the restore message
// to its target (the tool bar), which then reappears at the icon's place.
#include "StandinExports.h"
#include "StandinLog.h"

static const char kLib[] = "Mistrel";
static const int kIconSize = 40;

static HINSTANCE g_module;
static HWND g_icon;
static HWND g_target;

static LRESULT CALLBACK IconWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg)
    {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT rc;
        GetClientRect(hwnd, &rc);
        FillRect(dc, &rc, (HBRUSH)GetStockObject(WHITE_BRUSH));
        DrawIcon(dc, (rc.right - GetSystemMetrics(SM_CXICON)) / 2, (rc.bottom - GetSystemMetrics(SM_CYICON)) / 2,
                 LoadIcon(nullptr, IDI_APPLICATION));
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_LBUTTONUP:
        if (g_target && IsWindow(g_target))
            PostMessageA(g_target, VX_WM_TB_RESTORE, 0, 0);
        return 0;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_DESTROY:
        if (hwnd == g_icon)
            g_icon = nullptr;
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wp, lp);
}

static int ShowIconWindow(HWND target, int x, int y)
{
    g_target = target;
    if (g_icon)
    {
        SetWindowPos(g_icon, HWND_TOPMOST, x, y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        return 1;
    }
    WNDCLASSA wc = {};
    wc.lpfnWndProc = IconWndProc;
    wc.hInstance = g_module;
    wc.hCursor = LoadCursor(nullptr, IDC_HAND);
    wc.lpszClassName = VX_ICON_WINDOW_CLASS;
    WNDCLASSA existing;
    if (!GetClassInfoA(g_module, VX_ICON_WINDOW_CLASS, &existing) && !RegisterClassA(&wc))
        return 0;
    g_icon = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, VX_ICON_WINDOW_CLASS, "",
                             WS_POPUP | WS_BORDER, x, y, kIconSize, kIconSize, nullptr, nullptr, g_module, nullptr);
    if (!g_icon)
        return 0;
    ShowWindow(g_icon, SW_SHOWNOACTIVATE);
    return 1;
}

int VX_STANDIN_API VextrumIcon(HWND target, int x, int y)
{
    int answer;
    if (!vxstandin::ForcedAnswer("VextrumIcon", &answer))
        answer = ShowIconWindow(target, x, y);
    vxstandin::LogCall(kLib, "VextrumIcon(%p, %d, %d) = %d", (void*)target, x, y, answer);
    return answer;
}

void VX_STANDIN_API VextrumIconShow(int show)
{
    if (g_icon)
        ShowWindow(g_icon, show ? SW_SHOWNOACTIVATE : SW_HIDE);
    vxstandin::LogCall(kLib, "VextrumIconShow(%d)", show);
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
    if (reason == DLL_PROCESS_ATTACH)
    {
        g_module = instance;
        DisableThreadLibraryCalls(instance);
    }
    else if (reason == DLL_PROCESS_DETACH && !reserved)
    {
        // Unloaded while the process goes on: the window must not outlive its
        // procedure. (At process exit the system cleans up.)
        if (g_icon)
            DestroyWindow(g_icon);
        UnregisterClassA(VX_ICON_WINDOW_CLASS, instance);
    }
    return TRUE;
}
