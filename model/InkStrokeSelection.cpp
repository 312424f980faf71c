// Selection flags, hit testing, bounds and the XOR feedback of a stroke.
#include "InkStroke.h"

#include "BoardValues.h"
#include "CrossFigure.h"
#include "RectFitting.h"
#include "SelectionMarkers.h"
#include "ViewState.h"

#include <cmath>

namespace {

bool LayerMaskPasses(int mask, int layerBits)
{
    return mask < 1 || layerBits < 1 || (mask & layerBits) != 0;
}

// Marker spacing along a stroke, in screen pixels.
const double kMarkerSpacing = 50.0;

} // namespace

bool CInkStroke::IsSelectable() const
{
    return BoardSelectionState.selectionAllowed &&
           LayerMaskPasses(BoardSelectionState.visibleLayerMask, m_nLayerBits) &&
           LayerMaskPasses(BoardSelectionState.activeLayerMask, m_nLayerBits);
}

void CInkStroke::SetSelected(bool want)
{
    m_bSelected = (want && IsSelectable()) ? 1 : 0;
}

void CInkStroke::SetPreSelected(bool want)
{
    m_bPreSelected = (want && IsSelectable()) ? 1 : 0;
}

bool CInkStroke::GetVisibleBounds(RECT& out)
{
    if ((gnDrawPhase == 1 && m_bSelected) || (gnDrawPhase == 2 && !m_bSelected))
        return false;
    if (!IsVisible(true))
        return false;
    bool any = false;
    RECT box = {0, 0, 0, 0};
    for (const InkPoint& p : m_points)
    {
        if (p.erased >= 1)
            continue;
        int x = ScaleCoordInt(p.x, 0);
        int y = ScaleCoordInt(p.y, 1);
        if (!any)
        {
            box = RECT{x, y, x, y};
            any = true;
            continue;
        }
        box.left = x < box.left ? x : box.left;
        box.top = y < box.top ? y : box.top;
        box.right = x > box.right ? x : box.right;
        box.bottom = y > box.bottom ? y : box.bottom;
    }
    if (any)
    {
        m_rcBounds = box;
        out = box;
    }
    return any;
}

bool CInkStroke::UnionBounds(int& left, int& top, int& right, int& bottom, int margin, int zoomed,
                             int selectedOnly) const
{
    if (!IsVisible(false) || IsInHiddenLayer() || (selectedOnly == 1 && !m_bSelected))
        return false;
    const double divisor = zoomed ? (m_nZoomAtCreation != 0 ? m_nZoomAtCreation : 100) : 100.0;
    const int width = m_nPenWidth > m_nOutlineWidth ? m_nPenWidth : m_nOutlineWidth;
    bool any = false;
    for (const InkPoint& p : m_points)
    {
        if (p.erased != 0)
            continue;
        int x = static_cast<int>(m_dScaleX * p.x / divisor + m_dOffsetX / 100.0);
        int y = static_cast<int>(m_dScaleY * p.y / divisor + m_dOffsetY / 100.0);
        GrowRectByPoint(x, y, left, top, right, bottom, width, margin != 0);
        any = true;
    }
    return any;
}

bool CInkStroke::HitStroke(int x, int y) const
{
    if (m_bExists != 1 || m_nStickyId != BoardStickyState.editingStickyId || !IsSelectable())
        return false;
    const int tolerance = GetScaledPenWidth(m_nPenWidth) / 2 + BoardSelectionState.hitTolerance;
    auto inSquare = [&](int px, int py) { return std::abs(px - x) <= tolerance && std::abs(py - y) <= tolerance; };
    const int n = GetPointCount();
    for (int i = 0; i + 1 < n; ++i)
    {
        const InkPoint& a = m_points[i];
        const InkPoint& b = m_points[i + 1];
        if (a.erased != 0 || b.erased != 0)
            continue;
        int ax = ScaleCoordInt(a.x, 0), ay = ScaleCoordInt(a.y, 1);
        int bx = ScaleCoordInt(b.x, 0), by = ScaleCoordInt(b.y, 1);
        // A segment that lies wholly inside the tolerance square crosses none of
        // its sides; a short stroke under the pointer is still a hit.
        if (inSquare(ax, ay) || inSquare(bx, by))
            return true;
        POINT probe = {x, y};
        if (SegmentNearPoint(probe, ax, ay, bx, by, tolerance))
            return true;
    }
    return false;
}

void CInkStroke::DrawVertexMarkers(HDC hdc)
{
    const int n = GetPointCount();
    if (hdc == nullptr || n == 0)
        return;
    const int half = BoardSelectionState.handleSize * 6 / 10;
    int px = ScaleCoordInt(m_points[0].x, 0);
    int py = ScaleCoordInt(m_points[0].y, 1);
    DrawXorMarkerAt(hdc, px, py, TRUE, half);
    double run = 0.0;
    for (int i = 0; i + 2 < n; ++i)
    {
        int qx = ScaleCoordInt(m_points[i + 1].x, 0);
        int qy = ScaleCoordInt(m_points[i + 1].y, 1);
        run += std::sqrt(static_cast<double>(qx - px) * (qx - px) + static_cast<double>(qy - py) * (qy - py));
        if (run >= kMarkerSpacing)
        {
            DrawXorMarkerAt(hdc, qx, qy, TRUE, half);
            run = 0.0;
        }
        px = qx;
        py = qy;
    }
    if (n > 1)
        DrawXorMarkerAt(hdc, ScaleCoordInt(m_points[n - 1].x, 0), ScaleCoordInt(m_points[n - 1].y, 1), TRUE, half);
}

void CInkStroke::HideVertexMarkers(HDC hdc, bool redraw)
{
    // Drawing the same markers again takes them away.
    if (redraw && m_bMarkersShown)
        DrawVertexMarkers(hdc);
    m_bMarkersShown = 0;
}

void CInkStroke::Deselect(HDC hdc)
{
    HideVertexMarkers(hdc, true);
    ClearSelectionState();
}

void CInkStroke::ClearPointMarks()
{
    for (InkPoint& p : m_points)
        p.mark = 0;
}

bool CInkStroke::HasMarkedPoints() const
{
    for (const InkPoint& p : m_points)
    {
        if (p.mark == 1)
            return true;
    }
    return false;
}
