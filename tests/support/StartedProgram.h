// What tests that start the program as another process share: a per-user
// profile of the test's own (the AppData folder redirected in the registry
// and put back afterwards, also after a run that died midway) and the search
// for the started program's windows.
#pragma once

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <functional>
#include <string>
#include <vector>

#include "ProgramStart.h"
#include "WaitUntil.h"

inline const char kShellFolders[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
inline const char kShellFoldersCache[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
// Where a run keeps the profile settings it replaced, so that a run that
// died midway is repaired by the next one.
inline const char kBackupKey[] = "Software\\VextrumTests\\ProfileBackup";

struct SavedValue
{
    std::string key, name;
    bool present = false;
    DWORD type = 0;
    std::vector<BYTE> data;

    void Save(const char* k, const char* n)
    {
        key = k;
        name = n;
        BYTE buf[1024];
        DWORD size = sizeof buf;
        present = RegGetValueA(HKEY_CURRENT_USER, k, n, RRF_RT_ANY | RRF_NOEXPAND, &type, buf, &size) == ERROR_SUCCESS;
        data.assign(buf, buf + (present ? size : 0));
    }
    void Restore() const
    {
        HKEY h;
        if (RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, NULL, 0, KEY_ALL_ACCESS, NULL, &h, NULL) !=
            ERROR_SUCCESS)
            return;
        if (present)
            RegSetValueExA(h, name.c_str(), 0, type, data.data(), (DWORD)data.size());
        else
            RegDeleteValueA(h, name.c_str());
        RegCloseKey(h);
    }
};

inline bool SetString(const char* key, const char* name, const std::string& value)
{
    HKEY h;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, key, 0, NULL, 0, KEY_ALL_ACCESS, NULL, &h, NULL) != ERROR_SUCCESS)
        return false;
    RegSetValueExA(h, name, 0, REG_SZ, (const BYTE*)value.c_str(), (DWORD)value.size() + 1);
    RegCloseKey(h);
    return true;
}

inline void RepairProfileOfEarlierRun()
{
    // A run that was killed left its profile in place: the default
    // per-user folder is put back before anything is saved.
    char active[8] = "";
    DWORD size = sizeof active;
    if (RegGetValueA(HKEY_CURRENT_USER, kBackupKey, "Active", RRF_RT_REG_SZ, NULL, active, &size) != ERROR_SUCCESS)
        return;
    HKEY h;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kShellFolders, 0, KEY_ALL_ACCESS, &h) == ERROR_SUCCESS)
    {
        const char def[] = "%USERPROFILE%\\AppData\\Roaming";
        RegSetValueExA(h, "AppData", 0, REG_EXPAND_SZ, (const BYTE*)def, sizeof def);
        RegCloseKey(h);
    }
    RegDeleteKeyValueA(HKEY_CURRENT_USER, kShellFoldersCache, "AppData");
    RegDeleteKeyA(HKEY_CURRENT_USER, kBackupKey);
}

// The per-user profile of the programs started while it lives is the folder
// given (its AppData); the profile comes back when it goes.
class ProfileRedirect
{
public:
    explicit ProfileRedirect(const std::string& roaming)
    {
        RepairProfileOfEarlierRun();
        saved_[0].Save(kShellFolders, "AppData");
        saved_[1].Save(kShellFoldersCache, "AppData");
        SetString(kBackupKey, "Active", "1");
        SetString(kShellFolders, "AppData", roaming);
        SetString(kShellFoldersCache, "AppData", roaming);
    }
    ~ProfileRedirect()
    {
        for (const SavedValue& v : saved_)
            v.Restore();
        RegDeleteKeyA(HKEY_CURRENT_USER, kBackupKey);
    }
    ProfileRedirect(const ProfileRedirect&) = delete;
    ProfileRedirect& operator=(const ProfileRedirect&) = delete;

private:
    SavedValue saved_[2];
};

struct WindowQuery
{
    DWORD pid;
    const char* cls;      // NULL: any
    const char* title;    // NULL: any
    const char* notTitle; // NULL: none excluded
    bool visibleOnly;
    HWND found;
};

