#include "CPrintDialog.h"

#include "CWinApp.h"

IMPLEMENT_DYNAMIC(CPrintDialog, CCommonDialog)

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd) : CCommonDialog(pParentWnd), m_pd()
{
    m_pd.lStructSize = sizeof(m_pd);
    m_pd.Flags = dwFlags;
    if (bPrintSetupOnly)
        m_pd.Flags |= PD_PRINTSETUP;
    m_pd.nCopies = 1;
    m_pd.nFromPage = 1;
    m_pd.nToPage = 1;
    m_pd.nMinPage = 1;
    m_pd.nMaxPage = 0xFFFF;
}

CPrintDialog::~CPrintDialog()
{
    if (m_pd.hDevMode != NULL)
        ::GlobalFree(m_pd.hDevMode);
    if (m_pd.hDevNames != NULL)
        ::GlobalFree(m_pd.hDevNames);
}

INT_PTR CPrintDialog::DoModal()
{
    m_pd.hwndOwner = GetOwnerForModal();
    if (m_pd.hInstance == NULL)
        m_pd.hInstance = AfxGetResourceHandle();
    m_pd.Flags |= (m_pd.Flags & PD_PRINTSETUP) ? PD_ENABLESETUPHOOK : PD_ENABLEPRINTHOOK;
    m_pd.lpfnPrintHook = HookProc;
    m_pd.lpfnSetupHook = HookProc;
    m_pd.lCustData = (LPARAM)this;
    BOOL ok = ::PrintDlgA(&m_pd);
    AfterModal();
    return ok ? IDOK : IDCANCEL;
}

UINT_PTR CALLBACK CPrintDialog::HookProc(HWND hDlg, UINT message, WPARAM, LPARAM lParam)
{
    if (message != WM_INITDIALOG)
        return 0;
    CPrintDialog* pDlg = reinterpret_cast<CPrintDialog*>(reinterpret_cast<PRINTDLGA*>(lParam)->lCustData);
    return HookInitDialog(pDlg, hDlg);
}

LPDEVMODEA CPrintDialog::GetDevMode() const
{
    return m_pd.hDevMode != NULL ? static_cast<LPDEVMODEA>(::GlobalLock(m_pd.hDevMode)) : NULL;
}

CString CPrintDialog::DevNamesText(int which) const
{
    if (m_pd.hDevNames == NULL)
        return CString();
    const DEVNAMES* pNames = static_cast<const DEVNAMES*>(::GlobalLock(m_pd.hDevNames));
    if (pNames == NULL)
        return CString();
    WORD offset = which == 0 ? pNames->wDeviceOffset : which == 1 ? pNames->wDriverOffset : pNames->wOutputOffset;
    CString text(reinterpret_cast<const char*>(pNames) + offset);
    ::GlobalUnlock(m_pd.hDevNames);
    return text;
}

CString CPrintDialog::GetDeviceName() const
{
    return DevNamesText(0);
}

CString CPrintDialog::GetDriverName() const
{
    return DevNamesText(1);
}

CString CPrintDialog::GetPortName() const
{
    return DevNamesText(2);
}

HDC CPrintDialog::CreatePrinterDC()
{
    CString device = GetDeviceName();
    if (device.IsEmpty())
        return NULL;
    LPDEVMODEA pDevMode = GetDevMode();
    m_pd.hDC = ::CreateDCA(GetDriverName(), device, NULL, pDevMode);
    if (pDevMode != NULL)
        ::GlobalUnlock(m_pd.hDevMode);
    return m_pd.hDC;
}

int CPrintDialog::GetCopies() const
{
    if (m_pd.Flags & PD_USEDEVMODECOPIES)
    {
        LPDEVMODEA pDevMode = GetDevMode();
        if (pDevMode != NULL)
        {
            int copies = pDevMode->dmCopies;
            ::GlobalUnlock(m_pd.hDevMode);
            return copies;
        }
    }
    return m_pd.nCopies;
}
