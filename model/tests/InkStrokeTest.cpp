#include "InkFixture.h"
#include "FigureRecord.h"
#include "HeldValues.h"
#include "InkRecord.h"
#include "PageFile.h"
#include "PageRecord.h"
#include "RoleFakes.h"
#include "TempFolder.h"
#include "VxFramework.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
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

TEST_F(InkGrowth, ALiveStrokeMeasuresOnlyOnAPageWithAMeasureBase)
{
    CPageDataManager manager;
    gpPageDataManager = &manager;
    BoardDrawState.measuringToolKind = 20;
    Draw(*manager.m_pInk, 1, Line(3, 10, 10, 5));
    PageRecord base;
    base.SetTag(DbsCIDLine);
    base.SetS16(FIG_LINE_X2, 100);
    base.SetS16(FIG_LINE_MEASURE_ROLE, 100);
    ASSERT_GE(manager.m_pFigures->AddFigure(1, base, FigureApplyArgs{}), 0);
    Draw(*manager.m_pInk, 1, Line(3, 10, 30, 5));
    SetPageNumber(2); // the base belongs to the board's current page
    Draw(*manager.m_pInk, 2, Line(3, 10, 30, 5));
    SetPageNumber(1);
    gpPageDataManager = nullptr;
    BoardDrawState.measuringToolKind = 0;

    EXPECT_EQ(0, manager.m_pInk->GetStroke(1, 0)->m_nMeasureKind);
    EXPECT_EQ(20, manager.m_pInk->GetStroke(1, 1)->m_nMeasureKind);
    EXPECT_EQ(0, manager.m_pInk->GetStroke(2, 0)->m_nMeasureKind) << "page 2 has no base";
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
    CInkStroke s; // made at zoom 100
    s.SetScaleOffset(250.0, -100.0, 50.0, 200.0);
    gnZoomPercent = 200;
    EXPECT_DOUBLE_EQ(s.ScaleCoord(100, 0), 200.0 * 50.0 / 100.0 + 200.0 * 250.0 / 10000.0);
    EXPECT_EQ(s.ScaleCoordInt(100, 1), 400 - 2);
    EXPECT_EQ(s.GetScaledPenWidth(4), 10); // (50 + 200) * 4 / 200 = 5, at 200 %
    s.SetScaleOffset(0, 0, 0, 100);        // a scale of 0 is refused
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
    } cases[] = {{15, 150, 160}, {16, 160, 176}, {3, 30, 32}}; // the short one after longer ones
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
        const int named[] = {0,  1,  2,  3,  4,  5,  8,  9,  10, 11, 14, 15, 16, 17, 18, 19, 20,
                             21, 22, 23, 24, 25, 26, 27, 32, 33, 36, 37, 38, 39, 40, 41, 42, 43,
                             76, 77, 78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 90, 91, 98, 99};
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
    ink.AddStroke(1, nullptr, 5, 5, 0, 1, 0, 1, 0); // one point
    Draw(ink, 1, Line(4, 0, 10, 5));                // erased below
    ink.ErasePoints(1, 1);
    Draw(ink, 1, Line(4, 0, 20, 5)); // unselected, clipboard only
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
        {"VVVV", "0123"},  {"VEEEV", "0134"},    // the inside of an erased run goes
        {"VEEV", "0123"},                        // a run of two is all breaks
        {"EEEVV", "0234"},                       // the first point stays, whatever it is
        {"VVEEE", "0124"},                       // and so does the last
        {"VEV", "012"},                          // the break before a last lone point stays
        {"VVEV", "0123"},  {"V-VEEEV", "02356"}, // a point of an undone step never counts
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

        // The stored form that page saves write, with negative values in
        // every field that can hold one.
        for (InkPoint& p : points)
        {
            p.y = static_cast<int16_t>(-1 - p.x);
            p.erased = static_cast<int16_t>(p.erased * 300);
            p.pressure = static_cast<int16_t>(-2 - p.x);
            p.eraseStamp = p.mark = 77;
        }
        SelectInkRecordPoints(points.data(), static_cast<int>(points.size()), out);
        std::vector<uint8_t> stored(points.size() * INK_POINT_RECORD_SIZE + 1, 0xEE);
        ASSERT_EQ(WriteInkRecordPoints(points.data(), static_cast<int>(points.size()), stored.data()),
                  static_cast<int>(out.size()));
        ASSERT_EQ(std::memcmp(stored.data(), out.data(), out.size() * INK_POINT_RECORD_SIZE), 0) << c.pattern;
        EXPECT_EQ(stored[out.size() * INK_POINT_RECORD_SIZE], 0xEE) << "nothing written past the kept points";
    }
}

