#include "CommandLine.h"

#include "PathHelpers.h"

#include <shellapi.h>
#include <shlobj.h>

#include <string>

wchar_t* AnsiToWide(const char* text)
{
    int n = ::MultiByteToWideChar(CP_ACP, 0, text, -1, NULL, 0);
    if (n <= 0)
        return NULL;
    wchar_t* wide = new wchar_t[n];
    if (::MultiByteToWideChar(CP_ACP, 0, text, -1, wide, n) <= 0)
    {
        delete[] wide;
        return NULL;
    }
    return wide;
}

char* WideToAnsi(const wchar_t* text)
{
    int n = ::WideCharToMultiByte(CP_ACP, 0, text, -1, NULL, 0, NULL, NULL);
    if (n <= 0)
        return NULL;
    char* ansi = new char[n];
    if (::WideCharToMultiByte(CP_ACP, 0, text, -1, ansi, n, NULL, NULL) <= 0)
    {
        delete[] ansi;
        return NULL;
    }
    return ansi;
}

char** SplitCommandLine(const char* line, int* count)
{
    *count = 0;
    if (line == NULL || *line == '\0')
        return NULL;
    wchar_t* wide = AnsiToWide(line);
    if (wide == NULL)
        return NULL;
    // The shell's rule takes the first word for the program name, with
    // rules of its own; a stand-in name keeps the arguments to the
    // argument rules.
    size_t len = wcslen(wide);
    wchar_t* full = new wchar_t[len + 3];
    full[0] = L'x';
    full[1] = L' ';
    wcscpy(full + 2, wide);
    delete[] wide;
    int argc = 0;
    LPWSTR* argv = ::CommandLineToArgvW(full, &argc);
    delete[] full;
    if (argv == NULL)
        return NULL;
    int n = argc - 1;
    char** args = new char*[n + 1]();
    for (int i = 0; i < n; ++i)
    {
        args[i] = WideToAnsi(argv[i + 1]);
        if (args[i] == NULL)
        {
            FreeCommandLine(i, args);
            ::LocalFree(argv);
            return NULL;
        }
    }
    ::LocalFree(argv);
    *count = n;
    return args;
}

void FreeCommandLine(int count, char** args)
{
    if (args == NULL)
        return;
    for (int i = 0; i < count; ++i)
        delete[] args[i];
    delete[] args;
}

namespace {

// The path made full as the file functions read it (a name without a drive
// on the current drive, '/' as a separator, "." and ".." taken away), or
// empty when it cannot be.
std::wstring FullPath(const wchar_t* path)
{
    DWORD size = ::GetFullPathNameW(path, 0, NULL, NULL);
    if (size == 0)
        return std::wstring();
    std::wstring full(size, L'\0');
    DWORD n = ::GetFullPathNameW(path, size, &full[0], NULL);
    if (n == 0 || n >= size)
        return std::wstring();
    full.resize(n);
    return full;
}

// Only a full path on a drive ("C:\...") or a share ("\\host\share...")
// that fits the shell's buffers goes to its parser: Wine's parser runs into a
// page fault on a name that begins with '/', and names another file where a
// name holds '/', "." or "..".
bool ShellParses(const std::wstring& path)
{
    if (path.empty() || path.size() >= MAX_PATH)
        return false;
    const wchar_t* p = path.c_str();
    const bool drive = ((p[0] >= L'A' && p[0] <= L'Z') || (p[0] >= L'a' && p[0] <= L'z')) && p[1] == L':' &&
                       p[2] == L'\\';
    const bool device = p[0] == L'\\' && p[1] == L'\\' && (p[2] == L'.' || p[2] == L'?') &&
                        (p[3] == L'\\' || p[3] == L'\0');
    const bool share = p[0] == L'\\' && p[1] == L'\\' && p[2] != L'\0' && p[2] != L'\\' && !device;
    return drive || share;
}

} // namespace

void ResolveLongPath(CString& path)
{
    wchar_t* wide = AnsiToWide(path);
    if (wide == NULL)
        return;
    std::wstring full = FullPath(wide);
    delete[] wide;
    if (!ShellParses(full))
        return;
    IShellFolder* desktop = NULL;
    if (SUCCEEDED(::SHGetDesktopFolder(&desktop)))
    {
        LPITEMIDLIST item = NULL;
        if (SUCCEEDED(desktop->ParseDisplayName(NULL, NULL, &full[0], NULL, &item, NULL)) && item != NULL)
        {
            wchar_t resolved[MAX_PATH] = L"";
            if (::SHGetPathFromIDListW(item, resolved))
            {
                // A long name the ANSI code page cannot spell would name no
                // file: the path stays as given.
                char* ansi = WideToAnsi(resolved);
                wchar_t* back = ansi != NULL ? AnsiToWide(ansi) : NULL;
                if (back != NULL && wcscmp(back, resolved) == 0)
                    path = ansi;
                delete[] back;
                delete[] ansi;
            }
            ::CoTaskMemFree(item);
        }
        desktop->Release();
    }
}

int ParseStartDocument(const char* line, CString& document)
{
    document.Empty();
    int count = 0;
    char** args = SplitCommandLine(line, &count);
    // The split argument, not the raw line: a blank after a quoted path
    // would otherwise leave the closing quote in the path.
    if (count == 1 && args != NULL)
        document = args[0];
    FreeCommandLine(count, args);
    return count;
}

int ReadStartDocument(const char* line, CString& document)
{
    int count = ParseStartDocument(line, document);
    // The shell's look-up would open a device or pipe; the document load
    // refuses such a name (and says so in the error log).
    if (count == 1 && !IsDeviceOrStreamPath(document))
        ResolveLongPath(document);
    return count;
}
