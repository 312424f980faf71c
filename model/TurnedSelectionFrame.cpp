#include "TurnedSelectionFrame.h"

#include "BoardValues.h"
#include "GlobalState.h"
#include "MathConstants.h"
#include "PageDataManager.h"
#include "PageRecord.h"
#include "SelectionMarkers.h"
#include "TurnedFrame.h"
#include "ViewState.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

const int kStepTool = 425; // the tool during which the XOR rotation pieces stay hidden

TurnedFrameState S = {
    {kNoRotationCentre, 0}, {0, 0, 0, 0}, {}, {0, 0, 0, 0}, {0, 0, 0, 0}, 0, 0, {60, 40, {}}, 0, 0.0, 0, {}, {}};

enum
{
    A = 0,
    B = 1,
    C = 2,
    D = 3
};

bool Turnable()
{
    return S.RotationCentre.x != kNoRotationCentre;
}

bool IsResizeHandle(int id)
{
    return id >= 150 && id <= 163;
}

POINT At(double cx, double cy, double direction, double length)
{
    POINT p;
    p.x = static_cast<LONG>(cx + length * std::cos(direction));
    p.y = static_cast<LONG>(cy + length * std::sin(direction));
    return p;
}

double Distance(const POINT& a, const POINT& b)
{
    return std::hypot(std::fabs(static_cast<double>(a.x - b.x)), std::fabs(static_cast<double>(a.y - b.y)));
}

void SetArmLengths(int width, int height)
{
    S.RotationArms.horizontal = width < 180 ? width / 2 + 30 : 60;
    S.RotationArms.vertical = height < 140 ? height / 2 + 30 : 40;
}

void SetUnturned(int cx, int cy, int width, int height)
{
    RECT& u = S.UnturnedFrame;
    u.left = cx - width / 2;
    u.right = u.left + width;
    u.top = cy - height / 2;
    u.bottom = u.top + height;
    if (u.left > u.right)
        std::swap(u.left, u.right);
    if (u.top > u.bottom)
        std::swap(u.top, u.bottom);
}

// The unturned corners in the order whose turn gives A, B, C, D.
void TurnCorners(double turn, POINT out[4])
{
    const RECT& u = S.UnturnedFrame;
    RotatePoint(u.left, u.top, S.RotationCentre.x, S.RotationCentre.y, out[A], turn);
    RotatePoint(u.right, u.top, S.RotationCentre.x, S.RotationCentre.y, out[B], turn);
    RotatePoint(u.right, u.bottom, S.RotationCentre.x, S.RotationCentre.y, out[C], turn);
    RotatePoint(u.left, u.bottom, S.RotationCentre.x, S.RotationCentre.y, out[D], turn);
}

void FillOutline(POINT outline[5], const POINT corners[4])
{
    outline[0] = corners[A];
    outline[1] = corners[D];
    outline[2] = corners[C];
    outline[3] = corners[B];
    outline[4] = corners[A];
}

// XOR pieces: white pen and a pure green brush.
class XorPieces
{
public:
    explicit XorPieces(HDC dc) : m_dc(dc), m_brush(CreateSolidBrush(RGB(0, 255, 0)))
    {
        m_saved = SaveDC(dc);
        SetROP2(dc, R2_XORPEN);
        SelectObject(dc, GetStockObject(WHITE_PEN));
        SelectObject(dc, m_brush);
    }
    ~XorPieces()
    {
        RestoreDC(m_dc, m_saved);
        DeleteObject(m_brush);
    }
    XorPieces(const XorPieces&) = delete;
    XorPieces& operator=(const XorPieces&) = delete;

private:
    HDC m_dc;
    HBRUSH m_brush;
    int m_saved;
};

void DrawLine(HDC dc, const POINT& a, const POINT& b)
{
    MoveToEx(dc, a.x, a.y, nullptr);
    LineTo(dc, b.x, b.y);
}

void DrawCircle(HDC dc, const POINT& at, int radius)
{
    Ellipse(dc, at.x - radius, at.y - radius, at.x + radius, at.y + radius);
}

