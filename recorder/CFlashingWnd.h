// The blinking outline: four corner marks just outside the recorded area, in
// a window over the whole virtual screen whose region lets only the marks
// show. When the settings allow it the marks can be dragged to move the area.
#pragma once

#include "PropertyWindow.h"
#include "RecorderOptions.h"

// Sent to the owner when the outline was dragged; wParam points to the new
// RECT relative to the virtual screen's origin, lParam is 0.
const UINT WM_APP_OUTLINE_MOVED = WM_APP + 0x33;

class CFlashingWnd : public CPropertyWindow
{
public:
    CFlashingWnd(const RecorderOptions& options, HWND owner);
    ~CFlashingWnd() override;

    // Makes the hidden window; false when it cannot.
    bool Create(LPCSTR title);
    // The marked rectangle in screen coordinates.
    void SetRect(const RECT& screenRect);
    // Fills the marks with the colour.
    void Paint(COLORREF colour);

    // The marked rectangle relative to the virtual screen's origin.
    const RECT& Rect() const { return m_rect; }
    bool Movable() const { return m_movable; }

    // The corner marks of a rectangle of width x height, in the rectangle's
    // coordinates grown by 8 pixels on each side; a moved outline's marks lie
    // one pixel further right and down.
    static HRGN CornerRegion(int width, int height, bool moved);

private:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void ApplyRegion(bool moved);
    void EndDrag();

    const RecorderOptions& m_options;
    HWND m_owner;
    HCURSOR m_sizeAll;
    bool m_dragging = false;
    POINT m_dragStart = {};
    bool m_movable;
    RECT m_rect = {};
};
