#include "ModuleState.h"

void* gpServerBusy = nullptr;
char gszPaneClass[256] = "";
HWND ghFoundPane = nullptr;
HINSTANCE ghDorvaneModule = nullptr;
