// The options dialog: edits a copy of the recorder's settings, opens the
// area dialogs, the folder browser, the key-shortcut dialog and the system's
// recording volume settings. Its caller copies the values back on OK.
#pragma once

#include "RecorderOptions.h"
#include "VxFramework.h"

class CMouseCaptureWnd;

// The priority radio for a stored thread priority (0, 2, 1, 15 give the
// radios 0 to 3), and the stored priority of a radio.
int PriorityChoiceOf(int threadPriority);
int ThreadPriorityOf(int choice);

// The folder without its trailing backslashes.
CString WithoutTrailingBackslashes(const CString& folder);

// Opens the system's recording volume settings: a message when there is no
// sound input, else the volume program of the system found in windowsFolder
// or its system32 folder; a message when none is found or it cannot start.
void OpenRecordingVolume(HWND owner, UINT soundInputs, LPCSTR windowsFolder, int osMajorVersion);

class CSettingDlg : public CDialog
{
public:
    // picker: the selection window the fixed-area dialog shows; hotKeyWindow:
    // the window whose hot keys are registered again after the key-shortcut
    // dialog. The copy is taken from options here.
    CSettingDlg(RecorderOptions& options, CMouseCaptureWnd* picker, HWND hotKeyWindow, CWnd* pParent = NULL);

    // Stores the copy into options; for after IDOK.
    void CopyBack(RecorderOptions& options) const;

    BOOL OnInitDialog() override;
    void OnOK() override;

    // The copy.
    int m_captureMode;
    int m_areaMode;
    int m_recordCursor;
    int m_priorityChoice;
    int m_picFileType;
    int m_minimizeOnStart;
    int m_launchPlayer;
    int m_flashingRect;
    int m_framesPerSecond;
    int m_compQuality;
    int m_recTime;
    int m_picDuration;
    int m_emtOff;
    CString m_saveFolder;
    CString m_compressor;
    CString m_audioDevice;
    CString m_audioCodec;
    int m_audioQuality;
    int m_videoSize;
    HWND m_captureWindow;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    afx_msg void OnModeChange();
    afx_msg void OnAreaChange();
    afx_msg void OnAreaSettings();
    afx_msg void OnDeviceChange();
    afx_msg void OnCodecChange();
    afx_msg void OnCompressorChange();
    afx_msg void OnFolderKillFocus();
    afx_msg void OnBrowse();
    afx_msg void OnShortcuts();
    afx_msg void OnVolume();

    DECLARE_MESSAGE_MAP()

private:
    void FillQualityList();
    void UpdateAreaButton();
    void EnableControls();
    void OpenAreaDialog();
    int Selection(int id) const;
    CString SelectedName(int id) const;

    RecorderOptions& m_options;
    CMouseCaptureWnd* m_picker;
    HWND m_hotKeyWindow;
    bool m_shortcutsOpen = false;
};
