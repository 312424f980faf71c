#include "PdfDocument.h"

#include "PdfFileWriter.h"
#include "StandinExports.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

using vxstandin::PdfNumber;

namespace {

const uint32_t kNoColor = 0xFFFFFFFF;
const int kMarkerRop = 9;       // R2_MASKPEN: the marker darkens what lies beneath
const int kMaxPageSide = 14400; // the largest page a PDF 1.4 reader takes
// Glyph space of the Japanese fonts: the baseline lies this far above the
// lower edge of the text cell, in ems.
const double kDescent = 0.14;

std::string Num(double v)
{
    return PdfNumber(v);
}

std::string ColorOp(uint32_t c, bool stroke)
{
    return Num(GetRValue(c) / 255.0) + " " + Num(GetGValue(c) / 255.0) + " " + Num(GetBValue(c) / 255.0) +
           (stroke ? " RG\n" : " rg\n");
}

// Line width, colour and dash pattern of an outline; empty when not stroked.
std::string StrokeSetup(uint32_t color, int lineWidth, int lineType)
{
    if (color == kNoColor)
        return std::string();
    const double w = std::max(1, lineWidth);
    std::string dash;
    switch (lineType)
    {
    case 1:
        dash = Num(4 * w) + " " + Num(2 * w);
        break;
    case 2:
        dash = Num(w) + " " + Num(w);
        break;
    case 3:
        dash = Num(4 * w) + " " + Num(2 * w) + " " + Num(w) + " " + Num(2 * w);
        break;
    case 4:
        dash = Num(4 * w) + " " + Num(2 * w) + " " + Num(w) + " " + Num(2 * w) + " " + Num(w) + " " + Num(2 * w);
        break;
    default:
        break;
    }
    return ColorOp(color, true) + Num(w) + " w\n[" + dash + "] 0 d\n";
}

std::string BeginElement(uint32_t rop)
{
    return rop == kMarkerRop ? "q\n/GSm gs\n" : "q\n";
}

// Outline and fill of a closed path built by `path`.
std::string PaintClosed(const std::string& path, uint32_t lineColor, int lineWidth, int lineType, bool filled,
                        uint32_t fillColor)
{
    std::string stroke = StrokeSetup(lineColor, lineWidth, lineType);
    bool fill = filled && fillColor != kNoColor;
    if (stroke.empty() && !fill)
        return std::string();
    std::string ops = stroke;
    if (fill)
        ops += ColorOp(fillColor, false);
    ops += path;
    ops += fill ? (stroke.empty() ? "f\n" : "B\n") : "S\n";
    return ops;
}

} // namespace

int PdfDocument::Open(const char* path, const char* mode)
{
    if (IsOpen())
        return VX_PDF_ALREADY_OPEN;
    if (!path || !*path || !mode || (std::strcmp(mode, "wb") != 0 && std::strcmp(mode, "w") != 0))
        return VX_PDF_BAD_ARGUMENT;
    HANDLE file = vxstandin::CreateOutputFile(path);
    if (file == INVALID_HANDLE_VALUE)
        return VX_PDF_IO_ERROR;
    m_file = file;
    m_path = path;
    m_pages.clear();
    m_fontFaces.clear();
    title.clear();
    subtitle.clear();
    creator.clear();
    currentPage = pageCount = 0;
    m_pageError = 0;
    return 0;
}

int PdfDocument::Close()
{
    if (!IsOpen())
        return VX_PDF_NOT_OPEN;
    // A document short of a page would pass for a whole one: it is not
    // written, and the close fails with the page's error.
    int answer = m_pageError;
    if (answer == 0)
    {
        try
        {
            if (!vxstandin::WriteAll(m_file, Build()))
                answer = VX_PDF_IO_ERROR;
        }
        catch (const std::bad_alloc&)
        {
            answer = VX_PDF_NO_MEMORY;
        }
    }
    if (!CloseHandle(m_file) && answer == 0)
        answer = VX_PDF_IO_ERROR;
    m_file = INVALID_HANDLE_VALUE;
    // Neither a cut-off PDF nor the empty file of an unwritten one is of use
    // to anyone: leave no such file behind.
    if (answer != 0)
        DeleteFileA(m_path.c_str());
    return answer;
}

int PdfDocument::AddPage(int width, int height)
{
    if (!IsOpen())
        return VX_PDF_NOT_OPEN;
    int refused = 0;
    if (width < 1 || height < 1 || width > kMaxPageSide || height > kMaxPageSide)
    {
        refused = VX_PDF_BAD_ARGUMENT;
    }
    else
    {
        try
        {
            m_pages.push_back(Page{width, height, std::string()});
        }
        catch (const std::bad_alloc&)
        {
            refused = VX_PDF_NO_MEMORY;
        }
    }
    if (refused)
    {
        if (m_pageError == 0)
            m_pageError = refused;
        return refused;
    }
    pageCount = currentPage = (int)m_pages.size();
    return currentPage;
}

