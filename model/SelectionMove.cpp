#include "SelectionMove.h"

#include "BoardValues.h"
#include "CanvasFigure.h"
#include "CanvasImage.h"
#include "FigureDrawing.h"
#include "FigureRecord.h"
#include "InkStroke.h"
#include "PageDataManager.h"
#include "Roles.h"
#include "StrokeDrawing.h"
#include "UndoHistory.h"
#include "ViewState.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace {

// Sticky notes whose ink move is already recorded by the MoveSelection that
// runs: each note gets one step however many of its strokes move, so that
// its undo moves the note's ink once.
std::set<int> gMoveRecordedNotes;

const int kOpImageGeometry = 210;
const int kOpFigureGeometry = 211;
const int kOpFigureLeader = 232;
const int kOpStickyInkMove = 233;
const int kOpInkMove = 234;
const int kOpTextHeight = 236;

bool MoveHasArea(const RECT& r)
{
    return r.right > r.left && r.bottom > r.top;
}

int MoveZoom()
{
    return gnZoomPercent > 0 ? gnZoomPercent : 100;
}

RECT MoveAtHundred(const RECT& r)
{
    const int z = MoveZoom();
    return RECT{r.left * 100 / z, r.top * 100 / z, r.right * 100 / z, r.bottom * 100 / z};
}

// One axis of the mapping of a rectangle onto another (at 100 %).
struct MoveAxis
{
    double from, to, ratio;
    double Map(double v) const { return ratio * (v - from) + to; }
};

MoveAxis MoveAxisX(const RECT& a, const RECT& b)
{
    return MoveAxis{static_cast<double>(a.left), static_cast<double>(b.left),
                    static_cast<double>(b.right - b.left) / (a.right - a.left)};
}

MoveAxis MoveAxisY(const RECT& a, const RECT& b)
{
    return MoveAxis{static_cast<double>(a.top), static_cast<double>(b.top),
                    static_cast<double>(b.bottom - b.top) / (a.bottom - a.top)};
}

HDC MovePreviewDC()
{
    return Roles::Board().GetDrawingDC();
}

} // namespace

// ---------------------------------------------------------------------------
// The page

void CPageDataManager::MoveSelection(int page, const RECT& oldRect, const RECT& newRect, int mode)
{
    gMoveRecordedNotes.clear();
    // The preview draws the objects where the page shows them.
    const int savedX = gnDrawOffsetX, savedY = gnDrawOffsetY;
    gnDrawOffsetX = gnScrollX;
    gnDrawOffsetY = gnScrollY;
    // A preview step draws every moved stroke: on one GDI+ surface for the
    // step, not one made and dropped for each stroke.
    const HDC preview = gnDrawPhase == 2 && mode != MoveUnrecorded ? MovePreviewDC() : nullptr;
    CStrokeGraphicsScope scope(preview);
    if (const CCanvasImageList* images = m_pImages->GetPageList(page))
    {
        int n = 0;
        for (CCanvasImage* p = images->GetHead(); p != nullptr; p = p->m_pNext, ++n)
            p->MoveToRect(oldRect, newRect, n, mode);
    }
    CStrokeGraphicsScope::RestoreDcPen(preview);
    if (const CCanvasFigureList* figures = m_pFigures != nullptr ? m_pFigures->GetPageList(page) : nullptr)
    {
        int n = 0;
        for (CCanvasFigure* p = figures->GetHead(); p != nullptr; p = p->m_pNext, ++n)
            p->MoveToRect(oldRect, newRect, n, mode);
    }
    if (const CInkStrokeList* ink = m_pInk->GetPageList(page))
    {
        int n = 0;
        for (CInkStroke* s = ink->GetHead(); s != nullptr; s = s->m_pNext, ++n)
            s->MoveToRect(oldRect, newRect, n, mode);
    }
    gnDrawOffsetX = savedX;
    gnDrawOffsetY = savedY;
}

void RestoreStickyInkPosition(CPageDataManager& board, int page, int stickyId, const RECT& from, const RECT& to)
{
    board.DeselectAll(page);
    if (const CInkStrokeList* ink = board.m_pInk->GetPageList(page))
    {
        for (CInkStroke* s = ink->GetHead(); s != nullptr; s = s->m_pNext)
        {
            if (s->m_nStickyId == stickyId && s->m_bExists == 1)
                s->m_bSelected = 1;
        }
    }
    board.MoveSelection(page, from, to, MoveUnrecorded);
    board.DeselectAll(page);
}

// ---------------------------------------------------------------------------
// Strokes: their offset (1/100 page units) and scale (percent) change, the
// points stay.

