#include "PageDataManager.h"

#include "BoardMessages.h"
#include "DisplaySelection.h"
#include "GlobalState.h"
#include "PageDrawing.h"
#include "PageFile.h"
#include "Roles.h"
#include "PictureCache.h"
#include "WorkFolders.h"

#include <algorithm>
#include <cmath>
#include <vector>

CPageDataManager* gpPageDataManager = nullptr;
CPageDataManager* gpSlidePageDataManager = nullptr;
CInkStrokePage* gpTempInkPage = nullptr;

CPageDataManager::CPageDataManager()
    : m_pInk(new CInkStrokePage()), m_pImages(new CCanvasImagePage()), m_pFigures(new CCanvasFigurePage()),
      m_pCanvas(new CCanvasInfoPage()), m_nLowestZ(999999)
{
    m_pFigures->SetOwner(this);
}

CPageDataManager::~CPageDataManager()
{
    delete m_pInk;
    delete m_pImages;
    delete m_pFigures;
    delete m_pCanvas;
}

void CPageDataManager::ClearAll()
{
    // Cached pictures are keyed by work-file names that the next pages reuse.
    ClearPictureCache();
    m_pInk->Reset();
    m_pFigures->Clear();
    m_pImages->Reset();
}

bool CPageDataManager::IsPageEmpty(int page, int kind) const
{
    switch (kind)
    {
    case 0:
        return m_pInk->IsEmpty(page) && m_pImages->IsEmpty(page) && m_pFigures->IsPageEmpty(page);
    case 1:
        return m_pInk->IsEmpty(page);
    case 2:
        return m_pImages->IsEmpty(page);
    case 3:
        return m_pFigures->IsPageEmpty(page);
    default:
        return false;
    }
}

bool CPageDataManager::IsPageBlank(int page) const
{
    return IsPageEmpty(page, 0);
}

bool CPageDataManager::IsBoardEmpty() const
{
    return m_pInk->IsAllEmpty() && m_pImages->IsEveryPageEmpty() && m_pFigures->AreAllPagesEmpty() &&
           GetPageCount() == 1;
}

bool CPageDataManager::IsWhiteboardEmpty() const
{
    if (GetPageNumber() != 0)
        return IsBoardEmpty();
    return GetPageCount() == 1 && !PageFileHoldsObjects(GetPageFilePath(1, PageFilePlain));
}

int CPageDataManager::GetSelectedCount(int page) const
{
    return m_pInk->GetSelectedCount(page) + m_pFigures->CountSelected(page) + m_pImages->GetSelectedCount(page);
}

int CPageDataManager::GetSelectionKind(int page, int several) const
{
    const int count = GetSelectedCount(page);
    if (count == 0)
        return 0;
    if (several && count > 1)
        return TagSeveralSelected;
    int low = 0, lowest = 999999;
    int high = m_pFigures->GetZRange(page, low);
    lowest = std::min(lowest, low);
    high = std::max(high, m_pImages->GetZRange(page, low));
    lowest = std::min(lowest, low);
    high = std::max(high, m_pInk->GetZRange(page, low));
    lowest = std::min(lowest, low);
    const std::vector<int> levels = GetPresentLevels(page, nullptr, lowest, high);
    for (auto it = levels.rbegin(); it != levels.rend(); ++it)
    {
        const int z = *it;
        int tag = m_pFigures->GetSelectionTag(page, z, 1);
        if (tag == 0)
            tag = m_pImages->GetSelectionTag(page, z, 1);
        if (tag == 0)
            tag = m_pInk->GetSelectionTag(page, z, 1);
        if (tag != 0)
            return tag;
    }
    return count < 2 ? 0 : TagSeveralSelected;
}

bool CPageDataManager::IsSelectionLocked(int page) const
{
    const int picture = m_pImages->GetSelectedIndex(page);
    const CCanvasImage* image = picture >= 0 ? m_pImages->GetImage(page, picture) : nullptr;
    if (image != nullptr && image->m_bLocked)
        return true;
    const int n = m_pFigures->FindSelected(page, 0);
    const CCanvasFigure* figure = n >= 0 ? m_pFigures->GetFigure(page, n) : nullptr;
    if (figure != nullptr && figure->m_bSelected && figure->m_bLocked)
        return true;
    for (const CInkStroke* s = m_pInk->GetStroke(page, 0); s != nullptr; s = s->m_pNext)
    {
        if (s->m_bSelected)
            return s->m_bLocked != 0;
    }
    return false;
}

