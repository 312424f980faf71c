// PDF export: the picture-to-PDF library Quenmar that joins page pictures
// into one PDF file, bound at start-up, and the work folder of the pictures;
// the picture export of every page, and the work with the PDF reader and the
// PDF viewer program.
#pragma once

#include "VxFramework.h"

typedef int(WINAPI* PFN_JpegToPDF)(const char* const* paths, int count, const char* outputPath);
extern PFN_JpegToPDF lpfnJpegToPDF;
extern HMODULE ghPdfLibrary;
// The data folder's "pdf\" (with the backslash).
extern CString PdfWorkFolder;

// false after a message when the picture-to-PDF library or its entry point
// is missing; else its work folder exists.
bool LoadPdfLibrary();
void FreePdfLibrary();

// The most pages one picture export takes; later pages are left out.
const int PDF_EXPORT_MAX_PAGES = 256;

// Every page (at most 256) saved as a width x height JPEG picture in
// PdfWorkFolder and joined into the PDF at outputPath. 1 when the PDF holds
// every page; 0 after a failure, each told to the user: the library missing,
// no memory, a page picture that could not be saved, pages left out beyond
// 256, or the library's error. The work pictures are deleted and the busy
// flag that holds off the automatic save is clear again on every way out.
int ExportPagesToPdf(HWND window, int width, int height, const char* outputPath);

// The PDF reader's top-level window: 0 none, 1 the free reader (its title
// holds "Adobe Reader"), 2 the full program.
int FindPdfReaderKind();
// Command 404: the current page's ink added to the open PDF as ink
// annotations and cleared from the page; ink that did not reach the PDF
// stays.
void PasteIntoPdfReader();
// Command 352: the board steps aside and the PDF viewer program Skelvin.exe
// is found or started; the main dialog pastes into successive pages from
// the current one.
void OpenPdfViewer();

// The tool-bar value the ink paste sets before the desktop snapshot.
extern int ToolbarPdfPasteValue;
