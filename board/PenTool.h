// The pen tool: where a stroke begins, grows and ends, and on which page it
// lands: lasting ink on the main board or the slide-show board, temporary ink
// on the temporary page, which fades after the tool bar's delay.
#pragma once

#include "VxFramework.h"

void PenPress(HWND hwnd, HDC dc, int x, int y, int keys);
void PenDrag(HWND hwnd, HDC dc, int x, int y, int keys);
void PenHover(HWND hwnd);
void PenRelease(HWND hwnd, HDC dc, int x, int y, int keys);

// The pen kinds by where their strokes go.
bool IsLastingInkKind(int kind);   // 0, 1, 9
bool IsTemporaryInkKind(int kind); // 2, 3, 10 (and 14 outside the slide show)
