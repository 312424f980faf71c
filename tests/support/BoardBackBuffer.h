// The board's back buffer for a program without a board window: a bitmap of
// the board's size (gnBoardWidth x gnBoardHeight, set first) compatible with
// the screen, on a memory DC of its own, as the page drawing and thumbnails
// use it.
#pragma once

#include "DisplaySelection.h"
#include "PageDrawing.h"

#include <windows.h>

inline void MakeBoardBackBuffer()
{
    HDC screen = GetDC(nullptr);
    BoardBuffers = BoardBufferSet{};
    BoardBuffers.back.dc = CreateCompatibleDC(screen);
    BoardBuffers.back.bitmap = CreateCompatibleBitmap(screen, gnBoardWidth, gnBoardHeight);
    ReleaseDC(nullptr, screen);
}

inline void FreeBoardBackBuffer()
{
    DeleteDC(BoardBuffers.back.dc);
    DeleteObject(BoardBuffers.back.bitmap);
    BoardBuffers = BoardBufferSet{};
}
