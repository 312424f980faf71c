// Entry point of Vextrum.exe: the one application object and the framework's
// start, which runs its start-up and shut-down.
#include "VextrumApp.h"

CVextrumApp theApp;

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow)
{
    return AfxWinMain(hInstance, hPrevInstance, lpCmdLine, nCmdShow);
}
