#include "FilterLog.h"

#include <cstdio>
#include <cwchar>

namespace {

// The log is read with the program's Japanese ANSI texts; converting here
// leaves the host process's C run-time locale as the host set it.
const UINT kLogCodePage = 932;

void FormatInto(wchar_t* target, size_t size, const wchar_t* format, va_list args)
{
    int written = vswprintf(target, size, format, args);
    // A message too long for the buffer is cut, never left unterminated.
    if (written < 0)
        target[size - 1] = L'\0';
}

} // namespace

CFilterLog::CFilterLog()
{
    m_timeText[0] = m_message[0] = m_line[0] = m_path[0] = L'\0';
}

HRESULT CFilterLog::SetLog(int level, const wchar_t* path)
{
    if (!path)
        return E_POINTER;
    size_t length = wcsnlen(path, kPathChars);
    if (length >= static_cast<size_t>(kPathChars))
        return E_INVALIDARG;
    wmemcpy(m_path, path, length + 1);
    m_level = level;
    return S_OK;
}

void CFilterLog::LogError(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    Write(1, L"ERR ", format, args);
    va_end(args);
}

void CFilterLog::LogWarning(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    Write(2, L"WARN", format, args);
    va_end(args);
}

void CFilterLog::LogInfo(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    Write(3, L"INFO", format, args);
    va_end(args);
}

void CFilterLog::Write(int minimumLevel, const wchar_t* tag, const wchar_t* format, va_list args)
{
    if (m_level < minimumLevel || m_path[0] == L'\0' || !format)
        return;
    FormatInto(m_message, kTextChars, format, args);
    SYSTEMTIME now;
    GetLocalTime(&now);
    swprintf(m_timeText, kPathChars, L"%02d:%02d:%02d %03d", now.wHour, now.wMinute, now.wSecond, now.wMilliseconds);
    // The message goes in as text: a '%' in it is never read as a format.
    swprintf(m_line, kTextChars, L"%ls %ls - %ls", m_timeText, tag, m_message);
    m_line[kTextChars - 1] = L'\0';

    char bytes[kTextChars * 2 + 2];
    int count = WideCharToMultiByte(kLogCodePage, 0, m_line, -1, bytes, kTextChars * 2, nullptr, nullptr);
    if (count <= 0)
        return;
    count--; // the terminator
    bytes[count++] = '\r';
    bytes[count++] = '\n';
    FILE* file = _wfopen(m_path, L"ab");
    if (!file)
        return; // the line is lost, as the caller cannot act on it anyway
    fwrite(bytes, 1, static_cast<size_t>(count), file);
    fclose(file);
}
