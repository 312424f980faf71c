// Waiting for a state in a test: look, sleep a little, look again, until the
// state holds or a limit passes. The limit is generous so that a loaded
// machine only makes a test slower; a state that never comes is told on
// stderr with how long it was waited for.
#pragma once

#include <windows.h>

#include <cstdio>
#include <functional>

// Long enough that only a state that will not come runs it out.
const DWORD kStateWaitMs = 120000;

inline void ReportWaitGivenUp(const char* what, ULONGLONG waitedMs)
{
    std::fprintf(stderr, "gave up waiting for %s after %llu ms\n", what, static_cast<unsigned long long>(waitedMs));
    std::fflush(stderr);
}

// True once the condition holds; false (and the reason on stderr) when the
// limit passes first. The condition is asked at least once. A look over a
// set time for something that should not happen gives what as NULL, and its
// expected end is not told.
inline bool WaitUntil(const char* what, const std::function<bool()>& done, DWORD limitMs = kStateWaitMs)
{
    const ULONGLONG start = GetTickCount64();
    DWORD pause = 1;
    for (;;)
    {
        if (done())
            return true;
        const ULONGLONG waited = GetTickCount64() - start;
        if (waited >= limitMs)
        {
            if (what != NULL)
                ReportWaitGivenUp(what, waited);
            return false;
        }
        Sleep(pause);
        // Quick to see a state that is nearly there, light on a long wait.
        if (pause < 50)
            pause *= 2;
    }
}
