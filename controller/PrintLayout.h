// The arithmetic of a printed sheet: the grid of a layout code, the places of
// the date stamp, the grid and the cells in per-mille of the printable area,
// the fit of a picture or a page into a cell, and the texts printed on the
// sheet. No device is touched here.
#pragma once

#include "VxFramework.h"

// Layout codes 0 to 3 print on landscape paper, 4 to 7 on portrait paper;
// code % 4 chooses 1, 2, 4 or 8 pages to a sheet.
bool IsLandscapeLayout(int code);
int PagesPerSheet(int code);

// v per mille of the printable width or height.
inline int PrintUnits(int v, int res)
{
    return v * res / 1000;
}

struct PrintSheetLayout
{
    bool portrait; // the printable area is taller than wide
    int dateX, dateY;
    int originX, originY;
    int columns, rows;
    int cellWidth, cellHeight;
    int margin; // taken from each cell's width and height
    int fontHeight;
};

// The sheet of a printer whose printable area is horzRes x vertRes pixels.
PrintSheetLayout ComputePrintSheet(int horzRes, int vertRes, int code);

// Columns and rows of the print preview's sheet for a layout code.
void PreviewGrid(int code, int& columns, int& rows);

// "yyyy/mm/dd hh:mm   "; each part of a missing time prints as -1.
CString FormatPrintDateStamp(const SYSTEMTIME* time);
CString FormatPrintPageNumber(int page);

// The screen picture (width x height) fitted into the cell less its margin
// (fitWidth x fitHeight) with rounding, centred over the whole cell.
// Answers the viewport relative to the cell's corner.
RECT FitScreenPictureInCell(int fitWidth, int fitHeight, int cellWidth, int cellHeight, int width, int height);

// A picture file fitted into fitWidth x fitHeight with integer arithmetic and
// centred in the same box.
RECT FitPictureFileInCell(int fitWidth, int fitHeight, int width, int height);

// The logical window of a whiteboard page on paper: its bounds at 100 %
// (none for a page without objects), grown to the drawing area where
// smaller, with a border of 20 units. And its viewport inside fitWidth x
// fitHeight (relative to the cell's corner).
struct PrintPageFit
{
    RECT window;
    RECT viewport;
};
PrintPageFit FitPrintedPage(bool hasBounds, const RECT& bounds, int areaWidth, int areaHeight, int fitWidth,
                            int fitHeight);
