// Ink export: clipboard metafiles, PDF ink annotations through the stand-in
// annotation library (seen in its call log), and the PDF point buffer.
#include "DrawFixture.h"
#include "FileHelpers.h"
#include "InkExport.h"
#include "LibraryBinding.h"

#include "RoleFakes.h"
#include "TempFolder.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace {

// Puts a text on the clipboard so that a later "nothing happened" can be seen.
void PutMarkerText()
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    HGLOBAL text = GlobalAlloc(GMEM_MOVEABLE, 8);
    memcpy(GlobalLock(text), "marker", 7);
    GlobalUnlock(text);
    SetClipboardData(CF_TEXT, text);
    CloseClipboard();
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        if (!line.empty() && line.back() == '\r')
            line.pop_back(), lines.push_back(line);
        else if (!line.empty())
            lines.push_back(line);
    return lines;
}

class InkExportTest : public DrawTest
{
protected:
    void SetUp() override
    {
        DrawTest::SetUp();
        ASSERT_TRUE(LoadPdfAnnotationLibrary());
        SetEnvironmentVariableA("VX_STANDIN_LOG", m_log);
    }
    void TearDown() override
    {
        SetEnvironmentVariableA("VX_STANDIN_LOG", nullptr);
        SetEnvironmentVariableA("VX_STANDIN_ANSWER_AddAcrobatInkAnnotation", nullptr);
        FreePdfAnnotationLibrary();
        DrawTest::TearDown();
    }
    std::vector<std::string> Calls() const { return Lines(TempFolder::ReadFile(m_log)); }
    static std::string User() { return std::string("\"") + (const char*)GetWindowsUserName() + "\""; }

    TempFolder m_tmp;
    CString m_log = m_tmp / "calls.log";
};

TEST_F(InkExportTest, AnErasedPageLeavesTheClipboardAlone)
{
    CInkStrokePage ink;
    Draw(ink, 1, Line(10, 20, 30, 5));
    ink.RemoveStrokes(1, 7, 0, -1, 0);
    ASSERT_TRUE(ink.IsEmpty(1));
    PutMarkerText();
    ink.CopyStrokesAsMetafile(1, nullptr);
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_METAFILEPICT));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    ink.CopyStrokesAsMetafile(2, nullptr); // a page without a list
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
}

TEST_F(InkExportTest, MetafileExtentIsTheInkBoundsWithFifteenPixelMarginsInHimetric)
{
    CInkStrokePage ink;
    Draw(ink, 1, {{100, 100}, {150, 120}, {300, 180}});
    RECT bounds;
    ASSERT_TRUE(ink.GetBounds(1, bounds, 0));
    PutMarkerText();
    ink.CopyStrokesAsMetafile(1, nullptr);
    EXPECT_EQ(15, BoardDrawState.marginLeft);
    EXPECT_EQ(15, BoardDrawState.marginBottom);

    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE data = GetClipboardData(CF_METAFILEPICT);
    ASSERT_NE(nullptr, data);
    EXPECT_GE(GlobalSize(data), sizeof(METAFILEPICT));
    const METAFILEPICT* pict = static_cast<const METAFILEPICT*>(GlobalLock(data));
    // Hundredths of a millimetre per pixel as the screen's map mode counts them.
    HDC screen = GetDC(nullptr);
    double perPixelX = GetDeviceCaps(screen, HORZSIZE) * 100.0 / GetDeviceCaps(screen, HORZRES);
    double perPixelY = GetDeviceCaps(screen, VERTSIZE) * 100.0 / GetDeviceCaps(screen, VERTRES);
    ReleaseDC(nullptr, screen);
    double wantX = (bounds.right - bounds.left + 30) * perPixelX;
    double wantY = (bounds.bottom - bounds.top + 30) * perPixelY;
    EXPECT_EQ(MM_ANISOTROPIC, pict->mm);
    EXPECT_NEAR(wantX, pict->xExt, 2.0);
    EXPECT_NEAR(wantY, pict->yExt, 2.0);
    // The picture holds drawing records, not just a header.
    EXPECT_GT(GetMetaFileBitsEx(pict->hMF, 0, nullptr), 18u + 6u);
    GlobalUnlock(data);
    CloseClipboard();
}

