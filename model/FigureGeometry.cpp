// Geometry edits of existing figures: move, resize and turn, text fitted to its
// box, placing at a drop point, undo's geometry and text heights, leader lines
// and the page operations that reach them; rectangle helpers for the board.
#include "FigureGeometry.h"

#include "BoardValues.h"
#include "CanvasFigurePage.h"
#include "CanvasImage.h"
#include "CanvasImagePage.h"
#include "CurrentPage.h"
#include "DisplaySelection.h"
#include "FigureDrawing.h"
#include "GlobalState.h"
#include "PageDataManager.h"
#include "Roles.h"
#include "SelectionMarkers.h"
#include "ViewState.h"

#include <algorithm>
#include <cmath>
#include <cstring>

FigureEditFeedback gFigureEditFeedback = {{0, 0, 0, 0}, 0};

namespace {

HDC FeedbackDC()
{
    return Roles::Board().GetDrawingDC();
}

bool IsPathHandle(int handle)
{
    return handle >= 150 && handle <= 163;
}

const int kQuarterTurnHandle = 110;

// What a feedback drawing of SetRect puts back.
struct SavedGeometry
{
    PageRecord record;
    int bounds[4];
    double dBounds[4];
    double width, frameWidth, frameHeight;
};

} // namespace

// ---------------------------------------------------------------------------
// Figure operations

int CCanvasFigure::FitTextToBox(int left, int top, int right, int bottom, SIZE& size)
{
    if (GetTag() != FigureTextBox)
        return 0;
    const int curW = m_record.GetS16(FIG_TEXT_RIGHT) - m_record.GetS16(FIG_TEXT_LEFT);
    const int curH = m_record.GetS16(FIG_TEXT_BOTTOM) - m_record.GetS16(FIG_TEXT_TOP);
    int h;
    if (GetToolType() == TOOL_TEXT_BOX_DRAG)
    {
        h = bottom - top;
    }
    else
    {
        const double sx = static_cast<double>(right - left) / (curW != 0 ? curW : 1);
        const double sy = static_cast<double>(bottom - top) / (curH != 0 ? curH : 1);
        const double factor = std::fabs(1 - sx) < std::fabs(1 - sy) ? sy : sx;
        h = static_cast<int>((curH != 0 ? curH : 1) * factor);
    }
    const int fontHeight = h >= 20 ? std::min(h - TEXT_FIT_MARGIN, TEXT_FIT_MAX_HEIGHT) : TEXT_FIT_MIN_HEIGHT;

    // Measured with the figure's own font at the new height.
    const int16_t savedHeight = m_record.GetS16(FIG_TEXT_FONT_HEIGHT);
    m_record.SetS16(FIG_TEXT_FONT_HEIGHT, fontHeight);
    int width = 0, height = 0;
    MeasureText(LockText(), width, height);
    UnlockText();
    m_record.SetS16(FIG_TEXT_FONT_HEIGHT, savedHeight);
    size.cx = width + TEXT_FIT_MARGIN;
    size.cy = fontHeight + TEXT_FIT_MARGIN;
    return fontHeight;
}

