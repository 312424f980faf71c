// Strokes far longer than a pen line usually is: read from a page file and
// drawn whole in every drawing mode, drawn in pieces that meet as one line
// would, and held to the most points a stroke takes. Ordinary strokes keep
// the look they had.
#include "DrawFixture.h"
#include "InkRecord.h"
#include "PageRecord.h"
#include "RoleFakes.h"
#include "TempFolder.h"

#include <gdiplus.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

const COLORREF kInk = RGB(0, 0, 160);

// A line wandering over a 1000 x 800 page in steps of 3 pixels.
std::vector<InkPointRecord> Wander(int n)
{
    std::vector<InkPointRecord> pts;
    double x = 500, y = 400, heading = 0;
    unsigned seed = 5;
    for (int i = 0; i < n; ++i)
    {
        seed = seed * 1103515245u + 12345u;
        heading += (static_cast<int>((seed >> 16) % 100) - 50) / 200.0;
        x = std::min(std::max(x + 3 * std::cos(heading), 10.0), 990.0);
        y = std::min(std::max(y + 3 * std::sin(heading), 10.0), 790.0);
        pts.push_back(InkPointRecord{static_cast<int16_t>(x), static_cast<int16_t>(y), 0, 0, 255});
    }
    return pts;
}

// A spiral around (350, 350) in steps of 4 pixels: no sample merges into the
// next one, and no turn touches another.
std::vector<InkPointRecord> Spiral(int n)
{
    std::vector<InkPointRecord> pts;
    double theta = 0;
    for (int i = 0; i < n; ++i)
    {
        const double r = 40 + 12 * theta / (2 * 3.14159265358979);
        pts.push_back(InkPointRecord{static_cast<int16_t>(350 + r * std::cos(theta)),
                                     static_cast<int16_t>(350 + r * std::sin(theta)), 0, 0, 255});
        theta += 4 / r;
    }
    return pts;
}

std::string PointBytes(const std::vector<InkPointRecord>& pts)
{
    std::string bytes(InkPayloadSize(static_cast<int>(pts.size())), '\0');
    std::memcpy(&bytes[0], pts.data(), pts.size() * sizeof(InkPointRecord));
    return bytes;
}

// A page file of one opaque ink stroke 4 pixels wide.
std::string PageFileWith(const std::vector<InkPointRecord>& pts)
{
    PageRecord head;
    PageHeaderRecord header;
    header.pageNumber = 1;
    header.zoom = 100;
    header.ToRecord(head);
    PageRecord ink;
    ink.SetTag(TagInkStroke);
    ink.SetS16(INK_REC_PAGE, 1);
    ink.SetU32(INK_REC_COLOR, kInk);
    ink.SetS16(INK_REC_WIDTH, 4);
    ink.SetS16(INK_REC_ROP, R2_COPYPEN);
    ink.SetU32(INK_REC_POINT_BYTES, static_cast<uint32_t>(pts.size()) * INK_POINT_RECORD_SIZE);
    ink.SetU32(INK_REC_PAYLOAD_SIZE, InkPayloadSize(static_cast<int>(pts.size())));
    ink.SetS16(INK_REC_ZOOM, 100);
    ink.SetS16(INK_REC_ZINDEX, 1);
    std::string bytes(reinterpret_cast<const char*>(head.bytes), PAGE_RECORD_SIZE);
    bytes.append(reinterpret_cast<const char*>(ink.bytes), PAGE_RECORD_SIZE);
    return bytes + PointBytes(pts);
}

struct DrawMode
{
    const char* name;
    int antiAlias, antiAliasType, smoothPass, movieBoard, rop;
};

void UseMode(const DrawMode& m)
{
    BoardDrawState.antiAlias = m.antiAlias;
    BoardDrawState.antiAliasType = m.antiAliasType;
    BoardDrawState.movieBoard = m.movieBoard;
}

// Whether some pixel of the 3 x 3 block around (x, y) is not white, in the
// pixels of a surface width pixels wide.
bool InkNear(const std::vector<DWORD>& pixels, int width, int x, int y)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if ((pixels[(y + dy) * width + x + dx] & 0xFFFFFF) != 0xFFFFFF)
                return true;
    return false;
}