inline BOOL CALLBACK MatchWindow(HWND hwnd, LPARAM lParam)
{
    WindowQuery* q = reinterpret_cast<WindowQuery*>(lParam);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid != q->pid || (q->visibleOnly && !IsWindowVisible(hwnd)))
        return TRUE;
    char cls[64] = "", title[256] = "";
    GetClassNameA(hwnd, cls, sizeof cls);
    GetWindowTextA(hwnd, title, sizeof title);
    if ((q->cls && strcmp(cls, q->cls) != 0) || (q->title && strcmp(title, q->title) != 0) ||
        (q->notTitle && strcmp(title, q->notTitle) == 0))
        return TRUE;
    q->found = hwnd;
    return FALSE;
}

inline HWND FindWindowOf(DWORD pid, const char* cls, const char* title, const char* notTitle, bool visibleOnly)
{
    WindowQuery q = {pid, cls, title, notTitle, visibleOnly, NULL};
    EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&q));
    return q.found;
}

// The window FindWindowOf finds, waited for; NULL when none came.
inline HWND WaitForWindowOf(DWORD pid, const char* cls, const char* title, const char* notTitle, bool visibleOnly)
{
    const std::string what = std::string(visibleOnly ? "a shown window" : "a window") +
                             (cls != NULL ? std::string(" of class ") + cls : std::string()) +
                             (title != NULL ? std::string(" titled ") + title : std::string());
    HWND found = NULL;
    if (!WaitUntil(what.c_str(), [&] { return (found = FindWindowOf(pid, cls, title, notTitle, visibleOnly)) != NULL; }))
        TellWhatProcessShows(pid);
    return found;
}

// The sticky-note program that a started Vextrum.exe starts outlives it: it
// is ended with its frame, as the updater ends it, so that no copy holds its
// single-instance mutex for later tests.
inline void CloseStickyNotePrograms()
{
    for (HWND note; (note = FindWindowA("Voduvirura", NULL)) != NULL;)
    {
        DWORD pid = 0;
        GetWindowThreadProcessId(note, &pid);
        HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, pid);
        PostMessageA(note, WM_CLOSE, 0, 0);
        bool ended = process != NULL && WaitForSingleObject(process, 120000) == WAIT_OBJECT_0;
        if (process != NULL)
            CloseHandle(process);
        if (!ended)
            break;
    }
}

// The folder of the running test program, where the build puts Vextrum.exe
// and its libraries beside it.
inline std::string TestExeFolder()
{
    char path[MAX_PATH];
    GetModuleFileNameA(NULL, path, MAX_PATH);
    std::string s = path;
    return s.substr(0, s.find_last_of('\\'));
}

// A Vextrum.exe started by a test, found by its main dialog.
struct StartedVextrum
{
    PROCESS_INFORMATION pi = {};
    HWND main = NULL;
};

// Starts Vextrum.exe from the test's folder in the given current folder and
// waits (up to 2 minutes, for a loaded machine) for its main dialog to be
// ready; false when it ended first.
inline bool StartVextrum(StartedVextrum& run, const std::string& currentFolder)
{
    if (!StartProgramFileForTest(TestExeFolder() + "\\Vextrum.exe", "", currentFolder.c_str(), run.pi))
    {
        std::fprintf(stderr, "  Vextrum.exe did not start: error %lu\n", static_cast<unsigned long>(GetLastError()));
        return false;
    }
    WaitUntil("Vextrum's main dialog", [&] {
        run.main = FindWindowOf(run.pi.dwProcessId, NULL, "Vextrum ", NULL, false);
        return run.main != NULL || WaitForSingleObject(run.pi.hProcess, 0) == WAIT_OBJECT_0;
    });
    if (run.main == NULL)
    {
        std::fprintf(stderr, "  no main dialog of Vextrum.exe:\n");
        TellWhatProcessShows(run.pi.dwProcessId);
        return false;
    }
    // Ready once the dialog, shown as it is made, has hidden itself and the
    // program waits for input; on a loaded machine it is found well before.
    const bool ready = WaitUntil("Vextrum's main dialog to be ready", [&] {
        if (WaitForSingleObject(run.pi.hProcess, 0) == WAIT_OBJECT_0)
            return true;
        return !IsWindowVisible(run.main) && WaitForInputIdle(run.pi.hProcess, 0) != WAIT_TIMEOUT;
    });
    if (!ready)
        TellWhatProcessShows(run.pi.dwProcessId);
    return ready && WaitForSingleObject(run.pi.hProcess, 0) != WAIT_OBJECT_0;
}