void CCanvasFigure::SetRect(int l, int t, int r, int b, int selectedOnly, int angle, int atHundred)
{
    if (selectedOnly && !m_bSelected)
        return;
    SetDirty();
    const bool feedback = gnDrawPhase == 2;
    SavedGeometry saved;
    if (feedback)
    {
        saved.record = m_record;
        std::memcpy(saved.bounds, m_nBounds, sizeof(saved.bounds));
        std::memcpy(saved.dBounds, m_dBoundsF, sizeof(saved.dBounds));
        saved.width = m_dWidthF;
        saved.frameWidth = m_dFrameWidthF;
        saved.frameHeight = m_dFrameHeightF;
    }
    if (!atHundred)
    {
        l = Unzoom(l);
        t = Unzoom(t);
        r = Unzoom(r);
        b = Unzoom(b);
    }

    bool refitted = false;
    const uint16_t tag = GetTag();
    auto setBounds = [this](int bl, int bt, int br, int bb) {
        m_nBounds[0] = bl;
        m_nBounds[1] = bt;
        m_nBounds[2] = br;
        m_nBounds[3] = bb;
    };
    if (IsLineFigure(tag))
    {
        m_record.SetS16(FIG_LINE_X1, l);
        m_record.SetS16(FIG_LINE_Y1, t);
        m_record.SetS16(FIG_LINE_X2, r);
        m_record.SetS16(FIG_LINE_Y2, b);
        setBounds(l, t, r, b);
    }
    else if (tag == FigureEllipse || tag == FigureEllipse2)
    {
        const int rx = (r - l + 1) / 2, ry = (b - t + 1) / 2;
        const int cx = l + rx, cy = t + ry;
        m_record.SetS16(FIG_ELLIPSE_RADIUS_X, rx);
        m_record.SetS16(FIG_ELLIPSE_RADIUS_Y, ry);
        m_record.SetS16(FIG_ELLIPSE_CENTRE_X, cx);
        m_record.SetS16(FIG_ELLIPSE_CENTRE_Y, cy);
        setBounds(cx - rx, cy - ry, cx + rx, cy + ry);
    }
    else if (tag == FigureRectangle || tag == FigureRectangle2)
    {
        m_record.SetS16(FIG_RECT_LEFT, l);
        m_record.SetS16(FIG_RECT_TOP, t);
        m_record.SetS16(FIG_RECT_RIGHT, r);
        m_record.SetS16(FIG_RECT_BOTTOM, b);
        setBounds(l, t, r, b);
    }
    else if (IsTextFigure(tag))
    {
        const bool singleLine = tag == FigureTextBox && m_record.GetU8(FIG_TEXT_LAYOUT) == 1;
        const int curW = m_record.GetS16(FIG_TEXT_RIGHT) - m_record.GetS16(FIG_TEXT_LEFT);
        const int curH = m_record.GetS16(FIG_TEXT_BOTTOM) - m_record.GetS16(FIG_TEXT_TOP);
        if (singleLine && (r - l != curW || b - t != curH))
        {
            SIZE size = {0, 0};
            const int fontHeight = FitTextToBox(l, t, r, b, size);
            m_record.SetS16(FIG_TEXT_FONT_HEIGHT, fontHeight);
            m_dWidthF = fontHeight;
            refitted = true;
            // The dragged handle decides which corner stays.
            switch (BoardResizeState.currentHandle)
            {
            case 10:
            case 16:
                l = r - size.cx;
                b = t + size.cy;
                break;
            case 13:
                l = r - size.cx;
                t = b - size.cy;
                break;
            case 14:
                r = l + size.cx;
                t = b - size.cy;
                break;
            default:
                r = l + size.cx;
                b = t + size.cy;
                break;
            }
        }
        m_record.SetS16(FIG_TEXT_LEFT, l);
        m_record.SetS16(FIG_TEXT_TOP, t);
        m_record.SetS16(FIG_TEXT_RIGHT, r);
        m_record.SetS16(FIG_TEXT_BOTTOM, b);
        setBounds(l, t, r, b);
        if (singleLine)
            gFigureEditFeedback.textFrame = RECT{l, t, r, b};
        if (refitted)
            gFigureEditFeedback.textHeight = static_cast<int>(m_dWidthF);
    }
    else if (tag == FigurePath)
    {
        const int oldAngle = m_record.GetS16(FIG_PATH_ANGLE);
        BoardResizeState.angleBefore = oldAngle;
        BoardResizeState.widthBefore = static_cast<int>(m_dFrameWidthF);
        BoardResizeState.heightBefore = static_cast<int>(m_dFrameHeightF);
        const int oldW = m_nBounds[2] - m_nBounds[0], oldH = m_nBounds[3] - m_nBounds[1];
        const int oldL = m_nBounds[0], oldT = m_nBounds[1];
        bool frameKept = false;
        if (angle < 0 || angle == oldAngle)
        {
            m_record.SetS16(FIG_RECT_LEFT, l);
            m_record.SetS16(FIG_RECT_TOP, t);
            m_record.SetS16(FIG_RECT_RIGHT, r);
            m_record.SetS16(FIG_RECT_BOTTOM, b);
            setBounds(l, t, r, b);
            // Without area on either side the frame cannot be scaled.
            frameKept = r - l < 1 || b - t < 1 || oldW < 1 || oldH < 1;
        }
        if (!frameKept)
        {
            const int handle = BoardResizeState.currentHandle;
            if (IsPathHandle(handle) && m_record.GetU8(FIG_PATH_FLAG) != 2)
            {
                const int tw = Roles::Board().GetTrackedFrameSize(true);
                const int th = Roles::Board().GetTrackedFrameSize(false);
                if (tw > 0 && th > 0)
                {
                    m_dFrameWidthF = Unzoom(tw);
                    m_dFrameHeightF = Unzoom(th);
                }
            }
            else if (oldW >= 1 && oldH >= 1 && (angle < 0 || angle == oldAngle))
            {
                m_dFrameWidthF = m_dFrameWidthF * (r - l) / oldW;
                m_dFrameHeightF = m_dFrameHeightF * (b - t) / oldH;
            }
            if (angle >= 0 && angle != oldAngle)
            {
                m_record.SetS16(FIG_PATH_ANGLE, angle);
                if (handle == kQuarterTurnHandle)
                {
                    const int cx = oldL + oldW / 2, cy = oldT + oldH / 2;
                    const int fw = static_cast<int>(m_dFrameWidthF), fh = static_cast<int>(m_dFrameHeightF);
                    l = cx - fw / 2;
                    t = cy - fh / 2;
                    r = l + fw;
                    b = t + fh;
                    m_record.SetS16(FIG_RECT_LEFT, l);
                    m_record.SetS16(FIG_RECT_TOP, t);
                    m_record.SetS16(FIG_RECT_RIGHT, r);
                    m_record.SetS16(FIG_RECT_BOTTOM, b);
                    setBounds(l, t, r, b);
                }
            }
            m_record.SetS16(FIG_PATH_FRAME_WIDTH, static_cast<int>(m_dFrameWidthF));
            m_record.SetS16(FIG_PATH_FRAME_HEIGHT, static_cast<int>(m_dFrameHeightF));
        }
        BoardResizeState.angleAfter = m_record.GetS16(FIG_PATH_ANGLE);
        BoardResizeState.widthAfter = static_cast<int>(m_dFrameWidthF);
        BoardResizeState.heightAfter = static_cast<int>(m_dFrameHeightF);
    }

    if (!feedback)
    {
        for (int i = 0; i < 4; ++i)
            m_dBoundsF[i] = m_nBounds[i];
        if (!refitted)
            gFigureEditFeedback.textHeight = static_cast<int>(m_dWidthF);
        return;
    }
    // Feedback only: show the figure where it would go and keep it unchanged.
    if (HDC dc = FeedbackDC())
        DrawListedFigure(this, dc, 1);
    m_record = saved.record;
    std::memcpy(m_nBounds, saved.bounds, sizeof(saved.bounds));
    std::memcpy(m_dBoundsF, saved.dBounds, sizeof(saved.dBounds));
    m_dWidthF = saved.width;
    m_dFrameWidthF = saved.frameWidth;
    m_dFrameHeightF = saved.frameHeight;
}

