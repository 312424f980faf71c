// The document that VextrumPdf.dll builds between PDF_open and PDF_close:
// pages of drawing operations and the document information, written out as
// one PDF file when it is closed.
#pragma once

#include "PdfElement.h"

#include <windows.h>
#include <string>
#include <vector>

class PdfDocument
{
public:
    // Every answer is 0 or a VX_PDF_* error number unless told otherwise.
    int Open(const char* path, const char* mode);
    // Writes the file; after a refused page it writes none, removes the file
    // and answers the first refusal's error.
    int Close();
    bool IsOpen() const { return m_file != INVALID_HANDLE_VALUE; }

    // The number of the new page.
    int AddPage(int width, int height);
    int Write(const PdfElement& element);

    // The information of the document being written or last written or read.
    std::string title, subtitle, creator;
    int currentPage = 0;
    int pageCount = 0;

private:
    struct Page
    {
        int width, height;
        std::string content;
    };

    int DrawEllipse(Page& page, const PdfElement& e);
    int DrawRectangle(Page& page, const PdfElement& e);
    int DrawLine(Page& page, const PdfElement& e);
    int DrawText(Page& page, const PdfElement& e);
    int FontIndex(const std::string& face);
    std::string Build() const;

    HANDLE m_file = INVALID_HANDLE_VALUE;
    std::string m_path;
    std::vector<Page> m_pages;
    std::vector<std::string> m_fontFaces;
    int m_pageError = 0; // the first refusal of AddPage in this document
};
