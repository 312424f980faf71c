#include "FigureTool.h"

#include "BoardPaint.h"
#include "BoardValues.h"
#include "CurrentPage.h"
#include "DisplaySelection.h"
#include "FigureRecord.h"
#include "GlobalState.h"
#include "MeasDlg.h"
#include "PageDataManager.h"
#include "PageDrawing.h"
#include "PathRecorder.h"
#include "Roles.h"
#include "SelectionMarkers.h"
#include "ShapeCatalog.h"
#include "SharedSettings.h"
#include "ToolCursors.h"
#include "Trackers.h"
#include "UndoHistory.h"
#include "VextrumDlg.h"
#include "ViewState.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

RECT grcFigureDrag = {0, 0, 0, 0};
RECT grcFigureDragBoard = {0, 0, 0, 0};

namespace {

const int kMinimumFigureSize = 10;
const int kRopCopy = R2_COPYPEN;
const int kRopMask = R2_MASKPEN;

int gnFigureToolState = FigurePhaseIdle;
// The figure made by the current drag, followed until the release.
int gnPlacedFigure = -1;

int CurrentFigureKind()
{
    return gnSettingSlots[SLOT_FIGURE_TYPE] & 0xFFFF;
}

int FigureSubMode()
{
    return gpMainDlg != NULL ? gToolChoice.FigureSubMode : 0;
}

void OrderRect(RECT& r)
{
    if (r.left > r.right)
        std::swap(r.left, r.right);
    if (r.top > r.bottom)
        std::swap(r.top, r.bottom);
}

void RedrawWholeBoard(HWND window)
{
    ::RedrawBoard(window != NULL ? window : ghAnnWnd, true);
}

// The page redrawn into the back buffer and onto the window, so that the
// back buffer holds the page a drag draws over.
void RedrawPage(int page)
{
    if (gpPageDataManager != nullptr)
        gpPageDataManager->RedrawBoard(page, 0, 0);
}

void DrawFiguresIntoWindow(int page, HWND window)
{
    CCanvasFigurePage* figures = MainFigures();
    if (figures == nullptr || window == NULL)
        return;
    HDC dc = ::GetDC(window);
    if (dc == NULL)
        return;
    figures->DrawFigure(page, dc, 0, 1, -1);
    ::ReleaseDC(window, dc);
}

// The path words of a path figure: what the figure path recorder holds, or
// else the outline of the current catalogue shape.
std::vector<int16_t> PathWordsFor(OutlineBuilder fallback)
{
    CPathRecorder& recorder = GetFigurePathRecorder();
    if ((recorder.GetWords() == nullptr || recorder.GetWordCount() == 0) && fallback != nullptr)
    {
        SetOutlineTargetPreview(0);
        fallback();
    }
    const int16_t* words = recorder.GetWords();
    const int count = words != nullptr ? recorder.GetWordCount() : 0;
    return std::vector<int16_t>(words, words + count);
}

OutlineBuilder CurrentShapeOutline()
{
    const ShapeCatalogRow* row = FindShapeByIndex(gnSettingSlots[SLOT_FIGURE_SHAPE_ID]);
    return row != nullptr ? row->buildOutline : nullptr;
}

// The path-figure fields both the path kind and the triangle use.
void FillPathRecord(PageRecord& r, const FigureAttributeRecord& a, const RECT& box, int rop, int subMode)
{
    r.SetS16(FIG_LINE_TYPE, a.lineType);
    r.SetS16(FIG_RECT_LEFT, box.left);
    r.SetS16(FIG_RECT_TOP, box.top);
    r.SetS16(FIG_RECT_RIGHT, box.right);
    r.SetS16(FIG_RECT_BOTTOM, box.bottom);
    r.SetS16(FIG_RECT_WIDTH, a.width);
    r.SetS32(FIG_RECT_PEN_MODE, rop);
    r.SetU32(FIG_RECT2_FILL, static_cast<uint32_t>(a.fillColour));
    r.SetS16(FIG_PATH_FILL_STYLE, a.fillHatch);
    r.SetU8(FIG_PATH_FILL_ONLY, static_cast<uint8_t>(a.shapeFlag));
    r.SetU8(FIG_PATH_FLAG, static_cast<uint8_t>(subMode));
    r.SetS16(FIG_PATH_START_CAP, a.startCap);
    r.SetS16(FIG_PATH_END_CAP, a.endCap);
    r.SetS16(FIG_PATH_TRANSPARENCY, a.transparency);
    r.SetU32(FIG_PATH_HATCH_BACK, static_cast<uint32_t>(a.hatchColour));
    r.SetU8(72, static_cast<uint8_t>(a.flagByte));
}

void FigureToolIdle(int page, int x, int y, int event)
{
    if (event == 1)
    {
        SetFigureCursor();
        StartFigureRubberBand(&gBoardBand, static_cast<uint16_t>(CurrentFigureKind()), x, y, x, y);
        SetFigureToolState(FigurePhasePlacing);
        RedrawPage(page);
    }
    else if (event == 7)
    {
        SetFigureCursor();
    }
}

void FigureToolDrawNew(int page, HWND window, int x, int y, int button, int event)
{
    const int kind = CurrentFigureKind();
    const bool valid = FigureDragGeometry(kMinimumFigureSize, x, y);
    if (event == 1)
    {
        SetFigureCursor();
        StopRubberBand(window, &gBoardBand, TRUE);
        SetFigureToolState(FigurePhaseIdle);
        return;
    }
    if (event != 7)
        return;
    SetFigureCursor();
    if (!button)
        return;
    if (!valid)
    {
        if (FigureSubMode() == 2 && kind == FigurePath)
            return; // a centred figure's band stays where it started
        int ex = x, ey = y;
        if (FigureTraitsOf(static_cast<uint16_t>(kind)).axisLocked)
        {
            const int x0 = static_cast<int>(gBoardBand.startX), y0 = static_cast<int>(gBoardBand.startY);
            if (std::abs(ex - x0) > std::abs(ey - y0))
                ey = y0;
            else
                ex = x0;
        }
        MoveRubberBandEnd(window, &gBoardBand, ex, ey);
        return;
    }

    StopRubberBand(window, &gBoardBand, TRUE);
    CCanvasFigurePage* figures = MainFigures();
    if (figures != nullptr)
        figures->ClearSelectionFlags(page);
    const FigureAttributeRecord attributes = FigureAttributesFromSettings(kind, grcFigureDragBoard);
    AddFigureFromAttributes(page, window, attributes, 1);
    const int n = figures != nullptr ? figures->FindSelected(page, 0) : -1;
    CCanvasFigure* figure = n >= 0 ? figures->GetFigure(page, n) : nullptr;
    if (figure == nullptr || !figure->m_bSelected)
    {
        gnPlacedFigure = -1;
        DrawFiguresIntoWindow(page, window);
        Roles::Board().DeselectAllInWindow(page);
        RedrawWholeBoard(window);
        SetFigureToolState(FigurePhaseIdle);
        return;
    }
    gnPlacedFigure = n;
    SetFigureToolState(FigurePhaseFollowing);
    figures->ClearSelectionFlags(page);
    SetBoardPaintEnabled(0);
    // The figure shows at once, over the page the back buffer holds.
    const RECT r = grcFigureDrag;
    DrawOverBackBuffer(window, [&](HDC dc) {
        figures->PlaceFigure(page, n, dc, r.left, r.top, r.right - r.left, r.bottom - r.top, 0, 0, 0);
    });
}

void FigureToolResizeNew(int page, HWND window, int x, int y, int button, int event)
{
    const int kind = CurrentFigureKind();
    const int minimum = kind == DbsCIDLine || kind == DbsCIDArrowOne || kind == DbsCIDArrowTwo ? 0 : kMinimumFigureSize;
    const bool valid = FigureDragGeometry(minimum, x, y);
    if (event == 1)
    {
        SetBoardPaintEnabled(1);
        SetFigureCursor();
        SetFigureToolState(FigurePhaseIdle);
        gnPlacedFigure = -1;
        Roles::Board().DeselectAllInWindow(page);
        RedrawWholeBoard(window);
        // The measuring dialog goes on with the figure just drawn.
        if (gpMainDlg != NULL)
            gpMainDlg->NotifyMeasureFigure();
        return;
    }
    if (event != 7 || !button || !valid)
        return;
    CCanvasFigurePage* figures = MainFigures();
    if (figures == nullptr || gnPlacedFigure < 0)
        return;
    const RECT r = grcFigureDrag;
    const int n = gnPlacedFigure;
    DrawOverBackBuffer(window, [&](HDC dc) {
        figures->PlaceFigure(page, n, dc, r.left, r.top, r.right - r.left, r.bottom - r.top, 0, 0, 0);
    });
}

} // namespace

