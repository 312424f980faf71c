#include "FigurePath.h"
#include "PathRecorder.h"
#include "PathWordBlock.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class GdiplusSession : public ::testing::Environment
{
public:
    void SetUp() override
    {
        Gdiplus::GdiplusStartupInput input;
        ASSERT_EQ(Gdiplus::Ok, Gdiplus::GdiplusStartup(&m_token, &input, nullptr));
    }
    void TearDown() override { Gdiplus::GdiplusShutdown(m_token); }

private:
    ULONG_PTR m_token = 0;
};

::testing::Environment* const gdiplus = ::testing::AddGlobalTestEnvironment(new GdiplusSession);

std::vector<int16_t> Words(const CPathRecorder& r)
{
    return std::vector<int16_t>(r.GetWords(), r.GetWords() + r.GetWordCount());
}

struct PathPoints
{
    std::vector<Gdiplus::Point> points;
    std::vector<BYTE> types;
};

PathPoints ReadPath(Gdiplus::GraphicsPath* path)
{
    PathPoints p;
    const INT n = path->GetPointCount();
    p.points.resize(n);
    p.types.resize(n);
    if (n > 0)
    {
        path->GetPathPoints(p.points.data(), n);
        path->GetPathTypes(p.types.data(), n);
    }
    return p;
}

TEST(PathRecorder, RectangleRecordsFiveWords)
{
    CPathRecorder r;
    EXPECT_EQ(1, r.Record(GPATH_BEGIN));
    EXPECT_EQ(1, r.Record(GPATH_RECTANGLE, 0, 0, 200, 200));
    EXPECT_EQ((std::vector<int16_t>{20, 0, 0, 200, 200}), Words(r));
    EXPECT_EQ(100, r.GetCapacity());
    EXPECT_EQ(120, r.GetAllocatedWords());
}

TEST(PathRecorder, CommandBeforeBeginOnlyStartsTheRecording)
{
    CPathRecorder r;
    EXPECT_EQ(nullptr, r.GetWords());
    EXPECT_EQ(1, r.Record(GPATH_SETPOS, 5, 6));
    EXPECT_EQ(0, r.GetWordCount());
    EXPECT_NE(nullptr, r.GetWords());

    // END frees; the next command again only starts an empty recording.
    EXPECT_EQ(1, r.Record(GPATH_END));
    EXPECT_EQ(nullptr, r.GetWords());
    EXPECT_EQ(1, r.Record(GPATH_SETPOS, 5, 6));
    EXPECT_EQ(0, r.GetWordCount());
}

TEST(PathRecorder, GrowsByHundredWordsOnlyOnceTheCapacityIsReached)
{
    CPathRecorder r;
    r.Record(GPATH_BEGIN);
    for (int i = 0; i < 33; ++i)
        ASSERT_EQ(1, r.Record(GPATH_SETPOS, i, -i));
    EXPECT_EQ(99, r.GetWordCount());
    ASSERT_EQ(1, r.Record(GPATH_SETPOS, 33, -33));
    EXPECT_EQ(102, r.GetWordCount());
    EXPECT_EQ(100, r.GetCapacity());
    ASSERT_EQ(1, r.Record(GPATH_LINES));
    EXPECT_EQ(200, r.GetCapacity());
    EXPECT_EQ(220, r.GetAllocatedWords());
    EXPECT_EQ(103, r.GetWordCount());
    const std::vector<int16_t> w = Words(r);
    for (int i = 0; i < 34; ++i)
    {
        EXPECT_EQ(GPATH_SETPOS, w[3 * i]);
        EXPECT_EQ(i, w[3 * i + 1]);
        EXPECT_EQ(-i, w[3 * i + 2]);
    }
    EXPECT_EQ(GPATH_LINES, w[102]);
}

TEST(PathRecorder, SevenWordCommandAtTheEdgeUsesTheSpareWords)
{
    CPathRecorder r;
    r.Record(GPATH_BEGIN);
    for (int i = 0; i < 33; ++i)
        r.Record(GPATH_SETPOS, 1, 1);
    ASSERT_EQ(1, r.Record(GPATH_ARC, 1, 2, 3, 4, 90, 180));
    EXPECT_EQ(106, r.GetWordCount());
    EXPECT_EQ(100, r.GetCapacity());
    EXPECT_EQ(180, r.GetWords()[105]);
}

TEST(PathRecorder, UnknownCodesAreRefusedAndStoreNothing)
{
    CPathRecorder r;
    r.Record(GPATH_BEGIN);
    r.Record(GPATH_START);
    for (int code : {3, 8, 15, 22, 32, 99, -1, 65536 + GPATH_START})
    {
        EXPECT_EQ(0, r.Record(code, 1, 2, 3, 4, 5, 6)) << code;
        EXPECT_EQ(1, r.GetWordCount()) << code;
    }
}

TEST(PathRecorder, ValuesAreCutTo16Bits)
{
    CPathRecorder r;
    r.Record(GPATH_BEGIN);
    r.Record(GPATH_SETPOS, 70000, -40000);
    EXPECT_EQ(static_cast<int16_t>(70000 - 65536), r.GetWords()[1]);
    EXPECT_EQ(static_cast<int16_t>(-40000 + 65536), r.GetWords()[2]);
}

