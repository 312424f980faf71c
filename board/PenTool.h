// The pen tool: where a stroke begins, grows and ends, and on which page it
// lands: lasting ink on the main board or the slide-show board, temporary ink
// on the temporary page, which fades after the tool bar's delay.
#pragma once

#include "VxFramework.h"

void PenPress(HWND hwnd, HDC dc, int x, int y, int keys);
void PenDrag(HWND hwnd, HDC dc, int x, int y, int keys);
void PenHover(HWND hwnd);
void PenRelease(HWND hwnd, HDC dc, int x, int y, int keys);
