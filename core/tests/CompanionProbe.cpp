// A stand-in for another program's window in the companion-window tests:
//   core_companion_probe CLASS shown|hidden|minimized
// makes one top-level window of that class and keeps it until the window is
// closed, the process is ended, or a minute has passed. Started without
// arguments it ends at once.
#include <windows.h>

#include <cstring>

namespace {

LRESULT CALLBACK ProbeProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_DESTROY)
    {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(wnd, msg, wParam, lParam);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    WNDCLASSA wc = {};
    wc.lpfnWndProc = ProbeProc;
    wc.hInstance = GetModuleHandleA(NULL);
    wc.lpszClassName = argv[1];
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    if (!RegisterClassA(&wc))
        return 3;
    HWND wnd =
        CreateWindowExA(0, argv[1], "probe", WS_OVERLAPPEDWINDOW, 40, 40, 200, 150, NULL, NULL, wc.hInstance, NULL);
    if (wnd == NULL)
        return 4;
    if (strcmp(argv[2], "shown") == 0)
        ShowWindow(wnd, SW_SHOWNOACTIVATE);
    else if (strcmp(argv[2], "minimized") == 0)
        ShowWindow(wnd, SW_SHOWMINNOACTIVE);
    SetTimer(NULL, 0, 60000, NULL);
    MSG msg;
    while (GetMessageA(&msg, NULL, 0, 0) > 0)
    {
        if (msg.message == WM_TIMER && msg.hwnd == NULL)
            break;
        DispatchMessageA(&msg);
    }
    return 0;
}