// The four corners turned by turn + pi/2 about the centre; their bounds go to
// turnedBounds, and with a DC the quadrilateral and its bounds are drawn.
void DrawTurnedFrame(double turn, HDC dc)
{
    if (!Turnable())
        return;
    POINT corners[4];
    TurnCorners(turn + kPi / 2, corners);
    RECT b = {corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const POINT& p : corners)
    {
        b.left = std::min<LONG>(b.left, p.x);
        b.top = std::min<LONG>(b.top, p.y);
        b.right = std::max<LONG>(b.right, p.x);
        b.bottom = std::max<LONG>(b.bottom, p.y);
    }
    S.TurnedBounds = b;
    if (dc != nullptr)
    {
        POINT outline[5];
        FillOutline(outline, corners);
        Polyline(dc, outline, 5);
        Rectangle(dc, b.left, b.top, b.right, b.bottom);
    }
}

int SelectedPathFlag()
{
    if (gpPageDataManager == nullptr || gpPageDataManager->m_pFigures == nullptr)
        return 0;
    return gpPageDataManager->m_pFigures->GetSelectedPathFlag(gnPageNumber);
}

void SetCursorIfAny(HCURSOR cursor)
{
    if (cursor != nullptr)
        SetCursor(cursor);
}

} // namespace

const TurnedFrameState& GetTurnedFrameState()
{
    return S;
}

int GetSelectionRotation(int& width, int& height)
{
    width = 0;
    height = 0;
    CPageDataManager* board = gpPageDataManager;
    if (board == nullptr)
        return -1;
    const int page = gnPageNumber;
    int kind = board->m_pFigures != nullptr ? board->m_pFigures->GetSelectionTag(page, 0, 0) : 0;
    if (kind == 0 && board->m_pImages != nullptr)
        kind = board->m_pImages->GetSelectionTag(page, 0, 0);
    if (kind == TagPicture && board->m_pImages != nullptr)
    {
        int w = 0, h = 0;
        const int angle = board->m_pImages->GetSelectedImageSize(page, w, h);
        if (angle >= 0)
        {
            width = w;
            height = h;
        }
        return angle;
    }
    if (kind == FigurePath && board->m_pFigures != nullptr)
    {
        int w = 0, h = 0;
        const int angle = board->m_pFigures->GetSelectedRotation(page, w, h);
        if (angle >= 0)
        {
            width = w;
            height = h;
        }
        return angle;
    }
    return -1;
}

int DrawRotatedSelectionFrame(HDC dc, int left, int top, int right, int bottom, int feedback, int noHandles,
                              int noEdgeHandles, int handleSize, int inflate)
{
    const POINT plain[5] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}};
    for (int i = 0; i < 5; ++i)
        S.plainOutline[i] = S.turnedOutline[i] = plain[i];

    const int style = BoardSelectionState.rotationHandleStyle;
    // Without a turnable handle style the frame is the rectangle itself.
    int angle = 0, width = right - left, height = bottom - top;
    if (style >= 1 && style <= 8)
        angle = GetSelectionRotation(width, height);
    if (inflate)
    {
        width += 2 * handleSize;
        height += 2 * handleSize;
    }
    else if (feedback && IsResizeHandle(BoardResizeState.currentHandle))
    {
        width = S.TrackedWidth;
        height = S.TrackedHeight;
    }
    S.angle = angle;
    if (angle < 0)
    {
        if (feedback && dc != nullptr)
            Polyline(dc, S.plainOutline, 5);
        S.RotationCentre.x = kNoRotationCentre;
        return 0;
    }

    S.RotationCentre.x = (left + right) / 2;
    S.RotationCentre.y = (top + bottom) / 2;
    SetUnturned(S.RotationCentre.x, S.RotationCentre.y, width, height);
    SetArmLengths(width, height);

    const double r = kPi - angle * kPi / 180.0;
    const double cx = S.RotationCentre.x, cy = S.RotationCentre.y;
    const bool drawPieces = dc != nullptr && ToolType != kStepTool;
    if (style == 1)
    {
        S.RotationArms.ends[0] = At(cx, cy, r, S.RotationArms.horizontal);
        S.RotationArms.ends[1] = At(cx, cy, r + kPi, S.RotationArms.horizontal);
        S.RotationArms.ends[2] = At(cx, cy, r + kPi / 2, S.RotationArms.vertical);
        S.RotationArms.ends[3] = At(cx, cy, r + 3 * kPi / 2, S.RotationArms.vertical);
        if (dc != nullptr)
        {
            XorPieces pieces(dc);
            const int radius = handleSize * 8 / 10;
            DrawLine(dc, S.RotationArms.ends[0], S.RotationArms.ends[1]);
            DrawLine(dc, S.RotationArms.ends[2], S.RotationArms.ends[3]);
            for (const POINT& end : S.RotationArms.ends)
                DrawCircle(dc, end, radius);
        }
    }
    else if (style == 2)
    {
        S.RotationArms.vertical = (feedback && angle == 0) ? (bottom - top) / 2 : height / 2;
        if (!feedback)
        {
            const POINT inner = At(cx, cy, r + kPi / 2, S.RotationArms.vertical);
            S.RotationArms.ends[2] = At(cx, cy, r + kPi / 2, S.RotationArms.vertical + 30);
            if (drawPieces)
            {
                XorPieces pieces(dc);
                DrawLine(dc, inner, S.RotationArms.ends[2]);
                DrawCircle(dc, S.RotationArms.ends[2], handleSize);
                Rectangle(dc, S.RotationCentre.x - handleSize, S.RotationCentre.y - handleSize,
                          S.RotationCentre.x + handleSize, S.RotationCentre.y + handleSize);
            }
        }
    }

    POINT corners[4];
    TurnCorners(r, corners);
    FillOutline(S.turnedOutline, corners);
    if (!feedback)
    {
        for (int i = 0; i < 4; ++i)
            S.TurnedCorners[i] = corners[i];
    }

    if (dc == nullptr || !BoardSelectionState.showTurnedFrame)
        return 1;
    if (feedback)
    {
        DrawSelectionOutline(dc, FALSE);
        return 1;
    }
    if (noHandles)
        return 1;
    const int cornerHalf = handleSize + (BoardSelectionState.cornerHandlesOnly ? 6 : 0);
    for (const POINT& p : corners)
        DrawXorMarker(dc, p.x, p.y, cornerHalf, TRUE);
    if (!(noEdgeHandles && BoardSelectionState.cornerHandlesOnly))
    {
        for (int i = 0; i < 4; ++i)
        {
            const POINT& a = S.turnedOutline[i];
            const POINT& b = S.turnedOutline[i + 1];
            DrawXorMarker(dc, (a.x + b.x) / 2, (a.y + b.y) / 2, handleSize, TRUE);
        }
    }
    return 1;
}

