// A text log of the recorder. Its level comes from the settings file when the
// log is made: 0 writes nothing, any other level plain lines, above 0 error
// lines, above 2 information lines as well.
#pragma once

#include "VxFramework.h"

class CRecorderLog
{
public:
    // Messages longer than this are cut.
    static const int kMessageBytes = 1024;

    CRecorderLog();

    // Empty: no logging.
    void SetPath(LPCSTR path) { m_path = path; }
    const CString& Path() const { return m_path; }
    int Level() const { return m_level; }
    // The log of an output file: the file with the part after the last dot of
    // its name replaced by "txt"; a name without such a dot (or starting with
    // it) leaves the path as it is.
    void SetPathForFile(LPCSTR file);

    void WriteLine(LPCSTR text);
    void Line(LPCSTR format, ...) VX_PRINTF_FORMAT(2, 3);
    void LogError(LPCSTR format, ...) VX_PRINTF_FORMAT(2, 3);
    void LogInfo(LPCSTR format, ...) VX_PRINTF_FORMAT(2, 3);

private:
    void WriteStamped(LPCSTR kind, LPCSTR format, va_list args);

    CString m_path;
    int m_level;
};
