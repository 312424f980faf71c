// PDF export: the picture-to-PDF library Quenmar that joins page pictures
// into one PDF file, bound at start-up, and the work folder of the pictures.
#pragma once

#include "StartupPieces.h"
#include "VxFramework.h"

typedef int(WINAPI* PFN_JpegToPDF)(const char* const* paths, int count, const char* outputPath);
extern PFN_JpegToPDF lpfnJpegToPDF;
extern HMODULE ghPdfLibrary;
// The data folder's "pdf\" (with the backslash).
extern CString PdfWorkFolder;

// LoadPdfLibrary and FreePdfLibrary are declared in StartupPieces.h.
