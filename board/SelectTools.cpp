#include "SelectTools.h"

#include "BoardLayers.h"
#include "BoardMessages.h"
#include "BoardPageLayer.h"
#include "BoardPaint.h"
#include "BoardValues.h"
#include "CurrentPage.h"
#include "DibHelpers.h"
#include "DisplaySelection.h"
#include "EraseStamp.h"
#include "FigureRecord.h"
#include "FigureTool.h"
#include "GlobalState.h"
#include "ImageFiles.h"
#include "PageDataManager.h"
#include "PageDrawing.h"
#include "PictureLoaders.h"
#include "PolylineFigure.h"
#include "Roles.h"
#include "SectionLoaders.h"
#include "Selection.h"
#include "SelectionMarkers.h"
#include "SelectionMove.h"
#include "StickyNotes.h"
#include "TextTool.h"
#include "Trackers.h"
#include "TurnedSelectionFrame.h"
#include "UndoHistory.h"
#include "WorkFolders.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

int gnStickyClickState = 0;

namespace {

// Kind codes of a click selection.
enum
{
    PickNone = 0,
    PickFigure = 1,
    PickPicture = 2,
    PickSeveral = 3
};

const int kOpImageGeometry = 210;
const int kOpFigureGeometry = 211;
const int kOpImageLeader = 231;
const int kOpFigureLeader = 232;
const int kOpClear = 230;
const int kOpFigureVertex = 241;
// The polyline handle whose point is the tracked start point, beside the
// vertex handle; 180, 181 and 185 track the end point.
const int kPolylineStartPoint = 200;
const int kPlaceTimerMs = 100;

// One tool's state; the two tools keep their own.
struct SelectToolState
{
    int tolerance = 10;
    POINT down = {0, 0}; // window point of the press
    RECT anchor = {0, 0, 0, 0};
    POINT anchorLeader = {-1000, -1000};
    RECT tracked = {0, 0, 0, 0}; // window pixels
    int bandActive = 0;
    int moved = 0;
    POINT last = {0, 0};
    DWORD stickyClickTime = 0;
    int moveCount = 0;
};

SelectToolState gSelectState;
SelectToolState gSelectPenState;

// The pixels of a selection of several objects as the drag's first step
// drew them over the page without them: while the drag only moves them,
// each step puts these pixels at the new place instead of drawing every
// selected object again (which takes hundreds of milliseconds on a full
// page), and shows only the area that changed. The release draws the page
// from the model as before.
class CKeptSelection
{
public:
    // Takes the pixels that differ between the board's back buffer (the page
    // without the selection) and the second buffer (with it), looking only
    // inside within (buffer pixels) when given; false when the buffers are
    // not 32-bit sections of the board's size or nothing differs.
    bool Take(const RECT& tracked, const RECT* within)
    {
        Drop();
        BoardLayerPixels back, second;
        if (!back.Open(BoardBuffers.back) || !second.Open(BoardBuffers.second) || back.width != second.width ||
            back.height != second.height)
            return false;
        ::GdiFlush();
        RECT scan = {0, 0, back.width, back.height};
        if (within != nullptr && !::IntersectRect(&scan, &scan, within))
            return false;
        RECT box = {back.width, back.height, 0, 0};
        for (int y = scan.top; y < scan.bottom; ++y)
        {
            const uint32_t* a = back.Row(y);
            const uint32_t* b = second.Row(y);
            for (int x = scan.left; x < scan.right; ++x)
            {
                if (a[x] != b[x])
                {
                    box.left = std::min<LONG>(box.left, x);
                    box.right = std::max<LONG>(box.right, x + 1);
                    box.top = std::min<LONG>(box.top, y);
                    box.bottom = y + 1;
                }
            }
        }
        if (box.left >= box.right)
            return false;
        const int w = box.right - box.left, h = box.bottom - box.top;
        m_pixels.assign(static_cast<size_t>(w) * h, 0);
        m_mask.assign(static_cast<size_t>(w) * h, 0);
        for (int y = 0; y < h; ++y)
        {
            const uint32_t* a = back.Row(box.top + y) + box.left;
            const uint32_t* b = second.Row(box.top + y) + box.left;
            for (int x = 0; x < w; ++x)
            {
                m_pixels[static_cast<size_t>(y) * w + x] = b[x];
                m_mask[static_cast<size_t>(y) * w + x] = a[x] != b[x] ? 1 : 0;
            }
        }
        m_box = m_shown = box;
        m_tracked = tracked;
        m_active = true;
        return true;
    }

    void Drop()
    {
        m_active = false;
        m_pixels.clear();
        m_mask.clear();
    }

