#include "TouchKeyboard.h"

#include "BoardMessages.h"
#include "PageDrawing.h"
#include "ProgramLaunchers.h"
#include "WindowsVersion.h"

int (*gpfnTouchKeyboardWindowsVersion)() = GetWindowsVersion;

namespace {

const char kMainWindow[] = "IPTip_Main_Window";
const char kAutoHideWindow[] = "IPTip_AutoHide_Window";
const int kLastStep = 30;

int gnSteps = 0;
int gnPhase = 0;

// Posts WM_CLOSE to the shown window of the class; whether there was one.
bool CloseShown(const char* className)
{
    HWND window = ::FindWindowA(className, NULL);
    if (window == NULL || !::IsWindowVisible(window))
        return false;
    ::PostMessageA(window, WM_CLOSE, 0, 0);
    return true;
}

} // namespace

int ToggleTabletTouchKeyboard()
{
    const int version = gpfnTouchKeyboardWindowsVersion();
    if (version != WinVerVista && version != WinVer7)
        return 0;
    if (::FindWindowA(kMainWindow, NULL) == NULL)
    {
        gpfnShellExecute(NULL, NULL, GetTouchKeyboardPath(), NULL, NULL, SW_HIDE);
        gnSteps = 0;
        gnPhase = 0;
        if (ghAnnWnd != NULL)
            ::SetTimer(ghAnnWnd, TIMER_ANN_TOUCH_KEYBOARD, 100, NULL);
        return 1;
    }
    CloseShown(kMainWindow);
    return 1;
}

int CloseTouchKeyboardStep()
{
    if (++gnSteps > kLastStep && ghAnnWnd != NULL)
        ::KillTimer(ghAnnWnd, TIMER_ANN_TOUCH_KEYBOARD);
    if (gpfnTouchKeyboardWindowsVersion() != WinVer7)
        return 0;
    if (gnPhase == 0 && CloseShown(kMainWindow))
    {
        gnSteps = 0;
        gnPhase = 1;
    }
    if (gnPhase == 1 && CloseShown(kAutoHideWindow))
    {
        // The next tick ends the timer.
        gnSteps = 1000;
    }
    return 1;
}
