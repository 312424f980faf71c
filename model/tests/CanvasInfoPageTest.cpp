#include "BoardStateGuard.h"
#include "CanvasInfoPage.h"

#include "VxFramework.h"

#include <cstring>
#include <vector>

namespace {

class CanvasInfoPageTest : public BoardStateTest
{
};

PageRecord ReadBack(CMemFile& file)
{
    PageRecord record;
    std::vector<uint8_t> payload;
    file.SeekToBegin();
    EXPECT_TRUE(ReadPageRecord(file, record, payload));
    EXPECT_EQ(static_cast<ULONGLONG>(PAGE_RECORD_SIZE), file.GetLength());
    return record;
}

TEST_F(CanvasInfoPageTest, RecordIsWrittenAtItsOffsetsAndReadsBack)
{
    CanvasInfoRecord info;
    info.pageNumber = 3;
    info.gridHori = 1;
    info.gridVert = 0;
    info.gridHoriSpace = 20;
    info.gridVertSpace = 300;
    info.colour = 0x00123456;
    info.graphPaper = 50;
    info.coverFlags = COVER_CURTAIN;
    const int32_t rect[4] = {-1, 2, 1000, 70000};
    std::memcpy(info.coverRect, rect, sizeof(rect));

    PageRecord record;
    info.ToRecord(record);
    std::vector<uint8_t> expected(PAGE_RECORD_SIZE, 0);
    const uint8_t head[36] = {0xFF, 0x2C, 0x03, 0x00, 0x01, 0x00, 0x14, 0x00, 0x2C, 0x01, 0x00, 0x00,
                              0x56, 0x34, 0x12, 0x00, 0x32, 0x00, 0x02, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,
                              0x02, 0x00, 0x00, 0x00, 0xE8, 0x03, 0x00, 0x00, 0x70, 0x11, 0x01, 0x00};
    std::memcpy(expected.data(), head, sizeof(head));
    EXPECT_EQ(expected, std::vector<uint8_t>(record.bytes, record.bytes + PAGE_RECORD_SIZE));

    CanvasInfoRecord back;
    back.FromRecord(record);
    EXPECT_EQ(TagCanvasInfo, back.tag);
    EXPECT_EQ(3, back.pageNumber);
    EXPECT_FALSE(back.SettingsDiffer(info));
    EXPECT_EQ(0, std::memcmp(rect, back.coverRect, sizeof(rect)));
}

TEST_F(CanvasInfoPageTest, NewPageStartsFromTheDefaults)
{
    gnGridHoriDefault = 0;
    gnGridHoriSpaceDefault = 25;
    gnGridVertSpaceDefault = 35;
    gWhiteboardColorDefault = RGB(1, 2, 3);
    gnGridHoriSpace = 99;
    gWhiteboardColor = RGB(9, 9, 9);

    CCanvasInfoPage canvas;
    int gridH = -1, gridV = -1, spaceH = -1, spaceV = -1;
    COLORREF colour = 0;
    canvas.GetPageInfo(1, gridH, gridV, spaceH, spaceV, colour);
    EXPECT_EQ(0, gridH);
    EXPECT_EQ(1, gridV);
    EXPECT_EQ(25, spaceH);
    EXPECT_EQ(35, spaceV);
    EXPECT_EQ(RGB(1, 2, 3), colour);
    EXPECT_EQ(25, gnGridHoriSpace);
    EXPECT_EQ(RGB(1, 2, 3), gWhiteboardColor);
    EXPECT_FALSE(canvas.IsPageChanged(1));
}

TEST_F(CanvasInfoPageTest, PageWrittenWhileAnotherIsShownGetsTheValuesInForce)
{
    CCanvasInfoPage canvas;
    SetPageNumber(3);
    canvas.SetPageInfo(3, 1, 1, 15, 15, RGB(3, 3, 3));
    SetPageNumber(5);
    canvas.SetPageInfo(5, 0, 1, 40, 50, RGB(5, 5, 5));
    gnGraphPaper = 300; // set past the setter: still stored within a byte's range
    gnCoverFlags = COVER_SPOTLIGHT;
    grcCoverRect = RECT{10, 20, 30, 40};

    CMemFile file;
    ASSERT_TRUE(canvas.WritePageRecord(3, file));
    CanvasInfoRecord written;
    written.FromRecord(ReadBack(file));
    EXPECT_EQ(3, written.pageNumber);
    EXPECT_EQ(0, written.gridHori);
    EXPECT_EQ(40, written.gridHoriSpace);
    EXPECT_EQ(50, written.gridVertSpace);
    EXPECT_EQ(RGB(5, 5, 5), written.colour);
    EXPECT_EQ(255, written.graphPaper);
    EXPECT_EQ(COVER_SPOTLIGHT, written.coverFlags);
    EXPECT_EQ(40, written.coverRect[3]);

    CMemFile none;
    EXPECT_FALSE(canvas.WritePageRecord(-1, none));
    EXPECT_EQ(0u, none.GetLength());
}

TEST_F(CanvasInfoPageTest, ReadPageBecomesTheValuesInForceAndTheDefaultForNewPages)
{
    CanvasInfoRecord stored;
    stored.pageNumber = 2;
    stored.gridHori = 1;
    stored.gridVert = 0;
    stored.gridHoriSpace = 20;
    stored.gridVertSpace = 30;
    stored.colour = RGB(200, 100, 50);
    stored.graphPaper = 12;
    stored.coverFlags = COVER_CURTAIN;
    stored.coverRect[2] = 640;
    PageRecord record;
    stored.ToRecord(record);

    CCanvasInfoPage canvas;
    canvas.LoadPageRecord(2, record);
    EXPECT_EQ(20, gnGridHoriSpace);
    EXPECT_EQ(30, gnGridVertSpace);
    EXPECT_EQ(0, gnGridVert);
    EXPECT_EQ(RGB(200, 100, 50), gWhiteboardColor);
    EXPECT_EQ(12, gnGraphPaper);
    EXPECT_EQ(COVER_CURTAIN, gnCoverFlags);
    EXPECT_EQ(640, grcCoverRect.right);
    SetPageNumber(2);
    EXPECT_FALSE(canvas.IsPageChanged(2));

    int gridH, gridV, spaceH, spaceV;
    COLORREF colour;
    canvas.GetPageInfo(4, gridH, gridV, spaceH, spaceV, colour); // a new page
    EXPECT_EQ(20, spaceH);
    EXPECT_EQ(30, spaceV);
    EXPECT_EQ(0, gridV);
    EXPECT_EQ(RGB(200, 100, 50), colour);
}

TEST_F(CanvasInfoPageTest, ChangesOfAPageAreCountedOnlyAbovePageZero)
{
    CCanvasInfoPage canvas;
    canvas.SetPageInfo(0, 1, 1, 10, 10, RGB(1, 1, 1));
    EXPECT_EQ(0, canvas.GetChangeCount());
    EXPECT_EQ(0, canvas.GetListCount());

    // Each list made on the way counts, and so does the change itself.
    canvas.SetPageInfo(2, 1, 1, 10, 10, RGB(2, 2, 2));
    EXPECT_EQ(2, canvas.GetListCount());
    EXPECT_EQ(3, canvas.GetChangeCount());
    canvas.MarkPageChanged(2);
    EXPECT_EQ(4, canvas.GetChangeCount());

    canvas.Reset();
    EXPECT_EQ(0, canvas.GetListCount());
    EXPECT_EQ(4, canvas.GetChangeCount());
}

TEST_F(CanvasInfoPageTest, PageIsChangedWhenTheValuesInForceLeaveItsSavedCopy)
{
    CCanvasInfoPage canvas;
    canvas.EnsurePage(1);
    EXPECT_FALSE(canvas.IsPageChanged(1));
    EXPECT_FALSE(canvas.IsPageChanged(7)); // no list

    SetGraphPaperSpacing(20);
    EXPECT_TRUE(canvas.IsPageChanged(1));
    canvas.SetPageChanged(1, 1); // 1 leaves the saved copy alone
    EXPECT_TRUE(canvas.IsPageChanged(1));
    canvas.SetPageChanged(1, 0);
    EXPECT_FALSE(canvas.IsPageChanged(1));

    canvas.MarkPageChanged(1);
    EXPECT_TRUE(canvas.IsPageChanged(1));
    canvas.SetPageChanged(1, 0);
    EXPECT_FALSE(canvas.IsPageChanged(1));

    grcCoverRect.left = 5;
    EXPECT_TRUE(canvas.IsPageChanged(1));
}

TEST_F(CanvasInfoPageTest, GraphPaperSpacingStaysWithinAByte)
{
    const int cases[][2] = {{300, 255}, {256, 255}, {255, 255}, {44, 44}, {1, 1}, {0, 0}, {-5, 0}};
    for (const auto& c : cases)
    {
        SetGraphPaperSpacing(c[0]);
        EXPECT_EQ(c[1], gnGraphPaper) << c[0];
        gnGraphPaper = c[0]; // written directly, as a loader may
        EXPECT_EQ(c[1], GetGraphPaperSpacing()) << c[0];
    }
}

} // namespace