void CInkStroke::MoveToRect(const RECT& oldRect, const RECT& newRect, int index, int mode)
{
    if (!m_bSelected || !MoveHasArea(oldRect) || !MoveHasArea(newRect))
        return;
    const double ow = oldRect.right - oldRect.left, oh = oldRect.bottom - oldRect.top;
    const double nw = newRect.right - newRect.left, nh = newRect.bottom - newRect.top;
    const double oldOX = m_dOffsetX, oldOY = m_dOffsetY, oldSX = m_dScaleX, oldSY = m_dScaleY;
    double sx = oldSX * nw / ow, sy = oldSY * nh / oh;
    if (sx < 1 || sy < 1)
        sx = sy = 1.0;
    const int z = MoveZoom();
    m_dOffsetX = nw * (oldOX - oldRect.left * 10000 / z) / ow + newRect.left * 10000 / z;
    m_dOffsetY = nh * (oldOY - oldRect.top * 10000 / z) / oh + newRect.top * 10000 / z;
    m_dScaleX = sx;
    m_dScaleY = sy;
    SetChanged();
    if (mode == MoveUnrecorded)
        return;
    if (gnDrawPhase == 2)
    {
        if (HDC dc = MovePreviewDC())
        {
            // A sticky note's ink shows only in its note's scope.
            const int editing = BoardStickyState.editingStickyId;
            if (editing == 0 && m_nStickyId > 0)
                BoardStickyState.editingStickyId = m_nStickyId;
            DrawInkStrokePasses(*this, dc, 0, 0, 0, 0);
            BoardStickyState.editingStickyId = editing;
        }
        m_dOffsetX = oldOX;
        m_dOffsetY = oldOY;
        m_dScaleX = oldSX;
        m_dScaleY = oldSY;
        return;
    }
    if (m_nStickyId > 0 && BoardStickyState.editingStickyId == 0)
    {
        if (gMoveRecordedNotes.insert(m_nStickyId).second)
            RecordUndo(kOpStickyInkMove, "付箋インクの移動", m_nStickyId, newRect, oldRect);
        return;
    }
    const RECT now = {static_cast<LONG>(m_dOffsetX), static_cast<LONG>(m_dOffsetY), static_cast<LONG>(m_dScaleX),
                      static_cast<LONG>(m_dScaleY)};
    const RECT before = {static_cast<LONG>(oldOX), static_cast<LONG>(oldOY), static_cast<LONG>(oldSX),
                         static_cast<LONG>(oldSY)};
    RecordUndo(kOpInkMove, "インクの移動", index, now, before);
}

// ---------------------------------------------------------------------------
// Figures: the bounds, the size values and the record's own geometry fields.

