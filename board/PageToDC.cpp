#include "PageToDC.h"

#include "BoardPageLayer.h"
#include "BoardPaint.h"
#include "BoardValues.h"
#include "DisplaySelection.h"
#include "GlobalState.h"
#include "PageDataManager.h"
#include "PageDrawing.h"
#include "PageFit.h"
#include "PointerDispatch.h"
#include "SectionLoaders.h"
#include "VextrumDlg.h"
#include "ViewState.h"

#include <algorithm>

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

// The page's objects at 100 %, the fitted window's corner at the DC's origin;
// with part, only that part of them.
void DrawPageObjectsFitted(CPageDataManager* data, int page, HDC dc, const PageFit& fit,
                           CPageDataManager::DrawPart* part = nullptr)
{
    const SavedViewState saved = SavedViewState::Take();
    gnZoomPercent = 100;
    gnScrollX = gnDrawOffsetX = fit.window.left;
    gnScrollY = gnDrawOffsetY = fit.window.top;
    if (part != nullptr)
        data->DrawPageObjectsPart(page, dc, *part, PageObjectKey);
    else
        data->DrawPageObjects(page, dc, 1, 0, 0);
    saved.Put();
}

// The page's bounds at 100 %; false for a page without objects.
bool PageBoundsAtHundred(CPageDataManager* data, int page, RECT& bounds)
{
    bounds = {0, 0, 0, 0};
    if (!data->GetPageBounds(page, bounds))
        return false;
    bounds = {PageToDcAtHundred(bounds.left), PageToDcAtHundred(bounds.top), PageToDcAtHundred(bounds.right),
              PageToDcAtHundred(bounds.bottom)};
    return true;
}

// A page that fits one to one onto the whole of a bitmap needs neither
// mapping nor clip; without them the ink goes straight into a DIB section's
// pixels instead of through a copy per line.
bool PageToDcOneToOne(HDC dc, const PageFit& fit)
{
    return fit.viewport.right - fit.viewport.left == fit.window.right - fit.window.left &&
           fit.viewport.bottom - fit.viewport.top == fit.window.bottom - fit.window.top &&
           PageToDcFillsBitmap(dc, fit.viewport) && ::GetMapMode(dc) == MM_TEXT;
}

// The fitted page's window mapped onto its viewport and the drawing clipped
// to the viewport (device units) for the life of the object; the DC's own
// mapping and clip come back afterwards.
class CFittedMapping
{
public:
    CFittedMapping(HDC dc, const PageFit& fit) : m_dc(dc)
    {
        const int ww = fit.window.right - fit.window.left, wh = fit.window.bottom - fit.window.top;
        const int vw = fit.viewport.right - fit.viewport.left, vh = fit.viewport.bottom - fit.viewport.top;
        m_oldMapMode = ::SetMapMode(dc, MM_ANISOTROPIC);
        ::SetWindowOrgEx(dc, 0, 0, &m_oldWindowOrg);
        ::SetWindowExtEx(dc, ww, wh, &m_oldWindowExt);
        ::SetViewportExtEx(dc, vw, vh, &m_oldViewportExt);
        ::SetViewportOrgEx(dc, fit.viewport.left, fit.viewport.top, &m_oldViewportOrg);
        m_oldClip = ::CreateRectRgn(0, 0, 0, 0);
        m_hadClip = m_oldClip != NULL && ::GetClipRgn(dc, m_oldClip) == 1;
        HRGN clip = ::CreateRectRgn(fit.viewport.left, fit.viewport.top, fit.viewport.right, fit.viewport.bottom);
        if (clip != NULL)
        {
            ::ExtSelectClipRgn(dc, clip, RGN_AND);
            ::DeleteObject(clip);
        }
    }
    ~CFittedMapping()
    {
        ::SelectClipRgn(m_dc, m_hadClip ? m_oldClip : NULL);
        if (m_oldClip != NULL)
            ::DeleteObject(m_oldClip);
        ::SetWindowExtEx(m_dc, m_oldWindowExt.cx, m_oldWindowExt.cy, nullptr);
        ::SetViewportExtEx(m_dc, m_oldViewportExt.cx, m_oldViewportExt.cy, nullptr);
        ::SetViewportOrgEx(m_dc, m_oldViewportOrg.x, m_oldViewportOrg.y, nullptr);
        ::SetWindowOrgEx(m_dc, m_oldWindowOrg.x, m_oldWindowOrg.y, nullptr);
        ::SetMapMode(m_dc, m_oldMapMode);
    }
    CFittedMapping(const CFittedMapping&) = delete;
    CFittedMapping& operator=(const CFittedMapping&) = delete;

private:
    HDC m_dc;
    int m_oldMapMode;
    SIZE m_oldWindowExt, m_oldViewportExt;
    POINT m_oldWindowOrg, m_oldViewportOrg;
    HRGN m_oldClip;
    bool m_hadClip;
};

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
        // The page is loaded over the board's: one that could not be written
        // is not (the user was told).
        if (saveCurrentFirst && !data->SaveBeforeLeaving(GetPageNumber()))
            return;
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
            bounds = {PageToDcAtHundred(bounds.left), PageToDcAtHundred(bounds.top), PageToDcAtHundred(bounds.right),
                      PageToDcAtHundred(bounds.bottom)};
        }
    }
    else
    {
        hasBounds = PageBoundsAtHundred(data, page, bounds);
    }

    if (fillBackground)
    {
        if (pageNumberBand)
            FillBoardBackground(dc, x, y + kPageToDcBandTop, x + width, y + height - 20);
        else
            FillBoardBackground(dc, x, y, x + width, y + height);
    }

    const PageFit fit =
        FitPageIntoRect(hasBounds, bounds, gnBoardWidth, gnBoardHeight, x, y, width, height, pageNumberBand != 0);

    if (PageToDcOneToOne(dc, fit))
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

    {
        CFittedMapping mapping(dc, fit);
        if (drawGrid)
            DrawBoardGrid(dc);
        DrawPageObjectsFitted(data, page, dc, fit);
    }
    if (loadPage && saveCurrentFirst)
        data->LoadSelectionPage(GetPageNumber(), "", nullptr, 0, 0, 0);
}

