// The command executor: every command id that reaches the board window as
// WM_COMMAND ends here, and the helpers its board-mode commands share with
// the dispatcher by keyword.
#pragma once

#include "VxFramework.h"

class CThread;

// 1 while a command runs, from the start of a command to the end of the
// outermost one (the auto-save worker reads it unlocked and saves nothing
// meanwhile). Written through CommandBusyScope.
extern volatile int gbCommandBusy;
// A board mode was entered since the last mouse mode: entering the same mode
// again does nothing. A new board starts without.
extern bool gbBoardModeEntered;
// The workers the executor owns: the periodic save (405 to 406) and the
// stroke replay (437 to 439); at most one of each.
extern CThread* gpAutoSaveThread;
extern CThread* gpStrokePlayThread;

// Holds gbCommandBusy while it lives; nested holders (a command sent from
// inside a command or its dialog) keep it set until the outermost goes.
class CommandBusyScope
{
public:
    CommandBusyScope();
    ~CommandBusyScope();
    CommandBusyScope(const CommandBusyScope&) = delete;
    CommandBusyScope& operator=(const CommandBusyScope&) = delete;
};

// Runs command id with its notify code (unsigned 16 bits) and value on the
// board window; what the command answers (0 for most). value is the whole
// LPARAM: command 312 with code 1 carries a RECT pointer in it.
LRESULT ExecuteFunction(HWND board, int id, LPARAM value, int code);

// Makes the board window visible in the style of the board mode in force:
// without force nothing happens while it is visible already; in the movie
// sheet nothing at all.
void PrepareOverlayWindow(HWND board, BYTE force);
// The board in the whiteboard's style, shown and refreshed.
void EnterWhiteboardWindowStyle();
// The tool bar's buttons laid out for a board: 1 transparent, 2 whiteboard,
// 8 transparent capture, 64 movie sheet.
void ApplyToolbarBoardLayout(int boardBit);
// The tool bar's level, normal (0) and beginner (1), switched over: the
// active tool-bar files are kept for the old level and the new level's
// files installed, then [Toolbar] Type is written.
void ToggleToolbarLevel();
