#include "SelectionMarkers.h"

#include "GlobalState.h"
#include "PageDataManager.h"
#include "PathHelpers.h"
#include "Roles.h"
#include "SectionLoaders.h"
#include "TurnedSelectionFrame.h"
#include "ViewState.h"

#include <algorithm>
#include <cstring>
#include <optional>

XorMarkerParams gXorMarkerParams = {0xFF00FF, 13, "MS UI Gothic", 14, 10};
RECT grcSelectionLabel = {0, 0, 0, 0};
int gnSelectionLabelNoteId = 0;

namespace {

const int kPositionMarkerHalf = 15;

// The DC's raster operation, pen and brush, put back when this goes.
class SavedDrawState
{
public:
    explicit SavedDrawState(HDC dc)
        : dc_(dc), rop_(SetROP2(dc, R2_XORPEN)), pen_(static_cast<HPEN>(GetCurrentObject(dc, OBJ_PEN))),
          brush_(static_cast<HBRUSH>(GetCurrentObject(dc, OBJ_BRUSH)))
    {
    }
    ~SavedDrawState()
    {
        SelectObject(dc_, pen_);
        SelectObject(dc_, brush_);
        SetROP2(dc_, rop_);
    }
    SavedDrawState(const SavedDrawState&) = delete;
    SavedDrawState& operator=(const SavedDrawState&) = delete;

private:
    HDC dc_;
    int rop_;
    HPEN pen_;
    HBRUSH brush_;
};

// The turned frame of a turnable selection; for any other the frame is only
// remembered as the plain rectangle that its outline then follows.
int DrawTurnedFrame(HDC dc, const RECT& frame, int feedback, int noHandles, int handleHalf)
{
    return DrawRotatedSelectionFrame(dc, frame.left, frame.top, frame.right, frame.bottom, feedback, noHandles, 0,
                                     handleHalf, 0);
}

bool IsSelectionLocked(int page)
{
    return gpPageDataManager != nullptr && gpPageDataManager->IsSelectionLocked(page);
}

int SelectedStickyNoteId(int page)
{
    if (gpPageDataManager == nullptr || gpPageDataManager->m_pFigures == nullptr)
        return 0;
    return gpPageDataManager->m_pFigures->GetSelectedStickyNoteId(page);
}

int GridStep()
{
    if (gnGraphPaper > 0 && gnGraphPaperAttach != 0)
        return gnGraphPaper * gnZoomPercent / 100;
    return 0;
}

int SnapNearest(int value)
{
    const int step = GridStep();
    if (step <= 0)
        return value;
    // Floor division, so that points left of or above the origin go to their
    // nearest line as well.
    const int shifted = value + step / 2;
    int q = shifted / step;
    if (shifted % step != 0 && shifted < 0)
        --q;
    return q * step;
}

int ClampChannel(int c)
{
    return std::min(255, std::max(0, c));
}

// What DrawXorSelectionFrame asks of the selection, kept for a marks pass.
struct SelectionFacts
{
    int depth = 0; // passes alive
    int page = -1; // the page the answers below are for; -1 none yet
    int count = 0;
    bool locked = false;
    int edgeHandles = -1; // -1 not asked yet
    int noteId = -1;      // -1 not asked yet
} gFacts;

SelectionFacts& FactsOf(int page)
{
    static SelectionFacts fresh;
    SelectionFacts& f = gFacts.depth > 0 ? gFacts : fresh;
    if (f.depth == 0 || f.page != page)
    {
        f.page = page;
        f.count = Roles::Board().CountSelectedObjects(page, 0);
        f.locked = IsSelectionLocked(page);
        f.edgeHandles = -1;
        f.noteId = -1;
    }
    return f;
}

} // namespace

CSelectionMarksPass::CSelectionMarksPass()
{
    if (gFacts.depth++ == 0)
        gFacts.page = -1;
}

CSelectionMarksPass::~CSelectionMarksPass()
{
    --gFacts.depth;
}

