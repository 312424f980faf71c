// Data exchange between dialog controls and members, driven by
// CDialog::UpdateData through DoDataExchange.
#pragma once

#include "CString.h"

class CWnd;

class CDataExchange
{
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
        : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd), m_idLastControl(0), m_bFailed(FALSE)
    {
    }

    // The window of a control; marks the exchange failed when it is missing.
    HWND PrepareCtrl(int nIDC);
    // Marks the exchange failed: the caller stops at the control that failed.
    void Fail() { m_bFailed = TRUE; }

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    int m_idLastControl;
    BOOL m_bFailed;
};

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// value is the index of the checked button of the group that starts at nIDC, or -1.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
// After the DDX_Text of the control: refuses a value read outside [minVal, maxVal]
// with a message that names the range.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
// Subclasses the control into rControl the first time.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
