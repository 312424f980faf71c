#include "InkStroke.h"

#include "BoardValues.h"
#include "GlobalState.h"
#include "InkRecord.h"
#include "Measuring.h"
#include "PageFile.h"
#include "RectFitting.h"
#include "ViewState.h"
#include "VxFramework.h"

#include <cstring>
#include <new>

namespace {

// The array grows by this many points at a time, so a line costs one
// reallocation per this many samples.
const size_t kGrowPoints = 255;
const size_t kInitialPoints = 305;

int16_t ToStored(int v)
{
    if (v > 32767)
        return 32767;
    if (v < -32768)
        return -32768;
    return static_cast<int16_t>(v);
}

inline void GrowBox(int x, int y, int& left, int& top, int& right, int& bottom)
{
    if (x < left)
        left = x;
    if (y < top)
        top = y;
    if (x > right)
        right = x;
    if (y > bottom)
        bottom = y;
}

// The board's scroll position in page units.
int ScrollInPageUnits(int scroll)
{
    return gnZoomPercent > 0 ? scroll * 100 / gnZoomPercent : scroll;
}

// Room for the strokes of a page of several thousand; beyond it the heap
// grows and shrinks as the C heap does.
const SIZE_T kKeptStrokeHeapBytes = 16u * 1024 * 1024;

HANDLE StrokeHeap()
{
    static const HANDLE heap = [] {
        HANDLE h = HeapCreate(0, kKeptStrokeHeapBytes, 0);
        return h != nullptr ? h : GetProcessHeap();
    }();
    return heap;
}

} // namespace

void* AllocateStrokeMemory(size_t bytes)
{
    void* block = HeapAlloc(StrokeHeap(), 0, bytes != 0 ? bytes : 1);
    if (block == nullptr)
        throw std::bad_alloc();
    return block;
}

void FreeStrokeMemory(void* block)
{
    if (block != nullptr)
        HeapFree(StrokeHeap(), 0, block);
}

CInkStroke::CInkStroke()
    : m_pNext(nullptr), m_nMinX(0x7fff), m_nMinY(0x7fff), m_nMaxX(-32768), m_nMaxY(-32768), m_rcBounds{0, 0, 0, 0},
      m_nPenStyle(BoardCurrentPen.style), m_nPenType(BoardCurrentPen.type), m_nZoomAtCreation(gnZoomPercent),
      m_nPenWidth(BoardCurrentPen.width), m_crPenColor(BoardCurrentPen.color), m_nRop(BoardCurrentPen.rop),
      m_bExists(1), m_nZIndex(0), m_nOutlineWidth(0), m_crOutlineColor(BoardCurrentPen.outlineColor),
      m_nOutlineRop(BoardCurrentPen.outlineRop), m_nLayerBits(0), m_bMarkersShown(0), m_bPreSelected(0), m_bPicked(0),
      m_dOffsetX(0.0), m_dOffsetY(0.0), m_dScaleX(100.0), m_dScaleY(100.0), m_nGroupId(0), m_nMeasureKind(0),
      m_nMeasureStyle(BoardCurrentPen.measureStyle), m_bLocked(0), m_bHasPoints(0), m_bChanged{0, 0, 1},
      m_bAvoidWhite(0), m_nStickyId(0), m_bSelected(0)
{
    try
    {
        m_points.reserve(kInitialPoints);
    }
    catch (const std::bad_alloc&)
    {
        // The first point tries again.
    }
}

CInkStroke::~CInkStroke() {}

