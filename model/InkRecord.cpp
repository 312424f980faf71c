#include "InkRecord.h"

#include <cstring>

namespace {

bool IsErased(const InkPoint& p)
{
    return p.erased > 0;
}

// Calls keep(point) for every point a record keeps, in order; answers how many.
template <class Keep> int ForEachKeptPoint(const InkPoint* points, int count, Keep keep)
{
    if (points == nullptr || count <= 0)
        return 0;
    int kept = 0;
    for (int i = 0; i < count; ++i)
    {
        const InkPoint& p = points[i];
        if (p.insertStamp < 0)
            continue;
        // Only the breaks of an erased run are needed to cut the line; its inside
        // is dropped. The erased point just before a visible last point is such a
        // break too: without it that point would join the line before the gap.
        bool inner = i > 0 && i < count - 1;
        if (inner && IsErased(points[i - 1]) && IsErased(p) && IsErased(points[i + 1]))
            continue;
        InkPointRecord r;
        r.x = p.x;
        r.y = p.y;
        r.erased = p.erased;
        r.reserved = 0;
        r.pressure = p.pressure;
        keep(r);
        ++kept;
    }
    return kept;
}

} // namespace

void SelectInkRecordPoints(const InkPoint* points, int count, std::vector<InkPointRecord>& out)
{
    out.clear();
    if (points == nullptr || count <= 0)
        return;
    out.reserve(count);
    ForEachKeptPoint(points, count, [&](const InkPointRecord& r) { out.push_back(r); });
}

int WriteInkRecordPoints(const InkPoint* points, int count, uint8_t* out)
{
    // Windows runs little-endian, so a point record's memory is its stored form.
    return ForEachKeptPoint(points, count, [&](const InkPointRecord& r) {
        std::memcpy(out, &r, INK_POINT_RECORD_SIZE);
        out += INK_POINT_RECORD_SIZE;
    });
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
