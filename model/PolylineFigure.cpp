// Polyline figures: the vertex block, the transform of stored vertices to the
// screen, the polyline tool, vertex edits, moving and scaling with undo, hit
// tests, vertex marks and drawing through the figure drawing's primitive.
#include "PolylineFigure.h"

#include "BoardMessages.h"

#include "BoardValues.h"
#include "CanvasFigurePage.h"
#include "CanvasImage.h"
#include "Clock.h"
#include "CrossFigure.h"
#include "FigureDrawing.h"
#include "FigureGeometry.h"
#include "GlobalState.h"
#include "PageDataManager.h"
#include "RectFitting.h"
#include "Roles.h"
#include "SelectionMarkers.h"
#include "UndoHistory.h"
#include "ViewState.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

PolylineToolState gPolylineTool = {{}, 0, 0, POLYLINE_OPEN_END, {-10000, -10000}, 0, {0, 0}, 0, -1, 0, {0, 0}};

namespace {

const int kEdgeTolerance = 10;
const int kRegionStep = 7;
const int kFigureToolIdle = 1, kFigureToolPlacing = 2;

bool IsEndMarker(int x)
{
    return x == POLYLINE_OPEN_END || x == POLYLINE_CLOSED_END;
}

// The vertex slots of a figure, locked for the life of the object.
class CVertexSlots
{
public:
    explicit CVertexSlots(HGLOBAL block)
        : m_block(block), m_p(block != nullptr ? static_cast<int16_t*>(GlobalLock(block)) : nullptr)
    {
    }
    ~CVertexSlots()
    {
        if (m_p != nullptr)
            GlobalUnlock(m_block);
    }
    CVertexSlots(const CVertexSlots&) = delete;
    CVertexSlots& operator=(const CVertexSlots&) = delete;
    bool IsValid() const { return m_p != nullptr; }
    int16_t& X(int i) { return m_p[2 * i]; }
    int16_t& Y(int i) { return m_p[2 * i + 1]; }
    // Vertices before the marker, at most 128; closed tells the marker found.
    int Count(bool& closed)
    {
        closed = false;
        for (int i = 0; i <= POLYLINE_MAX_VERTICES; ++i)
        {
            if (IsEndMarker(X(i)))
            {
                closed = X(i) == POLYLINE_CLOSED_END;
                return i;
            }
            if (i == POLYLINE_MAX_VERTICES)
                break;
        }
        return POLYLINE_MAX_VERTICES;
    }

private:
    HGLOBAL m_block;
    int16_t* m_p;
};

// The marker the tool writes after the current vertex.
int ToolEndMarker()
{
    return gPolylineTool.endMarker == POLYLINE_OPEN_END || gPolylineTool.count < 3 ? POLYLINE_OPEN_END
                                                                                   : POLYLINE_CLOSED_END;
}

int ToBoard(int window, int scroll, int zoom)
{
    return zoom > 0 ? (window + scroll) * 100 / zoom : window + scroll;
}

CCanvasFigurePage* Figures()
{
    return gpPageDataManager != nullptr ? gpPageDataManager->m_pFigures : nullptr;
}

// Screen points of a figure's vertices (draw offset not subtracted).
int CollectVertices(const CCanvasFigure& f, POINT* out, bool& closed)
{
    CVertexSlots slots(f.GetPayload());
    closed = false;
    if (!slots.IsValid())
        return 0;
    const int count = slots.Count(closed);
    for (int i = 0; i < count; ++i)
        out[i] = POINT{f.VertexToScreen(slots.X(i), true), f.VertexToScreen(slots.Y(i), false)};
    return count;
}

void FinishPolyline(int page)
{
    PolylineToolState& tool = gPolylineTool;
    CCanvasFigurePage* figures = Figures();
    tool.count -= 1;
    tool.current = tool.count;
    tool.PolylineInProgress = 0;
    if (figures != nullptr && tool.figure >= 0)
    {
        if (tool.count >= 1)
        {
            RECT unused = {0, 0, 0, 0};
            int index = tool.current;
            figures->SetShapeGeometry(page, tool.figure, unused, index, 2, nullptr, 0);
            RecordUndo(220, "図形追加", tool.figure, RECT{-1, 0, 0, 0}, RECT{0, 0, 0, 0});
        }
        else
        {
            figures->RemoveFigure(page, tool.figure);
        }
    }
    tool.figure = -1;
    IBoardWindow& board = Roles::Board();
    board.SetBoardPainting(1);
    board.SetFigureToolState(kFigureToolIdle);
    board.DeselectAllInWindow(page);
    board.RedrawBoard(1);
    if (tool.kind != PolylineAngle && Roles::Toolbar().PressButtonByName("Select") >= 0)
        board.SendAnnCommand(ANN_CMD_SELECT_TOOL, 0, 0);
}

void StartPolyline(int page, HWND window, int x, int y)
{
    PolylineToolState& tool = gPolylineTool;
    tool.PolylineInProgress = 1;
    tool.vertices[0][0] = x;
    tool.vertices[0][1] = y;
    tool.count = 1;
    tool.current = 0;
    tool.lastAccepted = POINT{-10000, -10000};
    tool.endMarker =
        tool.kind == PolylineClosed || tool.kind == PolylineClosedCurve ? POLYLINE_CLOSED_END : POLYLINE_OPEN_END;
    tool.figure = -1;
    IBoardWindow& board = Roles::Board();
    board.SetFigureToolState(kFigureToolPlacing);
    board.RedrawBoard(1);

    FigureAttributeRecord attributes;
    std::memset(&attributes, 0, sizeof(attributes));
    int tag = DbsCIDPolyLine, colour = 0, width = 1, lineType = 0;
    Roles::Controller().GetFigureSettings(tag, colour, width, lineType);
    attributes.kind = (tag & 0xFFFF) | (tool.kind << 16);
    attributes.colour = colour;
    attributes.width = width;
    attributes.lineType = lineType;
    attributes.x1 = attributes.x2 = SnapToGridX(x) + gnScrollX;
    attributes.y1 = attributes.y2 = SnapToGridY(y) + gnScrollY;
    board.AddFigureFromAttributes(page, window, attributes, 0);
    board.SetBoardPainting(0);

    CCanvasFigurePage* figures = Figures();
    const int n = figures != nullptr ? figures->FindSelected(page, 0) : -1;
    CCanvasFigure* figure = n >= 0 && figures != nullptr ? figures->GetFigure(page, n) : nullptr;
    if (figure != nullptr && figure->m_bSelected)
    {
        tool.figure = n;
        figures->ClearSelectionFlags(page);
    }
    else
    {
        // Nothing was added: the tool goes back to idle.
        if (figures != nullptr)
            figures->DrawFigure(page, nullptr, 0, 1, -1);
        board.DeselectAllInWindow(page);
        board.RedrawBoard(1);
        board.SetFigureToolState(kFigureToolIdle);
    }
    board.RedrawBoard(1);
}

void PressWhilePlacing(int page, HWND window, int x, int y)
{
    PolylineToolState& tool = gPolylineTool;
    if (window != nullptr)
    {
        RECT client;
        GetClientRect(window, &client);
        if (x < client.left || y < client.top || x > client.right || y > client.bottom)
            return;
    }
    if (tool.count >= POLYLINE_MAX_VERTICES)
        return;
    tool.vertices[tool.count][0] = x;
    tool.vertices[tool.count][1] = y;
    tool.count += 1;
    const int dx = std::abs(x - static_cast<int>(tool.lastAccepted.x));
    const int dy = std::abs(y - static_cast<int>(tool.lastAccepted.y));
    const DWORD now = TickCount();
    if (dx >= POLYLINE_DOUBLE_PRESS_DISTANCE + 1 || dy >= POLYLINE_DOUBLE_PRESS_DISTANCE + 1)
    {
        tool.lastAccepted = POINT{x, y};
    }
    else if (dx <= POLYLINE_DOUBLE_PRESS_DISTANCE && dy <= POLYLINE_DOUBLE_PRESS_DISTANCE)
    {
        if (now - tool.lastPressTime <= POLYLINE_DOUBLE_PRESS_TIME)
        {
            FinishPolyline(page);
            return;
        }
        tool.count -= 1;
    }
    tool.lastPressTime = now;
    if ((tool.kind == PolylineAngle && tool.count >= 3) || tool.count >= POLYLINE_TOOL_LIMIT)
        FinishPolyline(page);
}

void MoveWhilePlacing(int page, int x, int y)
{
    PolylineToolState& tool = gPolylineTool;
    tool.current = tool.count;
    tool.pointer = POINT{x, y};
    Roles::Board().BeginFeedback();
    if (CCanvasFigurePage* figures = Figures())
    {
        RECT unused = {0, 0, 0, 0};
        int index = tool.current;
        figures->SetShapeGeometry(page, tool.figure, unused, index, 0, nullptr, 0);
    }
    Roles::Board().EndFeedback(page);
}

} // namespace

