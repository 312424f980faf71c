// Figure records as tests place them: the kind, the points, the pen and the z
// order as the caller gives them. A record starts cleared, so a field given as
// 0 is the same as one left alone.
#pragma once

#include "FigureRecord.h"
#include "PageRecord.h"

#include <cstdint>

// The z order in the field of the record's kind; a tag that is no figure
// kind has none.
inline void SetRecordZOrder(PageRecord& record, int z)
{
    FigureLayout layout;
    if (GetFigureLayout(record.GetTag(), layout))
        record.SetS16(layout.zOrderOffset, z);
}

// A line kind (or a polyline's frame) between two points; pen mode 13 copies
// the pen.
inline PageRecord LineRecord(uint16_t tag, int x1, int y1, int x2, int y2, int width = 2, int penMode = 13, int z = 0)
{
    PageRecord record;
    record.SetTag(tag);
    record.SetS16(FIG_LINE_X1, x1);
    record.SetS16(FIG_LINE_Y1, y1);
    record.SetS16(FIG_LINE_X2, x2);
    record.SetS16(FIG_LINE_Y2, y2);
    record.SetS16(FIG_LINE_WIDTH, width);
    record.SetS32(FIG_LINE_PEN_MODE, penMode);
    SetRecordZOrder(record, z);
    return record;
}

// A rectangle or path kind on its corners; pen mode 13 copies the pen.
inline PageRecord RectRecord(uint16_t tag, int left, int top, int right, int bottom, int width = 2, int penMode = 13,
                             int z = 0)
{
    PageRecord record;
    record.SetTag(tag);
    record.SetS16(FIG_RECT_LEFT, left);
    record.SetS16(FIG_RECT_TOP, top);
    record.SetS16(FIG_RECT_RIGHT, right);
    record.SetS16(FIG_RECT_BOTTOM, bottom);
    record.SetS16(FIG_RECT_WIDTH, width);
    record.SetS32(FIG_RECT_PEN_MODE, penMode);
    SetRecordZOrder(record, z);
    return record;
}

// An ellipse kind about its centre.
inline PageRecord EllipseRecord(uint16_t tag, int cx, int cy, int rx, int ry, int width)
{
    PageRecord record;
    record.SetTag(tag);
    record.SetS16(FIG_ELLIPSE_CENTRE_X, cx);
    record.SetS16(FIG_ELLIPSE_CENTRE_Y, cy);
    record.SetS16(FIG_ELLIPSE_RADIUS_X, rx);
    record.SetS16(FIG_ELLIPSE_RADIUS_Y, ry);
    record.SetS16(FIG_ELLIPSE_WIDTH, width);
    return record;
}
