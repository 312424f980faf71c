// The automatic screen capture: what to capture, and whether a function key
// or a delay in seconds triggers it; kept in [Capture]. Also used without a
// window to arm the trigger again from the saved settings.
#pragma once

#include "VxFramework.h"

class CCaptureSettingDlg : public CDialog
{
public:
    enum
    {
        IDD = 358
    };
    // The result.
    enum
    {
        RESULT_CANCEL = 0,
        RESULT_START = 1,
        RESULT_OK = 2
    };

    explicit CCaptureSettingDlg(CWnd* pParent = NULL);

    // 0 an area, 1 a window, 2 the screen, 3 a window's client area.
    int m_nMode = 0;
    // 0 the hot key, 1 the delay.
    int m_nExeType = 0;
    CString m_strHotKey = "F11";
    // Seconds of the delay, 1 to 50.
    int m_nTimer = 2;
    int Result = RESULT_CANCEL;

    // The virtual key of "F1" to "F12"; 0 for any other text.
    static int FunctionKeyOf(const char* name);

    // Reads [Capture] into the members, and into the controls when the
    // dialog is up.
    void LoadSettings();
    // Takes the controls (when up) and writes [Capture].
    void SaveSettings();
    // The hot-key list for the key trigger, the seconds for the delay.
    void UpdateTriggerControls();
    // Sets the tool bar's capture kind and arms the trigger: the function
    // key through the keyboard hook, or the tool bar's delay timer.
    void StartCapture();

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

protected:
    afx_msg void OnStart();
    afx_msg void OnTrigger();
    afx_msg void OnDestroy() override;
    DECLARE_MESSAGE_MAP()
};
