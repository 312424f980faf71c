#include "PptWindows.h"
#include "ModuleState.h"

bool IsSlideShowRunning()
{
    return FindWindowA("screenClass", nullptr) != nullptr;
}

HWND FindPresentationFrame()
{
    static const char* const kFrameClasses[] = {
        "PP9FrameClass", "PPTFrameClass", "PP10FrameClass", "PP11FrameClass", "PP12FrameClass",
    };
    for (const char* name : kFrameClasses)
    {
        if (HWND frame = FindWindowA(name, nullptr))
            return frame;
    }
    return nullptr;
}

BOOL CALLBACK FindPaneChildProc(HWND hwnd, LPARAM)
{
    if (!IsWindowVisible(hwnd))
        return TRUE;
    char name[256] = "";
    GetClassNameA(hwnd, name, sizeof name);
    if (lstrcmpiA(name, gszPaneClass) == 0)
    {
        ghFoundPane = hwnd;
        return FALSE;
    }
    return TRUE;
}
