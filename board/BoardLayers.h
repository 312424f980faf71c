// The board's off-screen layers and the table of the bitmaps made for them.
// Layers 1 to 3 are the page drawing's buffers (BoardBuffers.back, second,
// third), layer 4 is the laser pointer's background save; the board also
// keeps a fifth pair of its own, the page layer (BoardPageLayer.h).
#pragma once

#include "PageDrawing.h"
#include "VxFramework.h"

#include <cstddef>
#include <cstdint>

// Layer 4: what the laser pointer saves under its spot.
extern BoardBufferLayer gPointerSaveLayer;
// The kept page picture of the opaque boards.
extern BoardBufferLayer gPageLayer;

// A 32-bit ARGB bitmap (opaque white) recorded in the layer bitmap table, or
// a bitmap compatible with dc when that cannot be made; NULL when neither.
HBITMAP CreateLayerBitmap(HDC dc, int width, int height);
// Frees a bitmap of the table with its GDI+ object; others are left alone.
void DeleteLayerBitmap(HBITMAP bitmap);
// Makes the layers again for the drawing area; at the first that fails the
// later ones stay null.
void CreateLayerBuffers(HWND board);
void DeleteLayerBuffers();
// The layers and every bitmap left in the table (the board's end).
void DeleteAllLayerBitmaps();
// Records in the table.
int GetLayerBitmapCount();
bool IsLayerBitmapRecorded(HBITMAP bitmap);
// Layer n (1..4), or null.
BoardBufferLayer* GetBoardLayer(int n);

// A layer's pixels when it is a 32-bit section of at least the board's size,
// row by row from the top. GdiFlush before reading or writing them.
struct BoardLayerPixels
{
    uint32_t* bits = nullptr;
    int width = 0, height = 0;
    bool topDown = false;
    bool Open(const BoardBufferLayer& layer);
    uint32_t* Row(int y) const
    {
        return bits + static_cast<size_t>(topDown ? y : height - 1 - y) * static_cast<size_t>(width);
    }
};
