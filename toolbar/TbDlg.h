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

// The tool bar's show and topmost helpers act only while this is set
// (1 at start; cleared while outside programs keep the tool bar hidden).
extern int gbToolbarEnabled;

enum ToolbarTimer
{
    // Refreshes the tool bar's state after the board was shown again.
    TIMER_TB_REFRESH_STATE = 120
};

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

    // Reads the tool-bar file into the item area (gnToolbarItemCount); with
    // startHidden the tool bar starts disabled. False when the file gave no
    // items.
    bool CreateToolbar(CWnd* owner, bool startHidden);
    // The edition's tool-bar file in the data folder (its glass variant in
    // glass mode).
    static CString ToolbarFilePath();
    // Reads a tool-bar file into the item area; the number of items.
    int LoadItems(const char* path);

    // Show command 0 hides the button of the keyword, any other shows it.
    void ShowButtonByName(const char* keyword, int showCommand);
    // -1 when the board never showed or hid it.
    int GetButtonShowCommand(const char* keyword) const;
    // A button of the keyword among the items of the tool bar's state.
    bool HasButton(const char* keyword) const;
    // The tool bar disabled while a modal dialog is open.
    void Enable(BOOL enable) override;
    void UpdatePageNumber() override;
    // Presses the n-th button (1-based) of the tool bar; -1 when there is none.
    int PressButtonByIndex(int n);
    void ReleaseAllButtons() { m_strPressed.Empty(); }
    // The function keyword of the n-th pen button; empty when there is none.
    CString GetNameOfNthPenButton(int n) const;
    // The pen button remembered for the tool bar's current state (1-based).
    int GetRememberedPenButton() const { return m_nRememberedPen; }
    // Remembers the pressed pen button as the one to come back to.
    void SaveCurrentPenButton();
    // Presses the remembered pen button again and selects its pen; unless
    // always is set, nothing while "Select" or "Move" is pressed.
    void ReselectCurrentPen(int force, int keep, int always) override;
    // The tool bar window (with its companions) shown or hidden; shown only
    // while the tool bar is enabled.
    void ShowWithCompanions(int show) override;
    // The tool bar taken out of the topmost band.
    void DropFromTop();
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

protected:
    void OnTimer(UINT_PTR nIDEvent) override;
    DECLARE_MESSAGE_MAP()

private:
    CWnd m_ownerWnd;
    std::map<std::string, int> m_showCommands;
    CString m_strPressed;
    int m_nRememberedPen = 1;
};