int PdfDocument::Write(const PdfElement& e)
{
    if (!IsOpen())
        return VX_PDF_NOT_OPEN;
    if (e.head.page < 1 || e.head.page > m_pages.size())
        return VX_PDF_NO_SUCH_PAGE;
    Page& page = m_pages[e.head.page - 1];
    switch (e.head.kind)
    {
    case PDF_KIND_ELLIPSE:
    case PDF_KIND_FILLED_ELLIPSE:
        return DrawEllipse(page, e);
    case PDF_KIND_RECTANGLE:
    case PDF_KIND_FILLED_RECTANGLE:
        return DrawRectangle(page, e);
    case PDF_KIND_TEXT:
    case PDF_KIND_STICKY_NOTE:
        return DrawText(page, e);
    default:
        if (e.head.kind == PDF_KIND_LINE ||
            (e.head.kind >= PDF_KIND_LINE_FIRST_ARROW && e.head.kind <= PDF_KIND_LINE_LAST_ARROW))
            return DrawLine(page, e);
        return VX_PDF_UNKNOWN_KIND;
    }
}

int PdfDocument::DrawEllipse(Page& page, const PdfElement& e)
{
    const PdfEllipseBody& b = e.body.ellipse;
    const double cx = b.centerX, cy = b.centerY, rx = b.halfWidth, ry = b.halfHeight;
    const double k = 0.5522847498; // control-point distance of a quarter circle
    auto pt = [](double x, double y) { return Num(x) + " " + Num(y) + " "; };
    std::string path = pt(cx + rx, cy) + "m\n" + pt(cx + rx, cy + k * ry) + pt(cx + k * rx, cy + ry) + pt(cx, cy + ry) +
                       "c\n" + pt(cx - k * rx, cy + ry) + pt(cx - rx, cy + k * ry) + pt(cx - rx, cy) + "c\n" +
                       pt(cx - rx, cy - k * ry) + pt(cx - k * rx, cy - ry) + pt(cx, cy - ry) + "c\n" +
                       pt(cx + k * rx, cy - ry) + pt(cx + rx, cy - k * ry) + pt(cx + rx, cy) + "c\nh\n";
    bool filled = e.head.kind == PDF_KIND_FILLED_ELLIPSE;
    std::string ops =
        PaintClosed(path, e.head.lineColor, b.lineWidth, e.head.lineType, filled, filled ? b.fillColor : kNoColor);
    if (!ops.empty())
        page.content += BeginElement(b.rop) + ops + "Q\n";
    return 0;
}

int PdfDocument::DrawRectangle(Page& page, const PdfElement& e)
{
    const PdfRectBody& b = e.body.rect;
    const int x = std::min(b.left, b.right), y = std::min(b.top, b.bottom);
    const int w = std::abs(b.right - b.left), h = std::abs(b.top - b.bottom);
    std::string path = Num(x) + " " + Num(y) + " " + Num(w) + " " + Num(h) + " re\n";
    bool filled = e.head.kind == PDF_KIND_FILLED_RECTANGLE;
    std::string ops =
        PaintClosed(path, e.head.lineColor, b.lineWidth, e.head.lineType, filled, filled ? b.fillColor : kNoColor);
    if (!ops.empty())
        page.content += BeginElement(b.rop) + ops + "Q\n";
    return 0;
}

int PdfDocument::DrawLine(Page& page, const PdfElement& e)
{
    const PdfLineBody& b = e.body.line;
    std::string stroke = StrokeSetup(e.head.lineColor, b.lineWidth, e.head.lineType);
    if (stroke.empty())
        return 0;
    page.content += BeginElement(b.rop) + stroke + Num(b.x1) + " " + Num(b.y1) + " m\n" + Num(b.x2) + " " + Num(b.y2) +
                    " l\nS\nQ\n";
    return 0;
}

int PdfDocument::FontIndex(const std::string& face)
{
    auto it = std::find(m_fontFaces.begin(), m_fontFaces.end(), face);
    if (it != m_fontFaces.end())
        return (int)(it - m_fontFaces.begin());
    m_fontFaces.push_back(face);
    return (int)m_fontFaces.size() - 1;
}

