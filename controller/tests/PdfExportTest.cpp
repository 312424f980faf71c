// The PDF export: figure records turned into PDF elements, the figure export
// through VextrumPdf.dll and the picture export through Quenmar.dll on a board
// of work pages, their failures, the PDF reader's kinds through windows of its
// classes, and the PDF viewer started beside the test.
//
// With VX_PDF_EXPORT_KEEP naming a folder, the tests that write a whole PDF
// leave a copy there for the reader checks of check_pdf_export.sh.
#include "BoardValues.h"
#include "CanvasFigurePage.h"
#include "CurrentPage.h"
#include "FigureFixture.h"
#include "FigureRecords.h"
#include "GlobalState.h"
#include "HeldValues.h"
#include "ImageFiles.h"
#include "ImagingLibrary.h"
#include "LibraryBinding.h"
#include "MessageDialogs.h"
#include "OfficeBridges.h"
#include "PageDataManager.h"
#include "PageFile.h"
#include "PdfExport.h"
#include "PdfFigureExport.h"
#include "RoleFakes.h"
#include "SectionLoaders.h"
#include "VextrumDlg.h"
#include "WaitUntil.h"
#include "WorkPagesFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

PageRecord TextRecord(uint16_t tag, int x, int y, int fontHeight, const char* text)
{
    PageRecord r;
    r.SetTag(tag);
    r.SetU32(FIG_COLOUR, RGB(0, 0, 255));
    r.SetS16(FIG_TEXT_LEFT, x);
    r.SetS16(FIG_TEXT_TOP, y);
    r.SetS16(FIG_TEXT_RIGHT, x + 300);
    r.SetS16(FIG_TEXT_BOTTOM, y + fontHeight + 4);
    r.SetS16(FIG_TEXT_FONT_HEIGHT, fontHeight);
    r.SetS32(FIG_TEXT_PEN_MODE, 13);
    r.SetS32(FIG_TEXT_LENGTH, static_cast<int32_t>(std::strlen(text) + 1));
    r.SetU32(FIG_TEXT_PAYLOAD_LENGTH, GetPaddedPayloadLength(static_cast<uint32_t>(std::strlen(text) + 1)));
    r.SetS32(FIG_TEXT_WEIGHT, 700);
    r.SetU8(FIG_TEXT_ITALIC, 1);
    r.SetText(FIG_TEXT_FACE, FIG_TEXT_FACE_SIZE, "ＭＳ ゴシック");
    return r;
}