    // One step of a drag that only moves the selection: true when it is shown
    // moved as the tracked rectangle says; false when the step is not a plain
    // move (the kept pixels are dropped and the caller draws the step).
    bool Show(HWND window, const RECT& tracked)
    {
        if (!m_active)
            return false;
        if (tracked.right - tracked.left != m_tracked.right - m_tracked.left ||
            tracked.bottom - tracked.top != m_tracked.bottom - m_tracked.top)
        {
            Drop();
            return false;
        }
        BoardLayerPixels back, second;
        if (window == NULL || !back.Open(BoardBuffers.back) || !second.Open(BoardBuffers.second))
        {
            Drop();
            return false;
        }
        const int dx = tracked.left - m_tracked.left, dy = tracked.top - m_tracked.top;
        const RECT target = {m_box.left + dx, m_box.top + dy, m_box.right + dx, m_box.bottom + dy};
        const RECT frame = {0, 0, second.width, second.height};
        ::GdiFlush();
        // The page without the selection where it was shown last.
        RECT was;
        if (::IntersectRect(&was, &m_shown, &frame))
        {
            for (int y = was.top; y < was.bottom; ++y)
                std::memcpy(second.Row(y) + was.left, back.Row(y) + was.left,
                            sizeof(uint32_t) * static_cast<size_t>(was.right - was.left));
        }
        RECT now;
        if (::IntersectRect(&now, &target, &frame))
        {
            const int w = m_box.right - m_box.left;
            for (int y = now.top; y < now.bottom; ++y)
            {
                uint32_t* row = second.Row(y);
                const size_t from = static_cast<size_t>(y - target.top) * w;
                for (int x = now.left; x < now.right; ++x)
                {
                    if (m_mask[from + (x - target.left)] != 0)
                        row[x] = m_pixels[from + (x - target.left)];
                }
            }
        }
        RECT changed;
        ::UnionRect(&changed, &m_shown, &target);
        m_shown = target;
        if (!::IntersectRect(&changed, &changed, &frame))
            return true;
        if (HDC dc = ::GetDC(window))
        {
            HGDIOBJ old = ::SelectObject(BoardBuffers.second.dc, BoardBuffers.second.bitmap);
            ::BitBlt(dc, changed.left, changed.top, changed.right - changed.left, changed.bottom - changed.top,
                     BoardBuffers.second.dc, changed.left, changed.top, SRCCOPY);
            ::SelectObject(BoardBuffers.second.dc, old);
            ::ReleaseDC(window, dc);
        }
        return true;
    }

private:
    bool m_active = false;
    RECT m_box = {0, 0, 0, 0};     // the selection's pixels at the drag's start
    RECT m_shown = {0, 0, 0, 0};   // where they are on the second buffer now
    RECT m_tracked = {0, 0, 0, 0}; // the tracked rectangle at the drag's start
    std::vector<uint32_t> m_pixels;
    std::vector<uint8_t> m_mask;
};

CKeptSelection gKeptSelection;

bool IsPenTool(const SelectToolState& s)
{
    return &s == &gSelectPenState;
}

CPageDataManager* SelectBoard()
{
    return gpPageDataManager;
}

RECT Moved(RECT r, int dx, int dy)
{
    OffsetRect(&r, dx, dy);
    return r;
}

int CountSelection(CPageDataManager& board, int page, RECT* box)
{
    return HitTestObjects(board, page, NULL, box, box != nullptr, true, 0, 0);
}

CCanvasFigure* SelectedFigure(CPageDataManager& board, int page)
{
    const int n = board.m_pFigures->FindSelected(page, 0);
    CCanvasFigure* f = n >= 0 ? board.m_pFigures->GetFigure(page, n) : nullptr;
    return f != nullptr && f->m_bSelected ? f : nullptr;
}

CCanvasImage* SelectedImage(CPageDataManager& board, int page, int* index = nullptr)
{
    const int n = board.m_pImages->GetSelectedIndex(page);
    if (index != nullptr)
        *index = n;
    CCanvasImage* p = n >= 0 ? board.m_pImages->GetImage(page, n) : nullptr;
    return p != nullptr && p->m_bSelected ? p : nullptr;
}

bool IsStickyNote(const CCanvasFigure* f)
{
    return f != nullptr && f->GetTag() == FigureTextBox && f->GetRecord().GetU8(FIG_TEXT_STICKY_STATE) == 2;
}

// The figure's geometry as an undo step of op 211 keeps it.
void FigureGeometryRects(const CCanvasFigure& f, RECT& rect, RECT& sizes)
{
    rect = RECT{f.m_nBounds[0], f.m_nBounds[1], f.m_nBounds[2], f.m_nBounds[3]};
    const uint16_t tag = f.GetTag();
    const bool path = tag == FigurePath;
    sizes = RECT{path ? f.GetRecord().GetS16(FIG_PATH_ANGLE) : -1, path ? static_cast<LONG>(f.m_dFrameWidthF) : -1,
                 path ? static_cast<LONG>(f.m_dFrameHeightF) : -1,
                 IsTextFigure(tag) ? f.GetRecord().GetS16(FIG_TEXT_FONT_HEIGHT) : static_cast<LONG>(f.m_dWidthF)};
}

// Every object of a non-zero group selected (or deselected); the number of
// the group's members.
int SetGroupSelected(CPageDataManager& board, int page, int group, bool select)
{
    if (group == 0)
        return 0;
    int members = 0;
    if (const CInkStrokeList* ink = board.m_pInk->GetPageList(page))
        for (CInkStroke* s = ink->GetHead(); s != nullptr; s = s->m_pNext)
            if (s->m_nGroupId == group && s->IsPresent())
            {
                s->SetSelected(select);
                ++members;
            }
    if (const CCanvasFigureList* figures = board.m_pFigures->GetPageList(page))
        for (CCanvasFigure* f = figures->GetHead(); f != nullptr; f = f->m_pNext)
            if (f->HoldsRecord() && f->m_bExists && f->m_nGroupNumber == group)
            {
                f->SetSelected(select ? 1 : 0);
                ++members;
            }
    if (const CCanvasImageList* images = board.m_pImages->GetPageList(page))
        for (CCanvasImage* p = images->GetHead(); p != nullptr; p = p->m_pNext)
            if (!p->IsAbsent() && p->m_nGroupId == group)
            {
                p->SetSelected(select ? 1 : 0);
                ++members;
            }
    return members;
}

// The object under the board point selected (or deselected) with its group:
// 1 a figure, 2 a picture, 3 ink or a group of several, 0 nothing there.
int PickObjectAt(CPageDataManager& board, int page, int x, int y, bool select)
{
    const int kind = HitTestKind(board, page, x, y, !select, 0);
    const int n = kind != 0 ? HitTestKind(board, page, x, y, !select, 10) : -1;
    if (n < 0)
        return PickNone;
    int group = 0;
    int code = PickSeveral;
    if (kind == 3)
    {
        CInkStroke* s = board.m_pInk->GetStroke(page, n);
        if (s == nullptr)
            return PickNone;
        s->SetSelected(select);
        group = s->m_nGroupId;
    }
    else if (kind == 1)
    {
        CCanvasFigure* f = board.m_pFigures->GetFigure(page, n);
        if (f == nullptr)
            return PickNone;
        f->SetSelected(select ? 1 : 0);
        group = f->m_nGroupNumber;
        code = PickFigure;
    }
    else
    {
        CCanvasImage* p = board.m_pImages->GetImage(page, n);
        if (p == nullptr)
            return PickNone;
        p->SetSelected(select ? 1 : 0);
        group = p->m_nGroupId;
        code = PickPicture;
    }
    if (SetGroupSelected(board, page, group, select) > 1)
        code = PickSeveral;
    return code;
}

// The members of the selected sticky notes (their ink and pictures) join the
// selection; the notes whose members were taken.
int SelectStickyMembers(CPageDataManager& board, int page, bool select)
{
    int notes = 0;
    if (const CCanvasFigureList* figures = board.m_pFigures->GetPageList(page))
    {
        for (CCanvasFigure* f = figures->GetHead(); f != nullptr; f = f->m_pNext)
        {
            if (!f->m_bSelected || !IsStickyNote(f))
                continue;
            const int id = f->QueryStickyNote(1);
            if (id <= 0)
                continue;
            ++notes;
            if (const CInkStrokeList* ink = board.m_pInk->GetPageList(page))
                for (CInkStroke* s = ink->GetHead(); s != nullptr; s = s->m_pNext)
                    if (s->m_nStickyId == id && s->m_bExists == 1)
                        s->m_bSelected = select ? 1 : 0;
            if (const CCanvasImageList* images = board.m_pImages->GetPageList(page))
                for (CCanvasImage* p = images->GetHead(); p != nullptr; p = p->m_pNext)
                    if (p->m_nStickyId == id && !p->IsAbsent())
                        p->m_bSelected = select ? 1 : 0;
        }
    }
    return notes;
}

// The selection moved to rect, recorded for undo; where the board keeps the
// page it shows, only the places the selection left and took are drawn on it
// again, not the whole page.
void MoveSelectionOnKeptPage(CPageDataManager& board, int page, const RECT& rect)
{
    RECT before, after;
    const bool drawn = board.GetSelectedDrawBox(page, before);
    CPageLayerPatch patch(page);
    board.MoveSelection(page, SelectionRect(), rect, MoveRecorded);
    if (drawn && board.GetSelectedDrawBox(page, after))
        patch.Redraw(before, after);
}

void ShowOutlineBand(HWND window)
{
    StartSelectionOutlineBand();
    SetRubberBandRect(window, &gSelectionOutlineBand, SelectionRect(), NULL);
}

void EraseBands(HWND window)
{
    StopRubberBand(window, &gSelectionOutlineBand, TRUE);
    StopRubberBand(window, &gSelectionBand, TRUE);
}

void RedrawWithMarks(HWND window)
{
    ::RedrawBoard(BoardWindowOr(window), true);
}

// The selection menu button beside the selection, when the release is inside the board.
void ShowMenuButtonBesideSelection(HWND window, int x, int y)
{
    RECT client;
    if (window != NULL && ::GetClientRect(window, &client) && x >= client.left && x < client.right && y >= client.top &&
        y < client.bottom)
        Roles::Controller().ShowSelectionMenuButton(false);
}

// ---------------------------------------------------------------------------
// Selecting at a click

int ClickSelect(SelectToolState& s, CPageDataManager& board, int page, HWND window, RECT rect, int x, int y,
                bool computeOnly)
{
    int code;
    if (computeOnly)
    {
        const int kind = board.GetSelectionKind(page, 1);
        code = kind == 0 ? PickNone
                         : (kind == TagPicture
                                ? PickPicture
                                : (kind == TagInkStroke || kind == TagSeveralSelected ? PickSeveral : PickFigure));
        const int cx = (rect.left + rect.right) / 2, cy = (rect.top + rect.bottom) / 2;
        rect = RECT{cx, cy, cx, cy};
    }
    else
    {
        if (IsPenTool(s))
        {
            // The ink-select tool takes only handwriting by a click.
            if (HitTestKind(board, page, rect.left, rect.top, false, 0) != 3)
                return 0;
        }
        code = PickObjectAt(board, page, rect.left, rect.top, true);
    }
    if (code == PickNone)
        return 0;
    if (code == PickFigure && CountSelection(board, page, nullptr) < 2)
    {
        POINT leader;
        RECT bounds;
        if (!board.m_pFigures->GetSelectedBounds(page, bounds, leader))
            return 0;
        s.anchor = SelectionRect() = bounds;
        s.anchorLeader = leader;
        if (CCanvasFigure* f = SelectedFigure(board, page))
            StartFigureRubberBand(&gSelectionOutlineBand, f->GetTag(), bounds.left, bounds.top, bounds.right,
                                  bounds.bottom);
    }
    else if (code == PickPicture && CountSelection(board, page, nullptr) < 2)
    {
        POINT leader;
        RECT bounds;
        if (!board.m_pImages->GetSelectedBounds(page, bounds, leader))
            return 0;
        s.anchor = SelectionRect() = bounds;
        s.anchorLeader = leader;
        StartRubberBandRect(&gSelectionOutlineBand, BAND_RECTANGLE, bounds.left, bounds.top, bounds.right,
                            bounds.bottom);
    }
    else
    {
        RECT box;
        if (HitTestObjects(board, page, NULL, &box, true, true, x, y) > 1)
        {
            SetSelectionCursor(ghStandardCursors[STD_CURSOR_SIZE_ALL]);
            s.anchor = SelectionRect() = box;
            s.anchorLeader = POINT{-1000, -1000};
            StartSelectionOutlineBand();
        }
    }
    if (!computeOnly)
    {
        RedrawWithMarks(window);
        SetFigureToolState(FigurePhasePlacing);
        HitTestSelectionAtPoint(board, page, x, y, false);
    }
    s.tracked = Moved(s.anchor, -gnScrollX, -gnScrollY);
    return 1;
}

// ---------------------------------------------------------------------------
// The apply step: the tracked rectangle given to the selection

int ApplyDrag(SelectToolState& s, CPageDataManager& board, int page, HWND window, int x, int y, bool preview)
{
    RECT rect = Moved(s.tracked, gnScrollX, gnScrollY);
    int angle = -1;
    const int handle = gSelection.lastHandle;
    if ((handle >= HandleQuarterTurn && handle <= HandleArmBottom))
    {
        RECT turned = s.tracked;
        angle = FinishRotation(turned, x, y);
        if (angle >= 0)
            rect = Moved(turned, gnScrollX, gnScrollY);
    }
    const int px = x + gnScrollX, py = y + gnScrollY;
    if (CountSelection(board, page, nullptr) > 1)
    {
        const bool members = !preview && BoardStickyState.editingStickyId == 0;
        if (members)
            SelectStickyMembers(board, page, true);
        if (preview)
        {
            board.MoveSelection(page, SelectionRect(), rect, MoveRecorded);
            return 0;
        }
        MoveSelectionOnKeptPage(board, page, rect);
        if (members)
            SelectStickyMembers(board, page, false);
        SelectionRect() = rect;
        RedrawWithMarks(window);
        return 1;
    }
    const RECT anchor = s.anchor;
    if (CCanvasFigure* f = SelectedFigure(board, page))
    {
        const int n = board.m_pFigures->FindSelected(page, 0);
        if (handle == SelHandleLeaderEnd)
        {
            POINT before;
            f->GetLeaderEnd(before);
            const RECT old = {f->GetRecord().GetS32(FIG_TEXT_LEADER_X), f->GetRecord().GetS32(FIG_TEXT_LEADER_Y), 0, 0};
            board.m_pFigures->SetLeaderLineEnd(page, POINT{px, py});
            const RECT now = {f->GetRecord().GetS32(FIG_TEXT_LEADER_X), f->GetRecord().GetS32(FIG_TEXT_LEADER_Y), 0, 0};
            if (!preview && (now.left != old.left || now.top != old.top))
                RecordUndo(kOpFigureLeader, "図形の引出線", n, now, old);
        }
        else if (handle == kPolylineStartPoint || handle == POLYLINE_VERTEX_HANDLE)
        {
            // The vertex the press took follows the tracked start point. The
            // preview moves it too: its first move remembers where it was, so
            // that the release records the whole drag as one step.
            RECT points = {s.tracked.left, s.tracked.top, 0, 0};
            int vertex = 0;
            HDC dc = preview ? BoardBuffers.selectedPhaseDc : NULL;
            const int keepOld = preview && s.moveCount <= 1 ? 0 : 1;
            if (board.m_pFigures->SetShapeGeometry(page, n, points, vertex, 1, dc, keepOld) != 0 && !preview &&
                (points.left != points.right || points.top != points.bottom))
                RecordUndo(kOpFigureVertex, "図形の一部変更", n, points, RECT{vertex, 0, 0, 0});
        }
        else if (handle == SelHandleEditLabel)
        {
            if (!preview)
            {
                // The note is made again through the text tool and opens for
                // writing.
                gnStickyEditRequested = 1;
                ReapplyTextFigure(1, nullptr, 0);
                gnStickyEditRequested = 0;
            }
            return 0;
        }
        else
        {
            RECT oldRect, oldSizes;
            FigureGeometryRects(*f, oldRect, oldSizes);
            board.m_pFigures->MoveSelectedFigures(page, rect.left, rect.top, rect.right, rect.bottom, 1, angle, 0);
            if (!preview)
            {
                StopRubberBand(window, &gSelectionOutlineBand, TRUE);
                RECT newRect, newSizes;
                FigureGeometryRects(*f, newRect, newSizes);
                if (!EqualRect(&newRect, &oldRect) || !EqualRect(&newSizes, &oldSizes))
                    RecordUndoRects(kOpFigureGeometry, "図形の選択", n, newRect, oldRect, newSizes, oldSizes);
            }
        }
    }
    else
    {
        int n = -1;
        if (CCanvasImage* p = SelectedImage(board, page, &n))
        {
            if (handle == SelHandleLeaderEnd)
            {
                POINT before;
                p->GetLeaderLineEnd(before);
                board.m_pImages->SetLeaderLineEnd(page, POINT{px, py});
                POINT after;
                p->GetLeaderLineEnd(after);
                if (!preview && (after.x != before.x || after.y != before.y))
                    RecordUndo(kOpImageLeader, "画像の引出線", n, RECT{after.x, after.y, 0, 0},
                               RECT{before.x, before.y, 0, 0});
            }
            else
            {
                const RECT oldRect = p->m_rcRect;
                const int oldAngle = p->m_nAngle, oldW = p->m_nUnrotatedWidth, oldH = p->m_nUnrotatedHeight;
                board.m_pImages->MoveSelectedImages(page, rect, 1, angle, 0);
                if (!preview)
                {
                    StopRubberBand(window, &gSelectionOutlineBand, TRUE);
                    if (!EqualRect(&oldRect, &p->m_rcRect) || oldAngle != p->m_nAngle)
                        RecordUndoRects(kOpImageGeometry, "画像の選択", n, p->m_rcRect, oldRect,
                                        RECT{p->m_nAngle, p->m_nUnrotatedWidth, p->m_nUnrotatedHeight, 0},
                                        RECT{oldAngle, oldW, oldH, 0});
                }
            }
        }
    }
    // A sticky note's ink and pictures follow it.
    if (BoardStickyState.editingStickyId == 0 && SelectStickyMembers(board, page, true) > 0)
    {
        if (CountSelection(board, page, nullptr) > 1)
            board.MoveSelection(page, anchor, rect, MoveFollowingNote);
        SelectStickyMembers(board, page, false);
    }
    if (preview)
        return 0;
    RedrawWithMarks(window);
    return 1;
}

// ---------------------------------------------------------------------------
// The tracked rectangle of a drag step

int TurnedHandleOf(int handle)
{
    static const int kTurned[8] = {153, 151, 150, 160, 161, 152, 163, 162};
    return handle >= SelHandleLeft && handle <= SelHandleBottomRight ? kTurned[handle - SelHandleLeft] : handle;
}

void TrackResize(SelectToolState& s, int handle, int x, int y, bool several)
{
    const int minimum = several ? kSelectMinimumGroupSize : kSelectMinimumSize;
    RECT r = s.tracked;
    const RECT a = Moved(s.anchor, -gnScrollX, -gnScrollY);
    const int sx = SnapToGridX(x), sy = SnapToGridY(y);
    const bool left = handle == SelHandleLeft || handle == SelHandleTopLeft || handle == SelHandleBottomLeft;
    const bool right = handle == SelHandleRight || handle == SelHandleTopRight || handle == SelHandleBottomRight;
    const bool top = handle == SelHandleTop || handle == SelHandleTopLeft || handle == SelHandleTopRight;
    const bool bottom = handle == SelHandleBottom || handle == SelHandleBottomLeft || handle == SelHandleBottomRight;
    r = a;
    if (left)
        r.left = std::min<LONG>(sx, a.right - minimum);
    if (right)
        r.right = std::max<LONG>(sx, a.left + minimum);
    if (top)
        r.top = std::min<LONG>(sy, a.bottom - minimum);
    if (bottom)
        r.bottom = std::max<LONG>(sy, a.top + minimum);
    const bool corner = (left || right) && (top || bottom);
    const int aw = a.right - a.left, ah = a.bottom - a.top;
    if (corner && several && aw > 0 && ah > 0)
    {
        // The larger proportional fit of the pointer, at least the minimum.
        double scale = std::max(static_cast<double>(r.right - r.left) / aw, static_cast<double>(r.bottom - r.top) / ah);
        scale = std::max({scale, static_cast<double>(minimum) / aw, static_cast<double>(minimum) / ah});
        const int w = static_cast<int>(aw * scale + 0.5), h = static_cast<int>(ah * scale + 0.5);
        if (left)
            r.left = a.right - w;
        else
            r.right = a.left + w;
        if (top)
            r.top = a.bottom - h;
        else
            r.bottom = a.top + h;
    }
    s.tracked = r;
}

void TrackDrag(SelectToolState& s, CPageDataManager& board, int page, int x, int y)
{
    const int handle = gSelection.lastHandle;
    const bool several = CountSelection(board, page, nullptr) > 1;
    const int kind = several ? TagSeveralSelected : board.GetSelectionKind(page, 1);
    const int dx = x - s.down.x, dy = y - s.down.y;
    RECT base = Moved(several || (kind == DbsCIDPolyLine && !IsPenTool(s)) ? SelectionRect() : s.anchor, -gnScrollX,
                      -gnScrollY);
    auto snappedMove = [&](const RECT& r) {
        const int l = SnapToGridX(r.left + dx), t = SnapToGridY(r.top + dy);
        return RECT{l, t, l + (r.right - r.left), t + (r.bottom - r.top)};
    };
    if (!several && IsLineFigure(static_cast<uint16_t>(kind)))
    {
        RECT r = base;
        if (handle == SelHandleMove)
            r = snappedMove(base);
        else if (handle == 180 || handle == 181 || handle == 185)
        {
            r.right = x;
            r.bottom = y;
        }
        else if (handle == kPolylineStartPoint)
        {
            r.left = x;
            r.top = y;
        }
        else if (handle == POLYLINE_VERTEX_HANDLE)
        {
            r.left = SnapToGridX(x);
            r.top = SnapToGridY(y);
        }
        else if (handle == SelHandleLeft || handle == SelHandleRight)
        {
            // The dragged end; an axis-locked line's end moves along the
            // axis on which the pointer is farther from the other end.
            const bool start = handle == SelHandleLeft;
            LONG& ex = start ? r.left : r.right;
            LONG& ey = start ? r.top : r.bottom;
            const LONG ox = start ? r.right : r.left, oy = start ? r.bottom : r.top;
            const bool horizontal = std::abs(y - oy) < std::abs(x - ox);
            if (!FigureTraitsOf(static_cast<uint16_t>(kind)).axisLocked || horizontal)
                ex = SnapToGridX(ex + dx);
            if (!FigureTraitsOf(static_cast<uint16_t>(kind)).axisLocked || !horizontal)
                ey = SnapToGridY(ey + dy);
        }
        s.tracked = r;
        return;
    }
    if ((kind == TagPicture || kind == FigurePath) && handle >= SelHandleLeft && handle <= SelHandleBottomRight)
    {
        const int turned = TurnedHandleOf(handle);
        gSelection.lastHandle = turned;
        BoardResizeState.currentHandle = turned;
    }
    const int h = gSelection.lastHandle;
    if (h == SelHandleMove)
        s.tracked = snappedMove(base);
    else if (h == SelHandleStrokeDrag)
        s.tracked = Moved(base, dx, dy);
    else if (h >= SelHandleLeft && h <= SelHandleBottomRight)
    {
        const bool edge = h == SelHandleLeft || h == SelHandleRight || h == SelHandleTop || h == SelHandleBottom;
        if (!edge || IsSelectionResizable(board, page))
            TrackResize(s, h, x, y, several);
    }
    else if ((h >= HandleEdgeFirst && h <= HandleEdgeFirst + 3) ||
             (h >= HandleCornerFirst && h <= HandleCornerFirst + 3))
    {
        TrackHandleDrag(s.tracked, x, y, h, kind, 0);
    }
}

// ---------------------------------------------------------------------------
// The phases

void IdlePress(SelectToolState& s, CPageDataManager& board, int page, HWND window, int x, int y)
{
    const int px = x + gnScrollX, py = y + gnScrollY;
    const int kind = board.GetSelectionKind(page, 1);
    s.tolerance = IsLineFigure(static_cast<uint16_t>(kind)) ? 14 : 10;
    s.down = POINT{x, y};
    s.last = s.down;
    s.bandActive = 0;
    s.moved = 0;
    s.moveCount = 0;
    int taken = 0;
    RECT bounds;
    const bool several = CountSelection(board, page, nullptr) > 1;
    if (GetSelectionRect(board, page, bounds) && !board.IsSelectionLocked(page))
    {
        s.anchor = bounds;
        if (CCanvasFigure* f = several ? nullptr : SelectedFigure(board, page))
            f->GetLeaderEnd(s.anchorLeader);
        else
            s.anchorLeader = POINT{-1000, -1000};
        const int handle = HitTestSelectionAtPoint(board, page, px, py, true);
        bool grabs;
        if (several)
            grabs = HitTestMultiSelectionHandles(board, page, SelectionRect(), px, py) != 0;
        else
            grabs = handle > SelHandleMove ||
                    (handle == SelHandleMove && HitTestKind(board, page, px, py, true, 0) != 0) ||
                    handle == SelHandleStrokeDrag;
        if (grabs)
        {
            if (several)
                StopRubberBand(window, &gSelectionOutlineBand, TRUE);
            HitTestSelectionAtPoint(board, page, px, py, true);
            BoardResizeState.currentHandle = gSelection.lastHandle;
            if (!several && IsStickyNote(SelectedFigure(board, page)) && gnStickyClickState >= 0)
                gnStickyClickState = 1;
            s.tracked = Moved(s.anchor, -gnScrollX, -gnScrollY);
            SetFigureToolState(FigurePhasePlacing);
            taken = 1;
        }
    }
    if (!taken && IsCtrlOrShiftDown())
    {
        const int hover = HoverTest(board, page, px, py, 2);
        if (hover == 1)
        {
            PickObjectAt(board, page, px, py, true);
            RECT box;
            if (HitTestObjects(board, page, NULL, &box, true, true, px, py) > 1)
            {
                SelectionRect() = s.anchor = box;
                RedrawWithMarks(window);
                ShowOutlineBand(window);
                taken = 1;
            }
        }
        else if (hover == 0)
        {
            taken = -1;
        }
    }
    if (taken == 0)
    {
        Roles::Board().DeselectAllInWindow(page);
        RedrawWithMarks(window);
        taken = ClickSelect(s, board, page, window, RECT{px, py, px + 1, py + 1}, px, py, false);
    }
    if (GetFigureToolState() == FigurePhaseIdle)
        Roles::Board().SetStandardCursor();
    if (taken <= 0 && GetSelectMode() != 0)
    {
        Roles::Board().DeselectAllInWindow(page);
        BeginRubberBand(&gSelectionBand, BAND_LINE_RECTANGLE, x, y, PS_DOT, 1, 0x00FF0000);
        s.bandActive = 1;
        SetRegionMark(board, page, 0);
    }
}

void EndGesture(SelectToolState& s, HWND window, int x, int y)
{
    if (IsPenTool(s))
        ConvertSelectedInkToPicture(window);
    else
        ShowMenuButtonBesideSelection(window, x, y);
}

void IdleMove(SelectToolState& s, CPageDataManager& board, int page, HWND window, int x, int y, int button)
{
    if (button == 0)
    {
        HitTestSelectionAtPoint(board, page, x + gnScrollX, y + gnScrollY, true);
        return;
    }
    if (!s.bandActive)
    {
        Roles::Board().SetStandardCursor();
        return;
    }
    const int x0 = static_cast<int>(gSelectionBand.startX), y0 = static_cast<int>(gSelectionBand.startY);
    HRGN region = ::CreateRectRgn(std::min(x0, x) + gnScrollX, std::min(y0, y) + gnScrollY, std::max(x0, x) + gnScrollX,
                                  std::max(y0, y) + gnScrollY);
    StopRubberBand(window, &gSelectionOutlineBand, TRUE);
    board.DeselectAll(page);
    RECT box;
    if (HitTestObjects(board, page, region, &box, true, false, x + gnScrollX, y + gnScrollY) > 0)
    {
        SelectionRect() = box;
        ShowOutlineBand(window);
    }
    ::DeleteObject(region);
    MoveRubberBandEnd(window, &gSelectionBand, x, y);
}

void IdleRelease(SelectToolState& s, CPageDataManager& board, int page, HWND window, int x, int y)
{
    Roles::Board().SetStandardCursor();
    if (s.bandActive)
    {
        EraseBands(window);
        s.bandActive = 0;
        RECT box;
        const int count = HitTestObjects(board, page, NULL, &box, true, true, x + gnScrollX, y + gnScrollY);
        if (count > 1)
        {
            s.anchor = SelectionRect() = box;
            RedrawWithMarks(window);
            ShowOutlineBand(window);
            HitTestSelectionAtPoint(board, page, x + gnScrollX, y + gnScrollY, true);
        }
        else if (count == 1)
        {
            ClickSelect(s, board, page, window, box, x + gnScrollX, y + gnScrollY, true);
            RedrawWithMarks(window);
            if (window != NULL)
                ::SetTimer(window, TIMER_ANN_PLACE_PROPERTY, kPlaceTimerMs, NULL);
        }
    }
    EndGesture(s, window, x, y);
}

void DragMove(SelectToolState& s, CPageDataManager& board, int page, HWND window, int x, int y, int button)
{
    if (button == 0 || (x == s.last.x && y == s.last.y) || board.IsSelectionLocked(page))
        return;
    if (!s.moved)
    {
        if (!IsPenTool(s))
            Roles::Controller().ParkSelectionMenuButton();
        s.moved = 1;
        SetBoardPaintEnabled(0);
        // The page as the board shows it is kept: only the selection's part
        // of it is drawn again, unless the kept page is out of date.
        if (!DrawSelectionPassesFromLayer(page))
            board.RedrawBoard(page, 1, 0);
        if (gSelection.lastHandle == HandleQuarterTurn || gSelection.lastHandle == SelHandleEditLabel)
        {
            gSelection.lastHandle = SelHandleMove;
            BoardResizeState.currentHandle = SelHandleMove;
            SetSelectionCursor(ghStandardCursors[STD_CURSOR_SIZE_ALL]);
        }
    }
    ++s.moveCount;
    const RECT before = s.tracked;
    TrackDrag(s, board, page, x, y);
    if (s.moveCount == 1)
    {
        // The second buffer holds the selection where the drag started.
        gKeptSelection.Drop();
        if (gSelection.lastHandle == SelHandleMove && CountSelection(board, page, nullptr) > 1)
        {
            // The two buffers differ only where the selection draws; its
            // boxes are buffer pixels only without an output scale.
            RECT drawn = {0, 0, 0, 0};
            const bool boxed = gfDrawScaleX == 1.0f && gfDrawScaleY == 1.0f && board.GetSelectedDrawBox(page, drawn);
            ::OffsetRect(&drawn, -gnDrawOffsetX, -gnDrawOffsetY);
            gKeptSelection.Take(before, boxed ? &drawn : nullptr);
        }
    }
    if (gKeptSelection.Show(BoardWindowOr(window), s.tracked))
    {
        s.last = POINT{x, y};
        return;
    }
    DrawOverBackBuffer(BoardWindowOr(window), [&](HDC dc) {
        BoardBuffers.selectedPhaseDc = dc;
        gnDrawPhase = 2;
        ApplyDrag(s, board, page, window, x, y, true);
        gnDrawPhase = 0;
        BoardBuffers.selectedPhaseDc = NULL;
    });
    s.last = POINT{x, y};
}

void DragRelease(SelectToolState& s, CPageDataManager& board, int page, HWND window, int x, int y)
{
    gKeptSelection.Drop();
    SetBoardPaintEnabled(1);
    if (window != NULL)
        ::SetTimer(window, TIMER_ANN_PLACE_PROPERTY, kPlaceTimerMs, NULL);
    const int handle = gSelection.lastHandle;
    if (s.moved || handle == HandleQuarterTurn || handle == SelHandleEditLabel)
    {
        BeginUndoGroup(1);
        ApplyDrag(s, board, page, window, x, y, false);
        SetUndoGroupMode(0);
        if (!IsPenTool(s))
            Roles::Controller().ShowSelectionMenuButton(false);
        SetFigureToolState(FigurePhaseIdle);
        BoardResizeState.currentHandle = 0;
        s.moved = 0;
        return;
    }
    BoardResizeState.currentHandle = 0;
    const int px = s.down.x + gnScrollX, py = s.down.y + gnScrollY;
    if (IsCtrlOrShiftDown() && CountSelection(board, page, nullptr) > 1)
    {
        PickObjectAt(board, page, px, py, false);
        RECT box;
        if (HitTestObjects(board, page, NULL, &box, true, true, px, py) > 1)
        {
            StopRubberBand(window, &gSelectionOutlineBand, TRUE);
            s.anchor = SelectionRect() = box;
            StartSelectionOutlineBand();
        }
    }
    if (IsStickyNote(SelectedFigure(board, page)) && CountSelection(board, page, nullptr) < 2)
    {
        const DWORD now = ::GetTickCount();
        if (gnStickyClickState == 1 && s.stickyClickTime != 0 && now - s.stickyClickTime <= kStickyDoubleClickMs)
        {
            gnStickyClickState = 2;
        }
        else
        {
            gnStickyClickState = 0;
            s.stickyClickTime = now;
        }
    }
    SetFigureToolState(FigurePhaseIdle);
    RedrawWithMarks(window);
    EndGesture(s, window, x, y);
}

int ToolPointer(SelectToolState& s, int page, HWND window, int x, int y, int button, int event)
{
    CPageDataManager* board = SelectBoard();
    if (board == nullptr || board->m_pFigures == nullptr)
        return 1;
    const int phase = GetFigureToolState();
    if (phase == FigurePhaseIdle)
    {
        if (event == SelectEventPress)
            IdlePress(s, *board, page, window, x, y);
        else if (event == SelectEventMove)
            IdleMove(s, *board, page, window, x, y, button);
        else if (event == SelectEventRelease)
            IdleRelease(s, *board, page, window, x, y);
    }
    else if (phase == FigurePhasePlacing)
    {
        if (event == SelectEventMove)
            DragMove(s, *board, page, window, x, y, button);
        else if (event == SelectEventRelease)
            DragRelease(s, *board, page, window, x, y);
    }
    return 1;
}

} // namespace

