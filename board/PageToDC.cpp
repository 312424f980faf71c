#include "PageToDC.h"

#include "BoardPageLayer.h"
#include "BoardPaint.h"
#include "BoardValues.h"
#include "DisplaySelection.h"
#include "GlobalState.h"
#include "PageDataManager.h"
#include "PageDrawing.h"
#include "PageFit.h"
#include "SectionLoaders.h"
#include "VextrumDlg.h"
#include "ViewState.h"

namespace {

const int kPageToDcLoadMargin = 15;
const int kPageToDcBandTop = 10;
const int kPageToDcBandHeight = 30;

int PageToDcRound(double value)
{
    return static_cast<int>(value + 0.5);
}

// A bound of the board (at its zoom) at 100 %.
int PageToDcAtHundred(int value)
{
    const int zoom = gnZoomPercent > 0 ? gnZoomPercent : 100;
    return PageToDcRound(static_cast<double>(value) * 100.0 / zoom);
}

// True when rect is the whole of the bitmap selected into dc, at the DC's
// origin.
bool PageToDcFillsBitmap(HDC dc, const RECT& rect)
{
    BITMAP bm;
    HGDIOBJ bitmap = ::GetCurrentObject(dc, OBJ_BITMAP);
    if (bitmap == NULL || ::GetObject(bitmap, sizeof bm, &bm) != static_cast<int>(sizeof bm))
        return false;
    POINT windowOrg, viewportOrg;
    ::GetWindowOrgEx(dc, &windowOrg);
    ::GetViewportOrgEx(dc, &viewportOrg);
    return rect.left == 0 && rect.top == 0 && rect.right == bm.bmWidth && rect.bottom == bm.bmHeight &&
           windowOrg.x == 0 && windowOrg.y == 0 && viewportOrg.x == 0 && viewportOrg.y == 0;
}

// True when the board's kept page layer would look as this drawing does:
// an opaque board of the picture's size at 100 %, its view at the fitted
// window's corner, with no grid, frame or zoom label. (Ink over a grid
// blends a shade apart in the board's layer.)
bool PageToDcBoardShowsFit(const PageFit& fit, int width, int height, bool grid)
{
    RECT client = {0, 0, gnBoardWidth, gnBoardHeight};
    if (ghAnnWnd == NULL || !::GetClientRect(ghAnnWnd, &client))
        return false;
    return IsBoardOpaque() && width == gnBoardWidth && height == gnBoardHeight && client.left == 0 && client.top == 0 &&
           client.right == width && client.bottom == height && gnZoomPercent == 100 && gnScrollX == fit.window.left &&
           gnDrawOffsetX == fit.window.left && gnScrollY == fit.window.top && gnDrawOffsetY == fit.window.top &&
           gfDrawScaleX == 1.0f && gfDrawScaleY == 1.0f && !gWhiteBoardFrame2.Used && gnGridHori == 0 &&
           gnGridVert == 0 && !grid;
}

// The page's objects at 100 %, the fitted window's corner at the DC's origin.
void DrawPageObjectsFitted(CPageDataManager* data, int page, HDC dc, const PageFit& fit)
{
    const SavedViewState saved = SavedViewState::Take();
    gnZoomPercent = 100;
    gnScrollX = gnDrawOffsetX = fit.window.left;
    gnScrollY = gnDrawOffsetY = fit.window.top;
    data->DrawPageObjects(page, dc, 1, 0, 0);
    saved.Put();
}

} // namespace

PageFit FitPageIntoRect(bool hasBounds, const RECT& bounds, int areaWidth, int areaHeight, int x, int y, int width,
                        int height, bool pageNumberBand)
{
    PageFit fit;
    const RECT page = FitPageWindow(hasBounds, bounds, areaWidth, areaHeight);
    const int left = page.left, top = page.top;
    int ww = page.right - page.left, wh = page.bottom - page.top;
    if (ww <= 0)
        ww = 1;
    if (wh <= 0)
        wh = 1;
    fit.window = {left, top, left + ww, top + wh};

    const int rx = PageToDcRound(width * 100.0 / ww);
    const int ry = PageToDcRound(height * 100.0 / wh);
    int vx = x, vy = y, vw = width, vh = height;
    if (rx < ry)
    {
        vh = PageToDcRound(static_cast<double>(width) * wh / ww);
        vy = y + (height - vh) / 2;
    }
    else
    {
        vw = PageToDcRound(static_cast<double>(height) * ww / wh);
        vx = x + (width - vw) / 2;
    }
    if (pageNumberBand)
    {
        vy += kPageToDcBandTop;
        vh -= kPageToDcBandHeight;
    }
    fit.viewport = {vx, vy, vx + vw, vy + vh};
    return fit;
}

