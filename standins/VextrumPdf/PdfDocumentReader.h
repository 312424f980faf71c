// Reads back what a PDF reader finds in a document: its information (title,
// subject, creator) and its page count. It follows the trailer (or the
// cross-reference stream's dictionary) to the catalog and the page tree;
// objects packed into compressed object streams are not reached.
#pragma once

#include <string>

struct PdfDocumentInfo
{
    std::string title, subtitle, creator; // code page 932
    int pageCount = 0;
};

// 0 or a VX_PDF_* error number.
int ReadPdfDocumentInfo(const char* path, PdfDocumentInfo& info);
