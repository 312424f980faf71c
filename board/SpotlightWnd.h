// The spotlight: a layered, topmost cover over the drawing area, dark except
// for a hole (an ellipse or a rectangle) painted in the colour key, through
// which the board and the mouse reach what lies below. The hole is moved and
// resized by dragging the cover; on the whiteboard it can be registered on
// the page, which then shows it again whenever the page is shown.
#pragma once

#include "CoverWnd.h"

// ---- the spotlight --------------------------------------------------------

enum
{
    SPOTLIGHT_ELLIPSE = 0,
    SPOTLIGHT_RECTANGLE = 1,
    // The hole is never made smaller than this by a drag.
    SPOTLIGHT_MIN_HOLE = 50,
    // The side of the hole shown when none is given.
    SPOTLIGHT_DEFAULT_HOLE = 300
};

// The hole with left <= right and top <= bottom; an empty one becomes the
// default square centred in a window of cx x cy.
RECT NormaliseSpotlightHole(const RECT& hole, int cx, int cy);
// The zone and cursor of a pointer over the cover (client coordinates).
CoverZoneChoice SpotlightHoverZone(int shape, const RECT& hole, POINT pt);
// Whether the pointer is on the ellipse inscribed in the hole: a short
// horizontal or vertical segment through it crosses the outline.
bool HitEllipseOutline(const RECT& hole, POINT pt);
// One drag step of the zone by (dx, dy). Edges of a hole below the minimum
// size are pushed out by one pixel instead of following the pointer.
void ApplySpotlightDrag(int zone, RECT& hole, int dx, int dy);

class CSpotlightWnd : public CCoverWnd
{
public:
    enum
    {
        IDC_SETTINGS = 1,
        IDC_CLOSE = 2,
        IDC_REGISTER = 3,
        IDC_UNREGISTER = 4,
        IDC_NEXT = 5,
        IDC_PREVIOUS = 6
    };

    CSpotlightWnd();
    ~CSpotlightWnd() override;

    using CWnd::Create;
    // Hidden, layered and topmost, owned by `owner`; the rectangle is not
    // used.
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* owner);

    // Shows the cover at (x, y, cx, cy) on the screen with the hole in
    // client coordinates; insertAfter is a position code (CoverInsertAfter).
    void ShowSpotlight(int insertAfter, int x, int y, int cx, int cy, UINT flags, const RECT& hole);
    // Hides the cover, clears shown and redraws the board.
    void HideSpotlight() { HideCover(); }
    void RaiseIfShown();
    void RunSettings() override;

    int GetShape() const { return m_nShape; }
    void SetShape(int shape) { m_nShape = shape; }
    RECT GetHole() const { return m_rcHole; }
    int GetZone() const { return m_nZone; }

protected:
    void OnDestroy() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnPaint() override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    DECLARE_MESSAGE_MAP()

private:
    RECT RegisteredRect() override { return m_rcHole; }
    void ShowOverArea(const CRect& area) override
    {
        const RECT none = {0, 0, 0, 0};
        ShowSpotlight(-1, area.left, area.top, area.Width(), area.Height(), SWP_SHOWWINDOW, none);
    }
    void ReleaseCoverBitmap();
    void SetZone(const CoverZoneChoice& choice);

    bool m_bDragging = false;
    POINT m_ptLast = {0, 0};
    int m_nShape = SPOTLIGHT_ELLIPSE;
    int m_nZone = CoverZoneNone;
    RECT m_rcHole = {0, 0, 0, 0};
    HDC m_hMemDC = NULL;
    HBITMAP m_hCoverBitmap = NULL;
    HGDIOBJ m_hOldBitmap = NULL;
};

// The one spotlight, made by the board's create handler.
extern CSpotlightWnd* gpSpotlightWnd;

// The keyword "Spotlight": the page's registered spotlight, or else the
// default hole over the monitors of the drawing area; nothing while there is
// no spotlight.
void ShowSpotlightByKeyword();