CInkStroke* CInkStroke::Duplicate() const
{
    CInkStroke* copy = nullptr;
    try
    {
        copy = new CInkStroke();
        copy->m_points = m_points;
    }
    catch (const std::bad_alloc&)
    {
        delete copy;
        return nullptr;
    }
    copy->m_nMinX = m_nMinX;
    copy->m_nMinY = m_nMinY;
    copy->m_nMaxX = m_nMaxX;
    copy->m_nMaxY = m_nMaxY;
    copy->m_rcBounds = m_rcBounds;
    copy->m_nPenStyle = m_nPenStyle;
    copy->m_nPenType = m_nPenType;
    copy->m_nZoomAtCreation = m_nZoomAtCreation;
    copy->m_nPenWidth = m_nPenWidth;
    copy->m_crPenColor = m_crPenColor;
    copy->m_nRop = m_nRop;
    copy->m_bExists = m_bExists;
    copy->m_nZIndex = m_nZIndex;
    copy->m_nOutlineWidth = m_nOutlineWidth;
    copy->m_crOutlineColor = m_crOutlineColor;
    copy->m_nOutlineRop = m_nOutlineRop;
    copy->m_nLayerBits = m_nLayerBits;
    copy->m_bMarkersShown = m_bMarkersShown;
    copy->m_bPreSelected = m_bPreSelected;
    copy->m_bPicked = m_bPicked;
    copy->m_dOffsetX = m_dOffsetX;
    copy->m_dOffsetY = m_dOffsetY;
    copy->m_dScaleX = m_dScaleX;
    copy->m_dScaleY = m_dScaleY;
    copy->m_nGroupId = m_nGroupId;
    copy->m_nMeasureKind = m_nMeasureKind;
    copy->m_nMeasureStyle = m_nMeasureStyle;
    copy->m_bLocked = m_bLocked;
    copy->m_bHasPoints = m_bHasPoints;
    for (int i = 0; i < 3; ++i)
        copy->m_bChanged[i] = m_bChanged[i];
    copy->m_bAvoidWhite = m_bAvoidWhite;
    copy->m_nStickyId = m_nStickyId;
    copy->m_bSelected = m_bSelected;
    return copy;
}

void CInkStroke::TakeBoardPen(int isLive, int keepCoords)
{
    // The pen values at the last point are the stroke's.
    m_nPenStyle = BoardCurrentPen.style;
    m_nPenType = BoardCurrentPen.type;
    m_nPenWidth = BoardCurrentPen.width;
    m_crPenColor = BoardCurrentPen.color;
    m_nRop = BoardCurrentPen.rop;
    m_bExists = 1;
    m_nGroupId = BoardCurrentPen.groupId;
    m_nStickyId = BoardCurrentPen.stickyId;
    m_nMeasureStyle = BoardCurrentPen.measureStyle;
    m_bLocked = 0;
    m_nZIndex = 0;
    if (!keepCoords && !isLive)
    {
        // A stroke being read from a page.
        m_bLocked = BoardCurrentPen.lockValue;
        m_nZIndex = BoardCurrentPen.zIndex;
        m_nPenWidth = ScaleByZoom(m_nPenWidth, 1);
    }
    m_nOutlineWidth = BoardCurrentPen.outlineWidth;
    m_crOutlineColor = BoardCurrentPen.outlineColor;
    m_nOutlineRop = BoardCurrentPen.outlineRop;
    if (BoardCurrentPen.stickyId != 0)
    {
        int divisor = BoardStickyState.widthDivisor > 0 ? BoardStickyState.widthDivisor : 1;
        m_nPenWidth = BoardCurrentPen.width / divisor;
        if (m_nPenWidth < 1)
            m_nPenWidth = 1;
        m_nOutlineWidth = BoardCurrentPen.outlineWidth / divisor;
        if (m_nOutlineWidth < 1)
            m_nOutlineWidth = 1;
    }
}

