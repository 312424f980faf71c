// Runs the test thread's messages, as a window's thread would between events.
#pragma once

#include <windows.h>

#include <functional>

#include "WaitUntil.h"

inline void PumpMessages()
{
    MSG msg;
    while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
    {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// Pumps until the condition holds or the time is up; the condition's last
// answer. Given what is waited for, a wait that runs out says so on stderr (a
// pump for a set time, with a condition that never holds, gives none).
inline bool PumpMessagesUntil(const std::function<bool()>& done, DWORD timeoutMs, const char* what = NULL)
{
    const ULONGLONG start = GetTickCount64();
    for (;;)
    {
        PumpMessages();
        if (done())
            return true;
        const ULONGLONG waited = GetTickCount64() - start;
        if (waited > timeoutMs)
        {
            if (what != NULL)
                ReportWaitGivenUp(what, waited);
            return false;
        }
        Sleep(5);
    }
}
