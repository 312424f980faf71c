// The ink record (tag 0x0BFF): one stroke in a page file, a document, a memo
// file or the copied-shapes blob. The 128-byte frame carries the pen and the
// stroke's placement; the payload is the kept points, 10 bytes each, padded
// with zeros to the length the frame names.
#pragma once

#include "InkStroke.h"
#include "PageRecord.h"

#include <cstdint>
#include <vector>

// One stored point, little-endian: x, y, erased, a reserved 0, pressure.
struct InkPointRecord
{
    int16_t x;
    int16_t y;
    int16_t erased;
    int16_t reserved;
    int16_t pressure;
};
static_assert(sizeof(InkPointRecord) == 10, "a stored ink point is 10 bytes");

const int INK_POINT_RECORD_SIZE = 10;

// Frame offsets that readers need.
enum InkRecordOffset
{
    INK_REC_PAGE = 2,
    INK_REC_GROUP = 4,
    INK_REC_COLOR = 8,
    INK_REC_STYLE = 14,
    INK_REC_WIDTH = 16,
    INK_REC_ROP = 18,
    INK_REC_POINT_BYTES = 20,
    INK_REC_PAYLOAD_SIZE = 24,
    INK_REC_TYPE = 32,
    INK_REC_OUTLINE_COLOR = 36,
    INK_REC_OUTLINE_WIDTH = 40,
    INK_REC_OUTLINE_ROP = 42,
    INK_REC_OFFSET_X = 76,
    INK_REC_OFFSET_Y = 80,
    INK_REC_SCALE_X = 84,
    INK_REC_SCALE_Y = 86,
    INK_REC_STICKY = 88,
    INK_REC_ZOOM = 90,
    INK_REC_MEASURE_KIND = 92,
    INK_REC_MEASURE_STYLE = 94,
    INK_REC_LOCKED = 96,
    INK_REC_ZINDEX = 98
};

// The points a record keeps, in order. Dropped are points of a taken-back
// eraser step and the inside of every erased run: its first point after
// visible ink and its last one before visible ink stay, as breaks of the line.
void SelectInkRecordPoints(const InkPoint* points, int count, std::vector<InkPointRecord>& out);
// The same points in their stored form, written to out (room for count
// records); answers how many were written.
int WriteInkRecordPoints(const InkPoint* points, int count, uint8_t* out);

// The frame of a stroke whose payload holds pointCount points. groupOffset is
// added to a non-zero group id (the blob's pasted groups); pass 0 for files.
void BuildInkRecord(const CInkStroke& stroke, int pageIndex, int groupOffset, int pointCount, PageRecord& record);

// Payload bytes of the stored points: the next multiple of 16 above them.
inline uint32_t InkPayloadSize(int pointCount)
{
    return GetPaddedPayloadLength(static_cast<uint32_t>(pointCount) * INK_POINT_RECORD_SIZE);
}
