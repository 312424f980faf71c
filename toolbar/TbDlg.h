// The floating tool bar. The settings that the magnifiers, the function
// executor and the start-up read of it are in gToolbarSettings, filled by the
// section loaders before the tool bar exists.
//
// So far the tool bar is an object without a window or buttons: it keeps
// which buttons the board showed or hid and which one is pressed, and answers
// the board and the main dialog from that.
#pragma once

#include "NullRoles.h"
#include "SharedSettings.h"
#include "VxFramework.h"

#include <map>
#include <string>

class CTbDlg : public CDialog, public NullToolbarWindow
{
public:
    enum
    {
        IDD = 179
    };

    // Registers the tool bar's role.
    CTbDlg();
    ~CTbDlg() override;

    // The tool bar's settings (gToolbarSettings).
    ToolbarSettings& m_settings = gToolbarSettings;

    // The role.
    HWND GetToolbarWindow() override { return GetSafeHwnd(); }
    CString GetPressedButtonName() override { return m_strPressed; }
    int PressButtonByName(const char* keyword) override;

    // Show command 0 hides the button of the keyword, any other shows it.
    void ShowButtonByName(const char* keyword, int showCommand);
    // -1 when the board never showed or hid it.
    int GetButtonShowCommand(const char* keyword) const;
    bool HasButton(const char* keyword) const;
    // Presses the n-th button (1-based) of the tool bar; -1 when there is none.
    int PressButtonByIndex(int n);
    void ReleaseAllButtons() { m_strPressed.Empty(); }
    // The function keyword of the n-th pen button; empty when there is none.
    CString GetNameOfNthPenButton(int n) const;
    // The pen button remembered for the tool bar's current state (1-based).
    int GetRememberedPenButton() const { return m_nRememberedPen; }
    // The window's screen rectangle; empty while there is no window.
    RECT GetWindowRectOnScreen() const;
    // The owner of the board's covers: the tool bar's window, or while it
    // has none a hidden window made for this alone.
    HWND GetOwnerWindow();
    // Key-downs go to the hot keys (and are taken); see TranslateToolbarKey.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // 1 the normal tool bar, 2 the slide-show tool bar.
    int m_nToolbarState = 1;
    // A pen of the main dialog's slots is the board's tool.
    int m_nPenActive = 0;
    // What a capture takes: 0 an area, 1 a window, 2 the screen, 3 a
    // window's client area.
    int m_nCaptureArea = 0;
    // Milliseconds before temporary ink fades ([Clear] PenClrTime); 0 never.
    int m_nTempInkFadeDelay = 1000;

    // Losing the activation lets go of the modifiers the tool bar's keys held.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CWnd m_ownerWnd;
    std::map<std::string, int> m_showCommands;
    CString m_strPressed;
    int m_nRememberedPen = 1;
};