bool FileExists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string ReadText(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

int CountOf(const std::string& text, const std::string& part)
{
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// A copy of a written PDF for the reader checks, when they asked for one.
void KeepForReaders(const std::string& path, const char* name)
{
    char folder[MAX_PATH] = "";
    if (GetEnvironmentVariableA("VX_PDF_EXPORT_KEEP", folder, MAX_PATH) == 0)
        return;
    CreateDirectoryA(folder, nullptr);
    EXPECT_TRUE(CopyFileA(path.c_str(), (std::string(folder) + "\\" + name).c_str(), FALSE)) << name;
}

void SetAnswer(const char* exportName, const char* answer)
{
    SetEnvironmentVariableA((std::string("VX_STANDIN_ANSWER_") + exportName).c_str(), answer);
}

// ---- the element of each figure kind ------------------------------------------

class PdfElementLayout : public FigureTest
{
};

TEST_F(PdfElementLayout, EachKindLandsAtItsPlaceWithYTurnedUpsideDown)
{
    // A drawing area from y 0, 768 high: y 100 is written at 668.
    PdfElement e;
    PageRecord line = LineRecord(DbsCIDLine, 10, 100, 300, 400);
    line.SetU32(FIG_COLOUR, RGB(1, 2, 3));
    line.SetU16(FIG_LINE_TYPE, 2);
    ASSERT_TRUE(BuildPdfElement(line, 3, 0, 768, e));
    EXPECT_EQ(0x01FF, e.head.kind);
    EXPECT_EQ(3, e.head.page);
    EXPECT_EQ(1, e.head.one);
    EXPECT_EQ(RGB(1, 2, 3), e.head.lineColor);
    EXPECT_EQ(2, e.head.lineType);
    EXPECT_EQ(10, e.body.line.x1);
    EXPECT_EQ(668, e.body.line.y1);
    EXPECT_EQ(300, e.body.line.x2);
    EXPECT_EQ(368, e.body.line.y2);
    EXPECT_EQ(2, e.body.line.lineWidth);
    EXPECT_EQ(13u, e.body.line.rop);
    EXPECT_EQ(1, e.body.line.endMark);
    EXPECT_EQ(nullptr, e.textPointer);

    // Every line kind takes the line's layout; the area's top counts.
    for (uint16_t tag : {DbsCIDLineHV, DbsCIDArrowOne, DbsCIDArrowOneHV, DbsCIDArrowTwo, DbsCIDArrowTwoHV})
    {
        ASSERT_TRUE(BuildPdfElement(LineRecord(tag, 0, 100, 5, 5), 1, 50, 768, e)) << tag;
        EXPECT_EQ(tag, e.head.kind);
        EXPECT_EQ(718, e.body.line.y1) << tag;
    }

    PageRecord rect = RectRecord(FigureRectangle, 20, 100, 220, 300, 3, 0);
    rect.SetS32(FIG_RECT_PEN_MODE, 9);
    ASSERT_TRUE(BuildPdfElement(rect, 1, 0, 768, e));
    EXPECT_EQ(0, e.body.rect.fillMode);
    EXPECT_EQ(20, e.body.rect.left);
    EXPECT_EQ(668, e.body.rect.top);
    EXPECT_EQ(220, e.body.rect.right);
    EXPECT_EQ(468, e.body.rect.bottom);
    EXPECT_EQ(3, e.body.rect.lineWidth);
    EXPECT_EQ(9u, e.body.rect.rop);
    EXPECT_EQ(1, e.body.rect.endMark06);

    PageRecord filled = RectRecord(FigureRectangle2, 20, 100, 220, 300, 1, 0);
    filled.SetU32(FIG_RECT2_FILL, RGB(255, 0, 0));
    ASSERT_TRUE(BuildPdfElement(filled, 1, 0, 768, e));
    EXPECT_EQ(4, e.body.rect.fillMode);
    EXPECT_EQ(RGB(255, 0, 0), e.body.rect.fillColor);
    EXPECT_EQ(1, e.body.rect.endMark26);

    // The record keeps an ellipse as its centre and radii.
    ASSERT_TRUE(BuildPdfElement(EllipseRecord(FigureEllipse, 400, 100, 80, 40, 1), 1, 0, 768, e));
    EXPECT_EQ(80, e.body.ellipse.halfWidth);
    EXPECT_EQ(40, e.body.ellipse.halfHeight);
    EXPECT_EQ(0, e.body.ellipse.fillMode);
    EXPECT_EQ(400, e.body.ellipse.centerX);
    EXPECT_EQ(668, e.body.ellipse.centerY);
    EXPECT_EQ(1, e.body.ellipse.lineWidth);
    EXPECT_EQ(1, e.body.ellipse.endMark04);

    PageRecord ellipse2 = EllipseRecord(FigureEllipse2, 400, 100, 80, 40, 1);
    ellipse2.SetU32(FIG_ELLIPSE2_FILL, RGB(0, 255, 0));
    ASSERT_TRUE(BuildPdfElement(ellipse2, 1, 0, 768, e));
    EXPECT_EQ(5, e.body.ellipse.fillMode);
    EXPECT_EQ(RGB(0, 255, 0), e.body.ellipse.fillColor);
    EXPECT_EQ(1, e.body.ellipse.endMark25);
}

TEST_F(PdfElementLayout, TextSizeInPdfUnitsAndItsLowerEdge)
{
    struct Case
    {
        uint16_t tag;
        int fontHeight;
        int size; // font height x 35.28, cut toward zero
    } cases[] = {{FigureText, 12, 423}, {FigureTextBox, 20, 705}, {FigureText, 1, 35}};
    for (const Case& c : cases)
    {
        PdfElement e;
        ASSERT_TRUE(BuildPdfElement(TextRecord(c.tag, 30, 100, c.fontHeight, "abc"), 2, 0, 768, e));
        EXPECT_EQ(c.tag, e.head.kind);
        EXPECT_EQ(c.size, e.body.text.fontSize) << c.fontHeight;
        EXPECT_EQ(c.size, e.body.text.fontSize2);
        EXPECT_EQ(30, e.body.text.x);
        EXPECT_EQ(768 - 100 - c.fontHeight, e.body.text.y) << "the text's lower edge";
        EXPECT_EQ(c.fontHeight, e.body.text.fontHeight);
        EXPECT_EQ(13u, e.body.text.rop);
        EXPECT_EQ(4u, e.body.text.copied36) << "the record's text length";
        EXPECT_EQ(16u, e.body.text.textLength) << "the record's dword at 40";
        EXPECT_EQ(0u, e.body.text.reserved44) << "no pointer cut to 32 bits";
        EXPECT_EQ(700u, e.body.text.weight);
        EXPECT_EQ(1, e.body.text.italic);
        EXPECT_STREQ("ＭＳ ゴシック", e.body.text.faceName);
        EXPECT_EQ(1, e.body.text.endMark92);
        EXPECT_EQ(1, e.body.text.endMark94);
    }
}

TEST_F(PdfElementLayout, KindsOutsideTheTableAreLeftOut)
{
    for (uint16_t tag : {DbsCIDPolyLine, FigurePath, FigureOpaque40, TagInkStroke, TagPicture})
    {
        PageRecord r;
        r.SetTag(tag);
        PdfElement e;
        EXPECT_FALSE(BuildPdfElement(r, 1, 0, 768, e)) << tag;
    }
}

TEST(PdfErrorNumber, DecimalInTenCharacters)
{
    char buffer[10];
    FormatErrorNumber(buffer, -7);
    EXPECT_STREQ("-7", buffer);
    FormatErrorNumber(buffer, -2147483647);
    EXPECT_STREQ("-21474836", buffer) << "cut to the buffer";
}

// ---- exports over a board of work pages ----------------------------------------

// The busy flag of the automatic save as the board keeps it.
class PdfBusyBoard : public NullBoardWindow
{
public:
    std::vector<int> busy;
    HWND GetBoardWindow() override { return NULL; }
    void SetSavingAllPages(int value) override { busy.push_back(value); }
};

// Page pictures: a grey page with a black square.
class PdfPageController : public NullMainController
{
public:
    void DrawPageToDC(HDC dc, int, int, int, int w, int h, int, int, int, int, int) override
    {
        RECT all = {0, 0, w, h};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
        RECT r = {0, 0, w / 2, h / 2};
        FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }
};

class PdfExportTest : public FigureTest, protected WorkPagesBoard
{
protected:
    void SetUp() override
    {
        FigureTest::SetUp();
        gnBoardWidth = 640;
        gnBoardHeight = 480;
        held_.Hold(gnBoardTop, 0);
        StartPages();
        held_.Hold(gbMessageBoxesEnabled, 1);
        SetPageCount(1);
        SetPageNumber(1);
        m_log = m_root + "calls.log";
        SetEnvironmentVariableA("VX_STANDIN_LOG", m_log.c_str());
        ASSERT_TRUE(LoadPdfWriterLibrary());
    }
    void TearDown() override
    {
        for (const char* name : {"PDF_open", "PDF_set_title", "PDF_set_subtitle", "PDF_set_creator", "PDF_set_Page",
                                 "PDF_write", "PDF_close", "JpegToPDF", "AddAcrobatInkAnnotation"})
            SetAnswer(name, nullptr);
        SetEnvironmentVariableA("VX_STANDIN_LOG", nullptr);
        FreePdfWriterLibrary();
        FreePdfLibrary();
        StopPages();
        held_.PutBack();
        FigureTest::TearDown();
    }

    void AddFigure(int page, const PageRecord& record, const char* text = nullptr)
    {
        FigureApplyArgs args = FromFile(text, text != nullptr ? static_cast<uint32_t>(std::strlen(text) + 1) : 0);
        ASSERT_GE(MainFigures()->AddFigure(page, record, args), 0);
    }
    void AddInk(int page)
    {
        BoardCurrentPen =
            BoardPenValues{PS_SOLID, 0, 3, RGB(0, 0, 0), R2_COPYPEN, 0, 0, R2_COPYPEN, 0, 255, 0, 0, 0, 0, 0};
        for (int i = 0; i < 4; ++i)
            MainInk()->AddStroke(page, nullptr, 100 + 10 * i, 100, (i == 0 || i == 3) ? 0 : 1, i == 3 ? 1 : 0, 0, 1, 0);
    }
    // The pages as work files, page 1 the current one.
    void SavePages(int count)
    {
        SetPageCount(count);
        for (int page = 1; page <= count; ++page)
            ASSERT_TRUE(m_board->SaveSelectionPage(page, "", 1) || page > 1) << page;
        SetPageNumber(1);
    }
    std::string Log() const { return ReadText(m_log); }
    std::vector<std::string>& Messages() { return m_prompts.messages; }

    Registered<FakePrompts> m_prompts;
    Registered<PdfBusyBoard> m_boardRole;
    Registered<PdfPageController> m_controller;
    std::string m_log;
    HeldValues held_;
};

// Page 1: a text, a rectangle, an ellipse and a line; page 2: ink only;
// page 3: nothing.
class PdfFigureExportTest : public PdfExportTest
{
protected:
    void SetUp() override
    {
        PdfExportTest::SetUp();
        AddFigure(1, TextRecord(FigureText, 40, 60, 24, "Vextrum PDF export"), "Vextrum PDF export");
        AddFigure(1, RectRecord(FigureRectangle, 50, 150, 250, 300, 3, 0));
        AddFigure(1, EllipseRecord(FigureEllipse, 400, 200, 80, 40, 1));
        AddFigure(1, LineRecord(DbsCIDLine, 20, 400, 600, 420));
        AddInk(2);
        SavePages(3);
        m_pdf = m_root + "figures.pdf";
    }
    std::string m_pdf;
};

TEST_F(PdfFigureExportTest, WrittenOnePagePerBoardPageWithoutTheEmptyLastOne)
{
    ASSERT_EQ(1, WritePdfDocument(m_pdf.c_str()));
    EXPECT_TRUE(Messages().empty()) << Messages().front();
    const std::string log = Log();
    EXPECT_NE(std::string::npos, log.find("PDF_open(\"" + m_pdf + "\", \"wb\") = 0"));
    EXPECT_NE(std::string::npos, log.find("PDF_set_title(\"Vextrumﾌﾟﾛ\") = 0"));
    EXPECT_NE(std::string::npos, log.find("PDF_set_subtitle(\"2.0\") = 0"));
    EXPECT_NE(std::string::npos, log.find("PDF_set_creator(\"Vextrum\") = 0"));
    EXPECT_NE(std::string::npos, log.find("PDF_set_Page(640, 480, 0, 0, 0, 0) = 1"));
    EXPECT_NE(std::string::npos, log.find("PDF_set_Page(640, 480, 0, 0, 0, 0) = 2")) << "the page of ink alone";
    EXPECT_EQ(2, CountOf(log, "PDF_set_Page(")) << "the empty last page is left out";
    EXPECT_EQ(4, CountOf(log, ", page 1, 0, 0) = 0"));
    EXPECT_EQ(0, CountOf(log, ", page 2,")) << "page 2 has no figures";
    for (const char* kind : {"0x0CFF", "0x06FF", "0x04FF", "0x01FF"})
        EXPECT_NE(std::string::npos, log.find(std::string("PDF_write(kind ") + kind)) << kind;
    EXPECT_NE(std::string::npos, log.find("PDF_close() = 0"));
    EXPECT_EQ((std::vector<std::string>{"ShowProgress 0 8 1 データを保存中です。", "CloseProgress"}),
              m_prompts.calls.Lines());

    // A reader finds the two pages.
    ASSERT_EQ(0, lpfnPDF_read(m_pdf.c_str()));
    EXPECT_EQ(2, lpfnPDF_get_PageCount());
    // The board is back on page 1 with its figures.
    EXPECT_EQ(1, GetPageNumber());
    EXPECT_FALSE(m_board->IsPageEmpty(1, 3));
    KeepForReaders(m_pdf, "figures.pdf");
}

// What the library receives: every visible figure in list order with its page
// and, for a text, its own text through the element's pointer.
struct PdfWrittenElement
{
    PdfElement element;
    std::string text;
};
std::vector<PdfWrittenElement> gPdfWritten;

int WINAPI RecordPdfWrite(const void* element, int, int)
{
    PdfWrittenElement w;
    std::memcpy(&w.element, element, sizeof w.element);
    if (w.element.textPointer != nullptr)
        w.text = w.element.textPointer;
    gPdfWritten.push_back(w);
    return 0;
}

TEST_F(PdfExportTest, EveryVisibleFigureIsHandedOverWithItsPageAndText)
{
    AddFigure(1, TextRecord(FigureTextBox, 10, 10, 16, "一枚目"), "一枚目");
    AddFigure(1, RectRecord(FigureRectangle2, 1, 2, 3, 4, 1, 0));
    AddFigure(2, LineRecord(DbsCIDArrowTwo, 1, 2, 3, 4));
    PageRecord carried;
    carried.SetTag(FigureOpaque40);
    AddFigure(2, carried);
    AddFigure(3, TextRecord(FigureText, 5, 5, 12, "三枚目"), "三枚目");
    SavePages(3);
    gPdfWritten.clear();
    lpfnPDF_write = RecordPdfWrite;

    ASSERT_EQ(1, WritePdfDocument((m_root + "recorded.pdf").c_str()));
    ASSERT_EQ(4u, gPdfWritten.size()) << "the carried figure is no kind of the PDF";
    const struct
    {
        uint16_t kind;
        int page;
        const char* text;
    } expected[] = {{0x0DFF, 1, "一枚目"}, {0x26FF, 1, ""}, {0x2AFF, 2, ""}, {0x0CFF, 3, "三枚目"}};
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(expected[i].kind, gPdfWritten[i].element.head.kind) << i;
        EXPECT_EQ(expected[i].page, gPdfWritten[i].element.head.page) << i;
        EXPECT_EQ(expected[i].text, gPdfWritten[i].text) << i;
    }

    // A removed figure is not written.
    gPdfWritten.clear();
    CCanvasFigure* text = MainFigures()->GetFigure(1, 0);
    ASSERT_NE(nullptr, text);
    text->Remove();
    EXPECT_EQ(0, WritePdfFigure(text, 1));
    EXPECT_TRUE(gPdfWritten.empty());
}

TEST_F(PdfFigureExportTest, EachLibraryFailureIsToldWithItsNumber)
{
    struct Case
    {
        const char* exportName;
        const char* answer;
        int result;
        std::vector<std::string> messages;
        bool closed;
    } cases[] = {
        {"PDF_open", "-3", 0, {" オープン失敗(-3)"}, false},
        {"PDF_set_title", "-2", 0, {"ドキュメントタイトル指定失敗(-2)"}, true},
        {"PDF_set_subtitle", "-2", 0, {"ドキュメントサブタイトル指定失敗(-2)"}, true},
        {"PDF_set_creator", "-1", 0, {"作成者指定失敗(-1)"}, true},
        // A document short of its pages is no saved document.
        {"PDF_set_Page", "-7", 0, {"ページ作成失敗(-7)"}, true},
        // Each figure is told and the next one follows.
        {"PDF_write",
         "-5",
         1,
         {"文字列書込失敗(-5)", "四角書込失敗(-5)", "楕円書込失敗(-5)", "直線書込失敗(-5)"},
         true},
        {"PDF_close", "-3", 0, {"ＰＤＦファイルクローズ失敗(-3)"}, true},
    };
    for (const Case& c : cases)
    {
        Messages().clear();
        DeleteFileA(m_log.c_str());
        SetAnswer(c.exportName, c.answer);
        EXPECT_EQ(c.result, WritePdfDocument(m_pdf.c_str())) << c.exportName;
        SetAnswer(c.exportName, nullptr);
        EXPECT_EQ(c.messages, Messages()) << c.exportName;
        EXPECT_EQ(c.closed, Log().find("PDF_close()") != std::string::npos) << c.exportName;
        lpfnPDF_close(); // a document the forced answers left open
    }
}

TEST_F(PdfFigureExportTest, MissingEntryPointWritesNothing)
{
    lpfnPDF_write = nullptr;
    lpfnPDF_set_subtitle = nullptr;
    EXPECT_EQ(0, WritePdfDocument(m_pdf.c_str()));
    ASSERT_EQ(1u, Messages().size());
    EXPECT_NE(std::string::npos, Messages()[0].find("PDF_set_subtitle()"));
    EXPECT_NE(std::string::npos, Messages()[0].find("PDF_write()"));
    EXPECT_EQ(std::string::npos, Log().find("PDF_open")) << "nothing was called";
    EXPECT_FALSE(FileExists(m_pdf));
}

TEST_F(PdfFigureExportTest, DialogSavesTheChosenPathOrTellsTheFailure)
{
    m_prompts.filePath = m_pdf.c_str();
    ExportPdfWithDialog();
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(FileExists(m_pdf));
    EXPECT_EQ(1, m_prompts.calls.Count("FileDialog save"));

    SetAnswer("PDF_close", "-3");
    ExportPdfWithDialog();
    EXPECT_EQ((std::vector<std::string>{"ＰＤＦファイルクローズ失敗(-3)", "保存に失敗しました。"}), Messages());
    SetAnswer("PDF_close", nullptr);
    lpfnPDF_close();

    // Cancelled: nothing written, nothing told.
    Messages().clear();
    DeleteFileA(m_log.c_str());
    m_prompts.filePath = "";
    ExportPdfWithDialog();
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(std::string::npos, Log().find("PDF_open"));
}

TEST_F(PdfExportTest, EmptyDocumentIsNotExported)
{
    m_prompts.filePath = (m_root + "empty.pdf").c_str();
    ExportPdfWithDialog();
    EXPECT_EQ((std::vector<std::string>{"保存するデータが存在しません。"}), Messages());
    EXPECT_EQ(0, m_prompts.calls.Count("FileDialog"));
}

// ---- the picture export -----------------------------------------------------

class PdfPictureExportTest : public PdfExportTest
{
protected:
    void SetUp() override
    {
        PdfExportTest::SetUp();
        BindImagingLibrary();
        InitPictureSaveOptions();
        ASSERT_TRUE(LoadPdfLibrary());
        m_work = m_root + "pdfwork\\";
        CreateDirectoryA(m_work.c_str(), nullptr);
        held_.Hold(PdfWorkFolder, m_work.c_str());
        m_pdf = m_root + "pictures.pdf";
    }
    int WorkPictures() const
    {
        WIN32_FIND_DATAA found;
        HANDLE find = FindFirstFileA((m_work + "*.jpg").c_str(), &found);
        int n = 0;
        if (find != INVALID_HANDLE_VALUE)
        {
            do
                n += (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? 0 : 1;
            while (FindNextFileA(find, &found));
            FindClose(find);
        }
        return n;
    }
    std::string m_work, m_pdf;
};

TEST_F(PdfPictureExportTest, WrittenOnePicturePerPageAndTheWorkPicturesGo)
{
    AddInk(1);
    SavePages(3);
    EXPECT_EQ(1, ExportPagesToPdf(NULL, 320, 240, m_pdf.c_str()));
    EXPECT_TRUE(Messages().empty());
    EXPECT_NE(std::string::npos, Log().find("JpegToPDF(3 paths, \"" + m_pdf + "\") = 0 (3 pages)"));
    EXPECT_EQ(0, WorkPictures());
    EXPECT_EQ((std::vector<int>{1, 0}), m_boardRole.busy);
    EXPECT_EQ(1, m_prompts.calls.Count("ShowProgress 0 3 1 変換中"));
    EXPECT_EQ(1, m_prompts.calls.Count("CloseProgress"));
    EXPECT_FALSE(m_board->IsPageBlank(1)) << "the current page is loaded back";
    KeepForReaders(m_pdf, "pictures.pdf");
}

TEST_F(PdfPictureExportTest, FailuresAreToldAndTheBusyFlagIsClearAfterEach)
{
    SavePages(3);
    // The library's own error.
    SetAnswer("JpegToPDF", "-10");
    EXPECT_EQ(0, ExportPagesToPdf(NULL, 64, 48, m_pdf.c_str()));
    SetAnswer("JpegToPDF", nullptr);
    ASSERT_EQ(1u, Messages().size());
    EXPECT_NE(std::string::npos, Messages()[0].find("(-10)"));
    EXPECT_EQ((std::vector<int>{1, 0}), m_boardRole.busy);
    EXPECT_EQ(0, WorkPictures());

    // A page picture that cannot be saved: a folder holds its name.
    Messages().clear();
    m_boardRole.busy.clear();
    ASSERT_TRUE(CreateDirectoryA((m_work + "0002.jpg").c_str(), nullptr));
    EXPECT_EQ(0, ExportPagesToPdf(NULL, 64, 48, m_pdf.c_str()));
    RemoveDirectoryA((m_work + "0002.jpg").c_str());
    ASSERT_EQ(1u, Messages().size());
    EXPECT_NE(std::string::npos, Messages()[0].find("ページ: 2")) << Messages()[0];
    EXPECT_NE(std::string::npos, Log().find("= 0 (2 pages)")) << "the other pages are still written";
    EXPECT_EQ((std::vector<int>{1, 0}), m_boardRole.busy);

    // Without the library nothing is attempted.
    Messages().clear();
    m_boardRole.busy.clear();
    FreePdfLibrary();
    EXPECT_EQ(0, ExportPagesToPdf(NULL, 64, 48, m_pdf.c_str()));
    EXPECT_EQ(1u, Messages().size());
    EXPECT_TRUE(m_boardRole.busy.empty());
}

TEST_F(PdfPictureExportTest, WrittenFirst256PagesAndTheRestIsTold)
{
    AddInk(1);
    SavePages(258);
    EXPECT_EQ(0, ExportPagesToPdf(NULL, 32, 24, m_pdf.c_str()));
    EXPECT_NE(std::string::npos, Log().find("JpegToPDF(256 paths, \"" + m_pdf + "\") = 0 (256 pages)"));
    ASSERT_EQ(1u, Messages().size());
    EXPECT_NE(std::string::npos, Messages()[0].find("257～258")) << Messages()[0];
    EXPECT_EQ((std::vector<int>{1, 0}), m_boardRole.busy);
    EXPECT_EQ(0, WorkPictures());
    KeepForReaders(m_pdf, "long.pdf");
}

// ---- the PDF reader and the PDF viewer ----------------------------------------

// A top-level window of the reader's class and title, as long as it lives.
class PdfReaderWindow
{
public:
    PdfReaderWindow(const char* cls, const char* title)
    {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = cls;
        RegisterClassA(&wc); // once per class
        m_hwnd = CreateWindowExA(0, cls, title, WS_OVERLAPPED, 0, 0, 100, 100, NULL, NULL, wc.hInstance, NULL);
    }
    ~PdfReaderWindow() { DestroyWindow(m_hwnd); }
    PdfReaderWindow(const PdfReaderWindow&) = delete;
    PdfReaderWindow& operator=(const PdfReaderWindow&) = delete;
    HWND m_hwnd;
};

TEST(PdfReaderKind, ClassFirstThenTheTitle)
{
    EXPECT_EQ(0, FindPdfReaderKind());
    {
        PdfReaderWindow reader("AdobeAcrobat", "Adobe Reader - [a.pdf]");
        ASSERT_NE(nullptr, reader.m_hwnd);
        EXPECT_EQ(1, FindPdfReaderKind());
        PdfReaderWindow full("AcrobatSDIWindow", "Adobe Acrobat Professional - [a.pdf]");
        EXPECT_EQ(2, FindPdfReaderKind()) << "the SDI window is looked for first";
    }
    {
        PdfReaderWindow sdi("AcrobatSDIWindow", "b.pdf - Adobe Reader");
        EXPECT_EQ(1, FindPdfReaderKind());
    }
    PdfReaderWindow other("AdobeAcrobat", "Acrobat Standard");
    EXPECT_EQ(2, FindPdfReaderKind());
}

class PdfReaderPasteTest : public PdfExportTest
{
protected:
    void SetUp() override
    {
        PdfExportTest::SetUp();
        held_.Hold(gbAeroGlassUsed, 0);
        ASSERT_TRUE(LoadPdfAnnotationLibrary());
        AddInk(1);
    }
    void TearDown() override
    {
        FreePdfAnnotationLibrary();
        PdfExportTest::TearDown();
    }
    // Strokes still shown on page 1.
    bool HasInk() const { return !m_board->IsPageEmpty(1, 1); }
};

TEST_F(PdfReaderPasteTest, OnlyTheFullProgramTakesTheInk)
{
    PasteIntoPdfReader();
    EXPECT_EQ((std::vector<std::string>{
                  "Acrobatを起動してください。\n\nAcrobat Reader への手書き貼り付けには対応していません。"}),
              Messages());
    {
        PdfReaderWindow reader("AcrobatSDIWindow", "Adobe Reader");
        Messages().clear();
        PasteIntoPdfReader();
        EXPECT_EQ((std::vector<std::string>{"Acrobat Reader への手書き貼り付けには対応していません。"}), Messages());
    }
    EXPECT_EQ(std::string::npos, Log().find("AddAcrobatInkAnnotation"));
    EXPECT_TRUE(HasInk());

    PdfReaderWindow full("AcrobatSDIWindow", "Adobe Acrobat");
    SetAnswer("AddAcrobatInkAnnotation", "0");
    PasteIntoPdfReader();
    EXPECT_NE(std::string::npos, Log().find("AddAcrobatInkAnnotation("));
    EXPECT_FALSE(HasInk()) << "the ink went into the PDF";
}

TEST_F(PdfReaderPasteTest, InkTheReaderRefusedStaysOnThePage)
{
    PdfReaderWindow full("AcrobatSDIWindow", "Adobe Acrobat");
    PasteIntoPdfReader(); // the stand-in has no document to take it
    EXPECT_NE(std::string::npos, Log().find("AddAcrobatInkAnnotation("));
    EXPECT_TRUE(HasInk());
    EXPECT_FALSE(Messages().empty()) << "the refusal is told";
}

int WINAPI PdfNoAcrobat()
{
    return 0;
}
int WINAPI PdfAcrobatThere()
{
    return 1;
}

class PdfViewerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gpMainDlg = &m_dlg;
        held_.Hold(gbMessageBoxesEnabled, 1).Hold(lpfnAcrobatExist);
        SetPageCount(5);
        SetPageNumber(3);
        char exe[MAX_PATH];
        GetModuleFileNameA(NULL, exe, MAX_PATH);
        m_folder = exe;
        m_folder.erase(m_folder.find_last_of('\\') + 1);
        m_viewer = m_folder + "Skelvin.exe";
        // A viewer that just ended may hold its file a moment longer.
        WaitUntil("the old viewer to be deleted", [&] {
            DeleteFileA(m_viewer.c_str());
            return !FileExists(m_viewer);
        });
        ASSERT_FALSE(FileExists(m_viewer));
    }
    void TearDown() override
    {
        if (HWND viewer = FindWindowA("VextrumPdfClass", NULL))
        {
            DWORD pid = 0;
            GetWindowThreadProcessId(viewer, &pid);
            HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, pid);
            PostMessageA(viewer, WM_CLOSE, 0, 0);
            if (process != NULL)
            {
                WaitForSingleObject(process, 5000);
                CloseHandle(process);
            }
        }
        DeleteFileA(m_viewer.c_str());
        held_.PutBack();
        gpMainDlg = nullptr;
        SetPageCount(1);
        SetPageNumber(1);
    }
    CVextrumDlg m_dlg;
    Registered<FakePrompts> m_prompts;
    HeldValues held_;
    std::string m_folder, m_viewer;
};

