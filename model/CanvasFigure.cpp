// The figure object: applying and writing its record, selection, removal,
// bounds, extent and selection marks. The hit test is in CanvasFigureHitTest.cpp.
#include "CanvasFigure.h"

#include "BoardValues.h"
#include "CurrentPage.h"
#include "FigureDrawing.h"
#include "GlobalState.h"
#include "MathConstants.h"
#include "PageDataManager.h"
#include "PathHelpers.h"
#include "PolylineFigure.h"
#include "RectFitting.h"
#include "Roles.h"
#include "SelectionMarkers.h"
#include "ViewState.h"

#include <algorithm>
#include <cmath>
#include <cstring>

FigureMeasureValues gFigureMeasure = {0, 0};

namespace {

int gnFigureSequence = 0;

bool LayerMaskPasses(int mask, int layer)
{
    return mask <= 0 || layer <= 0 || (mask & layer) != 0;
}

// A record coordinate at the given zoom divisor, back at 100 %.
int Unzoom(int value, int divisor)
{
    return ScaleByZoom(value * 100 / divisor, 0);
}

void OffsetPasted(int16_t& x1, int16_t& y1, int16_t& x2, int16_t& y2)
{
    Roles::Board().OffsetPastedRect(&x1, &y1, &x2, &y2, 0);
}

} // namespace

int NextFigureSequence()
{
    return ++gnFigureSequence;
}

CCanvasFigure::CCanvasFigure()
    : m_pNext(nullptr), m_nInitCount(0), m_nZOrder(0), m_recordExtra(0), m_bExists(0), m_nRemovalStamp(-1), m_nLayer(0),
      m_hPayload(nullptr), m_nBounds{0, 0, 0, 0}, m_bMarkDrawn(0), m_bGroupSelected(0), m_bGroupMarked(0),
      m_bTextBoxReset(0), m_nSequence(0), m_nGroupNumber(0), m_dBoundsF{0, 0, 0, 0}, m_dFrameWidthF(0),
      m_dFrameHeightF(0), m_dWidthF(0), m_dPolyOffsetXF(0), m_dPolyOffsetYF(0), m_dPolyScaleXF(100.0),
      m_dPolyScaleYF(100.0), m_nMeasureRole(0), m_bMeasureBase(0), m_bLocked(0), m_nDirty1(0), m_nDirty2(0),
      m_nDirty3(0), m_nStickyInkGroupNew(0), m_bSelected(0)
{
}

CCanvasFigure::~CCanvasFigure()
{
    if (m_hPayload != nullptr)
        GlobalFree(m_hPayload);
}

// ---------------------------------------------------------------------------
// Applying a record

bool CCanvasFigure::TakeText(const FigureApplyArgs& args, HGLOBAL& block, uint32_t& blockSize) const
{
    // The text is bounded by what the caller has and by what the record names;
    // the block keeps 16 zero bytes behind it, so it always ends in a NUL.
    uint32_t n = args.payload != nullptr ? args.payloadSize : 0;
    const int32_t named = m_record.GetS32(FIG_TEXT_PAYLOAD_LENGTH);
    if (named >= 0 && static_cast<uint32_t>(named) < n)
        n = static_cast<uint32_t>(named);
    if (n == 0)
        return false;
    const char* source = static_cast<const char*>(args.payload);
    if (source[0] == '\0')
        return false;
    blockSize = n + 16;
    block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, blockSize);
    if (block == nullptr)
        return false;
    void* p = GlobalLock(block);
    if (p == nullptr)
    {
        GlobalFree(block);
        block = nullptr;
        return false;
    }
    std::memcpy(p, source, n);
    GlobalUnlock(block);
    return true;
}

