#include "LinkSlider.h"

#include "SmartEdit.h"

#include <climits>

BEGIN_MESSAGE_MAP(CLinkSlider, CSliderCtrl)
    ON_WM_HSCROLL_REFLECT()
    ON_WM_VSCROLL_REFLECT()
END_MESSAGE_MAP()

CLinkSlider::CLinkSlider() : m_pEdit(NULL), m_nMin(0), m_nMax(0), m_nPos(INT_MAX), m_bReversed(0) {}

void CLinkSlider::Link(CSmartEdit* pEdit)
{
    m_pEdit = pEdit;
    if (GetStyle() & TBS_VERT)
        m_bReversed = 1;
}

void CLinkSlider::SetRange(int nMin, int nMax)
{
    m_nMin = nMin;
    m_nMax = nMax;
    CSliderCtrl::SetRange(nMin, nMax, FALSE);
}

void CLinkSlider::SetPos(int nValue)
{
    m_nPos = nValue;
    SendMessage(TBM_SETPOS, TRUE, m_bReversed ? m_nMax + m_nMin - nValue : nValue);
}

void CLinkSlider::HScroll(UINT nSBCode, UINT nPos)
{
    OnScroll(nSBCode, nPos);
}

void CLinkSlider::VScroll(UINT nSBCode, UINT nPos)
{
    OnScroll(nSBCode, nPos);
}

void CLinkSlider::OnScroll(UINT nSBCode, UINT)
{
    if (m_pEdit == NULL)
        return;
    // Every code that moved the thumb, keys included, so that the edit never
    // shows another number than the slider. The message's own position has
    // only 16 bits; the control's is whole.
    if (nSBCode == TB_ENDTRACK)
        return;
    int pos = GetPos();
    int value = m_bReversed ? m_nMax + m_nMin - pos : pos;
    m_nPos = value;
    m_pEdit->PublishValue(value);
}
