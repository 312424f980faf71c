#include "SharedSettings.h"

int gnSettingSlots[SETTING_SLOT_COUNT] = {};

int gnEraserHalfWidth = 0;
int gnEraserHalfHeight = 0;
int gnMouseModeSetting = 0;
int gnRemoteTerminate = 0;

ToolbarSettings gToolbarSettings;
ToolChoiceSettings gToolChoice;