int DrawPageToDCStep(PageDrawingSteps& steps, int budgetMs)
{
    CPageDataManager* data = gpPageDataManager;
    HDC dc = steps.dc;
    const int width = steps.width, height = steps.height;
    if (dc == NULL || data == nullptr || width <= 0 || height <= 0)
        return 1;
    // While the pointer is down the page is changing and the board's time is
    // the pen's.
    if (BoardPointerState.pointerDown || BoardPointerState.busy)
        return -1;
    RECT bounds;
    const bool hasBounds = PageBoundsAtHundred(data, steps.page, bounds);
    const PageFit fit = FitPageIntoRect(hasBounds, bounds, gnBoardWidth, gnBoardHeight, 0, 0, width, height, false);
    const bool oneToOne = PageToDcOneToOne(dc, fit);
    // What every object's pixels depend on besides the object: another view,
    // background or fit and what is drawn so far no longer belongs.
    unsigned long long view = PagePictureViewKey(steps.page);
    for (LONG v : {fit.window.left, fit.window.top, fit.window.right, fit.window.bottom, fit.viewport.left,
                   fit.viewport.top, fit.viewport.right, fit.viewport.bottom})
        view = (view ^ static_cast<unsigned long>(v)) * 0x9E3779B97F4A7C15ull;
    bool fresh = !steps.started || view != steps.viewKey;
    LARGE_INTEGER now, frequency;
    ::QueryPerformanceCounter(&now);
    ::QueryPerformanceFrequency(&frequency);
    const LONGLONG until = now.QuadPart + frequency.QuadPart * std::max(budgetMs, 0) / 1000;
    CPageDataManager::DrawPart part = {};
    for (;;)
    {
        if (fresh)
        {
            steps.started = 1;
            steps.viewKey = view;
            steps.drawnKey = 0;
            steps.nextObject = 0;
            FillBoardBackground(dc, 0, 0, width, height);
            if (oneToOne && PageToDcBoardShowsFit(fit, width, height, false) && CopyCurrentPageLayer(dc, steps.page))
                return 1;
        }
        part = {steps.nextObject, until, nullptr, steps.drawnKey, 0, false, false};
        if (oneToOne)
        {
            DrawPageObjectsFitted(data, steps.page, dc, fit, &part);
        }
        else
        {
            CFittedMapping mapping(dc, fit);
            DrawPageObjectsFitted(data, steps.page, dc, fit, &part);
        }
        // An object drawn in an earlier part was changed or taken away, or
        // one was put before it: the picture starts over.
        if (!part.changed || fresh)
            break;
        fresh = true;
    }
    steps.nextObject = part.next;
    steps.drawnKey = part.drawnKey;
    return part.whole ? 1 : 0;
}

// The controller's role: the model's page pictures draw through here.
void CVextrumDlg::DrawPageToDC(HDC dc, int page, int left, int top, int width, int height, int fillBackground,
                               int drawGrid, int saveCurrentFirst, int pageNumberBand, int loadPage)
{
    ::DrawPageToDC(dc, page, left, top, width, height, fillBackground, drawGrid, saveCurrentFirst, pageNumberBand,
                   loadPage);
}

int CVextrumDlg::DrawPageToDCStep(PageDrawingSteps& steps, int budgetMs)
{
    return ::DrawPageToDCStep(steps, budgetMs);
}
