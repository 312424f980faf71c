// What the board is doing: its mode, the current page and page count, the
// current tool, and the state of the capture and replay features. The
// replay worker reads these while the main thread writes them, so each is
// an atomic word.
#pragma once

#include <atomic>

// Board modes. WhiteTransBoard is only ever asked for (pending), never current.
enum
{
    TransBoard = 1,
    WhiteBoard = 2,
    TransCapture = 8,
    MovieBoard = 32,
    WhiteTransBoard = 64,
    NoPendingBoardMode = 256
};

// The pen tool, the current tool at start (tools are given by their overlay
// command code, which the undo history uses as operation code as well).
enum
{
    // Mouse mode: no tool on the board.
    ToolMouseMode = 202,
    ToolPen = 203,
    // The eraser and the three line erasers (these the id of their command + 1).
    ToolEraser = 205,
    ToolLineEraser = 421,
    ToolRangeDelete = 423,
    ToolSelectEraser = 425
};

extern std::atomic<int> BoardMode;
extern std::atomic<int> gnPrevBoardMode;
extern std::atomic<int> gnPendingBoardMode;
// 1 while the board is shown; the function executor writes it directly.
extern std::atomic<unsigned char> gbBoardVisible;
extern std::atomic<int> gnPageNumber;
extern std::atomic<int> gnSavedPageNumber;
extern std::atomic<int> gnPageCount;
extern std::atomic<int> ToolType;
// 0 onto the last page, 1 the next capture opens a page, 2 every capture does.
extern std::atomic<int> gnCapturePageState;
// 0 stopped, 1 playing, 2 paused.
extern std::atomic<int> gnPlaybackState;

int GetBoardMode();
void SetBoardMode(int mode);
int GetPrevBoardMode();
void SetPrevBoardMode(int mode);
int GetPendingBoardMode();
void SetPendingBoardMode(int mode);
unsigned char IsBoardVisible();
int GetPageNumber();
void SetPageNumber(int page);
int GetSavedPageNumber();
void SetSavedPageNumber(int page);
// The document's page the user is on, 1-based: the current page, or while
// the transparent boards draw on their own sheet (page 0) the page they go
// back to. What the tool bar and outside programs are told.
int GetShownPageNumber();
int GetPageCount();
void SetPageCount(int count);
int GetToolType();
int SetToolType(int tool);
int GetCapturePageState();
void SetCapturePageState(int state);
int GetPlaybackState();
void SetPlaybackState(int state);

// Sizes of the hot-key tables of the key assignment.
int GetHotKeyCount();
int GetHotKeyFunctionCount();