namespace {

// The rectangle the page's export reports to the automation interface.
struct PageRectController : NullMainController
{
    RECT reported = {-1, -1, -1, -1};
    void SetAutomationPageRect(const RECT& r) override { reported = r; }
};

// The enhanced metafile on the clipboard, copied; null when there is none.
HENHMETAFILE EnhMetafileOnClipboard()
{
    if (!OpenClipboard(nullptr))
        return nullptr;
    HENHMETAFILE onClipboard = static_cast<HENHMETAFILE>(GetClipboardData(CF_ENHMETAFILE));
    HENHMETAFILE copy = onClipboard != nullptr ? CopyEnhMetaFileA(onClipboard, nullptr) : nullptr;
    CloseClipboard();
    return copy;
}

} // namespace

// The enhanced metafile holds the strokes as records of their own: played
// back at its bounds into a bitmap it shows each stroke in its colour where
// the stroke lies on the page, and nothing between them. Its rectangle is
// reported moved by the drawing area's origin.
TEST_F(InkExportTest, EnhancedMetafileHoldsTheStrokesAndReportsItsRectangle)
{
    Registered<PageRectController> controller;
    gnBoardLeft = 1000;
    CInkStrokePage ink;
    const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255);
    Pen(red, 5);
    Draw(ink, 1, Line(20, 40, 50, 10)); // x 40 to 230 at y 50
    Pen(blue, 5);
    Draw(ink, 1, {{100, 120}, {100, 160}, {100, 200}});
    PutMarkerText();
    ink.CopyStrokesAsEnhMetafile(1, nullptr);
    gnBoardLeft = 0;

    HENHMETAFILE emf = EnhMetafileOnClipboard();
    ASSERT_NE(nullptr, emf);
    ENHMETAHEADER header = {};
    ASSERT_NE(0u, GetEnhMetaFileHeader(emf, sizeof(header), &header));
    const RECTL b = header.rclBounds;
    // The bounds are the strokes' own on the page, pen widths included.
    EXPECT_TRUE(b.left >= 34 && b.left <= 40 && b.right >= 230 && b.right <= 236) << b.left << " " << b.right;
    EXPECT_TRUE(b.top >= 44 && b.top <= 50 && b.bottom >= 200 && b.bottom <= 206) << b.top << " " << b.bottom;
    const RECT& reported = controller.reported;
    EXPECT_EQ(b.left + 1000, reported.left);
    EXPECT_EQ(b.top, reported.top);
    EXPECT_EQ(b.right + 1 + 1000, reported.right);
    EXPECT_EQ(b.bottom + 1, reported.bottom);

    Surface played(300, 260);
    const RECT at = {b.left, b.top, b.right + 1, b.bottom + 1};
    ASSERT_TRUE(PlayEnhMetaFile(played.dc(), emf, &at));
    DeleteEnhMetaFile(emf);
    for (int x = 45; x <= 225; x += 20)
        EXPECT_EQ(red, played.At(x, 50)) << x;
    for (int y = 125; y <= 195; y += 10)
        EXPECT_EQ(blue, played.At(100, y)) << y;
    // Away from the strokes the bitmap stays as it was.
    EXPECT_EQ(kWhite, played.At(160, 130));
    EXPECT_EQ(kWhite, played.At(100, 85));
    EXPECT_EQ(kWhite, played.At(20, 50));
    // Every pixel drawn is one of the two colours.
    int drawn = 0, other = 0;
    for (int y = 0; y < played.height(); ++y)
        for (int x = 0; x < played.width(); ++x)
        {
            const COLORREF c = played.At(x, y);
            drawn += c != kWhite;
            other += c != kWhite && c != red && c != blue;
        }
    EXPECT_GT(drawn, 190 * 3 + 80 * 3);
    EXPECT_EQ(0, other);
}

