// The in-place text editor: an edit control laid on the board over the text
// box being edited, sized to its text. One exists at a time (gpTextEditor),
// made by the main dialog's start-up under the dialog and moved onto the
// board by its own timer; the figure drawing makes it anew when the text's
// layout changes, places, fills and shows it through the text editor role.
#pragma once

#include "VxFramework.h"

// Styles: multi-line for texts that wrap, single-line for fitted texts.
const DWORD TEXT_EDITOR_MULTI_LINE = WS_CHILD | ES_MULTILINE | ES_AUTOVSCROLL | ES_NOHIDESEL | ES_WANTRETURN;
const DWORD TEXT_EDITOR_SINGLE_LINE = WS_CHILD | ES_AUTOHSCROLL | ES_NOHIDESEL;

// The editor's own timers.
enum
{
    TEXT_EDITOR_TIMER_FIT = 1,       // 100 ms after a key-down: refit
    TEXT_EDITOR_TIMER_REPARENT = 10, // 100 ms after creation: onto the board
    TEXT_EDITOR_TIMER_FOCUS = 20     // 500 ms after ScheduleFocus: take the focus
};

class CEditText : public CEdit
{
public:
    CEditText();
    ~CEditText() override;

    // Makes the control; the size bounds go back to unset and the move onto
    // the board is timed.
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    void ScheduleFocus();
    // Fits the window to its text: reposition moves and sizes it (and is
    // skipped while the text is the last fitted one, unless mode is 2);
    // every fit sets the text rectangle. Nothing without a selected text box
    // on the current page.
    void AutoSize(bool reposition, int mode);
    // Screen coordinates of the text as the figure will hold it.
    const RECT& GetTextRect() const { return m_textRect; }
    bool IsMultiLine() const { return (GetStyle() & ES_MULTILINE) != 0; }

    // Esc never reaches the control (it would undo the typing or cancel the
    // dialog the editor lies in).
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // A copy of the font, which the editor owns.
    void TakeFont(HFONT font);

protected:
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnTimer(UINT_PTR nIDEvent) override;
    DECLARE_MESSAGE_MAP()

private:
    RECT m_textRect;
    HFONT m_hFont;
};

extern CEditText* gpTextEditor;

// Minimum width and height, maximum width and height in pixels; -1 unset.
void SetTextEditorSizeLimits(int minWidth, int minHeight, int maxWidth, int maxHeight);
void GetTextEditorSizeLimits(int limits[4]);
// The window text, which also becomes the last fitted text.
void SetTextEditorText(const char* text);

// The editor is in service (made by the main dialog, board not ended) and
// its window is shown.
bool IsTextEditorVisible();
bool IsTextEditorInService();
// -1: 1 when visible, else the stored state; -2 and -3: the stored state;
// any other value is stored, and 0 hides a visible editor and lets the tool
// bar come back on top (board timer 112).
int TextEditorState(int value);

// The main dialog's start-up: the editor under parent, with the main
// dialog's size bounds, registered as the text editor role and in service.
void CreateTextEditor(CWnd* parent);
// The main dialog's end: the editor and its role go.
void DestroyTextEditor();
// The board's end: the editor is no longer in service.
void TakeTextEditorOutOfService();
