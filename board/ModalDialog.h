// The protocol every dialog shown over the board follows: while it is open
// the board and the tool bar are disabled and out of the topmost band (the
// dialog goes in when no tool bar is up), and closing it puts them back.
// One flag, not a count: a dialog opened from a dialog shares the state and
// one leave restores the board.
#pragma once

#include "VxFramework.h"

extern BYTE gbModalDialogActive;
// The dialog given to the enter, for the slide show's attach step.
extern HWND ghModalDialog;
// The executor suspended the input hooks itself: the protocol leaves the
// hooks and the slide show's input alone.
extern BYTE gbHooksSuspendedByExecutor;
// A file dialog was shown over the board; the board and the executor read
// and clear it.
extern int gbFileDialogShown;

void EnterModalDialogState(HWND dialog);
void LeaveModalDialogState();
BYTE IsModalDialogActive();

// TIMER_ANN_ATTACH_SLIDESHOW: the slide show's input joins the GUI thread
// and the dialog comes to the foreground.
void OnAttachSlideShowTimer(HWND board);
