// The countdown the tool bar shows: started with a length in seconds,
// paused by keeping its remaining time and resumed from it. It reads the
// model's clock (Clock.h), which tests hold still.
#pragma once

#include <windows.h>

// Tool bar timers that show and finish the countdown.
enum
{
    TIMER_TB_COUNTDOWN_SHOW = 130,
    TIMER_TB_COUNTDOWN_END = 131
};

struct CountdownState
{
    int started;
    int seconds;
    DWORD startTick;
    int remaining; // milliseconds, negative when overdue
    DWORD resumeTick;
};

extern CountdownState gCountdown;

void ClearCountdown();
// A running countdown keeps its start and only changes its length.
void StartCountdown(int seconds);
// Milliseconds left (negative when overdue), also kept as the remaining time.
int GetCountdownRemaining();
// Continues from the remaining time kept at the pause.
void ResumeCountdown();
void StopCountdown();
