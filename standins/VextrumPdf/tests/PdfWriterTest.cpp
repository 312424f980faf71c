// VextrumPdf.dll through its exports: the answers the program relies on, the
// errors it reports, the file's own structure, and reading a written file back.
#include "PdfElementSamples.h"
#include "StandinTestUtil.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>

using namespace standintest;

namespace {

class PdfWriterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_lib = LoadLibraryA("VextrumPdf.dll");
        ASSERT_NE(nullptr, m_lib);
        open = VX_BIND(m_lib, PDF_open);
        close = VX_BIND(m_lib, PDF_close);
        setPage = VX_BIND(m_lib, PDF_set_Page);
        getPage = VX_BIND(m_lib, PDF_get_Page);
        pageCount = VX_BIND(m_lib, PDF_get_PageCount);
        setTitle = VX_BIND(m_lib, PDF_set_title);
        getTitle = VX_BIND(m_lib, PDF_get_title);
        setSubtitle = VX_BIND(m_lib, PDF_set_subtitle);
        getSubtitle = VX_BIND(m_lib, PDF_get_subtitle);
        setCreator = VX_BIND(m_lib, PDF_set_creator);
        getCreator = VX_BIND(m_lib, PDF_get_creator);
        write = VX_BIND(m_lib, PDF_write);
        read = VX_BIND(m_lib, PDF_read);
        m_path = TempPath("vx_pdf_writer_test.pdf");
        DeleteFileA(m_path.c_str());
    }

    void TearDown() override
    {
        if (close)
            close(); // a failed test may have left the document open
        DeleteFileA(m_path.c_str());
        if (m_lib)
            FreeLibrary(m_lib);
    }

    std::string Title()
    {
        char buf[64] = {};
        getTitle(buf, sizeof buf);
        return buf;
    }

    HMODULE m_lib = nullptr;
    std::string m_path;
    decltype(&PDF_open) open = nullptr;
    decltype(&PDF_close) close = nullptr;
    decltype(&PDF_set_Page) setPage = nullptr;
    decltype(&PDF_get_Page) getPage = nullptr;
    decltype(&PDF_get_PageCount) pageCount = nullptr;
    decltype(&PDF_set_title) setTitle = nullptr;
    decltype(&PDF_get_title) getTitle = nullptr;
    decltype(&PDF_set_subtitle) setSubtitle = nullptr;
    decltype(&PDF_get_subtitle) getSubtitle = nullptr;
    decltype(&PDF_set_creator) setCreator = nullptr;
    decltype(&PDF_get_creator) getCreator = nullptr;
    decltype(&PDF_write) write = nullptr;
    decltype(&PDF_read) read = nullptr;
};

} // namespace