TEST(PathRecorder, FigureRecorderAndPreviewBufferAreApart)
{
    RecordPathCommand(GPATH_BEGIN);
    RecordPathCommand(GPATH_CLOSE);
    BuildPreviewPath(GPATH_BEGIN);
    BuildPreviewPath(GPATH_SETPOS, 1, 2);
    BuildPreviewPath(GPATH_LINES);
    EXPECT_EQ(1, GetPathWordCount());
    EXPECT_EQ(4, GetPreviewPathRecorder().GetWordCount());
    EXPECT_EQ(0, BuildPreviewPath(5));
    RecordPathCommand(GPATH_END);
    BuildPreviewPath(GPATH_END);
    EXPECT_EQ(0, GetPathWordCount());
}

TEST(PathWordBlock, RefusesCountsThePayloadDoesNotHold)
{
    const int16_t payload[8] = {10, 1, 2, 10, 3, 4, 12, 0};
    struct Case
    {
        int payloadBytes;
        int count;
        int result;
    };
    const Case cases[] = {
        {16, 7, 7},  {16, 8, 8},          {16, 9, 0}, // one word beyond the payload
        {16, -1, 0}, {16, 0x7fffffff, 0}, {14, 7, 7}, {13, 7, 0},
    };
    for (const Case& c : cases)
    {
        CPathWordBlock block;
        EXPECT_EQ(c.result, block.LoadFromPayload(payload, c.payloadBytes, c.count)) << c.count;
        EXPECT_EQ(c.result, block.GetCount());
        EXPECT_EQ(c.result == 0, block.GetHandle() == nullptr) << c.count;
    }
}

TEST(PathWordBlock, BlockIsZeroFilledBeyondTheWords)
{
    const int16_t payload[3] = {10, 7, 8};
    CPathWordBlock block;
    ASSERT_EQ(3, block.LoadFromPayload(payload, 6, 3));
    EXPECT_GE(GlobalSize(block.GetHandle()), 106u);
    const int16_t* w = block.Lock();
    ASSERT_NE(nullptr, w);
    EXPECT_EQ(8, w[2]);
    for (int i = 3; i < 53; ++i)
        EXPECT_EQ(0, w[i]);
    block.Unlock();

    // A refused load leaves no block behind.
    EXPECT_EQ(0, block.LoadFromPayload(payload, 6, 4));
    EXPECT_EQ(nullptr, block.GetHandle());
}

TEST(PathWordBlock, RecorderRoundTripKeepsRoomToGrow)
{
    RecordPathCommand(GPATH_BEGIN);
    for (int i = 0; i < 3; ++i)
        RecordPathCommand(GPATH_SETPOS, i, i * 2);
    RecordPathCommand(GPATH_POLYGON);
    CPathWordBlock block;
    ASSERT_EQ(10, block.LoadFromRecorder());

    RecordPathCommand(GPATH_END);
    ASSERT_TRUE(block.CopyToRecorder());
    EXPECT_EQ(10, GetPathWordCount());
    // Editing on after the copy grows the recording instead of writing past it.
    for (int i = 0; i < 40; ++i)
        ASSERT_EQ(1, RecordPathCommand(GPATH_SETPOS, 9, 9));
    const CPathRecorder& r = GetFigurePathRecorder();
    EXPECT_EQ(130, r.GetWordCount());
    EXPECT_GE(r.GetAllocatedWords(), r.GetCapacity() + 20);
    EXPECT_LE(r.GetWordCount(), r.GetAllocatedWords());
    EXPECT_EQ(GPATH_POLYGON, r.GetWords()[9]);
    RecordPathCommand(GPATH_END);

    CPathWordBlock none;
    EXPECT_EQ(0, none.LoadFromRecorder()); // no recording
    EXPECT_FALSE(none.CopyToRecorder());
}

TEST(FigurePath, RectangleIsPlacedIntoTheFrame)
{
    const int16_t words[5] = {GPATH_RECTANGLE, 0, 0, 200, 200};
    std::unique_ptr<Gdiplus::GraphicsPath> path(BuildFigurePath(100, 100, 50, 20, words, 5));
    ASSERT_TRUE(path);
    Gdiplus::Rect bounds;
    path->GetBounds(&bounds);
    EXPECT_EQ(75, bounds.X);
    EXPECT_EQ(90, bounds.Y);
    EXPECT_EQ(50, bounds.Width);
    EXPECT_EQ(20, bounds.Height);
    EXPECT_EQ(4, path->GetPointCount());
}