bool CCanvasFigure::MeasureText(const char* text, int& width, int& height) const
{
    LOGFONT lf;
    char face[FIG_TEXT_FACE_SIZE + 1];
    m_record.GetText(FIG_TEXT_FACE, FIG_TEXT_FACE_SIZE, face, sizeof(face));
    MakeLogFontForFace(lf, face);
    lf.lfHeight = -std::abs(ScaleByZoom(m_record.GetS16(FIG_TEXT_FONT_HEIGHT), 0));
    lf.lfWidth = 0;
    lf.lfWeight = m_record.GetS32(FIG_TEXT_WEIGHT);
    lf.lfItalic = m_record.GetU8(FIG_TEXT_ITALIC);
    lf.lfUnderline = m_record.GetU8(FIG_TEXT_UNDERLINE);
    lf.lfStrikeOut = m_record.GetU8(FIG_TEXT_STRIKE_OUT);

    HWND window = Roles::Board().GetBoardWindow();
    HDC dc = GetDC(window);
    if (dc == nullptr)
        return false;
    HFONT font = CreateFontIndirectA(&lf);
    HGDIOBJ old = font != nullptr ? SelectObject(dc, font) : nullptr;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, m_record.GetU32(FIG_COLOUR));
    SetROP2(dc, m_record.GetS32(FIG_TEXT_PEN_MODE) > 0 ? m_record.GetS32(FIG_TEXT_PEN_MODE) : R2_COPYPEN);
    SIZE size = {0, 0};
    const BOOL ok = GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &size);
    if (old != nullptr)
        SelectObject(dc, old);
    if (font != nullptr)
        DeleteObject(font);
    ReleaseDC(window, dc);
    width = size.cx;
    height = size.cy;
    return ok != FALSE;
}

// A line's ends or a rectangle's corners: taken back to 100 %, moved when
// pasted, and made the bounds; the pen width from its field.
void CCanvasFigure::ApplyCorners(const FigureApplyArgs& args, int divisor, int x1Field, int y1Field, int x2Field,
                                 int y2Field, int widthField)
{
    int16_t x1 = static_cast<int16_t>(Unzoom(m_record.GetS16(x1Field), divisor));
    int16_t y1 = static_cast<int16_t>(Unzoom(m_record.GetS16(y1Field), divisor));
    int16_t x2 = static_cast<int16_t>(Unzoom(m_record.GetS16(x2Field), divisor));
    int16_t y2 = static_cast<int16_t>(Unzoom(m_record.GetS16(y2Field), divisor));
    if (args.pasted)
        OffsetPasted(x1, y1, x2, y2);
    m_record.SetS16(x1Field, x1);
    m_record.SetS16(y1Field, y1);
    m_record.SetS16(x2Field, x2);
    m_record.SetS16(y2Field, y2);
    m_nBounds[0] = x1;
    m_nBounds[1] = y1;
    m_nBounds[2] = x2;
    m_nBounds[3] = y2;
    m_dWidthF = m_record.GetS16(widthField);
}

void CCanvasFigure::ApplyLine(const FigureApplyArgs& args, int divisor)
{
    ApplyCorners(args, divisor, FIG_LINE_X1, FIG_LINE_Y1, FIG_LINE_X2, FIG_LINE_Y2, FIG_LINE_WIDTH);

    if (!args.fromFile)
    {
        m_nMeasureRole = args.takeMeasureRole ? m_record.GetS16(FIG_LINE_MEASURE_ROLE) : 0;
        if (gFigureMeasure.baseRequested)
        {
            m_nMeasureRole = 100;
            gFigureMeasure.baseRequested = 0;
        }
        else if (gFigureMeasure.mode == 10)
        {
            m_nMeasureRole = 10;
        }
        m_record.SetS16(FIG_LINE_MEASURE_ROLE, m_nMeasureRole);
    }
    else
    {
        m_nMeasureRole = m_record.GetS16(FIG_LINE_MEASURE_ROLE);
    }
    m_bMeasureBase = m_nMeasureRole == 100 ? 1 : 0;

    if (GetTag() == DbsCIDPolyLine)
    {
        // Vertex slots come from the record's payload, or for a figure the
        // polyline tool starts, from the tool's list; a short payload leaves
        // the rest of the slots empty.
        const bool fromRecord = args.fromFile || args.payload != nullptr;
        if (CreateVertexBlock(args.payload, args.payloadSize, fromRecord, gnZoomPercent, args.pasted))
            UpdatePolylineBounds();
    }
}

