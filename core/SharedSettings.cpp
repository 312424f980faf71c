#include "SharedSettings.h"

int gnSettingSlots[SETTING_SLOT_COUNT] = {};
