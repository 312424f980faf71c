// Answers the message boxes that code under test shows, from a second
// thread, and keeps their texts, so that tests run without a person.
#pragma once

#include "OwnWindowDriver.h"

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

class MessageBoxDriver
{
public:
    // Every box is answered with the given button (IDOK, IDCANCEL, ...).
    explicit MessageBoxDriver(int answer = IDOK) : answer_(answer) {}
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
    void Answer(HWND box)
    {
        std::string text = LongestStaticText(box);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            texts_.push_back(text);
        }
        PressButton(box, answer_);
    }

    std::atomic<int> answer_;
    std::mutex mutex_;
    std::vector<std::string> texts_;
    // Last: it starts once the above exist and stops before they go.
    OwnWindowAnswerer answerer_{DIALOG_WINDOW_CLASS, [this](HWND box) { Answer(box); }};
};
