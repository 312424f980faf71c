// The display selection applied to the board: the drawing area moved to the
// selected monitor or rectangle, and the check of the chosen monitor at
// start-up.
#pragma once

#include "DisplaySelection.h"

// Makes the selected area the drawing area; a missing monitor leaves it
// where it is.
void ApplyDisplaySelection();
// Enumerates the monitors and offers to fall back to the primary monitor
// when the chosen one is missing; answers 1.
int CheckDisplayAtStartup();
