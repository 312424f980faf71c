// Word-processor bridge. No word processor exists on this platform, so a
// paste answers "not available" and the scroll and zoom requests change nothing.
#include "StandinExports.h"
#include "StandinLog.h"

static const char kLib[] = "Hestrik";

int VX_STANDIN_API WordOleCtrl(int left, int top, int right, int bottom, int picked)
{
    int answer = VX_OFFICE_NOT_AVAILABLE;
    vxstandin::ForcedAnswer("WordOleCtrl", &answer);
    vxstandin::LogCall(kLib, "WordOleCtrl(%d, %d, %d, %d, %d) = %d", left, top, right, bottom, picked, answer);
    return answer;
}

void VX_STANDIN_API WordOleServerBusy(int busy)
{
    vxstandin::LogCall(kLib, "WordOleServerBusy(%d)", busy);
}

void VX_STANDIN_API WordOleCtrlScroll(int dx, int dy)
{
    vxstandin::LogCall(kLib, "WordOleCtrlScroll(%d, %d)", dx, dy);
}

void VX_STANDIN_API WordOleCtrlZoom(int step)
{
    vxstandin::LogCall(kLib, "WordOleCtrlZoom(%d)", step);
}
