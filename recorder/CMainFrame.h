// The recorder's main window: a small topmost caption window whose client
// area is the tool bar (Record, Pause, Stop, Options), with the view that
// runs the recordings inside it. Its window class "Vidorama" is what the
// main program looks for to restore a running recorder.
#pragma once

#include "CChildView.h"
#include "RecorderOptions.h"

// The frame's window class.
extern const char kRecorderWindowClass[];
// Frame timer: the first layout, once the application knows its main window.
const UINT_PTR kLayoutTimer = 1;

class CMainFrame : public CFrameWnd
{
public:
    CMainFrame(RecorderOptions& options, CRecorderLog& log);

    // Registers the frame's window class; false when the system refuses it.
    static bool RegisterWindowClass();

    CChildView& View() { return m_wndView; }
    CToolBar& ToolBar() { return m_wndToolBar; }

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    afx_msg void OnTimer(UINT_PTR nIDEvent) override;
    afx_msg void OnClose() override;
    afx_msg void OnSetFocus(CWnd* pOldWnd) override;
    afx_msg void OnAppExit();

    DECLARE_MESSAGE_MAP()

private:
    // Width 200, as high as the tool bar with the caption, topmost, at the
    // saved place and shown, or hidden when the recorder runs unseen.
    void LayoutMainFrame();

    RecorderOptions& m_options;
    CChildView m_wndView;
    CToolBar m_wndToolBar;
};
