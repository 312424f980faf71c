// The page's ink leaving the board: a metafile or an enhanced metafile on the
// clipboard, and ink annotations for the PDF application. The operations are
// members of CInkStrokePage and CInkStroke; this header holds what they share.
#pragma once

#include <windows.h>

#include <cstdint>

// One point handed to the PDF annotation library.
#pragma pack(push, 2)
struct PdfInkPoint
{
    int16_t x;
    int16_t y;
    int16_t newRun;      // 1 on the first point of a run of visible points
    uint8_t reserved[8]; // 0
};
#pragma pack(pop)
static_assert(sizeof(PdfInkPoint) == 14, "a PDF ink point is 14 bytes");

// The first PDF point buffer and its growth step, in points.
enum
{
    PDF_POINTS_FIRST = 5100,
    PDF_POINTS_BLOCK = 5000
};

// Author text of every ink annotation.
extern const char* const kPdfInkAuthor;

class CInkStrokeList;

// The box of the list's visible ink with the pens: each stroke's centre
// lines grown by half the widest line it draws, and a pixel more for the
// middle row of an odd width. False when the list shows no ink.
bool InkBoxWithPens(CInkStrokeList* list, RECT& box);
