// The eraser's current size and its four presets, where the settings loader
// keeps them. Dialogs use these instead of the settings slots.
#pragma once

struct EraserSize
{
    int width;
    int height;
};

enum
{
    ERASER_PRESET_COUNT = 4
};

EraserSize GetEraserSize();
// Also sets the board's half sizes, which the eraser tool reads.
void SetEraserSize(EraserSize size);
// Preset 0 to 3 (20, 40, 60 and 100 pixels square unless the loader set
// others); {0, 0} for another number.
EraserSize GetEraserPresetSize(int preset);
// The preset equal in width and height to the size; -1 when none is.
int FindEraserPreset(EraserSize size);
// [Eraser] "SizeW" and "SizeH" := the current size.
void WriteEraserSize();