// A page gathered in memory gets its ink records built in place; they must be
// the bytes any other file gets, also where erasing shortened a payload, for
// negative coordinates and after a buffer that held a longer page before.
TEST_F(InkRecordTest, RecordsBuiltInAPageBufferMatchThoseWrittenToAFile)
{
    // A stroke a pattern: V visible, E erased, '-' a point of an undone step.
    // "---" shows a point yet keeps none: its record is taken back.
    const char* const strokes[] = {"VVVVVVVVVVVVVVVV", "VEEEEEEEEEEEEEEEEEV", "---", "V-VEEEV", "EV", "VVEEE"};
    CInkStrokePage ink;
    for (const char* pattern : strokes)
    {
        const int n = static_cast<int>(std::strlen(pattern));
        Draw(ink, 1, Line(n, -40, -7, 5));
        CInkStroke* s = ink.GetStroke(1, ink.GetCount(1) - 1);
        ASSERT_EQ(s->GetPointCount(), n) << pattern;
        InkPoint* points = s->GetPoints();
        for (int i = 0; i < n; ++i)
        {
            points[i].erased = static_cast<int16_t>(pattern[i] == 'E' ? 2 : 0);
            points[i].insertStamp = static_cast<int16_t>(pattern[i] == '-' ? -4 : 0);
            points[i].pressure = static_cast<int16_t>(200 + i);
        }
    }
    const uint8_t head[7] = {1, 2, 3, 4, 5, 6, 7};
    CMemFile file;
    file.Write(head, sizeof head);
    const int written = ink.WriteRecords(1, &file, nullptr, 0, 1, 0);
    ASSERT_EQ(written, 5);
    const std::vector<uint8_t> expected = StreamBytes(file);

    for (int round = 0; round < 2; ++round)
    {
        CPageOutputBuffer out;
        ASSERT_TRUE(out.Bytes().empty());
        out.Write(head, sizeof head);
        EXPECT_EQ(ink.WriteRecords(1, &out, nullptr, 0, 1, 0), written);
        EXPECT_EQ(out.Bytes(), expected) << "round " << round;
        EXPECT_EQ(out.GetPosition(), out.GetLength());
        // The next buffer of this thread reuses this one's memory, left full
        // of other bytes where the records go.
        std::vector<uint8_t> junk(expected.size() * 2, 0xAB);
        out.Seek(0, CFile::begin);
        out.Write(junk.data(), static_cast<UINT>(junk.size()));
    }
}

TEST_F(InkRecordTest, SaveSelectionPageWritesHeaderAndInkThatReadsBack)
{
    CInkStrokePage ink;
    Draw(ink, 3, Line(5, 100, 100, 4));
    TempFolder tmp;
    std::string path = std::string(tmp / "page.dat");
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
}

} // namespace

