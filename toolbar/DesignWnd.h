// The designers' preview: a picture at its natural size in a small window
// with a client edge, scrolled by its own scroll bars when it is larger than
// the window. The picture is drawn into a canvas of the window's size, which
// painting copies to the screen.
#pragma once

#include "VxFramework.h"

class CDesignWnd : public CWnd
{
public:
    CDesignWnd();
    ~CDesignWnd() override;

    using CWnd::Create;
    // A child over rect (client coordinates of the parent) with the style
    // given; the canvas starts filled with the designers' face colour.
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd);

    // Shows the picture of a .bmp file at its own size; a file that cannot
    // be read shows the missing-file text on grey.
    void SetBitmapFile(const char* path);
    // Takes the bitmap over (NULL: the missing-file text) and shows it from
    // its top left corner.
    void SetBitmap(HBITMAP bitmap);
    // Draws the picture at the scroll positions and repaints the window.
    void Redraw();

    // What the window shows: the canvas, the part of the client that the
    // scroll bars leave, and the scroll positions.
    HDC GetCanvas() const { return m_hCanvas; }
    CRect GetViewRect() const { return m_rcClient; }
    int GetScrollX() const { return m_nPosX; }
    int GetScrollY() const { return m_nPosY; }
    CSize GetBitmapSize() const { return CSize(m_nBitmapWidth, m_nBitmapHeight); }

    // Face colour of the designers' previews and the ground of a missing
    // picture.
    static constexpr COLORREF kFaceColour = RGB(236, 233, 216);
    static constexpr COLORREF kMissingColour = RGB(128, 128, 128);

protected:
    afx_msg void OnPaint() override;
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    DECLARE_MESSAGE_MAP()

private:
    // The position after a scroll request, kept within 0 .. limit.
    static int ScrolledPosition(UINT code, UINT thumb, int position, int limit);
    void FillCanvas(COLORREF colour);
    void ReleaseCanvas();

    HDC m_hCanvas = NULL;
    HBITMAP m_hCanvasBitmap = NULL;
    HGDIOBJ m_hOldCanvasBitmap = NULL;
    HBITMAP m_hShown = NULL;
    int m_nBitmapWidth = 0;
    int m_nBitmapHeight = 0;
    CRect m_rcClient;
    int m_nPosX = 0;
    int m_nPosY = 0;
    int m_nScrollBarWidth = 0;
};