TEST_F(PdfWriterTest, PagesAreNumberedFromOneAndElementsGoToTheirPage)
{
    ASSERT_EQ(0, open(m_path.c_str(), "wb"));
    EXPECT_EQ(1, setPage(1024, 768, 0, 0, 0, 0));
    EXPECT_EQ(2, setPage(800, 600, 0, 0, 0, 0));
    EXPECT_EQ(2, getPage());
    EXPECT_EQ(2, pageCount());

    const char* text = "abc";
    const PdfElement good[] = {
        Line(PDF_KIND_LINE, 1, 0, 0, 10, 10, 1, 0),
        Line(PDF_KIND_LINE_LAST_ARROW, 2, 0, 0, 10, 10, 1, 0),
        Rectangle(1, 0, 10, 10, 0, 1, 0),
        FilledRectangle(2, 0, 10, 10, 0, 1, 0, RGB(1, 2, 3)),
        Ellipse(1, 50, 50, 10, 5, 1, 0),
        FilledEllipse(2, 50, 50, 10, 5, 1, 0, RGB(1, 2, 3)),
        Text(PDF_KIND_TEXT, 1, 5, 5, 12, "Arial", text, 0),
        Text(PDF_KIND_STICKY_NOTE, 2, 5, 5, 12, "", text, 0),
    };
    for (const PdfElement& e : good)
        EXPECT_EQ(0, write(&e, 0, 0)) << std::hex << e.head.kind;

    const struct
    {
        PdfElement element;
        int expected;
    } bad[] = {
        {Line(PDF_KIND_LINE, 3, 0, 0, 1, 1, 1, 0), VX_PDF_NO_SUCH_PAGE},
        {Line(PDF_KIND_LINE, 0, 0, 0, 1, 1, 1, 0), VX_PDF_NO_SUCH_PAGE},
        {Element(0x0BFF, 1, 0), VX_PDF_UNKNOWN_KIND},
        {Element(0x2CFF, 1, 0), VX_PDF_UNKNOWN_KIND},
        {Text(PDF_KIND_TEXT, 1, 5, 5, 0, "Arial", text, 0), VX_PDF_BAD_ARGUMENT},
    };
    for (const auto& c : bad)
        EXPECT_EQ(c.expected, write(&c.element, 0, 0)) << std::hex << c.element.head.kind;
    PdfElement noText = Text(PDF_KIND_TEXT, 1, 5, 5, 12, "Arial", text, 0);
    noText.textPointer = nullptr;
    EXPECT_EQ(VX_PDF_BAD_ARGUMENT, write(&noText, 0, 0));
    EXPECT_EQ(VX_PDF_BAD_ARGUMENT, write(nullptr, 0, 0));

    EXPECT_EQ(VX_PDF_BAD_ARGUMENT, setPage(0, 768, 0, 0, 0, 0));
    EXPECT_EQ(VX_PDF_BAD_ARGUMENT, setPage(20000, 768, 0, 0, 0, 0));
    EXPECT_EQ(2, pageCount()) << "a refused page is not added";
    EXPECT_EQ(VX_PDF_BAD_ARGUMENT, close()) << "the document lacks the refused page";
}

TEST_F(PdfWriterTest, RefusedPageMakesCloseFailAndLeavesNoFile)
{
    const struct
    {
        int goodBefore, width, height, goodAfter;
    } cases[] = {
        {0, 0, 768, 0},     // the PDF would have no page at all
        {0, 1024, -1, 0},   // likewise
        {1, 20000, 768, 0}, // a later page lost
        {0, 1024, 14401, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        ASSERT_EQ(0, open(m_path.c_str(), "wb"));
        for (int i = 1; i <= c.goodBefore; ++i)
            ASSERT_EQ(i, setPage(640, 480, 0, 0, 0, 0));
        EXPECT_EQ(VX_PDF_BAD_ARGUMENT, setPage(c.width, c.height, 0, 0, 0, 0));
        for (int i = 1; i <= c.goodAfter; ++i)
            ASSERT_EQ(c.goodBefore + i, setPage(640, 480, 0, 0, 0, 0));
        EXPECT_EQ(VX_PDF_BAD_ARGUMENT, close());
        EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(m_path.c_str()));
        EXPECT_EQ(VX_PDF_NOT_OPEN, close());
    }

    // The refusal belongs to that document only.
    ASSERT_EQ(0, open(m_path.c_str(), "wb"));
    ASSERT_EQ(1, setPage(640, 480, 0, 0, 0, 0));
    EXPECT_EQ(0, close());
    ASSERT_EQ(0, read(m_path.c_str()));
    EXPECT_EQ(1, pageCount());
}

TEST_F(PdfWriterTest, CallsOutsideAnOpenDocumentAnswerErrors)
{
    EXPECT_EQ(VX_PDF_NOT_OPEN, close());
    EXPECT_EQ(VX_PDF_NOT_OPEN, setPage(100, 100, 0, 0, 0, 0));
    EXPECT_EQ(VX_PDF_NOT_OPEN, setTitle("x"));
    PdfElement line = Line(PDF_KIND_LINE, 1, 0, 0, 1, 1, 1, 0);
    EXPECT_EQ(VX_PDF_NOT_OPEN, write(&line, 0, 0));

    EXPECT_EQ(VX_PDF_BAD_ARGUMENT, open(nullptr, "wb"));
    EXPECT_EQ(VX_PDF_BAD_ARGUMENT, open(m_path.c_str(), "rb"));
    EXPECT_EQ(VX_PDF_IO_ERROR, open(TempPath("no such folder\\x.pdf").c_str(), "wb"));

    ASSERT_EQ(0, open(m_path.c_str(), "wb"));
    EXPECT_EQ(VX_PDF_ALREADY_OPEN, open(m_path.c_str(), "wb"));
    EXPECT_EQ(VX_PDF_ALREADY_OPEN, read(m_path.c_str()));
    EXPECT_EQ(VX_PDF_BAD_ARGUMENT, setTitle(nullptr));
    EXPECT_EQ(0, close());
    EXPECT_EQ(VX_PDF_NOT_OPEN, close());
}

