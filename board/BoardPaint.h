// Painting the board and showing it.
#pragma once

#include "VxFramework.h"

// The next WM_PAINT draws the page again.
extern int gbRepaintOnPaint;
// A deferred repaint is pending (the worker thread reads it unlocked).
extern volatile int gbPaintPending;

// WM_PAINT: the whiteboard colour or, on the transparent boards, black, with
// the current page's objects over it.
void OnAnnPaint(HWND hwnd);
// The movie sheet's background: the colour key with the current page.
void PaintMovieSheetBackground(HWND hwnd, HDC dc);
// Shows the board without activating it in the modes that show it.
void ShowBoardWindow(HWND hwnd);