int SelectToolPointer(int page, HWND window, int x, int y, int button, int event)
{
    return ToolPointer(gSelectState, page, window, x, y, button, event);
}

int SelectPenToolPointer(int page, HWND window, int x, int y, int button, int event)
{
    return ToolPointer(gSelectPenState, page, window, x, y, button, event);
}

int EnterSelectTool()
{
    SetToolType(ToolSelect);
    SetFigureToolState(FigurePhaseIdle);
    return 1;
}

int EnterSelectPenTool()
{
    SetToolType(ToolSelectPen);
    SetFigureToolState(FigurePhaseIdle);
    return 1;
}

// ---------------------------------------------------------------------------
// Ink into a picture

int ConvertSelectedInkToPicture(HWND window)
{
    CPageDataManager* board = SelectBoard();
    window = BoardWindowOr(window);
    const int page = GetPageNumber();
    RECT r;
    if (board == nullptr || window == NULL || !board->m_pInk->GetBounds(page, r, 1))
        return 0;
    InflateRect(&r, kInkPictureMargin, kInkPictureMargin);
    const int w = r.right - r.left, h = r.bottom - r.top;
    HDC windowDc = ::GetDC(window);
    HDC mem = ::CreateCompatibleDC(windowDc);
    HBITMAP bitmap = ::CreateCompatibleBitmap(windowDc, w, h);
    ::ReleaseDC(window, windowDc);
    HGLOBAL dib = NULL;
    if (mem != NULL && bitmap != NULL)
    {
        HGDIOBJ old = ::SelectObject(mem, bitmap);
        ::PatBlt(mem, 0, 0, w, h, WHITENESS);
        // The strokes are drawn less the draw offset: the rectangle's corner
        // becomes the bitmap's origin.
        const int savedX = gnDrawOffsetX, savedY = gnDrawOffsetY;
        gnDrawOffsetX = r.left;
        gnDrawOffsetY = r.top;
        board->m_pInk->SetAvoidWhite(page, 1);
        board->DrawSelectedInk(page, mem);
        board->m_pInk->SetAvoidWhite(page, 0);
        gnDrawOffsetX = savedX;
        gnDrawOffsetY = savedY;
        ::SelectObject(mem, old);
        dib = BitmapToDib(bitmap);
    }
    if (bitmap != NULL)
        ::DeleteObject(bitmap);
    if (mem != NULL)
        ::DeleteDC(mem);

    // The ink goes only once its picture is on the page.
    const int zoom = gnZoomPercent > 0 ? gnZoomPercent : 100;
    BeginUndoGroup(1);
    const CString path = FindFreePageFilePath(4);
    const bool placed =
        dib != NULL && !path.IsEmpty() && SaveDibAsPng(dib, path, FALSE) != 0 &&
        LoadImageFileToPage(path, 0, 0, 0, 0, PlaceStampTopLeft, r.left * 100 / zoom, r.top * 100 / zoom, 0, 0, 0);
    if (dib != NULL)
        ::GlobalFree(dib);
    if (placed)
    {
        const int stamp = gnEraseStamp;
        board->m_pInk->RemoveStrokes(page, stamp, 0, -1, 1);
        RecordUndo(kOpClear, "インククリア", stamp);
        AdvanceEraseStamp();
    }
    SetUndoGroupMode(0);
    Roles::Board().DeselectAllInWindow(page);
    if (!placed)
    {
        Roles::Prompts().ShowNotice("手書きを画像にできませんでした。", "");
        RedrawWithMarks(window);
        return 0;
    }
    if (Roles::Toolbar().GetPressedButtonName() != "Select")
    {
        if (Roles::Toolbar().PressButtonByName("Select") >= 0)
            Roles::Board().SendAnnCommand(ANN_CMD_SELECT_TOOL, 0, 0);
        else
            EnterSelectTool();
        if (gbAeroGlassUsed || GetBoardMode() == WhiteBoard)
            Roles::Board().SendAnnCommand(ID_FN_REPAINT, 0, 0);
    }
    else
    {
        Roles::Board().SendAnnCommand(ID_FN_REPAINT, 0, 0);
    }
    return 1;
}

