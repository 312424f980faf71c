// The web-link list dialog and the dialog that registers or edits one link.
#pragma once

#include "ButtonST.h"
#include "ListBoxST.h"
#include "ThemeHelperST.h"
#include "WebLinkList.h"
#include "XPStyleButtonST.h"

// The list of favourite web pages: opened from the link file, OK writes the
// whole list back, Cancel drops every change made in the dialog.
class CWebListDlg : public CDialog
{
public:
    enum
    {
        IDD = 429
    };

    explicit CWebListDlg(CWnd* pParent = NULL);

    // The link file read when the dialog opens and written by OK; the one in
    // the per-user data folder unless the caller names another.
    CString m_strFilePath;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;

    afx_msg void OnDestroy() override;
    afx_msg void OnSelChange();
    afx_msg void OnOpenLink();
    afx_msg void OnNewLink();
    afx_msg void OnEditLink();
    afx_msg void OnDeleteLink();
    afx_msg void OnMoveUp();
    afx_msg void OnMoveDown();
    DECLARE_MESSAGE_MAP()

    void LoadLinks();
    void FillList();
    // Clears the list, adds every title again, selects index (none when it
    // is outside the list) and shows its address.
    void RefillList(int index);
    void ShowAddress(int index);
    void MoveSelected(int step);
    // The selected index, or -1 after telling the user to choose.
    int SelectedOrTell(const char* message);

    WebLinkEntries m_entries;
    CThemeHelperST m_theme;
    // The open button: a plain one on the oldest systems, a themed one
    // elsewhere; only one of them takes the control.
    CButtonST m_btnOpenPlain;
    CXPStyleButtonST m_btnOpenThemed;
    CListBoxST m_list;
    CString m_strAddress;
    CFont m_listFont;
};

// The address edit of the registration dialog: its whole text is selected
// when it gets the focus (by the keyboard or by a click that selects
// nothing itself) and with Ctrl+A, so that an address typed or pasted takes
// the place of the "http://" it starts with.
class CWebAddressEdit : public CEdit
{
protected:
    afx_msg void OnSetFocus(CWnd* pOldWnd) override;
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point) override;
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point) override;
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    DECLARE_MESSAGE_MAP()

private:
    // The focus came with the button press now held.
    bool m_bFocusedByClick = false;
};

// The title and address of one link: typed, or taken from a browser window
// that is open.
class CWebRegistDlg : public CDialog
{
public:
    enum
    {
        IDD = 428
    };

    explicit CWebRegistDlg(CWnd* pParent = NULL);

    // Set by the caller before the dialog runs; title and address are read
    // back after OK.
    CString m_strCaption;
    CString m_strTitle;
    CString m_strAddress;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    afx_msg void OnQueryBrowsers();
    afx_msg LRESULT OnWebBrowserInfo(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CWebAddressEdit m_editAddress;
};

// Opens an entry's address through the shell's default verb: a web address
// at once, anything else (a program, a file, a share) only after the user
// agreed to open what it names. False when nothing was opened.
bool OpenWebLinkAddress(HWND owner, const char* address);

// The board's web-link command: the board goes to mouse mode and the list
// runs modally over it; afterwards the tool that was in use is taken again.
void RunWebLinkCommand(HWND board);
