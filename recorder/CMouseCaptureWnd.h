// The selection window: a window over the whole virtual screen in which the
// user moves a fixed-size frame or drags a rectangle to choose the recorded
// area. Its frame and size label are drawn by inverting the screen's pixels,
// so drawing the same frame again erases it.
#pragma once

#include "CRecorderLog.h"
#include "PropertyWindow.h"
#include "RecorderOptions.h"

// Posted to the owner when the recorded rectangle is known; no parameters.
extern const UINT WM_USER_RECORDSTART_MSG;

// 1 when the record hot key may start a recording; a cancelled selection sets
// it back to 1. Shared with the recorder's view.
extern int ReadyToStart;

class CMouseCaptureWnd : public CPropertyWindow
{
public:
    enum Mode
    {
        kFixedSize = 0, // a frame of a set size follows the cursor
        kDrag = 1       // the user drags a rectangle
    };

    // The settings give the virtual screen and the cancel hot key; the log
    // takes the chosen area.
    CMouseCaptureWnd(const RecorderOptions& options, CRecorderLog& log);
    ~CMouseCaptureWnd() override;

    // Makes the hidden window over the virtual screen; false when it cannot.
    bool Create();
    // Shows the window topmost for a pick whose result goes to owner.
    void Show(HWND owner, int recordingMode, int mode);
    // The fixed-size mode's frame, relative to the virtual screen's origin;
    // call after Show. It is normalised and moved inside the screen.
    void SetFrame(const RECT& rect);
    // Destroys the window, which posts the quit message.
    void Destroy();

    // The chosen area relative to the virtual screen's origin, its right and
    // bottom one past the last pixel.
    const RECT& Selected() const { return m_selected; }
    // The frame now drawn (empty when none).
    const RECT& Frame() const { return m_previous; }
    int RecordingMode() const { return m_recordingMode; }
    int PickMode() const { return m_mode; }

    // The size label's text for a frame.
    static CString LabelText(const RECT& frame);
    // Where the label's text starts for a frame and a text height.
    static POINT LabelPosition(const RECT& frame, int textHeight);

private:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnMessageFailed(UINT message) override;

    void DrawFrame(HDC dc, bool withLabel, const RECT& frame);
    void Draw(const RECT& frame, bool withLabel);
    // Erases the frame drawn, hides the window and ends a drag.
    void Cancel();
    void Finish();
    RECT KeptInside(RECT frame) const;
    int ScreenWidth() const;
    int ScreenHeight() const;

    const RecorderOptions& m_options;
    CRecorderLog& m_log;
    HWND m_owner = NULL;
    int m_recordingMode = 0;
    int m_mode = kFixedSize;
    HBITMAP m_labelBackground = NULL;
    RECT m_labelBox = {};
    RECT m_bounds = {};
    RECT m_offset = {};
    RECT m_previous = {};
    RECT m_current = {};
    POINT m_dragStart = {};
    RECT m_selected = {};
    bool m_dragging = false;
};
