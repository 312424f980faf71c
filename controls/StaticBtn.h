// A separator of the tool bar: a static painted as a 3-pixel groove across
// its long side.
#pragma once

#include "VxFramework.h"

class CStaticBtn : public CStatic
{
public:
    CStaticBtn() : m_bSunken(TRUE) {}

    using CStatic::Create;
    // A child without text, WS_CHILD only, with control id 0xFFFF.
    virtual BOOL Create(const RECT& rect, CWnd* pParentWnd);

    // 1: shadow on the top-left (sunken groove), 0: raised.
    int m_bSunken;

protected:
    afx_msg void OnPaint() override;
    DECLARE_MESSAGE_MAP()
};
