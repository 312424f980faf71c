// Answers the message boxes that code under test shows, from a second
// thread, and keeps their texts, so that tests run without a person.
#pragma once

#include <windows.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class MessageBoxDriver
{
public:
    // Every box is answered with the given button (IDOK, IDCANCEL, ...).
    explicit MessageBoxDriver(int answer = IDOK) : answer_(answer), thread_([this] { Run(); }) {}
    ~MessageBoxDriver()
    {
        stop_ = true;
        thread_.join();
    }
    MessageBoxDriver(const MessageBoxDriver&) = delete;
    MessageBoxDriver& operator=(const MessageBoxDriver&) = delete;

    void SetAnswer(int answer) { answer_ = answer; }
    // Texts of the boxes answered so far, in code page 932.
    std::vector<std::string> Texts()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return texts_;
    }

private:
    struct Found
    {
        DWORD pid;
        HWND box;
    };

    static BOOL CALLBACK FindBox(HWND hwnd, LPARAM lParam)
    {
        Found* f = reinterpret_cast<Found*>(lParam);
        DWORD pid = 0;
        GetWindowThreadProcessId(hwnd, &pid);
        char cls[16] = "";
        GetClassNameA(hwnd, cls, sizeof cls);
        if (pid == f->pid && lstrcmpA(cls, "#32770") == 0 && IsWindowVisible(hwnd)) {
            f->box = hwnd;
            return FALSE;
        }
        return TRUE;
    }

    static BOOL CALLBACK LongestStatic(HWND hwnd, LPARAM lParam)
    {
        std::string* text = reinterpret_cast<std::string*>(lParam);
        char cls[16] = "";
        GetClassNameA(hwnd, cls, sizeof cls);
        if (lstrcmpiA(cls, "Static") == 0) {
            char buf[4096] = "";
            GetWindowTextA(hwnd, buf, sizeof buf);
            if (strlen(buf) > text->size())
                *text = buf;
        }
        return TRUE;
    }

    void Run()
    {
        while (!stop_) {
            Found f = {GetCurrentProcessId(), NULL};
            EnumWindows(FindBox, reinterpret_cast<LPARAM>(&f));
            if (f.box != NULL && f.box != last_) {
                std::string text;
                EnumChildWindows(f.box, LongestStatic, reinterpret_cast<LPARAM>(&text));
                {
                    std::lock_guard<std::mutex> lock(mutex_);
                    texts_.push_back(text);
                }
                last_ = f.box;
                int id = answer_;
                PostMessageA(f.box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                             reinterpret_cast<LPARAM>(GetDlgItem(f.box, id)));
            }
            Sleep(20);
        }
    }

    std::atomic<int> answer_;
    std::atomic<bool> stop_{false};
    HWND last_ = NULL;
    std::mutex mutex_;
    std::vector<std::string> texts_;
    std::thread thread_;
};
