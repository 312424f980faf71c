#include "ColorHelpers.h"

COLORREF InvertColor(COLORREF colour)
{
    return ~colour & 0x00FFFFFF;
}

COLORREF AddColorClamped(COLORREF colour, COLORREF addend)
{
    COLORREF result = 0;
    for (int shift = 0; shift <= 16; shift += 8)
    {
        unsigned sum = ((colour >> shift) & 0xFF) + ((addend >> shift) & 0xFF);
        result |= (COLORREF)(sum > 255 ? 255 : sum) << shift;
    }
    return result;
}

COLORREF GetThemedButtonHoverColor()
{
    return AddColorClamped(::GetSysColor(COLOR_BTNFACE), 0x1E1E1E);
}
