// View state of the board, shared by the page data manager, every object's
// draw and the board window. Stored coordinates are at 100 % zoom; drawing maps
// c to gnZoomPercent * c / 100 minus the draw offset.
#pragma once

extern int gnZoomPercent;                // 100..1000
extern int gnScrollX, gnScrollY;         // scroll position in zoomed pixels
extern int gnDrawOffsetX, gnDrawOffsetY; // subtracted by every object's draw
extern int gnBaseScrollX, gnBaseScrollY; // scroll position last set at 100 %
extern int gbZoomActive;                 // the board shows a zoomed view
// 0 draw every object, 1 only unselected ones, 2 only selected ones.
extern int gnDrawPhase;
// Factor applied to coordinates while a page of another page size is read;
// 1.0 at every other time.
extern double gdPageLoadScale;

// The view values a drawing into another device borrows and gives back.
struct SavedViewState
{
    int zoom, scrollX, scrollY, offsetX, offsetY;
    static SavedViewState Take() { return {gnZoomPercent, gnScrollX, gnScrollY, gnDrawOffsetX, gnDrawOffsetY}; }
    void Put() const
    {
        gnZoomPercent = zoom;
        gnScrollX = scrollX;
        gnScrollY = scrollY;
        gnDrawOffsetX = offsetX;
        gnDrawOffsetY = offsetY;
    }
};

const int ZOOM_MIN_PERCENT = 100;
const int ZOOM_MAX_PERCENT = 1000;
