// The modal choices of the capture, signature and drawing-area commands,
// reached through one object so that a test can answer them in place of the
// program's dialogs.
#pragma once

#include "VxFramework.h"

// What the drawing-area choice ended with.
enum SheetSlicerChoice
{
    SheetSlicerCancel = 0,
    SheetSlicerDisplay1 = 1,
    SheetSlicerArea = 2,
    SheetSlicerDisplay2 = 3
};

class ICommandDialogs
{
public:
    virtual ~ICommandDialogs() = default;

    // The three-button choice with its title, text and labels: 1, 2 or 3
    // (3 also when it was closed otherwise).
    virtual int RunChoice(const char* title, const char* text, const char* const labels[3]) = 0;
    // The capture settings, told whether capture is armed; the dialog's
    // result value afterwards (0 cancelled, 1 capture started, 2 OK).
    virtual int RunCaptureSettings(bool armed) = 0;
    // The drawing-area choice.
    virtual SheetSlicerChoice RunSheetSlicer() = 0;
};

// The program's dialogs unless a test put its own in place; SetCommandDialogs
// (NULL) puts the program's back.
ICommandDialogs& CommandDialogs();
void SetCommandDialogs(ICommandDialogs* dialogs);
