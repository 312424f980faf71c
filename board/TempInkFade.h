// Temporary ink fades: the timers that take it off the board after the tool
// bar's delay.
#pragma once

#include "VxFramework.h"

// TIMER_ANN_FADE_SLIDE_INK and TIMER_ANN_FADE_TEMP_INK of the board.
void OnTempInkFadeTimer(HWND hwnd, UINT id);