void CCanvasFigure::ApplyEllipse(const FigureApplyArgs& args, int divisor)
{
    int rx = Unzoom(m_record.GetS16(FIG_ELLIPSE_RADIUS_X), divisor);
    int ry = Unzoom(m_record.GetS16(FIG_ELLIPSE_RADIUS_Y), divisor);
    int cx = Unzoom(m_record.GetS16(FIG_ELLIPSE_CENTRE_X), divisor);
    int cy = Unzoom(m_record.GetS16(FIG_ELLIPSE_CENTRE_Y), divisor);
    if (args.pasted)
    {
        int16_t l = static_cast<int16_t>(cx - rx), t = static_cast<int16_t>(cy - ry);
        int16_t r = static_cast<int16_t>(cx + rx), b = static_cast<int16_t>(cy + ry);
        OffsetPasted(l, t, r, b);
        rx = (r - l) / 2;
        ry = (b - t) / 2;
        cx = l + rx;
        cy = t + ry;
    }
    m_record.SetS16(FIG_ELLIPSE_RADIUS_X, rx);
    m_record.SetS16(FIG_ELLIPSE_RADIUS_Y, ry);
    m_record.SetS16(FIG_ELLIPSE_CENTRE_X, cx);
    m_record.SetS16(FIG_ELLIPSE_CENTRE_Y, cy);
    m_nBounds[0] = cx - rx;
    m_nBounds[1] = cy - ry;
    m_nBounds[2] = cx + rx;
    m_nBounds[3] = cy + ry;
    m_dWidthF = m_record.GetS16(FIG_ELLIPSE_WIDTH);
}

int CCanvasFigure::LoadPathWords(const void* source, bool fromRecord, int count, int sourceBytes)
{
    if (GetTag() != FigurePath)
        return 0;
    const int loaded =
        fromRecord ? m_pathBlock.LoadFromPayload(source, sourceBytes, count) : m_pathBlock.LoadFromRecorder();
    if (fromRecord && loaded != count)
        m_pathBlock.Free();
    m_record.SetS16(FIG_PATH_WORD_COUNT, static_cast<int16_t>(m_pathBlock.GetCount()));
    return m_pathBlock.GetCount();
}

bool CCanvasFigure::CopyPathToRecorder() const
{
    return GetTag() == FigurePath && m_pathBlock.CopyToRecorder();
}

void CCanvasFigure::ApplyRectangle(const FigureApplyArgs& args, int divisor)
{
    ApplyCorners(args, divisor, FIG_RECT_LEFT, FIG_RECT_TOP, FIG_RECT_RIGHT, FIG_RECT_BOTTOM, FIG_RECT_WIDTH);

    if (GetTag() != FigurePath)
        return;
    // The word count is bounded by the payload; a count the payload cannot
    // hold leaves the shape without a path.
    const int count = m_record.GetS16(FIG_PATH_WORD_COUNT);
    const int bytes =
        args.payload != nullptr ? static_cast<int>(args.payloadSize < 0x7FFFFFF0u ? args.payloadSize : 0x7FFFFFF0u) : 0;
    // A tool record without words of its own takes the outline just recorded.
    if (args.payload == nullptr && !args.fromFile)
        LoadPathWords(nullptr, false, 0, 0);
    else
        LoadPathWords(args.payload, true, count, bytes);
    if (args.keepFrameSize)
    {
        m_record.SetS16(FIG_PATH_FRAME_WIDTH, ScaleByZoom(m_record.GetS16(FIG_PATH_FRAME_WIDTH), 0));
        m_record.SetS16(FIG_PATH_FRAME_HEIGHT, ScaleByZoom(m_record.GetS16(FIG_PATH_FRAME_HEIGHT), 0));
    }
    else
    {
        m_record.SetS16(FIG_PATH_ANGLE, 0);
        m_record.SetS16(FIG_PATH_FRAME_WIDTH, std::abs(m_nBounds[2] - m_nBounds[0]));
        m_record.SetS16(FIG_PATH_FRAME_HEIGHT, std::abs(m_nBounds[3] - m_nBounds[1]));
    }
    m_dFrameWidthF = m_record.GetS16(FIG_PATH_FRAME_WIDTH);
    m_dFrameHeightF = m_record.GetS16(FIG_PATH_FRAME_HEIGHT);
}

