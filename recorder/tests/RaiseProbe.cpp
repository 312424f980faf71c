// Started by the tests of the program starter: leaves "<own path>.ran" beside
// itself and shows one window until it is closed (or 20 s have passed); once
// the window is there, "<own path>.shown" holds the tick count of that moment.
#include <windows.h>

static LRESULT CALLBACK ProbeProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_DESTROY || (msg == WM_TIMER && wParam == 1))
    {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(hWnd, msg, wParam, lParam);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    char path[MAX_PATH + 8] = "";
    DWORD length = GetModuleFileNameA(NULL, path, MAX_PATH);
    lstrcpyA(path + length, ".ran");
    HANDLE mark = CreateFileA(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    if (mark != INVALID_HANDLE_VALUE)
        CloseHandle(mark);

    WNDCLASSA wc = {};
    wc.lpfnWndProc = ProbeProc;
    wc.hInstance = instance;
    wc.lpszClassName = "RecorderRaiseProbe";
    RegisterClassA(&wc);
    HWND hWnd = CreateWindowA("RecorderRaiseProbe", "probe", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 100, NULL,
                              NULL, instance, NULL);
    char shownPath[MAX_PATH + 8] = "";
    lstrcpyA(shownPath, path);
    lstrcpyA(shownPath + length, ".shown");
    HANDLE shown = CreateFileA(shownPath, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    if (shown != INVALID_HANDLE_VALUE)
    {
        char tick[16];
        DWORD written = 0;
        WriteFile(shown, tick, wsprintfA(tick, "%lu", GetTickCount()), &written, NULL);
        CloseHandle(shown);
    }
    SetTimer(hWnd, 1, 20000, NULL);
    MSG msg;
    while (GetMessageA(&msg, NULL, 0, 0) > 0)
        DispatchMessageA(&msg);
    return 0;
}
