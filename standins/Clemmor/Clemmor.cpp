// Mouse hook library. The program binds it at start-up and switches it on
// and off around dialogs, but relies on nothing it would report, so it keeps
// its state and installs no hook.
#include "StandinExports.h"
#include "StandinLog.h"

static const char kLib[] = "Clemmor";
static HWND g_target;
static bool g_active;

BOOL VX_STANDIN_API InitMouseHook(HWND target, HINSTANCE instance)
{
    g_target = target;
    BOOL ok = target != nullptr;
    vxstandin::LogCall(kLib, "InitMouseHook(%p, %p) = %d", (void*)target, (void*)instance, ok);
    return ok;
}

void VX_STANDIN_API ExitMouseHook(void)
{
    g_active = false;
    g_target = nullptr;
    vxstandin::LogCall(kLib, "ExitMouseHook()");
}

BOOL VX_STANDIN_API SetMouseHook(void)
{
    g_active = g_target != nullptr;
    vxstandin::LogCall(kLib, "SetMouseHook() = %d", g_active);
    return g_active;
}

BOOL VX_STANDIN_API SetMouseSelectHook(int mode)
{
    g_active = g_target != nullptr;
    vxstandin::LogCall(kLib, "SetMouseSelectHook(%d) = %d", mode, g_active);
    return g_active;
}

BOOL VX_STANDIN_API ReSetMouseHook(void)
{
    g_active = false;
    vxstandin::LogCall(kLib, "ReSetMouseHook() = 1");
    return TRUE;
}
