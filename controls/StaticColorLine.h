// The colour separator of the tool bar: a static filled with a colour and
// bounded by two coloured lines along its long sides.
#pragma once

#include "VxFramework.h"

class CStaticColorLine : public CStatic
{
public:
    CStaticColorLine() : m_crBack(RGB(255, 255, 255)), m_crLine(RGB(0, 0, 0)), m_nLineWidth(1) {}

    using CStatic::Create;
    // A child without text, WS_CHILD only, with control id 0xFFFF.
    virtual BOOL Create(const RECT& rect, CWnd* pParentWnd);

    // Stored for the next paint; none of them repaints.
    void SetLineWidth(int nWidth) { m_nLineWidth = nWidth; }
    void SetBackColor(COLORREF crBack) { m_crBack = crBack; }
    void SetLineColor(COLORREF crLine) { m_crLine = crLine; }

protected:
    afx_msg void OnPaint() override;
    DECLARE_MESSAGE_MAP()

    COLORREF m_crBack;
    COLORREF m_crLine;
    int m_nLineWidth;
};
