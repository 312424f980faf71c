// Desktop composition for the glass board: its state at start-up is kept
// and given back at exit, and the [AeroGlass] choice switches it on or off.
// Every call does nothing while dwmapi.dll is not bound.
#pragma once


#include <windows.h>

// Desktop composition for the glass board: its state at start-up is kept and
// given back at exit. Every call does nothing while dwmapi.dll is not bound.
BOOL IsDwmCompositionEnabled();
void SaveDwmCompositionState();
// Switches composition back to the saved state when it differs now.
void RestoreDwmCompositionState();
// 1 switches composition on, 0 off (and the glass board with it), then
// [AeroGlass] Used is written; other values do nothing.
void SetAeroGlassMode(int mode);
