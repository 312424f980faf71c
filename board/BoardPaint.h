// Painting the board: the deferred paint, the redraw by board mode, the
// whiteboard background, frames and grid, the helpers that make the windows
// under the board redraw, and the zoom animation of the automation.
#pragma once

#include "VxFramework.h"

// WM_PAINT is served only while set (the pointer dispatchers and long
// operations clear it while they draw themselves).
extern int gbBoardPaintEnabled;
// WM_PAINT schedules the deferred paint only while set.
extern int gbRepaintOnPaint;
// A served WM_PAINT waits for its deferred paint (the worker thread reads it
// unlocked).
extern volatile int gbPaintPending;
// A pen of kind 9 or 10 is drawing: paints are not delayed.
extern int gbFastPenPaint;
// z-order pass of the page drawers: 0 normal, 1 lower, 2 upper levels.
extern int gnDrawPass;
// Slide-show board kind: 1 transparent over the slides, 0 whiteboard.
extern int gbSlideTransparent;

// Painting on or off. A WM_PAINT that came while it was off is served when
// it is switched on again.
void SetBoardPaintEnabled(int enabled);

void OnAnnPaint(HWND hwnd);

// The slide-show board's ink of its page: every stroke during a slide show,
// level by level otherwise.
void DrawSlideBoardInk(HDC dc);
// Restarts the deferred paint: at once on the opaque and glass boards, in
// the movie sheet and for the fast pens, else after the paint delay.
void ScheduleBoardPaint(HWND hwnd);
// The deferred paint itself (board timer 102).
void OnRedrawPageTimer(HWND hwnd);
// Redraws the board now, by board mode.
void RedrawBoard(HWND hwnd, bool refreshSelection);
// The movie sheet's background: the colour key with the current page.
void PaintMovieSheetBackground(HWND hwnd, HDC dc);
// Shows the board without activating it in the modes that show it.
void ShowBoardWindow(HWND hwnd);
// The tool bar shows the page number.
void UpdateToolbarPageNumber();
// 1 the normal tool bar, 2 the slide-show tool bar.
int GetToolbarState();
bool IsBoardOpaque();

void PaintWhiteboardBackground(HDC dc);
void FillBoardBackground(HDC dc, int left, int top, int right, int bottom);
void SetBoardBackgroundColor(COLORREF color);
COLORREF GetBoardBackgroundColor();
void DrawBoardGrid(HDC dc);
void DrawRopRectangle(HDC dc, int rop2, int left, int top, int right, int bottom, int width, COLORREF color);
void DrawPenRectangle(HDC dc, int penStyle, int width, COLORREF color, int left, int top, int right, int bottom);
// The drawing area on the screen (core's GetDrawingAreaRect is the same area
// in board coordinates).
RECT GetDrawingAreaScreenRect();

// Make the top-level windows under a screen rectangle redraw it: the
// rectangle itself, grown by 15 pixels, or the overlap grown by 15 pixels.
void RedrawWindowsInRect(int left, int top, int right, int bottom);
void RedrawWindowsNearRect(int left, int top, int right, int bottom);
void RedrawWindowsAroundRect(int left, int top, int right, int bottom);
void RedrawWindowsUnderBoard();

// The smoothing redraw of new ink: flag and rectangle in board coordinates,
// kept in screen coordinates for board timer 121.
void SetPendingRedrawRect(BYTE flag, int left, int top, int right, int bottom);
BYTE IsRedrawPending();
RECT GetPendingRedrawRect();

// The first tool bar layout of a glass start.
void SetFirstLayoutPending(int pending);
int TakeFirstLayoutPending();

// An outline moved on the screen from one rectangle towards another.
void AnimateZoomRect(RECT from, RECT to, int pauseMs, int steps);
// Start or end rectangle of the zoom animation: a point or an edge of rect.
RECT GetCollapsedRect(RECT rect, short anchor);
