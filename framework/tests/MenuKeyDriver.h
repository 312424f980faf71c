// Types keys into this process's pop-up menu once it shows, as a user would,
// from a thread of its own (the menu's modal loop holds the test's thread).
#pragma once

#include <windows.h>

#include <thread>
#include <utility>
#include <vector>

class MenuKeyDriver
{
public:
    explicit MenuKeyDriver(std::vector<WPARAM> keys) : m_keys(std::move(keys)), m_thread([this] { Run(); }) {}
    ~MenuKeyDriver() { m_thread.join(); }

private:
    static BOOL CALLBACK FindMenu(HWND hWnd, LPARAM lParam)
    {
        DWORD pid = 0;
        ::GetWindowThreadProcessId(hWnd, &pid);
        char cls[16] = "";
        ::GetClassNameA(hWnd, cls, sizeof(cls));
        if (pid == ::GetCurrentProcessId() && lstrcmpA(cls, "#32768") == 0 && ::IsWindowVisible(hWnd)) {
            *reinterpret_cast<HWND*>(lParam) = hWnd;
            return FALSE;
        }
        return TRUE;
    }
    void Run()
    {
        for (int tries = 0; tries < 250; ++tries) {
            HWND hMenu = NULL;
            ::EnumWindows(FindMenu, (LPARAM)&hMenu);
            if (hMenu != NULL) {
                for (WPARAM key : m_keys) {
                    ::PostMessageA(hMenu, WM_KEYDOWN, key, 0);
                    ::Sleep(40);
                }
                return;
            }
            ::Sleep(20);
        }
    }
    std::vector<WPARAM> m_keys;
    std::thread m_thread;
};
