#include "PictureTool.h"

#include "BoardPaint.h"
#include "CurrentPage.h"
#include "FigureTool.h"
#include "GlobalState.h"
#include "PageDataManager.h"
#include "PictureLoaders.h"
#include "Roles.h"
#include "SelectionMarkers.h"
#include "Trackers.h"
#include "ViewState.h"

#include <cstdlib>

CString gstrGalleryPicturePath;
RECT grcPictureDrag = {0, 0, 0, 0};

namespace {

const int kMinimumPictureSize = 10;
const int kPlaceAtTopLeft = 4;

RubberBand gPictureBand = {};
int gnPlacedPicture = -1;
// A load that failed is not tried again before the next press, so that its
// message comes once per drag.
bool gbLoadFailedThisDrag = false;

void DrawPicturesIntoWindow(int page, HWND window)
{
    CCanvasImagePage* images = MainImages();
    HDC dc = window != NULL ? ::GetDC(window) : NULL;
    if (images == nullptr || dc == NULL)
        return;
    images->DrawImage(page, dc, 0, 0, -1);
    ::ReleaseDC(window, dc);
}

void PictureToolIdle(int page, int x, int y, int event)
{
    if (event == 1)
    {
        SetFigureCursor();
        StartFigureRubberBand(&gPictureBand, FigureRectangle, x, y, x, y);
        gbLoadFailedThisDrag = false;
        SetFigureToolState(FigurePhasePlacing);
        if (gpPageDataManager != nullptr)
            gpPageDataManager->RedrawBoard(page, 0, 0);
    }
    else if (event == 7)
    {
        SetFigureCursor();
    }
}

void PictureToolPlace(int page, HWND window, int x, int y, int button, int event)
{
    const bool valid = PictureDragGeometry(kMinimumPictureSize, x, y, false);
    if (event == 1)
    {
        SetFigureCursor();
        StopRubberBand(window, &gPictureBand, TRUE);
        SetFigureToolState(FigurePhaseIdle);
        return;
    }
    if (event != 7)
        return;
    SetFigureCursor();
    if (!button || gbLoadFailedThisDrag)
        return;
    if (!valid)
    {
        MoveRubberBandEnd(window, &gPictureBand, x, y);
        return;
    }
    StopRubberBand(window, &gPictureBand, TRUE);
    const RECT r = grcPictureDrag;
    if (!LoadImageFileToPage(gstrGalleryPicturePath, 0, 0, 0, 0, kPlaceAtTopLeft, r.left, r.top, 0, r.right - r.left,
                             r.bottom - r.top))
    {
        gbLoadFailedThisDrag = true;
        return;
    }
    CCanvasImagePage* images = MainImages();
    gnPlacedPicture = images != nullptr ? images->GetSelectedIndex(page) : -1;
    if (gnPlacedPicture >= 0)
    {
        SetFigureToolState(FigurePhaseFollowing);
        SetBoardPaintEnabled(0);
        const int n = gnPlacedPicture;
        DrawOverBackBuffer(window,
                           [&](HDC dc) { images->PlaceImage(page, n, dc, r.left, r.top, r.right, r.bottom, 0, 0, 0); });
        return;
    }
    DrawPicturesIntoWindow(page, window);
    Roles::Board().DeselectAllInWindow(page);
    ::RedrawBoard(window, true);
    SetFigureToolState(FigurePhaseIdle);
}

void PictureToolResize(int page, HWND window, int x, int y, int button, int event)
{
    const bool valid = PictureDragGeometry(kMinimumPictureSize, x, y, true);
    if (event == 1)
    {
        SetBoardPaintEnabled(1);
        SetFigureCursor();
        SetFigureToolState(FigurePhaseIdle);
        gnPlacedPicture = -1;
        Roles::Board().DeselectAllInWindow(page);
        ::RedrawBoard(window, true);
        return;
    }
    CCanvasImagePage* images = MainImages();
    if (event != 7 || !button || !valid || images == nullptr || gnPlacedPicture < 0)
        return;
    const RECT r = grcPictureDrag;
    const int n = gnPlacedPicture;
    DrawOverBackBuffer(window,
                       [&](HDC dc) { images->PlaceImage(page, n, dc, r.left, r.top, r.right, r.bottom, 0, 0, 0); });
}

} // namespace

bool PictureDragGeometry(int minimumSize, int x, int y, bool keepAspect)
{
    const int x0 = static_cast<int>(gPictureBand.startX), y0 = static_cast<int>(gPictureBand.startY);
    int w = std::abs(x - x0), h = std::abs(y - y0);
    const bool valid = w >= minimumSize && h >= minimumSize;
    CCanvasImagePage* images = MainImages();
    if (keepAspect && images != nullptr && gnPlacedPicture >= 0)
    {
        RECT natural = {0, 0, 0, 0};
        images->GetImageRect(GetPageNumber(), natural, gnPlacedPicture);
        const int width = natural.right - natural.left, height = natural.bottom - natural.top;
        if (width > 0 && height > 0)
        {
            if (w * height / width < h)
                w = width * h / height;
            else
                h = w * height / width;
        }
    }
    const int left = x0 < x ? x0 : x0 - w;
    const int top = y0 < y ? y0 : y0 - h;
    grcPictureDrag = RECT{AtHundred(left, gnScrollX), AtHundred(top, gnScrollY), AtHundred(left + w, gnScrollX),
                          AtHundred(top + h, gnScrollY)};
    return valid;
}

void PictureTool(int page, HWND window, int x, int y, int button, int event)
{
    x = SnapToGridX(x);
    y = SnapToGridY(y);
    switch (GetFigureToolState())
    {
    case FigurePhaseIdle:
        PictureToolIdle(page, x, y, event);
        break;
    case FigurePhasePlacing:
        PictureToolPlace(page, window, x, y, button, event);
        break;
    case FigurePhaseFollowing:
        PictureToolResize(page, window, x, y, button, event);
        break;
    default:
        break;
    }
}