int SetFigureToolState(int state)
{
    gnFigureToolState = state;
    return state;
}

int GetFigureToolState()
{
    return gnFigureToolState;
}

void SetFigureCursor()
{
    if (ghToolCursors[9] != NULL)
        ::SetCursor(ghToolCursors[9]);
}

bool FigureDragGeometry(int minimumSize, int& x, int& y)
{
    const int kind = CurrentFigureKind();
    const int subMode = FigureSubMode();
    const int x0 = static_cast<int>(gBoardBand.startX), y0 = static_cast<int>(gBoardBand.startY);
    const int h = std::abs(x - x0), v = std::abs(y - y0);

    int floor = kind == FigurePath && subMode == 1 ? std::max(h, v) : 0;
    const int radius = kind == FigurePath && subMode == 2 ? std::max(h, v) : -100;
    floor = std::max(floor, minimumSize);

    const bool valid = IsLineFigure(static_cast<uint16_t>(kind)) ? (h >= minimumSize || v >= minimumSize)
                                                                 : (h >= minimumSize && v >= minimumSize);
    if (valid)
    {
        if (h < floor)
            x = x < x0 ? x0 - floor : x0 + floor;
        if (v < floor)
            y = y < y0 ? y0 - floor : y0 + floor;
    }
    if (FigureTraitsOf(static_cast<uint16_t>(kind)).axisLocked)
    {
        if (std::abs(y - y0) < std::abs(x - x0))
            y = y0;
        else
            x = x0;
    }

    RECT board = {x0, y0, x, y};
    if (radius != -100)
        board = RECT{x0 - radius, y0 - radius, x0 + radius, y0 + radius};
    if (!IsLineFigure(static_cast<uint16_t>(kind)))
        OrderRect(board);
    grcFigureDrag = RECT{AtHundred(board.left, gnScrollX), AtHundred(board.top, gnScrollY),
                         AtHundred(board.right, gnScrollX), AtHundred(board.bottom, gnScrollY)};
    grcFigureDragBoard =
        RECT{board.left + gnScrollX, board.top + gnScrollY, board.right + gnScrollX, board.bottom + gnScrollY};
    return valid;
}

