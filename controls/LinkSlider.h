// A slider linked to a CSmartEdit: moving its thumb rewrites the edit's
// number. A vertical slider stands for its maximum at the top.
#pragma once

#include "VxFramework.h"

class CSmartEdit;

class CLinkSlider : public CSliderCtrl
{
public:
    CLinkSlider();

    void Link(CSmartEdit* pEdit);
    // Remembered for the value arithmetic; set without redraw.
    void SetRange(int nMin, int nMax);
    // Moves the thumb (with redraw) to stand for the value.
    void SetPos(int nValue);

protected:
    afx_msg void HScroll(UINT nSBCode, UINT nPos);
    afx_msg void VScroll(UINT nSBCode, UINT nPos);
    DECLARE_MESSAGE_MAP()

private:
    void OnScroll(UINT nSBCode, UINT nPos);

    CSmartEdit* m_pEdit;
    int m_nMin;
    int m_nMax;
    int m_nPos;
    int m_bReversed;
};
