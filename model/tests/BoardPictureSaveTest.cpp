// Pages saved as picture files: formats by extension, sizes, the page series.
#include "BoardPictureSave.h"
#include "BoardStateGuard.h"
#include "ImageFiles.h"
#include "PageDataManager.h"

#include "../../core/tests/TempFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(PictureTypeFromPath, KnownExtensionsInAnyCase)
{
    struct Case { const char* path; bool gif; int type; } cases[] = {
        {"a.bmp", false, kPictureBmp},   {"a.JPG", false, kPictureJpeg}, {"a.jpeg", false, kPictureJpeg},
        {"a.Png", false, kPicturePng},   {"a.gif", true, kPictureGif},   {"a.gif", false, 0},
        {"a.tif", true, 0},              {"a", true, 0},                 {"d.png\\a", true, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.type, PictureTypeFromPath(c.path, c.gif)) << c.path;
}

TEST(PageSeries, FourDigitNumbersBeforeTheExtension)
{
    EXPECT_STREQ("C:\\d\\board-0001.png", MakePageSeriesFileName("C:\\d\\board.png", 1));
    EXPECT_STREQ("a-0012.png", MakePageSeriesFileName("a.png", 12));
    EXPECT_STREQ("x.y\\b-0003.jpg", MakePageSeriesFileName("x.y\\b.jpg", 3));
}

class BoardPictureSaveTest : public BoardStateTest
{
protected:
    void SetUp() override
    {
        BoardStateTest::SetUp();
        BindImagingLibrary();
        InitPictureSaveOptions();
        gBoardPictureServices = BoardPictureServices{};
        gBoardPictureServices.DrawPageToDC = [](HDC dc, int, int, int, int w, int h, int, int, int, int, int) {
            drawnSize = SIZE{w, h};
            RECT r = {0, 0, w / 2, h / 2};
            FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        };
    }
    void TearDown() override
    {
        gBoardPictureServices = BoardPictureServices{};
        gpPageDataManager = nullptr;
        BoardStateTest::TearDown();
    }
    static ImageInfoBlock TypeOf(const char* path)
    {
        ImageInfoBlock block = {};
        EXPECT_NE(0, CallIKFileType(path, 0, &block)) << path;
        return block;
    }
    static bool Exists(const char* path) { return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }

    static SIZE drawnSize;
    TempFolder m_tmp;
};
SIZE BoardPictureSaveTest::drawnSize;

TEST_F(BoardPictureSaveTest, PagePictureHasTheAskedSizeOrTheBoardsAspect)
{
    CString exact = m_tmp / "exact.png";
    ASSERT_NE(0, RenderPageToImageFile(nullptr, exact, 1, 320, 200, 0, 1, 0));
    EXPECT_EQ(320, TypeOf(exact).width);
    EXPECT_EQ(200, TypeOf(exact).height);

    CString kept = m_tmp / "kept.bmp";   // board 1000 x 800 into 500 x 500
    ASSERT_NE(0, RenderPageToImageFile(nullptr, kept, 1, 500, 500, 0, 1, 1));
    EXPECT_EQ(500, TypeOf(kept).width);
    EXPECT_EQ(400, TypeOf(kept).height);
    EXPECT_EQ(400, drawnSize.cy);
}

TEST_F(BoardPictureSaveTest, ExtensionChoosesTheFormatAndAnUnknownOneFails)
{
    struct Case { const char* name; bool written; } cases[] = {
        {"p.bmp", true}, {"p.jpeg", true}, {"p.JPG", true}, {"p.PNG", true}, {"p.gif", true}, {"p.tif", false},
    };
    for (const Case& c : cases) {
        CString path = m_tmp / c.name;
        int result = SavePageImageFile(nullptr, 1, 40, 30, path);
        EXPECT_EQ(c.written, result != 0) << c.name;
        EXPECT_EQ(c.written, Exists(path)) << c.name;
    }
    ImageInfoBlock bmp = TypeOf(m_tmp / "p.bmp"), jpg = TypeOf(m_tmp / "p.JPG"), png = TypeOf(m_tmp / "p.PNG");
    EXPECT_NE(bmp.typeCode, jpg.typeCode);
    EXPECT_NE(jpg.typeCode, png.typeCode);
    EXPECT_EQ(jpg.typeCode, TypeOf(m_tmp / "p.jpeg").typeCode);
    // Without byExtension every name is written as BMP.
    CString forced = m_tmp / "forced.xyz";
    ASSERT_NE(0, RenderPageToImageFile(nullptr, forced, 1, 10, 10, 0, 0, 0));
    EXPECT_EQ(bmp.typeCode, TypeOf(forced).typeCode);
}

TEST_F(BoardPictureSaveTest, SeriesWritesSizedPagesAndSkipsEmptyOnesWithoutASize)
{
    static std::vector<int> progress;
    progress.clear();
    gBoardPictureServices.ShowProgress = [](int done, int, int start, const char*) {
        if (!start)
            progress.push_back(done);
    };
    CPageDataManager pages;
    gpPageDataManager = &pages;
    SetPageCount(3);

    CString base = m_tmp / "board.png";
    EXPECT_EQ(1, SaveAllPagesAsPictures(nullptr, base, 64, 48));
    for (int i = 1; i <= 3; ++i) {
        CString file = MakePageSeriesFileName(base, i);
        ASSERT_TRUE(Exists(file)) << file;
        EXPECT_EQ(64, TypeOf(file).width);
    }
    EXPECT_EQ((std::vector<int>{1, 2, 3, 3}), progress);

    progress.clear();
    CString empty = m_tmp / "empty.jpg";
    EXPECT_EQ(1, SaveAllPagesAsPictures(nullptr, empty, 0, 0));
    EXPECT_FALSE(Exists(MakePageSeriesFileName(empty, 1)));
    EXPECT_EQ((std::vector<int>{3}), progress) << "only the closing step";
}

} // namespace
