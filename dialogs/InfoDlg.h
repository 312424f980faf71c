// The one progress window: a text line over a bar. The main dialog creates
// it once, hidden, and long file, page and print work drives it through
// ShowProgress and CloseProgress.
#pragma once

#include "VxFramework.h"

class CInfoDlg : public CDialog
{
public:
    enum
    {
        IDD = 373
    };

    explicit CInfoDlg(CWnd* pParent = NULL);
    ~CInfoDlg() override;

    // Made hidden and modeless; it is then the window ShowProgress drives.
    BOOL CreateHidden(CWnd* pParent);

    // Text, bar range 0 to total at 0, centred on the desktop and shown
    // topmost; the running flag is set.
    void BeginProgress(const char* text, int total);
    void SetProgress(const char* text, int position);

    // 1 while a run is shown; 0 once the window was closed or cancelled.
    int m_nRunning = 0;

    // The created progress window, or NULL while there is none.
    static CInfoDlg* Current();

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    // F1 help requests get nothing.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnClose() override;
    afx_msg void OnDestroy() override;
    DECLARE_MESSAGE_MAP()

private:
    void RepaintNow();
};

// Drives the progress window: with start the step counter restarts at 1 and
// a run begins with the caption and total; otherwise the text shows the
// step (the counter when 0) against the total (the caption alone for total
// 0, "(step)" for a negative one). An empty caption keeps the last one.
// Answers the running flag, 0 without a progress window. The window's own
// pending messages are handled before it returns, so that it repaints and
// its close box is seen during long work.
int ShowProgress(int step, int total, int start, const char* caption);
// Closes the progress window and has the board raise the tool bar again.
void CloseProgress();
