#include "CColorDialog.h"

IMPLEMENT_DYNAMIC(CColorDialog, CCommonDialog)

namespace {

// The custom colours the user mixes are kept for the whole run, as the
// system's dialog expects of its callers.
COLORREF gCustomColors[16] = {
    0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
    0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
};

} // namespace

CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd) : CCommonDialog(pParentWnd), m_cc()
{
    m_cc.lStructSize = sizeof(m_cc);
    m_cc.rgbResult = clrInit;
    m_cc.Flags = dwFlags | CC_RGBINIT;
    m_cc.lpCustColors = gCustomColors;
}

INT_PTR CColorDialog::DoModal()
{
    m_cc.hwndOwner = GetOwnerForModal();
    m_cc.Flags |= CC_ENABLEHOOK;
    m_cc.lpfnHook = HookProc;
    m_cc.lCustData = (LPARAM)this;
    BOOL ok = ::ChooseColorA(&m_cc);
    AfterModal();
    return ok ? IDOK : IDCANCEL;
}

UINT_PTR CALLBACK CColorDialog::HookProc(HWND hDlg, UINT message, WPARAM, LPARAM lParam)
{
    if (message != WM_INITDIALOG)
        return 0;
    CColorDialog* pDlg = reinterpret_cast<CColorDialog*>(reinterpret_cast<CHOOSECOLORA*>(lParam)->lCustData);
    return HookInitDialog(pDlg, hDlg);
}
