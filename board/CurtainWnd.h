// The curtain: a layered, topmost dark panel that hides part of the screen.
// Dragging its inside moves it, its edges and corners resize it (the window
// itself moves and sizes); it can be maximised over the monitors of the
// drawing area and, on the whiteboard, registered on the page.
#pragma once

#include "SpotlightWnd.h"

enum
{
    CURTAIN_MIN_WIDTH = 316,
    CURTAIN_MIN_HEIGHT = 72,
    // Resize bands of a curtain larger than the small-curtain limits.
    CURTAIN_BAND = 100,
    CURTAIN_SMALL_WIDTH = 632,
    CURTAIN_SMALL_HEIGHT = 144
};

// The widths of the resize bands of a curtain of that size: 100 pixels, or
// five frame widths (heights) for a curtain at most 632 wide or 144 high.
void CurtainBands(int width, int height, int& fx, int& fy);
// The zone and cursor of a point against the curtain's rectangle (both in
// the same coordinates).
CoverZoneChoice CurtainZoneAt(POINT pt, const RECT& rect, int fx, int fy);
// The curtain's rectangle after one drag step of the zone by (dx, dy) from
// `rect`, kept at least at the minimum size with the opposite edges in
// place; false for a jitter step (under 2 pixels each way), which moves
// nothing.
bool CurtainDragStep(int zone, const RECT& rect, int dx, int dy, RECT& result);

class CCurtainWnd : public CCoverWnd
{
public:
    enum
    {
        IDC_SETTINGS = 1,
        IDC_CLOSE = 2,
        IDC_MAXIMIZE = 3,
        IDC_REGISTER = 4,
        IDC_UNREGISTER = 5,
        IDC_NEXT = 6,
        IDC_PREVIOUS = 7
    };

    CCurtainWnd();
    ~CCurtainWnd() override;

    using CWnd::Create;
    // Hidden, layered and topmost, owned by `owner`; the rectangle is not
    // used.
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* owner);

    void SetMaximizeRect(int left, int top, int right, int bottom);
    RECT GetMaximizeRect() const { return m_rcMaximize; }
    // Shows the curtain at (x, y, cx, cy) on the screen; insertAfter is a
    // position code (CoverInsertAfter).
    void ShowCurtain(int insertAfter, int x, int y, int cx, int cy, UINT flags);
    void HideCurtain() { HideCover(); }
    void RunSettings() override;

    bool IsDragging() const { return m_bDragging; }

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnDestroy() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnPaint() override;
    void OnSize(UINT nType, int cx, int cy) override;
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) override;
    DECLARE_MESSAGE_MAP()

private:
    RECT RegisteredRect() override;
    void ShowOverArea(const CRect& area) override
    {
        ShowCurtain(-1, area.left, area.top, area.Width(), area.Height(), SWP_SHOWWINDOW);
    }
    void Maximize() override;

    POINT m_ptLast = {0, 0};
    bool m_bDragging = false;
    RECT m_rcWindow = {0, 0, 0, 0};
    int m_nZone = CoverZoneNone;
    RECT m_rcMaximize = {0, 0, 0, 0};
    HBRUSH m_hPanelBrush = NULL;
};

// The one curtain, made by the board's create handler.
extern CCurtainWnd* gpCurtainWnd;

// The keyword "Curtain": the page's registered curtain, or else a curtain
// over the monitors of the drawing area; nothing while there is no curtain.
void ShowCurtainByKeyword();
