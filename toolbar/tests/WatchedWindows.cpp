// Stand-ins of the outside windows the tool bar watches, in a process of
// their own as the real ones are: each argument "class,x,y,width,height"
// makes one shown popup window of that class. A window closes on WM_CLOSE;
// the program ends when its last window is gone.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int gOpenWindows = 0;

LRESULT CALLBACK WatchedWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY && --gOpenWindows <= 0)
        PostQuitMessage(0);
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

bool MakeWatchedWindow(const char* spec)
{
    char className[128] = "";
    int x = 0, y = 0, w = 40, h = 40;
    const char* comma = strchr(spec, ',');
    const size_t length = comma != nullptr ? static_cast<size_t>(comma - spec) : strlen(spec);
    if (length == 0 || length >= sizeof className)
        return false;
    memcpy(className, spec, length);
    if (comma != nullptr && sscanf(comma + 1, "%d,%d,%d,%d", &x, &y, &w, &h) < 2)
        return false;
    WNDCLASSA wc = {};
    wc.lpfnWndProc = WatchedWindowProc;
    wc.hInstance = GetModuleHandleA(NULL);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = className;
    RegisterClassA(&wc);
    HWND window = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, className, className, WS_POPUP, x, y, w, h, NULL,
                                  NULL, wc.hInstance, NULL);
    if (window == NULL)
        return false;
    ShowWindow(window, SW_SHOWNOACTIVATE);
    ++gOpenWindows;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
    {
        if (!MakeWatchedWindow(argv[i]))
        {
            fprintf(stderr, "cannot make the window %s\n", argv[i]);
            return 2;
        }
    }
    if (gOpenWindows == 0)
        return 1;
    MSG msg;
    while (GetMessageA(&msg, NULL, 0, 0) > 0)
    {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}
