// The process-wide cache of decoded pictures: every picture on the board is
// drawn from its file through it, with key-colour transparency and turning.
#pragma once

#include "VxFramework.h"

#include <gdiplus.h>

// One decoded picture.
struct tabGdiBmpData
{
    Gdiplus::Bitmap* bitmap = nullptr; // owned
    Gdiplus::Bitmap* keyed = nullptr;  // owned: the key-cleared copy of a stamp, made when first drawn
    CString path;                      // the path asked for
    int fileTime = -1;                 // its time of day, hhmmss (-1: missing)
    CString loadedFrom;                // the file decoded: path, or a copy of it
    // Last-write time and size of loadedFrom when it was decoded, and of path
    // when it was asked for: a file rewritten since is decoded again.
    ULONGLONG loadedWrite = 0, loadedSize = 0;
    ULONGLONG pathWrite = 0, pathSize = 0;
};

// Entries in order of loading; an index stays valid until ClearPictureCache.
extern CArray<tabGdiBmpData> gaGdiBmpData;

// The entry for path (or, with an empty path, for the work file workFileName);
// loads the file when no entry answers. copyFirst decodes a copy made under a
// free "VXT%05d.PNG" name in the work folder. -1 when there is no such file
// or it cannot be decoded.
int FindOrLoadCachedPicture(const char* path, const char* workFileName, int ignored, int copyFirst);
int GetCachedPictureSize(const char* path, const char* workFileName, int ignored, int& width, int& height, int ignored2,
                         int copyFirst);
CString GetCachedPictureCopyPath(int index);
// Draws the picture drawWidth x drawHeight centred in the box, turned angle
// degrees counter-clockwise about the box centre; keyTransparent makes every
// pixel of the top-left pixel's colour transparent. 0 drawn, -1 no picture.
int DrawCachedPicture(HDC hdc, const char* path, const char* workFileName, int frameIndex, int boxLeft, int boxTop,
                      int boxWidth, int boxHeight, int drawWidth, int drawHeight, BOOL keyTransparent, int angle,
                      COLORREF ignored, DWORD rop);
void ClearPictureCache();
