// The pointer dispatchers: every press, move and release that reaches the
// board (mouse messages, the pen device, tablet packets, the input-capture
// window) ends here and goes to the current tool.
#pragma once

#include "VxFramework.h"

// The dispatcher's state.
struct BoardPointerValues
{
    int buttonState; // 0 idle, 1 a press was taken and its release has not come
    int pointerDown; // from a press to the next release
    POINT press;     // the last press taken
    POINT anchor;    // the press point; the move tool carries it along
    POINT current;   // the last point seen by a press or move
    POINT lastMove;  // the last move handled, for the move filter
    POINT rectStart;
    POINT lock;   // Shift locks y, Ctrl x; -1 while none
    int tap;      // a short tap of a temporary pen in the slide show
    int inkDrawn; // the stroke painter asks for a full redraw at the release
    int slidePageAtPress;
    volatile int busy; // a move, select or select-pen drag runs
    int fadePendingSlide, fadePendingMain;
    int immediatePaint; // a two-colour pen: the deferred paint runs at once
};
extern BoardPointerValues BoardPointerState;

void OnBoardLButtonDown(HWND hwnd, int flag, int x, int y, int keys);
void OnBoardMouseMove(HWND hwnd, int x, int y, int keys);
void OnBoardLButtonUp(HWND hwnd, int x, int y, int keys);
