#include "DataExchange.h"

#include "CWinApp.h"

#include <cerrno>
#include <cstdlib>

HWND CDataExchange::PrepareCtrl(int nIDC)
{
    m_idLastControl = nIDC;
    HWND hWndCtrl = ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC);
    if (hWndCtrl == NULL)
        Fail();
    return hWndCtrl;
}

namespace {

// Shows why a value was refused and puts the caret into the control.
void FailAt(CDataExchange* pDX, HWND hWndCtrl, LPCSTR text)
{
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    ::SetFocus(hWndCtrl);
    ::SendMessageA(hWndCtrl, EM_SETSEL, 0, -1);
    pDX->Fail();
}

CString ControlText(HWND hWndCtrl)
{
    CString text;
    int n = ::GetWindowTextLengthA(hWndCtrl);
    ::GetWindowTextA(hWndCtrl, text.GetBuffer(n), n + 1);
    text.ReleaseBuffer();
    return text;
}

bool ParseLong(CString text, bool bSigned, long long& out)
{
    text.Trim();
    if (text.IsEmpty() || (!bSigned && text[0] == '-'))
        return false;
    char* end = NULL;
    errno = 0;
    out = strtoll(text, &end, 10);
    return errno == 0 && end != NULL && *end == '\0';
}

// The control an exchange works on; NULL once an earlier exchange failed or
// when the dialog has no such control (which fails the exchange).
HWND ExchangeTarget(CDataExchange* pDX, int nIDC)
{
    return pDX->m_bFailed ? NULL : pDX->PrepareCtrl(nIDC);
}

// A whole number typed into a control, checked against [lo, hi].
template <class T>
void ExchangeNumber(CDataExchange* pDX, int nIDC, T& value, long long lo, long long hi, LPCSTR format, LPCSTR refusal)
{
    HWND hWndCtrl = ExchangeTarget(pDX, nIDC);
    if (hWndCtrl == NULL)
        return;
    if (pDX->m_bSaveAndValidate)
    {
        long long v = 0;
        if (!ParseLong(ControlText(hWndCtrl), lo < 0, v) || v < lo || v > hi)
            FailAt(pDX, hWndCtrl, refusal);
        else
            value = (T)v;
    }
    else
    {
        CString text;
        text.Format(format, value);
        ::SetWindowTextA(hWndCtrl, text);
    }
}

} // namespace

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = ExchangeTarget(pDX, nIDC);
    if (hWndCtrl == NULL)
        return;
    if (pDX->m_bSaveAndValidate)
        value = ControlText(hWndCtrl);
    else
        ::SetWindowTextA(hWndCtrl, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    ExchangeNumber(pDX, nIDC, value, INT_MIN, INT_MAX, "%d", "整数を入力してください。");
}

void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value)
{
    ExchangeNumber(pDX, nIDC, value, 0, UINT_MAX, "%u", "正の整数を入力してください。");
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = ExchangeTarget(pDX, nIDC);
    if (hWndCtrl == NULL)
        return;
    if (pDX->m_bSaveAndValidate)
        value = (int)::SendMessageA(hWndCtrl, BM_GETCHECK, 0, 0);
    else
        ::SendMessageA(hWndCtrl, BM_SETCHECK, (WPARAM)value, 0);
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = ExchangeTarget(pDX, nIDC);
    if (hWndCtrl == NULL)
        return;
    if (pDX->m_bSaveAndValidate)
        value = -1;
    // The group runs from nIDC to the next control that starts a group.
    int index = 0;
    HWND hWnd = hWndCtrl;
    do
    {
        if (::SendMessageA(hWnd, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)
        {
            if (pDX->m_bSaveAndValidate)
            {
                if (::SendMessageA(hWnd, BM_GETCHECK, 0, 0) == BST_CHECKED)
                    value = index;
            }
            else
            {
                ::SendMessageA(hWnd, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
            }
            index++;
        }
        hWnd = ::GetWindow(hWnd, GW_HWNDNEXT);
    } while (hWnd != NULL && (::GetWindowLongPtrA(hWnd, GWL_STYLE) & WS_GROUP) == 0);
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    HWND hWndCtrl = ExchangeTarget(pDX, nIDC);
    if (hWndCtrl == NULL)
        return;
    if (pDX->m_bSaveAndValidate)
        index = (int)::SendMessageA(hWndCtrl, CB_GETCURSEL, 0, 0);
    else
        ::SendMessageA(hWndCtrl, CB_SETCURSEL, (WPARAM)index, 0);
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    if (pDX->m_bFailed || rControl.m_hWnd != NULL)
        return;
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (hWndCtrl != NULL && !rControl.SubclassWindow(hWndCtrl))
        pDX->Fail();
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal)
{
    if (!pDX->m_bSaveAndValidate || pDX->m_bFailed || (value >= minVal && value <= maxVal))
        return;
    HWND hWndCtrl = ::GetDlgItem(pDX->m_pDlgWnd->m_hWnd, pDX->m_idLastControl);
    CString text;
    text.Format("%d から %d までの整数を入力してください。", minVal, maxVal);
    FailAt(pDX, hWndCtrl, text);
}
