// A picture's set-up, placement and drawing; its record is written in
// PictureRecord.cpp, its selection and geometry edits in CanvasImageSelection.cpp.
#include "CanvasImage.h"

#include "BoardValues.h"
#include "DibHelpers.h"
#include "GlobalState.h"
#include "PathHelpers.h"
#include "PictureCache.h"
#include "PictureCheck.h"
#include "PictureRecord.h"
#include "RectFitting.h"
#include "Roles.h"
#include "SectionLoaders.h"
#include "ViewState.h"
#include "WorkFolders.h"

#include <cstdlib>
#include <cstring>

namespace {

// The board window's screen rectangle; without a board window the drawing area.
RECT BoardWindowRect()
{
    RECT r;
    HWND wnd = Roles::Board().GetBoardWindow();
    if (wnd == nullptr || !GetWindowRect(wnd, &r))
        GetDrawingAreaRect(r);
    return r;
}

RECT BoardClientRect()
{
    RECT r;
    HWND wnd = Roles::Board().GetBoardWindow();
    if (wnd == nullptr || !GetClientRect(wnd, &r))
        GetDrawingAreaRect(r);
    return r;
}

int Zoom()
{
    return gnZoomPercent > 0 ? gnZoomPercent : 100;
}

// A rectangle outline in the given pen and raster operation, with the DC's
// pen, brush and raster operation put back.
void DrawFrameOutline(HDC dc, int rop2, const RECT& r, int width, COLORREF color)
{
    HPEN pen = CreatePen(PS_SOLID, width, color);
    if (pen == nullptr)
        return;
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    int oldRop = SetROP2(dc, rop2);
    Rectangle(dc, r.left, r.top, r.right, r.bottom);
    SetROP2(dc, oldRop);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
}

// A foreground picture that covers the whole board window would hide the
// whiteboard frame: the frame is drawn again over it.
void DrawBoardFrameOver(HDC hdc, const CCanvasImage& image)
{
    const int mode = GetBoardMode();
    if (!gWhiteBoardFrame.Used || (mode != TransBoard && mode != WhiteBoard) || image.IsBackground())
        return;
    const RECT client = BoardClientRect();
    const RECT& r = image.m_rcRect;
    if (r.left <= client.left && r.top <= client.top && r.right >= client.right && r.bottom >= client.bottom)
        DrawFrameOutline(hdc, gWhiteBoardFrame.DrawStyle, client, gWhiteBoardFrame.Size, gWhiteBoardFrame.Color);
}

} // namespace

int ZoomValue(int value)
{
    return value * Zoom() / 100;
}

int UnzoomValue(int value)
{
    return value * 100 / Zoom();
}

CCanvasImage::CCanvasImage()
    : m_pNext(nullptr), m_hPictureData(nullptr), m_rcSource{0, 0, 0, 0}, m_rcRect{0, 0, 0, 0}, m_bExists(1),
      m_nRemoveStamp(-1), m_nZIndex(0), m_nLayerBits(0), m_bFrameShown(0), m_nDataSize(0), m_dwRop(0), m_nAngle(0),
      m_nUnrotatedWidth(0), m_nUnrotatedHeight(0), m_nPendingRotation(0), m_nFlipCode(0), m_bFromCache(0),
      m_bPreSelected(0), m_bPicked(0), m_nLeaderEndX(0), m_nLeaderEndY(0), m_nLeaderWidth(0), m_nHandleStyle(0),
      m_nCalloutId(0), m_nGroupId(0), m_bLocked(0), m_dExactRect{0.0, 0.0, 0.0, 0.0}, m_bInUse(0), m_bChanged{0, 0, 1},
      m_nStickyId(0), m_bSelected(0), m_nDataKind(PictureSourceDib)
{
}

CCanvasImage::~CCanvasImage()
{
    if (m_hPictureData != nullptr)
        GlobalFree(m_hPictureData);
}

// Copies the caller's block into one the picture owns and answers the natural
// size: a DIB's from its header (which must lie within the block), a picture
// file's from the decoded picture.
bool CCanvasImage::TakeBits(HGLOBAL source, int kind, int& width, int& height)
{
    if (source == nullptr)
        return false;
    const SIZE_T size = GlobalSize(source);
    const void* bits = GlobalLock(source);
    if (bits == nullptr)
        return false;
    bool sized = false;
    if (kind == PictureSourceFileBytes)
    {
        // Bytes the picture check refuses are not taken at all. Bytes that it
        // accepts but the decoder does not read keep a size of 0 x 0: their
        // record's rectangle still places them.
        sized = IsPictureAccepted(CheckPictureBytes(bits, size));
        if (!sized || !GetPictureBytesSize(bits, size, width, height))
            width = height = 0;
    }
    else if (IsPackedDibWithin(bits, size))
    {
        // A top-down DIB keeps its natural height.
        width = GetDibWidth(bits);
        height = std::abs(GetDibHeight(bits));
        sized = true;
    }
    HGLOBAL copy = nullptr;
    if (sized && size <= 0xFFFFFFFFu)
    {
        copy = GlobalAlloc(GHND, size);
        if (copy != nullptr)
        {
            void* to = GlobalLock(copy);
            std::memcpy(to, bits, size);
            GlobalUnlock(copy);
        }
    }
    GlobalUnlock(source);
    if (copy == nullptr)
        return false;
    m_hPictureData = copy;
    m_nDataSize = static_cast<DWORD>(size);
    m_nDataKind = kind == PictureSourceFileBytes ? PictureSourceFileBytes : PictureSourceDib;
    return true;
}

