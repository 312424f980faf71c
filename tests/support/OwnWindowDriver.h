// Finds the windows this process shows and answers them from a second thread,
// as a user would: while a dialog, message box or pop-up menu is up, its modal
// loop holds the test's own thread.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <utility>

#include "WaitUntil.h"

// Window classes of dialogs (message boxes too) and of pop-up menus.
inline constexpr char DIALOG_WINDOW_CLASS[] = "#32770";
inline constexpr char MENU_WINDOW_CLASS[] = "#32768";

// This process's visible top-level window of the class, other than `ignore`;
// NULL when none shows.
inline HWND FindOwnWindow(const char* cls, HWND ignore = NULL)
{
    struct Query
    {
        const char* cls;
        HWND ignore;
        DWORD pid;
        HWND found;
        static BOOL CALLBACK Visit(HWND hWnd, LPARAM lParam)
        {
            Query* q = reinterpret_cast<Query*>(lParam);
            DWORD pid = 0;
            ::GetWindowThreadProcessId(hWnd, &pid);
            char name[256] = "";
            ::GetClassNameA(hWnd, name, sizeof(name));
            if (pid == q->pid && hWnd != q->ignore && lstrcmpA(name, q->cls) == 0 && ::IsWindowVisible(hWnd))
            {
                q->found = hWnd;
                return FALSE;
            }
            return TRUE;
        }
    };
    Query q = {cls, ignore, ::GetCurrentProcessId(), NULL};
    ::EnumWindows(Query::Visit, reinterpret_cast<LPARAM>(&q));
    return q.found;
}

// Clicks a dialog's button with the notification the button itself sends.
inline void PressButton(HWND hDlg, int id)
{
    ::PostMessageA(hDlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(hDlg, id)));
}

// The longest text among a window's static controls: a message box's message
// (its icon is a static control too).
inline std::string LongestStaticText(HWND hWnd)
{
    struct Search
    {
        static BOOL CALLBACK Visit(HWND hChild, LPARAM lParam)
        {
            std::string* longest = reinterpret_cast<std::string*>(lParam);
            char cls[16] = "";
            ::GetClassNameA(hChild, cls, sizeof(cls));
            if (lstrcmpiA(cls, "Static") == 0)
            {
                char text[4096] = "";
                ::GetWindowTextA(hChild, text, sizeof(text));
                if (strlen(text) > longest->size())
                    *longest = text;
            }
            return TRUE;
        }
    };
    std::string longest;
    ::EnumChildWindows(hWnd, Search::Visit, reinterpret_cast<LPARAM>(&longest));
    return longest;
}

// Answers the first window of the class that this process shows within the
// time; the destructor waits for the answer (or the time-out). Declare it
// after whatever `answer` uses.
class OwnWindowDriver
{
public:
    OwnWindowDriver(const char* cls, DWORD timeoutMs, std::function<void(HWND)> answer, HWND ignore = NULL)
        : m_cls(cls), m_timeoutMs(timeoutMs), m_answer(std::move(answer)), m_ignore(ignore), m_thread([this] { Run(); })
    {
    }
    ~OwnWindowDriver() { m_thread.join(); }
    OwnWindowDriver(const OwnWindowDriver&) = delete;
    OwnWindowDriver& operator=(const OwnWindowDriver&) = delete;

private:
    void Run()
    {
        HWND hWnd = NULL;
        // No time at all: no window was expected, and none is told of.
        const std::string what = "a window of class " + std::string(m_cls) + " to answer";
        if (WaitUntil(m_timeoutMs > 0 ? what.c_str() : NULL,
                      [&] { return (hWnd = FindOwnWindow(m_cls, m_ignore)) != NULL; }, m_timeoutMs))
            m_answer(hWnd);
    }
    const char* m_cls;
    DWORD m_timeoutMs;
    std::function<void(HWND)> m_answer;
    HWND m_ignore;
    std::thread m_thread;
};

// Answers every window of the class that this process shows, once each, until
// destroyed. Declare it after whatever `answer` uses, so that it starts last
// and stops first.
class OwnWindowAnswerer
{
public:
    OwnWindowAnswerer(const char* cls, std::function<void(HWND)> answer)
        : m_cls(cls), m_answer(std::move(answer)), m_thread([this] { Run(); })
    {
    }
    ~OwnWindowAnswerer()
    {
        m_stop = true;
        m_thread.join();
    }
    OwnWindowAnswerer(const OwnWindowAnswerer&) = delete;
    OwnWindowAnswerer& operator=(const OwnWindowAnswerer&) = delete;

private:
    void Run()
    {
        // An answered window stays visible for a moment: it is answered once.
        HWND last = NULL;
        while (!m_stop)
        {
            HWND hWnd = FindOwnWindow(m_cls);
            if (hWnd != NULL && hWnd != last)
            {
                last = hWnd;
                m_answer(hWnd);
            }
            ::Sleep(20);
        }
    }
    const char* m_cls;
    std::function<void(HWND)> m_answer;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