TEST_F(PdfWriterTest, CrossReferenceTablePointsAtEveryObject)
{
    ASSERT_EQ(0, open(m_path.c_str(), "wb"));
    ASSERT_EQ(0, setTitle("t"));
    ASSERT_EQ(1, setPage(640, 480, 0, 0, 0, 0));
    const char* text = "テキスト";
    PdfElement e = Text(PDF_KIND_TEXT, 1, 10, 10, 12, "ＭＳ 明朝", text, 0);
    ASSERT_EQ(0, write(&e, 0, 0));
    ASSERT_EQ(0, close());

    const std::string pdf = ReadFileText(m_path);
    ASSERT_EQ(0u, pdf.find("%PDF-1.4\n"));
    size_t startxref = pdf.rfind("startxref\n");
    ASSERT_NE(std::string::npos, startxref);
    size_t xref = std::strtoul(pdf.c_str() + startxref + 10, nullptr, 10);
    ASSERT_EQ(0u, pdf.compare(xref, 5, "xref\n"));
    std::smatch m;
    std::string tail = pdf.substr(xref);
    ASSERT_TRUE(std::regex_search(tail, m, std::regex("^xref\n0 (\\d+)\n")));
    const int entries = std::stoi(m[1]);
    ASSERT_GT(entries, 6);
    size_t at = xref + m.length(0) + 20; // past the free entry 0
    for (int i = 1; i < entries; ++i, at += 20)
    {
        ASSERT_EQ(0, pdf.compare(at + 10, 10, " 00000 n \n")) << "entry " << i;
        size_t offset = std::strtoul(pdf.c_str() + at, nullptr, 10);
        std::string head = std::to_string(i) + " 0 obj\n";
        EXPECT_EQ(0, pdf.compare(offset, head.size(), head)) << "object " << i;
    }
    EXPECT_NE(std::string::npos, pdf.find("trailer\n<< /Size " + std::to_string(entries)));
    // The Japanese face is a name with escaped bytes; the text goes in as its bytes.
    EXPECT_NE(std::string::npos, pdf.find("/BaseFont /#82l#82r#20#96#BE#92#A9 "));
    EXPECT_NE(std::string::npos, pdf.find("/Encoding /90ms-RKSJ-H"));
    EXPECT_NE(std::string::npos, pdf.find("<8365834C83588367> Tj"));
}

TEST_F(PdfWriterTest, GettersAndReadingBackAnswerWhatTheFileHolds)
{
    ASSERT_EQ(0, open(m_path.c_str(), "wb"));
    ASSERT_EQ(0, setTitle("Vextrumﾌﾟﾛ"));
    ASSERT_EQ(0, setSubtitle("2.0 (試験)"));
    ASSERT_EQ(0, setCreator("Vextrum\\"));
    for (int i = 1; i <= 3; ++i)
        ASSERT_EQ(i, setPage(320, 240, 0, 0, 0, 0));
    ASSERT_EQ(0, close());
    EXPECT_EQ("Vextrumﾌﾟﾛ", Title()) << "the information stays after closing";

    // Another document in between, then the first one read back.
    ASSERT_EQ(0, open(TempPath("vx_pdf_other.pdf").c_str(), "wb"));
    ASSERT_EQ(0, close());
    DeleteFileA(TempPath("vx_pdf_other.pdf").c_str());
    EXPECT_EQ("", Title());
    EXPECT_EQ(0, pageCount());

    ASSERT_EQ(0, read(m_path.c_str()));
    EXPECT_EQ("Vextrumﾌﾟﾛ", Title());
    char buf[64];
    EXPECT_EQ((int)std::strlen("2.0 (試験)"), getSubtitle(buf, sizeof buf));
    EXPECT_STREQ("2.0 (試験)", buf);
    getCreator(buf, sizeof buf);
    EXPECT_STREQ("Vextrum\\", buf);
    EXPECT_EQ(3, pageCount());
    EXPECT_EQ(3, getPage());
}

