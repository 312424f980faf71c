// The pen sample of the two-colour pen dialog: one horizontal stroke of the
// pen, its back (outline) colour under its face colour, on a light grey
// ground. The owner writes the pen fields and invalidates the window.
#pragma once

#include "VxFramework.h"

class CDrawWnd : public CWnd
{
public:
    CDrawWnd();

    using CWnd::Create;
    // Created over the rectangle shrunk by 15 on each side, with a client
    // edge and control id 0.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd);

    COLORREF m_crFace;
    COLORREF m_crBack;
    // Until the owner sets a width above 0 the sample shows only its ground.
    int m_nWidth;
    CRect m_rcWindow;

    // Width of the back stroke under a line of the given width: the pen
    // tables' rule; without them the back stroke is as wide as the face.
    static int BackStrokeWidth(int nWidth);

protected:
    afx_msg void OnPaint() override;
    DECLARE_MESSAGE_MAP()
};
