// Thumbnails of board pages: a 157 x 117 bitmap and the full-size bitmap of a
// page, in the work folder beside the page files.
#pragma once

#include <windows.h>

const int PAGE_THUMBNAIL_WIDTH = 157;
const int PAGE_THUMBNAIL_HEIGHT = 117;

// 1: the back buffer already shows the page, so the thumbnail takes it as it
// is; 0: the page is drawn into it first.
void SetThumbnailSourceReady(int flag);
int GetThumbnailSourceReady();

// The page's "VXT%05d.bmp" (157 x 117) and "VXT%05dF.bmp" (board size).
// True when the thumbnail was written.
bool SavePageThumbnail(HWND hwnd, int page);
// The board (board width x height of the back buffer) scaled into width x
// height and saved as a BMP at path; with withFull the back buffer itself at
// fullPath too. True when path was written (and fullPath, when asked for).
bool RenderPageThumbnail(HWND hwnd, const char* path, int page, int width, int height, const char* fullPath,
                         int withFull);
