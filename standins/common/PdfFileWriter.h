// A small PDF file builder shared by the PDF stand-ins: numbered objects,
// the cross-reference table and the trailer of a classic PDF 1.4 file.
#pragma once

#include <windows.h>
#include <string>
#include <vector>

namespace vxstandin {

class PdfFileWriter
{
public:
    // Reserves the next object number (1, 2, ...); its body is set later.
    int NewObject();
    // body is everything between "n 0 obj" and "endobj".
    void SetObject(int number, const std::string& body);
    // A stream object: dictEntries go inside << >> beside /Length.
    void SetStream(int number, const std::string& dictEntries, const std::string& data);
    // The whole file; every reserved object must have been set.
    std::string Build(int catalog, int info) const;

private:
    std::vector<std::string> m_objects;
};

// A number as PDF writes it: no exponent, at most two decimals, no "-0".
std::string PdfNumber(double value);
// <...> hex string of raw bytes.
std::string PdfHexString(const std::string& bytes);
// A text string for the document information: code page 932 in, UTF-16BE
// with its byte-order mark out, so that any reader shows it right.
std::string PdfTextString(const std::string& cp932);
// A name object ("/Name"), bytes outside the regular characters as #xx.
std::string PdfName(const std::string& bytes);

// Creates (or truncates) the file for writing; INVALID_HANDLE_VALUE on failure.
HANDLE CreateOutputFile(const char* path);
// Writes all bytes; false on any failure.
bool WriteAll(HANDLE file, const std::string& bytes);

} // namespace vxstandin
