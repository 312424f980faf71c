// The memo settings dialog: title, transparency with a live preview on the
// memo window, colour or mono, background colour and topmost. The memo
// window fills the values before opening it and takes them back after OK.
#pragma once

#include "VxFramework.h"

#include "ColorButton.h"
#include "LinkSlider.h"
#include "SmartEdit.h"

class CMemoWnd;

class CMemoSettingDlg : public CDialog
{
public:
    explicit CMemoSettingDlg(CMemoWnd* pMemo);

    int m_nTopMost;
    int m_nMono;
    CString m_strTitle;
    int m_nTrancePercent;
    COLORREF m_crBackColor;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    afx_msg LRESULT OnEditValue(WPARAM wParam, LPARAM lParam);
    afx_msg void OnColour();
    afx_msg void OnMono();

    DECLARE_MESSAGE_MAP()

private:
    CMemoWnd* m_pMemo;
    int m_nOpeningTrance;
    CSmartEdit m_edit;
    CLinkSlider m_slider;
    CColorButton m_colour;
};
