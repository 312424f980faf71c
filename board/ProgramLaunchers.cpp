#include "ProgramLaunchers.h"

#include "CompanionWindows.h"
#include "Roles.h"
#include "PathHelpers.h"
#include "WindowsVersion.h"

#include <shlobj.h>

#include <cstring>
#include <initializer_list>

ShellExecuteFn gpfnShellExecute = ShellExecuteA;

namespace {

CString ShellFolder(int csidl)
{
    char path[MAX_PATH + 1] = "";
    if (!SHGetSpecialFolderPathA(NULL, path, csidl, FALSE))
        path[0] = '\0';
    return CString(path);
}

// A 32-bit program on 64-bit Windows.
bool RunsUnderWow64()
{
    typedef BOOL(WINAPI * IsWow64ProcessFn)(HANDLE, PBOOL);
    HMODULE kernel = GetModuleHandleA("kernel32.dll");
    IsWow64ProcessFn isWow64 =
        kernel != NULL
            ? reinterpret_cast<IsWow64ProcessFn>(reinterpret_cast<void*>(GetProcAddress(kernel, "IsWow64Process")))
            : NULL;
    BOOL wow64 = FALSE;
    return isWow64 != NULL && isWow64(GetCurrentProcess(), &wow64) && wow64;
}

bool Started(HINSTANCE result)
{
    return reinterpret_cast<INT_PTR>(result) > 32;
}

// The default value of root\key as text, environment references expanded
// and surrounding quotes removed; empty when there is none.
CString ReadRegisteredPath(HKEY root, const CString& key)
{
    HKEY opened = NULL;
    if (RegOpenKeyExA(root, key, 0, KEY_QUERY_VALUE, &opened) != ERROR_SUCCESS)
        return CString();
    char value[MAX_PATH * 2] = "";
    DWORD type = 0;
    DWORD size = sizeof value - 1;
    const LONG read = RegQueryValueExA(opened, NULL, NULL, &type, reinterpret_cast<BYTE*>(value), &size);
    RegCloseKey(opened);
    if (read != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ))
        return CString();
    value[size < sizeof value ? size : sizeof value - 1] = '\0';
    CString path = value;
    if (type == REG_EXPAND_SZ)
    {
        char expanded[MAX_PATH * 2] = "";
        const DWORD n = ExpandEnvironmentStringsA(value, expanded, sizeof expanded);
        path = n > 0 && n <= sizeof expanded ? CString(expanded) : CString();
    }
    path.Trim();
    if (path.GetLength() >= 2 && path[0] == '"' && path[path.GetLength() - 1] == '"')
        path = path.Mid(1, path.GetLength() - 2);
    return path;
}

} // namespace

bool IsFullProgramPath(const char* path)
{
    if (path == NULL || IsDeviceOrStreamPath(path))
        return false;
    const bool drive = ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')) && path[1] == ':' &&
                       (path[2] == '\\' || path[2] == '/');
    const bool unc = path[0] == '\\' && path[1] == '\\' && path[2] != '\0' && path[2] != '\\';
    if (!drive && !unc)
        return false;
    const DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

CString GetRegisteredProgramPath(const char* exeName)
{
    if (exeName == NULL || *exeName == '\0' || strpbrk(exeName, "\\/:") != NULL)
        return CString();
    const CString key = CString("Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\") + exeName;
    for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE})
    {
        const CString path = ReadRegisteredPath(root, key);
        if (IsFullProgramPath(path))
            return path;
    }
    return CString();
}

CString GetSystemFolder()
{
    char path[MAX_PATH + 1] = "";
    UINT n = GetSystemDirectoryA(path, sizeof path);
    return n > 0 && n < sizeof path ? CString(path) : CString();
}

CString GetWindowsFolder()
{
    char path[MAX_PATH + 1] = "";
    UINT n = GetSystemWindowsDirectoryA(path, sizeof path);
    return n > 0 && n < sizeof path ? CString(path) : CString();
}

CString GetProgramFilesFolder()
{
    return ShellFolder(CSIDL_PROGRAM_FILES);
}

CString GetCommonProgramFilesFolder()
{
    if (RunsUnderWow64())
    {
        // The shell would answer the 32-bit folder to a 32-bit program.
        char path[MAX_PATH + 1] = "";
        DWORD n = GetEnvironmentVariableA("CommonProgramW6432", path, sizeof path);
        if (n > 0 && n < sizeof path)
            return CString(path);
    }
    return ShellFolder(CSIDL_PROGRAM_FILES_COMMON);
}