bool CInkStroke::AppendPoint(HDC hdc, int x, int y, int isMove, int isEnd, int erasedValue, int isLive, int keepCoords)
{
    if (!keepCoords)
    {
        x = ScaleByZoom(x, 0);
        y = ScaleByZoom(y, 0);
    }
    const bool first = m_points.empty();
    // A move that stays on the press point adds nothing.
    if (isMove && m_points.size() == 1 && m_points[0].x == x && m_points[0].y == y)
        return false;
    // A full stroke takes nothing more: what the pen shows is what is saved.
    // Its release still ends it as a release does.
    if (m_points.size() >= static_cast<size_t>(INK_STROKE_MAX_POINTS))
    {
        if (isEnd && !isMove)
        {
            HandOffCurveSmoothing(isEnd);
            if (keepCoords)
                SetSelected(true);
        }
        return false;
    }

    if (first)
    {
        m_nMeasureKind = 0;
        if (isLive)
        {
            if (FindMeasureBase(GetPageNumber()) >= 0)
                m_nMeasureKind = BoardDrawState.measuringToolKind;
        }
        else
        {
            m_nMeasureKind = BoardCurrentPen.measureKind;
        }
    }

    m_nZoomAtCreation = gnZoomPercent;
    GrowBox(x, y, m_nMinX, m_nMinY, m_nMaxX, m_nMaxY);
    m_rcBounds = RECT{m_nMinX, m_nMinY, m_nMaxX, m_nMaxY};
    GrowBox(x, y, BoardDrawState.addedLeft, BoardDrawState.addedTop, BoardDrawState.addedRight,
            BoardDrawState.addedBottom);

    if (!first)
        TakeBoardPen(isLive, keepCoords);

    InkPoint p = {};
    p.x = ToStored(isLive ? x + ScrollInPageUnits(gnScrollX) : x);
    p.y = ToStored(isLive ? y + ScrollInPageUnits(gnScrollY) : y);
    p.erased = ToStored(erasedValue);
    p.pressure = ToStored(BoardCurrentPen.pressure);
    try
    {
        if (m_points.size() == m_points.capacity())
            m_points.reserve(m_points.capacity() + kGrowPoints);
        m_points.push_back(p);
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }

    if (isLive && !first)
        DrawLiveSegment(hdc, x, y);
    if (!isMove)
        HandOffCurveSmoothing(isEnd);
    if (isEnd && !isMove && isLive && hdc != nullptr && m_nMeasureKind > 0)
    {
        if (m_nMeasureKind == MEASURE_AREA)
            DrawMeasureArea(hdc, gnDrawOffsetX, gnDrawOffsetY);
        DrawMeasureLabel(hdc, 1);
    }
    if (isEnd && !isMove && keepCoords)
        SetSelected(true);

    if (m_nMaxX == m_nMinX)
        ++m_nMaxX;
    if (m_nMaxY == m_nMinY)
        ++m_nMaxY;
    if (BoardDrawState.addedRight == BoardDrawState.addedLeft)
        ++BoardDrawState.addedRight;
    if (BoardDrawState.addedBottom == BoardDrawState.addedTop)
        ++BoardDrawState.addedBottom;
    BoardDrawState.lastInput = POINT{x, y};
    SetChanged();
    return true;
}