int CountDifferent(const Surface& a, const Surface& b)
{
    const std::vector<DWORD> pa = a.Pixels(), pb = b.Pixels();
    int n = 0;
    for (size_t i = 0; i < pa.size(); ++i)
        n += (pa[i] & 0xFFFFFF) != (pb[i] & 0xFFFFFF) ? 1 : 0;
    return n;
}

class LongStroke : public DrawTest
{
protected:
    void SetUp() override
    {
        DrawTest::SetUp();
        gpPageDataManager = &m_board;
    }
    void TearDown() override
    {
        gpPageDataManager = nullptr;
        DrawTest::TearDown();
    }

    CInkStroke* AddStroke(const std::vector<InkPointRecord>& pts)
    {
        const std::string bytes = PointBytes(pts);
        return m_board.m_pInk->AddStoredStroke(1, reinterpret_cast<const uint8_t*>(bytes.data()),
                                               static_cast<uint32_t>(pts.size()), 0, 0, 0, 100, 100);
    }

    CPageDataManager m_board;
};

// Drawing such a stroke took 2 to 8 s (one GDI+ call for the whole line, or
// one per line on the movie board); now it is drawn in pieces, and every
// point of it is still on the page. Curves in pieces are checked below.
TEST_F(LongStroke, HundredThousandPointStrokeIsReadAndDrawnWhole)
{
    const std::vector<InkPointRecord> pts = Wander(100000);
    TempFolder folder;
    const CString path = folder / "VXT00001.DAT";
    TempFolder::WriteFile(path, PageFileWith(pts));
    ASSERT_TRUE(m_board.LoadSelectionPage(1, path, nullptr, 0, 0, 0));
    CInkStroke* stroke = m_board.m_pInk->GetStroke(1, 0);
    ASSERT_NE(nullptr, stroke);
    ASSERT_EQ(100000, stroke->GetPointCount());

    const DrawMode modes[] = {
        {"anti-aliased polylines", 1, 1, 1, 0, R2_COPYPEN},
        {"movie board marker", 1, 1, 1, 1, R2_MASKPEN},
    };
    for (const DrawMode& m : modes)
    {
        UseMode(m);
        stroke->m_nRop = m.rop;
        Surface s(1000, 800);
        m_board.DrawPageObjects(1, s.dc(), m.smoothPass, 0, 0);
        const std::vector<DWORD> pixels = s.Pixels();
        int missing = 0;
        for (const InkPointRecord& p : pts)
            missing += InkNear(pixels, s.width(), p.x, p.y) ? 0 : 1;
        EXPECT_EQ(0, missing) << m.name;
        if (!m.movieBoard)
        {
            EXPECT_EQ(kInk, s.At(pts.back().x, pts.back().y)) << m.name;
        }
    }
}

// A run longer than one GDI+ call takes is drawn in pieces; they meet as the
// single line or curve would, up to a few edge pixels at each joint.
TEST_F(LongStroke, PiecesOfALongRunMatchOneCall)
{
    const std::vector<InkPointRecord> pts = Spiral(3500);
    CInkStroke* stroke = AddStroke(pts);
    ASSERT_NE(nullptr, stroke);
    std::vector<Gdiplus::Point> line;
    for (const InkPointRecord& p : pts)
        line.emplace_back(p.x, p.y);

    for (int type : {1, 2})
    {
        BoardDrawState.antiAliasType = type;
        Surface drawn(700, 700), whole(700, 700);
        stroke->Draw(drawn.dc(), 0, 0, 0, 0, 0);
        {
            Gdiplus::Graphics g(whole.dc());
            g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
            Gdiplus::Pen pen(Gdiplus::Color(255, 0, 0, 0), 4.0f);
            pen.SetStartCap(Gdiplus::LineCapRound);
            pen.SetEndCap(Gdiplus::LineCapRound);
            pen.SetLineJoin(Gdiplus::LineJoinRound);
            if (type == 1)
                g.DrawLines(&pen, line.data(), static_cast<INT>(line.size()));
            else
                g.DrawCurve(&pen, line.data(), static_cast<INT>(line.size()));
        }
        const int inked = whole.CountNot(RGB(255, 255, 255));
        ASSERT_GT(inked, 20000) << type;
        EXPECT_LT(CountDifferent(drawn, whole), inked / 200) << "type " << type;
    }
}