void CCanvasFigure::PlaceAt(HDC dc, int x, int y, int w, int h, int selectedOnly, int angle, int mode)
{
    const int oldAngle = GetTag() == FigurePath ? m_record.GetS16(FIG_PATH_ANGLE) : 0;
    int l = x, t = y, r = x + w, b = y + h;
    if (mode == 2)
    {
        const int width = m_nBounds[2] - m_nBounds[0], height = m_nBounds[3] - m_nBounds[1];
        l = SnapToGridX(x - width / 2);
        t = SnapToGridY(y - height / 2);
        if (IsTextFigure(GetTag()) && m_record.GetU8(FIG_TEXT_LEADER_WIDTH) > 0)
        {
            m_record.SetS32(FIG_TEXT_LEADER_X, x);
            m_record.SetS32(FIG_TEXT_LEADER_Y, y);
            l = SnapToGridX(x + LEADER_PLACE_OFFSET);
            t = SnapToGridY(y + LEADER_PLACE_OFFSET);
        }
        r = l + width;
        b = t + height;
        m_bExists = 1;
        selectedOnly = 0;
    }
    SetRect(l, t, r, b, selectedOnly, angle, 1);
    if (dc != nullptr)
        DrawListedFigure(this, dc, 0);
    if (mode == 2)
        m_bExists = 0;
    if (GetTag() == FigurePath)
        m_record.SetS16(FIG_PATH_ANGLE, oldAngle);
}

