#include "Clock.h"

namespace {

bool gFixed = false;
DWORD gFixedTicks = 0;

} // namespace

DWORD TickCount()
{
    return gFixed ? gFixedTicks : GetTickCount();
}

void SetFixedTickCount(DWORD ticks)
{
    gFixed = true;
    gFixedTicks = ticks;
}

void ClearFixedTickCount()
{
    gFixed = false;
}
