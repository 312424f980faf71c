#include "TabletInput.h"

#include "LibraryBinding.h"
#include "VxFramework.h"

namespace {

int gnTabletInputMode = TABLET_MODE_IDENTITY;

} // namespace

void SetTabletInputMode(int mode)
{
    gnTabletInputMode = mode;
}

int GetTabletInputMode()
{
    return gnTabletInputMode;
}

#define VX_DEFINE_WT_POINTER(name) PFN_##name lpfn##name = NULL;
VX_WINTAB_ENTRIES(VX_DEFINE_WT_POINTER)
#undef VX_DEFINE_WT_POINTER

HMODULE ghWinTab = NULL;
HCTX_WT ghWinTabContexts[WINTAB_MAX_DEVICES] = {};
int gnWinTabContextCount = 0;
int gnWinTabSelectedDevice = -1;

#define VX_CLEAR_WT_POINTER(name) lpfn##name = NULL;
#define VX_BIND_WT_POINTER(name) &&BindProc(ghWinTab, #name, lpfn##name)

void LoadWinTab()
{
    UnloadWinTab();
    VX_WINTAB_ENTRIES(VX_CLEAR_WT_POINTER)
    gnWinTabSelectedDevice = -1;
    // The tablet driver installs it into the system folder.
    ghWinTab = LoadSystemLibrary("wintab32.dll");
    if (ghWinTab == NULL)
        return;
    if (!(true VX_WINTAB_ENTRIES(VX_BIND_WT_POINTER)))
    {
        ::FreeLibrary(ghWinTab);
        ghWinTab = NULL;
        VX_WINTAB_ENTRIES(VX_CLEAR_WT_POINTER)
    }
}

void WinTabCloseAll()
{
    for (int i = 0; i < WINTAB_MAX_DEVICES; ++i)
    {
        if (ghWinTab != NULL && lpfnWTClose != NULL && ghWinTabContexts[i] != NULL)
            lpfnWTClose(ghWinTabContexts[i]);
        ghWinTabContexts[i] = NULL;
    }
    gnWinTabContextCount = 0;
}

void UnloadWinTab()
{
    if (ghWinTab == NULL)
        return;
    WinTabCloseAll();
    ::FreeLibrary(ghWinTab);
    ghWinTab = NULL;
    VX_WINTAB_ENTRIES(VX_CLEAR_WT_POINTER)
}

#undef VX_BIND_WT_POINTER
#undef VX_CLEAR_WT_POINTER

#define VX_DEFINE_RTS_POINTER(name) PFN_##name lpfn##name = NULL;
VX_RTS_ENTRIES(VX_DEFINE_RTS_POINTER)
#undef VX_DEFINE_RTS_POINTER

HMODULE ghRtsLibrary = NULL;
int gnRtsState = RTS_UNAVAILABLE;

#define VX_CLEAR_RTS_POINTER(name) lpfn##name = NULL;
#define VX_BIND_RTS_POINTER(name)                                                                                      \
    if (!BindProc(ghRtsLibrary, #name, lpfn##name))                                                                    \
        gnRtsState = RTS_UNAVAILABLE;

bool LoadRtsLibrary()
{
    if (ghRtsLibrary != NULL)
        return false;
    gnRtsState = RTS_CLOSED;
    ghRtsLibrary = LoadProgramLibrary("Strelkin.dll");
    if (ghRtsLibrary == NULL)
    {
        gnRtsState = RTS_UNAVAILABLE;
        return false;
    }
    VX_RTS_ENTRIES(VX_BIND_RTS_POINTER)
    if (gnRtsState == RTS_UNAVAILABLE)
    {
        RtsUnload();
        return false;
    }
    return true;
}

void RtsClose()
{
    if (ghRtsLibrary == NULL || gnRtsState != RTS_OPEN)
        return;
    gnRtsState = RTS_CLOSED;
    if (lpfnrts_close != NULL)
        lpfnrts_close();
}

void RtsUnload()
{
    RtsClose();
    if (ghRtsLibrary != NULL)
        ::FreeLibrary(ghRtsLibrary);
    ghRtsLibrary = NULL;
    gnRtsState = RTS_UNAVAILABLE;
    VX_RTS_ENTRIES(VX_CLEAR_RTS_POINTER)
}

#undef VX_BIND_RTS_POINTER
#undef VX_CLEAR_RTS_POINTER
