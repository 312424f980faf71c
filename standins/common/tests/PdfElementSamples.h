// Builds PDF elements the way the main program fills them, for the tests of
// the PDF writer.
#pragma once

#include "StandinExports.h"

#include <cstring>

namespace standintest {

inline PdfElement Element(uint16_t kind, uint16_t page, COLORREF lineColor, uint16_t lineType = 0)
{
    PdfElement e;
    std::memset(&e, 0, sizeof e);
    e.head.kind = kind;
    e.head.page = page;
    e.head.one = 1;
    e.head.lineColor = lineColor;
    e.head.lineType = lineType;
    return e;
}

inline PdfElement Rectangle(uint16_t page, int left, int top, int right, int bottom, int width, COLORREF line,
                            uint16_t lineType = 0)
{
    PdfElement e = Element(PDF_KIND_RECTANGLE, page, line, lineType);
    e.body.rect.left = (int16_t)left;
    e.body.rect.top = (int16_t)top;
    e.body.rect.right = (int16_t)right;
    e.body.rect.bottom = (int16_t)bottom;
    e.body.rect.lineWidth = (uint16_t)width;
    e.body.rect.rop = 13;
    e.body.rect.endMark06 = 1;
    return e;
}

inline PdfElement FilledRectangle(uint16_t page, int left, int top, int right, int bottom, int width, COLORREF line,
                                  COLORREF fill)
{
    PdfElement e = Rectangle(page, left, top, right, bottom, width, line);
    e.head.kind = PDF_KIND_FILLED_RECTANGLE;
    e.body.rect.fillMode = 4;
    e.body.rect.fillColor = fill;
    e.body.rect.endMark26 = 1;
    return e;
}

inline PdfElement Ellipse(uint16_t page, int cx, int cy, int halfW, int halfH, int width, COLORREF line)
{
    PdfElement e = Element(PDF_KIND_ELLIPSE, page, line);
    e.body.ellipse.halfWidth = (uint16_t)halfW;
    e.body.ellipse.halfHeight = (uint16_t)halfH;
    e.body.ellipse.centerX = (int16_t)cx;
    e.body.ellipse.centerY = (int16_t)cy;
    e.body.ellipse.lineWidth = (uint16_t)width;
    e.body.ellipse.rop = 13;
    e.body.ellipse.endMark04 = 1;
    return e;
}

inline PdfElement FilledEllipse(uint16_t page, int cx, int cy, int halfW, int halfH, int width, COLORREF line,
                                COLORREF fill)
{
    PdfElement e = Ellipse(page, cx, cy, halfW, halfH, width, line);
    e.head.kind = PDF_KIND_FILLED_ELLIPSE;
    e.body.ellipse.fillMode = 5;
    e.body.ellipse.fillColor = fill;
    e.body.ellipse.endMark25 = 1;
    return e;
}

inline PdfElement Line(uint16_t kind, uint16_t page, int x1, int y1, int x2, int y2, int width, COLORREF line)
{
    PdfElement e = Element(kind, page, line);
    e.body.line.x1 = (int16_t)x1;
    e.body.line.y1 = (int16_t)y1;
    e.body.line.x2 = (int16_t)x2;
    e.body.line.y2 = (int16_t)y2;
    e.body.line.lineWidth = (uint16_t)width;
    e.body.line.rop = 13;
    e.body.line.endMark = 1;
    return e;
}

// text must outlive the PDF_write call.
inline PdfElement Text(uint16_t kind, uint16_t page, int x, int lowerEdge, int fontHeight, const char* face,
                       const char* text, COLORREF color)
{
    PdfElement e = Element(kind, page, color);
    PdfTextBody& t = e.body.text;
    t.fontSize = t.fontSize2 = (uint16_t)(fontHeight * 35.28);
    t.x = (int16_t)x;
    t.y = (int16_t)lowerEdge;
    t.fontHeight = (int16_t)fontHeight;
    t.rop = 13;
    t.textLength = (uint32_t)std::strlen(text);
    t.weight = 400;
    std::strncpy(t.faceName, face, sizeof t.faceName - 1);
    t.endMark92 = 1;
    t.endMark94 = 1;
    e.textPointer = text;
    return e;
}

} // namespace standintest
