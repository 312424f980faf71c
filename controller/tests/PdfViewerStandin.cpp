// The PDF viewer program as the main program finds it: a top-level window of
// the class "VextrumPdfClass" that stays until it is closed. The test copies
// it beside itself as Skelvin.exe.
#include <windows.h>

namespace {

LRESULT CALLBACK ViewerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_DESTROY)
    {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = ViewerProc;
    wc.hInstance = instance;
    wc.lpszClassName = "VextrumPdfClass";
    if (!RegisterClassA(&wc))
        return 1;
    HWND window = CreateWindowExA(0, wc.lpszClassName, "PDF viewer", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, NULL, NULL,
                                  instance, NULL);
    if (window == NULL)
        return 1;
    MSG msg;
    while (GetMessageA(&msg, NULL, 0, 0) > 0)
        DispatchMessageA(&msg);
    return 0;
}
