// What the page drawing of CPageDataManager draws into and asks of the board:
// the board's off-screen buffers, its overlay frame and the annotation window.
// The board window owns them and fills them in when it is created; what the
// drawing asks of the board (backgrounds, selection marks) goes through its
// role. The drawing members of CPageDataManager are declared with the class.
#pragma once

#include <windows.h>

// One board-sized memory DC and its bitmap. The bitmap is selected into the DC
// only while it is drawn into or copied from.
struct BoardBufferLayer
{
    HDC dc;
    HBITMAP bitmap;
};

struct BoardBufferSet
{
    BoardBufferLayer back;   // the page without the selection (board layer 1)
    BoardBufferLayer second; // back buffer plus the selected objects (layer 2)
    BoardBufferLayer third;  // a kept copy of the second buffer (layer 3)
    HDC selectedPhaseDc;     // the DC the selected objects are being drawn into, else null
    HDC feedbackDc;          // XOR feedback
};
extern BoardBufferSet BoardBuffers;

// A frame drawn over the whole transparent board.
struct BoardOverlayValues
{
    int shown;
    int rop2;
    int width;
    COLORREF color;
};
extern BoardOverlayValues BoardOverlay;

// The annotation window (the board); the buffers are copied to it.
extern HWND ghAnnWnd;
// The given window, or the board when none is given.
inline HWND BoardWindowOr(HWND window)
{
    return window != NULL ? window : ghAnnWnd;
}

// The board's single-selection handle switch: 1 shows the handles of a lone
// selected object with its selection marks.
extern int gnSingleSelectionHandles;

// The board background: the desktop under a transparent or movie board, else
// the whiteboard with its grid.
void PaintBoardBackground(HDC dc);

// Grid lines over (0, 0, width, height): directions bit 0 vertical lines, bit 1
// horizontal ones. They follow the scroll position unless noOffset; graph
// paper in force overrides both spacings and directions and draws every fifth
// line darker. A spacing that comes to 0 or less at the zoom draws no lines.
void DrawGrid(HDC dc, int width, int height, int spacingX, int spacingY, int directions, int noOffset);