// The first shown top-level window of the process that matches, or NULL.
inline HWND FindShownWindowOf(DWORD pid, const std::function<bool(HWND)>& matches)
{
    struct Query
    {
        DWORD pid;
        const std::function<bool(HWND)>* matches;
        HWND found;
    } q = {pid, &matches, NULL};
    EnumWindows(
        [](HWND hwnd, LPARAM lParam) -> BOOL {
            Query* q = reinterpret_cast<Query*>(lParam);
            DWORD owner = 0;
            GetWindowThreadProcessId(hwnd, &owner);
            if (owner != q->pid || !IsWindowVisible(hwnd) || !(*q->matches)(hwnd))
                return TRUE;
            q->found = hwnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&q));
    return q.found;
}

// The program's close question ("終了の確認", asked when nothing is left
// unsaved) shown by the process, or NULL. Compared as wide text, so that the
// test's own code page does not matter.
inline HWND FindCloseQuestion(DWORD pid)
{
    return FindShownWindowOf(pid, [](HWND hwnd) {
        wchar_t title[64] = L"";
        return GetWindowTextW(hwnd, title, 64) && wcscmp(title, L"\u7d42\u4e86\u306e\u78ba\u8a8d") == 0;
    });
}

// Closes the program through its main dialog as a user does, answering its
// close question with OK, and the sticky-note program it started. The close
// is sent from a thread of its own, so that its return tells that the main
// dialog has handled it: a main dialog still there a few seconds after that
// refused to close (work it could not offer to save) and is ended, as is a
// program that has not ended after two and a half minutes (its orderly end,
// which writes its settings, takes a quarter of a minute on a quiet machine).
inline void StopVextrum(StartedVextrum& run)
{
    struct Closer
    {
        HWND main;
        volatile LONG handled;
    } closer = {run.main, 0};
    HANDLE thread = NULL;
    if (run.main != NULL)
        thread = CreateThread(
            NULL, 0,
            [](LPVOID p) -> DWORD {
                Closer* c = static_cast<Closer*>(p);
                DWORD_PTR result = 0;
                if (SendMessageTimeoutA(c->main, WM_CLOSE, 0, 0, SMTO_NORMAL, 150000, &result))
                    InterlockedExchange(&c->handled, 1);
                return 0;
            },
            &closer, 0, NULL);
    bool ended = false;
    DWORD handledAt = 0;
    WaitUntil(
        "Vextrum to end",
        [&] {
            ended = WaitForSingleObject(run.pi.hProcess, 50) == WAIT_OBJECT_0;
            if (ended)
                return true;
            if (HWND question = FindCloseQuestion(run.pi.dwProcessId))
                PostMessageA(question, WM_COMMAND, IDOK, 0);
            if (closer.handled && IsWindow(run.main))
            {
                // Handled and still there: it refused to close.
                if (handledAt == 0)
                    handledAt = GetTickCount();
                else if (GetTickCount() - handledAt > 3000)
                    return true;
            }
            return false;
        },
        150000);
    if (!ended)
        TerminateProcess(run.pi.hProcess, 1);
    if (thread != NULL)
    {
        WaitForSingleObject(thread, 155000);
        CloseHandle(thread);
    }
    CloseHandle(run.pi.hProcess);
    CloseHandle(run.pi.hThread);
    CloseStickyNotePrograms();
}
