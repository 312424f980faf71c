// The message dialogs' text static has room for a few lines; a longer message
// makes the dialog taller instead of being cut.
#pragma once

#include <windows.h>

// Grows the static textId of dialog down to the height its text takes at its
// width, moves the controls below it (the buttons) down with it and makes
// the dialog that much taller, centred where it was and kept inside its
// monitor's work area.
void FitDialogToMessage(HWND dialog, int textId);