void CCanvasFigure::SetGeometry(const int rect[4], const int sizes[4])
{
    const int16_t l = static_cast<int16_t>(rect[0]), t = static_cast<int16_t>(rect[1]);
    const int16_t r = static_cast<int16_t>(rect[2]), b = static_cast<int16_t>(rect[3]);
    const int16_t width = static_cast<int16_t>(sizes[3]);
    const uint16_t tag = GetTag();
    if (IsLineFigure(tag))
    {
        m_record.SetS16(FIG_LINE_X1, l);
        m_record.SetS16(FIG_LINE_Y1, t);
        m_record.SetS16(FIG_LINE_X2, r);
        m_record.SetS16(FIG_LINE_Y2, b);
        m_record.SetS16(FIG_LINE_WIDTH, width);
        m_dWidthF = width;
    }
    else if (tag == FigureEllipse || tag == FigureEllipse2)
    {
        const int rx = (r - l + 1) / 2, ry = (b - t + 1) / 2;
        m_record.SetS16(FIG_ELLIPSE_RADIUS_X, rx);
        m_record.SetS16(FIG_ELLIPSE_RADIUS_Y, ry);
        m_record.SetS16(FIG_ELLIPSE_CENTRE_X, l + rx);
        m_record.SetS16(FIG_ELLIPSE_CENTRE_Y, t + ry);
        m_record.SetS16(FIG_ELLIPSE_WIDTH, width);
        m_dWidthF = width;
    }
    else if (tag == FigureRectangle || tag == FigureRectangle2 || tag == FigurePath)
    {
        m_record.SetS16(FIG_RECT_LEFT, l);
        m_record.SetS16(FIG_RECT_TOP, t);
        m_record.SetS16(FIG_RECT_RIGHT, r);
        m_record.SetS16(FIG_RECT_BOTTOM, b);
        m_record.SetS16(FIG_RECT_WIDTH, width);
        m_dWidthF = width;
        if (tag == FigurePath)
        {
            if (sizes[0] >= 0)
                m_record.SetS16(FIG_PATH_ANGLE, static_cast<int16_t>(sizes[0]));
            if (sizes[1] >= 0)
                m_record.SetS16(FIG_PATH_FRAME_WIDTH, static_cast<int16_t>(sizes[1]));
            if (sizes[2] >= 0)
                m_record.SetS16(FIG_PATH_FRAME_HEIGHT, static_cast<int16_t>(sizes[2]));
            m_dFrameWidthF = m_record.GetS16(FIG_PATH_FRAME_WIDTH);
            m_dFrameHeightF = m_record.GetS16(FIG_PATH_FRAME_HEIGHT);
        }
    }
    else if (IsTextFigure(tag))
    {
        m_record.SetS16(FIG_TEXT_LEFT, l);
        m_record.SetS16(FIG_TEXT_TOP, t);
        m_record.SetS16(FIG_TEXT_RIGHT, r);
        m_record.SetS16(FIG_TEXT_BOTTOM, b);
        if (tag == FigureTextBox)
        {
            m_record.SetS16(FIG_TEXT_FONT_HEIGHT, width);
            m_dWidthF = width;
        }
    }
    else
    {
        return;
    }
    if (tag == FigureEllipse || tag == FigureEllipse2)
    {
        const int rx = m_record.GetS16(FIG_ELLIPSE_RADIUS_X), ry = m_record.GetS16(FIG_ELLIPSE_RADIUS_Y);
        const int cx = m_record.GetS16(FIG_ELLIPSE_CENTRE_X), cy = m_record.GetS16(FIG_ELLIPSE_CENTRE_Y);
        m_nBounds[0] = cx - rx;
        m_nBounds[1] = cy - ry;
        m_nBounds[2] = cx + rx;
        m_nBounds[3] = cy + ry;
    }
    else
    {
        m_nBounds[0] = l;
        m_nBounds[1] = t;
        m_nBounds[2] = r;
        m_nBounds[3] = b;
    }
    for (int i = 0; i < 4; ++i)
        m_dBoundsF[i] = m_nBounds[i];
    SetDirty();
}

