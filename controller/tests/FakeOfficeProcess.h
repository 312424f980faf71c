// FakeOfficeWindows.exe started beside the test program with a list of
// windows, and the windows it made found again by class.
#pragma once

#include "FakeOfficeWindowsProtocol.h"
#include "ProgramStart.h"

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

class FakeOfficeProcess
{
public:
    // Starts the program with these window descriptions and waits until they
    // exist; Started() tells whether it came up, Why() what went wrong.
    // Under a loaded Wine a fresh process now and then dies while loading,
    // before it has run a line of its own: a start that ends early is tried
    // once more, and both reasons stay in Why().
    explicit FakeOfficeProcess(const std::vector<std::string>& windows)
    {
        for (int attempt = 1; attempt <= 2 && !started_; ++attempt)
            if (!Start(windows, attempt == 2))
                break;
    }
    ~FakeOfficeProcess()
    {
        if (pi_.hProcess == NULL)
            return;
        TerminateProcess(pi_.hProcess, 0);
        WaitForSingleObject(pi_.hProcess, 5000);
        CloseHandle(pi_.hThread);
        CloseHandle(pi_.hProcess);
    }
    FakeOfficeProcess(const FakeOfficeProcess&) = delete;
    FakeOfficeProcess& operator=(const FakeOfficeProcess&) = delete;

    bool Started() const { return started_; }
    const std::string& Why() const { return why_; }

    // Its top-level windows of the class, topmost first.
    std::vector<HWND> Windows(const char* cls) const
    {
        struct Query
        {
            DWORD pid;
            const char* cls;
            std::vector<HWND> found;
        } q = {pi_.dwProcessId, cls, {}};
        EnumWindows(
            [](HWND hwnd, LPARAM lParam) -> BOOL {
                Query& q = *reinterpret_cast<Query*>(lParam);
                DWORD pid = 0;
                GetWindowThreadProcessId(hwnd, &pid);
                char name[256] = "";
                GetClassNameA(hwnd, name, sizeof name);
                if (pid == q.pid && lstrcmpA(name, q.cls) == 0)
                    q.found.push_back(hwnd);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&q));
        return q.found;
    }
    HWND Window(const char* cls) const
    {
        const std::vector<HWND> all = Windows(cls);
        return all.empty() ? NULL : all.front();
    }

private:
    // One start; false when trying again cannot help (the program is missing
    // or did not answer in time).
    bool Start(const std::vector<std::string>& windows, bool last)
    {
        static int serial = 0;
        const std::string event =
            "VxFakeOffice-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++serial);
        HANDLE ready = CreateEventA(NULL, TRUE, FALSE, event.c_str());
        char exe[MAX_PATH] = "";
        GetModuleFileNameA(NULL, exe, MAX_PATH);
        std::string path(exe);
        path = path.substr(0, path.rfind('\\') + 1) + "FakeOfficeWindows.exe";
        std::string arguments = event;
        for (const std::string& w : windows)
            arguments += " \"" + w + "\"";
        bool again = false;
        if (!StartProgramFileForTest(path, arguments, NULL, pi_))
        {
            why_ += "CreateProcess failed with " + std::to_string(GetLastError()) + "; ";
            pi_ = {};
        }
        else
        {
            HANDLE waits[2] = {ready, pi_.hProcess};
            const DWORD woke = WaitForMultipleObjects(2, waits, FALSE, 120000);
            started_ = woke == WAIT_OBJECT_0;
            if (woke == WAIT_OBJECT_0 + 1)
            {
                DWORD code = 0;
                GetExitCodeProcess(pi_.hProcess, &code);
                why_ += "the program ended with " + std::to_string(code) + " before its windows were made; ";
                std::fprintf(stderr, "FakeOfficeWindows.exe ended with %lu before its windows were made%s\n", code,
                             last ? "" : "; starting it once more");
                CloseHandle(pi_.hThread);
                CloseHandle(pi_.hProcess);
                pi_ = {};
                again = true;
            }
            else if (!started_)
            {
                why_ += "no answer within 120 s; ";
                TellWhatProcessShows(pi_.dwProcessId);
            }
        }
        CloseHandle(ready);
        return again;
    }

    PROCESS_INFORMATION pi_ = {};
    bool started_ = false;
    std::string why_;
};

// A top-level window description for FakeOfficeProcess.
inline std::string FakeTop(const char* cls, const char* title, int x, int y, int w, int h, char state = 'v')
{
    return std::string("top|") + cls + "|" + title + "|" + std::to_string(x) + "|" + std::to_string(y) + "|" +
           std::to_string(w) + "|" + std::to_string(h) + "|" + state;
}

// count children of class cls under the window made as number parent.
inline std::string FakeChildren(int parent, const char* cls, int count = 1)
{
    return "child|" + std::to_string(parent) + "|" + cls + "|" + std::to_string(count);
}
