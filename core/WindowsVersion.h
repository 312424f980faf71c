// Which Windows runs the program, as one small code classified once.
#pragma once

#include <windows.h>

enum WindowsVersionCode
{
    WinVerWin32s = 0,
    WinVerOther = 1, // among them Server 2003 and Windows 8 and later
    WinVer95 = 2,
    WinVer98 = 3,
    WinVerMe = 4,
    WinVerNT4 = 5,
    WinVer2000 = 6,
    WinVerXP = 7,
    WinVerVista = 8,
    WinVer7 = 9
};

// The code for a system of the 9x or NT family with the given numbers.
int ClassifyWindowsVersion(bool family9x, DWORD major, DWORD minor);

int DetectWindowsVersion();
// Detects on the first call and remembers the answer.
int GetWindowsVersion();

bool IsWindows9x();
bool IsWindows9xOr2000();
bool IsWindowsXP();
bool IsVistaOr7();
bool IsWindows7();

// 64 on a 64-bit system (also for a 32-bit program there), else 32.
int GetOsBitness();
