#include "CRecorderLog.h"

#include "RecorderOptions.h"

#include <cstdio>

namespace {

// Formats into a buffer of CRecorderLog::kMessageBytes; a longer message is cut
// at a whole character.
CString FormatMessageText(LPCSTR format, va_list args)
{
    char buffer[CRecorderLog::kMessageBytes] = "";
    vsnprintf(buffer, sizeof(buffer), format, args);
    // Some runtimes leave a cut text unterminated.
    buffer[sizeof(buffer) - 1] = '\0';
    CString text(buffer);
    // A cut may leave the lead byte of a double-byte character alone at the end.
    int i = 0;
    while (i < text.GetLength())
    {
        if (!text.IsLeadByteAt(i) && ::IsDBCSLeadByte((BYTE)text[i]))
            return text.Left(i);
        i += text.IsLeadByteAt(i) ? 2 : 1;
    }
    return text;
}

} // namespace

CRecorderLog::CRecorderLog() : m_level(ReadIniInt("Main", "enable_log", 0)) {}

void CRecorderLog::SetPathForFile(LPCSTR file)
{
    CString name(file);
    int dot = name.ReverseFind('.');
    // Only a dot of the file's own name: one in a folder's name would put the
    // log beside that folder under another name.
    if (dot > 0 && dot > name.ReverseFind('\\'))
        m_path = name.Left(dot + 1) + "txt";
}

void CRecorderLog::WriteLine(LPCSTR text)
{
    if (m_level == 0 || m_path.IsEmpty())
        return;
    FILE* file = fopen(m_path, "a");
    if (file == NULL)
        return;
    fputs(text, file);
    fputs("\n", file);
    fclose(file);
}

void CRecorderLog::Line(LPCSTR format, ...)
{
    va_list args;
    va_start(args, format);
    CString text = FormatMessageText(format, args);
    va_end(args);
    WriteLine(text);
}

void CRecorderLog::LogError(LPCSTR format, ...)
{
    if (m_level <= 0)
        return;
    va_list args;
    va_start(args, format);
    WriteStamped("ERR ", format, args);
    va_end(args);
}

void CRecorderLog::LogInfo(LPCSTR format, ...)
{
    if (m_level <= 2)
        return;
    va_list args;
    va_start(args, format);
    WriteStamped("INFO", format, args);
    va_end(args);
}

void CRecorderLog::WriteStamped(LPCSTR kind, LPCSTR format, va_list args)
{
    if (m_path.IsEmpty())
        return;
    CString message = FormatMessageText(format, args);
    SYSTEMTIME now;
    ::GetLocalTime(&now);
    CString line;
    line.Format("%02d:%02d:%02d %03d %s - %s", now.wHour, now.wMinute, now.wSecond, now.wMilliseconds, kind,
                (LPCSTR)message);
    WriteLine(line);
}