TEST_F(PdfViewerTest, FoundViewerSetsThePastePage)
{
    ASSERT_TRUE(CopyFileA((m_folder + "pdf_viewer_standin.exe").c_str(), m_viewer.c_str(), FALSE));
    lpfnAcrobatExist = PdfAcrobatThere;
    OpenPdfViewer();
    EXPECT_NE(nullptr, FindWindowA("VextrumPdfClass", NULL));
    EXPECT_EQ(3, m_dlg.m_nPastePage);
    EXPECT_EQ(3, m_dlg.m_nViewerStartPage);
    EXPECT_EQ(1, m_dlg.m_bViewerStarted);
    EXPECT_TRUE(m_prompts.messages.empty());

    // Found again without a second start.
    m_dlg.m_bViewerStarted = 0;
    SetPageNumber(4);
    OpenPdfViewer();
    EXPECT_EQ(4, m_dlg.m_nPastePage);
    EXPECT_EQ(1, m_dlg.m_bViewerStarted);
}

TEST_F(PdfViewerTest, WithoutTheViewerOrTheReaderNothingStarts)
{
    lpfnAcrobatExist = PdfNoAcrobat;
    OpenPdfViewer();
    ASSERT_EQ(1u, m_prompts.messages.size());
    EXPECT_EQ(0u, m_prompts.messages[0].find("Acrobat5.0をインストールしてください。"));
    EXPECT_EQ(1, m_dlg.m_nPastePage);

    lpfnAcrobatExist = PdfAcrobatThere;
    m_prompts.messages.clear();
    OpenPdfViewer();
    ASSERT_EQ(1u, m_prompts.messages.size());
    EXPECT_EQ("Skelvin.exeがありません。", m_prompts.messages[0]);
    EXPECT_EQ(nullptr, FindWindowA("VextrumPdfClass", NULL));
    EXPECT_EQ(0, m_dlg.m_bViewerStarted);
    EXPECT_EQ(1, m_dlg.m_nPastePage);
}

} // namespace
