#include "WindowsVersion.h"

#include <atomic>

namespace {
std::atomic<int> gWindowsVersion{-1};
}

int ClassifyWindowsVersion(bool family9x, DWORD major, DWORD minor)
{
    if (family9x)
    {
        if (major < 4)
            return WinVerWin32s;
        if (major == 4 && minor == 10)
            return WinVer98;
        if (major == 4 && minor == 90)
            return WinVerMe;
        return WinVer95;
    }
    if (major == 4)
        return WinVerNT4;
    if (major == 5 && minor == 0)
        return WinVer2000;
    if (major == 5 && minor == 1)
        return WinVerXP;
    if (major == 6 && minor == 0)
        return WinVerVista;
    if (major == 6 && minor == 1)
        return WinVer7;
    return WinVerOther;
}

int DetectWindowsVersion()
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    bool family9x = (GetVersion() & 0x80000000u) != 0;
    OSVERSIONINFOA info;
    ZeroMemory(&info, sizeof info);
    info.dwOSVersionInfoSize = sizeof info;
    if (!GetVersionExA(&info))
        return family9x ? WinVer95 : WinVerOther;
#pragma GCC diagnostic pop
    return ClassifyWindowsVersion(family9x, info.dwMajorVersion, info.dwMinorVersion);
}

int GetWindowsVersion()
{
    int code = gWindowsVersion.load();
    if (code < 0)
    {
        code = DetectWindowsVersion();
        gWindowsVersion.store(code);
    }
    return code;
}

bool IsWindows9x()
{
    int v = GetWindowsVersion();
    return v == WinVer95 || v == WinVer98 || v == WinVerMe;
}

bool IsWindows9xOr2000()
{
    return IsWindows9x() || GetWindowsVersion() == WinVer2000;
}

bool IsWindowsXP()
{
    return GetWindowsVersion() == WinVerXP;
}

bool IsVistaOr7()
{
    int v = GetWindowsVersion();
    return v == WinVerVista || v == WinVer7;
}

bool IsWindows7()
{
    return GetWindowsVersion() == WinVer7;
}

int GetOsBitness()
{
    typedef void(WINAPI * NativeInfoFn)(LPSYSTEM_INFO);
    SYSTEM_INFO si;
    ZeroMemory(&si, sizeof si);
    HMODULE kernel = GetModuleHandleA("kernel32.dll");
    NativeInfoFn native =
        kernel != NULL
            ? reinterpret_cast<NativeInfoFn>(reinterpret_cast<void*>(GetProcAddress(kernel, "GetNativeSystemInfo")))
            : NULL;
    if (native != NULL)
        native(&si);
    else
        GetSystemInfo(&si);
    return si.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_AMD64 ? 64 : 32;
}
