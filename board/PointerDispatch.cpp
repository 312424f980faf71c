#include "PointerDispatch.h"

#include "BoardUnbuilt.h"

int gbPointerDown = 0;
POINT gptLastPointer = {0, 0};

// The tools take the pointer from here once they exist; until then the board
// keeps the button state and the point, and says once that no tool answers.
void OnBoardLButtonDown(HWND, int, int x, int y, int)
{
    gbPointerDown = 1;
    gptLastPointer = {x, y};
    VX_NOT_BUILT("pointer tools");
}

void OnBoardMouseMove(HWND, int x, int y, int)
{
    gptLastPointer = {x, y};
}

void OnBoardLButtonUp(HWND, int x, int y, int)
{
    gbPointerDown = 0;
    gptLastPointer = {x, y};
}
