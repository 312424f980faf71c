// The memo file reader, the records handed back and the ink drawing, against
// bytes built from the format.
#include "MemoInk.h"

#include "MemoBytes.h"
#include "StartedProgram.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

class MemoInkTest : public ::testing::Test
{
protected:
    CString Write(const std::string& bytes)
    {
        CString path = folder_ / "memo.dat";
        TempFolder::WriteFile(path, bytes);
        return path;
    }
    // The points of the page's strokes, the open one included.
    std::vector<std::vector<std::pair<int, int>>> Strokes(int page = 1) const
    {
        std::vector<std::vector<std::pair<int, int>>> out;
        const CMemoInkPage* p = ink_.FindPage(page);
        if (p == NULL)
            return out;
        for (const auto& s : p->strokes)
        {
            out.emplace_back();
            for (const MemoPoint& pt : s->points)
                out.back().push_back({pt.x, pt.y});
        }
        return out;
    }

    TempFolder folder_;
    CMemoInk ink_;
};

using Points = std::vector<std::vector<std::pair<int, int>>>;

TEST_F(MemoInkTest, RepeatsGoExceptTheLastPointAndEachRecordIsAStroke)
{
    TestStroke a{0x0000FF, PS_DASH, 3, R2_MASKPEN, {{1, 2, 0}, {1, 2, 0}, {5, 6, 0}, {5, 6, 0}}};
    TestStroke one{0x00FF00, PS_SOLID, 1, R2_COPYPEN, {{9, 9, 0}}};
    TestStroke none{0xFF0000, PS_SOLID, 7, R2_COPYPEN, {}};
    ASSERT_TRUE(ReadMemoFile(ink_, 1, Write(MemoFileBytes({a, one, none}))));
    EXPECT_EQ((Points{{{1, 2}, {5, 6}, {5, 6}}, {{9, 9}}, {}}), Strokes());
    const CMemoInkPage& page = *ink_.FindPage(1);
    EXPECT_EQ(0x0000FFu, page.strokes[0]->pen.color);
    EXPECT_EQ(PS_DASH, page.strokes[0]->pen.style);
    EXPECT_EQ(3, page.strokes[0]->pen.width);
    EXPECT_EQ(R2_MASKPEN, page.strokes[0]->pen.rop);
    EXPECT_EQ(0x00FF00u, page.strokes[1]->pen.color);
    // Page 0 stays empty: nothing of it was made but its open stroke.
    EXPECT_EQ((Points{{}}), Strokes(0));
}

TEST_F(MemoInkTest, DrawnInkRectSpansOnlyPointsOfStateZeroOrLess)
{
    TestStroke s{0, 0, 1, 13, {{10, 20, 0}, {300, 5, -1}, {-40, 900, 1}, {50, 60, 0}}};
    ASSERT_TRUE(ReadMemoFile(ink_, 1, Write(MemoFileBytes({s}))));
    RECT r;
    ASSERT_TRUE(GetDrawnInkRect(*ink_.FindPage(1), r));
    EXPECT_EQ(10, r.left);
    EXPECT_EQ(5, r.top);
    EXPECT_EQ(300, r.right);
    EXPECT_EQ(60, r.bottom);
    // The page's own box grows by every point.
    EXPECT_EQ(-40, ink_.FindPage(1)->box.left);
    EXPECT_EQ(900, ink_.FindPage(1)->box.bottom);
}

TEST_F(MemoInkTest, MissingOrHeadlessFileGivesNoStrokes)
{
    EXPECT_FALSE(ReadMemoFile(ink_, 1, folder_ / "none.dat"));
    EXPECT_FALSE(ReadMemoFile(ink_, 1, Write(std::string(127, '\0'))));
    EXPECT_EQ((Points{{}}), Strokes());
}

TEST_F(MemoInkTest, OtherRecordsHaveNoPayloadSoTheirBytesAreReadAsRecords)
{
    TestStroke s{0, 0, 1, 13, {{1, 1, 0}, {2, 2, 0}}};
    std::string picture(128, '\0');
    PutLe(picture, 0, 0x12FF, 2);
    PutLe(picture, 24, 256, 4);
    std::string file = MemoFileBytes({}) + picture + std::string(256, '\x01') + InkRecordBytes(s);
    ASSERT_TRUE(ReadMemoFile(ink_, 1, Write(file)));
    // The picture's payload is two records of tag 0x0101; the ink after it is found.
    EXPECT_EQ((Points{{{1, 1}, {2, 2}}, {}}), Strokes());
}

