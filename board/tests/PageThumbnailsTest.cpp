// The pages' thumbnails on the program's real whiteboard: each shows its own
// page, whatever the board's back buffer held from the page shown before.
#include "BoardFixture.h"

#include "BitmapPixels.h"
#include "BoardPictureSave.h"
#include "CanvasImagePage.h"
#include "CurrentPage.h"
#include "FileHelpers.h"
#include "JumpDlg.h"
#include "PageThumbnails.h"
#include "PageTurning.h"
#include "PictureLoaders.h"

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
        ASSERT_TRUE(PumpMessagesUntil([&] { return strip.IsReady(); }, kStateWaitMs, "the page strip"));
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

} // namespace