// ---------------------------------------------------------------------------
// The vertex block and its transform

bool CCanvasFigure::CreateVertexBlock(const void* source, uint32_t sourceSize, bool fromRecord, int zoom,
                                      bool shiftPasted)
{
    if (m_hPayload != nullptr)
        GlobalFree(m_hPayload);
    m_hPayload = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, POLYLINE_BLOCK_SIZE);
    if (m_hPayload == nullptr)
        return false;
    CVertexSlots slots(m_hPayload);
    if (!slots.IsValid())
    {
        GlobalFree(m_hPayload);
        m_hPayload = nullptr;
        return false;
    }
    if (zoom <= 0)
        zoom = 100;
    if (fromRecord)
    {
        if (source != nullptr)
            std::memcpy(&slots.X(0), source, std::min(sourceSize, POLYLINE_PAYLOAD_SIZE));
        if (shiftPasted)
        {
            for (int i = 0; i < POLYLINE_MAX_VERTICES && !IsEndMarker(slots.X(i)); ++i)
            {
                int16_t x2 = 0, y2 = 0;
                Roles::Board().OffsetPastedRect(&slots.X(i), &slots.Y(i), &x2, &y2, 0);
            }
        }
        m_dPolyOffsetXF = m_record.GetS32(FIG_POLY_OFFSET_X);
        m_dPolyOffsetYF = m_record.GetS32(FIG_POLY_OFFSET_Y);
        // A stored scale of zero or less would make every vertex collapse; such
        // a figure keeps its vertices at their own size.
        m_dPolyScaleXF = m_record.GetS16(FIG_POLY_SCALE_X) > 0 ? m_record.GetS16(FIG_POLY_SCALE_X) : 100.0;
        m_dPolyScaleYF = m_record.GetS16(FIG_POLY_SCALE_Y) > 0 ? m_record.GetS16(FIG_POLY_SCALE_Y) : 100.0;
    }
    else
    {
        const int count = std::min(gPolylineTool.count, POLYLINE_MAX_VERTICES);
        for (int i = 0; i < count; ++i)
        {
            slots.X(i) = static_cast<int16_t>(ToBoard(gPolylineTool.vertices[i][0], gnScrollX, zoom));
            slots.Y(i) = static_cast<int16_t>(ToBoard(gPolylineTool.vertices[i][1], gnScrollY, zoom));
        }
        slots.X(count) = static_cast<int16_t>(
            gPolylineTool.endMarker == POLYLINE_CLOSED_END && count > 2 ? POLYLINE_CLOSED_END : POLYLINE_OPEN_END);
        m_dPolyOffsetXF = m_dPolyOffsetYF = 0;
        m_dPolyScaleXF = m_dPolyScaleYF = 100.0;
        m_record.SetS16(FIG_POLY_KIND, gPolylineTool.kind);
    }
    m_record.SetS32(FIG_POLY_OFFSET_X, static_cast<int32_t>(m_dPolyOffsetXF));
    m_record.SetS32(FIG_POLY_OFFSET_Y, static_cast<int32_t>(m_dPolyOffsetYF));
    m_record.SetS16(FIG_POLY_SCALE_X, static_cast<int16_t>(m_dPolyScaleXF));
    m_record.SetS16(FIG_POLY_SCALE_Y, static_cast<int16_t>(m_dPolyScaleYF));
    return true;
}

