#include "RecorderHelpers.h"

#include <errors.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <vector>

namespace {

CString SpecialFolder(int csidl)
{
    char path[MAX_PATH] = "";
    if (!::SHGetSpecialFolderPathA(NULL, path, csidl, FALSE))
        return CString();
    return path;
}

// Index just past the character at i: a trail byte of code page 932 may be a
// backslash, so paths are walked by characters.
int NextChar(const CString& text, int i)
{
    return text.IsLeadByteAt(i) ? i + 2 : i + 1;
}

struct WindowSearch
{
    DWORD processId;
    HWND found;
};

BOOL CALLBACK FindProcessWindow(HWND hWnd, LPARAM lParam)
{
    WindowSearch* search = reinterpret_cast<WindowSearch*>(lParam);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(hWnd, &pid);
    // Only a shown window: a process also owns hidden helper windows (the
    // input-method window among them) that may exist before its main window.
    if (pid == search->processId && ::GetWindow(hWnd, GW_OWNER) == NULL && ::IsWindowVisible(hWnd))
    {
        search->found = hWnd;
        return FALSE;
    }
    return TRUE;
}

} // namespace

CString ProgramFolderFile(LPCSTR name)
{
    char path[MAX_PATH] = "";
    ::GetModuleFileNameA(NULL, path, MAX_PATH);
    CString folder(path);
    int last = folder.ReverseFind('\\');
    return folder.Left(last + 1) + name;
}

CString VideoFolder()
{
    return SpecialFolder(CSIDL_MYVIDEO);
}

CString AppDataFile(LPCSTR name)
{
    CString folder = SpecialFolder(CSIDL_APPDATA) + "\\Korvanet\\Vextrum\\";
    CreateFolderPath(folder);
    return folder + name;
}

CString MakeTimeStampName(LPCSTR folder, LPCSTR extension)
{
    SYSTEMTIME now;
    ::GetLocalTime(&now);
    return MakeTimeStampName(folder, extension, now);
}

CString MakeTimeStampName(LPCSTR folder, LPCSTR extension, const SYSTEMTIME& t)
{
    CString name;
    if (extension != NULL && *extension != '\0')
        name.Format("%s\\%04d%02d%02d_%02d%02d%02d.%s", folder, t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute,
                    t.wSecond, extension);
    else
        name.Format("%s\\%04d%02d%02d_%02d%02d%02d", folder, t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond);
    return name;
}

CString MakeFreeOutputName(LPCSTR folder, LPCSTR extension)
{
    SYSTEMTIME now;
    ::GetLocalTime(&now);
    return MakeFreeOutputName(folder, extension, now);
}

CString MakeFreeOutputName(LPCSTR folder, LPCSTR extension, const SYSTEMTIME& time)
{
    CString base = MakeTimeStampName(folder, "", time);
    CString dotted = extension != NULL && *extension != '\0' ? CString(".") + extension : CString();
    CString name = base + dotted;
    for (int n = 2; FileOrFolderExists(name); n++)
    {
        if (n > 9999)
            return CString();
        name.Format("%s_%d%s", (LPCSTR)base, n, (LPCSTR)dotted);
    }
    return name;
}

std::vector<CString> FolderPathPrefixes(LPCSTR path)
{
    CString full(path);
    const int length = full.GetLength();
    std::vector<CString> prefixes;
    int i = 0;
    // A drive's root and a share's "\\server\share" are not folders to create.
    if (length >= 2 && full[1] == ':')
        i = 2;
    else if (length >= 2 && full[0] == '\\' && full[1] == '\\')
    {
        int skipped = 0;
        for (i = 2; i < length && !(full[i] == '\\' && ++skipped == 2); i = NextChar(full, i))
        {
        }
    }
    while (i < length && full[i] == '\\')
        i++;
    while (i < length)
    {
        while (i < length && full[i] != '\\')
            i = NextChar(full, i);
        prefixes.push_back(full.Left(i));
        while (i < length && full[i] == '\\')
            i++;
    }
    return prefixes;
}

bool CreateFolderPath(LPCSTR path)
{
    for (const CString& prefix : FolderPathPrefixes(path))
    {
        DWORD attributes = ::GetFileAttributesA(prefix);
        if (attributes == INVALID_FILE_ATTRIBUTES)
        {
            if (!::CreateDirectoryA(prefix, NULL))
                return false;
        }
        else if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            return false;
    }
    return true;
}

bool DeleteFolder(LPCSTR path)
{
    char from[MAX_PATH + 1] = {};
    size_t length = strlen(path);
    if (length == 0 || length >= MAX_PATH)
        return false;
    memcpy(from, path, length);
    SHFILEOPSTRUCTA op = {};
    op.wFunc = FO_DELETE;
    op.pFrom = from;
    op.fFlags = FOF_MULTIDESTFILES | FOF_SILENT | FOF_NOCONFIRMATION | FOF_NOERRORUI;
    return ::SHFileOperationA(&op) == 0 && !op.fAnyOperationsAborted;
}

