// The text property dialog: a modeless companion window, made once by the
// main dialog, that shows its own text attributes while no text box is
// picked and follows the picked text box of the current page, applying each
// change to it at once (the first change of a pick one undo step). The
// gallery's text placement takes its values from it.
#pragma once

#include "ColorButton.h"
#include "PageRecord.h"
#include "VxFramework.h"

#include <cstdint>

class CCanvasFigure;

// The attribute set of the dialog: what a placed text gets, and what is
// kept as the program-wide backup while a text box is followed.
struct TextPropValues
{
    COLORREF textColour = 255;
    int marker = 0;
    LOGFONTA font = {};
    COLORREF backColour = 0xFFFFFF;
    int backTransparent = 1; // 0 rectangle, 1 no background, 2 ellipse
    int frameSize = 0;
    int leaderWidth = 0;
    COLORREF leaderColour = 0x8000;
    int leaderState = 3;
    int leaderArrow = 0;
};

// The twelve text colours of the dialog's radios; the own colour is index 12.
const int TEXTPROP_COLOR_COUNT = 12;
const int TEXTPROP_COLOR_OWN = 12;

class CTextPropDlg : public CDialog
{
public:
    enum
    {
        IDD = 684
    };
    enum LoadState
    {
        LoadNone = 0,   // showing the dialog's own values
        LoadLoaded = 1, // following a picked text box, unchanged so far
        LoadChanged = 2 // the picked text box has been changed once
    };

    // Creates the window hidden and modeless; reads [TextInput] Rec.
    explicit CTextPropDlg(CWnd* pParent = NULL);
    ~CTextPropDlg() override;

    // When the dialog is visible and the current page's first selected
    // figure is a text box: its attributes into the controls; true then.
    bool LoadFromSelection();
    // Sets the shown flag and shows the dialog topmost at (x, y) (cx, cy
    // used unless flags has SWP_NOSIZE).
    void ShowAt(int x, int y, int cx, int cy, UINT flags);
    // Settles pending control values into the values a placed text gets.
    void Refresh();
    // The backup back into the controls when a followed text box is gone.
    void RestoreSavedProperties();

    // The companion family: each only while the dialog is shown.
    bool IsOpen() const;
    // The shown flag alone, for the tool windows kept per board mode.
    void SetOpenFlag(bool open) { m_bShown = open; }
    void RaiseTopmost();
    void Lower();
    void ShowIfOpen(int nCmdShow);
    void ShowWithTimerPaused(int nCmdShow);

    // The values a placed text gets (text colour, marker, font, background
    // colour and shape, frame, leader line width and colour).
    const TextPropValues& GetValues() const { return m_values; }
    int GetLoadState() const { return m_nLoadState; }
    int GetColorIndex() const { return m_nColorIndex; }

    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    afx_msg void OnColorRadio(UINT nID);
    afx_msg void OnOwnColor();
    afx_msg void OnControlChange();
    afx_msg void OnSizeChange();
    afx_msg void OnHandwriting();
    afx_msg LRESULT OnColourChosen(WPARAM wParam, LPARAM lParam);
    afx_msg void OnTimer(UINT_PTR nIDEvent) override;
    afx_msg void OnClose() override;
    afx_msg void OnMove(int x, int y) override;
    afx_msg void OnDestroy() override;
    DECLARE_MESSAGE_MAP()

private:
    void LoadControls();
    void ReadControls(bool sizeChanged);
    void Apply(bool sizeChanged);

    TextPropValues m_values;
    int m_nColorIndex;
    int m_nLoadState;
    bool m_bShown;
    bool m_bReady;
    bool m_bInApply;
    bool m_bPlacing;
    int m_nRec;
    uint8_t m_record[PAGE_RECORD_SIZE + 1];
    CColorButton m_backColour;
    CColorButton m_leaderColour;
};

// The dialog made by the main dialog is visible and shown.
bool IsTextPropOpen();
// The program-wide flag that the user moved the dialog by hand.
extern bool gbTextPropMovedByUser;

// The text of a text box (kind 0x0DFF) from its text memory; "@@@error@@@"
// for another kind or no figure.
CString GetTextOfFigure(const CCanvasFigure* figure);
// The n-th figure's text on the page or, with n below 0, the first
// non-empty text of the page.
CString GetTextOfFigure(int page, int n);