void CCanvasFigure::SetTextHeight(int height)
{
    if (IsTextFigure(GetTag()))
    {
        m_record.SetS16(FIG_TEXT_FONT_HEIGHT, height);
        m_dWidthF = height;
    }
    SetDirty();
}

void CCanvasFigure::SetLeaderEnd(POINT point)
{
    if (!IsTextFigure(GetTag()))
        return;
    m_record.SetS32(FIG_TEXT_LEADER_X, point.x);
    m_record.SetS32(FIG_TEXT_LEADER_Y, point.y);
    SetDirty();
}

int CCanvasFigure::SetLeaderEndIfSelected(POINT point)
{
    if (!IsTextFigure(GetTag()) || !m_bSelected)
        return m_bSelected;
    m_record.SetS32(FIG_TEXT_LEADER_X, Unzoom(point.x));
    m_record.SetS32(FIG_TEXT_LEADER_Y, Unzoom(point.y));
    if (gnDrawPhase == 2)
        if (HDC dc = FeedbackDC())
            DrawListedFigure(this, dc, 1);
    SetDirty();
    return m_bSelected;
}

int CCanvasFigure::SetHandleStyle(int style)
{
    if (!IsTextFigure(GetTag()) || !m_bSelected)
        return -1;
    if (style >= 0)
        m_record.SetU8(FIG_TEXT_HANDLE_STYLE, static_cast<uint8_t>(style));
    return m_record.GetU8(FIG_TEXT_HANDLE_STYLE);
}

void CCanvasFigure::FollowPicture(int calloutId, const RECT& oldRect, const RECT& newRect)
{
    if (!IsTextFigure(GetTag()) || m_record.GetS16(FIG_TEXT_LEADER_PICTURE) != calloutId)
        return;
    const int x = Zoom(m_record.GetS32(FIG_TEXT_LEADER_X));
    const int y = Zoom(m_record.GetS32(FIG_TEXT_LEADER_Y));
    const int oldW = oldRect.right - oldRect.left, oldH = oldRect.bottom - oldRect.top;
    // A picture without width or height can only have moved.
    const int nx = oldW != 0 ? newRect.left + (newRect.right - newRect.left) * (x - oldRect.left) / oldW
                             : newRect.left + (x - oldRect.left);
    const int ny = oldH != 0 ? newRect.top + (newRect.bottom - newRect.top) * (y - oldRect.top) / oldH
                             : newRect.top + (y - oldRect.top);
    m_record.SetS32(FIG_TEXT_LEADER_X, Unzoom(nx));
    m_record.SetS32(FIG_TEXT_LEADER_Y, Unzoom(ny));
    SetDirty();
}

int CCanvasFigure::EditShape(RECT& pointRecord, int& index, int mode, HDC dc, int keepOld)
{
    int result = 0;
    if (GetTag() == DbsCIDPolyLine)
    {
        result = EditVertex(pointRecord, index, mode, keepOld);
        if (dc != nullptr)
            DrawListedFigure(this, dc, 0);
    }
    SetDirty();
    return result;
}