CString GetOnScreenKeyboardPath()
{
    return GetSystemFolder() + "\\osk.exe";
}

CString GetTouchKeyboardPath()
{
    return GetCommonProgramFilesFolder() + "\\microsoft shared\\ink\\TabTip.exe";
}

void StartOnScreenKeyboard()
{
    if (GetOsBitness() == 64)
    {
        // A 32-bit program would be sent to the 32-bit system folder, which
        // has no keyboard; the 64-bit explorer starts it from the real one.
        CString params = "\"" + GetOnScreenKeyboardPath() + "\"";
        gpfnShellExecute(NULL, "open", GetWindowsFolder() + "\\explorer.exe", params, NULL, SW_SHOW);
    }
    else
    {
        gpfnShellExecute(NULL, "open", GetOnScreenKeyboardPath(), NULL, NULL, SW_SHOW);
    }
}

void StartTouchKeyboard()
{
    gpfnShellExecute(NULL, "open", GetTouchKeyboardPath(), NULL, NULL, SW_SHOW);
}

void TellProgramNotStarted(const char* path, DWORD error)
{
    const CString name = GetFileNameOfPath(path != NULL ? path : "");
    CString text;
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
        text.Format("%sが見つからないため、起動できませんでした。", (const char*)name);
    else
        text.Format("%sを起動できませんでした。（エラー %lu）", (const char*)name, static_cast<unsigned long>(error));
    PromptMessage(text, MB_OK | MB_ICONWARNING);
}

bool ShellStartOrTell(HWND owner, const char* verb, const char* path, const char* parameters, const char* folder,
                      int show)
{
    const HINSTANCE result = gpfnShellExecute(owner, verb, path, parameters, folder, show);
    if (Started(result))
        return true;
    TellProgramNotStarted(path, static_cast<DWORD>(reinterpret_cast<INT_PTR>(result)));
    return false;
}

void StartTockwell()
{
    HWND clock = FindWindowA(CLOCK_TIMER_CLASS, NULL);
    if (clock != NULL)
        SetWindowPos(clock, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    ShellStartOrTell(NULL, "open", GetExeFolderPath("Tockwell.exe"), NULL, NULL, SW_SHOW);
}

void StartRecorder()
{
    HWND recorder = FindWindowA(RECORDER_WINDOW_CLASS, NULL);
    if (recorder != NULL)
    {
        ShowWindow(recorder, SW_RESTORE);
        return;
    }
    ShellStartOrTell(NULL, "open", GetExeFolderPath("Vidorama.exe"), NULL, NULL, SW_SHOW);
}

void StartCameraPreview()
{
    ShellStartOrTell(NULL, "open", GetExeFolderPath("Lensary.exe"), NULL, NULL, SW_SHOW);
}

HRESULT StartProgram(const char* path, DWORD milliseconds)
{
    STARTUPINFOA startup;
    ZeroMemory(&startup, sizeof startup);
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process;
    ZeroMemory(&process, sizeof process);
    if (!CreateProcessA(path, NULL, NULL, NULL, FALSE, 0, NULL, NULL, &startup, &process))
    {
        DWORD error = GetLastError();
        if (static_cast<LONG>(error) <= 0)
            return static_cast<HRESULT>(error);
        return static_cast<HRESULT>((error & 0xFFFF) | 0x80070000);
    }
    WaitForSingleObject(process.hProcess, milliseconds);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return 0;
}

bool LaunchRegisteredProgram(const char* path)
{
    CString folder = GetFolderOfPath(path);
    CString file = GetFileNameOfPath(path);
    file.MakeUpper();
    // The file is given with its folder: started by name alone, the shell
    // would look for it along the search path as well.
    CString target = path != NULL ? path : "";
    for (int n = 1; n <= 6; ++n)
    {
        CString numbered;
        numbered.Format("MORDELKA%d.EXE", n);
        if (file == numbered)
        {
            folder.Format("%s\\mordelka%d", (const char*)GetProgramFilesFolder(), n);
            target.Format("%s\\mordelka%d.exe", (const char*)folder, n);
            break;
        }
    }
    if (!ShellStartOrTell(NULL, NULL, target, "", folder, SW_SHOWNORMAL))
        return false;
    Roles::Controller().SwitchToMouseMode();
    return true;
}
