// The pointer dispatchers: what the board's mouse, pen-device and tablet
// input end in. They hand the pointer to the handler of the current tool.
#pragma once

#include "VxFramework.h"

// A pointer button is down on the board (the tablet eraser end waits while
// it is).
extern int gbPointerDown;
// Where the pointer was last seen by a dispatcher, in board-window pixels.
extern POINT gptLastPointer;

void OnBoardLButtonDown(HWND hwnd, int flag, int x, int y, int keys);
void OnBoardMouseMove(HWND hwnd, int x, int y, int keys);
void OnBoardLButtonUp(HWND hwnd, int x, int y, int keys);