bool CPageDataManager::IsModified() const
{
    return m_pInk->GetChangeCount() != 0 || m_pImages->GetChangeCount() != 0 || m_pFigures->GetChangeCount() != 0 ||
           m_pCanvas->GetChangeCount() != 0;
}

void CPageDataManager::ResetModified()
{
    m_pInk->ResetChangeCount();
    m_pImages->ResetChangeCount();
    m_pFigures->ResetChangeCount();
    m_pCanvas->ResetChangeCount();
}

bool CPageDataManager::IsPageChanged(int page) const
{
    return m_pInk->AnyStrokeChanged(page) || m_pFigures->IsAnyDirty(page) || m_pImages->IsChanged(page) ||
           m_pCanvas->IsPageChanged(page);
}

void CPageDataManager::SetPageChanged(int page, int flag)
{
    m_pInk->SetStrokesChanged(page, flag);
    m_pFigures->SetDirtyAll(page, flag);
    m_pImages->SetChangedFlag(page, flag);
    m_pCanvas->SetPageChanged(page, flag);
}

bool CPageDataManager::GetPageBounds(int page, RECT& rect) const
{
    RECT parts[3];
    bool found[3] = {
        m_pInk->GetBounds(page, parts[0], 0),
        m_pFigures->GetBounds(page, parts[1]),
        m_pImages->GetBounds(page, parts[2]),
    };
    bool any = false;
    RECT all = {0, 0, 0, 0};
    for (int i = 0; i < 3; ++i)
    {
        if (!found[i])
            continue;
        if (!any)
        {
            all = parts[i];
            any = true;
            continue;
        }
        all.left = parts[i].left < all.left ? parts[i].left : all.left;
        all.top = parts[i].top < all.top ? parts[i].top : all.top;
        all.right = parts[i].right > all.right ? parts[i].right : all.right;
        all.bottom = parts[i].bottom > all.bottom ? parts[i].bottom : all.bottom;
    }
    if (any)
        rect = all;
    return any;
}

void CPageDataManager::DeselectAll(int page)
{
    m_pInk->ClearSelectionFlags(page);
    m_pFigures->ClearSelectionFlags(page);
    m_pImages->ClearSelection(page);
}

void CPageDataManager::SetZoom(int page, int x, int y, int zoom, int centred)
{
    (void)page;
    if (zoom < ZOOM_MIN_PERCENT)
        zoom = ZOOM_MIN_PERCENT;
    if (zoom > ZOOM_MAX_PERCENT)
        zoom = ZOOM_MAX_PERCENT;
    gnZoomPercent = zoom;

    if (zoom == 100)
    {
        gnScrollX = x;
        gnScrollY = y;
    }
    else
    {
        if (centred == 1)
        {
            x += (gnBoardWidth * -100 / zoom) / 2;
            y += (gnBoardHeight * -100 / zoom) / 2;
        }
        gnScrollX = (x + gnScrollX) * zoom / 100;
        gnScrollY = (y + gnScrollY) * zoom / 100;
    }
    gnDrawOffsetX = gnScrollX;
    gnDrawOffsetY = gnScrollY;

    // The main board's current page at the new view, through the back buffer.
    const BoardBufferLayer& back = BoardBuffers.back;
    if (back.dc != nullptr && back.bitmap != nullptr && gpPageDataManager != nullptr)
    {
        HGDIOBJ old = SelectObject(back.dc, back.bitmap);
        // A zoom back to a view the board kept a picture of takes that
        // picture instead of drawing the page.
        if (!Roles::Board().CopyKeptPageDrawing(back.dc))
        {
            Roles::Board().PaintWhiteboardBackground(back.dc);
            gpPageDataManager->DrawPageObjects(GetPageNumber(), back.dc, 1, 0, 0);
            // Drawn for the new view already: the board's next paint need not
            // draw the page again (a second page drawing on a full page).
            Roles::Board().KeepPageDrawing(back.dc);
        }
        if (ghAnnWnd != nullptr)
        {
            if (HDC window = GetDC(ghAnnWnd))
            {
                BitBlt(window, 0, 0, gnBoardWidth, gnBoardHeight, back.dc, 0, 0, SRCCOPY);
                ReleaseDC(ghAnnWnd, window);
            }
        }
        SelectObject(back.dc, old);
    }
    // The eraser's frame and layers belong to the old view: it starts again.
    if (GetToolType() == ToolEraser)
        Roles::Board().SendAnnCommand(ANN_CMD_REENTER_ERASER, 0, 0);
}