// Where lines go to GDI+ one call at a time (a pass without anti-aliasing,
// the movie board), an ordinary stroke is still drawn that way, pixel for
// pixel as the segment calls draw it.
TEST_F(LongStroke, OrdinaryStrokeKeepsItsSegmentLook)
{
    const std::vector<InkPointRecord> pts = Spiral(600);
    CInkStroke* stroke = AddStroke(pts);
    ASSERT_NE(nullptr, stroke);
    const DrawMode modes[] = {
        {"pass without anti-aliasing", 1, 1, 0, 0, R2_COPYPEN},
        {"movie board", 1, 1, 1, 1, R2_COPYPEN},
        {"movie board marker", 1, 1, 1, 1, R2_MASKPEN},
    };
    for (const DrawMode& m : modes)
    {
        UseMode(m);
        BoardDrawState.passAntiAlias = m.smoothPass;
        stroke->m_nRop = m.rop;
        Surface drawn(700, 700), segments(700, 700);
        stroke->Draw(drawn.dc(), 0, 0, 0, 0, 0);
        InkSegmentParams seg = {segments.dc(),
                                {pts[0].x, pts[0].y},
                                {pts[0].x, pts[0].y},
                                255,
                                PS_SOLID,
                                0,
                                4,
                                kBlack,
                                m.rop,
                                0,
                                SEGMENT_RUN_START,
                                0,
                                1};
        CInkStroke::DrawSegment(seg);
        seg.spare = 0;
        for (size_t i = 1; i < pts.size(); ++i)
        {
            seg.a = seg.b = POINT{pts[i].x, pts[i].y};
            seg.flags = i + 1 == pts.size() ? SEGMENT_RUN_END : 0;
            CInkStroke::DrawSegment(seg);
        }
        EXPECT_GT(drawn.CountNot(kWhite), 1000) << m.name;
        EXPECT_EQ(0, CountDifferent(drawn, segments)) << m.name;
        BoardDrawState.passAntiAlias = 1;
    }
}

// A record holds no more points than a stroke takes: the rest is left out and
// the stroke ends at its last kept point. A full stroke takes no pen point.
TEST_F(LongStroke, StrokeHoldsAtMostItsLimit)
{
    std::vector<InkPointRecord> pts = Wander(INK_STROKE_MAX_POINTS + 5);
    CInkStroke* stroke = AddStroke(pts);
    ASSERT_NE(nullptr, stroke);
    ASSERT_EQ(INK_STROKE_MAX_POINTS, stroke->GetPointCount());
    const InkPoint& last = stroke->GetPoints()[INK_STROKE_MAX_POINTS - 1];
    EXPECT_EQ(pts[INK_STROKE_MAX_POINTS - 1].x, last.x);
    EXPECT_EQ(pts[INK_STROKE_MAX_POINTS - 1].y, last.y);

    pts.resize(INK_STROKE_MAX_POINTS);
    CInkStroke* drawn = AddStroke(pts);
    ASSERT_EQ(INK_STROKE_MAX_POINTS, drawn->GetPointCount());
    EXPECT_FALSE(drawn->AppendPoint(nullptr, 1, 1, 1, 0, 0, 0, 1));
    EXPECT_EQ(INK_STROKE_MAX_POINTS, drawn->GetPointCount());

    std::vector<InkPointRecord> shorter(pts.begin(), pts.begin() + 10);
    CInkStroke* growing = AddStroke(shorter);
    EXPECT_TRUE(growing->AppendPoint(nullptr, 1, 1, 1, 0, 0, 0, 1));
    EXPECT_EQ(11, growing->GetPointCount());
}

} // namespace