void DrawSelectionOutline(HDC dc, int forceTurned)
{
    if (dc == nullptr)
        return;
    const bool turned = forceTurned || S.angle % 360 > 0;
    Polyline(dc, turned ? S.turnedOutline : S.plainOutline, 5);
}

void DrawFigureOutline(HDC dc, int x0, int y0, int x1, int y1, int tag, int angle, int frameWidth, int frameHeight)
{
    if (dc == nullptr)
        return;
    const int left = std::min(x0, x1), right = std::max(x0, x1);
    const int top = std::min(y0, y1), bottom = std::max(y0, y1);
    const bool turnable = tag == TagPicture || tag == FigurePath;
    if (!turnable || angle <= 0 || angle % 360 == 0 || frameWidth <= 0 || frameHeight <= 0)
    {
        MoveToEx(dc, left, top, nullptr);
        LineTo(dc, right, top);
        LineTo(dc, right, bottom);
        LineTo(dc, left, bottom);
        LineTo(dc, left, top);
        return;
    }
    // The same corners and turn as the selection frame's, so that the outline
    // lies where the frame will be drawn when the drag ends.
    const int cx = (left + right) / 2, cy = (top + bottom) / 2;
    const int ul = cx - frameWidth / 2, ut = cy - frameHeight / 2;
    const int ur = ul + frameWidth, ub = ut + frameHeight;
    const double turn = kPi - angle * kPi / 180.0;
    POINT corners[4];
    RotatePoint(ul, ut, cx, cy, corners[A], turn);
    RotatePoint(ur, ut, cx, cy, corners[B], turn);
    RotatePoint(ur, ub, cx, cy, corners[C], turn);
    RotatePoint(ul, ub, cx, cy, corners[D], turn);
    POINT outline[5];
    FillOutline(outline, corners);
    Polyline(dc, outline, 5);
}

