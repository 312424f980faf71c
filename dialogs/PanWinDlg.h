// The pan window: a small resizable companion that shows the whole page in
// miniature with the visible part outlined while the whiteboard is zoomed in;
// dragging in the miniature scrolls the board and two buttons zoom out and in
// by 50 %. Made hidden at start-up, enabled by the board's zoom, destroyed at
// the end of the run.
#pragma once

#include "PanWinDlgIds.h"
#include "VxFramework.h"

// The enabled flag: set by the board's zoom above 100 % on the whiteboard,
// cleared by closing the window or leaving the whiteboard.
extern bool gbPanWindowEnabled;
// Enabled and on the whiteboard.
bool IsPanWindowEnabled();

const int PAN_ZOOM_STEP = 50;
const int PAN_ZOOM_LOWEST = 50;
const int PAN_ZOOM_HIGHEST = 400;
const COLORREF PAN_OUTLINE_COLOUR = 0x008000;

// The miniature's geometry: the content range in page units at 100 % (the
// page's objects joined with the drawing area and the view, 10 more on the
// right and bottom), the scale in percent and the miniature's size.
struct PanGeometry
{
    RECT range = {0, 0, 0, 0};
    int scale = 100;
    int width = 0, height = 0;
};
// extents: the page's objects (left above right when the page is empty).
PanGeometry ComputePanGeometry(const RECT& extents, int boardWidth, int boardHeight, int scrollX, int scrollY, int zoom,
                               int clientWidth, int clientHeight);
// The visible part in the miniature's pixels, cut to the miniature.
RECT PanViewRect(const PanGeometry& g, int scrollX, int scrollY, int zoom, int boardWidth, int boardHeight);
// The scroll position that centres the view on the miniature point, kept in
// the content range.
POINT PanScrollAt(const PanGeometry& g, int x, int y, int zoom, int boardWidth, int boardHeight);
// The scroll position that keeps the view's centre when the zoom changes.
POINT PanZoomScroll(int scrollX, int scrollY, int oldZoom, int newZoom, int boardWidth, int boardHeight);
// The view outline in the not-XOR mode: drawn twice it is gone.
void DrawPanOutline(HDC dc, const RECT& outline);

class CPanWinDlg : public CDialog
{
public:
    enum
    {
        IDD = IDD_PAN_WIN_DLG
    };
    explicit CPanWinDlg(CWnd* pParent = NULL);
    ~CPanWinDlg() override;

    BOOL CreateHidden(CWnd* parent);

    // Shown topmost when enabled and hidden; the lower zoom limit is 50, or
    // the zoom now when that is lower.
    void RaiseTopmost();
    void Lower();
    void ShowIfOpen(int show);
    void ShowWithTimerPaused(int show);
    // The miniature drawn again two seconds after the last call.
    void ScheduleRender();
    // The miniature drawn now.
    void RenderOverview();
    // The view outline toggled on the miniature.
    void DrawViewRect();
    // A zoom button: -1 out, +1 in.
    void StepZoom(int direction);

    const PanGeometry& Geometry() const { return m_geometry; }
    int LowerZoomLimit() const { return m_nLowerZoom; }
    bool IsDragging() const { return m_bDragging; }

protected:
    BOOL OnInitDialog() override;
    void OnClose() override;
    void OnDestroy() override;
    void OnCancel() override;
    void OnOK() override;
    void OnTimer(UINT_PTR nIDEvent) override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnZoomOut();
    void OnZoomIn();
    LRESULT OnDrawPicture(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetMinMax(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    bool IsOpen() const;
    void MoveViewTo(CPoint inPicture);
    void ShowZoomText();
    CPoint ToPicture(CPoint inClient) const;
    void ToggleOutline();

    PanGeometry m_geometry;
    HBITMAP m_hMiniature = NULL;
    RECT m_outline = {0, 0, 0, 0};
    bool m_bOutlineShown = false;
    bool m_bDragging = false;
    CPoint m_lastPoint = CPoint(-1, -1);
    int m_nLowerZoom = PAN_ZOOM_LOWEST;
    int m_nBand = 0;
    SIZE m_minimum = {0, 0};
};
