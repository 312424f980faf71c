// The pen kinds: the number a pen slot keeps in the settings, a stroke keeps in
// its page record and the board's pen command carries, with one row each
// saying what the kind is called and how its ink behaves. The board, the
// magnifier, the dialogs and the page drawing ask the row; the numbers are
// stored, so they never change. A kind outside the table answers the row of
// a kind that draws nothing.
#pragma once

enum PenKindId
{
    PEN_KIND_PEN = 0,
    PEN_KIND_MARKER = 1,
    PEN_KIND_WATER_PEN = 2,
    PEN_KIND_WATER_MARKER = 3,
    PEN_KIND_WATER_FLUORESCENT = 4,
    PEN_KIND_PRESSURE_WIDTH = 5,
    PEN_KIND_PRESSURE_PALE = 6,
    PEN_KIND_PRESSURE_WIDTH_PALE = 7,
    PEN_KIND_RESERVED_8 = 8,
    PEN_KIND_TWO_COLOR = 9,
    PEN_KIND_TWO_COLOR_WATER = 10,
    PEN_KIND_RESERVED_11 = 11,
    PEN_KIND_RESERVED_12 = 12,
    PEN_KIND_POINTER_PEN = 13,
    PEN_KIND_FIGURE = 14
};

// Where a stroke of the kind goes.
enum class PenInk
{
    None,     // the pen tool adds no stroke
    Lasting,  // the page's ink, with an undo step
    Temporary // the temporary ink page, which fades
};

// How the pressure changes the width.
enum class PenWidthRule
{
    Fixed,
    Pressure,        // width x pressure / 255
    FivefoldPressure // width x min(5 x pressure, 255) / 255
};

// The settings dialog a slot of the kind opens.
enum class PenSettingsDialog
{
    Plain,
    TwoColour,
    Figure
};

struct PenKindRow
{
    int kind;
    // The tool-bar pen button's name; null leaves the button's text. The
    // other name replaces it when (edition flags & editionMask) == editionValue.
    const char* name;
    const char* editionName;
    int editionMask;
    int editionValue;
    PenInk ink;
    bool inkInSlideShow; // the slide-show board takes its strokes too
    bool highlighter;    // drawn through the screen (mask raster operation)
    bool twoColour;      // an outline in the back colour under the face colour
    PenWidthRule width;
    bool paleByPressure;     // the colour pales towards white as the pressure falls
    bool smoothCurves;       // drawn as smoothed curves when anti-aliasing asks for them
    bool recognisedAtFade;   // its temporary ink becomes a figure when it fades
    bool cursorWhileDrawing; // the pen's pointer stays shown while it draws
    PenSettingsDialog dialog;
};

// Kinds 0 to GetPenKindCount() - 1 have rows.
int GetPenKindCount();
const PenKindRow& GetPenKindRow(int kind);

// The tool-bar button name of the kind under those edition flags; null when
// the kind names no button.
const char* PenKindButtonName(int kind, int editionFlags);

// The raster operation a pen of the kind draws with: the mask for
// highlighters, the copy for every other kind.
int PenKindRop(int kind);
