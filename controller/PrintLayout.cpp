#include "PrintLayout.h"

#include "PageFit.h"

namespace {

int PrintLayoutRound(double value)
{
    return static_cast<int>(value + 0.5);
}

} // namespace

bool IsLandscapeLayout(int code)
{
    return code >= 0 && code <= 3;
}

int PagesPerSheet(int code)
{
    static const int kPages[] = {1, 2, 4, 8};
    return kPages[((code % 4) + 4) % 4];
}

PrintSheetLayout ComputePrintSheet(int horzRes, int vertRes, int code)
{
    PrintSheetLayout s = {};
    s.portrait = horzRes < vertRes;
    int gridWidth, gridHeight;
    if (s.portrait)
    {
        s.dateX = PrintUnits(40, horzRes);
        s.dateY = PrintUnits(15, vertRes);
        s.originX = PrintUnits(40, horzRes);
        s.originY = PrintUnits(40, vertRes);
        gridWidth = PrintUnits(950, horzRes);
        gridHeight = PrintUnits(960, vertRes);
        s.margin = PrintUnits(25, vertRes);
    }
    else
    {
        s.dateX = PrintUnits(30, horzRes);
        s.dateY = PrintUnits(30, vertRes);
        s.originX = PrintUnits(30, horzRes);
        s.originY = PrintUnits(61, vertRes);
        gridWidth = PrintUnits(960, horzRes);
        gridHeight = PrintUnits(939, vertRes);
        s.margin = PrintUnits(31, vertRes);
    }
    switch (PagesPerSheet(code))
    {
    case 1:
        s.columns = 1, s.rows = 1;
        break;
    case 2:
        s.columns = s.portrait ? 1 : 2, s.rows = s.portrait ? 2 : 1;
        break;
    case 4:
        s.columns = 2, s.rows = 2;
        break;
    default:
        s.columns = s.portrait ? 2 : 4, s.rows = s.portrait ? 4 : 2;
        break;
    }
    s.cellWidth = gridWidth / s.columns;
    s.cellHeight = gridHeight / s.rows;
    s.fontHeight = horzRes > vertRes ? PrintUnits(16, vertRes) : PrintUnits(10, vertRes);
    return s;
}

void PreviewGrid(int code, int& columns, int& rows)
{
    switch (code)
    {
    case 1:
        columns = 2, rows = 1;
        break;
    case 2:
    case 6:
        columns = 2, rows = 2;
        break;
    case 3:
        columns = 4, rows = 2;
        break;
    case 5:
        columns = 1, rows = 2;
        break;
    case 7:
        columns = 2, rows = 4;
        break;
    default:
        columns = 1, rows = 1;
        break;
    }
}

CString FormatPrintDateStamp(const SYSTEMTIME* time)
{
    CString stamp;
    if (time == nullptr)
        stamp.Format("%04d/%02d/%02d %02d:%02d", -1, -1, -1, -1, -1);
    else
        stamp.Format("%04d/%02d/%02d %02d:%02d", time->wYear, time->wMonth, time->wDay, time->wHour, time->wMinute);
    CString text;
    text.Format("%s   ", (const char*)stamp);
    return text;
}

CString FormatPrintPageNumber(int page)
{
    CString text;
    text.Format("- %d -", page);
    return text;
}

RECT FitScreenPictureInCell(int fitWidth, int fitHeight, int cellWidth, int cellHeight, int width, int height)
{
    if (width <= 0 || height <= 0)
        return RECT{0, 0, 0, 0};
    const int rx = PrintLayoutRound(fitWidth * 100.0 / width);
    const int ry = PrintLayoutRound(fitHeight * 100.0 / height);
    if (rx < ry)
    {
        const int h = PrintLayoutRound(static_cast<double>(fitWidth) * height / width);
        const int top = PrintLayoutRound((cellHeight - h) / 2.0);
        return RECT{0, top, fitWidth, top + h};
    }
    const int w = PrintLayoutRound(static_cast<double>(fitHeight) * width / height);
    const int left = PrintLayoutRound((cellWidth - w) / 2.0);
    return RECT{left, 0, left + w, fitHeight};
}

RECT FitPictureFileInCell(int fitWidth, int fitHeight, int width, int height)
{
    if (width <= 0 || height <= 0)
        return RECT{0, 0, 0, 0};
    const int rx = fitWidth * 100 / width;
    const int ry = fitHeight * 100 / height;
    if (rx < ry)
    {
        const int h = fitWidth * height / width;
        const int top = (fitHeight - h) / 2;
        return RECT{0, top, fitWidth, top + h};
    }
    const int w = fitHeight * width / height;
    const int left = (fitWidth - w) / 2;
    return RECT{left, 0, left + w, fitHeight};
}

PrintPageFit FitPrintedPage(bool hasBounds, const RECT& bounds, int areaWidth, int areaHeight, int fitWidth,
                            int fitHeight)
{
    PrintPageFit fit;
    // A border of 20 units round the page on paper.
    fit.window = FitPageWindow(hasBounds, bounds, areaWidth, areaHeight);
    ::InflateRect(&fit.window, 20, 20);
    const int width = fit.window.right - fit.window.left, height = fit.window.bottom - fit.window.top;
    fit.viewport = FitScreenPictureInCell(fitWidth, fitHeight, fitWidth, fitHeight, width, height);
    return fit;
}