int CCanvasFigure::ApplyText(const FigureApplyArgs& args, int divisor)
{
    HGLOBAL block = nullptr;
    uint32_t blockSize = 0;
    if (!TakeText(args, block, blockSize))
        return 0;
    if (m_hPayload != nullptr)
        GlobalFree(m_hPayload);
    m_hPayload = block;

    if (GetTag() == FigureText)
    {
        int width = 0, height = 0;
        if (const char* text = static_cast<const char*>(GlobalLock(m_hPayload)))
        {
            MeasureText(text, width, height);
            GlobalUnlock(m_hPayload);
        }
        int left = m_record.GetS16(FIG_TEXT_LEFT);
        int top = m_record.GetS16(FIG_TEXT_TOP);
        if (!args.fromFile && !args.keepTextPosition)
        {
            left -= (gnZoomPercent * width / 100) / 2;
            top -= (gnZoomPercent * height / 100) / 2;
        }
        int16_t l = static_cast<int16_t>(Unzoom(left, divisor));
        int16_t t = static_cast<int16_t>(Unzoom(top, divisor));
        int16_t r = static_cast<int16_t>(l + width);
        int16_t b = static_cast<int16_t>(t + height);
        if (args.pasted)
            OffsetPasted(l, t, r, b);
        m_record.SetS16(FIG_TEXT_LEFT, l);
        m_record.SetS16(FIG_TEXT_TOP, t);
        m_record.SetS16(FIG_TEXT_RIGHT, r);
        m_record.SetS16(FIG_TEXT_BOTTOM, b);
    }
    else
    {
        m_record.SetS16(FIG_TEXT_FONT_HEIGHT, Unzoom(m_record.GetS16(FIG_TEXT_FONT_HEIGHT), divisor));
        const int group = m_record.GetS16(FIG_TEXT_STICKY_INK_GROUP);
        m_nStickyInkGroupNew = Roles::Board().RemapStickyGroup(group, args.pasted ? 1 : 0, 0);
        int16_t l = static_cast<int16_t>(Unzoom(m_record.GetS16(FIG_TEXT_LEFT), divisor));
        int16_t t = static_cast<int16_t>(Unzoom(m_record.GetS16(FIG_TEXT_TOP), divisor));
        int16_t r = static_cast<int16_t>(Unzoom(m_record.GetS16(FIG_TEXT_RIGHT), divisor));
        int16_t b = static_cast<int16_t>(Unzoom(m_record.GetS16(FIG_TEXT_BOTTOM), divisor));
        int leaderX = Unzoom(m_record.GetS32(FIG_TEXT_LEADER_X), divisor);
        int leaderY = Unzoom(m_record.GetS32(FIG_TEXT_LEADER_Y), divisor);
        if (args.pasted)
        {
            const int oldL = l, oldT = t;
            OffsetPasted(l, t, r, b);
            leaderX += l - oldL;
            leaderY += t - oldT;
            if (gpPageDataManager != nullptr)
                m_record.SetS16(FIG_TEXT_LEADER_PICTURE, gpPageDataManager->m_pImages->GetCalloutIdAt(
                                                             GetPageNumber(), Zoom(leaderX), Zoom(leaderY)));
        }
        m_record.SetS16(FIG_TEXT_LEFT, l);
        m_record.SetS16(FIG_TEXT_TOP, t);
        m_record.SetS16(FIG_TEXT_RIGHT, r);
        m_record.SetS16(FIG_TEXT_BOTTOM, b);
        m_record.SetS32(FIG_TEXT_LEADER_X, leaderX);
        m_record.SetS32(FIG_TEXT_LEADER_Y, leaderY);
        m_bTextBoxReset = 1;
    }
    m_nBounds[0] = m_record.GetS16(FIG_TEXT_LEFT);
    m_nBounds[1] = m_record.GetS16(FIG_TEXT_TOP);
    m_nBounds[2] = m_record.GetS16(FIG_TEXT_RIGHT);
    m_nBounds[3] = m_record.GetS16(FIG_TEXT_BOTTOM);
    m_dWidthF = m_record.GetS16(FIG_TEXT_FONT_HEIGHT);
    if (args.fromFile && !args.pasted && !args.keepTextPosition)
    {
        m_nZOrder = m_record.GetS16(FIG_TEXT_ZORDER);
        m_bLocked = m_record.GetU8(FIG_TEXT_LOCKED);
    }
    return 1;
}

