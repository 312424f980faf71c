// A stand-in for the sticky-note program: a hidden top-level window of the
// program's class that keeps what each WM_COPYDATA brings, so that tests can
// read it back. Installed under the program's file name in a test's program
// folder (and under another name, for a window of another program).
//
// It makes its window after a delay in milliseconds: the first argument, or
// else the number in "receiver.cfg" beside it, or else 0; a negative delay
// ends it without a window. Message n is kept beside it as
// "<file title>-<n>.txt" (one line: wParam, dwData, cbData, and 1 when the
// path in the block named an existing file), "<file title>-<n>.blk" (the
// block) and "<file title>-<n>.dat" (a copy of that file, when it existed).
// The .txt is written last.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string gReceiverBase; // folder and file title, without extension
int gReceived = 0;

std::string OwnFolder()
{
    char path[MAX_PATH] = "";
    GetModuleFileNameA(NULL, path, MAX_PATH);
    std::string s(path);
    return s.substr(0, s.find_last_of('\\') + 1);
}

int ConfiguredDelay(const char* commandLine)
{
    if (commandLine != nullptr && commandLine[0] != '\0')
        return atoi(commandLine);
    int delay = 0;
    if (FILE* f = fopen((OwnFolder() + "receiver.cfg").c_str(), "rb"))
    {
        if (fscanf(f, "%d", &delay) != 1)
            delay = 0;
        fclose(f);
    }
    return delay;
}

void WriteBytes(const std::string& path, const void* data, size_t size)
{
    if (FILE* f = fopen(path.c_str(), "wb"))
    {
        if (size > 0)
            fwrite(data, 1, size, f);
        fclose(f);
    }
}

void Keep(WPARAM wParam, const COPYDATASTRUCT* data)
{
    const std::string base = gReceiverBase + "-" + std::to_string(++gReceived);
    const DWORD size = data != nullptr ? data->cbData : 0;
    const char* bytes = data != nullptr ? static_cast<const char*>(data->lpData) : nullptr;
    WriteBytes(base + ".blk", bytes, bytes != nullptr ? size : 0);

    // The path field of the block: 260 bytes from offset 24.
    bool exists = false;
    if (bytes != nullptr && size >= 284)
    {
        std::string path(bytes + 24, strnlen(bytes + 24, 260));
        const DWORD attributes = GetFileAttributesA(path.c_str());
        exists = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
        if (exists)
            CopyFileA(path.c_str(), (base + ".dat").c_str(), FALSE);
    }
    char line[128];
    snprintf(line, sizeof line, "%lld %lld %lu %d\n", static_cast<long long>(wParam),
             static_cast<long long>(data != nullptr ? data->dwData : 0), static_cast<unsigned long>(size),
             exists ? 1 : 0);
    WriteBytes(base + ".txt", line, strlen(line));
}

LRESULT CALLBACK ReceiverProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_COPYDATA:
        Keep(wParam, reinterpret_cast<const COPYDATASTRUCT*>(lParam));
        return TRUE;
    case WM_TIMER:
        // Left behind by a test that failed: it goes on its own.
        DestroyWindow(hwnd);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int)
{
    char path[MAX_PATH] = "";
    GetModuleFileNameA(NULL, path, MAX_PATH);
    gReceiverBase = path;
    gReceiverBase = gReceiverBase.substr(0, gReceiverBase.find_last_of('.'));

    const int delay = ConfiguredDelay(commandLine);
    if (delay < 0)
        return 0;
    Sleep(static_cast<DWORD>(delay));

    WNDCLASSA wc = {};
    wc.lpfnWndProc = ReceiverProc;
    wc.hInstance = instance;
    wc.lpszClassName = "Voduvirura";
    if (!RegisterClassA(&wc))
        return 1;
    HWND hwnd =
        CreateWindowExA(WS_EX_TOOLWINDOW, wc.lpszClassName, "", WS_POPUP, 0, 0, 10, 10, NULL, NULL, instance, NULL);
    if (hwnd == NULL)
        return 1;
    SetTimer(hwnd, 1, 120000, NULL);
    MSG msg;
    while (GetMessageA(&msg, NULL, 0, 0) > 0)
    {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}
