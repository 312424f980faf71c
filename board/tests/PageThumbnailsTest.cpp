// The pages' thumbnails on the program's real whiteboard: each shows its own
// page, whatever the board's back buffer held from the page shown before.
#include "BoardFixture.h"

#include "BitmapPixels.h"
#include "BoardPictureSave.h"
#include "BoardValues.h"
#include "CanvasImagePage.h"
#include "CurrentPage.h"
#include "FileHelpers.h"
#include "JumpDlg.h"
#include "PageThumbnails.h"
#include "PageTurning.h"
#include "PictureLoaders.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Pixels of a BMP file in the orange of the test's picture (the picture file
// goes through the imaging library, which moves its colour a few steps); the
// board's grid is grey and its ink red or black. -1 when the file cannot be
// read.
int CountPictureOrange(const char* path)
{
    HBITMAP bitmap =
        static_cast<HBITMAP>(::LoadImageA(NULL, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    const bool read = ReadBitmapPixels(bitmap, width, height, pixels);
    if (bitmap != NULL)
        ::DeleteObject(bitmap);
    if (!read)
        return -1;
    int count = 0;
    for (uint32_t p : pixels)
    {
        const DWORD red = (p >> 16) & 0xFF, green = (p >> 8) & 0xFF, blue = p & 0xFF;
        count += red > 200 && green > 100 && green < 160 && blue < 70 ? 1 : 0;
    }
    return count;
}

class PageThumbnailsTest : public BoardTest
{
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        held_.Hold(gbBoardVisible, 1);
        Settings({{"Mode.Transboard", "0"}, {"Pen.Pen1", "0"}, {"Size.Pen1", "9"}, {"Color.Pen1", "255"}});
        StartMainDialog();
        Pump();
    }
    void TearDown() override
    {
        held_.PutBack();
        BoardTest::TearDown();
    }

    // Page 1 with a picture and a figure, left in the board's back buffer as
    // the model's redraw leaves it; page 2 with a line alone, shown.
    void BuildTwoPages()
    {
        ASSERT_EQ(1, GetPageNumber());
        ASSERT_TRUE(AddPictureFileAtRect(MakeBmp("page1.bmp", 200).c_str(), 100, 100, 300, 300, 1, 0));
        ASSERT_GE(AddPolylineFigure(*gpPageDataManager, 1, {{400, 100}, {600, 300}, {400, 300}}), 0);
        gpPageDataManager->RedrawBoard(1, 0, 0);
        ASSERT_TRUE(NextBoardPage(ghAnnWnd));
        ASSERT_EQ(2, GetPageNumber());
        DrawLine({200, 500}, {700, 520});
        ASSERT_EQ(1, CountLiveStrokes(MainInk(), 2));
        ASSERT_LE(MainImages()->GetCount(2), 0);
    }

    // The page strip of the page jump, opened on the current page: it makes
    // the current page's thumbnail and those that are missing.
    void OpenJumpStrip()
    {
        CJumpDlg strip([](int) {});
        ASSERT_TRUE(strip.Create(CJumpDlg::IDD, nullptr));
        ASSERT_TRUE(PumpMessagesUntil([&] { return strip.IsReady() && strip.CellsWaiting() == 0; }, kStateWaitMs,
                                      "the page strip"));
        strip.DestroyWindow();
    }

    HeldValues held_;
};

// Asked for on page 2, page 1's thumbnail made as that page was left: page 2
// shows its line, never page 1's picture, and page 1 shows its picture.
TEST_F(PageThumbnailsTest, AskedForOnAPageTheThumbnailsShowEachPageAlone)
{
    BuildTwoPages();
    OpenJumpStrip();
    EXPECT_EQ(0, CountPictureOrange(GetPageBmpPath(2)));
    EXPECT_GT(CountPictureOrange(GetPageBmpPath(1)), 50);
}

// Page 2's thumbnail made as it is left for page 1, then the strip asked for
// on page 1.
TEST_F(PageThumbnailsTest, MadeAsAPageIsLeftTheThumbnailShowsThatPageAlone)
{
    BuildTwoPages();
    ASSERT_TRUE(PreviousBoardPage(ghAnnWnd));
    ASSERT_EQ(1, GetPageNumber());
    ASSERT_TRUE(FileExists(GetPageBmpPath(2)));
    OpenJumpStrip();
    EXPECT_EQ(0, CountPictureOrange(GetPageBmpPath(2)));
    EXPECT_GT(CountPictureOrange(GetPageBmpPath(1)), 50);
}

// The page editing and the side panel's page list draw each page on its own
// (read from its work file): the same two pages.
TEST_F(PageThumbnailsTest, PagePicturesOfTheOtherListsShowThatPageAlone)
{
    BuildTwoPages();
    gpPageDataManager->SaveSelectionPage(2, "", 0);
    for (int page : {1, 2})
    {
        SCOPED_TRACE(page);
        const std::string path = std::string(work_.Slashed()) + "list" + std::to_string(page) + ".bmp";
        ASSERT_NE(0, RenderPageToImageFile(ghAnnWnd, path.c_str(), page, 157, 117, 1, 1, 0));
        if (page == 1)
            EXPECT_GT(CountPictureOrange(path.c_str()), 50);
        else
            EXPECT_EQ(0, CountPictureOrange(path.c_str()));
    }
}

// The jump strip on a long document whose pages have no thumbnails yet (as
// after opening it): the strip is usable at once, and thumbnails are drawn
// only for the cells that come into view.
TEST_F(PageThumbnailsTest, TheJumpStripShowsAtOnceAndDrawsOnlyTheThumbnailsInView)
{
    const int kPages = 10;
    for (int page = 1; page <= kPages; ++page)
    {
        if (page > 1)
        {
            ASSERT_TRUE(NextBoardPage(ghAnnWnd));
        }
        DrawLine({200, 100 + 40 * page}, {700, 100 + 40 * page});
    }
    while (GetPageNumber() > 1)
        ASSERT_TRUE(PreviousBoardPage(ghAnnWnd));
    ASSERT_EQ(kPages, GetPageCount());
    for (int page = 1; page <= kPages; ++page)
        DeleteFileA(GetPageBmpPath(page));

    CJumpDlg strip([](int) {});
    ASSERT_TRUE(strip.Create(CJumpDlg::IDD, nullptr));
    EXPECT_TRUE(strip.IsReady()) << "usable as soon as it is made";
    for (int page = 5; page <= kPages; ++page)
        EXPECT_FALSE(FileExists(GetPageBmpPath(page))) << page;
    ASSERT_TRUE(PumpMessagesUntil([&] { return strip.CellsWaiting() == 0; }, kStateWaitMs, "the first cells"));
    for (int page = 1; page <= kPages; ++page)
        EXPECT_EQ(page <= CJumpDlg::Columns, FileExists(GetPageBmpPath(page))) << page;
    for (int index = 0; index < CJumpDlg::Columns; ++index)
        EXPECT_TRUE(strip.ShowsPicture(index)) << index;
    EXPECT_EQ(1, GetPageNumber());

    // The next four in view: theirs are drawn, the last two still not.
    ::SendMessageA(strip.m_hWnd, WM_HSCROLL, SB_PAGERIGHT, (LPARAM)::GetDlgItem(strip.m_hWnd, 1112));
    ASSERT_EQ(CJumpDlg::Columns, strip.Top());
    ASSERT_TRUE(PumpMessagesUntil([&] { return strip.CellsWaiting() == 0; }, kStateWaitMs, "the next cells"));
    for (int page = 1; page <= kPages; ++page)
        EXPECT_EQ(page <= 2 * CJumpDlg::Columns, FileExists(GetPageBmpPath(page))) << page;
    for (int index = CJumpDlg::Columns; index < 2 * CJumpDlg::Columns; ++index)
        EXPECT_TRUE(strip.ShowsPicture(index)) << index;
    // The board is back on its own page, with its own line.
    EXPECT_EQ(1, GetPageNumber());
    EXPECT_EQ(1, CountLiveStrokes(MainInk(), 1));
    strip.DestroyWindow();
}

// Thin strokes keep a trace in the thumbnails and in the strip's cells:
// 2-px lines at every phase of the thumbnail's rows against the board's
// (picking one board row in several passed over most of them), each darker
// in its page's cell than the empty page's cell is there.
TEST_F(PageThumbnailsTest, TwoPixelLinesShowInTheirThumbnailAndCell)
{
    const double period = double(gnBoardHeight) / PAGE_THUMBNAIL_HEIGHT;
    ASSERT_GE(period, 4.0) << "a board this low keeps every row in its thumbnail";
    std::vector<int> rows;
    for (int j = 0; j < 8; ++j)
        rows.push_back(100 + j * int(5 * period + 3));
    BoardCurrentPen =
        BoardPenValues{PS_SOLID, 0, 2, RGB(0, 0, 0), R2_COPYPEN, 0, 0, R2_COPYPEN, 0, 255, 0, 0, 0, 0, 0};
    for (int y : rows)
        for (int i = 0; i < 3; ++i)
            gpPageDataManager->m_pInk->AddStroke(1, nullptr, 200 + 250 * i, y, i == 1, i == 2, 0, 1, 0);
    // Page 2 stays empty.
    ASSERT_TRUE(NextBoardPage(ghAnnWnd));
    ASSERT_TRUE(PreviousBoardPage(ghAnnWnd));

    CJumpDlg strip([](int) {});
    ASSERT_TRUE(strip.Create(CJumpDlg::IDD, nullptr));
    ASSERT_TRUE(PumpMessagesUntil([&] { return strip.CellsWaiting() == 0; }, kStateWaitMs, "the cells"));
    ASSERT_TRUE(strip.ShowsPicture(0));
    ASSERT_TRUE(strip.ShowsPicture(1));

    const PageStripGeometry& g = strip.Geometry();
    auto darkest = [&](int cell, int boardY) {
        const int x = cell * g.cellWidth + g.thumbWidth / 20 + 450 * g.thumbWidth / gnBoardWidth;
        const int y = (g.cellHeight - g.thumbHeight) / 4 + boardY * g.thumbHeight / gnBoardHeight;
        int level = 255 * 3;
        for (int dy = -1; dy <= 1; ++dy)
        {
            const COLORREF c = strip.StripPixel(x, y + dy);
            level = std::min(level, int(GetRValue(c) + GetGValue(c) + GetBValue(c)));
        }
        return level;
    };
    for (int y : rows)
    {
        const int line = darkest(0, y), empty = darkest(1, y);
        EXPECT_LT(line + 45, empty) << "the line at " << y << ": " << line << " against " << empty;
    }
    strip.DestroyWindow();
}

} // namespace
