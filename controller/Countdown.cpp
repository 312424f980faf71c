#include "Countdown.h"

#include "Clock.h"
#include "Roles.h"

CountdownState gCountdown = {};

namespace {

HWND ToolbarWindow()
{
    return Roles::Toolbar().GetToolbarWindow();
}

} // namespace

void ClearCountdown()
{
    gCountdown = CountdownState();
}

void StartCountdown(int seconds)
{
    HWND bar = ToolbarWindow();
    if (bar != NULL)
        ::KillTimer(bar, TIMER_TB_COUNTDOWN_END);
    gCountdown.seconds = seconds;
    if (!gCountdown.started)
    {
        gCountdown.startTick = TickCount();
        gCountdown.started = 1;
    }
    if (bar != NULL)
        ::SetTimer(bar, TIMER_TB_COUNTDOWN_SHOW, 100, NULL);
}

int GetCountdownRemaining()
{
    // Unsigned arithmetic keeps the difference right across the tick
    // counter's wrap.
    const DWORD end = gCountdown.startTick + static_cast<DWORD>(gCountdown.seconds) * 1000u;
    gCountdown.remaining = static_cast<int>(end - TickCount());
    return gCountdown.remaining;
}

void ResumeCountdown()
{
    gCountdown.startTick =
        TickCount() + static_cast<DWORD>(gCountdown.remaining) - static_cast<DWORD>(gCountdown.seconds) * 1000u;
    gCountdown.resumeTick = gCountdown.startTick;
}

void StopCountdown()
{
    HWND bar = ToolbarWindow();
    if (bar != NULL)
    {
        ::KillTimer(bar, TIMER_TB_COUNTDOWN_SHOW);
        ::KillTimer(bar, TIMER_TB_COUNTDOWN_END);
    }
    ClearCountdown();
}
