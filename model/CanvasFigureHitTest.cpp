// Whether the pointer touches a figure. Outline figures are hit on their line,
// not in their empty inside: a small cross around the pointer is crossed with
// the outline.
#include "CanvasFigure.h"

#include "BoardValues.h"
#include "CanvasImage.h"
#include "CrossFigure.h"
#include "CurrentPage.h"
#include "FigureDrawing.h"
#include "FigureRecord.h"
#include "Roles.h"
#include "ViewState.h"

#include <algorithm>

namespace {

const int kCrossHalf = 10;
const int kLeaderHalf = 15;

GeoSegment Segment(double x1, double y1, double x2, double y2)
{
    return GeoSegment{GeoPoint{x1, y1, 0}, GeoPoint{x2, y2, 0}};
}

bool InRect(int x, int y, int left, int top, int right, int bottom)
{
    return x >= left && x < right && y >= top && y < bottom;
}

} // namespace

int CCanvasFigure::HitTest(POINT& point, POINT& out, int selectedOnly)
{
    if (!HoldsRecord() || m_bExists == 0 || (selectedOnly && !m_bSelected) || !PassesLayerMasks())
        return 0;
    if (m_nMeasureRole == 100 && !m_bMeasureBase)
        return 0;

    const int x = point.x, y = point.y;
    const GeoSegment across = Segment(x - kCrossHalf, y, x + kCrossHalf, y);
    const GeoSegment down = Segment(x, y - kCrossHalf, x, y + kCrossHalf);
    const int l = Zoom(m_nBounds[0]), t = Zoom(m_nBounds[1]), r = Zoom(m_nBounds[2]), b = Zoom(m_nBounds[3]);
    CCrossFigure cross;
    const FigureKindTraits& kind = FigureTraitsOf(GetTag());

    switch (kind.family)
    {
    case FigureFamily::Line:
        if (!SegmentNearPoint(point, l, t, r, b, kCrossHalf))
            return 0;
        out = point;
        return 1;

    case FigureFamily::Ellipse: {
        GeoEllipse e{};
        e.centre.x = Zoom(m_record.GetS16(FIG_ELLIPSE_CENTRE_X));
        e.centre.y = Zoom(m_record.GetS16(FIG_ELLIPSE_CENTRE_Y));
        e.radiusX = Zoom(m_record.GetS16(FIG_ELLIPSE_RADIUS_X));
        e.radiusY = Zoom(m_record.GetS16(FIG_ELLIPSE_RADIUS_Y));
        // A filled ellipse is hit anywhere inside.
        if (kind.storedFill)
        {
            if (!cross.PointInEllipseBox(x, y, e))
                return 0;
            out = point;
            return 1;
        }
        e.angle = 2 * 3.14159265358979323846;
        GeoCrossing c{};
        int result = cross.IntersectSegmentEllipse(across, e, c);
        if (result <= 0)
            result = cross.IntersectSegmentEllipse(down, e, c);
        if (result > 0)
            out = POINT{static_cast<LONG>(c.first.x), static_cast<LONG>(c.first.y)};
        return result;
    }

    case FigureFamily::Rectangle: {
        // A filled rectangle is hit anywhere inside or on its line.
        if (kind.storedFill)
        {
            const int w = Zoom(static_cast<int>(m_dWidthF));
            if (!InRect(x, y, std::min(l, r) - w, std::min(t, b) - w, std::max(l, r) + w, std::max(t, b) + w))
                return 0;
            out = point;
            return 1;
        }
        const GeoSegment sides[4] = {Segment(l, t, r, t), Segment(r, t, r, b), Segment(r, b, l, b),
                                     Segment(l, b, l, t)};
        int result = 0;
        for (const GeoSegment& side : sides)
        {
            for (const GeoSegment* probe : {&across, &down})
            {
                GeoPoint p{};
                result = cross.IntersectSegments(side, *probe, p);
                if (result > 0)
                {
                    out = POINT{static_cast<LONG>(p.x), static_cast<LONG>(p.y)};
                    return result;
                }
            }
        }
        return result;
    }

    case FigureFamily::Text: {
        bool hit = InRect(x, y, std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b));
        if (!hit && m_record.GetU8(FIG_TEXT_LEADER_WIDTH) > 0)
        {
            const int lx = Zoom(m_record.GetS32(FIG_TEXT_LEADER_X));
            const int ly = Zoom(m_record.GetS32(FIG_TEXT_LEADER_Y));
            hit = InRect(x, y, lx - kLeaderHalf, ly - kLeaderHalf, lx + kLeaderHalf, ly + kLeaderHalf);
        }
        if (!hit)
            return 0;
        out = point;
        return 1;
    }

    case FigureFamily::Polyline:
        if (!HitTestPolylineNear(POINT{x, y}))
            return 0;
        out = point;
        return 1;

    case FigureFamily::Path: {
        HWND window = Roles::Board().GetBoardWindow();
        HDC dc = GetDC(window);
        if (dc == nullptr)
            return 0;
        const int hit = HitTestPathFigure(this, dc, x - gnScrollX, y - gnScrollY, selectedOnly ? 2 : 1);
        ReleaseDC(window, dc);
        if (hit <= 0)
            return 0;
        out = point;
        return 1;
    }

    default:
        return 0;
    }
}
