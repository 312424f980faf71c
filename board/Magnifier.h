// The two magnifiers of the main dialog: the glass that follows the pointer
// while the magnifier tool is held down (round or square), and the area view,
// a captioned window showing a chosen rectangle of the board enlarged, on
// which the pen and the eraser go on working: their input is mapped back to
// the page and lands there with its undo steps.
#pragma once

#include "CMemoryCanvas.h"
#include "VxFramework.h"

#include <memory>

// Glass pixels per page pixel give the source side: (side / zoom value) * 10,
// the integer division first (zoom value 20, 30, 40, 50 or 80 for 200 % to
// 800 %). 0 for a zoom value of 0 or less.
int GlassSourceSize(int side, int zoomValue);
// The glass window's top-left for the pointer (x, y): centred on it (pos 0),
// above it (1) or left of it (any other value).
POINT GlassWindowOrigin(int x, int y, int width, int height, int pos);
// A point of the area view mapped to the page: the source origin plus the
// point divided by the scale, rounded half up.
POINT GlassPointToPage(int sourceX, int sourceY, double scale, int glassX, int glassY);
// The area view's source in sheet coordinates from the band's corners (any
// order) and the scroll offsets; a side under 15 pixels becomes 15 pixels
// from the pointer's coordinate on that axis.
RECT AreaGlassSource(double x0, double y0, double x1, double y1, int scrollX, int scrollY, int pointerX, int pointerY);

// Sides under this are widened.
enum
{
    kAreaGlassMinimumSide = 15
};

class CGlass : public CDialog
{
public:
    enum
    {
        IDD = 442
    };

    explicit CGlass(CWnd* parent);
    ~CGlass() override;

    BOOL OnInitDialog() override;

    // Places the window at (x, y) of the screen with that client size (the
    // area view adds its frame and caption), topmost and shown.
    void MoveGlass(int x, int y, int width, int height);
    // The board window's content as it shows now, which the glass enlarges.
    void CopyBoardSnapshot(HWND board);
    // create: the area view's own layer, made only while objects of every
    // kind share one z order (the view then draws the page itself at its
    // scale); false when none was made. Without create the layer is freed.
    bool CreateLayer(bool create);
    bool HasLayer() const { return m_pLayer != nullptr; }
    // The desktop under the board (the board out of the way meanwhile) as
    // the snapshot, which the layer draws the page over.
    void CopyDesktopUnderBoard();
    // Runs the close handler (the window is hidden, not destroyed).
    void Close();
    // The area view's caption and system menu on or off.
    void SetCaption(bool on);

    // The glass's pen and eraser (tools 203 and 205 only), glass client
    // coordinates.
    void PenDown(int x, int y);
    void PenMove(int x, int y, bool buttonHeld);
    void PenUp(int x, int y);
    // Tablet packets for the glass window, read until none is left.
    void PumpTabletPackets(HWND glass);

    void SetZoomValue(int zoomValue) { m_nZoom = zoomValue; }
    // The client size in use (the round glass takes the smaller side).
    void SetSize(int width, int height);
    // The size the settings give the glass; the round form does not change it.
    void SetConfiguredSize(int width, int height);
    // The source of the area view, in sheet coordinates.
    void SetSource(const RECT& source);
    RECT GetSource() const { return m_rcSource; }

    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nConfiguredWidth = 0;
    int m_nConfiguredHeight = 0;
    // The last glass point of a pen stroke.
    POINT m_ptLast = {0, 0};
    // Glass pixels per page pixel, set by each paint.
    double m_dScale = 1.0;
    // The top-left of the unmagnified area under the glass (board pixels).
    POINT m_ptMagnify = {0, 0};
    int m_bRound = 1;
    int m_nZoom = 50;
    int m_bAreaMode = 0;
    // The pen width when the stroke began.
    int m_nStrokePenWidth = 0;
    // Shown and moved by the magnifier tool between press and release.
    int m_bActive = 0;
    HBITMAP m_hSnapshot = NULL;
    int m_nSnapshotWidth = 0;
    int m_nSnapshotHeight = 0;

protected:
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
    void OnTimer(UINT_PTR nIDEvent) override;
    void OnClose() override;
    void OnCancel() override;
    void OnOK() override;
    void OnNcLButtonDblClk(UINT nHitTest, CPoint point) override;
    void OnNcRButtonDown(UINT nHitTest, CPoint point) override;
    void OnNcRButtonUp(UINT nHitTest, CPoint point) override;
    void OnNcMouseMove(UINT nHitTest, CPoint point) override;
    void OnSysCommand(UINT nID, LPARAM lParam) override;
    void PostNcDestroy() override;

    DECLARE_MESSAGE_MAP()

private:
    void PaintRound(HDC dc);
    void PaintMagnified(HDC dc);
    void PaintArea(HDC dc);
    void PaintAreaZoomed(HDC dc);
    void FreeSnapshot();
    void DrawGlassSegment(int x, int y);
    RECT EraserRectInGlass(int x, int y) const;

    RECT m_rcSource = {0, 0, 0, 0};
    // The area view's layer, of the virtual screen's size, and its DC.
    std::unique_ptr<CMemoryCanvas> m_pLayer;
    bool m_bPenDrawing = false;
    bool m_bErasing = false;
    bool m_bErasedSomething = false;
    RECT m_rcEraserShown = {0, 0, 0, 0};
    bool m_bEraserShown = false;
};

// The area magnifier opened on the board's band: the source taken from it,
// the window fitted to its monitor, the pen made the tool again so that the
// user writes in the view. withToolbar: the tool bar is moved out of the way
// and brought back.
void OpenAreaMagnifier(HWND board, BOOL withToolbar, int x, int y);

// The main dialog's two magnifiers, made hidden at start-up (zoom, width and
// height of the glass from [Glass]) and destroyed with it.
void CreateMagnifiers(CWnd* owner);
void DestroyMagnifiers();
CGlass* PointerGlass();
CGlass* AreaGlass();
bool IsAreaGlassVisible();
// Hides the area view through its close handler; nothing while it is hidden.
void CloseAreaGlassIfShown();
// The board has drawn the page again: an area view that draws the page
// itself is painted again, so that it shows the page as it is now.
void InvalidateAreaGlassLayer();