// ---------------------------------------------------------------------------
// Page operations

namespace {

template <class F> void ForEach(const CCanvasFigureList* list, F f)
{
    if (list == nullptr)
        return;
    for (CCanvasFigure* p = list->GetHead(); p != nullptr; p = p->m_pNext)
        if (p->HoldsRecord())
            f(p);
}

CCanvasFigure* Held(CCanvasFigure* figure)
{
    return figure != nullptr && figure->HoldsRecord() ? figure : nullptr;
}

} // namespace

void CCanvasFigurePage::MoveSelectedFigures(int page, int l, int t, int r, int b, int selectedOnly, int angle,
                                            int atHundred)
{
    const CCanvasFigureList* list = GetPageList(page);
    if (list == nullptr)
        return;
    ForEach(list, [&](CCanvasFigure* f) { f->SetRect(l, t, r, b, selectedOnly, angle, atHundred); });
    SetModified(page);
}

void CCanvasFigurePage::PlaceFigure(int page, int n, HDC dc, int x, int y, int w, int h, int selectedOnly, int angle,
                                    int mode)
{
    if (CCanvasFigure* f = Held(GetFigure(page, n < 0 ? 0 : n)))
        f->PlaceAt(dc, x, y, w, h, selectedOnly, angle, mode);
}

int CCanvasFigurePage::FitTextToBox(int page, int l, int t, int r, int b, SIZE& size, int n)
{
    CCanvasFigure* f = Held(GetFigure(page, n));
    return f != nullptr ? f->FitTextToBox(l, t, r, b, size) : 0;
}

void CCanvasFigurePage::SetFigureGeometry(int page, int n, const int rect[4], const int sizes[4])
{
    if (CCanvasFigure* f = n >= 0 ? Held(GetFigure(page, n)) : nullptr)
    {
        f->SetGeometry(rect, sizes);
        SetModified(page);
    }
}

void CCanvasFigurePage::SetTextHeight(int page, int n, int height)
{
    if (CCanvasFigure* f = n >= 0 ? Held(GetFigure(page, n)) : nullptr)
    {
        f->SetTextHeight(height);
        SetModified(page);
    }
}

int CCanvasFigurePage::SetShapeGeometry(int page, int n, RECT& pointRecord, int& index, int mode, HDC dc, int keepOld)
{
    if (n < 0)
        n = FindSelected(page, 0);
    CCanvasFigure* f = n >= 0 ? Held(GetFigure(page, n)) : nullptr;
    if (f == nullptr)
        return 0;
    const int result = f->EditShape(pointRecord, index, mode, dc, keepOld);
    SetModified(page);
    return result;
}

void CCanvasFigurePage::SetLeaderLineEnd(int page, POINT point)
{
    const CCanvasFigureList* list = GetPageList(page);
    if (list == nullptr)
        return;
    CPageDataManager* owner = m_pOwner != nullptr ? m_pOwner : gpPageDataManager;
    ForEach(list, [&](CCanvasFigure* f) {
        if (f->SetLeaderEndIfSelected(point) && IsTextFigure(f->GetTag()) && owner != nullptr &&
            owner->m_pImages != nullptr)
            f->SetLeaderPicture(owner->m_pImages->GetCalloutIdAt(page, point.x, point.y));
    });
    SetModified(page);
}

void CCanvasFigurePage::SetLeaderLineEndAt(int page, int n, POINT point)
{
    CCanvasFigure* f = n >= 0 ? Held(GetFigure(page, n)) : nullptr;
    if (f == nullptr)
        return;
    f->SetLeaderEnd(point);
    CPageDataManager* owner = m_pOwner != nullptr ? m_pOwner : gpPageDataManager;
    if (owner != nullptr && owner->m_pImages != nullptr)
        f->SetLeaderPicture(owner->m_pImages->GetCalloutIdAt(page, Zoom(point.x), Zoom(point.y)));
    SetModified(page);
}

