// Windows the board works beside: the clock timer, the recorder and the
// camera preview of our family, the system's keyboards, and the spotlight and
// curtain covers. They are found by window class, raised above the board, and
// put out of the way around a desktop capture.
#pragma once

#include "VxFramework.h"

// Window classes looked for.
#define CLOCK_TIMER_CLASS "VextrumTockwell"
#define CURTAIN_WINDOW_CLASS "CurtainWindow"
#define SPOTLIGHT_WINDOW_CLASS "SpotLightWindow"
#define RECORDER_WINDOW_CLASS "Vidorama"
#define CAMERA_PREVIEW_CLASS "VextrumCamera"
#define ON_SCREEN_KEYBOARD_CLASS "OSKMainClass"
#define TOUCH_KEYBOARD_CLASS "IPTip_Main_Window"

// Image names of the processes that own the keyboards' windows.
#define ON_SCREEN_KEYBOARD_EXE "osk.exe"
#define TOUCH_KEYBOARD_EXE "TabTip.exe"

// The pause after a window was minimised or a keyboard closed in glass mode;
// tests count the pauses in its place.
typedef void(WINAPI* CompanionWaitFn)(DWORD);
extern CompanionWaitFn gpfnCompanionWait;
enum
{
    COMPANION_MINIMISE_WAIT = 500
};

HWND FindOnScreenKeyboard();
HWND FindCameraPreviewWindow();
void RestoreCameraPreviewWindow();

// Ends the program that shows the keyboard's window. Only the keyboard
// program itself is ended, never another process that made a window of the
// same class; nothing when the window does not exist.
void CloseOnScreenKeyboard();
void CloseTouchKeyboard();
// Closes the keyboard when its window exists, else starts it.
void ToggleOnScreenKeyboard();
void ToggleTouchKeyboard();

// Puts the visible companion windows, then the shown cover windows, topmost.
void RaiseCompanionWindows();
// Before a desktop capture: hides (glass mode: minimises) the visible
// companion windows and closes the keyboards, remembering what it did, then
// hides the board's cover windows.
void HideCompanionWindows();
// After the capture: brings back what HideCompanionWindows put away; the
// keyboards come back only in glass mode.
void RestoreCompanionWindows();
