// Entry point of Vextrum.exe. The application object takes over here once
// the start-up sequence exists; until then the program ends at once.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    return 0;
}
