// Packed DIBs (header, colour table and bits in one global block): reading
// their headers, making them from bitmaps and the screen, the clipboard copy,
// palettes, drawing and .bmp files.
#pragma once

#include "VxFramework.h"

// The program's copy of the clipboard picture (and of the board snapshot):
// a movable block or null. Each new copy frees the previous one.
extern HGLOBAL ghClipboardDibCopy;

bool HasClipboardDib();
HGLOBAL CopyClipboardDib();
void FreeClipboardDibCopy();

HGLOBAL DuplicateGlobalMemory(HGLOBAL block);
// A fixed copy of a bottom-up DIB with its size and {0, 0, width, height};
// copy stays untouched for a top-down DIB (negative height).
void DuplicateDib(HGLOBAL dib, HGLOBAL& copy, DWORD& size, RECT& rect);

// Header rules: a 12-byte header is a BITMAPCOREHEADER, every other size
// (40, 52, 56, 64, 108, 124) starts like a BITMAPINFOHEADER.
int GetDibWidth(const void* header);
int GetDibHeight(const void* header);
WORD DibNumColors(const void* header);
WORD DibPaletteSize(const void* header);
// Entries between the header and the bits: the colours, and the three colour
// masks of a 40-byte BI_BITFIELDS header (longer headers hold their masks).
WORD DibColorEntries(const void* header);
WORD DibColorTableSize(const void* header);
int ColorCountForBits(int bits);
BYTE* FindDibBits(const void* header);

HGLOBAL BitmapToDib(HBITMAP bitmap);
HGLOBAL CaptureScreenRectToDib(const RECT& rect);
HPALETTE CreateSystemPalette(HDC hdc, int entries);
BOOL CreateDibPalette(HGLOBAL dib, CPalette* palette);
void DrawDib(HDC hdc, int left, int top, int right, int bottom, HGLOBAL dib, CPalette* palette, DWORD rop,
             BOOL squareCrop, BOOL screenOrigin);
void DrawDibLogical(HDC hdc, int left, int top, int right, int bottom, int offsetX, int offsetY, int unused1,
                    int unused2, HGLOBAL dib, CPalette* palette);
// Writes the bitmap as a .bmp file; false (and no file) when the bits cannot
// be read or the file cannot be written.
BOOL SaveBitmapAsBmpFile(const char* path, HDC hdc, HBITMAP bitmap);
