// Pictures to PDF: one page per JPEG file, each page the picture's size in
// pixels (one PDF unit per pixel, as the pages of VextrumPdf), the JPEG data
// embedded as it is.
#include "JpegInfo.h"
#include "PdfFileWriter.h"
#include "StandinExports.h"
#include "StandinLog.h"

#include <new>
#include <vector>

namespace {

const char kLib[] = "Quenmar";
const size_t kMaxJpegBytes = 256u << 20;
const int kMaxPageSide = 14400;

bool ReadFileBytes(const char* path, std::string& data)
{
    HANDLE file =
        CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size;
    bool ok = GetFileSizeEx(file, &size) && (unsigned long long)size.QuadPart <= kMaxJpegBytes;
    if (ok)
    {
        data.resize((size_t)size.QuadPart);
        size_t done = 0;
        while (ok && done < data.size())
        {
            DWORD got = 0;
            ok = ReadFile(file, &data[done], (DWORD)(data.size() - done), &got, nullptr) && got > 0;
            done += got;
        }
    }
    CloseHandle(file);
    return ok;
}

int Convert(const char* const* paths, int count, const char* outputPath, int& pagesWritten)
{
    if (count < 0 || (count > 0 && !paths) || !outputPath || !*outputPath)
        return VX_PDF_BAD_ARGUMENT;

    vxstandin::PdfFileWriter pdf;
    const int catalog = pdf.NewObject();
    const int pages = pdf.NewObject();
    std::string kids;
    bool skipped = false;
    pagesWritten = 0;
    for (int i = 0; i < count; ++i)
    {
        const char* path = paths[i];
        if (!path || !*path)
            continue; // the caller leaves a page whose picture failed empty
        std::string jpeg;
        JpegInfo info;
        if (!ReadFileBytes(path, jpeg) || !ReadJpegInfo(jpeg, info) || info.width > kMaxPageSide ||
            info.height > kMaxPageSide)
        {
            skipped = true;
            vxstandin::LogCall(kLib, "skipped %s", vxstandin::Quote(path).c_str());
            continue;
        }
        const int page = pdf.NewObject(), content = pdf.NewObject(), image = pdf.NewObject();
        const std::string w = std::to_string(info.width), h = std::to_string(info.height);
        const char* space = info.components == 1 ? "/DeviceGray" : info.components == 3 ? "/DeviceRGB" : "/DeviceCMYK";
        std::string dict = "/Type /XObject /Subtype /Image /Width " + w + " /Height " + h + " /ColorSpace " + space +
                           " /BitsPerComponent 8 /Filter /DCTDecode";
        if (info.components == 4 && info.adobe)
            dict += " /Decode [1 0 1 0 1 0 1 0]";
        pdf.SetStream(image, dict, jpeg);
        pdf.SetStream(content, "", "q " + w + " 0 0 " + h + " 0 0 cm /Im0 Do Q");
        pdf.SetObject(page, "<< /Type /Page /Parent " + std::to_string(pages) + " 0 R /MediaBox [0 0 " + w + " " + h +
                                "] /Resources << /XObject << /Im0 " + std::to_string(image) + " 0 R >> >> /Contents " +
                                std::to_string(content) + " 0 R >>");
        kids += std::to_string(page) + " 0 R ";
        ++pagesWritten;
    }
    if (pagesWritten == 0)
        return VX_PDF_NO_PICTURE;
    pdf.SetObject(pages, "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pagesWritten) + " >>");
    pdf.SetObject(catalog, "<< /Type /Catalog /Pages " + std::to_string(pages) + " 0 R >>");

    const std::string bytes = pdf.Build(catalog, 0);
    HANDLE file = vxstandin::CreateOutputFile(outputPath);
    if (file == INVALID_HANDLE_VALUE)
        return VX_PDF_IO_ERROR;
    bool ok = vxstandin::WriteAll(file, bytes);
    ok = CloseHandle(file) && ok;
    if (!ok)
    {
        DeleteFileA(outputPath);
        return VX_PDF_IO_ERROR;
    }
    return skipped ? VX_PDF_SKIPPED_PICTURE : 0;
}

} // namespace

int VX_STANDIN_API JpegToPDF(const char* const* paths, int count, const char* outputPath)
{
    int answer;
    int pages = 0;
    if (!vxstandin::ForcedAnswer("JpegToPDF", &answer))
    {
        try
        {
            answer = Convert(paths, count, outputPath, pages);
        }
        catch (const std::bad_alloc&)
        {
            answer = VX_PDF_NO_MEMORY;
        }
    }
    vxstandin::LogCall(kLib, "JpegToPDF(%d paths, %s) = %d (%d pages)", count, vxstandin::Quote(outputPath).c_str(),
                       answer, pages);
    return answer;
}
