// Icon faces of the push-like radio buttons of the tool dialogs.
#pragma once

#include "VxFramework.h"

// Puts the program's icon resource on the dialog's button; the icon is
// shared and outlives the dialog.
void SetButtonIcon(HWND dialog, int controlId, int iconId);