// ---------------------------------------------------------------------------
// The arrow keys

int HandleArrowKey(HWND window, int id)
{
    CPageDataManager* board = SelectBoard();
    RECT rect;
    if (board != nullptr && GetSelectionRect(*board, GetPageNumber(), rect))
        return NudgeSelectionByKey(id);
    if (GetBoardMode() != WhiteBoard)
        return 0;
    if (id == ID_FN_ARROW_LEFT)
        ::SendMessageA(BoardWindowOr(window), WM_COMMAND, MAKEWPARAM(ID_FN_PREVIOUS_PAGE, 0), 0);
    else if (id == ID_FN_ARROW_RIGHT)
        ::SendMessageA(BoardWindowOr(window), WM_COMMAND, MAKEWPARAM(ID_FN_NEXT_PAGE, 0), 0);
    else
        return 0;
    return 1;
}

int NudgeSelectionByKey(int id)
{
    int step = 1;
    if ((::GetKeyState(VK_SHIFT) & 0x8000) != 0)
        step = 40;
    else if ((::GetKeyState(VK_CONTROL) & 0x8000) != 0)
        step = 80;
    if (gnGraphPaperAttach != 0 && gnGraphPaper > 0)
        step = gnGraphPaper;
    switch (id)
    {
    case ID_FN_ARROW_LEFT:
        return NudgeSelection(1, -step, 0, 0, 0);
    case ID_FN_ARROW_RIGHT:
        return NudgeSelection(1, step, 0, 0, 0);
    case ID_FN_ARROW_3:
        return NudgeSelection(1, 0, -step, 0, 0);
    case ID_FN_ARROW_4:
        return NudgeSelection(1, 0, step, 0, 0);
    default:
        return 0;
    }
}