bool CCanvasImage::Setup(const PictureSetup& a)
{
    m_nZIndex = 0;
    int left = a.left, top = a.top, right = a.right, bottom = a.bottom;
    int unrotatedWidth = a.unrotatedWidth, unrotatedHeight = a.unrotatedHeight;
    if (!a.fromClipboard)
    {
        left = ScaleByZoom(left, 0);
        top = ScaleByZoom(top, 0);
        right = ScaleByZoom(right, 0);
        bottom = ScaleByZoom(bottom, 0);
        unrotatedWidth = ScaleByZoom(unrotatedWidth, 0);
        unrotatedHeight = ScaleByZoom(unrotatedHeight, 0);
    }

    int w = 0, h = 0;
    if (a.sourceKind < PictureSourceFile)
    {
        if (!TakeBits(a.pictureData, a.sourceKind, w, h))
            return false;
    }
    else
    {
        if (GetCachedPictureSize(a.sourcePath, a.workFileName, 0, w, h, 0, 0) < 0)
            return false;
        m_bFromCache = 1;
    }
    m_rcSource = RECT{0, 0, w, h};
    const RECT window = BoardWindowRect();

    m_nPendingRotation = a.pendingRotation;
    m_dwRop = a.rop;
    m_nFlipCode = a.flipCode;
    m_nGroupId = a.groupId;
    m_bLocked = 0;

    RECT r = {0, 0, 0, 0};
    switch (a.placement)
    {
    case PlaceFitView: {
        r = m_rcSource;
        OffsetRect(&r, UnzoomValue(gnScrollX), UnzoomValue(gnScrollY));
        RECT fitted = r;
        const bool background = a.layerBits == PICTURE_BACKGROUND_LAYER;
        if (a.fitMode == 0)
        {
            if (background)
                PlaceRectInBounds(r, window, fitted);
        }
        else if (a.fitMode == 1)
            FitRectInside(r, window, fitted);
        else if (a.fitMode == 2)
            FitRectPercent(r, window, fitted, 100);
        else if (a.fitMode == 3 || a.fitMode == 4)
            ScaleRectToFit(r, window, fitted, a.fitMode);
        else if (a.fitMode == 5)
            PlacePastedRect(r, window, fitted);
        else if (a.fitMode > 9)
            FitRectPercent(r, window, fitted, a.fitMode);
        r = fitted;
        if (background)
            OffsetRect(&r, gnScrollX, gnScrollY);
        break;
    }
    case PlaceGivenRect:
        if (right < 1 && bottom < 1)
        {
            right = left + w;
            bottom = top + h;
        }
        if (a.fromClipboard)
        {
            // Moved as every other pasted object is, by the paste under way.
            int16_t x1 = static_cast<int16_t>(left), y1 = static_cast<int16_t>(top);
            int16_t x2 = static_cast<int16_t>(right), y2 = static_cast<int16_t>(bottom);
            Roles::Board().OffsetPastedRect(&x1, &y1, &x2, &y2, 0);
            left = x1;
            top = y1;
            right = x2;
            bottom = y2;
        }
        r = RECT{left, top, right, bottom};
        if (!a.fromClipboard)
        {
            if (a.zIndex >= 0)
                m_nZIndex = a.zIndex;
            m_bLocked = BoardCurrentPen.lockValue != 0 ? 1 : 0;
        }
        break;
    case PlaceStampCentred:
        r = RECT{left - w / 2, top - h / 2, left + w / 2, top + h / 2};
        m_dwRop = SRCAND;
        break;
    case PlaceCascaded: {
        RECT natural = {left, top, left + w, top + h};
        NextCascadeRect(natural, window, r);
        break;
    }
    case PlaceStampTopLeft:
        r = RECT{left, top, left + w, top + h};
        m_dwRop = SRCAND;
        break;
    default:
        break;
    }
    m_rcRect = r;

    m_nLayerBits = a.layerBits;
    // A picture added while a note's ink is edited belongs to that note.
    m_nStickyId = BoardStickyState.editingStickyId;
    SetSelected(1);
    m_bExists = 1;
    m_nRemoveStamp = 0;
    m_strWorkFileName = a.workFileName != nullptr ? a.workFileName : "";
    m_strSourcePath = a.sourcePath != nullptr ? a.sourcePath : "";

    if (unrotatedWidth >= 1 && unrotatedHeight >= 1)
    {
        m_nAngle = a.angle;
        m_nUnrotatedWidth = unrotatedWidth;
        m_nUnrotatedHeight = unrotatedHeight;
    }
    else
    {
        m_nAngle = 0;
        m_nUnrotatedWidth = r.right - r.left;
        m_nUnrotatedHeight = r.bottom - r.top;
    }
    SetChanged();
    // A pasted picture is not drawn here: the paste draws the board once
    // when all its objects are in. Drawing each picture (and its frame,
    // which counts the whole selection) as it came made a paste's time grow
    // with the square of its size.
    return true;
}

