// What the recorder's tests share: the settings file kept aside for a test,
// and an answerer of message boxes that keeps their captions and texts.
#pragma once

#include "OwnWindowDriver.h"
#include "RecorderOptions.h"
#include "TempFolder.h"
#include "WaitUntil.h"

#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

// The settings file starts missing (a first start) and comes back as it was.
class KeptRecorderIni
{
public:
    KeptRecorderIni() : path_(IniPath())
    {
        existed_ = TempFolder::IsFile(path_);
        saved_ = TempFolder::ReadFile(path_);
        DeleteFileA(path_);
    }
    ~KeptRecorderIni()
    {
        if (existed_)
            TempFolder::WriteFile(path_, saved_);
        else
            DeleteFileA(path_);
    }
    KeptRecorderIni(const KeptRecorderIni&) = delete;
    KeptRecorderIni& operator=(const KeptRecorderIni&) = delete;

    const CString& Path() const { return path_; }
    bool Has(const char* section, const char* key) const
    {
        for (const std::string& name : Keys(section))
        {
            if (name == key)
                return true;
        }
        return false;
    }
    std::string Get(const char* section, const char* key) const
    {
        char text[600] = "";
        GetPrivateProfileStringA(section, key, "", text, sizeof(text), path_);
        return text;
    }
    // The keys of a section in file order.
    std::vector<std::string> Keys(const char* section) const
    {
        std::vector<char> buffer(32768);
        DWORD length = GetPrivateProfileSectionA(section, buffer.data(), (DWORD)buffer.size(), path_);
        std::vector<std::string> keys;
        for (DWORD i = 0; i < length;)
        {
            std::string line(&buffer[i]);
            keys.push_back(line.substr(0, line.find('=')));
            i += (DWORD)line.size() + 1;
        }
        return keys;
    }

private:
    CString path_;
    bool existed_ = false;
    std::string saved_;
};

// Answers every message box with OK and keeps (caption, text) of each.
class MessageBoxLog
{
public:
    std::vector<std::pair<std::string, std::string>> Boxes()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return boxes_;
    }

private:
    void Answer(HWND box)
    {
        char caption[256] = "";
        GetWindowTextA(box, caption, sizeof(caption));
        std::string text = LongestStaticText(box);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            boxes_.emplace_back(caption, text);
        }
        PressButton(box, IDOK);
    }

    std::mutex mutex_;
    std::vector<std::pair<std::string, std::string>> boxes_;
    OwnWindowAnswerer answerer_{DIALOG_WINDOW_CLASS, [this](HWND box) { Answer(box); }};
};

// Asks find until it answers a window or the time is up (NULL).
inline HWND AwaitWindow(const std::function<HWND()>& find, DWORD ms = kStateWaitMs,
                        const char* what = "the window asked for")
{
    HWND found = NULL;
    WaitUntil(
        what, [&] { return (found = find()) != NULL; }, ms);
    return found;
}
