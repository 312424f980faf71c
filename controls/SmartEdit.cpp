#include "SmartEdit.h"

#include "LinkSlider.h"

#include <cstdlib>

BEGIN_MESSAGE_MAP(CSmartEdit, CEdit)
    ON_WM_CHAR()
    ON_CONTROL_REFLECT(EN_UPDATE, OnUpdate)
END_MESSAGE_MAP()

CSmartEdit::CSmartEdit()
    : m_nAllowed(-1), m_pNotifyWnd(NULL), m_nSliderId(0), m_pSlider(NULL), m_nStep(0), m_nMode(0), m_nMin(0), m_nMax(0),
      m_nLastValue(INT_MIN), m_nRange(0)
{
}

int CSmartEdit::CharacterClasses(UINT nChar)
{
    if (nChar < 0x20)
        return 0xFF;
    if (nChar >= '0' && nChar <= '9')
        return 0x55;
    UINT upper = (nChar >= 'a' && nChar <= 'z') ? nChar - 'a' + 'A' : nChar;
    if (upper >= 'A' && upper <= 'Z')
    {
        if (upper == 'E')
            return 0x46;
        if ((upper >= 'A' && upper <= 'D') || upper == 'F' || upper == 'X')
            return 0x42;
        return 0x02;
    }
    switch (nChar)
    {
    case '-':
        return 0x14;
    case '.':
        return 0x04;
    case '_':
        return 0x28;
    default:
        return 0x08;
    }
}

void CSmartEdit::OnChar(UINT nChar, UINT, UINT)
{
    if ((CharacterClasses(nChar) & m_nAllowed) == 0)
    {
        ::MessageBeep(0xFFFFFFFF);
        return;
    }
    Default();
}

void CSmartEdit::LinkSlider(CWnd* pParent, int nSliderId)
{
    m_pNotifyWnd = pParent;
    m_nSliderId = nSliderId;
    m_pSlider = NULL;
    if (pParent != NULL)
        m_pSlider = dynamic_cast<CLinkSlider*>(CWnd::FromHandlePermanent(::GetDlgItem(pParent->m_hWnd, nSliderId)));
    if (m_pSlider != NULL)
        m_pSlider->Link(this);
}

void CSmartEdit::SetIntRange(int nMin, int nMax, int nStep)
{
    m_nMode = 0;
    m_nMin = nMin;
    m_nMax = nMax;
    m_nStep = nStep;
    ApplyRangeToSlider();
    m_strFormat = "%d";
    m_nAllowed = nMin < 0 ? SE_SIGNED_DIGITS : SE_DIGITS;
}

void CSmartEdit::ApplyRangeToSlider()
{
    if (m_pSlider == NULL)
        return;
    m_pSlider->Link(this);
    m_nRange = m_nMax - m_nMin;
    m_pSlider->SetRange(m_nMin, m_nMax);
    // A step of 0 would divide by zero; such a slider keeps its ticks.
    if (m_nStep > 0)
        m_pSlider->SetTicFreq(m_nRange / m_nStep);
}

BOOL CSmartEdit::SetIntValue(int nValue)
{
    if (m_nMode != 0 || nValue < m_nMin || nValue > m_nMax)
        return FALSE;
    CString text;
    text.Format(m_strFormat.IsEmpty() ? "%d" : (LPCSTR)m_strFormat, nValue);
    SetWindowText(text);
    return TRUE;
}

int CSmartEdit::GetIntValue() const
{
    char text[512] = "";
    GetWindowText(text, sizeof(text));
    // strtol saturates where an overlong number would overflow an int.
    long value = std::strtol(text, NULL, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return (int)value;
}

void CSmartEdit::SetFormat(LPCSTR lpszFormat)
{
    m_strFormat = lpszFormat;
}

void CSmartEdit::OnUpdate()
{
    if (m_nMode != 0 || m_pSlider == NULL)
        return;
    int value = GetIntValue();
    BOOL bClamped = FALSE;
    if (value < m_nMin)
    {
        value = m_nMin;
        bClamped = TRUE;
    }
    else if (value > m_nMax)
    {
        value = m_nMax;
        bClamped = TRUE;
    }
    if (bClamped)
        ::MessageBeep(0xFFFFFFFF);
    m_pSlider->SetPos(value);
    if (bClamped)
    {
        // Always rewrite a clamped text, even when its value was the last one.
        m_nLastValue = INT_MIN;
        PublishValue(value);
    }
    else
    {
        // A typed value in range is reported as it stands; rewriting the
        // text here would move the caret under the user's fingers.
        Report(value);
    }
}

void CSmartEdit::PublishValue(int nValue)
{
    if (nValue == m_nLastValue)
        return;
    m_nLastValue = nValue;
    CString text;
    text.Format("%d", nValue);
    // Comes back as EN_UPDATE, which only moves the slider.
    SetWindowText(text);
    if (m_pNotifyWnd != NULL)
        m_pNotifyWnd->PostMessage(WM_SMARTEDIT_VALUE, (WPARAM)m_nSliderId, (LPARAM)GetIntValue());
}

void CSmartEdit::Report(int nValue)
{
    if (nValue == m_nLastValue)
        return;
    m_nLastValue = nValue;
    if (m_pNotifyWnd != NULL)
        m_pNotifyWnd->PostMessage(WM_SMARTEDIT_VALUE, (WPARAM)m_nSliderId, (LPARAM)nValue);
}
