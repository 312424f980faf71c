// The benchmarks' message pump for the window's thread: waits for a state
// while dispatching messages, and keeps the longest time the thread was
// held by one message or by one of the benchmark's own calls into the
// window (the longest gap between two messages it could have taken).
#pragma once

#include "BenchClock.h"

#include <windows.h>

#include <algorithm>
#include <functional>

class BenchPump
{
public:
    // A call into the window made on its thread, timed as a message is.
    template <class F> double Call(F&& call)
    {
        const double start = Now();
        call();
        const double spent = Now() - start;
        m_longest = std::max(m_longest, spent);
        return spent;
    }
    // Seconds until done holds (negative when the time ran out).
    double Until(const std::function<bool()>& done, double limitSeconds = 600)
    {
        const double start = Now();
        for (;;)
        {
            MSG msg;
            while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
            {
                const double begin = Now();
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
                m_longest = std::max(m_longest, Now() - begin);
                if (done())
                    return Now() - start;
            }
            if (done())
                return Now() - start;
            if (Now() - start > limitSeconds)
                return -1;
            Sleep(1);
        }
    }
    double Longest() const { return m_longest; }
    void Restart() { m_longest = 0; }

private:
    double m_longest = 0;
};