void DrawXorMarker(HDC dc, int x, int y, int halfSize, BOOL square)
{
    if (dc == NULL)
        return;
    HBRUSH brush = CreateSolidBrush(gXorMarkerParams.xorColor);
    {
        SavedDrawState saved(dc);
        SelectObject(dc, GetStockObject(WHITE_PEN));
        SelectObject(dc, brush);
        if (square)
            Rectangle(dc, x - halfSize, y - halfSize, x + halfSize, y + halfSize);
        else
            Ellipse(dc, x - halfSize, y - halfSize, x + halfSize, y + halfSize);
    }
    DeleteObject(brush);
}

void DrawXorMarkerAt(HDC dc, int x, int y, BOOL square, int halfSize)
{
    DrawXorMarker(dc, x - gnScrollX, y - gnScrollY, halfSize, square);
}

void DrawXorLineEndMarkers(HDC dc, int x1, int y1, int x2, int y2)
{
    const int half = gXorMarkerParams.lineEndMarkerSize * 8 / 10;
    DrawXorMarker(dc, x1 - gnScrollX - 1, y1 - gnScrollY - 1, half, TRUE);
    DrawXorMarker(dc, x2 - gnScrollX + 1, y2 - gnScrollY + 1, half, TRUE);
}

void DrawXorDashRect(HDC dc, int left, int top, int right, int bottom)
{
    if (dc == NULL)
        return;
    HPEN pen = CreatePen(PS_DASHDOT, 1, 0);
    {
        SavedDrawState saved(dc);
        SelectObject(dc, pen);
        SelectObject(dc, GetStockObject(NULL_BRUSH));
        Rectangle(dc, left, top, right, bottom);
    }
    DeleteObject(pen);
}

int DrawXorSelectionFrame(HDC dc, int left, int top, int right, int bottom, int x, int y, int feedback, int handles)
{
    SetRectEmpty(&grcSelectionLabel);
    gnSelectionLabelNoteId = 0;
    if (gnSelectorSquare == 0)
        return 0;

    const int page = GetPageNumber();
    if (x >= -999 && y >= -999)
    {
        x -= gnScrollX;
        y -= gnScrollY;
    }

    IBoardWindow& board = Roles::Board();
    SelectionFacts& facts = FactsOf(page);
    const int count = facts.count;
    const bool locked = facts.locked;
    const int half = gXorMarkerParams.handleSize / 2;
    const RECT frame = {left - gnScrollX - 1, top - gnScrollY - 1, right - gnScrollX + 1, bottom - gnScrollY + 1};

    HPEN whitePen = static_cast<HPEN>(GetStockObject(WHITE_PEN));
    HBRUSH nullBrush = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    HBRUSH brush = NULL;
    HPEN dotted = NULL;
    std::optional<SavedDrawState> saved;
    if (dc != NULL)
    {
        brush = CreateSolidBrush(gXorMarkerParams.xorColor);
        dotted = CreatePen(PS_DOT, 1, gXorMarkerParams.xorColor);
        saved.emplace(dc);
        SelectObject(dc, whitePen);
        SelectObject(dc, brush);
    }
    auto useOutlinePen = [&]() {
        SelectObject(dc, dotted);
        SelectObject(dc, nullBrush);
    };

    if (locked)
    {
        DrawTurnedFrame(NULL, frame, 0, 1, half);
        if (dc != NULL)
        {
            useOutlinePen();
            DrawSelectionOutline(dc, 1);
        }
    }
    else
    {
        bool drawn = false;
        if (count <= 1)
        {
            if (x >= -9 && y >= -9 && dc != NULL)
            {
                useOutlinePen();
                Rectangle(dc, x - kPositionMarkerHalf, y - kPositionMarkerHalf, x + kPositionMarkerHalf,
                          y + kPositionMarkerHalf);
                SelectObject(dc, whitePen);
                SelectObject(dc, brush);
            }
            drawn = DrawTurnedFrame(dc, frame, feedback, 0, half) != 0;
        }
        if (!drawn && feedback == 0 && dc != NULL)
        {
            DrawXorMarker(dc, frame.left, frame.top, half, TRUE);
            DrawXorMarker(dc, frame.right, frame.top, half, TRUE);
            DrawXorMarker(dc, frame.right, frame.bottom, half, TRUE);
            DrawXorMarker(dc, frame.left, frame.bottom, half, TRUE);
            const int cx = (frame.left + frame.right) / 2;
            const int cy = (frame.top + frame.bottom) / 2;
            if (facts.edgeHandles < 0)
                facts.edgeHandles = board.SelectionHasEdgeHandles();
            if (facts.edgeHandles != 0)
            {
                DrawXorMarker(dc, cx, frame.top, half, TRUE);
                DrawXorMarker(dc, frame.right, cy, half, TRUE);
                DrawXorMarker(dc, cx, frame.bottom, half, TRUE);
                DrawXorMarker(dc, frame.left, cy, half, TRUE);
            }
            if (facts.noteId < 0)
                facts.noteId = SelectedStickyNoteId(page);
            const int noteId = facts.noteId;
            if (noteId > 0)
            {
                gnSelectionLabelNoteId = noteId;
                DrawSelectionLabel(dc, "編集", cx, cy);
            }
        }
        if (count <= 1 && (feedback == 1 || handles != 0) && dc != NULL)
        {
            useOutlinePen();
            DrawSelectionOutline(dc, 0);
        }
    }

    if (dc != NULL)
    {
        saved.reset(); // the pen and brush are deselected before they go
        DeleteObject(dotted);
        DeleteObject(brush);
    }
    return 1;
}

