#include "PageRecord.h"

#include "VxFramework.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Expected frame: all zero but the listed (offset, byte) pairs.
std::vector<uint8_t> Frame(std::initializer_list<std::pair<int, uint8_t>> bytes)
{
    std::vector<uint8_t> out(PAGE_RECORD_SIZE, 0);
    for (const auto& b : bytes)
        out[b.first] = b.second;
    return out;
}

std::vector<uint8_t> Bytes(const PageRecord& record)
{
    return std::vector<uint8_t>(record.bytes, record.bytes + PAGE_RECORD_SIZE);
}

std::vector<uint8_t> FileBytes(CMemFile& file)
{
    std::vector<uint8_t> out(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    if (!out.empty())
        file.Read(out.data(), static_cast<UINT>(out.size()));
    return out;
}

TEST(PageRecord, PageHeaderIsWrittenAtItsOffsetsAndReadsBack)
{
    PageHeaderRecord header;
    header.pageNumber = 3;
    header.pageFileSize = 0x01020304;
    header.zoom = 250;
    header.scrollX = -2;
    header.scrollY = 70000; // only its low 16 bits are stored: 4464
    header.pageWidth = 1280;
    header.pageHeight = 1024;

    PageRecord record;
    std::memset(record.bytes, 0xAA, sizeof(record.bytes)); // the writer starts from zero
    header.ToRecord(record);
    EXPECT_EQ(Frame({{0, 0xFF},
                     {1, 0x22},
                     {2, 0x03},
                     {16, 0x04},
                     {17, 0x03},
                     {18, 0x02},
                     {19, 0x01},
                     {32, 0xFA},
                     {34, 0xFE},
                     {35, 0xFF},
                     {36, 0x70},
                     {37, 0x11},
                     {38, 0x00},
                     {39, 0x05},
                     {40, 0x00},
                     {41, 0x04}}),
              Bytes(record));

    PageHeaderRecord back;
    back.FromRecord(record);
    EXPECT_EQ(3, back.pageNumber);
    EXPECT_EQ(0x01020304, back.pageFileSize);
    EXPECT_EQ(250, back.zoom);
    EXPECT_EQ(-2, back.scrollX);
    EXPECT_EQ(4464, back.scrollY);
    EXPECT_EQ(1280, back.pageWidth);
    EXPECT_EQ(1024, back.pageHeight);
}

TEST(PageRecord, MeasureRecordCarriesTheFirst80BytesOfTheMeasuringState)
{
    MeasureState state;
    uint8_t* bytes = reinterpret_cast<uint8_t*>(&state);
    for (int i = 0; i < MEASURE_STATE_MIN_SIZE; ++i)
        bytes[i] = static_cast<uint8_t>(i + 1);
    std::memcpy(state.unit, "abcdefghijklmnopqrstuvwxyz", 27);

    PageRecord record;
    MeasureBaseRecord::Of(state).ToRecord(record);
    std::vector<uint8_t> expected(PAGE_RECORD_SIZE, 0);
    expected[0] = 0xFF;
    expected[1] = 0x30;
    for (int i = 2; i < 80; ++i)
        expected[i] = bytes[i];
    EXPECT_EQ(expected, Bytes(record));
    // Only the first 14 bytes of the unit travel.
    EXPECT_EQ(0, std::memcmp(record.bytes + 66, "abcdefghijklmn", 14));
}

TEST(PageRecord, ReadingAMeasureRecordLeavesNoTextOfAnEarlierPage)
{
    MeasureState written = {};
    std::memcpy(written.labelStyle + 18, "Face", 5);
    std::memcpy(written.unit, "abcdefghijklmnopqrstuvwxyz", 27);
    PageRecord record;
    MeasureBaseRecord::Of(written).ToRecord(record);
    // A face name that fills its field to the end.
    std::memset(record.bytes + 24, 'F', 32);

    MeasureState state;
    std::memset(&state, 'Z', sizeof(state));
    MeasureBaseRecord::FromRecord(record).ApplyTo(state);

    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&state);
    EXPECT_EQ(0, std::memcmp(bytes, record.bytes, 55)); // tag word included
    EXPECT_EQ(0, bytes[55]);                            // the face name ends within its field
    EXPECT_STREQ("abcdefghijklmn", state.unit);
    for (int i = 80; i < MEASURE_STATE_MIN_SIZE; ++i)
        EXPECT_EQ(0, bytes[i]) << "unit byte " << i;
}

