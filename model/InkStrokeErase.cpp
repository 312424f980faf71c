// Erasing and removal of a stroke's points, and turning them back by stamp.
#include "InkStroke.h"

#include "BoardValues.h"
#include "InkStrokePage.h"
#include "UndoHistory.h"
#include "ViewState.h"
#include "RectFitting.h"

#include <climits>

namespace {

// Points of a step taken back before the stamps restarted: hidden for good,
// and never equal to the negation of a stamp in use.
const int16_t kDeadInsertStamp = INT16_MIN;

bool Erased(const InkPoint& p)
{
    return p.erased != 0;
}

} // namespace

bool CInkStroke::IsInHiddenLayer() const
{
    int mask = BoardSelectionState.visibleLayerMask;
    return mask > 0 && m_nLayerBits > 0 && (mask & m_nLayerBits) == 0;
}

void CInkStroke::ClearSelectionState()
{
    m_bMarkersShown = 0;
    m_bSelected = 0;
    m_bPreSelected = 0;
}

bool CInkStroke::EraseInRect(int left, int top, int right, int bottom, int stamp, bool* lonePointsErased)
{
    if (lonePointsErased != nullptr)
        *lonePointsErased = false;
    if (!IsVisible(true) || IsInHiddenLayer() || m_bLocked == 1)
        return false;

    int grow = GetScaledPenWidth(m_nPenWidth) / 2;
    RECT r = {left - grow, top - grow, right + grow, bottom + grow};
    const int16_t stored = static_cast<int16_t>(stamp);
    bool hit = false;
    for (InkPoint& p : m_points)
    {
        if (p.erased != 0)
            continue;
        POINT pt = {ScaleCoordInt(p.x, 0), ScaleCoordInt(p.y, 1)};
        if (PtInRect(&r, pt))
        {
            p.erased = 1;
            p.eraseStamp = stored;
            hit = true;
        }
    }

    // A visible point left alone between points erased without a stamp cannot
    // be drawn as a line; it goes with this step.
    bool lone = false;
    const int n = GetPointCount();
    auto erasedUnstamped = [&](int i) { return Erased(m_points[i]) && m_points[i].eraseStamp == 0; };
    auto visibleUnstamped = [&](int i) { return m_points[i].erased == 0 && m_points[i].eraseStamp == 0; };
    auto eraseLone = [&](int i) {
        m_points[i].erased = 1;
        m_points[i].eraseStamp = stored;
        lone = true;
    };
    if (n >= 2)
    {
        if (visibleUnstamped(0) && erasedUnstamped(1))
            eraseLone(0);
        if (visibleUnstamped(n - 1) && erasedUnstamped(n - 2))
            eraseLone(n - 1);
        for (int i = 1; i < n - 1; ++i)
        {
            if (visibleUnstamped(i) && erasedUnstamped(i - 1) && erasedUnstamped(i + 1))
                eraseLone(i);
        }
    }
    if (hit || lone)
        SetChanged();
    if (lonePointsErased != nullptr)
        *lonePointsErased = lone;
    return hit;
}

int CInkStroke::RemoveStroke(int stamp, int layerNumber, int selectedOnly)
{
    if (!IsVisible(false))
        return 0;
    if (selectedOnly && !m_bSelected)
        return 1;
    if (m_nStickyId != BoardStickyState.editingStickyId)
        return m_nStickyId;
    int layer = TestFlagBit(m_nLayerBits, layerNumber);
    if (layer < 0)
        return layer;
    if (layer == 0 && IsInHiddenLayer())
        return m_nLayerBits;
    const int16_t stored = static_cast<int16_t>(stamp);
    for (InkPoint& p : m_points)
    {
        if (p.erased == 0)
        {
            p.erased = 1;
            p.eraseStamp = stored;
        }
    }
    ClearSelectionState();
    SetChanged();
    return GetPointCount();
}

void CInkStroke::UndoEraseByStamp(int stamp)
{
    if (!IsVisible(false))
        return;
    bool changed = false;
    for (InkPoint& p : m_points)
    {
        // Points cut in by this step or a later one disappear with it.
        if (p.insertStamp >= stamp)
        {
            p.insertStamp = static_cast<int16_t>(-stamp);
            changed = true;
        }
        if (p.eraseStamp == stamp)
        {
            p.erased = 0;
            changed = true;
        }
    }
    if (changed)
        SetChanged();
}

