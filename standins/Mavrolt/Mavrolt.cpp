// Spreadsheet bridge. No spreadsheet program exists on this platform, so a
// paste answers "not available" and the scroll and zoom requests change nothing.
#include "StandinExports.h"
#include "StandinLog.h"

static const char kLib[] = "Mavrolt";

int VX_STANDIN_API ExcelOleCtrl(int left, int top, int right, int bottom, int picked)
{
    int answer = VX_OFFICE_NOT_AVAILABLE;
    vxstandin::ForcedAnswer("ExcelOleCtrl", &answer);
    vxstandin::LogCall(kLib, "ExcelOleCtrl(%d, %d, %d, %d, %d) = %d", left, top, right, bottom, picked, answer);
    return answer;
}

void VX_STANDIN_API ExcelOleServerBusy(int busy)
{
    vxstandin::LogCall(kLib, "ExcelOleServerBusy(%d)", busy);
}

void VX_STANDIN_API ExcelOleCtrlScroll(int dx, int dy, int mode)
{
    vxstandin::LogCall(kLib, "ExcelOleCtrlScroll(%d, %d, %d)", dx, dy, mode);
}

void VX_STANDIN_API ExcelOleCtrlZoom(int step)
{
    vxstandin::LogCall(kLib, "ExcelOleCtrlZoom(%d)", step);
}

int VX_STANDIN_API AcrobatExist(void)
{
    int answer = 0;
    vxstandin::ForcedAnswer("AcrobatExist", &answer);
    vxstandin::LogCall(kLib, "AcrobatExist() = %d", answer);
    return answer;
}
