// Two small dialogs that name a program file for the system to start later:
// the PDF reader's program (CAppDragFolderDlg) and a program for a launcher
// button of the tool bar (CAppSelectOneDlg). Both take a program dropped
// from the shell (a shortcut stands for its target) or chosen in the file
// dialog; after IDOK the caller reads the members.
#pragma once

#include "LauncherDialogIds.h"
#include "VxFramework.h"

class CAppDragFolderDlg : public CDialog
{
public:
    enum
    {
        IDD = IDD_APP_DRAG_FOLDER
    };

    explicit CAppDragFolderDlg(CWnd* pParent = NULL);
    ~CAppDragFolderDlg() override;

    // The program's path, as the edit shows it when OK was pressed.
    CString m_strPath;

    BOOL OnInitDialog() override;
    afx_msg void OnDropFiles(HDROP hDropInfo) override;
    afx_msg void OnBrowse();
    afx_msg void OnDestroy() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    DECLARE_MESSAGE_MAP()
};

class CAppSelectOneDlg : public CDialog
{
public:
    enum
    {
        IDD = IDD_APP_SELECT_ONE
    };

    explicit CAppSelectOneDlg(CWnd* pParent = NULL);
    ~CAppSelectOneDlg() override;

    // The program's name (its file name without extension) and path.
    CString m_strName;
    CString m_strPath;

    BOOL OnInitDialog() override;
    afx_msg void OnDropFiles(HDROP hDropInfo) override;
    afx_msg void OnBrowse();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    DECLARE_MESSAGE_MAP()
};

// The last file of a drop (at most MAX_PATH - 1 characters); empty when the
// drop holds none.
CString LastDroppedFile(HDROP drop);
