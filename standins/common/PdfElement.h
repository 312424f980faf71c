// The drawing element that the main program hands to PDF_write of
// VextrumPdf.dll: the first 128 bytes follow the figure's page record of the
// same kind (same offsets, 16-bit words, 32-bit dwords, little-endian), with
// the geometry already in PDF page coordinates (y grows upwards). The text of
// a text element is reached through textPointer, a full pointer on both
// targets, after the 128-byte record; the record's own dword at offset 44 is
// not read.
#pragma once

#include <cstddef>
#include <cstdint>

enum PdfElementKind : uint16_t
{
    PDF_KIND_LINE = 0x01FF,
    PDF_KIND_ELLIPSE = 0x04FF,
    PDF_KIND_RECTANGLE = 0x06FF,
    PDF_KIND_TEXT = 0x0CFF,
    PDF_KIND_STICKY_NOTE = 0x0DFF,
    PDF_KIND_FILLED_ELLIPSE = 0x25FF,
    PDF_KIND_FILLED_RECTANGLE = 0x26FF,
    PDF_KIND_LINE_FIRST_ARROW = 0x27FF, // 0x27FF to 0x2BFF: the other line kinds
    PDF_KIND_LINE_LAST_ARROW = 0x2BFF,
};

// Offsets 0 to 15, the same for every kind.
struct PdfElementHead
{
    uint16_t kind;       // 0  PdfElementKind
    uint16_t page;       // 2  number of the page the element goes to
    uint16_t one;        // 4  1
    uint16_t reserved6;  // 6
    uint32_t lineColor;  // 8  COLORREF of lines and of text
    uint16_t reserved12; // 12
    uint16_t lineType;   // 14 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot
};

struct PdfEllipseBody
{                        // 0x04FF, 0x25FF
    uint16_t halfWidth;  // 16
    uint16_t halfHeight; // 18
    uint16_t copied20;   // 20
    uint16_t fillMode;   // 22 0 outline (0x04FF), 5 filled (0x25FF)
    int16_t centerX;     // 24
    int16_t centerY;     // 26
    uint16_t lineWidth;  // 28
    uint16_t reserved30; // 30
    uint32_t rop;        // 32 raster operation: 13 opaque pen, 9 marker
    union
    {
        uint32_t fillColor; // 36 0x25FF: COLORREF of the inside
        uint16_t endMark04; // 36 0x04FF: 1
    };
    uint16_t endMark25; // 40 0x25FF: 1
};

struct PdfRectBody
{                       // 0x06FF, 0x26FF
    uint16_t fillMode;  // 16 0x26FF: 4
    int16_t left;       // 18
    int16_t top;        // 20
    int16_t right;      // 22
    int16_t bottom;     // 24
    uint16_t lineWidth; // 26
    uint32_t rop;       // 28
    union
    {
        uint32_t fillColor; // 32 0x26FF: COLORREF of the inside
        uint16_t endMark06; // 32 0x06FF: 1
    };
    uint16_t endMark26; // 36 0x26FF: 1
};

struct PdfLineBody
{                        // 0x01FF, 0x27FF to 0x2BFF
    int16_t x1;          // 16
    int16_t y1;          // 18
    int16_t x2;          // 20
    int16_t y2;          // 22
    uint16_t lineWidth;  // 24
    uint16_t reserved26; // 26
    uint32_t rop;        // 28
    uint16_t endMark;    // 32 1
};

struct PdfTextBody
{                        // 0x0CFF, 0x0DFF
    uint16_t fontSize;   // 16 font height x 35.28 (hundredths of a millimetre per point)
    uint16_t fontSize2;  // 18 the same
    uint16_t copied20;   // 20
    uint16_t zero22;     // 22
    uint16_t zero24;     // 24
    int16_t x;           // 26 left edge
    int16_t y;           // 28 lower edge of the first line
    int16_t fontHeight;  // 30
    uint32_t rop;        // 32
    uint32_t copied36;   // 36
    uint32_t textLength; // 40 bytes of text (0: up to the NUL)
    uint32_t reserved44; // 44 not read: see textPointer
    uint32_t weight;     // 48 400 normal, 700 bold
    uint8_t italic;      // 52
    uint8_t underline;   // 53
    uint8_t strikeOut;   // 54
    char faceName[32];   // 55 NUL-terminated, code page 932
    uint8_t reserved87;  // 87
    uint32_t copied88;   // 88
    uint16_t endMark92;  // 92 1
    uint8_t endMark94;   // 94 1
    uint8_t reserved95;  // 95
    uint8_t copied96;    // 96
    uint8_t reserved97;  // 97
    uint16_t copied98;   // 98
    uint16_t copied100;  // 100
};