int CCanvasFigure::VertexToScreen(int v, bool isX) const
{
    const double scale = isX ? m_dPolyScaleXF : m_dPolyScaleYF;
    const double offset = isX ? m_dPolyOffsetXF : m_dPolyOffsetYF;
    return static_cast<int>(gnZoomPercent * (v * scale + offset) / 10000.0);
}

int CCanvasFigure::ScreenToVertex(int s, bool isX, int zoom) const
{
    const double scale = isX ? m_dPolyScaleXF : m_dPolyScaleYF;
    const double offset = isX ? m_dPolyOffsetXF : m_dPolyOffsetYF;
    if (scale <= 0 || zoom <= 0)
        return s;
    return static_cast<int>(s * 10000.0 / scale / zoom - offset / scale);
}

void CCanvasFigure::SetPolylineTransform(double offsetX, double offsetY, double scaleX, double scaleY)
{
    if ((m_dPolyScaleXF <= 0 && m_dPolyScaleYF <= 0) || scaleX <= 0 || scaleY <= 0)
        return;
    m_dPolyOffsetXF = offsetX;
    m_dPolyOffsetYF = offsetY;
    m_dPolyScaleXF = scaleX;
    m_dPolyScaleYF = scaleY;
    m_record.SetS32(FIG_POLY_OFFSET_X, static_cast<int32_t>(offsetX));
    m_record.SetS32(FIG_POLY_OFFSET_Y, static_cast<int32_t>(offsetY));
    m_record.SetS16(FIG_POLY_SCALE_X, static_cast<int16_t>(static_cast<int>(scaleX)));
    m_record.SetS16(FIG_POLY_SCALE_Y, static_cast<int16_t>(static_cast<int>(scaleY)));
    SetDirty();
}

