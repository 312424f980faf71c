// The capture filters' text log: one line per call, appended to a file that
// is opened and closed for each line, so a crash loses nothing written.
#pragma once

#include <windows.h>

#include <cstdarg>

class CFilterLog
{
public:
    static const int kPathChars = MAX_PATH;
    static const int kTextChars = 1024;

    CFilterLog();

    // level 0 off, 1 errors, 2 warnings too, 3 and more all lines; an empty
    // path logs nothing. A path that does not fit is refused (E_INVALIDARG)
    // and the log keeps what it had; a missing one is E_POINTER.
    HRESULT SetLog(int level, const wchar_t* path);

    // Wide printf formats; each writes one line "hh:mm:ss mmm ERR  - text".
    void LogError(const wchar_t* format, ...);
    void LogWarning(const wchar_t* format, ...);
    void LogInfo(const wchar_t* format, ...);

    int Level() const { return m_level; }
    const wchar_t* Path() const { return m_path; }

private:
    void Write(int minimumLevel, const wchar_t* tag, const wchar_t* format, va_list args);

    wchar_t m_timeText[kPathChars];
    wchar_t m_message[kTextChars];
    wchar_t m_line[kTextChars];
    int m_level = 0;
    wchar_t m_path[kPathChars];
};
