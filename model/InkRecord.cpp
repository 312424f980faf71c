#include "InkRecord.h"

#include <cstddef>
#include <cstring>

namespace {

// The first eight bytes of a point in memory and of its record agree but for
// the last two: the erase stamp there, the reserved 0 here (little-endian).
static_assert(offsetof(InkPoint, x) == 0 && offsetof(InkPoint, y) == 2 && offsetof(InkPoint, erased) == 4 &&
                  offsetof(InkPoint, eraseStamp) == 6 && offsetof(InkPoint, pressure) == 8,
              "a point in memory starts as its record");
static_assert(offsetof(InkPointRecord, reserved) == 6 && offsetof(InkPointRecord, pressure) == 8,
              "a stored point keeps its reserved 0 before the pressure");
const uint64_t kRecordHeadMask = 0x0000FFFFFFFFFFFFull;

bool IsErased(const InkPoint& p)
{
    return p.erased > 0;
}

// Whether a record keeps point i. Only the breaks of an erased run are needed
// to cut the line; its inside is dropped. The erased point just before a
// visible last point is such a break too: without it that point would join
// the line before the gap.
inline bool IsKeptPoint(const InkPoint* points, int count, int i)
{
    const InkPoint& p = points[i];
    if (p.insertStamp < 0)
        return false;
    return !(IsErased(p) && i > 0 && i < count - 1 && IsErased(points[i - 1]) && IsErased(points[i + 1]));
}

} // namespace

void SelectInkRecordPoints(const InkPoint* points, int count, std::vector<InkPointRecord>& out)
{
    out.clear();
    if (points == nullptr || count <= 0)
        return;
    out.reserve(count);
    for (int i = 0; i < count; ++i)
    {
        if (!IsKeptPoint(points, count, i))
            continue;
        const InkPoint& p = points[i];
        InkPointRecord r;
        r.x = p.x;
        r.y = p.y;
        r.erased = p.erased;
        r.reserved = 0;
        r.pressure = p.pressure;
        out.push_back(r);
    }
}

int WriteInkRecordPoints(const InkPoint* points, int count, uint8_t* out)
{
    if (points == nullptr || count <= 0)
        return 0;
    uint8_t* next = out;
    for (int i = 0; i < count; ++i)
    {
        if (!IsKeptPoint(points, count, i))
            continue;
        // A point in memory starts as its record does, x, y and erased, with
        // the erase stamp where the record keeps its reserved 0: one word
        // copied with that field cleared, then the pressure. A page save
        // converts every point of the page; putting the word together field
        // by field cost more, and a record put together on the stack and
        // copied out stalled on each point.
        const InkPoint& p = points[i];
        uint64_t head;
        std::memcpy(&head, &p, sizeof head);
        head &= kRecordHeadMask;
        std::memcpy(next, &head, sizeof head);
        std::memcpy(next + sizeof head, &p.pressure, sizeof p.pressure);
        next += INK_POINT_RECORD_SIZE;
    }
    return static_cast<int>((next - out) / INK_POINT_RECORD_SIZE);
}

void BuildInkRecord(const CInkStroke& stroke, int pageIndex, int groupOffset, int pointCount, PageRecord& record)
{
    record.Clear();
    record.SetTag(TagInkStroke);
    record.SetS16(INK_REC_PAGE, pageIndex);
    int group = stroke.m_nGroupId;
    if (group != 0)
        group += groupOffset;
    record.SetS16(INK_REC_GROUP, group);
    record.SetU32(INK_REC_COLOR, stroke.m_crPenColor);
    record.SetS16(INK_REC_STYLE, stroke.m_nPenStyle);
    record.SetS16(INK_REC_WIDTH, stroke.m_nPenWidth);
    record.SetS16(INK_REC_ROP, stroke.m_nRop);
    uint32_t pointBytes = static_cast<uint32_t>(pointCount) * INK_POINT_RECORD_SIZE;
    record.SetU32(INK_REC_POINT_BYTES, pointBytes);
    record.SetU32(INK_REC_PAYLOAD_SIZE, InkPayloadSize(pointCount));
    record.SetS16(INK_REC_TYPE, stroke.m_nPenType);
    record.SetU32(INK_REC_OUTLINE_COLOR, stroke.m_crOutlineColor);
    record.SetS16(INK_REC_OUTLINE_WIDTH, stroke.m_nOutlineWidth);
    record.SetS16(INK_REC_OUTLINE_ROP, stroke.m_nOutlineRop);
    record.SetS32(INK_REC_OFFSET_X, static_cast<int32_t>(stroke.m_dOffsetX));
    record.SetS32(INK_REC_OFFSET_Y, static_cast<int32_t>(stroke.m_dOffsetY));
    record.SetS16(INK_REC_SCALE_X, static_cast<int>(stroke.m_dScaleX));
    record.SetS16(INK_REC_SCALE_Y, static_cast<int>(stroke.m_dScaleY));
    // The note the ink belongs to, so that a saved or copied note keeps it.
    record.SetS16(INK_REC_STICKY, stroke.m_nStickyId);
    record.SetS16(INK_REC_ZOOM, stroke.m_nZoomAtCreation);
    record.SetS16(INK_REC_MEASURE_KIND, stroke.m_nMeasureKind);
    record.SetS16(INK_REC_MEASURE_STYLE, stroke.m_nMeasureStyle);
    record.SetU8(INK_REC_LOCKED, static_cast<uint8_t>(stroke.m_bLocked & 0xFF));
    record.SetS16(INK_REC_ZINDEX, stroke.m_nZIndex);
}
