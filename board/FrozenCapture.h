// The frozen screen of the capture commands: a window laid topmost over the
// display that shows a snapshot of the screen with the current page drawn
// in. A rectangle dragged on it goes to the clipboard; in whole-screen mode
// the display area goes there on the first paint, without a drag. (The
// class name is the one the rest of the program knows it by: it erases
// nothing.)
#pragma once

#include "Trackers.h"
#include "VxFramework.h"

class CEraserWnd : public CWnd
{
public:
    CEraserWnd();
    ~CEraserWnd() override;

    using CWnd::Create;
    // A tool window of a class registered once (arrow cursor, no brush).
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent);
    // The snapshot: the rectangle of source's client copied, layered windows
    // included, with the current page drawn in while a tool is in use.
    void CaptureBackground(HWND source, const RECT& rect);
    // SetWindowPos with the insert-after window by code: 0 top, 1 bottom,
    // -1 topmost, -2 not topmost, other values none. The window's area is
    // set while any of x, y, width and height is not 0.
    BOOL SetWindowPosByCode(int code, int x, int y, int width, int height, UINT flags);
    // Ends the frozen state: the window shrinks to nothing out of the
    // topmost band, the board paints again and the tool bar comes back.
    void Deactivate();

    int m_bDragging = 0;
    int m_bAreaSet = 0;
    int m_bWholeScreen = 0;
    HBITMAP m_hSnapshot = NULL;
    RECT m_rcSnapshot = {0, 0, 0, 0};
    // Code 1 of the capture commands: to the clipboard only; a too small
    // rectangle leaves the screen frozen for another drag.
    int m_bClipboardOnly = 0;
    // After a capture: 0 releases the tool-bar buttons, 1 stops capturing.
    int m_nCaptureMode = 0;

protected:
    void OnPaint() override;
    void OnTimer(UINT_PTR nIDEvent) override;
    void OnDestroy() override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
    DECLARE_MESSAGE_MAP()

private:
    void CaptureWholeScreen();
    void AfterCapture();
    ShapeTracker m_tracker = {};
};

// Made by the board's create handler, deleted by its destroy handler.
extern CEraserWnd* gpEraserWnd;

// The area and whole-screen capture commands (329 and 349): the screen is
// frozen under the frozen-screen window. code 1 captures to the clipboard
// only; captureMode is what follows a capture (see m_nCaptureMode).
void BeginFrozenCapture(HWND board, bool wholeScreen, int code, int captureMode);
// Another function than "Cut" or "CaptureArea" runs: a frozen screen ends
// first.
void EndFrozenCaptureForFunction(const char* keyword);
