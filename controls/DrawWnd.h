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
    // The back stroke's width, which the owner takes from its pen; 0 (or
    // less) draws the back as wide as the face, hidden under it.
    int m_nBackWidth;
    CRect m_rcWindow;

    int BackStrokeWidth() const;

protected:
    afx_msg void OnPaint() override;
    DECLARE_MESSAGE_MAP()
};
