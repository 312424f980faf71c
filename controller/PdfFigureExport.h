// The figure export (command 396): the figures of every page written as
// drawing elements through the PDF document library VextrumPdf, one PDF page
// per board page, the page the size of the drawing area.
#pragma once

#include "../standins/common/PdfElement.h"
#include "PageRecord.h"

class CCanvasFigure;

// The save dialog, then WritePdfDocument; nothing for an empty document.
void ExportPdfWithDialog();
// 1 when the PDF was written whole, 0 after a reported failure (a missing
// entry point of VextrumPdf, a refused open, document information or page,
// a failed close).
int WritePdfDocument(const char* path);
// 1 when every page was created, 0 after a reported page failure.
int WritePdfPages();
int WritePdfPageFigures(int page);
int WritePdfFigureList(int page);
// 1 when the figure was written, 0 when it was skipped or refused (a refusal
// is reported with the kind's text).
int WritePdfFigure(CCanvasFigure* figure, int page);

// The element of a figure record for page `page`, y turned upside down about
// a drawing area from areaTop of areaHeight pixels. False for kinds that are
// not written. The text pointer stays null; the caller sets it.
bool BuildPdfElement(const PageRecord& record, int page, int areaTop, int areaHeight, PdfElement& element);
// "%d" into a buffer of 10 characters.
void FormatErrorNumber(char* buffer, int number);
