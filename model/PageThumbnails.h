// Thumbnails of board pages: a 157 x 117 bitmap and the full-size bitmap of a
// page, in the work folder beside the page files.
#pragma once

#include <windows.h>

const int PAGE_THUMBNAIL_WIDTH = 157;
const int PAGE_THUMBNAIL_HEIGHT = 117;

// 1: the page is the one the board shows, so the thumbnail may take the
// board's kept picture of it when that is current; 0: the page is drawn.
void SetThumbnailSourceReady(int flag);
int GetThumbnailSourceReady();

// The page's "VXT%05d.bmp" (157 x 117) and "VXT%05dF.bmp" (board size).
// True when the thumbnail was written.
bool SavePageThumbnail(HWND hwnd, int page);
// The page as the board shows it (background and objects, board width x
// height, composed in the back buffer) scaled into width x height and saved
// as a BMP at path; with withFull the back buffer itself at fullPath too.
// True when path was written (and fullPath, when asked for).
bool RenderPageThumbnail(HWND hwnd, const char* path, int page, int width, int height, const char* fullPath,
                         int withFull);
