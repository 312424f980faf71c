// Presentation bridge library: drives the presentation program's slide show.
#include "Dorvane.h"
#include "ModuleState.h"

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH)
    {
        ghDorvaneModule = instance;
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}

extern "C" void* WINAPI PowerPointOleServerBusy(void* marker)
{
    gpServerBusy = marker;
    return marker;
}