int CCanvasFigure::ApplyRecord(const PageRecord& record, const FigureApplyArgs& args)
{
    const uint16_t tag = record.GetTag();
    const int divisor = args.fromFile || gnZoomPercent <= 0 ? 100 : gnZoomPercent;

    // A text figure without text changes nothing: the record is tried on a
    // copy first.
    PageRecord previous = m_record;
    m_record = record;
    if (IsTextFigure(tag))
    {
        const int savedZ = m_nZOrder;
        const uint8_t savedLocked = m_bLocked;
        m_nZOrder = 0;
        if (ApplyText(args, divisor) == 0)
        {
            m_record = previous;
            m_nZOrder = savedZ;
            m_bLocked = savedLocked;
            return 0;
        }
    }
    else
    {
        m_nZOrder = 0;
    }
    m_recordExtra = 0;
    m_nSequence = args.sequence < 0 ? NextFigureSequence() : args.sequence;
    m_nGroupNumber = args.groupNumber;
    m_nMeasureRole = args.fromFile ? 0 : gFigureMeasure.mode;
    m_bMeasureBase = 0;

    FigureLayout layout;
    const bool known = GetFigureLayout(tag, layout) && tag != FigureOpaque40;
    m_nLayer = known ? m_record.GetS16(FIG_LAYER) : 0;
    if (!known)
    {
        m_nBounds[0] = m_nBounds[1] = m_nBounds[2] = m_nBounds[3] = 0;
    }
    else if (IsLineFigure(tag))
    {
        ApplyLine(args, divisor);
    }
    else if (tag == FigureEllipse || tag == FigureEllipse2)
    {
        ApplyEllipse(args, divisor);
    }
    else if (tag == FigureRectangle || tag == FigureRectangle2 || tag == FigurePath)
    {
        ApplyRectangle(args, divisor);
    }
    if (known && !IsTextFigure(tag) && args.fromFile && !args.pasted)
    {
        m_nZOrder = m_record.GetS16(layout.zOrderOffset);
        m_bLocked = m_record.GetU8(layout.lockedOffset);
    }

    for (int i = 0; i < 4; ++i)
        m_dBoundsF[i] = m_nBounds[i];
    if (args.pasted)
    {
        m_nLayer = BoardSelectionState.activeLayerMask;
        m_record.SetS16(FIG_LAYER, m_nLayer);
    }
    m_bExists = 1;
    SetSelected(1);
    ++m_nInitCount;
    SetDirty();
    m_nRemovalStamp = 0;
    return 1;
}

// ---------------------------------------------------------------------------
// Writing a record

