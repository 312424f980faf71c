// The static text of the tool bar: the board's large cursor image goes away
// while the mouse is over it.
#pragma once

#include "VxFramework.h"

class CTextLbl : public CStatic
{
public:
    CTextLbl() {}

protected:
    afx_msg void OnMouseMove(UINT nFlags, CPoint point) override;
    DECLARE_MESSAGE_MAP()
};