void CInkStroke::RedoEraseByStamp(int stamp)
{
    if (!IsVisible(false))
        return;
    bool changed = false;
    for (InkPoint& p : m_points)
    {
        if (p.insertStamp == -stamp)
        {
            p.insertStamp = static_cast<int16_t>(stamp);
            changed = true;
        }
        if (p.eraseStamp == stamp)
        {
            p.erased = 1;
            changed = true;
        }
    }
    if (changed)
        SetChanged();
}

int CInkStroke::SetErasedByStamp(int stamp, int unerase)
{
    if (!IsVisible(false))
        return 0;
    bool changed = false;
    for (InkPoint& p : m_points)
    {
        if (p.eraseStamp == stamp)
        {
            p.erased = unerase ? 0 : 1;
            changed = true;
        }
    }
    if (changed)
        SetChanged();
    return GetPointCount();
}

int CInkStroke::SetAllErased(int16_t erased)
{
    if (!IsVisible(false))
        return 0;
    for (InkPoint& p : m_points)
        p.erased = erased;
    ClearSelectionState();
    SetChanged();
    return GetPointCount();
}

int CInkStroke::UnerasePoints()
{
    return SetAllErased(0);
}

int CInkStroke::ErasePoints()
{
    return SetAllErased(1);
}

void CInkStroke::ForgetStamps()
{
    for (InkPoint& p : m_points)
    {
        p.eraseStamp = 0;
        if (p.insertStamp > 0)
            p.insertStamp = 0;
        else if (p.insertStamp < 0)
            p.insertStamp = kDeadInsertStamp;
    }
}

void CInkStroke::SetScaleOffset(double offsetX, double offsetY, double scaleX, double scaleY)
{
    if ((m_dScaleX <= 0 && m_dScaleY <= 0) || scaleX <= 0 || scaleY <= 0)
        return;
    m_dOffsetX = offsetX;
    m_dOffsetY = offsetY;
    m_dScaleX = scaleX;
    m_dScaleY = scaleY;
    SetChanged();
}

bool CInkStroke::RecreateRuns(CInkStrokePage& page, int pageIndex, int stamp)
{
    BoardCurrentPen.style = m_nPenStyle;
    BoardCurrentPen.type = m_nPenType;
    BoardCurrentPen.width = m_nPenWidth;
    BoardCurrentPen.color = m_crPenColor;
    BoardCurrentPen.rop = m_nRop;
    BoardCurrentPen.outlineWidth = m_nOutlineWidth;
    BoardCurrentPen.outlineColor = m_crOutlineColor;
    BoardCurrentPen.outlineRop = m_nOutlineRop;
    BoardCurrentPen.stickyId = m_nStickyId;
    BoardCurrentPen.measureKind = m_nMeasureKind;

    const int zoom = gnZoomPercent;
    const int z0 = m_nZoomAtCreation != 0 ? m_nZoomAtCreation : 100;
    auto add = [&](const InkPoint& p, int isMove, int isEnd) {
        page.AddStroke(pageIndex, nullptr, p.x * zoom / z0, p.y * zoom / z0, isMove, isEnd, 0, 0, 1);
    };
    auto closeRun = [&](const InkPoint& last) {
        BoardCurrentPen.pressure = last.pressure;
        add(last, 0, 1);
        RecordUndo(203, "インク", page.GetCount(pageIndex) - 1);
    };

    bool any = false;
    int lastVisible = -1;
    const int n = GetPointCount();
    for (int i = 0; i < n; ++i)
    {
        const InkPoint& p = m_points[i];
        BoardCurrentPen.pressure = p.pressure;
        if (p.erased == 0)
        {
            if (lastVisible < 0)
            {
                add(p, 0, 0);
                page.SetScaleOffset(pageIndex, m_dOffsetX, m_dOffsetY, m_dScaleX, m_dScaleY, -1, 0);
                any = true;
            }
            else
            {
                add(p, 1, 0);
            }
            lastVisible = i;
        }
        else if (lastVisible >= 0)
        {
            closeRun(m_points[lastVisible]);
            lastVisible = -1;
        }
    }
    if (lastVisible >= 0)
        closeRun(m_points[lastVisible]);

    const int16_t stored = static_cast<int16_t>(stamp);
    for (InkPoint& p : m_points)
    {
        if (p.erased == 0)
        {
            p.erased = 1;
            p.eraseStamp = stored;
        }
    }
    ClearSelectionState();
    SetChanged();
    return any;
}
