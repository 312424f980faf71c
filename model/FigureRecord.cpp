#include "FigureRecord.h"

namespace {

template <typename Fields> constexpr FigureLayout LayoutOf()
{
    return FigureLayout{static_cast<int>(sizeof(Fields)), VX_FIG_OFFSET(Fields, zOrder), VX_FIG_OFFSET(Fields, locked),
                        VX_FIG_OFFSET(Fields, shapeKey)};
}

struct FigureKindRow
{
    uint16_t tag;
    FigureKindTraits traits;
    FigureLayout layout;
};

// One row per figure kind: everything the program decides by kind starts here.
const FigureKindRow kFigureKinds[] = {
    {DbsCIDLine, {FigureFamily::Line, false, 0, false}, LayoutOf<LineFigureFields>()},
    {DbsCIDLineHV, {FigureFamily::Line, true, 0, false}, LayoutOf<LineFigureFields>()},
    {DbsCIDArrowOne, {FigureFamily::Line, false, 1, false}, LayoutOf<LineFigureFields>()},
    {DbsCIDArrowOneHV, {FigureFamily::Line, true, 1, false}, LayoutOf<LineFigureFields>()},
    {DbsCIDArrowTwo, {FigureFamily::Line, false, 2, false}, LayoutOf<LineFigureFields>()},
    {DbsCIDArrowTwoHV, {FigureFamily::Line, true, 2, false}, LayoutOf<LineFigureFields>()},
    {DbsCIDPolyLine, {FigureFamily::Polyline, false, 0, false}, LayoutOf<LineFigureFields>()},
    {FigureEllipse, {FigureFamily::Ellipse, false, 0, false}, LayoutOf<EllipseFigureFields>()},
    {FigureEllipse2, {FigureFamily::Ellipse, false, 0, true}, LayoutOf<Ellipse2FigureFields>()},
    {FigureRectangle, {FigureFamily::Rectangle, false, 0, false}, LayoutOf<RectangleFigureFields>()},
    {FigureRectangle2, {FigureFamily::Rectangle, false, 0, true}, LayoutOf<PathFigureFields>()},
    {FigurePath, {FigureFamily::Path, false, 0, true}, LayoutOf<PathFigureFields>()},
    {FigureText, {FigureFamily::Text, false, 0, false}, LayoutOf<TextFigureFields>()},
    {FigureTextBox, {FigureFamily::Text, false, 0, false}, LayoutOf<TextFigureFields>()},
    // No lock flag and no shape key.
    {FigureOpaque40,
     {FigureFamily::Carried, false, 0, false},
     {static_cast<int>(sizeof(Opaque40FigureFields)), VX_FIG_OFFSET(Opaque40FigureFields, zOrder), -1, -1}},
};

const FigureKindRow* FindKind(uint16_t tag)
{
    for (const FigureKindRow& row : kFigureKinds)
    {
        if (row.tag == tag)
            return &row;
    }
    return nullptr;
}

} // namespace

const FigureKindTraits& FigureTraitsOf(uint16_t tag)
{
    static const FigureKindTraits none = {FigureFamily::None, false, 0, false};
    const FigureKindRow* row = FindKind(tag);
    return row != nullptr ? row->traits : none;
}

bool GetFigureLayout(uint16_t tag, FigureLayout& out)
{
    const FigureKindRow* row = FindKind(tag);
    if (row == nullptr)
        return false;
    out = row->layout;
    return true;
}

bool IsFigureTag(uint16_t tag)
{
    return FindKind(tag) != nullptr;
}

bool IsLineFigure(uint16_t tag)
{
    const FigureFamily family = FigureFamilyOf(tag);
    return family == FigureFamily::Line || family == FigureFamily::Polyline;
}

bool IsTextFigure(uint16_t tag)
{
    return FigureFamilyOf(tag) == FigureFamily::Text;
}