namespace {

struct StoredPoint
{
    int16_t x, y, erased, pressure;
};

std::vector<uint8_t> PointRecords(const std::vector<StoredPoint>& points)
{
    std::vector<uint8_t> bytes(points.size() * INK_POINT_RECORD_SIZE);
    for (size_t i = 0; i < points.size(); ++i)
    {
        const InkPointRecord r = {points[i].x, points[i].y, points[i].erased, 0, points[i].pressure};
        std::memcpy(bytes.data() + i * INK_POINT_RECORD_SIZE, &r, sizeof(r));
    }
    return bytes;
}

std::vector<std::string> gHandOffs;

// The board's smoothing redraw, as the stroke hands new ink over to it.
struct SmoothingBoard : NullBoardWindow
{
    void SetPendingRedrawRect(BYTE flag, int l, int t, int r, int b) override
    {
        gHandOffs.push_back("rect " + std::to_string(flag) + " " + std::to_string(l) + "," + std::to_string(t) + "," +
                            std::to_string(r) + "," + std::to_string(b));
    }
    void SetSmoothingTimer(bool start) override { gHandOffs.push_back(start ? "timer on" : "timer off"); }
};

// Everything a stroke read from a file leaves behind: on the stroke, its
// list, its page and the board.
struct LoadedState
{
    std::vector<std::vector<int>> points;
    std::vector<int> values;
    std::vector<std::string> handOffs;
};

LoadedState Capture(CInkStrokePage& ink, int page)
{
    LoadedState s;
    CInkStroke* k = ink.GetStroke(page, ink.GetCount(page) - 1);
    EXPECT_NE(k, nullptr);
    if (k == nullptr)
        return s;
    for (int i = 0; i < k->GetPointCount(); ++i)
    {
        const InkPoint& p = k->GetPoints()[i];
        s.points.push_back({p.x, p.y, p.erased, p.eraseStamp, p.pressure, p.mark, p.insertStamp});
    }
    const CInkStrokeList* list = ink.GetPageList(page);
    s.values = {k->m_nMinX,
                k->m_nMinY,
                k->m_nMaxX,
                k->m_nMaxY,
                k->m_rcBounds.left,
                k->m_rcBounds.top,
                k->m_rcBounds.right,
                k->m_rcBounds.bottom,
                k->m_nPenStyle,
                k->m_nPenType,
                k->m_nZoomAtCreation,
                k->m_nPenWidth,
                static_cast<int>(k->m_crPenColor),
                k->m_nRop,
                k->m_nZIndex,
                k->m_nOutlineWidth,
                static_cast<int>(k->m_crOutlineColor),
                k->m_nOutlineRop,
                static_cast<int>(k->m_dOffsetX),
                static_cast<int>(k->m_dOffsetY),
                static_cast<int>(k->m_dScaleX),
                static_cast<int>(k->m_dScaleY),
                k->m_nGroupId,
                k->m_nMeasureKind,
                k->m_nMeasureStyle,
                k->m_bLocked,
                k->m_bHasPoints,
                k->m_bChanged[0],
                k->m_bChanged[1],
                k->m_bChanged[2],
                k->m_nStickyId,
                k->m_bSelected,
                ink.GetCount(page),
                list->m_nMinX,
                list->m_nMinY,
                list->m_nMaxX,
                list->m_nMaxY,
                static_cast<int>(list->GetClosedStrokes().size()),
                ink.GetChangeCount() != 0 ? 1 : 0,
                BoardDrawState.addedLeft,
                BoardDrawState.addedTop,
                BoardDrawState.addedRight,
                BoardDrawState.addedBottom,
                BoardDrawState.lastInput.x,
                BoardDrawState.lastInput.y,
                BoardCurrentPen.pressure};
    s.handOffs = gHandOffs;
    return s;
}

} // namespace