void CCanvasFigure::UpdatePolylineBounds()
{
    // Figure bounds are kept at 100 %, as every other figure's are; the zoom
    // is applied when they are read.
    const int zoom = gnZoomPercent;
    gnZoomPercent = 100;
    POINT points[POLYLINE_MAX_VERTICES];
    bool closed = false;
    const int count = CollectVertices(*this, points, closed);
    gnZoomPercent = zoom;
    if (count == 0)
        return;
    const int w = static_cast<int>(m_dWidthF);
    int l = points[0].x - w, t = points[0].y - w, r = points[0].x + w, b = points[0].y + w;
    for (int i = 1; i < count; ++i)
        GrowRectByPoint(points[i].x, points[i].y, l, t, r, b, w, true);
    m_record.SetS16(FIG_LINE_X1, l);
    m_record.SetS16(FIG_LINE_Y1, t);
    m_record.SetS16(FIG_LINE_X2, r);
    m_record.SetS16(FIG_LINE_Y2, b);
    m_nBounds[0] = l;
    m_nBounds[1] = t;
    m_nBounds[2] = r;
    m_nBounds[3] = b;
    for (int i = 0; i < 4; ++i)
        m_dBoundsF[i] = m_nBounds[i];
}

int CCanvasFigure::LoadVertexList(bool raw) const
{
    PolylineToolState& tool = gPolylineTool;
    CVertexSlots slots(m_hPayload);
    tool.count = 0;
    if (!slots.IsValid())
        return 0;
    bool closed = false;
    const int count = slots.Count(closed);
    for (int i = 0; i < count; ++i)
    {
        tool.vertices[i][0] = raw ? slots.X(i) : VertexToScreen(slots.X(i), true);
        tool.vertices[i][1] = raw ? slots.Y(i) : VertexToScreen(slots.Y(i), false);
    }
    tool.count = count;
    if (IsEndMarker(slots.X(count)))
    {
        tool.vertices[count][0] = slots.X(count);
        tool.vertices[count][1] = slots.Y(count);
        tool.count = count + 1;
    }
    return tool.count;
}

void CCanvasFigure::DrawVertexMarks(HDC dc) const
{
    const int count = LoadVertexList(false);
    if (count < 2 || dc == nullptr)
        return;
    for (int i = 0; i < count; ++i)
    {
        if (IsEndMarker(gPolylineTool.vertices[i][0]))
            break;
        DrawXorMarkerAt(dc, gPolylineTool.vertices[i][0], gPolylineTool.vertices[i][1], TRUE,
                        BoardSelectionState.handleSize);
    }
}

bool CCanvasFigure::HitTestPolylineNear(POINT point) const
{
    POINT v[POLYLINE_MAX_VERTICES + 1];
    bool closed = false;
    int count = CollectVertices(*this, v, closed);
    if (closed && count > 1)
        v[count++] = v[0];
    for (int i = 0; i + 1 < count; ++i)
    {
        POINT probe = point;
        if (SegmentNearPoint(probe, v[i].x, v[i].y, v[i + 1].x, v[i + 1].y, kEdgeTolerance) > 0)
            return true;
    }
    return false;
}

