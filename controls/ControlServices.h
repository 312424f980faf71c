// What the controls need of the board and of the pen tables. The owners fill
// the entries in when they start and clear them when they go; an empty entry
// answers as a program without a board: file dialogs centre over the screen,
// nothing is hidden or flagged.
#pragma once

#include <windows.h>

struct ControlServices
{
    // The board window (the annotation window), NULL while there is none.
    HWND (*GetBoardWindow)();
    // Hides the board's large cursor image that follows the mouse.
    void (*HideLargeCursorImage)();
    // Sets the board's flag that a file dialog was shown.
    void (*SetFileDialogShown)(int shown);
    // Width of the back stroke under a two-colour pen line of the given width.
    int (*CalcBackStrokeWidth)(int width);
};
extern ControlServices gControlServices;