TEST(PageRecord, TextsReadFromAFieldAreTerminatedAndNeverSplitACharacter)
{
    struct Case
    {
        const char* field; // stored bytes (the field is 14 bytes)
        int outSize;
        const char* expected;
    };
    const Case cases[] = {
        {"mm", 32, "mm"},
        {"abcdefghijklmn", 32, "abcdefghijklmn"},   // full field, no zero inside
        {"abcdefghijklmn", 8, "abcdefg"},           // cut to what out holds
        {"abcdefghijklm\x82", 32, "abcdefghijklm"}, // lead byte without its trail byte
        {"abcdefghijk\x82\xa0", 32, "abcdefghijk\x82\xa0"},
        {"", 32, ""},
    };
    for (const Case& c : cases)
    {
        PageRecord record;
        std::memcpy(record.bytes + 66, c.field, std::strlen(c.field));
        char out[32];
        std::memset(out, 'Q', sizeof(out));
        record.GetText(66, 14, out, c.outSize);
        EXPECT_STREQ(c.expected, out) << c.field;
        for (int i = static_cast<int>(std::strlen(out)); i < c.outSize; ++i)
            EXPECT_EQ(0, out[i]) << c.field << " byte " << i;
    }

    PageRecord record;
    std::memset(record.bytes, 'X', sizeof(record.bytes));
    record.SetText(50, 20, "a name longer than its field");
    EXPECT_EQ(0, std::memcmp(record.bytes + 50, "a name longer than \0", 20));
    EXPECT_EQ('X', record.bytes[70]);
}

TEST(PageRecord, PayloadIsPaddedToTheNextMultipleOf16)
{
    const uint32_t cases[][2] = {{0, 16}, {1, 16}, {15, 16}, {16, 32}, {31, 32}, {32, 48}, {1000, 1008}};
    for (const auto& c : cases)
        EXPECT_EQ(c[1], GetPaddedPayloadLength(c[0])) << c[0];
}

TEST(PageRecord, PayloadLengthComesFromTheKindsField)
{
    PageRecord record;
    record.SetU32(24, 48);
    record.SetU32(40, 32);
    const struct
    {
        uint16_t tag;
        uint32_t length;
    } cases[] = {
        {TagInkStroke, 48},    {FigureText, 32},   {FigureTextBox, 32}, {TagPicture, 32},   {FigurePath, 32},
        {DbsCIDPolyLine, 512}, {TagPageHeader, 0}, {TagCanvasInfo, 0},  {FigureEllipse, 0}, {0x77FF, 0},
    };
    for (const auto& c : cases)
    {
        record.SetTag(c.tag);
        EXPECT_EQ(c.length, GetRecordPayloadLength(record)) << std::hex << c.tag;
        EXPECT_EQ(c.length != 0, RecordTagHasPayload(c.tag)) << std::hex << c.tag;
    }
}

