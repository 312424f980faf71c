// The preview pane of the shape dialog: paints the figure being configured
// with the dialog's line type, width, colour, caps, fill, hatch and
// transparency, so that each change shows at once.
#pragma once

#include "VxFramework.h"

#include <cstdint>

namespace Gdiplus {
class GraphicsPath;
}

// The figure-style fields of the shape dialog that the preview reads, in the
// dialog's order. The dialog keeps them current and invalidates itself after
// each change.
struct ShapePreviewStyle
{
    int32_t recordTag;  // record tag of the chosen kind; 0 nothing chosen
    int32_t shapeIndex; // 1-6 line and arrow kinds, 100-141 closed shapes
    int32_t lineType;   // 0 solid, 1 dot, 2 dash, 3 dash-dot, 4 dash-dot-dot
    int32_t lineWidth;  // pixels
    COLORREF lineColour;
    int32_t startCap; // cap codes
    int32_t endCap;
    COLORREF fillColour;
    int32_t fillPattern; // 0 none, 1 solid, from 2 a hatch
    COLORREF hatchColour;
    int32_t transparency; // percent, 0-100
    int32_t shapeKind;    // 1 line or arrow, 2 closed shape
};

class CStaticView : public CStatic
{
public:
    CStaticView() : m_pStyle(NULL) {}
    // Frees the shared preview path buffer.
    ~CStaticView() override;

    // The dialog's record, read on every paint; NULL shows an empty pane.
    void SetStyleSource(const ShapePreviewStyle* pStyle) { m_pStyle = pStyle; }

    // One open arrow head at (x2, y2), with the shaft from (x1, y1) when asked.
    static void DrawArrowHead(HDC hdc, int penStyle, int penWidth, COLORREF colour, int rop, double x1, double y1,
                              double x2, double y2, BOOL bShaft, double size);
    // A line with one head at its end, or heads at both ends.
    static void DrawArrowLine(HDC hdc, int penStyle, int penWidth, COLORREF colour, int rop, int x1, int y1, int x2,
                              int y2, int heads, int size);

    // The preview buffer's words as a path in a box of w x h centred at (cx, cy);
    // NULL when the buffer is empty. The caller deletes it.
    static Gdiplus::GraphicsPath* BuildPreviewGdiPath(int cx, int cy, int w, int h);
    // Draws the preview buffer as a figure of the style into the DC.
    static void DrawPreviewFigure(HDC hdc, const ShapePreviewStyle& style, int cx, int cy, int w, int h, int angle);

protected:
    afx_msg void OnPaint() override;
    DECLARE_MESSAGE_MAP()

    void DrawLineKind(HDC hdc, const CRect& client, const ShapePreviewStyle& style);
    void DrawClosedShape(HDC hdc, const CRect& client, const ShapePreviewStyle& style);

    const ShapePreviewStyle* m_pStyle;
};
