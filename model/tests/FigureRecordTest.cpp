// Figure records: each kind's own offsets of z order, lock flag and shape key,
// zero-filled tails, payloads and their padding, zoomed tool coordinates,
// group offsets of a selection, the carried-through kind, and what each kind
// answers of its family.
#include "FigureFixture.h"
#include "FigureRecords.h"
#include "PathRecorder.h"

#include <algorithm>
#include <iterator>

namespace {

struct KindLayout
{
    uint16_t tag;
    int length;
    int zOffset;
    int lockedOffset;   // -1 none
    int shapeKeyOffset; // -1 none
    uint32_t payload;   // bytes written behind the record
};

// Worked out from the format, not from the code's table.
const KindLayout kKinds[] = {
    {DbsCIDLine, 56, 32, 42, 34, 0},       {DbsCIDLineHV, 56, 32, 42, 34, 0},     {DbsCIDArrowOne, 56, 32, 42, 34, 0},
    {DbsCIDArrowOneHV, 56, 32, 42, 34, 0}, {DbsCIDArrowTwo, 56, 32, 42, 34, 0},   {DbsCIDArrowTwoHV, 56, 32, 42, 34, 0},
    {DbsCIDPolyLine, 56, 32, 42, 34, 512}, {FigureEllipse, 44, 36, 40, 38, 0},    {FigureEllipse2, 48, 40, 44, 42, 0},
    {FigureRectangle, 72, 32, 70, 68, 0},  {FigureRectangle2, 76, 36, 72, 62, 0}, {FigurePath, 76, 36, 72, 62, 16},
    {FigureText, 124, 92, 95, 18, 16},     {FigureTextBox, 124, 92, 95, 18, 16},  {FigureOpaque40, 44, 40, -1, -1, 0},
};

// Every byte of the record set, so that a field written at the wrong place
// or a tail not cleared shows.
PageRecord Filled(uint16_t tag)
{
    PageRecord r;
    for (int i = 2; i < PAGE_RECORD_SIZE; ++i)
        r.bytes[i] = static_cast<uint8_t>(i * 7 + 3);
    r.SetTag(tag);
    r.SetS16(FIG_LAYER, 1);
    switch (tag)
    {
    case FigurePath:
        r.SetS16(FIG_PATH_WORD_COUNT, 2);
        r.SetU32(FIG_PATH_PAYLOAD_LENGTH, 16);
        break;
    case FigureText:
    case FigureTextBox:
        r.SetS32(FIG_TEXT_LENGTH, 4);
        r.SetU32(FIG_TEXT_PAYLOAD_LENGTH, 16);
        r.SetText(FIG_TEXT_FACE, FIG_TEXT_FACE_SIZE, "Arial");
        r.SetS16(FIG_TEXT_FONT_HEIGHT, 20);
        break;
    default:
        break;
    }
    return r;
}

} // namespace

TEST_F(FigureTest, EveryKindWritesItsOwnPrefixWithZLockAndGroupAtItsOffsets)
{
    uint8_t payload[512];
    for (int i = 0; i < 512; ++i)
        payload[i] = static_cast<uint8_t>(i % 251 + 1);
    payload[3] = 0; // the text is "\x01\x02\x03"
    for (const KindLayout& k : kKinds)
    {
        SCOPED_TRACE(testing::Message() << std::hex << k.tag);
        const PageRecord in = Filled(k.tag);
        CCanvasFigure f;
        ASSERT_EQ(1, f.ApplyRecord(in, FromFile(payload, sizeof(payload))));
        f.m_nZOrder = 0x1234;
        f.m_bLocked = 1;
        f.m_nGroupNumber = 9;
        const std::vector<uint8_t> out = Written(f);
        ASSERT_EQ(PAGE_RECORD_SIZE + k.payload, out.size());

        PageRecord r;
        std::memcpy(r.bytes, out.data(), PAGE_RECORD_SIZE);
        EXPECT_EQ(k.tag, r.GetTag());
        EXPECT_EQ(9, r.GetS16(FIG_GROUP));
        EXPECT_EQ(0x1234, r.GetS16(k.zOffset));
        if (k.lockedOffset >= 0)
        {
            EXPECT_EQ(1, r.GetU8(k.lockedOffset));
        }
        for (int i = k.length; i < PAGE_RECORD_SIZE; ++i)
            ASSERT_EQ(0, r.bytes[i]) << "byte " << i << " beyond the kind's record";
        // Bytes the writer has no business with come back as read.
        for (int i : {2, 3, 6, 7, 8, 9, 10, 11, 14, 15})
            EXPECT_EQ(in.bytes[i], r.bytes[i]) << "byte " << i;
        EXPECT_EQ(k.shapeKeyOffset >= 0 ? in.GetS16(k.shapeKeyOffset) : 0, f.GetShapeKey());
    }
}