void CCanvasFigure::MoveToRect(const RECT& oldRect, const RECT& newRect, int index, int mode)
{
    if (!m_bSelected || !HoldsRecord() || m_bExists == 0)
        return;
    const uint16_t tag = GetTag();
    const bool text = IsTextFigure(tag);
    SetDirty();
    // The sticky note that its members follow has moved already.
    if (mode == MoveFollowingNote && text && m_record.GetU8(FIG_TEXT_STICKY_STATE) == 2)
        return;
    if (tag == DbsCIDPolyLine)
    {
        MovePolyline(oldRect, newRect, index);
        return;
    }
    const RECT a = MoveAtHundred(oldRect), b = MoveAtHundred(newRect);
    if (!MoveHasArea(a) || !MoveHasArea(b))
        return;
    // Text that fits its box is measured again; without text it stays.
    const bool measured = tag == FigureText || (tag == FigureTextBox && m_record.GetU8(FIG_TEXT_LAYOUT) == 1);
    if (measured && LockText()[0] == '\0')
    {
        UnlockText();
        return;
    }
    if (measured)
        UnlockText();

    const PageRecord savedRecord = m_record;
    int savedBounds[4];
    double savedD[4];
    std::memcpy(savedBounds, m_nBounds, sizeof(savedBounds));
    std::memcpy(savedD, m_dBoundsF, sizeof(savedD));
    const double savedWidth = m_dWidthF, savedFrameW = m_dFrameWidthF, savedFrameH = m_dFrameHeightF;
    const int sizesBefore[4] = {tag == FigurePath ? m_record.GetS16(FIG_PATH_ANGLE) : -1,
                                tag == FigurePath ? static_cast<int>(m_dFrameWidthF) : -1,
                                tag == FigurePath ? static_cast<int>(m_dFrameHeightF) : -1,
                                text ? m_record.GetS16(FIG_TEXT_FONT_HEIGHT) : static_cast<int>(m_dWidthF)};

    const MoveAxis mx = MoveAxisX(a, b), my = MoveAxisY(a, b);
    double x1 = mx.Map(m_dBoundsF[0]), y1 = my.Map(m_dBoundsF[1]);
    double x2 = x1 + mx.ratio * (m_dBoundsF[2] - m_dBoundsF[0]);
    double y2 = y1 + my.ratio * (m_dBoundsF[3] - m_dBoundsF[1]);
    if (!text)
        m_dWidthF = std::max(1.0, m_dWidthF * mx.ratio);
    const int16_t ix1 = static_cast<int16_t>(x1), iy1 = static_cast<int16_t>(y1);
    const int16_t ix2 = static_cast<int16_t>(x2), iy2 = static_cast<int16_t>(y2);
    const int16_t size = static_cast<int16_t>(m_dWidthF);

    switch (FigureFamilyOf(tag))
    {
    case FigureFamily::Line:
        m_record.SetS16(FIG_LINE_X1, ix1);
        m_record.SetS16(FIG_LINE_Y1, iy1);
        m_record.SetS16(FIG_LINE_X2, ix2);
        m_record.SetS16(FIG_LINE_Y2, iy2);
        m_record.SetS16(FIG_LINE_WIDTH, size);
        break;
    case FigureFamily::Ellipse: {
        const int16_t rx = static_cast<int16_t>((x2 - x1) * 0.5), ry = static_cast<int16_t>((y2 - y1) * 0.5);
        m_record.SetS16(FIG_ELLIPSE_RADIUS_X, rx);
        m_record.SetS16(FIG_ELLIPSE_RADIUS_Y, ry);
        m_record.SetS16(FIG_ELLIPSE_CENTRE_X, static_cast<int16_t>(ix1 + rx));
        m_record.SetS16(FIG_ELLIPSE_CENTRE_Y, static_cast<int16_t>(iy1 + ry));
        m_record.SetS16(FIG_ELLIPSE_WIDTH, size);
        break;
    }
    case FigureFamily::Rectangle:
    case FigureFamily::Path:
        m_record.SetS16(FIG_RECT_LEFT, ix1);
        m_record.SetS16(FIG_RECT_TOP, iy1);
        m_record.SetS16(FIG_RECT_RIGHT, ix2);
        m_record.SetS16(FIG_RECT_BOTTOM, iy2);
        m_record.SetS16(FIG_RECT_WIDTH, size);
        if (tag != FigureRectangle)
        {
            m_dFrameWidthF *= mx.ratio;
            m_dFrameHeightF *= my.ratio;
            m_record.SetS16(FIG_PATH_FRAME_WIDTH, static_cast<int16_t>(m_dFrameWidthF));
            m_record.SetS16(FIG_PATH_FRAME_HEIGHT, static_cast<int16_t>(m_dFrameHeightF));
        }
        break;
    case FigureFamily::Text: {
        const int oldHeight = m_record.GetS16(FIG_TEXT_FONT_HEIGHT);
        const int height = static_cast<int>(oldHeight * my.ratio);
        m_record.SetS16(FIG_TEXT_FONT_HEIGHT, static_cast<int16_t>(height));
        m_dWidthF = height;
        if (measured)
        {
            int w = 0, h = 0;
            MeasureText(LockText(), w, h);
            UnlockText();
            x2 = x1 + (gnZoomPercent > 0 ? w * 100 / gnZoomPercent : w);
            y2 = y1 + (gnZoomPercent > 0 ? h * 100 / gnZoomPercent : h);
            if (gnDrawPhase != 2)
                RecordUndo(kOpTextHeight, "文字の属性変更", index, RECT{height, 0, 0, 0}, RECT{oldHeight, 0, 0, 0});
        }
        m_record.SetS16(FIG_TEXT_LEFT, ix1);
        m_record.SetS16(FIG_TEXT_TOP, iy1);
        m_record.SetS16(FIG_TEXT_RIGHT, static_cast<int16_t>(x2));
        m_record.SetS16(FIG_TEXT_BOTTOM, static_cast<int16_t>(y2));
        if (m_record.GetU8(FIG_TEXT_LEADER_WIDTH) != 0)
        {
            const int lx = m_record.GetS32(FIG_TEXT_LEADER_X), ly = m_record.GetS32(FIG_TEXT_LEADER_Y);
            const int nx = static_cast<int>(mx.Map(lx)), ny = static_cast<int>(my.Map(ly));
            m_record.SetS32(FIG_TEXT_LEADER_X, nx);
            m_record.SetS32(FIG_TEXT_LEADER_Y, ny);
            if (gnDrawPhase != 2)
                RecordUndo(kOpFigureLeader, "図形の引出線", index, RECT{nx, ny, 0, 0}, RECT{lx, ly, 0, 0});
        }
        break;
    }
    default:
        break;
    }
    m_dBoundsF[0] = x1;
    m_dBoundsF[1] = y1;
    m_dBoundsF[2] = x2;
    m_dBoundsF[3] = y2;
    for (int i = 0; i < 4; ++i)
        m_nBounds[i] = static_cast<int16_t>(m_dBoundsF[i]);

    if (gnDrawPhase == 2)
    {
        if (HDC dc = MovePreviewDC())
            DrawListedFigure(this, dc, 0);
        m_record = savedRecord;
        std::memcpy(m_nBounds, savedBounds, sizeof(savedBounds));
        std::memcpy(m_dBoundsF, savedD, sizeof(savedD));
        m_dWidthF = savedWidth;
        m_dFrameWidthF = savedFrameW;
        m_dFrameHeightF = savedFrameH;
        return;
    }
    if (mode == MoveUnrecorded)
        return;
    const int sizesAfter[4] = {sizesBefore[0], tag == FigurePath ? static_cast<int>(m_dFrameWidthF) : -1,
                               tag == FigurePath ? static_cast<int>(m_dFrameHeightF) : -1,
                               text ? m_record.GetS16(FIG_TEXT_FONT_HEIGHT) : static_cast<int>(m_dWidthF)};
    const RECT now = {m_nBounds[0], m_nBounds[1], m_nBounds[2], m_nBounds[3]};
    const RECT before = {savedBounds[0], savedBounds[1], savedBounds[2], savedBounds[3]};
    RecordUndoRects(kOpFigureGeometry, "図形の選択", index, now, before,
                    RECT{sizesAfter[0], sizesAfter[1], sizesAfter[2], sizesAfter[3]},
                    RECT{sizesBefore[0], sizesBefore[1], sizesBefore[2], sizesBefore[3]});
}