void FigureTool(int page, HWND window, int x, int y, int button, int event)
{
    x = SnapToGridX(x);
    y = SnapToGridY(y);
    if (CurrentFigureKind() == DbsCIDPolyLine)
    {
        // A release is no press of the polyline tool.
        PolylineToolEvent(page, window, x, y, button ? 0 : 1, event);
        return;
    }
    switch (gnFigureToolState)
    {
    case FigurePhaseIdle:
        FigureToolIdle(page, x, y, event);
        break;
    case FigurePhasePlacing:
        FigureToolDrawNew(page, window, x, y, button, event);
        break;
    case FigurePhaseFollowing:
        FigureToolResizeNew(page, window, x, y, button, event);
        break;
    default:
        break;
    }
}

FigureAttributeRecord FigureAttributesFromSettings(int kind, const RECT& board)
{
    FigureAttributeRecord a = {};
    a.kind = kind;
    a.colour = gnSettingSlots[SLOT_FIGURE_COLOR];
    a.width = gnSettingSlots[SLOT_FIGURE_SIZE];
    a.translucent = gnSettingSlots[SLOT_FIGURE_MAKER];
    a.x1 = board.left;
    a.y1 = board.top;
    a.x2 = board.right;
    a.y2 = board.bottom;
    a.fillColour = gnSettingSlots[SLOT_FIGURE_FILL_COLOR];
    a.shapeFlag = gnSettingSlots[SLOT_FIGURE_FILL];
    if (gpMainDlg != NULL)
    {
        a.lineType = gToolChoice.FigureLineType;
        a.startCap = gToolChoice.FigureStartCap;
        a.endCap = gToolChoice.FigureEndCap;
        a.fillHatch = gToolChoice.FigureFillHatch;
        a.transparency = gToolChoice.FigureTrance;
        a.hatchColour = static_cast<int32_t>(gToolChoice.FigureHatchColor);
    }
    return a;
}

