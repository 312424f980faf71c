// The lesson's eyes on the Windows side of the display: an outside program
// that reads what any program shows, as a screen reader does, without
// touching it. The lesson script finds windows and buttons with it and then
// clicks them with the real mouse.
//   lesson_eye.exe dump            every shown window, one per line (UTF-8):
//     T hwnd pid left top right bottom class<TAB>title    (top-level)
//     C hwnd top left top right bottom class<TAB>text     (child; top: its top-level)
//   lesson_eye.exe clip TEXT       puts TEXT on the clipboard as a copy does
//   lesson_eye.exe pid PID         exits 0 while the process runs, else 1
//   lesson_eye.exe checked HWND    the control ids of the shown buttons of
//     that top-level window that are checked (radio buttons and check
//     boxes, also push-like ones that show only an icon), one per line
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

std::string Utf8(const wchar_t* text)
{
    const int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, NULL, 0, NULL, NULL);
    std::string s(n > 0 ? n - 1 : 0, '\0');
    if (n > 1)
        WideCharToMultiByte(CP_UTF8, 0, text, -1, &s[0], n, NULL, NULL);
    // One window a line: breaks in a text become blanks.
    for (char& c : s)
        if (c == '\r' || c == '\n' || c == '\t')
            c = ' ';
    return s;
}

std::string gOut;

void Line(char kind, HWND wnd, unsigned long long owner, HWND textOf)
{
    RECT r = {};
    GetWindowRect(wnd, &r);
    wchar_t cls[128] = L"", text[512] = L"";
    GetClassNameW(wnd, cls, 128);
    // WM_GETTEXT reaches windows of other processes through Wine's server
    // just as it does on Windows; a hung program would only stall one poll.
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(textOf, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 500, &ignored);
    char head[160];
    snprintf(head, sizeof head, "%c %llu %llu %ld %ld %ld %ld ", kind,
             static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(wnd)), owner, r.left, r.top, r.right,
             r.bottom);
    gOut += head + Utf8(cls) + "\t" + Utf8(text) + "\n";
}

BOOL CALLBACK EyeChild(HWND wnd, LPARAM top)
{
    if (IsWindowVisible(wnd))
        Line('C', wnd, static_cast<unsigned long long>(top), wnd);
    return TRUE;
}

BOOL CALLBACK EyeTop(HWND wnd, LPARAM)
{
    if (!IsWindowVisible(wnd))
        return TRUE;
    DWORD pid = 0;
    GetWindowThreadProcessId(wnd, &pid);
    Line('T', wnd, pid, wnd);
    EnumChildWindows(wnd, EyeChild, static_cast<LPARAM>(reinterpret_cast<UINT_PTR>(wnd)));
    return TRUE;
}

BOOL CALLBACK EyeChecked(HWND wnd, LPARAM)
{
    wchar_t cls[32] = L"";
    GetClassNameW(wnd, cls, 32);
    DWORD_PTR state = 0;
    if (IsWindowVisible(wnd) && _wcsicmp(cls, L"Button") == 0 &&
        SendMessageTimeoutW(wnd, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 500, &state) != 0 && state == BST_CHECKED)
        gOut += std::to_string(GetDlgCtrlID(wnd)) + "\n";
    return TRUE;
}

int Clip(const wchar_t* text)
{
    const size_t bytes = (wcslen(text) + 1) * sizeof(wchar_t);
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (mem == NULL)
        return 1;
    memcpy(GlobalLock(mem), text, bytes);
    GlobalUnlock(mem);
    // Another program may hold the clipboard for a moment.
    for (int i = 0; i < 50; ++i, Sleep(50))
        if (OpenClipboard(NULL))
        {
            EmptyClipboard();
            const bool set = SetClipboardData(CF_UNICODETEXT, mem) != NULL;
            CloseClipboard();
            if (!set)
                GlobalFree(mem);
            return set ? 0 : 1;
        }
    GlobalFree(mem);
    return 1;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc >= 2 && wcscmp(argv[1], L"dump") == 0)
    {
        EnumWindows(EyeTop, 0);
        // Lines end in LF alone for the script's tools.
        _setmode(_fileno(stdout), _O_BINARY);
        fwrite(gOut.data(), 1, gOut.size(), stdout);
        return 0;
    }
    if (argc >= 3 && wcscmp(argv[1], L"clip") == 0)
        return Clip(argv[2]);
    if (argc >= 3 && wcscmp(argv[1], L"pid") == 0)
    {
        HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(_wtoi(argv[2])));
        if (process == NULL)
            return 1;
        const bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
        CloseHandle(process);
        return running ? 0 : 1;
    }
    if (argc >= 3 && wcscmp(argv[1], L"checked") == 0)
    {
        HWND top = reinterpret_cast<HWND>(static_cast<UINT_PTR>(_wcstoui64(argv[2], NULL, 10)));
        if (!IsWindow(top))
            return 1;
        EnumChildWindows(top, EyeChecked, 0);
        _setmode(_fileno(stdout), _O_BINARY);
        fwrite(gOut.data(), 1, gOut.size(), stdout);
        return 0;
    }
    fprintf(stderr, "usage: lesson_eye.exe dump | clip TEXT | pid PID | checked HWND\n");
    return 2;
}
