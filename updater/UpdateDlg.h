// The updater's one dialog: the install folder to update, and the update.
#pragma once

#include "VxFramework.h"

#include "resource.h"

class CUpdateDlg : public CDialog
{
public:
    explicit CUpdateDlg(CWnd* pParent = NULL);

    enum
    {
        IDD = IDD_UPDATE_DIALOG
    };

    CString m_strInstallFolder;
    CString m_strDescription;
    // Whether closing removes the listed files and the list from the
    // updater's folder: not while a retry may still need them.
    BOOL bDeletePackage;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnBrowse();
    afx_msg void OnPaint() override;
    afx_msg HCURSOR OnQueryDragIcon() override;
    afx_msg void OnDestroy() override;

    DECLARE_MESSAGE_MAP()

private:
    // The typed folder, without surrounding blanks or a trailing backslash,
    // also kept as the install folder.
    CString TakeInstallFolder();
    // Copies the package; a message naming what stopped it, and false.
    bool UpdateInstalledFiles();
    void WaitForStickyNoteToClose();
    void OfferCleanup();
    void DeletePackage();

    HICON m_hIcon;
};