int CCanvasFigurePage::SetSelectedHandleStyle(int page, int style)
{
    const CCanvasFigureList* list = GetPageList(page);
    if (list == nullptr)
        return 0;
    int last = 0;
    ForEach(list, [&](CCanvasFigure* f) {
        const int value = f->SetHandleStyle(style);
        if (value >= 0)
            last = value;
    });
    SetModified(page);
    return last;
}

void CCanvasFigurePage::MoveLeadersWithPicture(int page, int calloutId, const RECT& oldRect, const RECT& newRect)
{
    ForEach(GetPageList(page), [&](CCanvasFigure* f) { f->FollowPicture(calloutId, oldRect, newRect); });
}

bool CCanvasFigurePage::GetFirstSelectedBounds(int page, RECT& out, int mode) const
{
    bool found = false;
    ForEach(GetPageList(page), [&](CCanvasFigure* f) {
        if (!found && f->m_bSelected && f->m_bExists)
        {
            f->GetBounds(out, mode);
            found = true;
        }
    });
    return found;
}

void CCanvasFigurePage::SetPolylineTransform(int page, int n, double offsetX, double offsetY, double scaleX,
                                             double scaleY)
{
    if (n < 0)
        n = GetCount(page) - 1;
    CCanvasFigure* f = n >= 0 ? Held(GetFigure(page, n)) : nullptr;
    if (f == nullptr || f->GetTag() != DbsCIDPolyLine)
        return;
    f->SetPolylineTransform(offsetX, offsetY, scaleX, scaleY);
    f->UpdatePolylineBounds();
    SetModified(page);
}

// ---------------------------------------------------------------------------
// Rectangle helpers

bool FitRectToBoard(uint16_t tag, RECT& rect, int area)
{
    RECT a = {0, 0, gnBoardWidth, gnBoardHeight};
    if (area == 1)
    {
        HWND window = Roles::Board().GetBoardWindow();
        if (window != nullptr)
            GetWindowRect(window, &a);
    }
    const int areaW = a.right - a.left, areaH = a.bottom - a.top;
    int w = rect.right - rect.left, h = rect.bottom - rect.top;
    bool changed = false;
    if (w > areaW || h > areaH)
    {
        changed = true;
        if (tag == TagPicture && w > 0 && h > 0)
        {
            const int percent = std::min(areaW * 100 / w, areaH * 100 / h);
            w = w * percent / 100;
            h = h * percent / 100;
            rect = RECT{a.left, a.top, a.left + w, a.top + h};
        }
        else
        {
            if (w > areaW)
            {
                rect.left = a.left;
                rect.right = a.left + areaW;
            }
            if (h > areaH)
            {
                rect.top = a.top;
                rect.bottom = a.top + areaH;
            }
        }
        w = rect.right - rect.left;
        h = rect.bottom - rect.top;
    }
    if (rect.right > a.right)
    {
        rect.left = a.right - w;
        rect.right = a.right;
        changed = true;
    }
    if (rect.bottom > a.bottom)
    {
        rect.top = a.bottom - h;
        rect.bottom = a.bottom;
        changed = true;
    }
    if (rect.left < a.left)
    {
        rect.left = a.left;
        rect.right = a.left + w;
        changed = true;
    }
    if (rect.top < a.top)
    {
        rect.top = a.top;
        rect.bottom = a.top + h;
        changed = true;
    }
    return changed;
}

double PointDistance(int x1, int y1, int x2, int y2)
{
    if (x1 == x2)
        return std::abs(y2 - y1);
    if (y1 == y2)
        return std::abs(x2 - x1);
    const double dx = x2 - x1, dy = y2 - y1;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

int PenModeForMarker(int marker)
{
    return marker ? R2_MASKPEN : R2_COPYPEN;
}

bool IsMarkerPenMode(int mode)
{
    return mode == R2_MASKPEN;
}

void SetSharedPoint(int x, int y, int index)
{
    if (index >= 0 && index < FIGURE_SHAPE_POINTS)
        gFigureShapePoints[index] = POINT{x, y};
}