bool CInkStroke::AppendStoredPoints(const uint8_t* records, uint32_t count, int keepCoords, double offsetX,
                                    double offsetY, double scaleX, double scaleY)
{
    if (records == nullptr || count == 0)
        return false;
    // No record the pen can make holds more; a longer one is damaged or made
    // elsewhere, and its tail is left out rather than costing seconds to draw.
    const size_t room = m_points.size() < static_cast<size_t>(INK_STROKE_MAX_POINTS)
                            ? static_cast<size_t>(INK_STROKE_MAX_POINTS) - m_points.size()
                            : 0;
    if (room == 0)
        return false;
    if (count > room)
        count = static_cast<uint32_t>(room);
    try
    {
        if (m_points.empty())
        {
            // Exactly the room the stroke needs: a page holds thousands of
            // strokes, and the live stroke's spare room would more than
            // double the memory a loaded page touches.
            InkPointVector exact;
            exact.reserve(static_cast<size_t>(count) + 1);
            m_points.swap(exact);
        }
        else
        {
            m_points.reserve(m_points.size() + count + 1);
        }
    }
    catch (const std::bad_alloc&)
    {
        // Each point tries on its own below, as AppendPoint does.
    }
    const bool scaled = !keepCoords && gdPageLoadScale != 1.0;
    bool any = false;
    int x = 0;
    int y = 0;
    // The same steps as AppendPoint for a point read from a file (no window,
    // not live), without its per-point drawing and pen work: the pen values
    // are the same for every point and are taken once, at the end point.
    auto add = [&](uint32_t i, bool isMove, bool isEnd) {
        InkPointRecord r;
        std::memcpy(&r, records + static_cast<size_t>(i) * INK_POINT_RECORD_SIZE, sizeof(r));
        x = scaled ? ScaleByZoom(r.x, 0) : r.x;
        y = scaled ? ScaleByZoom(r.y, 0) : r.y;
        const bool first = m_points.empty();
        if (isMove && m_points.size() == 1 && m_points[0].x == x && m_points[0].y == y)
            return;
        if (first)
            m_nMeasureKind = BoardCurrentPen.measureKind;
        GrowBox(x, y, m_nMinX, m_nMinY, m_nMaxX, m_nMaxY);
        m_rcBounds = RECT{m_nMinX, m_nMinY, m_nMaxX, m_nMaxY};
        GrowBox(x, y, BoardDrawState.addedLeft, BoardDrawState.addedTop, BoardDrawState.addedRight,
                BoardDrawState.addedBottom);
        if (isEnd && !first)
            TakeBoardPen(0, keepCoords);
        InkPoint p = {};
        p.x = ToStored(x);
        p.y = ToStored(y);
        p.erased = r.erased;
        p.pressure = r.pressure;
        try
        {
            m_points.push_back(p);
        }
        catch (const std::bad_alloc&)
        {
            return;
        }
        if (!isMove)
            HandOffCurveSmoothing(isEnd ? 1 : 0);
        if (isEnd && keepCoords)
            SetSelected(true);
        if (m_nMaxX == m_nMinX)
            ++m_nMaxX;
        if (m_nMaxY == m_nMinY)
            ++m_nMaxY;
        if (BoardDrawState.addedRight == BoardDrawState.addedLeft)
            ++BoardDrawState.addedRight;
        if (BoardDrawState.addedBottom == BoardDrawState.addedTop)
            ++BoardDrawState.addedBottom;
        BoardDrawState.lastInput = POINT{x, y};
        any = true;
    };

    m_nZoomAtCreation = gnZoomPercent;
    add(0, false, false);
    SetScaleOffset(offsetX, offsetY, scaleX, scaleY);
    uint32_t i = 0;
    if (m_points.capacity() >= m_points.size() + count)
    {
        // The moves with room for every point: nothing can fail, the moves
        // draw nothing, and the boxes live in locals until the release.
        int minX = m_nMinX, minY = m_nMinY, maxX = m_nMaxX, maxY = m_nMaxY;
        int addL = BoardDrawState.addedLeft, addT = BoardDrawState.addedTop;
        int addR = BoardDrawState.addedRight, addB = BoardDrawState.addedBottom;
        const InkPoint firstPoint = m_points.empty() ? InkPoint{} : m_points[0];
        size_t size = m_points.size();
        bool moved = false;
        for (; i + 1 < count; ++i)
        {
            InkPointRecord r;
            std::memcpy(&r, records + static_cast<size_t>(i) * INK_POINT_RECORD_SIZE, sizeof(r));
            x = scaled ? ScaleByZoom(r.x, 0) : r.x;
            y = scaled ? ScaleByZoom(r.y, 0) : r.y;
            if (size == 1 && firstPoint.x == x && firstPoint.y == y)
                continue;
            GrowBox(x, y, minX, minY, maxX, maxY);
            GrowBox(x, y, addL, addT, addR, addB);
            InkPoint p = {};
            p.x = ToStored(x);
            p.y = ToStored(y);
            p.erased = r.erased;
            p.pressure = r.pressure;
            m_points.push_back(p);
            ++size;
            if (maxX == minX)
                ++maxX;
            if (maxY == minY)
                ++maxY;
            if (addR == addL)
                ++addR;
            if (addB == addT)
                ++addB;
            moved = true;
        }
        if (moved)
        {
            m_nMinX = minX;
            m_nMinY = minY;
            m_nMaxX = maxX;
            m_nMaxY = maxY;
            BoardDrawState.addedLeft = addL;
            BoardDrawState.addedTop = addT;
            BoardDrawState.addedRight = addR;
            BoardDrawState.addedBottom = addB;
            BoardDrawState.lastInput = POINT{x, y};
            any = true;
        }
    }
    for (; i + 1 < count; ++i)
        add(i, true, false);
    add(count - 1, false, true);

    InkPointRecord last;
    std::memcpy(&last, records + static_cast<size_t>(count - 1) * INK_POINT_RECORD_SIZE, sizeof(last));
    BoardCurrentPen.pressure = last.pressure;
    if (any)
        SetChanged();
    return any;
}

bool CInkStroke::IsVisible(bool stickyOnly) const
{
    if (!IsBoardVisible() || m_bExists != 1 || m_points.empty())
        return false;
    return !stickyOnly || m_nStickyId == BoardStickyState.editingStickyId;
}

