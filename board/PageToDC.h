// One page drawn fitted into a rectangle of any device context: the page
// pictures of the model (saves, exports, thumbnails) and the print preview
// draw through it. Runs on the board's thread: it borrows the board's zoom
// and view offsets while it draws and puts them back.
#pragma once

#include "IMainController.h"
#include "VxFramework.h"

// The page's objects, at 100 %, fitted into (x, y, width, height) of dc with
// the aspect kept and centred. fillBackground paints the board's background
// over the rectangle first, drawGrid the board's grid over the fitted page;
// pageNumberBand keeps a band for a page number (10 above, 20 below).
// loadPage reads the page from its work file first (with saveCurrentFirst the
// current page is written to its own before and read back after). The DC's
// mapping and clip are as before afterwards.
void DrawPageToDC(HDC dc, int page, int x, int y, int width, int height, int fillBackground, int drawGrid,
                  int saveCurrentFirst, int pageNumberBand, int loadPage);

// The page as DrawPageToDC(steps.dc, steps.page, 0, 0, steps.width,
// steps.height, 1, 0, 0, 0, 0) draws it, a part per call (see
// IMainController::DrawPageToDCStep): 1 whole, 0 parts remain, -1 the
// pointer is down.
int DrawPageToDCStep(PageDrawingSteps& steps, int budgetMs);

// The logical window of a page and its viewport in the target rectangle, as
// DrawPageToDC computes them from the page's bounds at 100 % (hasBounds false
// for a page without objects) and the drawing area's size.
struct PageFit
{
    RECT window;   // left, top = the view offsets; size = the window extent
    RECT viewport; // device rectangle the window maps onto
};
PageFit FitPageIntoRect(bool hasBounds, const RECT& bounds, int areaWidth, int areaHeight, int x, int y, int width,
                        int height, bool pageNumberBand);
