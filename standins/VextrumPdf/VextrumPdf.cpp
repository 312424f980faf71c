// PDF document library: the exports over one PdfDocument per process. The
// main program writes one document at a time on its GUI thread; the lock only
// keeps a stray second caller from corrupting it.
#include "PdfDocument.h"
#include "PdfDocumentReader.h"
#include "StandinExports.h"
#include "StandinLog.h"

#include <cstring>
#include <mutex>
#include <new>

namespace {

const char kLib[] = "VextrumPdf";
std::mutex g_lock;
PdfDocument g_doc;

// Runs one call: a test's forced answer replaces the work; no exception
// leaves the library.
template <class Work> int Run(const char* name, Work work)
{
    int answer;
    if (vxstandin::ForcedAnswer(name, &answer))
        return answer;
    try
    {
        std::lock_guard<std::mutex> hold(g_lock);
        return work();
    }
    catch (const std::bad_alloc&)
    {
        return VX_PDF_NO_MEMORY;
    }
    catch (...)
    {
        return VX_PDF_BAD_ARGUMENT;
    }
}

int SetText(std::string& field, const char* text)
{
    if (!text)
        return VX_PDF_BAD_ARGUMENT;
    if (!g_doc.IsOpen())
        return VX_PDF_NOT_OPEN;
    field = text;
    return 0;
}

// Copies a text into the caller's buffer (cut at a whole character when it
// does not fit) and answers the text's full length.
int GetText(const std::string& field, char* buffer, int size)
{
    if (!buffer || size < 1)
        return VX_PDF_BAD_ARGUMENT;
    size_t n = field.size();
    if (n >= (size_t)size)
    {
        n = 0;
        while (n < field.size())
        {
            size_t step = IsDBCSLeadByteEx(932, (BYTE)field[n]) ? 2 : 1;
            if (n + step > (size_t)size - 1)
                break;
            n += step;
        }
    }
    std::memcpy(buffer, field.data(), n);
    buffer[n] = '\0';
    return (int)field.size();
}

} // namespace

int VX_STANDIN_API PDF_open(const char* path, const char* mode)
{
    int answer = Run("PDF_open", [&] { return g_doc.Open(path, mode); });
    vxstandin::LogCall(kLib, "PDF_open(%s, %s) = %d", vxstandin::Quote(path).c_str(), vxstandin::Quote(mode).c_str(),
                       answer);
    return answer;
}

int VX_STANDIN_API PDF_close(void)
{
    int answer = Run("PDF_close", [&] { return g_doc.Close(); });
    vxstandin::LogCall(kLib, "PDF_close() = %d", answer);
    return answer;
}

int VX_STANDIN_API PDF_set_Page(int width, int height, int reserved1, int reserved2, int reserved3, int reserved4)
{
    int answer = Run("PDF_set_Page", [&] { return g_doc.AddPage(width, height); });
    vxstandin::LogCall(kLib, "PDF_set_Page(%d, %d, %d, %d, %d, %d) = %d", width, height, reserved1, reserved2,
                       reserved3, reserved4, answer);
    return answer;
}

int VX_STANDIN_API PDF_get_Page(void)
{
    int answer = Run("PDF_get_Page", [&] { return g_doc.currentPage; });
    vxstandin::LogCall(kLib, "PDF_get_Page() = %d", answer);
    return answer;
}

int VX_STANDIN_API PDF_get_PageCount(void)
{
    int answer = Run("PDF_get_PageCount", [&] { return g_doc.pageCount; });
    vxstandin::LogCall(kLib, "PDF_get_PageCount() = %d", answer);
    return answer;
}

int VX_STANDIN_API PDF_set_title(const char* text)
{
    int answer = Run("PDF_set_title", [&] { return SetText(g_doc.title, text); });
    vxstandin::LogCall(kLib, "PDF_set_title(%s) = %d", vxstandin::Quote(text).c_str(), answer);
    return answer;
}

int VX_STANDIN_API PDF_get_title(char* buffer, int size)
{
    int answer = Run("PDF_get_title", [&] { return GetText(g_doc.title, buffer, size); });
    vxstandin::LogCall(kLib, "PDF_get_title(%d) = %d", size, answer);
    return answer;
}

int VX_STANDIN_API PDF_set_subtitle(const char* text)
{
    int answer = Run("PDF_set_subtitle", [&] { return SetText(g_doc.subtitle, text); });
    vxstandin::LogCall(kLib, "PDF_set_subtitle(%s) = %d", vxstandin::Quote(text).c_str(), answer);
    return answer;
}

int VX_STANDIN_API PDF_get_subtitle(char* buffer, int size)
{
    int answer = Run("PDF_get_subtitle", [&] { return GetText(g_doc.subtitle, buffer, size); });
    vxstandin::LogCall(kLib, "PDF_get_subtitle(%d) = %d", size, answer);
    return answer;
}

int VX_STANDIN_API PDF_set_creator(const char* text)
{
    int answer = Run("PDF_set_creator", [&] { return SetText(g_doc.creator, text); });
    vxstandin::LogCall(kLib, "PDF_set_creator(%s) = %d", vxstandin::Quote(text).c_str(), answer);
    return answer;
}

int VX_STANDIN_API PDF_get_creator(char* buffer, int size)
{
    int answer = Run("PDF_get_creator", [&] { return GetText(g_doc.creator, buffer, size); });
    vxstandin::LogCall(kLib, "PDF_get_creator(%d) = %d", size, answer);
    return answer;
}

int VX_STANDIN_API PDF_write(const PdfElement* element, int reserved1, int reserved2)
{
    int answer = Run("PDF_write", [&] { return element ? g_doc.Write(*element) : (int)VX_PDF_BAD_ARGUMENT; });
    vxstandin::LogCall(kLib, "PDF_write(kind 0x%04X, page %d, %d, %d) = %d", element ? element->head.kind : 0,
                       element ? element->head.page : 0, reserved1, reserved2, answer);
    return answer;
}

int VX_STANDIN_API PDF_read(const char* path)
{
    int answer = Run("PDF_read", [&] {
        if (g_doc.IsOpen())
            return (int)VX_PDF_ALREADY_OPEN;
        PdfDocumentInfo info;
        int result = ReadPdfDocumentInfo(path, info);
        if (result == 0)
        {
            g_doc.title = info.title;
            g_doc.subtitle = info.subtitle;
            g_doc.creator = info.creator;
            g_doc.pageCount = g_doc.currentPage = info.pageCount;
        }
        return result;
    });
    vxstandin::LogCall(kLib, "PDF_read(%s) = %d", vxstandin::Quote(path).c_str(), answer);
    return answer;
}
