#include "FigureRecord.h"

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
        out = FigureLayout{56, 32, 42, 34};
        return true;
    case FigureEllipse:
        out = FigureLayout{44, 36, 40, 38};
        return true;
    case FigureEllipse2:
        out = FigureLayout{48, 40, 44, 42};
        return true;
    case FigureRectangle:
        out = FigureLayout{72, 32, 70, 68};
        return true;
    case FigureRectangle2:
    case FigurePath:
        out = FigureLayout{76, 36, 72, 62};
        return true;
    case FigureText:
    case FigureTextBox:
        out = FigureLayout{124, 92, 95, 18};
        return true;
    case FigureOpaque40:
        out = FigureLayout{44, 40, -1, -1};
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
