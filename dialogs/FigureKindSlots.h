// The colour, width and marker that every figure kind remembers, where the
// settings loader keeps them, with their [Figure] keys. The figure colour
// dialog's caller stores its choice here.
#pragma once

#include "VxFramework.h"

struct FigureKindSlots
{
    int kind;           // record tag, or the path shape's id
    const char* prefix; // keys prefix + "Color", "Size", "Maker"
    int colorSlot;
    int sizeSlot;
    int markerSlot;
    // The filled trains and triangles also keep a back colour, not all of
    // them in a slot; NULL / -1 when the kind has none.
    const char* backColorKey;
    int backColorSlot;
    // Drawn filled: the filled ellipse, rectangle, trains and triangles.
    bool filled;
};

// The row of a figure kind or path shape id; NULL for one without a row.
const FigureKindSlots* FindFigureKindSlots(int kind);
// The kind's slots := the values, and its three keys written; a filled
// train or triangle also gets the colour as its back colour.
void StoreFigureKindAttributes(const FigureKindSlots& row, COLORREF color, int width, int marker);
