#include "CFileDialog.h"

#include "CWinApp.h"

#include <vector>

IMPLEMENT_DYNAMIC(CFileDialog, CCommonDialog)

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt, LPCSTR lpszFileName, DWORD dwFlags, LPCSTR lpszFilter,
                         CWnd* pParentWnd)
    : CCommonDialog(pParentWnd), m_ofn(), m_bOpenFileDialog(bOpenFileDialog), m_strDefExt(lpszDefExt), m_szFileName(),
      m_szFileTitle()
{
    if (lpszFileName != NULL)
        lstrcpynA(m_szFileName, lpszFileName, sizeof(m_szFileName));

    // "|" separates the filter's parts; it can also be the second byte of a
    // double-byte character, which stays as it is.
    if (lpszFilter != NULL && *lpszFilter != '\0')
    {
        std::vector<char>& filter = m_filter;
        for (const char* p = lpszFilter; *p != '\0'; ++p)
        {
            if (::IsDBCSLeadByte((BYTE)*p) && p[1] != '\0')
            {
                filter.push_back(*p++);
                filter.push_back(*p);
            }
            else
            {
                filter.push_back(*p == '|' ? '\0' : *p);
            }
        }
        filter.push_back('\0');
        filter.push_back('\0');
        m_ofn.lpstrFilter = filter.data();
    }

    m_ofn.lStructSize = sizeof(m_ofn);
    m_ofn.Flags = dwFlags;
    m_ofn.lpstrFile = m_szFileName;
    m_ofn.nMaxFile = sizeof(m_szFileName);
    m_ofn.lpstrFileTitle = m_szFileTitle;
    m_ofn.nMaxFileTitle = sizeof(m_szFileTitle);
}

INT_PTR CFileDialog::DoModal()
{
    if (m_ofn.lpstrDefExt == NULL && !m_strDefExt.IsEmpty())
        m_ofn.lpstrDefExt = m_strDefExt;
    m_ofn.hwndOwner = GetOwnerForModal();
    m_ofn.hInstance = AfxGetResourceHandle();
    m_ofn.Flags |= OFN_EXPLORER | OFN_ENABLEHOOK;
    m_ofn.lpfnHook = HookProc;
    m_ofn.lCustData = (LPARAM)this;

    BOOL ok = m_bOpenFileDialog ? ::GetOpenFileNameA(&m_ofn) : ::GetSaveFileNameA(&m_ofn);
    AfterModal();
    return ok ? IDOK : IDCANCEL;
}

UINT_PTR CALLBACK CFileDialog::HookProc(HWND hDlg, UINT message, WPARAM, LPARAM lParam)
{
    if (message != WM_INITDIALOG)
        return 0;
    CFileDialog* pDlg = reinterpret_cast<CFileDialog*>(reinterpret_cast<OPENFILENAMEA*>(lParam)->lCustData);
    return HookInitDialog(pDlg, hDlg);
}

BOOL CFileDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* pNMHDR = (const NMHDR*)lParam;
    if (pNMHDR != NULL && pNMHDR->code == CDN_INITDONE)
    {
        OnInitDone();
        *pResult = 0;
        return TRUE;
    }
    return CCommonDialog::OnNotify(wParam, lParam, pResult);
}

void CFileDialog::OnInitDone() {}

CString CFileDialog::GetPathName() const
{
    return CString(m_ofn.lpstrFile);
}

CString CFileDialog::GetFileName() const
{
    CString path(m_ofn.lpstrFile);
    if (m_ofn.nFileOffset > 0 && m_ofn.nFileOffset <= path.GetLength())
        return path.Mid(m_ofn.nFileOffset);
    return path;
}

CString CFileDialog::GetFileExt() const
{
    CString path(m_ofn.lpstrFile);
    if (m_ofn.nFileExtension == 0 || m_ofn.nFileExtension > path.GetLength())
        return CString();
    return path.Mid(m_ofn.nFileExtension);
}

CString CFileDialog::GetFileTitle() const
{
    CString name = GetFileName();
    CString ext = GetFileExt();
    if (!ext.IsEmpty() && name.GetLength() > ext.GetLength())
        return name.Left(name.GetLength() - ext.GetLength() - 1);
    return name;
}
