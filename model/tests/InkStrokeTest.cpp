#include "InkFixture.h"
#include "InkRecord.h"
#include "PageRecord.h"
#include "VxFramework.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

std::vector<uint8_t> StreamBytes(CMemFile& file)
{
    std::vector<uint8_t> out(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    if (!out.empty())
        file.Read(out.data(), static_cast<UINT>(out.size()));
    return out;
}

uint16_t U16(const std::vector<uint8_t>& b, size_t at)
{
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

uint32_t U32(const std::vector<uint8_t>& b, size_t at)
{
    return U16(b, at) | (static_cast<uint32_t>(U16(b, at + 2)) << 16);
}

using InkGrowth = InkTest;

TEST_F(InkGrowth, ManyPointsKeepEveryEarlierPointThroughReallocation)
{
    CInkStrokePage ink;
    for (int i = 0; i < 600; ++i)
        ink.AddStroke(1, nullptr, i, 2 * i + 1, i == 0 ? 0 : 1, 0, 0, 1, 0);
    CInkStroke* s = ink.GetCurrentStroke(1);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->GetPointCount(), 600);
    const InkPoint* p = s->GetPoints();
    for (int i = 0; i < 600; ++i)
    {
        ASSERT_EQ(p[i].x, i) << i;
        ASSERT_EQ(p[i].y, 2 * i + 1) << i;
        ASSERT_EQ(p[i].erased, 0);
        ASSERT_EQ(p[i].pressure, 255);
    }
    EXPECT_EQ(ink.GetCount(1), 0) << "the stroke is still open";
}

TEST_F(InkGrowth, PressThenMoveOnTheSameSpotKeepsOnePoint)
{
    CInkStrokePage ink;
    ink.AddStroke(1, nullptr, 40, 50, 0, 0, 0, 1, 0);
    ink.AddStroke(1, nullptr, 40, 50, 1, 0, 0, 1, 0);
    EXPECT_EQ(ink.GetCurrentStroke(1)->GetPointCount(), 1);
    ink.AddStroke(1, nullptr, 41, 50, 1, 0, 0, 1, 0);
    EXPECT_EQ(ink.GetCurrentStroke(1)->GetPointCount(), 2);
}

TEST_F(InkGrowth, AddingToPageSevenMakesListsUpToSeven)
{
    CInkStrokePage ink;
    EXPECT_EQ(ink.GetCount(7), -1);
    ink.AddStroke(7, nullptr, 1, 1, 0, 0, 0, 1, 0);
    EXPECT_EQ(ink.GetListCount(), 7);
    for (int page = 0; page < 7; ++page)
        EXPECT_EQ(ink.GetCount(page), 0) << page;
    EXPECT_EQ(ink.GetCount(8), -1);
    EXPECT_FALSE(ink.AddStroke(-1, nullptr, 1, 1, 0, 0, 0, 1, 0));
}

TEST_F(InkGrowth, ClosingAStrokeOpensAnEmptyOneOnTopOfThePage)
{
    CPageDataManager manager;
    gpPageDataManager = &manager;
    Draw(*manager.m_pInk, 1, Line(3, 10, 10, 5));
    Draw(*manager.m_pInk, 1, Line(3, 10, 30, 5));
    gpPageDataManager = nullptr;

    CInkStrokePage& ink = *manager.m_pInk;
    EXPECT_EQ(ink.GetCount(1), 2);
    EXPECT_EQ(ink.GetCurrentStroke(1)->GetPointCount(), 0);
    EXPECT_EQ(ink.GetStroke(1, 0)->m_nZIndex, 1);
    EXPECT_EQ(ink.GetStroke(1, 1)->m_nZIndex, 2);
    EXPECT_EQ(manager.GetZRange(1, 0), 2);
    EXPECT_EQ(manager.GetZRange(1, 1), 1);
    EXPECT_GT(ink.GetChangeCount(), 0);
}

TEST_F(InkGrowth, PenValuesAtTheLastPointAreTheStrokes)
{
    CInkStrokePage ink;
    ink.AddStroke(1, nullptr, 0, 0, 0, 0, 0, 1, 0);
    BoardCurrentPen.color = RGB(200, 10, 20);
    BoardCurrentPen.width = 9;
    BoardCurrentPen.groupId = 4;
    ink.AddStroke(1, nullptr, 10, 0, 0, 1, 0, 1, 0);
    CInkStroke* s = ink.GetStroke(1, 0);
    EXPECT_EQ(s->m_crPenColor, RGB(200, 10, 20));
    EXPECT_EQ(s->m_nPenWidth, 9);
    EXPECT_EQ(s->m_nGroupId, 4);
}

TEST_F(InkGrowth, LoadedStrokesTakeLockZAndRescaledWidth)
{
    CInkStrokePage ink;
    gdPageLoadScale = 0.5;
    BoardCurrentPen.width = 5;
    BoardCurrentPen.lockValue = 1;
    BoardCurrentPen.zIndex = 7;
    ink.AddStroke(1, nullptr, 100, 40, 0, 0, 0, 0, 0);
    ink.AddStroke(1, nullptr, 201, 40, 1, 1, 0, 0, 0);
    CInkStroke* s = ink.GetStroke(1, 0);
    EXPECT_EQ(s->GetPoints()[0].x, 50);
    EXPECT_EQ(s->GetPoints()[1].x, 101) << "rounded to nearest";
    EXPECT_EQ(s->m_nPenWidth, 3) << "rounded up";
    EXPECT_EQ(s->m_bLocked, 1);
    EXPECT_EQ(s->m_nZIndex, 7);
}

TEST_F(InkTest, ScreenCoordinatesFollowZoomScaleAndOffset)
{
    CInkStroke s;   // made at zoom 100
    s.SetScaleOffset(250.0, -100.0, 50.0, 200.0);
    gnZoomPercent = 200;
    EXPECT_DOUBLE_EQ(s.ScaleCoord(100, 0), 200.0 * 50.0 / 100.0 + 200.0 * 250.0 / 10000.0);
    EXPECT_EQ(s.ScaleCoordInt(100, 1), 400 - 2);
    EXPECT_EQ(s.GetScaledPenWidth(4), 10);   // (50 + 200) * 4 / 200 = 5, at 200 %
    s.SetScaleOffset(0, 0, 0, 100);          // a scale of 0 is refused
    EXPECT_DOUBLE_EQ(s.m_dScaleX, 50.0);
    gnZoomPercent = 100;
    CInkStroke thin;
    EXPECT_EQ(thin.GetScaledPenWidth(0), 1);
}

// ---------------------------------------------------------------------------
// The ink record

using InkRecordTest = InkTest;

TEST_F(InkRecordTest, FrameAndPayloadOfFifteenAndSixteenPoints)
{
    struct Case
    {
        int points;
        uint32_t pointBytes;
        uint32_t payload;
    } cases[] = {{15, 150, 160}, {16, 160, 176}};
    for (const Case& c : cases)
    {
        CInkStrokePage ink;
        BoardCurrentPen.color = 0x00123456;
        BoardCurrentPen.width = 6;
        BoardCurrentPen.type = 9;
        BoardCurrentPen.outlineWidth = 11;
        BoardCurrentPen.outlineColor = 0x00ABCDEF;
        BoardCurrentPen.outlineRop = 9;
        BoardCurrentPen.groupId = 3;
        BoardCurrentPen.pressure = 200;
        Draw(ink, 2, Line(c.points, 10, -20, 3));
        CInkStroke* s = ink.GetStroke(2, 0);
        s->SetScaleOffset(1234.9, -50.5, 150.7, 80.2);

        CMemFile blob;
        ASSERT_EQ(ink.WriteRecords(2, nullptr, &blob, 1, 1, 100), 1);
        std::vector<uint8_t> b = StreamBytes(blob);
        ASSERT_EQ(b.size(), PAGE_RECORD_SIZE + c.payload) << c.points;

        EXPECT_EQ(U16(b, 0), 0x0BFF);
        EXPECT_EQ(U16(b, 2), 2);
        EXPECT_EQ(U16(b, 4), 103) << "the blob's group offset";
        EXPECT_EQ(U32(b, 8), 0x00123456u);
        EXPECT_EQ(U16(b, 14), PS_SOLID);
        EXPECT_EQ(U16(b, 16), 6);
        EXPECT_EQ(U16(b, 18), R2_COPYPEN);
        EXPECT_EQ(U32(b, 20), c.pointBytes);
        EXPECT_EQ(U32(b, 24), c.payload);
        EXPECT_EQ(U16(b, 32), 9);
        EXPECT_EQ(U32(b, 36), 0x00ABCDEFu);
        EXPECT_EQ(U16(b, 40), 11);
        EXPECT_EQ(U16(b, 42), 9);
        EXPECT_EQ(static_cast<int32_t>(U32(b, 76)), 1234);
        EXPECT_EQ(static_cast<int32_t>(U32(b, 80)), -50);
        EXPECT_EQ(U16(b, 84), 150);
        EXPECT_EQ(U16(b, 86), 80);
        EXPECT_EQ(U16(b, 88), 0);
        EXPECT_EQ(U16(b, 90), 100);
        EXPECT_EQ(U16(b, 98), 1);
        // Every byte the layout does not name stays 0.
        const int named[] = {0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23,
                             24, 25, 26, 27, 32, 33, 36, 37, 38, 39, 40, 41, 42, 43, 76, 77, 78, 79,
                             80, 81, 82, 83, 84, 85, 86, 87, 90, 91, 98, 99};
        for (int i = 0; i < PAGE_RECORD_SIZE; ++i)
        {
            if (std::find(std::begin(named), std::end(named), i) == std::end(named))
            {
                EXPECT_EQ(b[i], 0) << "frame byte " << i;
            }
        }
        for (int i = 0; i < c.points; ++i)
        {
            size_t at = PAGE_RECORD_SIZE + 10 * i;
            EXPECT_EQ(U16(b, at), 10 + 3 * i);
            EXPECT_EQ(static_cast<int16_t>(U16(b, at + 2)), -20);
            EXPECT_EQ(U16(b, at + 4), 0);
            EXPECT_EQ(U16(b, at + 6), 0);
            EXPECT_EQ(U16(b, at + 8), 200);
        }
        for (size_t i = PAGE_RECORD_SIZE + c.pointBytes; i < b.size(); ++i)
            EXPECT_EQ(b[i], 0) << "padding byte " << i;
    }
}

TEST_F(InkRecordTest, StrokesThatAreNotWritten)
{
    CInkStrokePage ink;
    ink.AddStroke(1, nullptr, 5, 5, 0, 1, 0, 1, 0);          // one point
    Draw(ink, 1, Line(4, 0, 10, 5));                        // erased below
    ink.ErasePoints(1, 1);
    Draw(ink, 1, Line(4, 0, 20, 5));                        // unselected, clipboard only
    ASSERT_EQ(ink.GetCount(1), 3);
    EXPECT_EQ(ink.GetStroke(1, 0)->GetPointCount(), 1);

    CMemFile file;
    EXPECT_EQ(ink.WriteRecords(1, &file, nullptr, 0, 0, 0), 1) << "only the visible stroke of two or more points";
    CMemFile blob;
    EXPECT_EQ(ink.WriteRecords(1, nullptr, &blob, 1, 0, 50), 0) << "the clipboard takes selected strokes only";
    ink.GetStroke(1, 2)->SetSelected(true);
    EXPECT_EQ(ink.WriteRecords(1, nullptr, &blob, 1, 0, 50), 1);
    EXPECT_EQ(U16(StreamBytes(blob), 4), 0) << "no group stays no group";
}

// Which points a record keeps, for patterns of visible (V) and erased (E)
// points; '-' marks a point of a taken-back eraser step.
TEST(InkRecordPoints, ErasedRunsKeepOnlyTheirBreaks)
{
    struct Case
    {
        const char* pattern;
        const char* kept;
    } cases[] = {
        {"VVVV", "0123"},
        {"VEEEV", "0134"},      // the inside of an erased run goes
        {"VEEV", "0123"},       // a run of two is all breaks
        {"EEEVV", "0234"},      // the first point stays, whatever it is
        {"VVEEE", "0124"},      // and so does the last
        {"VEV", "012"},         // the break before a last lone point stays
        {"VVEV", "0123"},
        {"V-VEEEV", "02356"},   // a point of an undone step never counts
    };
    for (const Case& c : cases)
    {
        std::string pattern = c.pattern;
        std::vector<InkPoint> points(pattern.size());
        for (size_t i = 0; i < pattern.size(); ++i)
        {
            points[i] = InkPoint{};
            points[i].x = static_cast<int16_t>(i);
            points[i].erased = pattern[i] == 'E' ? 1 : 0;
            points[i].insertStamp = pattern[i] == '-' ? -4 : 0;
            points[i].pressure = 255;
        }
        std::vector<InkPointRecord> out;
        SelectInkRecordPoints(points.data(), static_cast<int>(points.size()), out);
        std::string kept;
        for (const InkPointRecord& r : out)
            kept += static_cast<char>('0' + r.x);
        EXPECT_EQ(kept, c.kept) << c.pattern;
    }
}

TEST_F(InkRecordTest, SaveSelectionPageWritesHeaderAndInkThatReadsBack)
{
    CInkStrokePage ink;
    Draw(ink, 3, Line(5, 100, 100, 4));
    char dir[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    std::string path = std::string(dir) + "ink_save_page_test.dat";
    ASSERT_TRUE(ink.SaveSelectionPage(3, path.c_str()));

    CFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary));
    PageRecord record;
    std::vector<uint8_t> payload;
    ASSERT_TRUE(ReadPageRecord(file, record, payload));
    EXPECT_EQ(record.GetTag(), TagPageHeader);
    EXPECT_EQ(record.GetS16(2), 3);
    ASSERT_TRUE(ReadPageRecord(file, record, payload));
    EXPECT_EQ(record.GetTag(), TagInkStroke);
    EXPECT_EQ(record.GetU32(20), 50u);
    ASSERT_EQ(payload.size(), 64u);
    EXPECT_EQ(payload[10], 104);
    EXPECT_FALSE(ReadPageRecord(file, record, payload));
    file.Close();
    DeleteFileA(path.c_str());
}

} // namespace
