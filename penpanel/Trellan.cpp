// Pen input panel library: attaches the system's pen input panel to edit windows.
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID)
{
    return TRUE;
}
