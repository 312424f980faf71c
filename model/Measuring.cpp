#include "Measuring.h"

#include "BoardValues.h"
#include "CanvasFigure.h"
#include "CanvasFigurePage.h"
#include "FigureDrawing.h"
#include "FigureGeometry.h"
#include "FigureRecord.h"
#include "GlobalState.h"
#include "InkStroke.h"
#include "PageFile.h"
#include "Roles.h"
#include "ViewState.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

MeasuringValues gMeasuring;

float MeasureBaseValue()
{
    return gnMeasureState.scale;
}

const char* MeasureUnit()
{
    return gnMeasureState.unit;
}

bool IsMeasureBasePending()
{
    return gFigureMeasure.baseRequested != 0;
}

int MeasureType()
{
    return gFigureMeasure.mode;
}

void SetMeasureType(int type)
{
    // Lines take it through the figure's switches, free lines and areas
    // through the kind a live measuring stroke takes.
    gFigureMeasure.mode = type;
    BoardDrawState.measuringToolKind = type;
}

int MeasureHatch()
{
    return BoardCurrentPen.measureStyle;
}

void SetMeasureHatch(int hatch)
{
    BoardCurrentPen.measureStyle = hatch;
}

namespace {

void MeasureSetPending(int pending)
{
    gFigureMeasure.baseRequested = pending;
    gnMeasureState.scaleFlag = static_cast<int16_t>(pending);
}

void MeasureKeepScale(float value, const char* unit)
{
    gnMeasureState.scale = value;
    std::memset(gnMeasureState.unit, 0, sizeof gnMeasureState.unit);
    if (unit != nullptr)
        lstrcpynA(gnMeasureState.unit, unit, static_cast<int>(sizeof gnMeasureState.unit));
}

bool MeasureIsItalic()
{
    return gTextToolSettings.italic != 0;
}

// The label's text size in the label font.
SIZE MeasureTextSize(HDC hdc, const CString& text)
{
    SIZE size = {0, 0};
    HFONT font = CreateTextToolFont();
    HGDIOBJ old = SelectObject(hdc, font);
    GetTextExtentPoint32A(hdc, text, text.GetLength(), &size);
    SelectObject(hdc, old);
    DeleteObject(font);
    return size;
}

int MeasureLabelRight(int left, const SIZE& size, const CString& text)
{
    int right = left + size.cx;
    if (MeasureIsItalic() && text.GetLength() > 0)
        right += size.cx / text.GetLength();
    return right;
}

} // namespace

void SetMeasureBase(int state, float value, const char* unit, int /*flag*/)
{
    if (state == 0)
    {
        MeasureSetPending(0);
        return;
    }
    MeasureKeepScale(value, unit);
    if (state == 1)
    {
        MeasureSetPending(1);
        return;
    }
    MeasureSetPending(0);
    Roles::Board().RedrawBoard(0);
}

float ParseMeasureBase(const char* text)
{
    if (text == nullptr)
        return 1.0f;
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    // Text that is no number, and a length of 0 or below, give 1.
    if (end == text || !std::isfinite(value) || value <= 0.0)
        return 1.0f;
    return static_cast<float>(value);
}

bool IsMeasurableFigure(uint16_t tag)
{
    // The lines and arrows, with the polyline.
    return IsLineFigure(tag);
}

double ScaleMeasuredLength(double pixels, double baseValue, double baseLength)
{
    if (baseLength == 0.0 || !std::isfinite(baseLength) || !std::isfinite(baseValue))
        return 0.0;
    return pixels * baseValue / baseLength;
}