int NudgeSelection(int relative, int dx, int dy, int dw, int dh)
{
    CPageDataManager* board = SelectBoard();
    if (board == nullptr || board->m_pFigures == nullptr)
        return 0;
    const int page = GetPageNumber();
    if (HitTestObjects(*board, page, NULL, nullptr, false, true, 0, 0) > 1)
        return NudgeSelectionGroup(relative, dx, dy, dw, dh);
    int n = -1;
    if (CCanvasFigure* f = SelectedFigure(*board, page))
    {
        RECT r, oldRect, oldSizes;
        f->GetBounds(r, 0);
        FigureGeometryRects(*f, oldRect, oldSizes);
        board->m_pFigures->MoveSelectedFigures(page, r.left + dx, r.top + dy, r.right + dx + dw, r.bottom + dy + dh, 1,
                                               -1, 0);
        RECT newRect, newSizes;
        FigureGeometryRects(*f, newRect, newSizes);
        RecordUndoRects(kOpFigureGeometry, "図形の選択", board->m_pFigures->FindSelected(page, 0), newRect, oldRect,
                        newSizes, oldSizes);
    }
    else if (CCanvasImage* p = SelectedImage(*board, page, &n))
    {
        RECT r;
        p->GetRect(r, 0);
        const RECT oldRect = p->m_rcRect;
        const int angle = p->m_nAngle, oldW = p->m_nUnrotatedWidth, oldH = p->m_nUnrotatedHeight;
        board->m_pImages->MoveSelectedImages(page, RECT{r.left + dx, r.top + dy, r.right + dx + dw, r.bottom + dy + dh},
                                             1, -1, 0);
        RecordUndoRects(kOpImageGeometry, "画像", n, p->m_rcRect, oldRect,
                        RECT{p->m_nAngle, p->m_nUnrotatedWidth, p->m_nUnrotatedHeight, 0}, RECT{angle, oldW, oldH, 0});
    }
    else
    {
        return 0;
    }
    RedrawWithMarks(ghAnnWnd);
    return 1;
}

int NudgeSelectionGroup(int relative, int dx, int dy, int dw, int dh)
{
    (void)relative;
    CPageDataManager* board = SelectBoard();
    if (board == nullptr)
        return 0;
    const int page = GetPageNumber();
    const RECT old = SelectionRect();
    const RECT moved = {old.left + dx, old.top + dy, old.right + dx + dw, old.bottom + dy + dh};
    BeginUndoGroup(1);
    SelectStickyMembers(*board, page, true);
    MoveSelectionOnKeptPage(*board, page, moved);
    SelectStickyMembers(*board, page, false);
    SetUndoGroupMode(0);
    SelectionRect() = moved;
    RedrawWithMarks(ghAnnWnd);
    return 1;
}
