#include "CommandLine.h"

#include <shellapi.h>
#include <shlobj.h>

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

void ResolveLongPath(CString& path)
{
    wchar_t* wide = AnsiToWide(path);
    if (wide == NULL)
        return;
    IShellFolder* desktop = NULL;
    if (SUCCEEDED(::SHGetDesktopFolder(&desktop)))
    {
        LPITEMIDLIST item = NULL;
        if (SUCCEEDED(desktop->ParseDisplayName(NULL, NULL, wide, NULL, &item, NULL)) && item != NULL)
        {
            wchar_t resolved[MAX_PATH] = L"";
            if (::SHGetPathFromIDListW(item, resolved))
            {
                if (char* ansi = WideToAnsi(resolved))
                {
                    path = ansi;
                    delete[] ansi;
                }
            }
            ::CoTaskMemFree(item);
        }
        desktop->Release();
    }
    delete[] wide;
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