bool CCanvasFigure::PolylineTouchesRegion(HRGN region) const
{
    POINT v[POLYLINE_MAX_VERTICES + 1];
    bool closed = false;
    int count = CollectVertices(*this, v, closed);
    if (closed && count > 1)
        v[count++] = v[0];
    for (int i = 0; i + 1 < count; ++i)
        if (Roles::Board().SegmentTouchesRegion(region, v[i].x, v[i].y, v[i + 1].x, v[i + 1].y, kRegionStep) == 1)
            return true;
    return false;
}

int CCanvasFigure::EditVertex(RECT& points, int& index, int mode, int keepOld)
{
    CVertexSlots slots(m_hPayload);
    if (!slots.IsValid())
        return 0;
    PolylineToolState& tool = gPolylineTool;
    const int zoom = gnZoomPercent > 0 ? gnZoomPercent : 100;
    const int i = mode == 10 || mode == 11 ? index : tool.current;
    if (i < 0 || i >= POLYLINE_MAX_VERTICES)
        return 0;
    switch (mode)
    {
    case 0:
        slots.X(i) = static_cast<int16_t>(ToBoard(tool.pointer.x, gnScrollX, zoom));
        slots.Y(i) = static_cast<int16_t>(ToBoard(tool.pointer.y, gnScrollY, zoom));
        slots.X(i + 1) = static_cast<int16_t>(ToolEndMarker());
        break;
    case 1: {
        if (!keepOld)
        {
            tool.oldVertex[0] = slots.X(i);
            tool.oldVertex[1] = slots.Y(i);
        }
        const int x = ScreenToVertex(points.left + gnScrollX, true, zoom);
        const int y = ScreenToVertex(points.top + gnScrollY, false, zoom);
        slots.X(i) = static_cast<int16_t>(x);
        slots.Y(i) = static_cast<int16_t>(y);
        points = RECT{tool.oldVertex[0], tool.oldVertex[1], x, y};
        index = i;
        break;
    }
    case 2:
        slots.X(i + 1) = static_cast<int16_t>(ToolEndMarker());
        break;
    case 10:
        slots.X(i) = static_cast<int16_t>(points.left);
        slots.Y(i) = static_cast<int16_t>(points.top);
        break;
    case 11:
        slots.X(i) = static_cast<int16_t>(points.right);
        slots.Y(i) = static_cast<int16_t>(points.bottom);
        break;
    default:
        return 0;
    }
    UpdatePolylineBounds();
    SetDirty();
    return 1;
}

void CCanvasFigure::MovePolyline(const RECT& oldRect, const RECT& newRect, int figureNumber)
{
    const int zoom = gnZoomPercent > 0 ? gnZoomPercent : 100;
    const double oldOX = m_dPolyOffsetXF, oldOY = m_dPolyOffsetYF;
    const double oldSX = m_dPolyScaleXF, oldSY = m_dPolyScaleYF;
    double ox, oy, sx = oldSX, sy = oldSY;
    // Alone in the selection the polyline only moves; with others it scales.
    const int kind = gpPageDataManager != nullptr ? gpPageDataManager->GetSelectionKind(GetPageNumber(), 1) : 0;
    if (kind == DbsCIDPolyLine)
    {
        ox = oldOX + (newRect.left - oldRect.left) * 10000.0 / zoom;
        oy = oldOY + (newRect.top - oldRect.top) * 10000.0 / zoom;
    }
    else
    {
        const int ow = oldRect.right - oldRect.left, oh = oldRect.bottom - oldRect.top;
        if (ow <= 0 || oh <= 0)
            return;
        const int nw = newRect.right - newRect.left, nh = newRect.bottom - newRect.top;
        sx = oldSX * nw / ow;
        sy = oldSY * nh / oh;
        if (sx < 1 || sy < 1)
            sx = sy = 1.0;
        ox = nw * (oldOX - oldRect.left * 10000 / zoom) / ow + newRect.left * 10000 / zoom;
        oy = nh * (oldOY - oldRect.top * 10000 / zoom) / oh + newRect.top * 10000 / zoom;
    }
    SetPolylineTransform(ox, oy, sx, sy);
    if (Roles::Board().IsPreviewMode())
    {
        if (HDC dc = Roles::Board().GetDrawingDC())
            DrawPolyline(dc, 1);
        SetPolylineTransform(oldOX, oldOY, oldSX, oldSY);
        return;
    }
    const RECT now = {static_cast<LONG>(ox), static_cast<LONG>(oy), static_cast<LONG>(sx), static_cast<LONG>(sy)};
    const RECT before = {static_cast<LONG>(oldOX), static_cast<LONG>(oldOY), static_cast<LONG>(oldSX),
                         static_cast<LONG>(oldSY)};
    RecordUndo(242, "連続直線の移動", figureNumber, now, before);
    UpdatePolylineBounds();
}

