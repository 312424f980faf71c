// An edit control that accepts only the character classes its owner allows
// and that can be linked to a CLinkSlider, so that the two show the same
// integer: typing moves the slider, moving the slider rewrites the number,
// and every new value is posted to the dialog as WM_USER (wParam the
// slider's id, lParam the value).
#pragma once

#include "VxFramework.h"

#include <climits>

class CLinkSlider;

class CSmartEdit : public CEdit
{
public:
    CSmartEdit();

    // Character classes: a character is accepted when its class bits and the
    // allowed mask share a bit.
    enum
    {
        SE_DIGITS = 0x01,       // the mask of a range from 0 up
        SE_SIGNED_DIGITS = 0x11 // digits and the minus sign
    };
    static int CharacterClasses(UINT nChar);

    // The slider is the parent's child with that id (a CLinkSlider object).
    void LinkSlider(CWnd* pParent, int nSliderId);
    // Integer mode with the range and tick step, applied to the slider too.
    void SetIntRange(int nMin, int nMax, int nStep);
    // Shows the value when it lies in the range; FALSE changes nothing.
    BOOL SetIntValue(int nValue);
    int GetIntValue() const;
    void SetFormat(LPCSTR lpszFormat);

    // A new value from the slider (or a clamped one): shown and reported,
    // unless it is the last value reported.
    void PublishValue(int nValue);

    // The message the dialog receives with each new value.
    enum
    {
        WM_SMARTEDIT_VALUE = WM_USER
    };

protected:
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    afx_msg void OnUpdate();
    DECLARE_MESSAGE_MAP()

private:
    void ApplyRangeToSlider();
    void Report(int nValue);

    int m_nAllowed;
    CWnd* m_pNotifyWnd;
    int m_nSliderId;
    CLinkSlider* m_pSlider;
    CString m_strFormat;
    int m_nStep;
    int m_nMode;
    int m_nMin;
    int m_nMax;
    int m_nLastValue;
    int m_nRange;
};