bool CCanvasFigure::WriteRecord(CFile* file, CFile* stream, int selectionOnly, int groupBase) const
{
    if (!HoldsRecord() || m_bExists == 0 || (selectionOnly && !m_bSelected))
        return false;
    const uint16_t tag = GetTag();
    FigureLayout layout;
    if (!GetFigureLayout(tag, layout))
        return false;
    CFile* target = selectionOnly ? stream : file;
    if (target == nullptr)
        return false;

    PageRecord out;
    std::memcpy(out.bytes, m_record.bytes, layout.recordLength);
    out.SetS16(layout.zOrderOffset, m_nZOrder);
    if (layout.lockedOffset >= 0)
        out.SetU8(layout.lockedOffset, m_bLocked);
    int group = m_nGroupNumber;
    if (selectionOnly && group != 0)
        group += groupBase;
    out.SetS16(FIG_GROUP, group);

    HGLOBAL lockedBlock = nullptr;
    const void* content = nullptr;
    uint32_t contentLength = 0;
    if (tag == DbsCIDPolyLine)
    {
        out.SetS32(FIG_POLY_OFFSET_X, static_cast<int32_t>(m_dPolyOffsetXF));
        out.SetS32(FIG_POLY_OFFSET_Y, static_cast<int32_t>(m_dPolyOffsetYF));
        out.SetS16(FIG_POLY_SCALE_X, static_cast<int>(m_dPolyScaleXF));
        out.SetS16(FIG_POLY_SCALE_Y, static_cast<int>(m_dPolyScaleYF));
        if (m_hPayload != nullptr && (content = GlobalLock(m_hPayload)) != nullptr)
        {
            lockedBlock = m_hPayload;
            contentLength = FIGURE_POLYLINE_PAYLOAD;
        }
    }
    else if (IsTextFigure(tag))
    {
        const char* text = m_hPayload != nullptr ? static_cast<const char*>(GlobalLock(m_hPayload)) : nullptr;
        if (text == nullptr)
            return false;
        lockedBlock = m_hPayload;
        const SIZE_T blockSize = GlobalSize(m_hPayload);
        const uint32_t length = static_cast<uint32_t>(strnlen(text, blockSize > 0 ? blockSize - 1 : 0));
        content = text;
        contentLength = length + 1;
        out.SetS32(FIG_TEXT_LENGTH, static_cast<int32_t>(contentLength));
        out.SetU32(FIG_TEXT_PAYLOAD_LENGTH, GetPaddedPayloadLength(contentLength));
    }
    else if (tag == FigurePath)
    {
        const int count = m_pathBlock.GetCount();
        out.SetS16(FIG_PATH_WORD_COUNT, count);
        out.SetU32(FIG_PATH_PAYLOAD_LENGTH, GetPaddedPayloadLength(2u * static_cast<uint32_t>(count)));
        if (count > 0)
        {
            content = m_pathBlock.Lock();
            contentLength = content != nullptr ? 2u * static_cast<uint32_t>(count) : 0;
        }
    }

    bool written = false;
    auto release = [&]() {
        if (lockedBlock != nullptr)
            GlobalUnlock(lockedBlock);
        if (tag == FigurePath && content != nullptr)
            m_pathBlock.Unlock();
    };
    if (selectionOnly)
    {
        try
        {
            written = WritePageRecord(*target, out, content, contentLength);
        }
        catch (CException* e)
        {
            e->Delete();
            written = false;
        }
    }
    else
    {
        try
        {
            written = WritePageRecord(*target, out, content, contentLength);
        }
        catch (...)
        {
            release();
            throw;
        }
    }
    release();
    return written;
}

// ---------------------------------------------------------------------------
// Selection, removal and state

bool CCanvasFigure::PassesLayerMasks() const
{
    return LayerMaskPasses(BoardSelectionState.visibleLayerMask, m_nLayer) &&
           LayerMaskPasses(BoardSelectionState.activeLayerMask, m_nLayer);
}

int CCanvasFigure::SetSelected(int select)
{
    m_bSelected = 0;
    if (select && m_bExists)
    {
        if (m_nLayer == -1)
            return -1;
        if (PassesLayerMasks())
            m_bSelected = 1;
    }
    return m_nLayer;
}

int CCanvasFigure::GetStickyContext() const
{
    if (GetTag() != FigureTextBox)
        return 0;
    return m_record.GetU8(FIG_TEXT_STICKY_STATE) == 2 ? 0 : m_nStickyInkGroupNew;
}

bool CCanvasFigure::IsActive() const
{
    return HoldsRecord() && m_bExists == 1 && GetStickyContext() == BoardStickyState.editingStickyId &&
           PassesLayerMasks();
}

void CCanvasFigure::ClearSelectionFlags()
{
    m_bSelected = 0;
    m_bMarkDrawn = 0;
    m_bGroupSelected = 0;
    m_bGroupMarked = 0;
}

void CCanvasFigure::Restore(int select)
{
    m_bExists = 1;
    ClearSelectionFlags();
    m_bSelected = select ? 1 : 0;
    SetDirty();
}

void CCanvasFigure::Remove()
{
    m_bExists = 0;
    ClearSelectionFlags();
    SetDirty();
}