void DrawPageToDC(HDC dc, int page, int x, int y, int width, int height, int fillBackground, int drawGrid,
                  int saveCurrentFirst, int pageNumberBand, int loadPage)
{
    CPageDataManager* data = gpPageDataManager;
    if (dc == NULL || data == nullptr || width <= 0 || height <= 0)
        return;

    RECT bounds = {0, 0, 0, 0};
    bool hasBounds;
    if (loadPage)
    {
        if (saveCurrentFirst)
            data->SaveSelectionPage(GetPageNumber(), "", 0);
        data->LoadSelectionPage(page, "", nullptr, 0, 0, 0);
        hasBounds = data->GetPageBounds(page, bounds);
        if (hasBounds)
        {
            // The margin is room around the objects, never a reason to start
            // left of or above the drawing area: objects near its left or top
            // edge would be drawn moved, and as much would be cut at the
            // other side.
            const RECT objects = bounds;
            ::InflateRect(&bounds, kPageToDcLoadMargin, kPageToDcLoadMargin);
            if (objects.left >= 0 && bounds.left < 0)
                bounds.left = 0;
            if (objects.top >= 0 && bounds.top < 0)
                bounds.top = 0;
        }
    }
    else
    {
        hasBounds = data->GetPageBounds(page, bounds);
    }
    if (hasBounds)
        bounds = {PageToDcAtHundred(bounds.left), PageToDcAtHundred(bounds.top), PageToDcAtHundred(bounds.right),
                  PageToDcAtHundred(bounds.bottom)};

    if (fillBackground)
    {
        if (pageNumberBand)
            FillBoardBackground(dc, x, y + kPageToDcBandTop, x + width, y + height - 20);
        else
            FillBoardBackground(dc, x, y, x + width, y + height);
    }

    const PageFit fit =
        FitPageIntoRect(hasBounds, bounds, gnBoardWidth, gnBoardHeight, x, y, width, height, pageNumberBand != 0);
    const int ww = fit.window.right - fit.window.left, wh = fit.window.bottom - fit.window.top;
    const int vw = fit.viewport.right - fit.viewport.left, vh = fit.viewport.bottom - fit.viewport.top;

    // A page that fits one to one onto the whole of a bitmap needs neither
    // mapping nor clip; without them the ink goes straight into a DIB
    // section's pixels instead of through a copy per line.
    if (vw == ww && vh == wh && PageToDcFillsBitmap(dc, fit.viewport) && ::GetMapMode(dc) == MM_TEXT)
    {
        // The board keeps this very picture when it shows the page at 100 %
        // from the same corner: a copy of it costs a small part of drawing.
        if (!loadPage && fillBackground && !pageNumberBand &&
            PageToDcBoardShowsFit(fit, width, height, drawGrid != 0) && CopyCurrentPageLayer(dc, page))
            return;
        if (drawGrid)
            DrawBoardGrid(dc);
        DrawPageObjectsFitted(data, page, dc, fit);
        if (loadPage && saveCurrentFirst)
            data->LoadSelectionPage(GetPageNumber(), "", nullptr, 0, 0, 0);
        return;
    }

    SIZE oldWindowExt, oldViewportExt;
    POINT oldWindowOrg, oldViewportOrg;
    const int oldMapMode = ::SetMapMode(dc, MM_ANISOTROPIC);
    ::SetWindowOrgEx(dc, 0, 0, &oldWindowOrg);
    ::SetWindowExtEx(dc, ww, wh, &oldWindowExt);
    ::SetViewportExtEx(dc, vw, vh, &oldViewportExt);
    ::SetViewportOrgEx(dc, fit.viewport.left, fit.viewport.top, &oldViewportOrg);

    // The clip in device units; the DC's own clip comes back afterwards.
    HRGN oldClip = ::CreateRectRgn(0, 0, 0, 0);
    const bool hadClip = oldClip != NULL && ::GetClipRgn(dc, oldClip) == 1;
    HRGN clip = ::CreateRectRgn(fit.viewport.left, fit.viewport.top, fit.viewport.right, fit.viewport.bottom);
    if (clip != NULL)
    {
        ::ExtSelectClipRgn(dc, clip, RGN_AND);
        ::DeleteObject(clip);
    }
    if (drawGrid)
        DrawBoardGrid(dc);

    DrawPageObjectsFitted(data, page, dc, fit);

    if (loadPage && saveCurrentFirst)
        data->LoadSelectionPage(GetPageNumber(), "", nullptr, 0, 0, 0);

    ::SelectClipRgn(dc, hadClip ? oldClip : NULL);
    if (oldClip != NULL)
        ::DeleteObject(oldClip);
    ::SetWindowExtEx(dc, oldWindowExt.cx, oldWindowExt.cy, nullptr);
    ::SetViewportExtEx(dc, oldViewportExt.cx, oldViewportExt.cy, nullptr);
    ::SetViewportOrgEx(dc, oldViewportOrg.x, oldViewportOrg.y, nullptr);
    ::SetWindowOrgEx(dc, oldWindowOrg.x, oldWindowOrg.y, nullptr);
    ::SetMapMode(dc, oldMapMode);
}

// The controller's role: the model's page pictures draw through here.
void CVextrumDlg::DrawPageToDC(HDC dc, int page, int left, int top, int width, int height, int fillBackground,
                               int drawGrid, int saveCurrentFirst, int pageNumberBand, int loadPage)
{
    ::DrawPageToDC(dc, page, left, top, width, height, fillBackground, drawGrid, saveCurrentFirst, pageNumberBand,
                   loadPage);
}
