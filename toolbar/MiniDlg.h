// The mini tool bar: the tool bar in its minimised form, a small captioned
// tool window whose one button shows the current tool's icon and brings the
// full tool bar back. Made once, last of the tool windows, by the main
// dialog; hidden while the full tool bar is shown.
#pragma once

#include "ButtonST.h"
#include "VxFramework.h"

class CTbDlg;
class DroppedDocumentSteps;

// Where the mini tool bar goes beside a tool bar: at its top-left corner, or
// at its top-right corner when it would reach past the screen's right edge.
POINT MiniToolbarPlace(const RECT& toolbar, int miniWidth, int screenRight);
// The mini tool bar's width: the frame and borders around a 40-pixel button.
int MiniToolbarWidth();
// The keyword whose icon the mini button shows for the pressed tool: the
// tool's own for pens and the tools below, "MouseMode" for any other.
CString MiniToolbarIconKeyword(const CString& pressed);

class CMiniDlg : public CDialog
{
public:
    enum
    {
        IDD = 280,
        // The program's icon, and the mouse-mode icon.
        ICON_PROGRAM = 128,
        ICON_MOUSE_MODE = 470
    };

    CMiniDlg();
    ~CMiniDlg() override;
    // The window, hidden, as the mini tool bar of that tool bar; FALSE when
    // it could not be made.
    BOOL CreateHidden(CWnd* parent, CTbDlg* toolbar);
    // The tool bar goes before the mini tool bar.
    void ForgetToolbar() { m_pToolbar = nullptr; }

    // Replaces the full tool bar by the mini tool bar beside it (the caller
    // hides the full one); fromMouse: the switch came with mouse mode.
    void SwitchFrom(CTbDlg& toolbar, int fromMouse);
    void SetButtonIcon(int id);
    // The icon the button shows (0 none yet).
    int GetButtonIcon() const { return m_nIconId; }
    // The window helpers; each acts only while the tool bar is enabled.
    void SetWindowPosTopMost(int x, int y, int cx, int cy, UINT flags);
    void MoveTopMost(int x, int y);
    void DropTopMost();
    void RaiseAndFocus();
    void ShowIfEnabled(int showCommand);
    // While shown: the icon of the full tool bar's latching button of that
    // keyword, raised and focused.
    void ShowToolIcon(const char* keyword);

    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The switch came from mouse mode on the transparent board.
    int m_bFromMouseMode = 0;
    // Set while the button brings the full tool bar back.
    int m_bReturning = 0;
    // What a drop goes through (the real steps unless a test set its own).
    DroppedDocumentSteps* m_pDropSteps = nullptr;

    CButtonST m_btn;
    CToolTipCtrl m_tip;

protected:
    BOOL OnInitDialog() override;
    // The button: back to the full tool bar.
    void OnOK() override;
    // Escape and the caption's close do not close it.
    void OnCancel() override {}
    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) override;
    void OnDropFiles(HDROP hDropInfo) override;
    void PostNcDestroy() override {}
    DECLARE_MESSAGE_MAP()

private:
    int m_nIconId = 0;
    CTbDlg* m_pToolbar = nullptr;
};
