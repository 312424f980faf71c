// The recorder's controller: the view inside the main frame. It runs the
// recording states (idle, selecting, recording, paused), the four commands,
// the tray icon and its menu, the hot keys, the picture series' timers and
// the capture graph's events.
#pragma once

#include "CCapture.h"
#include "CFlashingWnd.h"
#include "CMouseCaptureWnd.h"
#include "CStillPicture.h"
#include "RecorderOptions.h"

#include <shellapi.h>

#include <memory>

// Tray icon notifications: wParam the icon id, lParam the mouse message.
const UINT WM_APP_TRAY_NOTIFY = WM_APP + 0x32;
// Finish the recording: wParam a virtual key (the cancel hot key's discards
// what was recorded), lParam an error code (0: none).
extern const UINT WM_USER_RECORDINTERRUPTED_MSG;

// The frame's titles while idle or recording, and while paused.
extern const char kRecorderTitle[];
extern const char kPausedTitle[];

// View timers.
enum RecorderTimer
{
    kPictureTimer = 2, // the next picture of a series
    kWatchTimer = 3,   // the series' window and picture limit, every 100 ms
    kOutlineTimer = 4  // the outline's blink, every 50 ms
};

class CChildView : public CWnd
{
public:
    // capture: the graph the view owns; NULL makes the real one.
    CChildView(RecorderOptions& options, CRecorderLog& log, CCapture* capture = NULL);
    ~CChildView() override;

    // Record: resumes a paused recording, else finds the area by the area
    // mode and starts (at once or through a picker).
    void BeginRecording();
    void PauseRecording();
    // Ends a running recording; error non-zero shows the error box.
    void StopRecording(int error);
    // key equal to the cancel hot key's discards the file or folder.
    void FinishRecording(UINT key, int error);

    bool Recording() const { return m_recording != 0; }
    bool Paused() const { return m_paused != 0; }
    bool AutoPaused() const { return m_autoPaused != 0; }
    int LimitSeconds() const { return m_limitSeconds; }
    int PictureCount() const { return m_pictureCount; }
    const CRect& RecordRect() const { return m_recordRect; }
    const CString& OutputFile() const { return m_outputFile; }
    const CString& SeriesFolder() const { return m_seriesFolder; }
    // The last picture the single-picture mode saved (empty when it failed).
    const CString& LastPicture() const { return m_lastPicture; }
    bool TrayAdded() const { return m_trayAdded != 0; }
    CString TrayTip() const { return m_tray.szTip; }
    CFlashingWnd* Outline() const { return m_outline.get(); }
    CMouseCaptureWnd* SelectionWindow() const { return m_selection.get(); }

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    afx_msg void OnDestroy() override;
    afx_msg void OnPaint() override;
    afx_msg void OnTimer(UINT_PTR nIDEvent) override;
    afx_msg void OnHotKey(UINT nHotKeyId, UINT nKey1, UINT nKey2) override;
    afx_msg LRESULT OnRecordStart(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRecordInterrupted(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnTrayNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnOutlineMoved(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGraphEvent(WPARAM wParam, LPARAM lParam);
    afx_msg void OnRecord();
    afx_msg void OnPause();
    afx_msg void OnStop();
    afx_msg void OnOptions();
    afx_msg void OnUpdateRecord(CCmdUI* pCmdUI);
    afx_msg void OnUpdatePause(CCmdUI* pCmdUI);
    afx_msg void OnUpdateStop(CCmdUI* pCmdUI);
    afx_msg void OnUpdateOptions(CCmdUI* pCmdUI);

    DECLARE_MESSAGE_MAP()

private:
    void StartVideo();
    void StartSeries();
    void SavePicture();
    void ShowOutline();
    void RemoveOutline();
    // The recorded window's rectangle on the virtual screen; false when it
    // cannot be read or lies off the screen.
    bool WindowOnScreen(RECT* rect) const;
    // Stops a series whose window is gone, with its message.
    void EndForLostWindow();
    void SetTitle(LPCSTR title);
    void RestoreFrame();
    void SetTrayTip(LPCSTR tip);
    void OpenResult(LPCSTR path);
    void ShowGraphError(int error);

    RecorderOptions& m_options;
    CRecorderLog& m_log;
    std::unique_ptr<CCapture> m_capture;
    std::unique_ptr<CStillPicture> m_still;
    std::unique_ptr<CFlashingWnd> m_outline;
    std::unique_ptr<CMouseCaptureWnd> m_selection;
    int m_paused = 0;
    int m_autoPaused = 0;
    int m_limitSeconds = 0;
    int m_recording = 0;
    CRect m_recordRect;
    int m_pictureCount = 0;
    CString m_seriesFolder;
    CString m_outputFile;
    CString m_lastPicture;
    NOTIFYICONDATAA m_tray;
    int m_trayAdded = 0;
    HMENU m_trayMenu = NULL;
    int m_destroying = 0;
};
