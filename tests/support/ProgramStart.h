// Starting another program from a test, and telling what a started program
// showed when a wait for its window gives up.
//
// Wine now and then reports a new process as ended before it ran: its
// CreateProcess fails with ERROR_INTERNAL_ERROR (1359), which it answers when
// the process died while Wine was still setting it up, before any code of
// the program itself. Such a start is tried once more, and said on stderr;
// a second such failure, and any other, is the caller's to report.
#pragma once

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

// Starts application (NULL: the first word of commandLine) as CreateProcessA
// does, in folder (NULL: the test's own); startup NULL is an empty one. False
// with the system's error in GetLastError when it did not start.
inline bool StartProgramForTest(const char* application, const std::string& commandLine, const char* folder,
                                PROCESS_INFORMATION& process, DWORD flags = 0, const STARTUPINFOA* startup = nullptr,
                                bool inheritHandles = false)
{
    STARTUPINFOA empty = {};
    empty.cb = sizeof empty;
    STARTUPINFOA si = startup != nullptr ? *startup : empty;
    for (int attempt = 1;; ++attempt)
    {
        // CreateProcessA may write into the command line.
        std::vector<char> line(commandLine.begin(), commandLine.end());
        line.push_back('\0');
        process = {};
        if (CreateProcessA(application, line.data(), NULL, NULL, inheritHandles ? TRUE : FALSE, flags, NULL, folder,
                           &si, &process))
            return true;
        const DWORD error = GetLastError();
        if (error != ERROR_INTERNAL_ERROR || attempt == 2)
        {
            if (error == ERROR_INTERNAL_ERROR)
                std::fprintf(stderr, "the start of %s ended before the program ran, again\n", commandLine.c_str());
            process = {};
            SetLastError(error);
            return false;
        }
        std::fprintf(stderr,
                     "the start of %s ended before the program ran (error %lu: Wine's process died while it "
                     "was set up); starting it once more\n",
                     commandLine.c_str(), static_cast<unsigned long>(error));
        std::fflush(stderr);
    }
}

// The same for a program given by its path alone, quoted as its command
// line's first word, with the arguments after it.
inline bool StartProgramFileForTest(const std::string& exe, const std::string& arguments, const char* folder,
                                    PROCESS_INFORMATION& process, DWORD flags = 0)
{
    const std::string line = "\"" + exe + "\"" + (arguments.empty() ? "" : " " + arguments);
    return StartProgramForTest(exe.c_str(), line, folder, process, flags);
}

// Runs a command line (its program found as CreateProcessA finds it) and
// waits up to ms for its end; its exit code, 0x10000000 with the system's
// error when it did not start, or STILL_ACTIVE when it had not ended.
inline DWORD RunProgramToEnd(const std::string& commandLine, DWORD ms = 60000)
{
    PROCESS_INFORMATION process = {};
    if (!StartProgramForTest(NULL, commandLine, NULL, process))
        return 0x10000000 | GetLastError();
    WaitForSingleObject(process.hProcess, ms);
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
}

// Wide text for a log line: ASCII as it is, other code points in hexadecimal.
inline std::string EscapedText(const wchar_t* text)
{
    std::string escaped;
    for (const wchar_t* c = text; *c != 0; ++c)
    {
        char one[16];
        if (*c >= 32 && *c < 127)
            snprintf(one, sizeof one, "%c", static_cast<char>(*c));
        else
            snprintf(one, sizeof one, "\\u%04x", static_cast<unsigned>(*c));
        escaped += one;
    }
    return escaped;
}

// Every top-level window of the process on stderr (class, title with code
// points past ASCII in hexadecimal, shown or not); a shown dialog also with
// its longest text (a message box's message).
inline void ListWindowsOf(DWORD pid)
{
    struct Query
    {
        DWORD pid;
        int count;
    } q = {pid, 0};
    EnumWindows(
        [](HWND hwnd, LPARAM lParam) -> BOOL {
            Query* q = reinterpret_cast<Query*>(lParam);
            DWORD owner = 0;
            GetWindowThreadProcessId(hwnd, &owner);
            if (owner != q->pid)
                return TRUE;
            ++q->count;
            char cls[64] = "";
            wchar_t title[128] = L"";
            GetClassNameA(hwnd, cls, sizeof cls);
            GetWindowTextW(hwnd, title, 128);
            std::wstring longest;
            if (IsWindowVisible(hwnd) && strcmp(cls, "#32770") == 0)
                for (HWND child = GetWindow(hwnd, GW_CHILD); child != NULL; child = GetWindow(child, GW_HWNDNEXT))
                {
                    wchar_t text[512] = L"";
                    GetWindowTextW(child, text, 512);
                    if (wcslen(text) > longest.size())
                        longest = text;
                }
            std::fprintf(stderr, "  window of class %s titled \"%s\"%s%s%s%s\n", cls, EscapedText(title).c_str(),
                         IsWindowVisible(hwnd) ? " (shown)" : "", longest.empty() ? "" : ", saying \"",
                         EscapedText(longest.c_str()).c_str(), longest.empty() ? "" : "\"");
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&q));
    if (q.count == 0)
        std::fprintf(stderr, "  process %lu has no window\n", static_cast<unsigned long>(pid));
    std::fflush(stderr);
}

// What the process showed when a wait for its window gave up: its exit code
// when it has ended, else its windows.
inline void TellWhatProcessShows(DWORD pid)
{
    HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    DWORD code = STILL_ACTIVE;
    if (process != NULL)
    {
        if (!GetExitCodeProcess(process, &code))
            code = STILL_ACTIVE;
        CloseHandle(process);
    }
    if (process == NULL)
        std::fprintf(stderr, "  process %lu is gone\n", static_cast<unsigned long>(pid));
    else if (code != STILL_ACTIVE)
        std::fprintf(stderr, "  process %lu ended with code %lu\n", static_cast<unsigned long>(pid),
                     static_cast<unsigned long>(code));
    else
        ListWindowsOf(pid);
    std::fflush(stderr);
}
