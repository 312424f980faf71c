// Writes the sample PDFs that check_pdf_samples.sh hands to a real PDF
// reader: figures.pdf through VextrumPdf.dll with every element kind, and
// pictures.pdf through Quenmar.dll from three JPEG files made here (their
// slots in the list mixed with empty ones, as the program leaves them).
//   standin_pdf_samples <output folder>
#include "PdfElementSamples.h"
#include "StandinTestUtil.h"

#include <gdiplus.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace standintest;

namespace {

int g_failures;

void Expect(int expected, int actual, const char* what)
{
    if (expected != actual)
    {
        std::printf("%s: answered %d, expected %d\n", what, actual, expected);
        ++g_failures;
    }
}

bool JpegEncoder(CLSID& clsid)
{
    UINT count = 0, size = 0;
    Gdiplus::GetImageEncodersSize(&count, &size);
    std::vector<BYTE> buf(size);
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buf.data());
    Gdiplus::GetImageEncoders(count, size, codecs);
    for (UINT i = 0; i < count; ++i)
    {
        if (wcscmp(codecs[i].MimeType, L"image/jpeg") == 0)
        {
            clsid = codecs[i].Clsid;
            return true;
        }
    }
    return false;
}

bool SaveJpeg(const std::string& path, int w, int h, Gdiplus::Color color)
{
    CLSID clsid;
    if (!JpegEncoder(clsid))
        return false;
    Gdiplus::Bitmap bmp(w, h, PixelFormat24bppRGB);
    {
        Gdiplus::Graphics g(&bmp);
        g.Clear(color);
        Gdiplus::SolidBrush white(Gdiplus::Color(255, 255, 255, 255));
        g.FillRectangle(&white, w / 4, h / 4, w / 2, h / 2);
    }
    std::wstring wide(path.begin(), path.end());
    return bmp.Save(wide.c_str(), &clsid, nullptr) == Gdiplus::Ok;
}

void WriteFigures(const std::string& dir)
{
    HMODULE lib = LoadLibraryA("VextrumPdf.dll");
    if (!lib)
    {
        std::printf("VextrumPdf.dll missing\n");
        ++g_failures;
        return;
    }
    auto open = VX_BIND(lib, PDF_open);
    auto close = VX_BIND(lib, PDF_close);
    auto setPage = VX_BIND(lib, PDF_set_Page);
    auto setTitle = VX_BIND(lib, PDF_set_title);
    auto setSubtitle = VX_BIND(lib, PDF_set_subtitle);
    auto setCreator = VX_BIND(lib, PDF_set_creator);
    auto write = VX_BIND(lib, PDF_write);

    Expect(0, open((dir + "\\figures.pdf").c_str(), "wb"), "PDF_open");
    Expect(0, setTitle("Vextrumﾌﾟﾛ"), "PDF_set_title");
    Expect(0, setSubtitle("2.0"), "PDF_set_subtitle");
    Expect(0, setCreator("Vextrum"), "PDF_set_creator");

    Expect(1, setPage(640, 480, 0, 0, 0, 0), "PDF_set_Page 1");
    const char* latin = "Vextrum PDF sample";
    const char* japanese = "日本語のテキスト";
    const PdfElement page1[] = {
        FilledRectangle(1, 40, 440, 200, 340, 3, RGB(0, 0, 255), RGB(255, 0, 0)),
        Rectangle(1, 40, 300, 200, 200, 2, RGB(255, 0, 255), 1),
        Ellipse(1, 400, 390, 80, 50, 4, RGB(0, 128, 0)),
        FilledEllipse(1, 400, 200, 60, 40, 2, RGB(0, 0, 0), RGB(255, 255, 0)),
        Line(PDF_KIND_LINE, 1, 40, 150, 300, 150, 5, RGB(0, 200, 200)),
        Line(PDF_KIND_LINE_FIRST_ARROW, 1, 40, 120, 300, 60, 2, RGB(0, 0, 0)),
        Text(PDF_KIND_TEXT, 1, 40, 20, 20, "Arial", latin, RGB(0, 0, 0)),
        Text(PDF_KIND_STICKY_NOTE, 1, 330, 20, 16, "ＭＳ ゴシック", japanese, RGB(0, 0, 128)),
    };
    for (const PdfElement& e : page1)
        Expect(0, write(&e, 0, 0), "PDF_write page 1");

    Expect(2, setPage(640, 480, 0, 0, 0, 0), "PDF_set_Page 2");
    const char* second = "Second page";
    PdfElement text = Text(PDF_KIND_TEXT, 2, 100, 300, 24, "Arial", second, RGB(0, 0, 0));
    text.body.text.weight = 700;
    text.body.text.underline = 1;
    Expect(0, write(&text, 0, 0), "PDF_write page 2");
    Expect(0, close(), "PDF_close");
    FreeLibrary(lib);
}

void WritePictures(const std::string& dir)
{
    const std::string a = dir + "\\0001.jpg", b = dir + "\\0002.jpg", c = dir + "\\0003.jpg";
    if (!SaveJpeg(a, 320, 240, Gdiplus::Color(255, 200, 0, 0)) ||
        !SaveJpeg(b, 200, 300, Gdiplus::Color(255, 0, 160, 0)) ||
        !SaveJpeg(c, 640, 480, Gdiplus::Color(255, 0, 0, 200)))
    {
        std::printf("could not write the JPEG files\n");
        ++g_failures;
        return;
    }
    HMODULE lib = LoadLibraryA("Quenmar.dll");
    if (!lib)
    {
        std::printf("Quenmar.dll missing\n");
        ++g_failures;
        return;
    }
    auto jpegToPdf = VX_BIND(lib, JpegToPDF);
    const char* slots[] = {a.c_str(), "", b.c_str(), nullptr, c.c_str()};
    Expect(0, jpegToPdf(slots, 5, (dir + "\\pictures.pdf").c_str()), "JpegToPDF");
    FreeLibrary(lib);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::printf("usage: standin_pdf_samples <output folder>\n");
        return 2;
    }
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartupInput input;
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok)
        return 3;
    WriteFigures(argv[1]);
    WritePictures(argv[1]);
    Gdiplus::GdiplusShutdown(token);
    return g_failures ? 1 : 0;
}