double CInkStroke::ScaleCoord(double value, int axis) const
{
    double z = gnZoomPercent;
    double z0 = m_nZoomAtCreation != 0 ? m_nZoomAtCreation : 100;
    double s = axis == 0 ? m_dScaleX : m_dScaleY;
    double o = axis == 0 ? m_dOffsetX : m_dOffsetY;
    return z * (value * s / 100.0) / z0 + z * o / 10000.0;
}

int CInkStroke::GetScaledPenWidth(int width) const
{
    // A damaged record's width (up to 32767) is drawn as the widest pen a
    // page can show, not widened over thousands of pixels per point, which
    // takes seconds; the stroke keeps its width as stored.
    const int kMaxDrawnWidth = 512;
    int b = static_cast<int>((m_dScaleX + m_dScaleY) * width / 200.0);
    int w = gnZoomPercent * b / 100;
    return w < 1 ? 1 : w > kMaxDrawnWidth ? kMaxDrawnWidth : w;
}

bool CInkStroke::HasVisiblePoint() const
{
    if (!IsVisible(false))
        return false;
    for (const InkPoint& p : m_points)
    {
        if (p.erased == 0)
            return true;
    }
    return false;
}

bool CInkStroke::WriteRecord(int pageIndex, CFile* file, CFile* stream, int toStream, int all, int groupOffset) const
{
    if (toStream && !all && !m_bSelected)
        return false;
    if (m_points.size() < 2 || !HasVisiblePoint())
        return false;
    CFile* target = toStream ? stream : file;
    if (target == nullptr)
        return false;

    // A page gathered in memory gets the record built in place: the points
    // are most of a page's bytes, and staging them cost a copy of the page.
    CPageOutputBuffer* buffer = toStream ? nullptr : dynamic_cast<CPageOutputBuffer*>(target);
    if (buffer != nullptr && buffer->IsAtEnd())
        return AppendRecord(pageIndex, *buffer);

    // One payload buffer serves every record written: saving a page writes
    // thousands of strokes, and a buffer per stroke cost more than the points.
    static std::vector<uint8_t> payload;
    const uint32_t room = InkPayloadSize(GetPointCount());
    // A very long stroke's room is not kept for the ordinary ones after it.
    const uint32_t kKeptRoom = 1u << 20;
    if (payload.size() > kKeptRoom && room <= kKeptRoom)
        std::vector<uint8_t>().swap(payload);
    try
    {
        if (payload.size() < room)
            payload.resize(room);
    }
    catch (const std::bad_alloc&)
    {
        return false; // the stroke is skipped
    }
    const int kept = WriteInkRecordPoints(m_points.data(), GetPointCount(), payload.data());
    if (kept == 0)
        return false;
    const uint32_t pointBytes = static_cast<uint32_t>(kept) * INK_POINT_RECORD_SIZE;
    const uint32_t payloadSize = InkPayloadSize(kept);
    std::memset(payload.data() + pointBytes, 0, payloadSize - pointBytes);

    PageRecord record;
    BuildInkRecord(*this, pageIndex, toStream ? groupOffset : 0, kept, record);

    WriteRecordWithPayload(*target, toStream != 0, record, payload.data(), payloadSize);
    return true;
}

bool CInkStroke::AppendRecord(int pageIndex, CPageOutputBuffer& buffer) const
{
    if (m_points.size() < 2 || !HasVisiblePoint())
        return false;
    const ULONGLONG start = buffer.GetLength();
    uint8_t* room = buffer.Extend(PAGE_RECORD_SIZE + InkPayloadSize(GetPointCount()));
    const int kept = WriteInkRecordPoints(m_points.data(), GetPointCount(), room + PAGE_RECORD_SIZE);
    if (kept == 0)
    {
        buffer.SetLength(start);
        return false;
    }
    PageRecord record;
    BuildInkRecord(*this, pageIndex, 0, kept, record);
    std::memcpy(room, record.bytes, PAGE_RECORD_SIZE);
    // The room past the kept points is the payload's zero padding.
    buffer.SetLength(start + PAGE_RECORD_SIZE + InkPayloadSize(kept));
    return true;
}

void CInkStroke::SetAttributes(int penType, int width, COLORREF color, int rop, int penStyle)
{
    m_nPenType = penType;
    m_nPenWidth = width;
    m_crPenColor = color;
    m_nRop = rop;
    m_nPenStyle = penStyle;
    SetChanged();
}
