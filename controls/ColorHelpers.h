// Colour arithmetic of the painted controls.
#pragma once

#include <windows.h>

// Each of the red, green and blue bytes complemented; the top byte is dropped.
COLORREF InvertColor(COLORREF colour);

// A lighter shade: each colour byte of the addend is added to the same byte
// of the colour and stops at 255, so that a channel never carries into the
// next one (button face + 0x1E1E1E gives the hover face of the themed
// buttons). The top byte of the result is 0.
COLORREF AddColorClamped(COLORREF colour, COLORREF addend);

// The hover and pressed background of the themed buttons: the system's
// button face made lighter by 0x1E1E1E.
COLORREF GetThemedButtonHoverColor();
