#include "FigureRecord.h"

namespace {

template <typename Fields> FigureLayout LayoutOf()
{
    return FigureLayout{static_cast<int>(sizeof(Fields)), VX_FIG_OFFSET(Fields, zOrder), VX_FIG_OFFSET(Fields, locked),
                        VX_FIG_OFFSET(Fields, shapeKey)};
}

} // namespace

bool GetFigureLayout(uint16_t tag, FigureLayout& out)
{
    switch (tag)
    {
    case DbsCIDLine:
    case DbsCIDLineHV:
    case DbsCIDArrowOne:
    case DbsCIDArrowOneHV:
    case DbsCIDArrowTwo:
    case DbsCIDArrowTwoHV:
    case DbsCIDPolyLine:
        out = LayoutOf<LineFigureFields>();
        return true;
    case FigureEllipse:
        out = LayoutOf<EllipseFigureFields>();
        return true;
    case FigureEllipse2:
        out = LayoutOf<Ellipse2FigureFields>();
        return true;
    case FigureRectangle:
        out = LayoutOf<RectangleFigureFields>();
        return true;
    case FigureRectangle2:
    case FigurePath:
        out = LayoutOf<PathFigureFields>();
        return true;
    case FigureText:
    case FigureTextBox:
        out = LayoutOf<TextFigureFields>();
        return true;
    case FigureOpaque40:
        out = FigureLayout{static_cast<int>(sizeof(Opaque40FigureFields)), VX_FIG_OFFSET(Opaque40FigureFields, zOrder),
                           -1, -1};
        return true;
    default:
        return false;
    }
}

bool IsFigureTag(uint16_t tag)
{
    FigureLayout layout;
    return GetFigureLayout(tag, layout);
}

bool IsLineFigure(uint16_t tag)
{
    switch (tag)
    {
    case DbsCIDLine:
    case DbsCIDLineHV:
    case DbsCIDArrowOne:
    case DbsCIDArrowOneHV:
    case DbsCIDArrowTwo:
    case DbsCIDArrowTwoHV:
    case DbsCIDPolyLine:
        return true;
    default:
        return false;
    }
}

bool IsTextFigure(uint16_t tag)
{
    return tag == FigureText || tag == FigureTextBox;
}
