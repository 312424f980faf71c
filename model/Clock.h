// The model's clock: the system's tick count, which a test can hold still at a
// time of its own so that timed rules (a double press) can be checked.
#pragma once

#include <windows.h>

// Milliseconds since the system started, or the fixed time while one is set.
DWORD TickCount();

// Tests: TickCount answers ticks until ClearFixedTickCount.
void SetFixedTickCount(DWORD ticks);
void ClearFixedTickCount();
