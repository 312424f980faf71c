// What the main dialog's helpers for outside programs share with the rest of
// the program.
#pragma once

#include "VxFramework.h"

// The open pen-setting dialog (the common pen dialogs), closed when the board
// or the tool bar is shown or hidden; NULL while none is open.
extern HWND ghPenSetDialog;

// Makes (x, y, width, height) the drawing area and moves the board window
// there, topmost and without activating it; an area without width or height
// is refused (with a line in the error log). Answers 1.
int SetAnnotationWindowRect(int x, int y, int width, int height);
