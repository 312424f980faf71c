// The page pasted into a mail being written: the mail editor's window found,
// the user's choice in the preview, the picture written to a temporary JPEG,
// an HTML fragment naming it put on the clipboard and Ctrl+V typed into the
// mail window; then the offer to clear what was pasted. Also command 340.
#pragma once

#include "VxFramework.h"

// The results of the last mail paste, read by the dispatcher after command
// 336: nothing was pasted (nothing to paste, no mail window, cancelled or
// failed), and the user kept the pasted data on the page.
extern int gbMailNothingPasted;
extern int gbMailDataKept;

// The window that receives the paste: a compose window of the mail classes
// first, else the mail program's message pane, else the word processor
// serving as its editor; NULL when no mail program runs.
HWND FindMailTarget();
// The preview, the picture and the paste into the window: 1, 2 or 4 after
// a paste (the preview's choice), 3 when cancelled or when nothing could be
// pasted, 0 for a null window.
int PasteIntoMailWindow(HWND window);
// Command 336.
void PasteIntoMail(HWND board);
// Command 340: the tool bar's "Mouse" button pressed (every other released)
// and mouse mode.
void PressMouseButtonsAndEnterMouseMode();

// The temporary picture's path: "Ink<unique>.jpg" in "VextrumTemp" under the
// user's temporary folder, made when missing; empty when no name could be
// made.
CString MakeMailPictureName();