int HitTestRotationHandles(int x, int y)
{
    if (!Turnable())
        return 0;
    x -= gnScrollX;
    y -= gnScrollY;
    const int h = BoardSelectionState.handleSize;
    const int style = BoardSelectionState.rotationHandleStyle;
    int hit = 0;
    if (style == 2 && InFrameHandle(x, y, S.RotationArms.ends[2], h))
        hit = HandleArmTop;
    for (int i = 0; style == 1 && hit == 0 && i < 4; ++i)
    {
        if (InFrameHandle(x, y, S.RotationArms.ends[i], h))
            hit = HandleArmLeft + i;
    }
    if (hit != 0)
    {
        SetCursorIfAny(BoardDrawState.rotateCursor);
        return hit;
    }
    if (style >= 1 && style <= 3 && InFrameHandle(x, y, S.RotationCentre, h))
    {
        SetCursorIfAny(BoardDrawState.stepCursor);
        return HandleQuarterTurn;
    }
    return 0;
}

int HitTestRotatedEdge(int left, int top, int right, int bottom, int x, int y, int angle, int width, int height,
                       int edge, int h)
{
    x -= gnScrollX;
    y -= gnScrollY;
    if (angle <= 0 && edge != 10)
    {
        angle = GetSelectionRotation(width, height);
        if (angle < 0)
            return 0;
    }
    return HitTestTurnedEdge(left, top, right, bottom, x, y, angle, width, height, edge, h);
}

int HitTestRotatedCorner(int left, int top, int right, int bottom, int x, int y, int corner, int h)
{
    x -= gnScrollX;
    y -= gnScrollY;
    int width = 0, height = 0;
    const int angle = GetSelectionRotation(width, height);
    if (angle < 0)
        return 0;
    return HitTestTurnedCorner(left, top, right, bottom, x, y, angle, width, height, corner, h);
}

int GetTrackedFrameSize(bool wantWidth)
{
    return wantWidth ? S.TrackedWidth : S.TrackedHeight;
}

void TrackHandleDrag(RECT& rect, int x, int y, int handleId, int selectionKind, int keepOnFailure)
{
    x = SnapToGridX(x);
    y = SnapToGridY(y);
    const int minFrame = BoardSelectionState.minFrameSize;
    const int proportion = selectionKind == FigurePath ? SelectedPathFlag() : 0;
    auto refuse = [&]() {
        if (!keepOnFailure)
            rect = S.lastResult;
    };

    if (proportion == 2)
    {
        S.RotationCentre.x = (rect.left + rect.right) / 2;
        S.RotationCentre.y = (rect.top + rect.bottom) / 2;
        const int e = std::max(std::abs(x - S.RotationCentre.x), std::abs(y - S.RotationCentre.y));
        if (e < minFrame / 2)
        {
            refuse();
            return;
        }
        S.TrackedWidth = S.TrackedHeight = e;
        const RECT square = {S.RotationCentre.x - e, S.RotationCentre.y - e, S.RotationCentre.x + e,
                             S.RotationCentre.y + e};
        rect = S.UnturnedFrame = S.lastResult = square;
        return;
    }

    // Fixed corner, opposite corner, angle corner, side corner, centre partner.
    static const int roles[4][5] = {{A, C, D, D, B}, {B, D, C, A, C}, {C, A, B, B, D}, {D, B, A, C, A}};
    int which = -1;
    if (handleId >= 150 && handleId <= 153)
        which = handleId - 150;
    else if (handleId >= 160 && handleId <= 163)
        which = handleId - 160;
    if (which < 0)
        return;
    const bool corner = handleId >= 160;
    const POINT& P = S.TurnedCorners[roles[which][0]];
    const POINT& opposite = S.TurnedCorners[roles[which][1]];
    const POINT& angleCorner = S.TurnedCorners[roles[which][2]];
    const POINT& sideCorner = S.TurnedCorners[roles[which][3]];
    const POINT& partner = S.TurnedCorners[roles[which][4]];

    if (corner && (selectionKind == TagPicture || proportion == 1))
    {
        // Keep the proportions: onto the diagonal, at the pointer's distance.
        const double diagonal = Distance(P, opposite);
        const POINT pointer = {x, y};
        const double d = Distance(P, pointer);
        if (diagonal > 0)
        {
            x = static_cast<int>(P.x + (opposite.x - P.x) * d / diagonal + 0.5);
            y = static_cast<int>(P.y + (opposite.y - P.y) * d / diagonal + 0.5);
        }
    }
    const POINT point = {x, y};
    const double d = Distance(P, point);
    if (d < 2 * minFrame)
    {
        refuse();
        return;
    }

    const double toP = std::atan2(static_cast<double>(P.y - y), static_cast<double>(P.x - x));
    const double frameDirection =
        std::atan2(static_cast<double>(P.y - angleCorner.y), static_cast<double>(P.x - angleCorner.x));
    const double between = toP - frameDirection;
    S.TrackedWidth = static_cast<int>(std::fabs(std::sin(between)) * d);
    S.TrackedHeight = static_cast<int>(std::fabs(std::cos(between)) * d);

    double ncx, ncy;
    if (corner)
    {
        ncx = (P.x + x) / 2.0;
        ncy = (P.y + y) / 2.0;
    }
    else
    {
        const bool heightChanges = which == 0 || which == 2;
        const int kept = static_cast<int>(Distance(opposite, sideCorner));
        int changed;
        if (heightChanges)
        {
            changed = S.TrackedHeight;
            S.TrackedWidth = proportion == 1 ? changed : kept;
        }
        else
        {
            changed = S.TrackedWidth;
            S.TrackedHeight = proportion == 1 ? changed : kept;
        }
        const double side = Distance(P, sideCorner);
        double mx = P.x, my = P.y;
        if (side > 0)
        {
            mx = P.x + (sideCorner.x - P.x) * changed / side;
            my = P.y + (sideCorner.y - P.y) * changed / side;
        }
        ncx = (mx + partner.x) / 2.0;
        ncy = (my + partner.y) / 2.0;
    }
    S.RotationCentre.x = static_cast<int>(ncx);
    S.RotationCentre.y = static_cast<int>(ncy);
    SetUnturned(S.RotationCentre.x, S.RotationCentre.y, S.TrackedWidth, S.TrackedHeight);
    DrawTurnedFrame(frameDirection, nullptr);
    rect = S.lastResult = S.TurnedBounds;
}

