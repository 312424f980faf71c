#include "StaticView.h"

#include "BoardValues.h"
#include "FigureDrawing.h"
#include "FigurePath.h"
#include "MathConstants.h"
#include "PathRecorder.h"
#include "Roles.h"
#include "ShapeCatalog.h"

#include <gdiplus.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

const int kArrowSize = 100;

Gdiplus::Color WithAlpha(int alpha, COLORREF c)
{
    return Gdiplus::Color(static_cast<BYTE>(alpha), GetRValue(c), GetGValue(c), GetBValue(c));
}

int AlphaFromTransparency(int transparency)
{
    // Out-of-range values would wrap around in a byte: keep them at the ends.
    const int t = std::min(100, std::max(0, transparency));
    return (100 - t) * 255 / 100;
}

// The shape dialog runs the outline builder of the chosen shape; the preview
// does it here for the catalogue row of the index.
void RunPreviewShapeBuilder(int shapeIndex)
{
    SetOutlineTargetPreview(1);
    const ShapeCatalogRow* row = FindShapeByIndex(shapeIndex);
    if (row != NULL && row->buildOutline != NULL)
        row->buildOutline();
    // A line kind has no builder to clear the switch; left set, it would
    // send the next figure's outline into the preview.
    SetOutlineTargetPreview(0);
}

} // namespace

BEGIN_MESSAGE_MAP(CStaticView, CStatic)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CStaticView::~CStaticView()
{
    BuildPreviewPath(GPATH_END);
}

void CStaticView::DrawArrowHead(HDC hdc, int penStyle, int penWidth, COLORREF colour, int rop, double x1, double y1,
                                double x2, double y2, BOOL bShaft, double size)
{
    const double dx = static_cast<double>(static_cast<long>(x2 - x1));
    const double dy = static_cast<double>(static_cast<long>(y2 - y1));
    const double r = std::sqrt(dx * dx + dy * dy);
    const double u = r < size * 87.0 / 100.0 ? size * 10.0 / 100.0 : size * 30.0 / 100.0;
    const double v = std::atan2(u * std::tan(30.0 * kPi / 180.0), r - u);
    const double w = std::atan2(y2 - y1, x2 - x1);
    const double ax = x1 + (r - u) * std::cos(w + v), ay = y1 + (r - u) * std::sin(w + v);
    const double bx = x1 + (r - u) * std::cos(w - v), by = y1 + (r - u) * std::sin(w - v);

    HPEN pen = ::CreatePen(penStyle, penWidth, colour);
    HGDIOBJ oldPen = ::SelectObject(hdc, pen);
    const int oldRop = ::SetROP2(hdc, rop);
    if (bShaft)
    {
        ::MoveToEx(hdc, static_cast<int>(x1), static_cast<int>(y1), NULL);
        ::LineTo(hdc, static_cast<int>(x2), static_cast<int>(y2));
    }
    ::MoveToEx(hdc, static_cast<int>(x2), static_cast<int>(y2), NULL);
    ::LineTo(hdc, static_cast<int>(ax), static_cast<int>(ay));
    ::MoveToEx(hdc, static_cast<int>(x2), static_cast<int>(y2), NULL);
    ::LineTo(hdc, static_cast<int>(bx), static_cast<int>(by));
    ::SetROP2(hdc, oldRop);
    ::SelectObject(hdc, oldPen);
    ::DeleteObject(pen);
}

void CStaticView::DrawArrowLine(HDC hdc, int penStyle, int penWidth, COLORREF colour, int rop, int x1, int y1, int x2,
                                int y2, int heads, int size)
{
    if (x1 == x2 && y1 == y2)
        return;
    const int g = size * (heads == 2 ? 20 : 40) / 100;
    const double dx = x2 - x1, dy = y2 - y1;
    const double length = std::sqrt(dx * dx + dy * dy);
    double px = x2, py = y2;
    if (length < g)
    {
        px = x1 + dx * g / length;
        py = y1 + dy * g / length;
    }
    DrawArrowHead(hdc, penStyle, penWidth, colour, rop, x1, y1, px, py, TRUE, size);
    if (heads == 2)
        DrawArrowHead(hdc, penStyle, penWidth, colour, rop, px, py, x1, y1, FALSE, size);
}

Gdiplus::GraphicsPath* CStaticView::BuildPreviewGdiPath(int cx, int cy, int w, int h)
{
    const CPathRecorder& buffer = GetPreviewPathRecorder();
    const int16_t* words = buffer.GetWords();
    // No words at all must not fall back to the figure recorder's.
    if (words == NULL || buffer.GetWordCount() <= 0)
        return NULL;
    return BuildFigurePath(cx, cy, w, h, words, buffer.GetWordCount());
}

