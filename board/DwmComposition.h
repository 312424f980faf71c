// Desktop composition for the glass board: its state at start-up is kept
// and given back at exit, and the [AeroGlass] choice switches it on or off.
// Every call does nothing while dwmapi.dll is not bound.
#pragma once

#include "StartupPieces.h"

#include <windows.h>

// IsDwmCompositionEnabled, SaveDwmCompositionState,
// RestoreDwmCompositionState and SetAeroGlassMode are declared in
// StartupPieces.h.