void CPageDataManager::ScrollTo(int page, int x, int y, int relative)
{
    if (relative)
    {
        x = gnScrollX - x;
        y = gnScrollY - y;
    }
    gnScrollX = gnDrawOffsetX = x;
    gnScrollY = gnDrawOffsetY = y;
    if (gnZoomPercent == 100)
    {
        gnBaseScrollX = x;
        gnBaseScrollY = y;
    }
    SetPageChanged(page, 1);
}

void CPageDataManager::ResetZoom()
{
    int zoom = gnZoomPercent;
    if (zoom <= 0)
    {
        // No view to keep the centre of; only the zoom is put right.
        SetZoom(GetPageNumber(), gnScrollX, gnScrollY, 100, 0);
    }
    else if (zoom != 100)
    {
        // The board point under the view centre, rounded to the nearest stored
        // pixel, stays in the centre at 100 %.
        int w = gnBoardWidth / 2;
        int h = gnBoardHeight / 2;
        int x = static_cast<int>(std::floor((w + gnScrollX) * 100.0 / zoom + 0.5)) - w;
        int y = static_cast<int>(std::floor((h + gnScrollY) * 100.0 / zoom + 0.5)) - h;
        SetZoom(GetPageNumber(), x, y, 100, 0);
    }
    gbZoomActive = 0;
}

int CPageDataManager::GetZRange(int page, int which)
{
    if (which == 1)
        return m_nLowestZ;
    if (which != 0)
        return 0;
    FollowedZRange& followed = m_followedZ;
    if (followed.page == page && followed.known)
    {
        m_nLowestZ = followed.low;
        return followed.high;
    }
    int low = 999999;
    int high = m_pInk->GetZRange(page, low);
    int figureLow = 999999;
    int figureHigh = m_pFigures->GetZRange(page, figureLow);
    if (figureHigh > high)
        high = figureHigh;
    if (figureLow < low)
        low = figureLow;
    int pictureLow = 999999;
    int pictureHigh = m_pImages->GetZRange(page, pictureLow);
    if (pictureHigh > high)
        high = pictureHigh;
    if (pictureLow < low)
        low = pictureLow;
    m_nLowestZ = low;
    if (followed.page == page)
    {
        followed.known = true;
        followed.high = high;
        followed.low = low;
    }
    return high;
}

void CPageDataManager::FollowTopZ(int page)
{
    m_followedZ = FollowedZRange();
    m_followedZ.page = page;
}

void CPageDataManager::NoteAddedZ(int page, int z)
{
    FollowedZRange& followed = m_followedZ;
    if (followed.page != page || !followed.known)
        return;
    followed.high = std::max(followed.high, z);
    followed.low = std::min(followed.low, z);
}

void CPageDataManager::StopFollowingTopZ()
{
    m_followedZ = FollowedZRange();
}

void CPageDataManager::SetObjectZOrder(int page, int n, int z, int kind)
{
    m_followedZ.known = false;
    switch (kind)
    {
    case 2:
        m_pImages->SetImageZOrder(page, n, z);
        break;
    case 3:
        if (CInkStroke* s = m_pInk->GetStroke(page, n))
        {
            s->m_nZIndex = z;
            s->SetChanged();
        }
        break;
    case 1:
        m_pFigures->SetFigureZOrder(page, n, z);
        break;
    default:
        break;
    }
}

std::vector<int> CPageDataManager::GetPresentLevels(int page, CInkStrokeList* tempInk, int low, int high) const
{
    std::vector<int> levels;
    auto take = [&](int z) {
        if (z >= low && z <= high)
            levels.push_back(z);
    };
    auto takeInk = [&](const CInkStrokeList* ink) {
        if (ink == nullptr)
            return;
        for (const CInkStroke* s = ink->GetHead(); s != nullptr; s = s->m_pNext)
            take(s->m_nZIndex);
    };
    takeInk(m_pInk->GetPageList(page));
    takeInk(tempInk);
    if (const CCanvasImageList* images = m_pImages->GetPageList(page))
    {
        for (const CCanvasImage* p = images->GetHead(); p != nullptr; p = p->m_pNext)
            take(p->m_nZIndex);
    }
    if (m_pFigures != nullptr)
    {
        if (const CCanvasFigureList* figures = m_pFigures->GetPageList(page))
        {
            for (const CCanvasFigure* p = figures->GetHead(); p != nullptr; p = p->m_pNext)
                take(p->m_nZOrder);
        }
    }
    std::sort(levels.begin(), levels.end());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    return levels;
}
