#include "EraserSize.h"

#include "SettingsFile.h"
#include "SharedSettings.h"

namespace {

const int kDefaultPresets[ERASER_PRESET_COUNT] = {20, 40, 60, 100};

} // namespace

EraserSize GetEraserSize()
{
    return {gnSettingSlots[SLOT_ERASER_WIDTH], gnSettingSlots[SLOT_ERASER_HEIGHT]};
}

void SetEraserSize(EraserSize size)
{
    gnSettingSlots[SLOT_ERASER_WIDTH] = size.width;
    gnSettingSlots[SLOT_ERASER_HEIGHT] = size.height;
    gnEraserHalfWidth = size.width / 2;
    gnEraserHalfHeight = size.height / 2;
}

EraserSize GetEraserPresetSize(int preset)
{
    if (preset < 0 || preset >= ERASER_PRESET_COUNT)
        return {0, 0};
    EraserSize size = {gnSettingSlots[SLOT_ERASER_PRESETS + 2 * preset],
                       gnSettingSlots[SLOT_ERASER_PRESETS + 2 * preset + 1]};
    // Before the loader ran the slots are empty: an eraser of no size would
    // erase nothing.
    if (size.width <= 0 || size.height <= 0)
        size = {kDefaultPresets[preset], kDefaultPresets[preset]};
    return size;
}

int FindEraserPreset(EraserSize size)
{
    for (int i = 0; i < ERASER_PRESET_COUNT; ++i)
    {
        const EraserSize preset = GetEraserPresetSize(i);
        if (preset.width == size.width && preset.height == size.height)
            return i;
    }
    return -1;
}

void WriteEraserSize()
{
    const EraserSize size = GetEraserSize();
    IniWriteInt("Eraser", "SizeW", size.width);
    IniWriteInt("Eraser", "SizeH", size.height);
}
