// The pen input panel on the program's text fields: the library Trellan is
// loaded on first use on the systems that have the panel (Windows Vista and
// 7) and driven through one command operation. Elsewhere every command does
// nothing and answers 0.
#pragma once

#include "VxFramework.h"

// Operations of PenInputPanelCommand.
enum PenInputPanelOperation
{
    PIP_OP_ATTACH = 1, // answers 1 when the window was attached already
    PIP_OP_DETACH = 2,
    PIP_OP_SHOW = 3,
    PIP_OP_HIDE = 4,
    PIP_OP_CLEAR = 5 // every panel of the library goes; the window list stays
};

// Runs the operation for the window (NULL: the board's in-place text
// editor). 0 while the library is not loaded or there is no window, and for
// every operation but an attach of a window attached already.
int PenInputPanelCommand(HWND window, int operation);

// 1 when this call loaded and bound the library; 0 when it was loaded
// already, the system has no panel, or the library or one of its exports is
// missing (then nothing stays loaded, and nothing is reported).
int LoadPenInputPanel();
// Detaches the pen input panel from every window it was attached to and
// frees its library; nothing while the library is not loaded.
void UnloadPenInputPanel();

// The windows attached through the bridge.
bool IsPanelAttached(HWND window);
// Takes every entry of the window out of the list.
void RemovePanelWindow(HWND window);
// Detaches every window of the list from its panel; the list stays.
void DetachAllPanelWindows();