TEST_F(PdfWriterTest, GetterCutsAtAWholeCharacterAndAnswersTheFullLength)
{
    ASSERT_EQ(0, open(m_path.c_str(), "wb"));
    ASSERT_EQ(0, setTitle("テスト"));
    ASSERT_EQ(0, close());
    char buf[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(6, getTitle(buf, sizeof buf));
    EXPECT_STREQ("テ", buf); // "ス" would not fit with the NUL
    EXPECT_EQ(VX_PDF_BAD_ARGUMENT, getTitle(nullptr, 10));
    EXPECT_EQ(VX_PDF_BAD_ARGUMENT, getTitle(buf, 0));
}

TEST_F(PdfWriterTest, ReadingSomethingElseAnswersAnError)
{
    EXPECT_EQ(VX_PDF_IO_ERROR, read(TempPath("vx_missing.pdf").c_str()));
    EXPECT_EQ(VX_PDF_BAD_ARGUMENT, read(nullptr));
    HANDLE f = CreateFileA(m_path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, f);
    DWORD n;
    WriteFile(f, "not a pdf", 9, &n, nullptr);
    CloseHandle(f);
    EXPECT_EQ(VX_PDF_NOT_A_PDF, read(m_path.c_str()));
}

TEST_F(PdfWriterTest, ReadingSkipsLongRunsOfBlanksBeforeValues)
{
    // Page count, title and subject are objects of their own, each value
    // behind a megabyte of every kind of blank; the subject is blanks only.
    std::string blanks;
    for (int i = 0; i < (1 << 20) / 6; ++i)
        blanks.append(" \r\n\t\f\0", 6);
    const std::string pdf = "%PDF-1.4\n"
                            "1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n"
                            "2 0 obj\n<< /Type /Pages /Kids [] /Count 3 0 R >>\nendobj\n"
                            "3 0 obj\n" +
                            blanks + "7\nendobj\n" +
                            "4 0 obj\n<< /Title 5 0 R /Subject 6 0 R >>\nendobj\n"
                            "5 0 obj\n" +
                            blanks + "(Long \\(blank\\) run)\nendobj\n" + "6 0 obj" + blanks + "endobj\n" +
                            "trailer\n<< /Size 7 /Root 1 0 R /Info 4 0 R >>\n%%EOF\n";
    HANDLE f = CreateFileA(m_path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, f);
    DWORD n = 0;
    ASSERT_TRUE(WriteFile(f, pdf.data(), (DWORD)pdf.size(), &n, nullptr));
    CloseHandle(f);
    ASSERT_EQ(pdf.size(), n);

    ASSERT_EQ(0, read(m_path.c_str()));
    EXPECT_EQ(7, pageCount());
    EXPECT_EQ("Long (blank) run", Title());
    char buf[16] = "x";
    EXPECT_EQ(0, getSubtitle(buf, sizeof buf));
    EXPECT_STREQ("", buf);
}

TEST_F(PdfWriterTest, ATestAnswerStandsInForTheWork)
{
    ASSERT_EQ(0, open(m_path.c_str(), "wb"));
    SetEnvironmentVariableA(VX_STANDIN_ANSWER_PREFIX "PDF_set_Page", "5");
    EXPECT_EQ(5, setPage(100, 100, 0, 0, 0, 0));
    SetEnvironmentVariableA(VX_STANDIN_ANSWER_PREFIX "PDF_set_Page", nullptr);
    EXPECT_EQ(0, pageCount()) << "a forced answer creates no page";
    EXPECT_EQ(1, setPage(100, 100, 0, 0, 0, 0));
    EXPECT_EQ(0, close());
}