// Strokes of a wide pen make the page's edges. Readers size the picture by
// its frame and clip to it: the frame and the bounds hold every stroke with
// its whole pen, and the picture drawn into a bitmap the size of its frame
// shows as much ink as drawn where nothing clips it.
TEST_F(InkExportTest, EnhancedMetafileFrameHoldsTheStrokesWithTheirWholePens)
{
    Registered<PageRectController> controller;
    CInkStrokePage ink;
    Pen(RGB(255, 0, 0), 21);
    Draw(ink, 1, Line(21, 30, 30, 10)); // x 30 to 230 at y 30
    Pen(RGB(0, 0, 255), 21);
    Draw(ink, 1, {{130, 60}, {130, 100}, {130, 150}});
    Pen(RGB(0, 160, 0), 3);
    Draw(ink, 1, {{60, 60}, {100, 120}});
    ink.CopyStrokesAsEnhMetafile(1, nullptr);
    HENHMETAFILE emf = EnhMetafileOnClipboard();
    ASSERT_NE(nullptr, emf);
    ENHMETAHEADER header = {};
    ASSERT_NE(0u, GetEnhMetaFileHeader(emf, sizeof(header), &header));

    // A pen 21 wide reaches 10 pixels past the centre lines and, with its
    // round caps, past the ends: pixels 20 to 240 across, 20 to 160 down.
    const RECT reach = {20, 20, 240, 160};
    const RECTL b = header.rclBounds;
    EXPECT_TRUE(b.left <= reach.left && b.top <= reach.top && b.right >= reach.right && b.bottom >= reach.bottom)
        << b.left << " " << b.top << " " << b.right << " " << b.bottom;
    const RECT& reported = controller.reported;
    EXPECT_TRUE(reported.left == b.left && reported.top == b.top && reported.right == b.right + 1 &&
                reported.bottom == b.bottom + 1);
    // The frame in pixels of the reference device, edges of pixels.
    const double pxPerX = header.szlDevice.cx / (header.szlMillimeters.cx * 100.0);
    const double pxPerY = header.szlDevice.cy / (header.szlMillimeters.cy * 100.0);
    const RECTL& f = header.rclFrame;
    const double left = f.left * pxPerX, top = f.top * pxPerY, right = f.right * pxPerX, bottom = f.bottom * pxPerY;
    EXPECT_TRUE(left <= reach.left && top <= reach.top && right >= reach.right + 1 && bottom >= reach.bottom + 1)
        << left << " " << top << " " << right << " " << bottom;
    EXPECT_TRUE(left > reach.left - 4 && top > reach.top - 4 && right < reach.right + 5 && bottom < reach.bottom + 5)
        << "a frame that holds the strokes closely";

    // The reader's bitmap, and the same picture at the same scale in the
    // middle of a larger one.
    const int width = static_cast<int>(std::lround(right - left));
    const int height = static_cast<int>(std::lround(bottom - top));
    const int margin = 40;
    Surface read(width, height), whole(width + 2 * margin, height + 2 * margin);
    const RECT all = {0, 0, width, height}, middle = {margin, margin, margin + width, margin + height};
    EXPECT_TRUE(PlayEnhMetaFile(read.dc(), emf, &all));
    EXPECT_TRUE(PlayEnhMetaFile(whole.dc(), emf, &middle));
    DeleteEnhMetaFile(emf);
    const int drawn = whole.CountNot(kWhite);
    EXPECT_GT(drawn, 21 * 200 + 21 * 90);
    EXPECT_EQ(drawn, read.CountNot(kWhite)) << "ink cut off at the frame";

    // A page without ink still gives a picture, of nothing.
    ink.CopyStrokesAsEnhMetafile(2, nullptr);
    HENHMETAFILE empty = EnhMetafileOnClipboard();
    EXPECT_NE(nullptr, empty);
    DeleteEnhMetaFile(empty);
    EXPECT_TRUE(reported.right <= reported.left && reported.bottom <= reported.top);
}