struct PdfElement
{
    PdfElementHead head; // 0
    union
    {
        PdfEllipseBody ellipse;
        PdfRectBody rect;
        PdfLineBody line;
        PdfTextBody text;
        uint8_t raw[112];
    } body; // 16
    // 128: the text of a text element, NUL-terminated, code page 932; the
    // caller keeps it valid for the PDF_write call.
    const char* textPointer;
};

static_assert(sizeof(PdfElementHead) == 16, "element head");
static_assert(offsetof(PdfElementHead, lineColor) == 8 && offsetof(PdfElementHead, lineType) == 14,
              "element head offsets");
static_assert(sizeof(PdfElement) == 128 + sizeof(void*), "element size");
static_assert(offsetof(PdfElement, body) == 16, "element body");
static_assert(offsetof(PdfElement, textPointer) == 128, "text pointer after the record");

#define VX_PDF_AT(body, field) (16 + offsetof(body, field))
static_assert(VX_PDF_AT(PdfEllipseBody, halfWidth) == 16 && VX_PDF_AT(PdfEllipseBody, centerX) == 24 &&
                  VX_PDF_AT(PdfEllipseBody, centerY) == 26 && VX_PDF_AT(PdfEllipseBody, lineWidth) == 28 &&
                  VX_PDF_AT(PdfEllipseBody, rop) == 32 && VX_PDF_AT(PdfEllipseBody, fillColor) == 36 &&
                  VX_PDF_AT(PdfEllipseBody, endMark25) == 40,
              "ellipse offsets");
static_assert(VX_PDF_AT(PdfRectBody, left) == 18 && VX_PDF_AT(PdfRectBody, top) == 20 &&
                  VX_PDF_AT(PdfRectBody, right) == 22 && VX_PDF_AT(PdfRectBody, bottom) == 24 &&
                  VX_PDF_AT(PdfRectBody, lineWidth) == 26 && VX_PDF_AT(PdfRectBody, rop) == 28 &&
                  VX_PDF_AT(PdfRectBody, fillColor) == 32 && VX_PDF_AT(PdfRectBody, endMark26) == 36,
              "rectangle offsets");
static_assert(VX_PDF_AT(PdfLineBody, x1) == 16 && VX_PDF_AT(PdfLineBody, y2) == 22 &&
                  VX_PDF_AT(PdfLineBody, lineWidth) == 24 && VX_PDF_AT(PdfLineBody, rop) == 28 &&
                  VX_PDF_AT(PdfLineBody, endMark) == 32,
              "line offsets");
static_assert(VX_PDF_AT(PdfTextBody, x) == 26 && VX_PDF_AT(PdfTextBody, y) == 28 &&
                  VX_PDF_AT(PdfTextBody, fontHeight) == 30 && VX_PDF_AT(PdfTextBody, rop) == 32 &&
                  VX_PDF_AT(PdfTextBody, textLength) == 40 && VX_PDF_AT(PdfTextBody, weight) == 48 &&
                  VX_PDF_AT(PdfTextBody, italic) == 52 && VX_PDF_AT(PdfTextBody, strikeOut) == 54 &&
                  VX_PDF_AT(PdfTextBody, faceName) == 55 && VX_PDF_AT(PdfTextBody, copied88) == 88 &&
                  VX_PDF_AT(PdfTextBody, endMark92) == 92 && VX_PDF_AT(PdfTextBody, endMark94) == 94 &&
                  VX_PDF_AT(PdfTextBody, copied96) == 96 && VX_PDF_AT(PdfTextBody, copied100) == 100,
              "text offsets");
#undef VX_PDF_AT