TEST(PageRecord, WriterPadsThePayloadWithZeros)
{
    CMemFile file;
    PageRecord text;
    text.SetTag(FigureText);
    text.SetU32(40, GetPaddedPayloadLength(16));
    ASSERT_TRUE(WritePageRecord(file, text, "0123456789abcdef", 16));

    PageRecord poly;
    poly.SetTag(DbsCIDPolyLine);
    poly.SetU32(40, 16); // the polyline takes 512 bytes whatever this says
    uint8_t vertices[100];
    std::memset(vertices, 7, sizeof(vertices));
    ASSERT_TRUE(WritePageRecord(file, poly, vertices, sizeof(vertices)));

    std::vector<uint8_t> bytes = FileBytes(file);
    ASSERT_EQ(static_cast<size_t>(128 + 32 + 128 + 512), bytes.size());
    EXPECT_EQ(0, std::memcmp(bytes.data() + 128, "0123456789abcdef", 16));
    for (int i = 144; i < 160; ++i)
        EXPECT_EQ(0, bytes[i]) << i;
    EXPECT_EQ(0x37, bytes[161]);
    EXPECT_EQ(7, bytes[288]);
    EXPECT_EQ(7, bytes[387]);
    for (size_t i = 388; i < bytes.size(); ++i)
        ASSERT_EQ(0, bytes[i]) << i;
}

TEST(PageRecord, WriterRefusesTheSelectionTagAndContentLongerThanItsPayload)
{
    CMemFile file;
    PageRecord several;
    several.SetTag(TagSeveralSelected);
    EXPECT_FALSE(WritePageRecord(file, several));

    PageRecord text;
    text.SetTag(FigureText);
    text.SetU32(40, 16);
    EXPECT_FALSE(WritePageRecord(file, text, "0123456789abcdefg", 17));

    PageRecord header;
    header.SetTag(TagPageHeader);
    EXPECT_FALSE(WritePageRecord(file, header, "x", 1));
    EXPECT_EQ(0u, file.GetLength());
}

TEST(PageRecord, ReaderTakesEachKindsPayloadAndPassesUnknownTagsAsOneFrame)
{
    CMemFile file;
    PageHeaderRecord header;
    header.pageNumber = 1;
    PageRecord record;
    header.ToRecord(record);
    WritePageRecord(file, record);

    PageRecord unknown;
    unknown.SetTag(0x77FF);
    unknown.SetU32(24, 16); // fields of a kind the reader does not know mean nothing
    unknown.SetU32(40, 16);
    file.Write(unknown.bytes, PAGE_RECORD_SIZE);

    PageRecord text;
    text.SetTag(FigureTextBox);
    text.SetU32(40, 16);
    WritePageRecord(file, text, "hi", 2);
    PageRecord poly;
    poly.SetTag(DbsCIDPolyLine);
    WritePageRecord(file, poly);
    PageRecord ink;
    ink.SetTag(TagInkStroke);
    ink.SetU32(24, 32);
    WritePageRecord(file, ink, "0123456789", 10);
    file.Write("short", 5); // a frame cut off ends the stream

    file.SeekToBegin();
    const struct
    {
        uint16_t tag;
        size_t payload;
    } expected[] = {{TagPageHeader, 0}, {0x77FF, 0}, {FigureTextBox, 16}, {DbsCIDPolyLine, 512}, {TagInkStroke, 32}};
    std::vector<uint8_t> payload;
    for (const auto& e : expected)
    {
        ASSERT_TRUE(ReadPageRecord(file, record, payload)) << std::hex << e.tag;
        EXPECT_EQ(e.tag, record.GetTag());
        EXPECT_EQ(e.payload, payload.size()) << std::hex << e.tag;
    }
    EXPECT_EQ(0, std::memcmp(payload.data(), "0123456789\0\0", 12));
    EXPECT_FALSE(ReadPageRecord(file, record, payload));
}

TEST(PageRecord, ReaderStopsAtAPayloadThatRunsPastTheEnd)
{
    CMemFile file;
    PageRecord picture;
    picture.SetTag(TagPicture);
    picture.SetU32(40, 0x7FFFFFF0);
    file.Write(picture.bytes, PAGE_RECORD_SIZE);
    file.Write("only a few bytes", 16);
    file.SeekToBegin();

    PageRecord record;
    std::vector<uint8_t> payload;
    EXPECT_FALSE(ReadPageRecord(file, record, payload));
    EXPECT_TRUE(payload.empty());
}

} // namespace
