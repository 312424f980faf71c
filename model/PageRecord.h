// The 128-byte record that every page content leaves memory as: page files,
// document blocks, the copied-shapes clipboard blob and sticky-note memos.
// Fields are little-endian at fixed offsets, so the stored bytes are the same
// whichever target wrote them; nothing here depends on struct layout.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <vector>

class CFile;

// Record kinds. The low byte is always 0xFF. The tag of a figure record is also
// the figure's kind code everywhere in the program.
enum RecordTag : uint16_t
{
    DbsCIDLine = 0x01FF,
    TagUnknownFigure = 0x02FF, // read as a figure of no known kind; nothing writes it
    FigureEllipse = 0x04FF,
    FigureRectangle = 0x06FF,
    TagInkStroke = 0x0BFF,
    FigureText = 0x0CFF,
    FigureTextBox = 0x0DFF,
    TagPicture = 0x12FF,
    TagPageHeader = 0x22FF,
    FigureEllipse2 = 0x25FF,
    FigureRectangle2 = 0x26FF,
    DbsCIDLineHV = 0x27FF,
    DbsCIDArrowOne = 0x28FF,
    DbsCIDArrowOneHV = 0x29FF,
    DbsCIDArrowTwo = 0x2AFF,
    DbsCIDArrowTwoHV = 0x2BFF,
    TagCanvasInfo = 0x2CFF,
    TagMeasureBase = 0x30FF,
    DbsCIDPolyLine = 0x37FF,
    FigurePath = 0x38FF,
    // The figure tool's triangle: stored and written back as it came, never
    // drawn or edited.
    FigureOpaque40 = 0x40FF,
    // Answer of the selection-kind query for several objects; never stored.
    TagSeveralSelected = 0x99FF
};

const int PAGE_RECORD_SIZE = 128;
// The polyline's vertex slots follow its frame whatever its fields say.
const uint32_t POLYLINE_PAYLOAD_SIZE = 512;

struct PageRecord
{
    uint8_t bytes[PAGE_RECORD_SIZE];

    PageRecord() { Clear(); }
    void Clear();

    uint16_t GetTag() const { return GetU16(0); }
    void SetTag(uint16_t tag) { SetU16(0, tag); }

    uint8_t GetU8(int offset) const { return bytes[offset]; }
    uint16_t GetU16(int offset) const;
    int16_t GetS16(int offset) const { return static_cast<int16_t>(GetU16(offset)); }
    uint32_t GetU32(int offset) const;
    int32_t GetS32(int offset) const { return static_cast<int32_t>(GetU32(offset)); }

    void SetU8(int offset, uint8_t value) { bytes[offset] = value; }
    void SetU16(int offset, uint16_t value);
    // Keeps the low 16 bits of value.
    void SetS16(int offset, int value) { SetU16(offset, static_cast<uint16_t>(value)); }
    void SetU32(int offset, uint32_t value);
    void SetS32(int offset, int32_t value) { SetU32(offset, static_cast<uint32_t>(value)); }

    // Copies the text of a field of fieldSize bytes into out (outSize bytes).
    // The copy stops at the field's first zero byte, always ends in a zero within
    // both the field and out, never ends in half of a double-byte character, and
    // the rest of out is cleared, so no byte of an earlier text survives.
    void GetText(int offset, int fieldSize, char* out, int outSize) const;
    // Stores text into a field of fieldSize bytes; the rest of the field is zero.
    // A text as long as the field or longer keeps only what fits.
    void SetText(int offset, int fieldSize, const char* text);
};
static_assert(sizeof(PageRecord) == PAGE_RECORD_SIZE, "a page record is 128 bytes");

// Bytes a payload of contentLength bytes takes: the next multiple of 16 above
// it, so at least one zero byte always follows the content.
uint32_t GetPaddedPayloadLength(uint32_t contentLength);

// Whether records of this tag carry a payload behind the frame.
bool RecordTagHasPayload(uint16_t tag);
// The payload length that the frame names (512 for a polyline, 0 for kinds
// without payload).
uint32_t GetRecordPayloadLength(const PageRecord& record);

// Writes the frame and, for a kind with payload, the payload: content (may be
// null when contentLength is 0) followed by zero bytes up to the length the frame
// names. False, with nothing written, for the several-selected tag and for
// content longer than the frame's payload length. Write errors of the file
// throw, as CFile does.
bool WritePageRecord(CFile& file, const PageRecord& record, const void* content = nullptr, uint32_t contentLength = 0);