double MeasureFreeLine(const InkPoint* points, int count, double baseValue, double baseLength)
{
    if (points == nullptr || count < 2 || baseValue == 0.0 || baseLength == 0.0)
        return 0.0;
    double sum = 0.0;
    for (int i = 1; i < count && points[i].erased == 0; ++i)
        sum += PointDistance(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
    return std::fabs(ScaleMeasuredLength(sum, baseValue, baseLength));
}

double MeasureArea(const InkPoint* points, int count, double baseValue, double baseLength)
{
    if (points == nullptr || count <= 3 || baseLength == 0.0)
        return 0.0;
    bool present = false;
    for (int i = 0; i < count && !present; ++i)
        present = points[i].erased == 0;
    if (!present)
        return 0.0;
    const int n = std::min(count, MEASURE_AREA_POINTS);
    double s = 0.0;
    for (int k = 0; k < n; ++k)
    {
        const InkPoint& a = points[k];
        const InkPoint& b = points[(k + 1) % n];
        s += static_cast<double>(a.y - b.y) * static_cast<double>(b.x + a.x);
    }
    return std::fabs(baseValue * baseValue * (s / 2.0) / (baseLength * baseLength));
}

CString MeasureLabelText(double value, const char* unit, bool area)
{
    CString text;
    text.Format(area ? "%0.2f%s2" : "%0.2f%s", value, unit != nullptr ? unit : "");
    return text;
}

CString MeasureBaseLabelText(double value, const char* unit)
{
    CString text;
    text.Format("基本寸法：%0.2f%s", value, unit != nullptr ? unit : "");
    return text;
}

// ---- strokes ----------------------------------------------------------------

double CInkStroke::GetMeasureValue() const
{
    const InkPoint* p = GetPoints();
    const int n = GetPointCount();
    double value = 0.0;
    if (m_nMeasureKind == MEASURE_AREA)
        value = MeasureArea(p, n, MeasureBaseValue(), gMeasuring.baseLength);
    else if (HasVisiblePoint())
        value = MeasureFreeLine(p, n, MeasureBaseValue(), gMeasuring.baseLength);
    gMeasuring.lastValue = value;
    return value;
}

bool CInkStroke::DrawMeasureArea(HDC hdc, int xOffset, int yOffset) const
{
    const int n = GetPointCount();
    if (hdc == nullptr || n == 0)
        return false;
    if (m_nMeasureKind == MEASURE_AREA && GetMeasureValue() == 0.0)
        return false;

    const int limit = gMeasuring.erasedLimit;
    std::vector<POINT> polygon;
    polygon.reserve(static_cast<size_t>(std::min(n, MEASURE_AREA_POINTS)));
    int erased = 0;
    for (int i = 0; i < n && static_cast<int>(polygon.size()) < MEASURE_AREA_POINTS; ++i)
    {
        const InkPoint& p = m_points[static_cast<size_t>(i)];
        if (p.erased != 0)
        {
            ++erased;
            if (limit < 0)
                continue;
        }
        polygon.push_back(POINT{ScaleCoordInt(p.x, 0) - xOffset, ScaleCoordInt(p.y, 1) - yOffset});
    }
    const int taken = static_cast<int>(polygon.size());
    if (taken <= 3)
        return false;
    if (limit >= 0 && (erased >= taken || (erased >= 2 && erased * 100 / taken > limit)))
        return false;

    const int width = m_nPenWidth * gnZoomPercent / 100;
    HPEN pen = m_nPenWidth != 0 ? CreatePen(PS_SOLID, std::max(width, 1), m_crPenColor) : nullptr;
    HBRUSH brush = nullptr;
    if (m_nMeasureStyle >= 0 && m_nMeasureStyle <= 5)
        brush = CreateHatchBrush(m_nMeasureStyle, m_crPenColor);
    else if (m_nMeasureStyle != MEASURE_HATCH_NONE)
        brush = CreateSolidBrush(m_crPenColor);
    HGDIOBJ oldPen = SelectObject(hdc, pen != nullptr ? static_cast<HGDIOBJ>(pen) : GetStockObject(NULL_PEN));
    HGDIOBJ oldBrush = SelectObject(hdc, brush != nullptr ? static_cast<HGDIOBJ>(brush) : GetStockObject(NULL_BRUSH));
    const int oldRop = SetROP2(hdc, m_nRop > 0 ? m_nRop : R2_COPYPEN);
    const int oldMode = SetBkMode(hdc, TRANSPARENT);
    Polygon(hdc, polygon.data(), taken);
    SetBkMode(hdc, oldMode);
    SetROP2(hdc, oldRop);
    SelectObject(hdc, oldPen);
    SelectObject(hdc, oldBrush);
    if (pen != nullptr)
        DeleteObject(pen);
    if (brush != nullptr)
        DeleteObject(brush);
    return true;
}

void CInkStroke::DrawMeasureLabel(HDC hdc, int useFirstOffsets) const
{
    if (hdc == nullptr || m_points.empty() || FindMeasureBase(GetPageNumber()) < 0)
        return;
    const double value = GetMeasureValue();
    if (value == 0.0)
        return;
    const CString text = MeasureLabelText(value, MeasureUnit(), m_nMeasureKind == MEASURE_AREA);
    const SIZE size = MeasureTextSize(hdc, text);

    const int ox = useFirstOffsets ? gnDrawOffsetX : gnScrollX;
    const int oy = useFirstOffsets ? gnDrawOffsetY : gnScrollY;
    const InkPoint& first = m_points[0];
    const int ax = ScaleCoordInt(first.x, 0) - ox;
    const int ay = ScaleCoordInt(first.y, 1) - oy;
    const int created = m_nZoomAtCreation > 0 ? m_nZoomAtCreation : 100;
    const int u = 2 * gnZoomPercent / created;
    const int n = GetPointCount();
    long rise = 0;
    for (int i = 1; i <= n - 2; ++i)
        rise += first.y - m_points[static_cast<size_t>(i)].y;
    const int top = (n > 2 && rise > 0) ? ay + 2 * u : ay - size.cy - 4 * u;
    DrawTextLabel(hdc, text, ax, top, MeasureLabelRight(ax, size, text), top + size.cy, created, u);
}

// ---- figures ----------------------------------------------------------------

double CCanvasFigure::GetMeasureLength(int kind) const
{
    if (IsEmptyOrRemoved() || !IsMeasurableFigure(GetTag()) || m_nMeasureRole != kind)
        return 0.0;
    const PageRecord& r = m_record;
    const double pixels =
        PointDistance(r.GetS16(FIG_LINE_X1), r.GetS16(FIG_LINE_Y1), r.GetS16(FIG_LINE_X2), r.GetS16(FIG_LINE_Y2));
    if (kind == MEASURE_BASE)
        return pixels;
    const double value = ScaleMeasuredLength(pixels, MeasureBaseValue(), gMeasuring.baseLength);
    gMeasuring.lastValue = value;
    return value;
}

void CCanvasFigure::DrawMeasureLabel(HDC hdc, int x1, int y1, int x2, int y2) const
{
    if (hdc == nullptr)
        return;
    CString text;
    if (m_nMeasureRole == MEASURE_BASE)
    {
        if (MeasureBaseValue() == 0.0f)
            return;
        text = MeasureBaseLabelText(MeasureBaseValue(), MeasureUnit());
    }
    else if (m_nMeasureRole == MEASURE_LENGTH)
    {
        if (FindMeasureBase(GetPageNumber()) < 0)
            return;
        const double value = GetMeasureLength(MEASURE_LENGTH);
        if (value == 0.0)
            return;
        text = MeasureLabelText(value, MeasureUnit(), false);
    }
    else
    {
        return;
    }
    const SIZE size = MeasureTextSize(hdc, text);
    const int z = gnZoomPercent;
    const int w = z / 50;
    const int left =
        (m_nMeasureRole == MEASURE_BASE ? z * (std::min(x1, x2) + 30) / 100 : x1 * z / 100) - gnDrawOffsetX;
    const int top = y1 * z / 100 + (y2 < y1 ? 2 * w : -size.cy - 4 * w) - gnDrawOffsetY;
    DrawTextLabel(hdc, text, left, top, MeasureLabelRight(left, size, text), top + size.cy, 100, w);
}