void CStaticView::DrawPreviewFigure(HDC hdc, const ShapePreviewStyle& style, int cx, int cy, int w, int h, int angle)
{
    std::unique_ptr<Gdiplus::GraphicsPath> path(BuildPreviewGdiPath(cx, cy, w, h));
    if (!path)
        return;
    Gdiplus::Graphics g(hdc);
    Gdiplus::Matrix matrix;
    matrix.Scale(gfDrawScaleX, gfDrawScaleY);
    matrix.Translate(static_cast<Gdiplus::REAL>(cx), static_cast<Gdiplus::REAL>(cy));
    matrix.Rotate(static_cast<Gdiplus::REAL>(angle));
    matrix.Translate(static_cast<Gdiplus::REAL>(-cx), static_cast<Gdiplus::REAL>(-cy));
    g.SetTransform(&matrix);
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);

    const int alpha = AlphaFromTransparency(style.transparency);
    std::unique_ptr<Gdiplus::Brush> brush;
    if (style.fillPattern == 1)
    {
        brush.reset(new Gdiplus::SolidBrush(WithAlpha(alpha, style.fillColour)));
    }
    else if (style.fillPattern > 1)
    {
        const int hatch = style.fillPattern >= 102 ? style.fillPattern - 102 : style.fillPattern - 2;
        if (hatch >= Gdiplus::HatchStyleMin && hatch <= Gdiplus::HatchStyleMax)
            brush.reset(new Gdiplus::HatchBrush(static_cast<Gdiplus::HatchStyle>(hatch),
                                                WithAlpha(alpha, style.hatchColour),
                                                WithAlpha(alpha, style.fillColour)));
    }
    if (brush)
        g.FillPath(brush.get(), path.get());
    if (style.lineWidth > 0)
    {
        Gdiplus::Pen pen(WithAlpha(alpha, style.lineColour), static_cast<Gdiplus::REAL>(style.lineWidth));
        pen.SetStartCap(LineCapToGdiplusCap(style.startCap));
        pen.SetEndCap(LineCapToGdiplusCap(style.endCap));
        pen.SetDashStyle(LineTypeToDashStyle(style.lineType));
        g.DrawPath(&pen, path.get());
    }
}

void CStaticView::DrawLineKind(HDC hdc, const CRect& client, const ShapePreviewStyle& style)
{
    CRect inner = client;
    inner.DeflateRect(31, 30);
    const int x1 = inner.left;
    const int x2 = inner.Width() + 30;
    const int y = (inner.Height() - inner.top) / 2 + inner.top + 10;

    switch (style.shapeIndex)
    {
    case 1:
    case 2: {
        Gdiplus::Graphics g(hdc);
        Gdiplus::Pen pen(WithAlpha(255, style.lineColour), static_cast<Gdiplus::REAL>(style.lineWidth));
        pen.SetDashStyle(LineTypeToDashStyle(style.lineType));
        pen.SetStartCap(LineCapToGdiplusCap(style.startCap));
        pen.SetEndCap(LineCapToGdiplusCap(style.endCap));
        g.DrawLine(&pen, x1, y, x2, y);
        break;
    }
    case 3:
    case 5:
        DrawArrowLine(hdc, PS_SOLID, style.lineWidth, style.lineColour, R2_COPYPEN, x1, y, x2, y, 1, kArrowSize);
        break;
    case 4:
    case 6:
        DrawArrowLine(hdc, PS_SOLID, style.lineWidth, style.lineColour, R2_COPYPEN, x1, y, x2, y, 2, kArrowSize);
        break;
    default:
        break;
    }
}

void CStaticView::DrawClosedShape(HDC hdc, const CRect& client, const ShapePreviewStyle& style)
{
    const int w = client.Width(), h = client.Height();
    if (w <= 0 || h <= 0)
        return;
    // One of the board's off-screen layer DCs, lent as scratch: a bitmap of
    // our own goes into it and the old one back. Without a board, a memory DC
    // of our own.
    HDC scratch = Roles::Board().BorrowLayerDC();
    const bool ownDC = scratch == NULL;
    if (ownDC)
        scratch = ::CreateCompatibleDC(hdc);
    if (scratch == NULL)
        return;
    // A bitmap of the pane's size: the board's layers stay as they are.
    HBITMAP bitmap = ::CreateCompatibleBitmap(hdc, w, h);
    if (bitmap == NULL)
    {
        if (ownDC)
            ::DeleteDC(scratch);
        return;
    }
    HGDIOBJ oldBitmap = ::SelectObject(scratch, bitmap);
    RECT all = {0, 0, w, h};
    ::FillRect(scratch, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));

    if (style.recordTag != 0)
    {
        DrawPreviewFigure(scratch, style, client.left + w / 2, client.top + h / 2, w * 7 / 10, h * 7 / 10, 360);
        ::BitBlt(hdc, client.left, client.top, w, h, scratch, 0, 0, SRCCOPY);
    }
    ::SelectObject(scratch, oldBitmap);
    ::DeleteObject(bitmap);
    if (ownDC)
        ::DeleteDC(scratch);
}

void CStaticView::OnPaint()
{
    CPaintDC dc(this);
    HDC hdc = dc.m_hDC;
    CRect client;
    GetClientRect(&client);

    HPEN frame = ::CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HGDIOBJ oldPen = ::SelectObject(hdc, frame);
    HGDIOBJ oldBrush = ::SelectObject(hdc, ::GetStockObject(WHITE_BRUSH));
    ::Rectangle(hdc, client.left, client.top, client.right, client.bottom);
    ::SelectObject(hdc, oldBrush);
    ::SelectObject(hdc, oldPen);
    ::DeleteObject(frame);

    if (m_pStyle == NULL)
        return;
    const ShapePreviewStyle style = *m_pStyle;
    RunPreviewShapeBuilder(style.shapeIndex);
    if (style.shapeKind == 1)
        DrawLineKind(hdc, client, style);
    else
        DrawClosedShape(hdc, client, style);
}