// Writes a frame and its payload, already padded to the length the frame names,
// to a page file (write errors throw) or to a copy blob built in memory, where a
// part that cannot be written is lost and the rest goes on.
void WriteRecordWithPayload(CFile& target, bool toBlob, const PageRecord& record, const void* payload,
                            uint32_t payloadLength);

// Reads the next record and, for a kind with payload, exactly the payload length
// that its frame names. A tag without payload, known or not, takes 128 bytes
// and nothing behind it. False at the end of the stream: a short frame, or a
// payload that would run past the end of the file (the stream is read no
// further then). Read errors of the file throw, as CFile does.
bool ReadPageRecord(CFile& file, PageRecord& record, std::vector<uint8_t>& payload);

// The page number of a page header. Pages up to 32767 are held in the 16-bit
// field at 2 as they always were, so that such files stay byte for byte what
// earlier versions wrote and read. A higher page leaves that field 0, which no
// reader takes for a page, and is held whole in the 32-bit field at 4, reserved
// and 0 in every earlier file. A negative 16-bit number with that field 0 was
// written by a version that cut pages 32768 to 65535 to 16 bits: it reads as
// the page it was.
const int PAGE_HEADER_PAGE_OFFSET = 2;
const int PAGE_HEADER_WIDE_PAGE_OFFSET = 4;
int GetHeaderPageNumber(const PageRecord& record);
void SetHeaderPageNumber(PageRecord& record, int page);

// The first record of every page file and of every page block of a document.
struct PageHeaderRecord
{
    int pageNumber = 0;
    int pageFileSize = 0; // a document's page block: bytes of the page file; 0 in a page file
    int zoom = 0;
    int scrollX = 0;
    int scrollY = 0;
    int pageWidth = 0;
    int pageHeight = 0;

    // Builds the record from an all-zero frame; the page number as above, the
    // view's 16-bit fields keep their values' low 16 bits.
    void ToRecord(PageRecord& record) const;
    void FromRecord(const PageRecord& record);
};

// The measuring state's bytes that travel with a page: its first 80 bytes
// (label style, scale value and flag, the first 14 bytes of the unit text).
const int MEASURE_RECORD_STATE_BYTES = 80;
const int MEASURE_STATE_FACE_END = 56; // the label style's face name ends before this byte
const int MEASURE_STATE_UNIT_OFFSET = 66;
const int MEASURE_STATE_UNIT_SIZE = 32;
const int MEASURE_STATE_MIN_SIZE = MEASURE_STATE_UNIT_OFFSET + MEASURE_STATE_UNIT_SIZE;

#pragma pack(push, 1)
// The program's one text-label style and measuring scale, shared by the
// measuring and text tools (gnMeasureState).
struct MeasureState
{
    uint16_t tag; // the tag word of the last measure record read into it
    uint8_t unused2[4];
    uint8_t labelStyle[MEASURE_STATE_FACE_END - 6]; // the label's font and colours; its face name ends it
    int16_t labelValue;
    uint8_t unused58[2];
    float scale;
    int16_t scaleFlag;
    char unit[MEASURE_STATE_UNIT_SIZE];
};

// Record tag 0x30FF: the page that carries the measuring base carries the
// first 80 bytes of the measuring state with it.
struct MeasureBaseRecord
{
    uint16_t tag;
    uint8_t state[MEASURE_RECORD_STATE_BYTES - 2]; // bytes 2-79 of the measuring state
    uint8_t reserved[PAGE_RECORD_SIZE - MEASURE_RECORD_STATE_BYTES];

    // The record of state: tag 0x30FF, bytes 2-79 of state, zeros behind.
    static MeasureBaseRecord Of(const MeasureState& state);
    static MeasureBaseRecord FromRecord(const PageRecord& record);
    void ToRecord(PageRecord& record) const;
    // Copies the record's first 80 bytes over state, tag word included. The
    // unit text keeps only what the record carried (its tail in memory is
    // cleared, not left from an earlier page) and the face name ends within
    // its field.
    void ApplyTo(MeasureState& state) const;
};
#pragma pack(pop)

static_assert(sizeof(MeasureState) == MEASURE_STATE_MIN_SIZE, "measuring state");
static_assert(offsetof(MeasureState, labelValue) == 56 && offsetof(MeasureState, scale) == 60 &&
                  offsetof(MeasureState, scaleFlag) == 64 && offsetof(MeasureState, unit) == MEASURE_STATE_UNIT_OFFSET,
              "measuring state fields");
static_assert(sizeof(MeasureBaseRecord) == PAGE_RECORD_SIZE, "measure record");
