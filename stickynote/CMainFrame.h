// The program's hidden frame: the tray icon and its menu, the list of memo
// windows, and the receiver of memos handed over by the main program.
#pragma once

#include "VxFramework.h"

#include <shellapi.h>

class CMemoWnd;

class CMainFrame : public CFrameWnd
{
public:
    CMainFrame();
    ~CMainFrame() override;

    // Opens a memo window for the file: the spare tail gets it and the load
    // command, and a new spare becomes the tail. fromScan goes with the command.
    CMemoWnd* OpenMemo(const char* path, BOOL fromScan);
    // Opens every memo file of the data folder and the folders below it.
    void OpenAllMemoFiles();
    // Destroys and deletes every memo window; the memo files stay.
    void HideAllMemos();
    // Empties the list and opens every memo file again.
    void ShowAllMemos();
    // Sets the program's colour mode, writes it into every memo's settings
    // and reopens every memo, those hidden before too.
    void SetColorMode(int mode);

    CMemoWnd* m_pHead;
    CMemoWnd* m_pTail;
    int m_nCount;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    afx_msg void OnClose() override;
    afx_msg BOOL OnCopyData(CWnd* pWnd, COPYDATASTRUCT* pCopyDataStruct) override;
    afx_msg LRESULT OnTrayNotify(WPARAM wParam, LPARAM lParam);
    afx_msg void OnExit();
    afx_msg void OnColor();
    afx_msg void OnMono();
    afx_msg void OnShowAll();
    afx_msg void OnHideAll();

    DECLARE_MESSAGE_MAP()

private:
    CMemoWnd* MakeMemoWindow();
    void RemoveTrayIcon();

    NOTIFYICONDATAA m_trayIcon;
    BOOL m_bTrayIcon;
    BOOL m_bAskingExit;
};