int CCanvasFigure::RemoveIfMatching(int stamp, HDC dc, int clearMarksOnly, int layerMode, int layerFilter,
                                    int selectedOnly)
{
    if ((layerMode == 0 && m_nLayer == -1) || (layerMode == 1 && m_nLayer != -1))
        return 0;
    if (IsEmptyOrRemoved() || m_nRemovalStamp < 0)
        return 0;
    if (selectedOnly && (!m_bSelected || m_bLocked))
        return 0;
    if (GetStickyContext() != BoardStickyState.editingStickyId)
        return 0;
    if (layerFilter != 0 ? TestFlagBit(m_nLayer, layerFilter) < 0
                         : !LayerMaskPasses(BoardSelectionState.activeLayerMask, m_nLayer))
        return 0;
    SetDirty();
    if (!clearMarksOnly && m_bSelected)
        EraseSelectionMark(dc, 1);
    ClearSelectionFlags();
    m_nRemovalStamp = stamp;
    m_bExists = 0;
    return 1;
}

void CCanvasFigure::SetExistsByStamp(int stamp, int exists)
{
    if (m_nRemovalStamp != stamp)
        return;
    m_bExists = exists;
    ClearSelectionFlags();
    SetDirty();
}

int CCanvasFigure::QueryStickyNote(int query)
{
    if (GetTag() != FigureTextBox)
        return 0;
    const int state = m_record.GetU8(FIG_TEXT_STICKY_STATE);
    const int group = m_nStickyInkGroupNew;
    switch (query)
    {
    case 0:
        return state == 2 ? 0 : group;
    case 1:
        return group;
    case 2:
        return state == 2 ? group : 0;
    case 3:
        if (state != 3)
            return 0;
        m_record.SetU8(FIG_TEXT_STICKY_STATE, 2);
        return group;
    case 4:
        if (state != 2)
            return 0;
        m_record.SetU8(FIG_TEXT_STICKY_STATE, 3);
        return group;
    case 5:
        return state == 2 || state == 3 ? group : 0;
    default:
        return 0;
    }
}

// ---------------------------------------------------------------------------
// Queries

void CCanvasFigure::GetBounds(RECT& rect, int mode) const
{
    if (mode == 0)
        rect = RECT{Zoom(m_nBounds[0]), Zoom(m_nBounds[1]), Zoom(m_nBounds[2]), Zoom(m_nBounds[3])};
    else if (mode == 1)
        rect = RECT{m_nBounds[0], m_nBounds[1], m_nBounds[2], m_nBounds[3]};
}

int CCanvasFigure::AddToExtent(int& left, int& top, int& right, int& bottom, int margin, int mode) const
{
    (void)margin;
    if (!HoldsRecord() || m_bExists == 0 || !LayerMaskPasses(BoardSelectionState.visibleLayerMask, m_nLayer))
        return 0;
    if (mode == 1 && !m_bSelected)
        return 0;
    const uint16_t tag = GetTag();
    const int width = static_cast<int>(m_dWidthF);
    const int* b = m_nBounds;
    if (IsTextFigure(tag))
    {
        const int frame = tag == FigureTextBox ? m_record.GetU8(FIG_TEXT_FRAME_WIDTH) : 0;
        GrowRectByPoint(b[0], b[1], left, top, right, bottom, frame, true);
        GrowRectByPoint(b[2], b[3], left, top, right, bottom, frame, true);
        if (m_record.GetU8(FIG_TEXT_LEADER_WIDTH) > 0)
            GrowRectByPoint(m_record.GetS32(FIG_TEXT_LEADER_X), m_record.GetS32(FIG_TEXT_LEADER_Y), left, top, right,
                            bottom, frame, true);
        return 1;
    }
    if (tag == FigurePath && m_record.GetS16(FIG_PATH_ANGLE) > 0)
    {
        const double angle = m_record.GetS16(FIG_PATH_ANGLE) * kPi / 180.0;
        const double cx = (b[0] + b[2]) / 2.0, cy = (b[1] + b[3]) / 2.0;
        const double hw = m_dFrameWidthF / 2.0, hh = m_dFrameHeightF / 2.0;
        const double c = std::cos(angle), s = std::sin(angle);
        const double corners[4][2] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
        for (const auto& p : corners)
        {
            // Counter-clockwise on the screen, where y grows downwards.
            const int x = static_cast<int>(std::lround(cx + p[0] * c + p[1] * s));
            const int y = static_cast<int>(std::lround(cy - p[0] * s + p[1] * c));
            GrowRectByPoint(x, y, left, top, right, bottom, width, true);
        }
        return 1;
    }
    if (!IsFigureTag(tag) || tag == FigureOpaque40)
        return 0;
    GrowRectByPoint(b[0], b[1], left, top, right, bottom, width, true);
    GrowRectByPoint(b[2], b[3], left, top, right, bottom, width, true);
    return 1;
}