// The page reader adds a whole stroke at once; it must leave exactly what the
// point-by-point press, moves and release left.
TEST_F(InkTest, StoredStrokeMatchesThePointByPointRead)
{
    struct Case
    {
        const char* name;
        std::vector<StoredPoint> points;
        int keep;
        double loadScale;
        double scale;
        int sticky;
    };
    const std::vector<Case> cases = {
        {"plain line", {{10, 20, 0, 100}, {30, 25, 0, 120}, {50, 40, 0, 140}}, 0, 1.0, 100, 0},
        {"one point", {{7, 9, 0, 33}}, 0, 1.0, 100, 0},
        {"moves on the press point", {{5, 5, 0, 1}, {5, 5, 0, 2}, {5, 5, 0, 3}, {6, 7, 0, 4}}, 0, 1.0, 100, 0},
        {"box bumps while growing backwards", {{5, 5, 0, 1}, {4, 5, 0, 2}, {3, 4, 1, 3}, {3, 4, 0, 4}}, 0, 1.0, 100, 0},
        {"rescaled board, clamped coordinates",
         {{100, 200, 0, 5}, {30000, -30000, 0, 6}, {1, 1, 0, 7}},
         0,
         1.7,
         150,
         0},
        {"pasted blob keeps coordinates and selects", {{10, 10, 0, 9}, {20, 30, 2, 8}, {40, 50, 0, 7}}, 1, 1.5, 100, 0},
        {"sticky note divides the widths", {{1, 2, 0, 0}, {3, 4, 0, 0}}, 0, 1.0, 100, 4},
        {"refused scale keeps 100", {{1, 2, 0, 0}, {8, 9, 0, 0}}, 0, 1.0, -5, 0},
    };
    Registered<SmoothingBoard> board;
    HeldValues held;
    held.Hold(BoardDrawState);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> bytes = PointRecords(c.points);
        const uint32_t count = static_cast<uint32_t>(c.points.size());
        auto prepare = [&] {
            RestoreInk();
            gdPageLoadScale = c.loadScale;
            BoardCurrentPen.width = 7;
            BoardCurrentPen.outlineWidth = 5;
            BoardCurrentPen.stickyId = c.sticky;
            BoardCurrentPen.lockValue = 1;
            BoardCurrentPen.measureKind = 3;
            BoardStickyState.widthDivisor = 2;
            BoardDrawState.antiAliasType = 2;
            BoardDrawState.antiAlias = 1;
            BoardDrawState.passAntiAlias = 1;
            gHandOffs.clear();
        };

        prepare();
        CInkStrokePage byPoint;
        auto point = [&](uint32_t i, int isMove, int isEnd) {
            BoardCurrentPen.pressure = c.points[i].pressure;
            byPoint.AddStroke(2, nullptr, c.points[i].x, c.points[i].y, isMove, isEnd, c.points[i].erased, 0, c.keep);
        };
        point(0, 0, 0);
        byPoint.SetScaleOffset(2, 120, -40, c.scale, c.scale, -1, 0);
        for (uint32_t i = 0; i + 1 < count; ++i)
            point(i, 1, 0);
        point(count - 1, 0, 1);
        const LoadedState expected = Capture(byPoint, 2);

        prepare();
        CInkStrokePage whole;
        CInkStroke* added = whole.AddStoredStroke(2, bytes.data(), count, c.keep, 120, -40, c.scale, c.scale);
        EXPECT_EQ(added, whole.GetStroke(2, 0));
        const LoadedState actual = Capture(whole, 2);

        EXPECT_EQ(expected.points, actual.points);
        EXPECT_EQ(expected.values, actual.values);
        EXPECT_EQ(expected.handOffs, actual.handOffs);
        EXPECT_FALSE(expected.handOffs.empty());
    }
}

TEST_F(InkTest, StoredStrokeWithoutPointsOrPageAddsNothing)
{
    CInkStrokePage ink;
    const std::vector<uint8_t> bytes = PointRecords({{1, 2, 0, 0}});
    EXPECT_EQ(ink.AddStoredStroke(1, bytes.data(), 0, 0, 0, 0, 100, 100), nullptr);
    EXPECT_EQ(ink.AddStoredStroke(-1, bytes.data(), 1, 0, 0, 0, 100, 100), nullptr);
    EXPECT_EQ(ink.GetCount(1), 0);
    EXPECT_EQ(ink.GetChangeCount(), 0);
}