TEST_F(InkExportTest, PdfBatchesFollowStyleWidthColourAndRasterOperation)
{
    SetEnvironmentVariableA("VX_STANDIN_ANSWER_AddAcrobatInkAnnotation", "0");
    CInkStrokePage ink;
    Pen(RGB(255, 0, 0), 4, R2_COPYPEN, 0);
    Draw(ink, 1, Line(30, 10, 10, 3));
    Pen(RGB(255, 0, 0), 4, R2_COPYPEN, 3); // another pen type, same batch
    Draw(ink, 1, Line(30, 10, 40, 3));
    Pen(RGB(0, 0, 255), 12, R2_MASKPEN, 10); // a marker
    Draw(ink, 1, Line(8, 10, 80, 3));
    const int before = ink.GetStroke(1, 0)->GetPointCount();

    EXPECT_TRUE(ink.AddStrokesToPdf(1, 20, 20.0, 100, 0));
    std::vector<std::string> calls = Calls();
    ASSERT_EQ(2u, calls.size());
    EXPECT_EQ("Holtaro AddAcrobatInkAnnotation(\"VEXTRUM\", 0, 4, 100, 0x0000FF, 60 points, " + User() + ") = 0",
              calls[0]);
    EXPECT_EQ("Holtaro AddAcrobatInkAnnotation(\"VEXTRUM\", 0, 12, 50, 0xFF0000, 8 points, " + User() + ") = 0",
              calls[1]);
    EXPECT_EQ(before, ink.GetStroke(1, 0)->GetPointCount()) << "the smoothed points are put back";
}

TEST_F(InkExportTest, PdfLibraryErrorsAreShownPerBatchAndFailTheExport)
{
    Registered<FakePrompts> prompts;
    CInkStrokePage ink;
    Draw(ink, 1, Line(6, 10, 10, 3));
    Pen(RGB(0, 128, 0), 4);
    Draw(ink, 1, Line(6, 10, 40, 3));
    EXPECT_FALSE(ink.AddStrokesToPdf(1, 20, 20.0, 100, 0));
    EXPECT_EQ(2u, Calls().size());
    EXPECT_EQ(std::vector<std::string>(2, "エラーが発生しました。Code:-2"), prompts.messages);
}

TEST_F(InkExportTest, PdfExportOfNothingCallsNoLibrary)
{
    CInkStrokePage ink;
    EXPECT_FALSE(ink.AddStrokesToPdf(1, 20, 20.0, 100, 0)) << "no list";
    Draw(ink, 1, Line(6, 10, 10, 3));
    ink.RemoveStrokes(1, 9, 0, -1, 0);
    EXPECT_FALSE(ink.AddStrokesToPdf(1, 20, 20.0, 100, 0)) << "only erased ink";
    EXPECT_TRUE(Calls().empty());
}

TEST_F(InkExportTest, PdfPointsMarkRunsSkipTheLastPointAndMoveToTheVirtualScreen)
{
    CInkStrokePage ink;
    Draw(ink, 1, Line(6, 10, 20, 5)); // x 10, 15, 20, 25, 30, 35
    CInkStroke* stroke = ink.GetStroke(1, 0);
    stroke->GetPoints()[2].erased = 1;
    RECT screen;
    GetVirtualScreenRect(screen);

    PdfInkPoint* buffer = static_cast<PdfInkPoint*>(calloc(PDF_POINTS_FIRST, sizeof(PdfInkPoint)));
    int count = 0, blocks = 1;
    ASSERT_TRUE(stroke->AppendPdfPoints(buffer, count, PDF_POINTS_BLOCK, blocks));
    ASSERT_EQ(4, count);
    const int xs[] = {10, 15, 25, 30};
    const int runs[] = {1, 0, 1, 0};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(xs[i] + screen.left, buffer[i].x) << i;
        EXPECT_EQ(20 + screen.top, buffer[i].y) << i;
        EXPECT_EQ(runs[i], buffer[i].newRun) << i;
    }
    free(buffer);
}

} // namespace