TEST_F(FigureTest, PayloadsAreWrittenBehindTheRecordPadded)
{
    // A polyline carries exactly its 512 bytes of vertex slots.
    uint8_t vertices[512];
    for (int i = 0; i < 512; ++i)
        vertices[i] = static_cast<uint8_t>(i);
    CCanvasFigure poly;
    poly.ApplyRecord(LineRecord(DbsCIDPolyLine, 0, 0, 10, 10), FromFile(vertices, sizeof(vertices)));
    std::vector<uint8_t> out = Written(poly);
    ASSERT_EQ(128u + 512u, out.size());
    EXPECT_EQ(0, std::memcmp(vertices, out.data() + 128, 512));

    // Path words: 2 x count bytes, padded to the next multiple of 16 above.
    const int16_t words[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    PageRecord path = RectRecord(FigurePath, 0, 0, 40, 20, 1, 0);
    path.SetS16(FIG_PATH_WORD_COUNT, 9);
    path.SetU32(FIG_PATH_PAYLOAD_LENGTH, 32);
    CCanvasFigure shape;
    shape.ApplyRecord(path, FromFile(words, sizeof(words)));
    out = Written(shape);
    ASSERT_EQ(128u + 32u, out.size());
    PageRecord r;
    std::memcpy(r.bytes, out.data(), 128);
    EXPECT_EQ(9, r.GetS16(FIG_PATH_WORD_COUNT));
    EXPECT_EQ(32u, r.GetU32(FIG_PATH_PAYLOAD_LENGTH));
    EXPECT_EQ(0, std::memcmp(words, out.data() + 128, sizeof(words)));
    for (size_t i = 128 + sizeof(words); i < out.size(); ++i)
        EXPECT_EQ(0, out[i]);
    // The frame of a shape not kept at its size is the rectangle's, unturned.
    EXPECT_EQ(40, r.GetS16(FIG_PATH_FRAME_WIDTH));
    EXPECT_EQ(20, r.GetS16(FIG_PATH_FRAME_HEIGHT));
    EXPECT_EQ(0, r.GetS16(FIG_PATH_ANGLE));
}

TEST_F(FigureTest, TextLengthAndPayloadFollowTheText)
{
    struct Case
    {
        const char* text;
        int32_t textLength;
        uint32_t payload;
    } cases[] = {{"abcdefghijklmno", 16, 32}, {"abcd", 5, 16}, {"abcdefghijklmnopqrstuvwxyz01234", 32, 48}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        CCanvasFigure f;
        ASSERT_EQ(1, f.ApplyRecord(TextBox(10, 10, 200, 60, c.text), FromFile(c.text, std::strlen(c.text) + 1)));
        const std::vector<uint8_t> out = Written(f);
        ASSERT_EQ(128u + c.payload, out.size());
        PageRecord r;
        std::memcpy(r.bytes, out.data(), 128);
        EXPECT_EQ(c.textLength, r.GetS32(FIG_TEXT_LENGTH));
        EXPECT_EQ(c.payload, r.GetU32(FIG_TEXT_PAYLOAD_LENGTH));
        EXPECT_STREQ(c.text, reinterpret_cast<const char*>(out.data() + 128));
    }
}

TEST_F(FigureTest, TextIsBoundedByItsPayloadAndAlwaysEnds)
{
    // A record that names a longer payload than there is, and a text without
    // its NUL: only the bytes given are read and the text ends after them.
    const char bytes[4] = {'a', 'b', 'c', 'd'};
    PageRecord r = TextBox(0, 0, 50, 20, "abcd");
    r.SetU32(FIG_TEXT_PAYLOAD_LENGTH, 4096);
    CCanvasFigure f;
    ASSERT_EQ(1, f.ApplyRecord(r, FromFile(bytes, sizeof(bytes))));
    EXPECT_STREQ("abcd", f.LockText());
    f.UnlockText();

    // The face name fills its whole field: the text still measures (no
    // read past the field) and the figure is made.
    PageRecord plain = TextBox(0, 0, 50, 20, "x");
    plain.SetTag(FigureText);
    std::memset(plain.bytes + FIG_TEXT_FACE, 'A', FIG_TEXT_FACE_SIZE);
    CCanvasFigure g;
    EXPECT_EQ(1, g.ApplyRecord(plain, FromFile("x", 2)));
}

TEST_F(FigureTest, EmptyTextLeavesTheFigureUnchanged)
{
    CCanvasFigure f;
    EXPECT_EQ(0, f.ApplyRecord(TextBox(0, 0, 50, 20, ""), FromFile("", 1)));
    EXPECT_EQ(0, f.ApplyRecord(TextBox(0, 0, 50, 20, "x"), FromFile(nullptr, 0)));
    EXPECT_EQ(0, f.m_nInitCount);
    EXPECT_EQ(0, f.GetTag());
    EXPECT_TRUE(f.IsEmptyOrRemoved());
}

TEST_F(FigureTest, PathWordCountBeyondThePayloadLeavesNoPath)
{
    const int16_t words[2] = {1, 2};
    PageRecord path = RectRecord(FigurePath, 0, 0, 40, 20, 1, 0);
    path.SetS16(FIG_PATH_WORD_COUNT, 3000);
    CCanvasFigure f;
    ASSERT_EQ(1, f.ApplyRecord(path, FromFile(words, sizeof(words))));
    EXPECT_EQ(0, f.GetPathWords().GetCount());
    PageRecord r;
    const std::vector<uint8_t> out = Written(f);
    ASSERT_EQ(128u + 16u, out.size());
    std::memcpy(r.bytes, out.data(), 128);
    EXPECT_EQ(0, r.GetS16(FIG_PATH_WORD_COUNT));
}

// A path shape's words: taken from its record, handed to the recorder for
// editing its outline, and taken from the recorder by a shape that a tool
// makes without words of its own.
TEST_F(FigureTest, PathWordsGoFromTheRecordToTheRecorderAndBack)
{
    const int16_t words[] = {GPATH_SETPOS, 0, 200, GPATH_SETPOS, 100, 0, GPATH_SETPOS, 200, 200, GPATH_POLYGON};
    const int count = static_cast<int>(sizeof(words) / sizeof(words[0]));
    PageRecord path = RectRecord(FigurePath, 10, 10, 110, 60, 1, 0);
    path.SetS16(FIG_PATH_WORD_COUNT, count);
    CCanvasFigure read;
    ASSERT_EQ(1, read.ApplyRecord(path, FromFile(words, sizeof(words))));
    ASSERT_EQ(count, read.GetPathWords().GetCount());

    CPathRecorder& recorder = GetFigurePathRecorder();
    RecordPathCommand(GPATH_BEGIN);
    RecordPathCommand(GPATH_RECTANGLE, 0, 0, 200, 200); // replaced by the copy
    ASSERT_TRUE(read.CopyPathToRecorder());
    ASSERT_EQ(count, recorder.GetWordCount());
    EXPECT_EQ(std::vector<int16_t>(words, words + count),
              std::vector<int16_t>(recorder.GetWords(), recorder.GetWords() + count));

    FigureApplyArgs tool;
    tool.fromFile = false;
    CCanvasFigure made;
    ASSERT_EQ(1, made.ApplyRecord(RectRecord(FigurePath, 0, 0, 50, 50, 1, 0), tool));
    recorder.Free();
    const std::vector<uint8_t> out = Written(made);
    ASSERT_EQ(128u + 32u, out.size()); // 20 bytes of words padded to 32
    PageRecord written;
    std::memcpy(written.bytes, out.data(), 128);
    EXPECT_EQ(count, written.GetS16(FIG_PATH_WORD_COUNT));
    EXPECT_EQ(0, std::memcmp(out.data() + 128, words, sizeof(words)));

    // Without a recording the tool's shape has no path, and other kinds never take words.
    CCanvasFigure none;
    ASSERT_EQ(1, none.ApplyRecord(RectRecord(FigurePath, 0, 0, 50, 50, 1, 0), tool));
    EXPECT_EQ(0, none.GetPathWords().GetCount());
    CCanvasFigure line;
    ASSERT_EQ(1, line.ApplyRecord(LineRecord(DbsCIDLine, 0, 0, 10, 10), FromFile()));
    EXPECT_EQ(0, line.LoadPathWords(words, true, count, sizeof(words)));
    EXPECT_FALSE(line.CopyPathToRecorder());
    EXPECT_EQ(0, recorder.GetWordCount());
}

TEST_F(FigureTest, ToolCoordinatesAreStoredAtOneHundredPercent)
{
    gnZoomPercent = 200;
    FigureApplyArgs tool;
    tool.fromFile = false;
    CCanvasFigure line;
    line.ApplyRecord(LineRecord(DbsCIDLine, 100, 40, 300, 240), tool);
    const std::vector<uint8_t> out = Written(line);
    PageRecord r;
    std::memcpy(r.bytes, out.data(), 128);
    EXPECT_EQ(50, r.GetS16(FIG_LINE_X1));
    EXPECT_EQ(20, r.GetS16(FIG_LINE_Y1));
    EXPECT_EQ(150, r.GetS16(FIG_LINE_X2));
    EXPECT_EQ(120, r.GetS16(FIG_LINE_Y2));
    RECT zoomed;
    line.GetBounds(zoomed, 0);
    EXPECT_EQ(100, zoomed.left);
    EXPECT_EQ(240, zoomed.bottom);

    CCanvasFigure ellipse;
    ellipse.ApplyRecord(EllipseRecord(FigureEllipse, 200, 100, 60, 40, 1), tool);
    RECT stored;
    ellipse.GetBounds(stored, 1);
    EXPECT_EQ(70, stored.left);
    EXPECT_EQ(30, stored.top);
    EXPECT_EQ(130, stored.right);
    EXPECT_EQ(70, stored.bottom);

    // A file record is taken as it stands at any zoom.
    CCanvasFigure file;
    file.ApplyRecord(LineRecord(DbsCIDLine, 100, 40, 300, 240), FromFile());
    file.GetBounds(stored, 1);
    EXPECT_EQ(100, stored.left);
}

TEST_F(FigureTest, ToolLineTakesThePendingBaseLineRequestOnce)
{
    FigureApplyArgs tool;
    tool.fromFile = false;
    gFigureMeasure.baseRequested = 1;
    CCanvasFigure base;
    base.ApplyRecord(LineRecord(DbsCIDLine, 0, 0, 10, 0), tool);
    EXPECT_EQ(100, base.m_nMeasureRole);
    EXPECT_EQ(1, base.m_bMeasureBase);
    EXPECT_EQ(0, gFigureMeasure.baseRequested);

    gFigureMeasure.mode = 10;
    CCanvasFigure measured;
    measured.ApplyRecord(LineRecord(DbsCIDLine, 0, 0, 10, 0), tool);
    EXPECT_EQ(10, measured.m_nMeasureRole);
    EXPECT_EQ(10, Written(measured).at(FIG_LINE_MEASURE_ROLE));
}

TEST_F(FigureTest, SelectionWriteAddsTheGroupBaseToGroupsOnly)
{
    struct Case
    {
        int group;
        int expected;
    } cases[] = {{0, 0}, {5, 105}};
    for (const Case& c : cases)
    {
        CCanvasFigure f;
        FigureApplyArgs a = FromFile();
        a.groupNumber = c.group;
        f.ApplyRecord(LineRecord(DbsCIDLine, 0, 0, 10, 10), a);
        ASSERT_EQ(1, f.m_bSelected);
        const std::vector<uint8_t> sel = Written(f, 1, 100);
        ASSERT_EQ(128u, sel.size());
        EXPECT_EQ(c.expected, static_cast<int16_t>(sel[4] | sel[5] << 8));
        // A page file keeps the group as it is.
        const std::vector<uint8_t> page = Written(f, 0, 100);
        EXPECT_EQ(c.group, static_cast<int16_t>(page[4] | page[5] << 8));
    }
    // An unselected or removed figure is not part of a selection.
    CCanvasFigure f;
    f.ApplyRecord(LineRecord(DbsCIDLine, 0, 0, 10, 10), FromFile());
    f.SetSelected(0);
    EXPECT_TRUE(Written(f, 1, 100).empty());
    f.Remove();
    EXPECT_TRUE(Written(f, 0, 0).empty());
}

TEST_F(FigureTest, OpaqueKindIsCarriedThroughButForGroupAndZ)
{
    PageRecord in;
    for (int i = 2; i < 44; ++i)
        in.bytes[i] = static_cast<uint8_t>(0xA0 + i);
    for (int i = 44; i < 128; ++i)
        in.bytes[i] = 0x5A; // beyond its record: not carried
    in.SetTag(FigureOpaque40);

    CCanvasFigurePage page;
    page.AddFigure(1, LineRecord(DbsCIDLine, 0, 0, 10, 10, 2, 13, 12), FromFile());
    FigureApplyArgs a = FromFile();
    a.groupNumber = 3;
    const int n = page.AddFigure(1, in, a);
    ASSERT_EQ(1, n);
    CCanvasFigure* f = page.GetFigure(1, n);
    EXPECT_EQ(13, f->m_nZOrder);

    const std::vector<uint8_t> out = Written(*f);
    ASSERT_EQ(128u, out.size());
    std::vector<uint8_t> expected(in.bytes, in.bytes + 128);
    std::fill(expected.begin() + 44, expected.end(), 0);
    expected[4] = 3;
    expected[5] = 0;
    expected[40] = 13;
    expected[41] = 0;
    EXPECT_EQ(expected, out);

    // Never drawn, never hit, no bounds.
    POINT p{0, 0}, o{};
    EXPECT_EQ(0, f->HitTest(p, o, 0));
    int l = 1000, t = 1000, r = -1000, b = -1000;
    EXPECT_EQ(0, f->AddToExtent(l, t, r, b, 0, 0));
}

TEST_F(FigureTest, UnknownKindsWriteNothing)
{
    PageRecord in;
    in.SetTag(TagUnknownFigure);
    CCanvasFigure f;
    f.ApplyRecord(in, FromFile());
    EXPECT_TRUE(Written(f).empty());
}

TEST(FigureKindTraitsTest, EachKindAnswersItsFamilyAndEveryOtherTagNone)
{
    struct Row
    {
        uint16_t tag;
        FigureFamily family;
        bool axisLocked;
        int arrowHeads;
        bool storedFill;
    };
    const Row kinds[] = {
        {DbsCIDLine, FigureFamily::Line, false, 0, false},
        {DbsCIDLineHV, FigureFamily::Line, true, 0, false},
        {DbsCIDArrowOne, FigureFamily::Line, false, 1, false},
        {DbsCIDArrowOneHV, FigureFamily::Line, true, 1, false},
        {DbsCIDArrowTwo, FigureFamily::Line, false, 2, false},
        {DbsCIDArrowTwoHV, FigureFamily::Line, true, 2, false},
        {DbsCIDPolyLine, FigureFamily::Polyline, false, 0, false},
        {FigureEllipse, FigureFamily::Ellipse, false, 0, false},
        {FigureEllipse2, FigureFamily::Ellipse, false, 0, true},
        {FigureRectangle, FigureFamily::Rectangle, false, 0, false},
        {FigureRectangle2, FigureFamily::Rectangle, false, 0, true},
        {FigurePath, FigureFamily::Path, false, 0, true},
        {FigureText, FigureFamily::Text, false, 0, false},
        {FigureTextBox, FigureFamily::Text, false, 0, false},
        {FigureOpaque40, FigureFamily::Carried, false, 0, false},
    };
    for (const Row& k : kinds)
    {
        SCOPED_TRACE(testing::Message() << std::hex << k.tag);
        const FigureKindTraits& t = FigureTraitsOf(k.tag);
        EXPECT_EQ(k.family, t.family);
        EXPECT_EQ(k.axisLocked, t.axisLocked);
        EXPECT_EQ(k.arrowHeads, t.arrowHeads);
        EXPECT_EQ(k.storedFill, t.storedFill);
        EXPECT_TRUE(IsFigureTag(k.tag));
        EXPECT_EQ(k.family == FigureFamily::Line || k.family == FigureFamily::Polyline, IsLineFigure(k.tag));
        EXPECT_EQ(k.family == FigureFamily::Text, IsTextFigure(k.tag));
    }
    // Ink, pictures, page headers, the unknown kind and the several-selected
    // answer are no figure kind, nor is any tag outside the table.
    int figureTags = 0;
    for (uint32_t tag = 0; tag <= 0xFFFF; ++tag)
    {
        const bool listed = std::any_of(std::begin(kinds), std::end(kinds), [&](const Row& k) { return k.tag == tag; });
        if (listed)
            continue;
        const uint16_t t = static_cast<uint16_t>(tag);
        if (FigureFamilyOf(t) != FigureFamily::None || IsFigureTag(t) || IsLineFigure(t) || IsTextFigure(t))
            ++figureTags;
    }
    EXPECT_EQ(0, figureTags) << "tags outside the kinds answered as figures";
}
