// Pages and the desktop saved as picture files: a page rendered into a
// bitmap of a given size, a page's objects over a white board, every page as
// a numbered series, the desktop window, and the ink or the clipboard picture
// as temporary JPEG files for other programs.
#pragma once

#include "VxFramework.h"

// What the savers ask of the board, the controller and the dialogs; an empty
// entry is skipped (a page then renders blank, no progress is shown).
struct BoardPictureServices
{
    // The controller's page drawing: the page scaled into the rectangle.
    void (*DrawPageToDC)(HDC dc, int page, int left, int top, int width, int height, int scaled, int a, int b,
                         int c, int drawOption);
    // The board background over a white bitmap of the given size.
    void (*FillBoardBackground)(HDC dc, int width, int height);
    void (*ShowProgress)(int done, int total, int start, const char* caption);
    void (*CloseProgress)();
    // The board's busy flag while every page is saved.
    void (*SetSavingAllPages)(int busy);
    // The current page to and from its page file.
    bool (*SaveCurrentPage)();
    bool (*LoadPage)(int page);
};
extern BoardPictureServices gBoardPictureServices;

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
int SaveClipboardAsJpeg(const char* path);