void CCanvasImage::Draw(HDC hdc, int selectedOnly)
{
    if ((selectedOnly && !m_bSelected) || !IsBoardVisible() || IsAbsent() || hdc == nullptr)
        return;
    if ((gnDrawPhase == 1 && m_bSelected) || (gnDrawPhase == 2 && !m_bSelected))
        return;
    RECT z;
    GetRect(z, 0);
    DrawCachedPicture(hdc, m_strSourcePath, m_strWorkFileName, 0, z.left - gnDrawOffsetX, z.top - gnDrawOffsetY,
                      z.right - z.left, z.bottom - z.top, ZoomValue(m_nUnrotatedWidth), ZoomValue(m_nUnrotatedHeight),
                      m_dwRop == SRCAND, m_nAngle, 0, m_dwRop);

    DrawBoardFrameOver(hdc, *this);
}

void CCanvasImage::DrawScaled(HDC hdc, int srcLeft, int srcTop, int srcRight, int srcBottom, int dstLeft, int dstTop,
                              int dstRight, int dstBottom, int scaled)
{
    if (!IsBoardVisible() || IsAbsent() || hdc == nullptr)
        return;
    int left, top, width, height, drawWidth, drawHeight;
    if (scaled)
    {
        if (srcRight == srcLeft || srcBottom == srcTop)
            return;
        const float sx = static_cast<float>(dstRight - dstLeft) / static_cast<float>(srcRight - srcLeft);
        const float sy = static_cast<float>(dstBottom - dstTop) / static_cast<float>(srcBottom - srcTop);
        left = static_cast<int>(sx * (m_rcRect.left - srcLeft) + 0.5f);
        top = static_cast<int>(sy * (m_rcRect.top - srcTop) + 0.5f);
        width = static_cast<int>(sx * (m_rcRect.right - m_rcRect.left) + 0.5f);
        height = static_cast<int>(sy * (m_rcRect.bottom - m_rcRect.top) + 0.5f);
        drawWidth = static_cast<int>(sx * m_nUnrotatedWidth + 0.5f);
        drawHeight = static_cast<int>(sy * m_nUnrotatedHeight + 0.5f);
    }
    else
    {
        left = m_rcRect.left - srcLeft + 15;
        top = m_rcRect.top - srcTop + 15;
        width = m_rcRect.right - m_rcRect.left;
        height = m_rcRect.bottom - m_rcRect.top;
        drawWidth = m_nUnrotatedWidth;
        drawHeight = m_nUnrotatedHeight;
    }
    DrawCachedPicture(hdc, m_strSourcePath, m_strWorkFileName, 0, left, top, width, height, drawWidth, drawHeight,
                      m_dwRop == SRCAND, m_nAngle, 0, m_dwRop);

    DrawBoardFrameOver(hdc, *this);
}

void CCanvasImage::GetRect(RECT& rect, int mode) const
{
    if (mode == 1)
        rect = m_rcRect;
    else if (mode == 0)
        rect = RECT{ZoomValue(m_rcRect.left), ZoomValue(m_rcRect.top), ZoomValue(m_rcRect.right),
                    ZoomValue(m_rcRect.bottom)};
}

int CCanvasImage::GetSize(int& width, int& height, int selectedOnly) const
{
    if (selectedOnly && !m_bSelected)
        return -1;
    width = ZoomValue(m_nUnrotatedWidth);
    height = ZoomValue(m_nUnrotatedHeight);
    return m_nAngle;
}

bool CCanvasImage::IsActive() const
{
    return m_nStickyId == BoardStickyState.editingStickyId && HasData() && m_bExists == 1;
}

int CCanvasImage::UnionBounds(int& left, int& top, int& right, int& bottom, int margin, int selection) const
{
    (void)margin;
    if (!HasData() || m_bExists != 1 || (selection == 1 && !m_bSelected))
        return 0;
    GrowRectBySegment(m_rcRect.left, m_rcRect.top, m_rcRect.right, m_rcRect.bottom, left, top, right, bottom, 0, false);
    if (m_nLeaderWidth > 0)
        GrowRectByPoint(m_nLeaderEndX, m_nLeaderEndY, left, top, right, bottom, 0, false);
    return 1;
}

void CCanvasImage::AppendFileName(CStringArray& names) const
{
    if (!m_strWorkFileName.IsEmpty())
        names.Add(m_strWorkFileName);
}

void CCanvasImage::CopyFileToNewName(CStringArray& oldNames, CStringArray& newNames)
{
    if (m_strWorkFileName.IsEmpty())
        return;
    const CString target = FindFreeEditPageFilePath(PageFilePicture);
    if (target.IsEmpty())
        return;
    CopyFileA(GetWorkTempFile(m_strWorkFileName), target, FALSE);
    oldNames.Add(m_strWorkFileName);
    m_strWorkFileName = GetFileNameOfPath(target);
    newNames.Add(m_strWorkFileName);
}
