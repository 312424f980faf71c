#include "StandinLog.h"
#include "StandinApi.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cerrno>
#include <climits>

namespace vxstandin {

void LogCall(const char* library, const char* format, ...)
{
    char path[MAX_PATH];
    DWORD n = GetEnvironmentVariableA(VX_STANDIN_LOG_VARIABLE, path, sizeof path);
    if (n == 0 || n >= sizeof path)
        return;

    char line[2048];
    int head = std::snprintf(line, sizeof line, "%s ", library);
    if (head < 0)
        return;
    va_list args;
    va_start(args, format);
    std::vsnprintf(line + head, sizeof line - head, format, args);
    va_end(args);
    size_t len = std::strlen(line);
    if (len > sizeof line - 3)
        len = sizeof line - 3;
    line[len++] = '\r';
    line[len++] = '\n';

    // Opened per line with append access: several libraries (and processes)
    // may write the same log, and each line lands whole at the end.
    HANDLE file = CreateFileA(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    WriteFile(file, line, (DWORD)len, &written, nullptr);
    CloseHandle(file);
}

bool ForcedAnswer(const char* exportName, int* answer)
{
    char name[128];
    std::snprintf(name, sizeof name, "%s%s", VX_STANDIN_ANSWER_PREFIX, exportName);
    char value[32];
    DWORD n = GetEnvironmentVariableA(name, value, sizeof value);
    if (n == 0 || n >= sizeof value)
        return false;
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(value, &end, 0);
    if (end == value || *end != '\0' || errno != 0 || v < INT_MIN || v > INT_MAX)
        return false;
    *answer = (int)v;
    return true;
}

std::string Quote(const char* text)
{
    if (!text)
        return "(null)";
    return std::string("\"") + text + "\"";
}

} // namespace vxstandin
