// The fixed palette of the colour pop-up: 40 named colours in reading order
// of an 8-column grid.
#pragma once

#include <windows.h>

const int kColourPaletteCount = 40;

// The colour of a palette cell; CLR_INVALID for an index outside 0 to 39.
COLORREF GetPaletteColour(int index);
// The name of a palette cell (its tool tip); empty outside 0 to 39.
const char* GetPaletteColourName(int index);
// The first cell of that colour, or -1.
int FindPaletteColour(COLORREF colour);