int DrawRotationFeedback(HDC dc, int x, int y)
{
    if (!Turnable())
        return 0;
    const int cx = S.RotationCentre.x, cy = S.RotationCentre.y;
    switch (BoardResizeState.currentHandle)
    {
    case HandleArmLeft: {
        const int nx = cx + (cy - y), ny = cy - (cx - x);
        x = nx;
        y = ny;
        break;
    }
    case HandleArmRight: {
        const int nx = cx - (cy - y), ny = cy + (cx - x);
        x = nx;
        y = ny;
        break;
    }
    case HandleArmBottom:
        x = 2 * cx - x;
        y = 2 * cy - y;
        break;
    default:
        break;
    }
    const double e = std::atan2(static_cast<double>(y - cy), static_cast<double>(x - cx));
    if (dc != nullptr)
    {
        if (BoardSelectionState.rotationHandleStyle == 1)
        {
            DrawLine(dc, At(cx, cy, e, S.RotationArms.vertical), At(cx, cy, e + kPi, S.RotationArms.vertical));
            DrawLine(dc, At(cx, cy, e + kPi / 2, S.RotationArms.horizontal),
                     At(cx, cy, e + 3 * kPi / 2, S.RotationArms.horizontal));
        }
        else
        {
            const POINT end = At(cx, cy, e, S.RotationArms.vertical);
            DrawLine(dc, S.RotationCentre, end);
            DrawCircle(dc, end, 14);
        }
    }
    DrawTurnedFrame(e, dc);
    S.freeAngle = e;
    S.freeAngleDegrees = static_cast<int>(270 - e * 180 / kPi);
    return S.freeAngleDegrees;
}

int FinishRotation(RECT& rect, int x, int y)
{
    if (!Turnable())
        return -1;
    const int handle = BoardResizeState.currentHandle;
    if (handle == HandleQuarterTurn)
    {
        int next = 0;
        switch (S.angle)
        {
        case 0:
            next = 270;
            break;
        case 270:
            next = 180;
            break;
        case 180:
            next = 90;
            break;
        default:
            next = 0;
            break;
        }
        if (next == 270 || next == 90)
        {
            const int width = S.UnturnedFrame.right - S.UnturnedFrame.left;
            const int height = S.UnturnedFrame.bottom - S.UnturnedFrame.top;
            rect.left = S.RotationCentre.x - height / 2;
            rect.right = rect.left + height;
            rect.top = S.RotationCentre.y - width / 2;
            rect.bottom = rect.top + width;
        }
        else
        {
            rect = S.UnturnedFrame;
        }
        SetResizeCursorBase(2);
        return next;
    }
    if (handle >= HandleArmLeft && handle <= HandleArmBottom)
    {
        const int angle = DrawRotationFeedback(nullptr, x, y);
        rect = S.TurnedBounds;
        return angle;
    }
    return -1;
}
