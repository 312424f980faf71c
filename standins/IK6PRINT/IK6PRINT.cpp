// IK6PRINT.DLL: the program loads and frees it with the other imaging
// libraries but calls none of its entry points, so it exports none.
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID)
{
    return TRUE;
}
