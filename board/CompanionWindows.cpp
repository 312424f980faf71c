#include "CompanionWindows.h"

#include "ProgramLaunchers.h"
#include "Roles.h"
#include "SectionLoaders.h"

#include <shlwapi.h>
#include <tlhelp32.h>

CompanionWaitFn gpfnCompanionWait = Sleep;

namespace {

enum CompanionKind
{
    PlainWindow,
    RecorderWindow,
    OnScreenKeyboard,
    TouchKeyboard
};

struct Companion
{
    const char* windowClass;
    CompanionKind kind;
};

// In the order they are put away and brought back.
const Companion kCompanions[] = {
    {CLOCK_TIMER_CLASS, PlainWindow},
    {CURTAIN_WINDOW_CLASS, PlainWindow},
    {SPOTLIGHT_WINDOW_CLASS, PlainWindow},
    {RECORDER_WINDOW_CLASS, RecorderWindow},
    {ON_SCREEN_KEYBOARD_CLASS, OnScreenKeyboard},
    {TOUCH_KEYBOARD_CLASS, TouchKeyboard},
};
const int kCompanionCount = sizeof kCompanions / sizeof kCompanions[0];

// What HideCompanionWindows put away, for RestoreCompanionWindows.
HWND gahPutAway[kCompanionCount];
int gabWasVisible[kCompanionCount];

void ClearMemory()
{
    for (int i = 0; i < kCompanionCount; ++i)
    {
        gahPutAway[i] = NULL;
        gabWasVisible[i] = 0;
    }
}

void MakeTopmost(HWND wnd)
{
    SetWindowPos(wnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
}

bool IsKeyboard(CompanionKind kind)
{
    return kind == OnScreenKeyboard || kind == TouchKeyboard;
}

// Whether the running process pid was started from a file of that name.
bool ProcessImageIs(DWORD pid, const char* imageName)
{
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return false;
    PROCESSENTRY32 entry;
    entry.dwSize = sizeof entry;
    bool match = false;
    for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry))
    {
        if (entry.th32ProcessID == pid)
        {
            match = lstrcmpiA(PathFindFileNameA(entry.szExeFile), imageName) == 0;
            break;
        }
    }
    CloseHandle(snapshot);
    return match;
}

// Any program may register a window of the keyboard's class; only the
// keyboard program itself is ended.
void EndKeyboardProgram(const char* windowClass, const char* imageName)
{
    HWND wnd = FindWindowA(windowClass, NULL);
    if (wnd == NULL)
        return;
    DWORD pid = 0;
    GetWindowThreadProcessId(wnd, &pid);
    if (pid == 0 || pid == GetCurrentProcessId())
        return;
    HANDLE process = OpenProcess(PROCESS_TERMINATE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (process == NULL)
        process = OpenProcess(PROCESS_TERMINATE, FALSE, pid); // systems without the limited right
    if (process == NULL)
        return;
    // The open handle keeps the id from passing to another process while its
    // name is checked.
    if (ProcessImageIs(pid, imageName))
    {
        DWORD exitCode = 0;
        GetExitCodeProcess(process, &exitCode);
        TerminateProcess(process, exitCode);
    }
    CloseHandle(process);
}

void CloseKeyboard(CompanionKind kind)
{
    if (kind == OnScreenKeyboard)
        CloseOnScreenKeyboard();
    else
        CloseTouchKeyboard();
}

} // namespace

HWND FindOnScreenKeyboard()
{
    return FindWindowA(ON_SCREEN_KEYBOARD_CLASS, NULL);
}

HWND FindCameraPreviewWindow()
{
    return FindWindowA(CAMERA_PREVIEW_CLASS, NULL);
}

void RestoreCameraPreviewWindow()
{
    HWND camera = FindCameraPreviewWindow();
    if (camera != NULL)
        ShowWindow(camera, SW_RESTORE);
}

void CloseOnScreenKeyboard()
{
    EndKeyboardProgram(ON_SCREEN_KEYBOARD_CLASS, ON_SCREEN_KEYBOARD_EXE);
}

void CloseTouchKeyboard()
{
    EndKeyboardProgram(TOUCH_KEYBOARD_CLASS, TOUCH_KEYBOARD_EXE);
}

void ToggleOnScreenKeyboard()
{
    if (FindOnScreenKeyboard() != NULL)
        CloseOnScreenKeyboard();
    else
        StartOnScreenKeyboard();
}

void ToggleTouchKeyboard()
{
    if (FindWindowA(TOUCH_KEYBOARD_CLASS, NULL) != NULL)
        CloseTouchKeyboard();
    else
        StartTouchKeyboard();
}

void RaiseCompanionWindows()
{
    for (int i = 0; i < kCompanionCount; ++i)
    {
        if (kCompanions[i].kind == TouchKeyboard)
            continue;
        HWND wnd = FindWindowA(kCompanions[i].windowClass, NULL);
        if (wnd != NULL && IsWindowVisible(wnd))
            MakeTopmost(wnd);
    }
    // The curtain last, so that it lies over the spotlight.
    IBoardWindow& board = Roles::Board();
    const int covers[] = {IBoardWindow::Spotlight, IBoardWindow::Curtain};
    for (int cover : covers)
    {
        HWND wnd = board.GetCoverWindow(cover);
        if (wnd != NULL && board.IsCoverShown(cover))
            MakeTopmost(wnd);
    }
}

void HideCompanionWindows()
{
    ClearMemory();
    const bool glass = gbAeroGlassUsed != 0;
    for (int i = 0; i < kCompanionCount; ++i)
    {
        const Companion& c = kCompanions[i];
        HWND wnd = FindWindowA(c.windowClass, NULL);
        if (wnd == NULL)
            continue;
        gahPutAway[i] = wnd;
        bool handled = IsWindowVisible(wnd) != FALSE;
        // A recorder already minimised stays so, and is not brought back.
        if (glass && c.kind == RecorderWindow && IsIconic(wnd))
            handled = false;
        if (handled)
        {
            if (IsKeyboard(c.kind))
            {
                CloseKeyboard(c.kind);
                if (glass)
                    gpfnCompanionWait(COMPANION_MINIMISE_WAIT);
            }
            else if (glass)
            {
                ShowWindow(wnd, SW_SHOWMINIMIZED);
                gpfnCompanionWait(COMPANION_MINIMISE_WAIT);
            }
            else
            {
                ShowWindow(wnd, SW_HIDE);
            }
        }
        gabWasVisible[i] = handled ? 1 : 0;
    }
    const int covers[] = {IBoardWindow::Spotlight, IBoardWindow::Curtain};
    for (int cover : covers)
    {
        HWND wnd = Roles::Board().GetCoverWindow(cover);
        if (wnd != NULL)
            ShowWindow(wnd, SW_HIDE);
    }
}

void RestoreCompanionWindows()
{
    const bool glass = gbAeroGlassUsed != 0;
    for (int i = 0; i < kCompanionCount; ++i)
    {
        if (!gabWasVisible[i])
            continue;
        const Companion& c = kCompanions[i];
        if (IsKeyboard(c.kind))
        {
            // A closed keyboard is started again only in glass mode.
            if (glass)
            {
                if (c.kind == OnScreenKeyboard)
                    ToggleOnScreenKeyboard();
                else
                    ToggleTouchKeyboard();
            }
            continue;
        }
        HWND wnd = gahPutAway[i];
        if (!IsWindow(wnd))
            continue;
        if (glass)
            ShowWindow(wnd, SW_RESTORE);
        MakeTopmost(wnd);
    }
    ClearMemory();
}