int PdfDocument::DrawText(Page& page, const PdfElement& e)
{
    const PdfTextBody& b = e.body.text;
    if (!e.textPointer)
        return VX_PDF_BAD_ARGUMENT;
    // The size comes in hundredths of a millimetre per point of height; the
    // page has one unit per board pixel.
    double size = b.fontSize / 35.28;
    if (size <= 0)
        size = std::abs(b.fontHeight);
    if (size <= 0)
        return VX_PDF_BAD_ARGUMENT;

    size_t length = b.textLength ? strnlen(e.textPointer, b.textLength) : std::strlen(e.textPointer);
    std::string text(e.textPointer, length);
    std::string face(b.faceName, strnlen(b.faceName, sizeof b.faceName - 1));
    if (face.empty())
        face = "MS-Gothic";
    const int font = FontIndex(face);
    const uint32_t color = e.head.lineColor == kNoColor ? 0 : e.head.lineColor;
    const bool bold = b.weight >= 600;

    std::string ops = BeginElement(b.rop) + ColorOp(color, false) + ColorOp(color, true);
    // Bold and italic are drawn (outlined glyphs, slanted text matrix), so that
    // they show with whatever font the reader substitutes.
    size_t start = 0;
    for (int line = 0; start <= text.size(); ++line)
    {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        std::string part = text.substr(start, end - start);
        const double baseline = b.y - line * size + kDescent * size;
        if (!part.empty())
        {
            if (bold)
                ops += Num(size / 30.0) + " w\n";
            ops += "BT\n/F" + std::to_string(font + 1) + " " + Num(size) + " Tf\n" + (bold ? "2 Tr\n" : "") + "1 0 " +
                   (b.italic ? "0.21" : "0") + " 1 " + Num(b.x) + " " + Num(baseline) + " Tm\n" +
                   vxstandin::PdfHexString(part) + " Tj\nET\n";
            // Half-width characters are half an em wide, the others a full em.
            double ems = 0;
            for (size_t i = 0; i < part.size(); ++i)
            {
                if (IsDBCSLeadByteEx(932, (BYTE)part[i]) && i + 1 < part.size())
                {
                    ems += 1;
                    ++i;
                }
                else
                {
                    ems += 0.5;
                }
            }
            const double width = ems * size;
            auto rule = [&](double y) {
                return Num(size / 18.0) + " w\n[] 0 d\n" + Num(b.x) + " " + Num(y) + " m\n" + Num(b.x + width) + " " +
                       Num(y) + " l\nS\n";
            };
            if (b.underline)
                ops += rule(baseline - 0.1 * size);
            if (b.strikeOut)
                ops += rule(baseline + 0.3 * size);
        }
        if (end >= text.size())
            break;
        // "\r\n" is one line break.
        start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
    }
    page.content += ops + "Q\n";
    return 0;
}

std::string PdfDocument::Build() const
{
    vxstandin::PdfFileWriter pdf;
    const int catalog = pdf.NewObject();
    const int pages = pdf.NewObject();
    const int resources = pdf.NewObject();
    const int marker = pdf.NewObject();

    std::string fonts;
    for (size_t i = 0; i < m_fontFaces.size(); ++i)
    {
        const int type0 = pdf.NewObject(), cid = pdf.NewObject(), descriptor = pdf.NewObject();
        const std::string name = vxstandin::PdfName(m_fontFaces[i]);
        // Code page 932 texts go in unchanged: the predefined CMap of that
        // encoding maps them to the Japanese character collection.
        pdf.SetObject(type0, "<< /Type /Font /Subtype /Type0 /BaseFont " + name +
                                 " /Encoding /90ms-RKSJ-H /DescendantFonts [" + std::to_string(cid) + " 0 R] >>");
        pdf.SetObject(cid, "<< /Type /Font /Subtype /CIDFontType2 /BaseFont " + name +
                               " /CIDSystemInfo << /Registry (Adobe) /Ordering (Japan1) /Supplement 2 >>"
                               " /FontDescriptor " +
                               std::to_string(descriptor) + " 0 R /DW 1000 /W [231 632 500] >>");
        pdf.SetObject(descriptor, "<< /Type /FontDescriptor /FontName " + name +
                                      " /Flags 4 /FontBBox [0 -141 1000 859] /ItalicAngle 0"
                                      " /Ascent 859 /Descent -141 /CapHeight 709 /StemV 80 >>");
        fonts += "/F" + std::to_string(i + 1) + " " + std::to_string(type0) + " 0 R ";
    }
    pdf.SetObject(resources, "<< /ProcSet [/PDF /Text] /ExtGState << /GSm " + std::to_string(marker) + " 0 R >>" +
                                 (fonts.empty() ? "" : " /Font << " + fonts + ">>") + " >>");
    pdf.SetObject(marker, "<< /Type /ExtGState /BM /Multiply >>");

    std::string kids;
    for (const Page& page : m_pages)
    {
        const int obj = pdf.NewObject(), content = pdf.NewObject();
        pdf.SetObject(obj, "<< /Type /Page /Parent " + std::to_string(pages) + " 0 R /MediaBox [0 0 " +
                               std::to_string(page.width) + " " + std::to_string(page.height) + "] /Resources " +
                               std::to_string(resources) + " 0 R /Contents " + std::to_string(content) + " 0 R >>");
        pdf.SetStream(content, "", page.content);
        kids += std::to_string(obj) + " 0 R ";
    }
    pdf.SetObject(pages, "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(m_pages.size()) + " >>");
    pdf.SetObject(catalog, "<< /Type /Catalog /Pages " + std::to_string(pages) + " 0 R >>");

    int info = 0;
    std::string infoDict;
    if (!title.empty())
        infoDict += " /Title " + vxstandin::PdfTextString(title);
    if (!subtitle.empty())
        infoDict += " /Subject " + vxstandin::PdfTextString(subtitle);
    if (!creator.empty())
        infoDict += " /Creator " + vxstandin::PdfTextString(creator);
    if (!infoDict.empty())
    {
        info = pdf.NewObject();
        pdf.SetObject(info, "<<" + infoDict + " >>");
    }
    return pdf.Build(catalog, info);
}