bool AddFigureFromAttributes(int page, HWND, const FigureAttributeRecord& a, int recordUndo)
{
    CCanvasFigurePage* figures = MainFigures();
    const int kind = a.kind & 0xFFFF;
    const int rop = a.translucent != 0 ? kRopMask : kRopCopy;
    const int subMode = FigureSubMode();
    RECT box = {a.x1, a.y1, a.x2, a.y2};

    PageRecord r;
    r.SetTag(static_cast<uint16_t>(kind));
    r.SetS16(2, page);
    r.SetU32(FIG_COLOUR, static_cast<uint32_t>(a.colour));
    r.SetS16(FIG_LAYER, a.attributeWord);
    FigureApplyArgs args;
    args.fromFile = false;
    std::vector<int16_t> words;

    switch (FigureFamilyOf(static_cast<uint16_t>(kind)))
    {
    case FigureFamily::Line:
    case FigureFamily::Polyline:
        r.SetS16(FIG_LINE_TYPE, a.lineType);
        r.SetS16(FIG_LINE_X1, a.x1);
        r.SetS16(FIG_LINE_Y1, a.y1);
        r.SetS16(FIG_LINE_X2, a.x2);
        r.SetS16(FIG_LINE_Y2, a.y2);
        r.SetS16(FIG_LINE_WIDTH, a.width);
        r.SetS32(FIG_LINE_PEN_MODE, rop);
        r.SetS16(FIG_LINE_TRANSPARENCY, a.transparency);
        r.SetU8(42, static_cast<uint8_t>(a.flagByte));
        // The polyline's kind rides in the kind's high word.
        if (kind == DbsCIDPolyLine)
            r.SetS16(FIG_POLY_KIND, (a.kind >> 16) & 0xFFFF);
        break;
    case FigureFamily::Ellipse: {
        OrderRect(box);
        const int rx = (box.right - box.left + 1) / 2, ry = (box.bottom - box.top + 1) / 2;
        r.SetS16(FIG_ELLIPSE_RADIUS_X, rx);
        r.SetS16(FIG_ELLIPSE_RADIUS_Y, ry);
        r.SetS16(FIG_ELLIPSE_CENTRE_X, box.left + rx);
        r.SetS16(FIG_ELLIPSE_CENTRE_Y, box.top + ry);
        r.SetS16(FIG_ELLIPSE_WIDTH, a.width);
        r.SetS32(FIG_ELLIPSE_PEN_MODE, rop);
        if (kind == FigureEllipse2)
        {
            r.SetU32(FIG_ELLIPSE2_FILL, static_cast<uint32_t>(a.colour));
            r.SetU8(44, static_cast<uint8_t>(a.flagByte));
        }
        else
        {
            r.SetU8(40, static_cast<uint8_t>(a.flagByte));
        }
        break;
    }
    case FigureFamily::Rectangle:
        OrderRect(box);
        r.SetS16(FIG_RECT_LEFT, box.left);
        r.SetS16(FIG_RECT_TOP, box.top);
        r.SetS16(FIG_RECT_RIGHT, box.right);
        r.SetS16(FIG_RECT_BOTTOM, box.bottom);
        r.SetS16(FIG_RECT_WIDTH, a.width);
        r.SetS32(FIG_RECT_PEN_MODE, rop);
        if (kind == FigureRectangle2)
        {
            r.SetU32(FIG_RECT2_FILL, static_cast<uint32_t>(a.colour));
            r.SetU8(FIG_PATH_FILL_ONLY, static_cast<uint8_t>(a.shapeFlag));
            r.SetU8(72, static_cast<uint8_t>(a.flagByte));
        }
        else
        {
            r.SetU8(70, static_cast<uint8_t>(a.flagByte));
        }
        break;
    case FigureFamily::Path:
    case FigureFamily::Carried: {
        // A triangle is the catalogue's triangle as a path figure, which the
        // figure code draws, hit-tests and selects; its apex stays at the
        // first point's side.
        OrderRect(box);
        FillPathRecord(r, a, box, rop, subMode);
        if (kind == FigureOpaque40)
        {
            // The recorder's own outline is kept for the path figures.
            CPathRecorder& recorder = GetFigurePathRecorder();
            const int16_t* held = recorder.GetWords();
            const std::vector<int16_t> kept(held, held != nullptr ? held + recorder.GetWordCount() : held);
            recorder.Free();
            words = PathWordsFor(a.y2 < a.y1 ? BuildTriangleDownOutline : BuildEquilateralTriangleOutline);
            recorder.Free();
            if (!kept.empty())
                recorder.Replace(kept.data(), static_cast<int>(kept.size()));
            r.SetTag(FigurePath);
        }
        else
        {
            words = PathWordsFor(CurrentShapeOutline());
        }
        r.SetS16(FIG_PATH_WORD_COUNT, static_cast<int>(words.size()));
        r.SetU32(FIG_PATH_PAYLOAD_LENGTH, GetPaddedPayloadLength(2u * static_cast<uint32_t>(words.size())));
        args.payload = words.empty() ? nullptr : words.data();
        args.payloadSize = static_cast<uint32_t>(2 * words.size());
        break;
    }
    default:
        return false;
    }

    if (figures == nullptr)
        return false;
    args.groupNumber = Roles::Board().NewGroupNumber(page);
    const int n = figures->AddFigure(page, r, args);
    if (n >= 0 && recordUndo)
        RecordUndo(ToolFigure, "図形追加", n, RECT{-1, 0, 0, 0}, RECT{0, 0, 0, 0});
    return true;
}

void DrawOverBackBuffer(HWND window, const std::function<void(HDC)>& draw)
{
    const BoardBufferLayer& back = BoardBuffers.back;
    const BoardBufferLayer& second = BoardBuffers.second;
    if (window == NULL || back.dc == NULL || back.bitmap == NULL || second.dc == NULL || second.bitmap == NULL)
        return;
    HGDIOBJ oldBack = ::SelectObject(back.dc, back.bitmap);
    HGDIOBJ oldSecond = ::SelectObject(second.dc, second.bitmap);
    ::BitBlt(second.dc, 0, 0, gnBoardWidth, gnBoardHeight, back.dc, 0, 0, SRCCOPY);
    draw(second.dc);
    if (HDC dc = ::GetDC(window))
    {
        ::BitBlt(dc, 0, 0, gnBoardWidth, gnBoardHeight, second.dc, 0, 0, SRCCOPY);
        ::ReleaseDC(window, dc);
    }
    ::SelectObject(second.dc, oldSecond);
    ::SelectObject(back.dc, oldBack);
}
