// The board's two input-capture windows. In the movie sheet the board is a
// colour-keyed window over a playing video; these almost invisible layered
// windows lie over it, catch the pen and hand every press, move and release
// to the board's pointer dispatchers.
//
// CTransparentWnd (gpTransparentWnd) is placed over the drawing area while
// the movie sheet is shown. The raw window of class
// "VextrumAnnTransparentClass" is made 0 x 0 with the board, owned by it, and
// does the same through a plain window procedure.
#pragma once

#include "VxFramework.h"

class CTransparentWnd : public CWnd
{
    DECLARE_DYNAMIC(CTransparentWnd)
public:
    CTransparentWnd() = default;

    // A topmost layered tool window without title; it starts catching input
    // (alpha 1) and carries the pen-service property.
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent);

    // on: catch input (alpha 1, not pass-through); off: let it through
    // (alpha 0).
    void SetCaptureAlpha(BYTE on);
    int IsPassThrough() const { return m_bPassThrough; }
    // Topmost over the drawing area and shown, the tool bar raised over it;
    // 0 for a null board, else 1.
    int PlaceOverBoard(HWND board);
    // One pixel at the screen's corner, shown; the board hidden.
    void ShrinkToPixel();
    void Hide();
    bool HasArea() const;

    // The pointer steps, in the window's client coordinates (the drawing
    // area's, as it lies over it). The board calls them itself for mouse
    // messages that reach it in the movie sheet.
    void PointerDown(int x, int y);
    void PointerMove(int buttonDown, int x, int y);
    void PointerUp(int x, int y);

protected:
    void OnDestroy() override;
    void OnPaint() override;
    int OnMouseActivate(CWnd* desktop, UINT hitTest, UINT message) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnShowWindow(BOOL show, UINT status) override;
    DECLARE_MESSAGE_MAP()

private:
    // The pen tool with composition on: the window steps aside between a
    // press and its release so that the stroke lands on the board.
    static bool StepsAsideForPen();

    BYTE m_bButtonDown = 0;
    int m_bPassThrough = 1;
    BOOL m_bShown = FALSE;
};

extern CTransparentWnd* gpTransparentWnd;

// The board's start and end: the capture window made without area.
void CreateCaptureWindow();
void DestroyCaptureWindow();

// The raw input-capture window.
extern const char kAnnTransparentClassName[];
// 1 when the class exists afterwards.
int RegisterAnnTransparentClass(HINSTANCE instance);
// 1 when the window was made (0 x 0, owned by the board, alpha 5).
int CreateAnnTransparentWindow(HWND board);
void DestroyAnnTransparentWindow();
HWND GetAnnTransparentWindow();
LRESULT CALLBACK AnnTransparentWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The board's movie-sheet paths: the capture window follows the board's
// size (WM_SIZE) and visibility (WM_SHOWWINDOW), and takes the board's mouse
// messages while it has an area; the three Takes answer true when it took
// the message.
void FollowBoardSize(HWND board);
void FollowBoardVisibility(HWND board, bool shown);
bool CaptureWindowTakesPress(int x, int y);
bool CaptureWindowTakesMove(int x, int y, int keys);
bool CaptureWindowTakesRelease(int x, int y);
