// The mouse-mode window: while the board is hidden and the mouse works the
// desktop, this click-through layered window keeps the page's ink in view.
// It shows the page's objects with per-pixel alpha, so that the desktop
// shows wherever the page holds nothing. It exists only while [TransSheet]
// ClearDesktopMode is on.
#pragma once

#include "GlobalState.h"
#include "LayeredWindowHelperST.h"
#include "VxFramework.h"

class CMouseWnd : public CWnd
{
public:
    CMouseWnd() = default;

    // A tool window of a class of its own (arrow cursor, nothing erased);
    // layered and click-through once created.
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent);

    // SetWindowPos with the place in the z order by code: 0 top, 1 bottom,
    // -1 topmost, -2 not topmost, any other keeps the z order; then the whole
    // window is drawn again.
    void SetWindowPosByCode(int code, int x, int y, int cx, int cy, UINT flags);
    // Filled with the key colour and hidden.
    void EraseAndHide();
    // The page's objects into the layer, with their alpha.
    void UpdateLayer();

    // What the window is filled with before it hides.
    static const COLORREF kKeyColor = 0xFEFFFF;

protected:
    int OnCreate(LPCREATESTRUCT create) override;
    void OnPaint() override;
    void OnTimer(UINT_PTR id) override;
    DECLARE_MESSAGE_MAP()

private:
    CLayeredWindowHelperST m_layered;
};

extern CMouseWnd* gpMouseWnd;

// The colour of each pixel with its alpha taken from the mask (the red of
// the mask pixel: ink drawn white on black), as a premultiplied 32-bit
// pixel: no colour above its alpha. Pixels are 0x00RRGGBB words.
DWORD MouseLayerPixel(DWORD colour, DWORD mask);

// The board's start and end: the window exists only while [TransSheet]
// ClearDesktopMode is on; made without area, owned by the board.
void CreateMouseModeWindow(HWND board);
void DestroyMouseModeWindow();

// Mouse mode: the window over the drawing area, topmost, when the current
// page holds anything; leaving mouse mode: erased and hidden.
void ShowMouseModeWindow();
void HideMouseModeWindow();