bool FileOrFolderExists(LPCSTR path)
{
    WIN32_FIND_DATAA data;
    HANDLE find = ::FindFirstFileA(path, &data);
    if (find == INVALID_HANDLE_VALUE)
        return false;
    ::FindClose(find);
    return true;
}

bool IsFolder(LPCSTR path)
{
    return ::PathIsDirectoryA(path) != FALSE;
}

CString MediaErrorText(HRESULT code)
{
    char text[MAX_ERROR_TEXT_LEN] = "";
    if (::AMGetErrorTextA(code, text, MAX_ERROR_TEXT_LEN) == 0 || text[0] == '\0')
        return "不明なエラーが発生しました。";
    return text;
}

bool ReadRegistryString(HKEY root, LPCSTR key, LPCSTR value, CString& text)
{
    text.Empty();
    HKEY opened = NULL;
    if (::RegOpenKeyExA(root, key, 0, KEY_READ, &opened) != ERROR_SUCCESS)
        return false;
    DWORD type = 0;
    DWORD size = 0;
    bool ok = ::RegQueryValueExA(opened, value, NULL, &type, NULL, &size) == ERROR_SUCCESS &&
              (type == REG_SZ || type == REG_EXPAND_SZ);
    if (ok)
    {
        // Room for a terminator the stored value may lack.
        std::vector<char> bytes(size + 1, '\0');
        ok = ::RegQueryValueExA(opened, value, NULL, &type, reinterpret_cast<BYTE*>(bytes.data()), &size) ==
             ERROR_SUCCESS;
        if (ok)
            text = CString(bytes.data());
    }
    ::RegCloseKey(opened);
    return ok;
}

CString ResourceString(UINT id)
{
    char text[1024] = "";
    ::LoadStringA(::GetModuleHandleA(NULL), id, text, sizeof(text));
    return text;
}

int MessageFromResource(HWND owner, UINT textId, UINT captionId, UINT icon)
{
    return ::MessageBoxA(owner, ResourceString(textId), ResourceString(captionId), icon);
}

int MessageFromResourceInt(HWND owner, UINT textId, UINT captionId, UINT icon, int number)
{
    CString text;
    text.Format(ResourceString(textId), number);
    return ::MessageBoxA(owner, text, ResourceString(captionId), icon);
}

HRESULT RunAndRaise(LPCSTR program, LPCSTR arguments, DWORD waitMs, bool raise)
{
    // The program is named apart from the command line, so that a blank in
    // its path cannot make the system start a different file.
    CString commandLine = CString("\"") + program + "\" " + (arguments != NULL ? arguments : "");
    std::vector<char> buffer(commandLine.GetLength() + 1);
    memcpy(buffer.data(), (LPCSTR)commandLine, buffer.size());
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    if (!::CreateProcessA(program, buffer.data(), NULL, NULL, FALSE, 0, NULL, NULL, &startup, &process))
        return HRESULT_FROM_WIN32(::GetLastError());
    ::WaitForSingleObject(process.hProcess, waitMs);
    if (raise)
    {
        WindowSearch search = {process.dwProcessId, NULL};
        for (int attempt = 0; attempt <= 10; attempt++)
        {
            ::EnumWindows(FindProcessWindow, reinterpret_cast<LPARAM>(&search));
            if (search.found != NULL || attempt == 10)
                break;
            ::Sleep(200);
        }
        if (search.found != NULL)
        {
            const UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW;
            ::SetWindowPos(search.found, HWND_NOTOPMOST, 0, 0, 0, 0, flags);
            ::SetWindowPos(search.found, HWND_TOPMOST, 0, 0, 0, 0, flags);
        }
    }
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return S_OK;
}

std::wstring ToWide(LPCSTR text)
{
    if (text == NULL || *text == '\0')
        return std::wstring();
    int length = ::MultiByteToWideChar(CP_ACP, 0, text, -1, NULL, 0);
    if (length <= 0)
        return std::wstring();
    std::wstring wide(length, L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, text, -1, &wide[0], length);
    wide.resize(length - 1);
    return wide;
}

CString FromWide(LPCWSTR text)
{
    if (text == NULL || *text == L'\0')
        return CString();
    int length = ::WideCharToMultiByte(CP_ACP, 0, text, -1, NULL, 0, NULL, NULL);
    if (length <= 0)
        return CString();
    CString narrow;
    LPSTR buffer = narrow.GetBuffer(length);
    ::WideCharToMultiByte(CP_ACP, 0, text, -1, buffer, length, NULL, NULL);
    narrow.ReleaseBuffer();
    return narrow;
}