// ---------------------------------------------------------------------------
// Pictures: the rectangle and the unturned size; the angle stays.

void CCanvasImage::MoveToRect(const RECT& oldRect, const RECT& newRect, int index, int mode)
{
    if (!m_bSelected || IsAbsent())
        return;
    const RECT a = MoveAtHundred(oldRect), b = MoveAtHundred(newRect);
    if (!MoveHasArea(a) || !MoveHasArea(b))
        return;
    // The exact rectangle follows the stored one wherever that was set
    // without it.
    const LONG stored[4] = {m_rcRect.left, m_rcRect.top, m_rcRect.right, m_rcRect.bottom};
    for (int i = 0; i < 4; ++i)
    {
        if (static_cast<LONG>(m_dExactRect[i]) != stored[i])
        {
            SaveExactRect();
            break;
        }
    }
    const RECT oldStored = m_rcRect;
    double oldExact[4];
    std::memcpy(oldExact, m_dExactRect, sizeof(oldExact));
    const int oldW = m_nUnrotatedWidth, oldH = m_nUnrotatedHeight;
    const MoveAxis mx = MoveAxisX(a, b), my = MoveAxisY(a, b);
    const double x1 = mx.Map(m_dExactRect[0]), y1 = my.Map(m_dExactRect[1]);
    m_dExactRect[2] = x1 + mx.ratio * (m_dExactRect[2] - m_dExactRect[0]);
    m_dExactRect[3] = y1 + my.ratio * (m_dExactRect[3] - m_dExactRect[1]);
    m_dExactRect[0] = x1;
    m_dExactRect[1] = y1;
    m_rcRect = RECT{static_cast<LONG>(m_dExactRect[0]), static_cast<LONG>(m_dExactRect[1]),
                    static_cast<LONG>(m_dExactRect[2]), static_cast<LONG>(m_dExactRect[3])};
    m_nUnrotatedWidth = static_cast<int>(oldW * mx.ratio);
    m_nUnrotatedHeight = static_cast<int>(oldH * my.ratio);
    SetChanged();
    if (gnDrawPhase == 2)
    {
        if (HDC dc = MovePreviewDC())
            Draw(dc, 0);
        m_rcRect = oldStored;
        std::memcpy(m_dExactRect, oldExact, sizeof(oldExact));
        m_nUnrotatedWidth = oldW;
        m_nUnrotatedHeight = oldH;
        return;
    }
    if (mode == MoveUnrecorded)
        return;
    RecordUndoRects(kOpImageGeometry, "画像の選択", index, m_rcRect, oldStored,
                    RECT{m_nAngle, m_nUnrotatedWidth, m_nUnrotatedHeight, 0}, RECT{m_nAngle, oldW, oldH, 0});
}