uint16_t CCanvasFigure::GetTagIfActiveLayer() const
{
    return LayerMaskPasses(BoardSelectionState.activeLayerMask, m_nLayer) ? GetTag() : 0;
}

uint16_t CCanvasFigure::GetSelectedTag() const
{
    return m_bSelected ? GetTag() : 0;
}

int CCanvasFigure::GetShapeKey() const
{
    FigureLayout layout;
    if (!GetFigureLayout(GetTag(), layout) || layout.shapeKeyOffset < 0)
        return 0;
    return m_record.GetS16(layout.shapeKeyOffset);
}

void CCanvasFigure::GetLeaderEnd(POINT& point) const
{
    if (IsTextFigure(GetTag()) && m_record.GetU8(FIG_TEXT_LEADER_WIDTH) > 0)
        point = POINT{Zoom(m_record.GetS32(FIG_TEXT_LEADER_X)), Zoom(m_record.GetS32(FIG_TEXT_LEADER_Y))};
    else
        point = POINT{-1000, -1000};
}

int CCanvasFigure::GetRotation(int& width, int& height) const
{
    if (!m_bSelected || GetTag() != FigurePath)
        return -1;
    width = Zoom(static_cast<int>(m_dFrameWidthF));
    height = Zoom(static_cast<int>(m_dFrameHeightF));
    return m_record.GetS16(FIG_PATH_ANGLE);
}

void CCanvasFigure::SetLeaderPicture(int calloutId)
{
    if (IsTextFigure(GetTag()))
        m_record.SetS16(FIG_TEXT_LEADER_PICTURE, calloutId);
}

const char* CCanvasFigure::LockText() const
{
    if (!IsTextFigure(GetTag()) || m_hPayload == nullptr)
        return "";
    const char* text = static_cast<const char*>(GlobalLock(m_hPayload));
    return text != nullptr ? text : "";
}

void CCanvasFigure::UnlockText() const
{
    if (IsTextFigure(GetTag()) && m_hPayload != nullptr)
        GlobalUnlock(m_hPayload);
}

// ---------------------------------------------------------------------------
// Selection marks

void CCanvasFigure::DrawMark(HDC dc) const
{
    RECT r;
    GetBounds(r, 0);
    const uint16_t tag = GetTag();
    if (tag == DbsCIDPolyLine)
    {
        DrawVertexMarks(dc); // the polyline shows its vertex marks instead
        return;
    }
    if (IsLineFigure(tag))
    {
        DrawXorLineEndMarkers(dc, r.left, r.top, r.right, r.bottom);
        return;
    }
    POINT leader;
    GetLeaderEnd(leader);
    const int handles = IsTextFigure(tag) ? m_record.GetU8(FIG_TEXT_HANDLE_STYLE) : 0;
    DrawXorSelectionFrame(dc, std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
                          std::max(r.top, r.bottom), leader.x, leader.y, 0, handles);
}

void CCanvasFigure::DrawSelectionMark(HDC dc)
{
    if (!m_bSelected)
        return;
    if (m_bMarkDrawn)
        EraseSelectionMark(dc, 1);
    DrawMark(dc);
    m_bMarkDrawn = 1;
}

void CCanvasFigure::EraseSelectionMark(HDC dc, int erase)
{
    if (erase && m_bMarkDrawn && dc != nullptr)
        DrawMark(dc);
    m_bMarkDrawn = 0;
}

void CCanvasFigure::Deselect(HDC dc)
{
    EraseSelectionMark(dc, 1);
    m_bSelected = 0;
    m_bGroupSelected = 0;
    m_bGroupMarked = 0;
}