TEST(FigurePath, TriangleBecomesOneClosedPolygon)
{
    CPathRecorder r;
    r.Record(GPATH_BEGIN);
    r.Record(GPATH_SETPOS, 0, 200);
    r.Record(GPATH_SETPOS, 100, 0);
    r.Record(GPATH_SETPOS, 200, 200);
    r.Record(GPATH_POLYGON);
    ASSERT_EQ(10, r.GetWordCount());
    std::unique_ptr<Gdiplus::GraphicsPath> path(BuildFigurePath(50, 50, 100, 100, r.GetWords(), 10));
    const PathPoints p = ReadPath(path.get());
    ASSERT_EQ(3u, p.points.size());
    EXPECT_EQ(0, p.points[0].X);
    EXPECT_EQ(100, p.points[0].Y);
    EXPECT_EQ(50, p.points[1].X);
    EXPECT_EQ(0, p.points[1].Y);
    EXPECT_EQ(100, p.points[2].X);
    EXPECT_TRUE(p.types[2] & Gdiplus::PathPointTypeCloseSubpath);
}

TEST(FigurePath, EachLinesCommandTakesOnlyItsOwnPoints)
{
    const int16_t words[] = {GPATH_SETPOS, 0,  0,  GPATH_SETPOS, 10, 0, GPATH_LINES, GPATH_START, GPATH_SETPOS, 0, 10,
                             GPATH_SETPOS, 10, 10, GPATH_SETPOS, 5,  5, GPATH_LINES};
    std::unique_ptr<Gdiplus::GraphicsPath> path(
        BuildFigurePath(5, 5, 10, 10, words, static_cast<int>(sizeof(words) / sizeof(words[0]))));
    const PathPoints p = ReadPath(path.get());
    ASSERT_EQ(5u, p.points.size());
    EXPECT_EQ(Gdiplus::PathPointTypeStart, p.types[2] & Gdiplus::PathPointTypePathTypeMask);
    EXPECT_EQ(0, p.points[2].X);
    EXPECT_EQ(10, p.points[2].Y);
}

TEST(FigurePath, DesignBoxCoversShapesAndNeverHasZeroSize)
{
    const int16_t arc[] = {GPATH_ARC, 10, 20, 100, 50, 0, 90, GPATH_SETPOS, 5, 30};
    PathDesignBox box = MeasurePathWords(arc, 10);
    EXPECT_EQ(5, box.minX);
    EXPECT_EQ(20, box.minY);
    EXPECT_EQ(105, box.width);
    EXPECT_EQ(50, box.height);

    // A vertical line: zero width is taken as 1 and every x maps onto the left edge.
    const int16_t line[] = {GPATH_SETPOS, 5, 0, GPATH_SETPOS, 5, 100, GPATH_LINES};
    box = MeasurePathWords(line, 7);
    EXPECT_EQ(1, box.width);
    std::unique_ptr<Gdiplus::GraphicsPath> path(BuildFigurePath(100, 100, 40, 40, line, 7));
    const PathPoints p = ReadPath(path.get());
    ASSERT_EQ(2u, p.points.size());
    EXPECT_EQ(80, p.points[0].X);
    EXPECT_EQ(80, p.points[1].X);
    EXPECT_EQ(120, p.points[1].Y);
}

TEST(FigurePath, UnknownWordsAreSkippedAndCutCommandsDropped)
{
    // 77 is no command and counts as one word; the last rectangle lacks two values.
    const int16_t words[] = {77, GPATH_ELLIPSE, 0, 0, 100, 100, GPATH_RECTANGLE, 0, 0, 300};
    EXPECT_EQ(100, MeasurePathWords(words, 10).width);
    std::unique_ptr<Gdiplus::GraphicsPath> path(BuildFigurePath(0, 0, 100, 100, words, 10));
    Gdiplus::Rect bounds;
    path->GetBounds(&bounds);
    EXPECT_EQ(-50, bounds.X);
    EXPECT_EQ(100, bounds.Width);
    EXPECT_EQ(13, path->GetPointCount()); // the ellipse's four Bezier arcs, closed
}

TEST(FigurePath, PieAndArcAndTheRecorderFallback)
{
    RecordPathCommand(GPATH_BEGIN);
    RecordPathCommand(GPATH_PIE, 0, 0, 100, 100, 0, 90);
    std::unique_ptr<Gdiplus::GraphicsPath> pie(BuildFigurePath(50, 50, 100, 100, nullptr, 0));
    const PathPoints p = ReadPath(pie.get());
    ASSERT_GE(p.points.size(), 4u);
    EXPECT_EQ(50, p.points[0].X); // the pie starts at the centre
    EXPECT_EQ(50, p.points[0].Y);
    EXPECT_TRUE(p.types.back() & Gdiplus::PathPointTypeCloseSubpath);
    RecordPathCommand(GPATH_END);

    const int16_t arc[] = {GPATH_ARC, 0, 0, 100, 100, 0, 90};
    std::unique_ptr<Gdiplus::GraphicsPath> a(BuildFigurePath(50, 50, 100, 100, arc, 7));
    const PathPoints q = ReadPath(a.get());
    ASSERT_FALSE(q.points.empty());
    EXPECT_EQ(100, q.points.front().X); // 0 degrees: the right end
    EXPECT_EQ(50, q.points.back().X);   // 90 degrees clockwise: the bottom
    EXPECT_EQ(100, q.points.back().Y);
    EXPECT_FALSE(q.types.back() & Gdiplus::PathPointTypeCloseSubpath);
}

} // namespace