struct DamageCase
{
    const char* name;
    long payloadSize; // -1: as padded
    long pointBytes;  // -1: as the points
    size_t cut;       // bytes taken off the end of the file
};

class MemoInkDamage : public MemoInkTest, public ::testing::WithParamInterface<DamageCase>
{
};

TEST_P(MemoInkDamage, EndsTheReadingAndKeepsTheStrokesBefore)
{
    const DamageCase& c = GetParam();
    TestStroke good{0, 0, 1, 13, {{1, 1, 0}, {2, 2, 0}}};
    TestStroke bad{0, 0, 1, 13, {{5, 5, 0}, {6, 6, 0}, {7, 7, 0}}};
    TestStroke after{0, 0, 1, 13, {{8, 8, 0}, {9, 9, 0}}};
    std::string file = MemoFileBytes({good}) + InkRecordBytes(bad, 1, c.payloadSize, c.pointBytes);
    if (c.cut == 0)
        file += InkRecordBytes(after);
    file.resize(file.size() - c.cut);
    ASSERT_TRUE(ReadMemoFile(ink_, 1, Write(file)));
    EXPECT_EQ((Points{{{1, 1}, {2, 2}}, {}}), Strokes());
}

INSTANTIATE_TEST_SUITE_P(Damage, MemoInkDamage,
                         ::testing::Values(DamageCase{"PointsBeyondThePayload", 32, 40, 0},
                                           DamageCase{"PayloadBeyondTheFile", 0x7FFFFFF0, -1, 0},
                                           DamageCase{"PayloadOfSixtyFourKiBAndMore", 65536 + 32, -1, 0},
                                           DamageCase{"PayloadCutShort", -1, -1, 5},
                                           DamageCase{"RecordCutShort", -1, -1, 32 + 60}),
                         [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

// A file larger than a memo holds is not read at all (false, no strokes) and
// named in one line of the program's log; a file of the largest size still
// is. The files are made long without writing their bytes.
TEST_F(MemoInkTest, AFileLargerThanAMemoHoldsIsRefusedWithALineInTheLog)
{
    TempFolder profile;
    ProfileRedirect redirect(std::string(profile.Path()));
    CreateDirectoryA(profile / "Korvanet", NULL);
    CreateDirectoryA(profile / "Korvanet\\Vextrum", NULL);
    const CString log = profile / "Korvanet\\Vextrum\\Lumidra.log";
    TestStroke s{0, 0, 1, 13, {{1, 1, 0}, {2, 2, 0}}};
    struct Case
    {
        const char* name;
        uint64_t size;
        bool read;
    } cases[] = {{"largest.dat", MEMO_MAX_FILE, true}, {"toolarge.dat", MEMO_MAX_FILE + 1, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const CString path = folder_ / c.name;
        TempFolder::WriteFile(path, MemoFileBytes({s}));
        HANDLE f = CreateFileA(path, GENERIC_WRITE, 0, NULL, OPEN_EXISTING, 0, NULL);
        ASSERT_NE(INVALID_HANDLE_VALUE, f);
        LARGE_INTEGER end;
        end.QuadPart = static_cast<LONGLONG>(c.size);
        EXPECT_TRUE(SetFilePointerEx(f, end, NULL, FILE_BEGIN) && SetEndOfFile(f));
        CloseHandle(f);
        EXPECT_EQ(c.read, ReadMemoFile(ink_, 1, path));
        EXPECT_EQ(c.read ? (Points{{{1, 1}, {2, 2}}, {}}) : (Points{{}}), Strokes());
    }
    const std::string logged = TempFolder::ReadFile(log);
    EXPECT_EQ(1, std::count(logged.begin(), logged.end(), '\n')) << logged;
    EXPECT_NE(std::string::npos, logged.find("toolarge.dat")) << logged;
}

TEST_F(MemoInkTest, FuzzedFilesNeverCrashTheReaderAndKeepTheFirstStroke)
{
    TestStroke first{0x123456, 0, 2, 13, {{1, 1, 0}, {2, 2, 0}, {3, 3, 0}}};
    TestStroke second{0x654321, 0, 2, 13, std::vector<TestPoint>(40, TestPoint{4, 4, 0})};
    const std::string original = MemoFileBytes({first, second, first});
    const size_t firstEnd = 128 + 128 + 32;
    std::mt19937 random(20261214);
    for (int round = 0; round < 300; ++round)
    {
        std::string file = original;
        int flips = 1 + static_cast<int>(random() % 8);
        for (int i = 0; i < flips; ++i)
        {
            size_t at = firstEnd + random() % (file.size() - firstEnd);
            file[at] = static_cast<char>(random());
        }
        if (random() % 4 == 0)
            file.resize(firstEnd + random() % (file.size() - firstEnd));
        ASSERT_TRUE(ReadMemoFile(ink_, 1, Write(file)));
        Points strokes = Strokes();
        ASSERT_GE(strokes.size(), 2u) << "round " << round;
        EXPECT_EQ((std::vector<std::pair<int, int>>{{1, 1}, {2, 2}, {3, 3}}), strokes[0]) << "round " << round;
    }
}

TEST_F(MemoInkTest, HandedBackBlobIsTheKeptStrokesAndTheEmptyOpenOne)
{
    TestStroke a{0x0000FF, PS_DOT, 4, R2_NOTXORPEN, {{1, 2, 0}, {1, 2, 0}, {5, 6, 0}, {5, 6, 0}}};
    std::vector<TestPoint> many;
    for (int i = 0; i < 25; ++i)
        many.push_back({static_cast<int16_t>(i), static_cast<int16_t>(-i), static_cast<int16_t>(i % 3 == 0 ? 1 : 0)});
    TestStroke b{0x00ABCDEF, PS_SOLID, 9, R2_COPYPEN, many};
    ASSERT_TRUE(ReadMemoFile(ink_, 1, Write(MemoFileBytes({a, b}))));
    std::vector<uint8_t> blob = BuildMemoClipboardBlob(ink_, 1);
    TestStroke aKept = a;
    aKept.points = {{1, 2, 0}, {5, 6, 0}, {5, 6, 0}};
    std::string expected = ClipboardBytes({aKept, b});
    // 3 points pad to 32 bytes, 25 to 256, none to 16.
    EXPECT_EQ(size_t(3 * 128 + 32 + 256 + 16), expected.size());
    EXPECT_EQ(expected, std::string(blob.begin(), blob.end()));
}

TEST_F(MemoInkTest, PayloadSizeIsTheNextMultipleOfSixteenAbove)
{
    for (int points : {0, 10, 16, 25})
    {
        CMemoStroke s;
        for (int i = 0; i < points; ++i)
            s.AddPoint(i, i, 0);
        std::vector<uint8_t> out;
        WriteMemoStroke(s, 1, out);
        uint32_t n = static_cast<uint32_t>(points * 10);
        EXPECT_EQ(128 + (n / 16 + 1) * 16, out.size()) << points;
        EXPECT_EQ(n, static_cast<uint32_t>(out[20] | (out[21] << 8))) << points;
    }
}

TEST(DrawMemoStrokeTest, MapsTheSourceOntoTheDestinationAndSkipsStatedSegments)
{
    HDC screen = ::GetDC(NULL);
    HDC dc = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 100, 100);
    ::ReleaseDC(NULL, screen);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    RECT all = {0, 0, 100, 100};
    ::FillRect(dc, &all, (HBRUSH)::GetStockObject(WHITE_BRUSH));

    CMemoStroke s;
    s.pen.color = RGB(255, 0, 0);
    // Source 0..200 onto 0..100: the line at source y 40 lands at y 20; the
    // segment to a point of state 1 is not drawn.
    s.AddPoint(20, 40, 0);
    s.AddPoint(180, 40, 0);
    s.AddPoint(180, 160, 1);
    RECT source = {0, 0, 200, 200};
    DrawMemoStroke(dc, s, all, source);
    EXPECT_EQ(RGB(255, 0, 0), ::GetPixel(dc, 50, 20));
    EXPECT_EQ(RGB(255, 255, 255), ::GetPixel(dc, 90, 50));
    s.mono = true;
    s.points.resize(2);
    s.points[0].y = s.points[1].y = 100;
    DrawMemoStroke(dc, s, all, source);
    EXPECT_EQ(RGB(0, 0, 0), ::GetPixel(dc, 50, 50));
    // An empty source draws nothing instead of dividing by zero.
    RECT empty = {5, 5, 5, 5};
    s.points[0].y = s.points[1].y = 150;
    DrawMemoStroke(dc, s, all, empty);
    EXPECT_EQ(RGB(255, 255, 255), ::GetPixel(dc, 50, 75));

    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
}

} // namespace