void CCanvasFigure::DrawPolyline(HDC dc, int xorMode)
{
    POINT v[POLYLINE_MAX_VERTICES + 1];
    bool closed = false;
    int count = CollectVertices(*this, v, closed);
    if (count == 0 || dc == nullptr)
        return;
    for (int i = 0; i < count; ++i)
    {
        v[i].x -= gnDrawOffsetX;
        v[i].y -= gnDrawOffsetY;
    }
    const int kind = m_record.GetS16(FIG_POLY_KIND);
    const int layer = m_nLayer;
    if (!xorMode)
    {
        for (int i = 0; i < count; ++i)
            SetSharedPoint(v[i].x, v[i].y, i);
        const int width = static_cast<int>(m_record.GetS16(FIG_LINE_WIDTH) * (m_dPolyScaleXF + m_dPolyScaleYF) / 200);
        DrawFigureShape(dc, DbsCIDPolyLine, count, kind, 0, 0, m_record.GetS16(FIG_LINE_TYPE), width,
                        m_record.GetU32(FIG_COLOUR), 0, 0, 0, m_record.GetS32(FIG_LINE_PEN_MODE), layer, 0, nullptr,
                        nullptr, &m_record, 0, 0, 0, m_record.GetS16(FIG_LINE_TRANSPARENCY));
        return;
    }
    if (kind == PolylineCurve || kind == PolylineClosedCurve)
    {
        if (closed && count < FIGURE_SHAPE_POINTS)
            v[count++] = v[0];
        for (int i = 0; i < count; ++i)
            SetSharedPoint(v[i].x, v[i].y, i);
        DrawFigureShape(dc, FigureSmoothCurve, count, 0, 0, 0, 0, 1, 0, 0, 0, 1, R2_NOTXORPEN, layer, 0, nullptr,
                        nullptr, &m_record, 0, 0, 0, 0);
        return;
    }
    if (closed && count > 1)
        v[count++] = v[0];
    for (int i = 0; i + 1 < count; ++i)
        DrawFigureShape(dc, DbsCIDPolyLine, v[i].x, v[i].y, v[i + 1].x, v[i + 1].y, 0, 1, 0, 0, 0, 1, R2_NOTXORPEN,
                        layer, 0, nullptr, nullptr, &m_record, 0, 0, 0, 0);
}

// ---------------------------------------------------------------------------
// Module functions

int HitTestPolylineVertex(POINT point)
{
    const int half = BoardSelectionState.handleSize;
    for (int i = 0; i < gPolylineTool.count; ++i)
    {
        const int x = gPolylineTool.vertices[i][0], y = gPolylineTool.vertices[i][1];
        if (IsEndMarker(x))
            break;
        if (point.x >= x - half && point.x < x + half && point.y >= y - half && point.y < y + half)
        {
            gPolylineTool.current = i;
            return POLYLINE_VERTEX_HANDLE;
        }
    }
    return 0;
}

int PolylineToolEvent(int page, HWND window, int x, int y, int skip, int event)
{
    const bool placing = gPolylineTool.figure >= 0 && gPolylineTool.PolylineInProgress;
    switch (event)
    {
    case PolylineEventPress:
        if (skip)
            break;
        if (!placing)
            StartPolyline(page, window, x, y);
        else
            PressWhilePlacing(page, window, x, y);
        break;
    case PolylineEventMove:
        if (placing)
            MoveWhilePlacing(page, x, y);
        break;
    case PolylineEventFinish:
    case PolylineEventCancel:
        if (placing)
            FinishPolyline(page);
        break;
    default:
        break;
    }
    return 1;
}

bool IsPolylineInProgress()
{
    return gPolylineTool.PolylineInProgress != 0;
}

void ClearPolylineInProgress()
{
    gPolylineTool.PolylineInProgress = 0;
}
