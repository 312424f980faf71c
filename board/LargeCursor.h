// The large cursor: a 96 x 96 picture of the current pen that follows the
// pointer as a drag image while the pen tool is on and [Cursor] Big is set,
// and the show helpers with which tool windows change their z-order without
// leaving traces of that image.
#pragma once

#include "VxFramework.h"

// The drag image's list (NULL when the pen's large icon could not be loaded),
// the large icon id loaded last, and the image's state.
extern HIMAGELIST ghLargeCursorList;
extern int gnLargeCursorIconId;
extern BYTE gbLargeCursorWanted;
extern BYTE gbLargeCursorShown;
// [Cursor] Big was switched off for the current pen stroke; timer 110 puts
// it back.
extern BYTE gbLargeCursorStrokeOff;

// The program's module, from which the large icons are loaded.
void SetLargeCursorInstance(HINSTANCE instance);

void RestartLargeCursorTimer(int ms);
void StopLargeCursor();
void ShowLargeCursor();
void HideLargeCursorImage();
void FollowLargeCursor();
// A negative id reloads the remembered one; 0 is the first pen row's.
void LoadLargeCursorImage(int largeIconId);
void InitLargeCursor();
void FreeLargeCursor();
// TIMER_ANN_LARGE_CURSOR of the board.
void OnLargeCursorTimer(HWND board);

// Tool windows' z-order and show changes, with the large image paused.
void BringWindowTopMost(HWND window);
void DropWindowTopMost(HWND window);
void ShowToolWindow(HWND window, int showCommand);
