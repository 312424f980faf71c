// Pages and the desktop saved as picture files: a page rendered into a
// bitmap of a given size, a page's objects over a white board, every page as
// a numbered series, the desktop window, and the ink or the clipboard picture
// as temporary JPEG files for other programs.
#pragma once

#include "VxFramework.h"

// Where the last board snapshot took its screen copy from (the drawing area,
// or its display area with the screen-only flag); DrawDib's screenOrigin reads
// its top-left.
extern RECT grcSnapshotSource;
// The snapshot bitmap while one is being made, else null.
extern HBITMAP ghSnapshotBitmap;

void SetRenderScreenOnly(int value);
int GetRenderScreenOnly();
// The board (drawing area, or the WhiteBoard page grown to its objects) into
// the snapshot bitmap; false when the bitmap could not be made.
bool RenderBoardSnapshot(HWND hwnd);
// The snapshot as a packed DIB left in the clipboard copy slot; null when the
// snapshot or the block could not be made.
HGLOBAL BoardSnapshotToDib(HWND hwnd);
void DeleteSnapshotBitmap();

// The picture open dialog; false on Cancel.
bool OpenPictureFileDialog(CString& path);
// The board snapshot or the clipboard picture saved through the file dialog;
// non-zero on success or Cancel.
int SaveImageWithDialog(HWND hwnd, int fromClipboard, int ignored = 0);
void SaveBoardToFolderWithDialog(HWND hwnd, const char* folder);
int SaveBoardWithFolderChoice(HWND hwnd, const char* folder, CString& savedPath, int quick);
void QuickSaveBoardJpeg(HWND hwnd, const char* folder);
// The board window's content (background and the current page's objects), or
// the width x height area of it at x, y, as type 1 BMP, 2 JPEG or 3 PNG.
int SaveBoardAreaPicture(const char* path, int x, int y, int width, int height, int type);

// Picture format chosen by a file's extension, in any case: 1 BMP, 2 JPEG,
// 3 PNG, 6 GIF (allowGif), 0 for any other extension.
int PictureTypeFromPath(const char* path, bool allowGif);
// The file of page `page` in a series: "<base without extension>-%04d.<ext>".
CString MakePageSeriesFileName(const char* basePath, int page);

// Draws the page into a bitmap (with keepBoardAspect the drawing area scaled
// into width x height, else exactly width x height) and saves it, by the
// extension with byExtension, else as BMP. Non-zero when a file was written;
// 0 for an extension no saver knows.
int RenderPageToImageFile(HWND hwnd, const char* path, int pageIndex, int width, int height, int drawOption,
                          int byExtension, int keepBoardAspect);
int SavePageAsPictureFile(HWND hwnd, const char* path, int pageIndex, int width, int height, int drawOption);
// Page pictures drawn in parts for another thread that wait for the pointer
// give up at once: the thread stopping that worker may be the board's own.
void CancelWaitingPageDrawings();
int SavePageImageFile(HWND hwnd, int pageIndex, int width, int height, const char* path);
// The page's objects over a white board, at least the drawing area's size;
// 0 when the page holds nothing or the extension is not bmp, jpg/jpeg or png.
int SavePageContentImage(HWND hwnd, int pageIndex, const char* path, int loadFirst);
// Every page of the document as basePath's series; answers 1.
int SaveAllPagesAsPictures(HWND hwnd, const char* basePath, int width, int height);
// The desktop window into a picture file by extension; 0 for another one.
int SaveDesktopScreenshot(const char* path);
// Temporary JPEG files for other programs; path's ".tmp" sibling is deleted.
int SaveInkAsJpeg(int pageIndex, HWND hwnd, const char* path);
int SavePageObjectsAsJpeg(int pageIndex, HWND hwnd, const char* path);
int SaveClipboardAsJpeg(const char* path);