void DrawSelectionLabel(HDC dc, const char* text, int cx, int cy)
{
    if (dc == NULL)
        return;
    if (text == NULL)
        text = "";
    LOGFONT lf;
    MakeLogFontForFace(lf, gXorMarkerParams.labelFontFace);
    lf.lfHeight = -(gnZoomPercent * gXorMarkerParams.labelFontPercent / 100);
    lf.lfWidth = 0;
    HFONT font = CreateFontIndirectA(&lf);
    HGDIOBJ oldFont = SelectObject(dc, font);
    SIZE size = {0, 0};
    GetTextExtentPoint32A(dc, text, static_cast<int>(strlen(text)), &size);
    SelectObject(dc, oldFont);
    DeleteObject(font);

    const int hw = size.cx / 2 + 10, hh = size.cy / 2 + 8;
    SetRect(&grcSelectionLabel, cx - hw, cy - hh, cx + hw, cy + hh);
    Rectangle(dc, grcSelectionLabel.left, grcSelectionLabel.top, grcSelectionLabel.right, grcSelectionLabel.bottom);
}

int HitTestSelectionHandles(int x, int y)
{
    return HitTestRotationHandles(x, y);
}

int SnapToGridX(int x)
{
    return SnapNearest(x);
}
int SnapToGridY(int y)
{
    return SnapNearest(y);
}

int SnapToGridDown(int value)
{
    const int step = GridStep();
    if (step <= 0)
        return value;
    return value / step * step;
}

COLORREF GetContrastColor(COLORREF color, int kind)
{
    int c[3] = {GetRValue(color), GetGValue(color), GetBValue(color)};
    const bool blueBonus = kind == 1 || kind == 2;
    const bool wide = kind == 0 || kind == 2;
    if (color == 0)
    {
        for (int& ch : c)
            ch = wide ? 50 : 25;
        if (blueBonus)
            c[2] += 100;
    }
    else
    {
        for (int& ch : c)
        {
            if (ch == 0)
                continue;
            if (wide)
                ch = ch >= 50 ? ch - 50 : ch + 50;
            else
                ch = ch > 24 ? ch - 25 : ch + 100;
        }
        if (blueBonus)
            c[2] += 50;
    }
    return RGB(ClampChannel(c[0]), ClampChannel(c[1]), ClampChannel(c[2]));
}
