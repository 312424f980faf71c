#include "WindowsVersion.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowsVersion, Classification)
{
    const struct
    {
        bool family9x;
        DWORD major, minor;
        int code;
    } cases[] = {
        {true, 3, 95, WinVerWin32s}, {true, 4, 0, WinVer95},      {true, 4, 10, WinVer98},   {true, 4, 90, WinVerMe},
        {true, 5, 0, WinVer95},      {false, 4, 0, WinVerNT4},    {false, 5, 0, WinVer2000}, {false, 5, 1, WinVerXP},
        {false, 5, 2, WinVerOther},  {false, 6, 0, WinVerVista},  {false, 6, 1, WinVer7},    {false, 6, 2, WinVerOther},
        {false, 6, 3, WinVerOther},  {false, 10, 0, WinVerOther},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.code, ClassifyWindowsVersion(c.family9x, c.major, c.minor)) << c.major << "." << c.minor;
}

TEST(WindowsVersion, PredicatesOnTheRunningSystem)
{
    // The true version, which the program's own query may only cap.
    typedef LONG(WINAPI * RtlGetVersionFn)(OSVERSIONINFOW*);
    auto rtl = reinterpret_cast<RtlGetVersionFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "RtlGetVersion")));
    ASSERT_NE(nullptr, rtl);
    OSVERSIONINFOW info = {};
    info.dwOSVersionInfoSize = sizeof info;
    ASSERT_EQ(0, rtl(&info));

    int code = GetWindowsVersion();
    EXPECT_EQ(code, GetWindowsVersion());
    EXPECT_FALSE(IsWindows9x());
    EXPECT_FALSE(IsWindows9xOr2000());
    if (info.dwMajorVersion > 6 || (info.dwMajorVersion == 6 && info.dwMinorVersion >= 2))
    {
        // Windows 8 and later (Wine's usual answer) are "any other system".
        EXPECT_EQ(WinVerOther, code);
        EXPECT_FALSE(IsVistaOr7());
        EXPECT_FALSE(IsWindows7());
        EXPECT_FALSE(IsWindowsXP());
    }
    else if (info.dwMajorVersion == 6 && info.dwMinorVersion == 1)
    {
        EXPECT_EQ(WinVer7, code);
        EXPECT_TRUE(IsVistaOr7());
        EXPECT_TRUE(IsWindows7());
    }
    else if (info.dwMajorVersion == 5 && info.dwMinorVersion == 1)
    {
        EXPECT_TRUE(IsWindowsXP());
        EXPECT_FALSE(IsVistaOr7());
    }
}

TEST(WindowsVersion, BitnessOfTheSystem)
{
#ifdef _WIN64
    EXPECT_EQ(64, GetOsBitness());
#else
    BOOL wow = FALSE;
    IsWow64Process(GetCurrentProcess(), &wow);
    EXPECT_EQ(wow ? 64 : 32, GetOsBitness());
#endif
}

} // namespace
