// What the stamp, text and text property dialogs share: the program's font
// table as a list of faces, the size lists, the colour tables, the typing
// history and the steps around a tool dialog.
#pragma once

#include "VxFramework.h"

#include <string>
#include <vector>

// The faces of the program's font table (the default character set's, then
// the Shift-JIS ones), each face once; the system's faces when the main
// dialog has none.
std::vector<LOGFONTA> ProgramFontFaces();

// The sizes of the stamp dialog (17) and of the text dialogs (21).
extern const int kStampFontSizes[17];
extern const int kTextFontSizes[21];
// The largest size not above |height|; -1 when every size is above it.
int FontSizeIndexForHeight(const int* sizes, int count, int height);

// The font controls that the stamp and text dialogs share: the face list
// (1091), the size list (1092) and the bold, italic, underline and strike
// out boxes.
// The faces and sizes listed, |font|'s face chosen and scrolled to the top,
// the largest size not above its height chosen and the boxes checked as it
// says; the size row chosen is answered (-1 for none).
int PresetFontControls(HWND dialog, const std::vector<LOGFONTA>& faces, const int* sizes, int count,
                       const LOGFONTA& font);
// The face of the row chosen in the face list; null when none is.
const LOGFONTA* ChosenFontFace(HWND dialog, const std::vector<LOGFONTA>& faces);
// The size and the boxes read into |font|: the chosen size's height
// (|fallbackHeight| when no size is chosen), the bold weight when bold is
// checked (the weight kept otherwise), italic, underline and strike out.
void ReadFontStyleControls(HWND dialog, LOGFONTA& font, const int* sizes, int count, LONG fallbackHeight);

// Colour rows of a dialog's radios in index order.
struct DialogColorRow
{
    int radioId;
    int iconId;
    COLORREF colour;
};
extern const DialogColorRow kStampColorRows[8];
extern const DialogColorRow kTextColorRows[8];
extern const DialogColorRow kTextBackRows[8];
extern const DialogColorRow kTextPropColorRows[12];
// The row with the colour, -1 when none has it.
int DialogColorIndex(const DialogColorRow* rows, int count, COLORREF colour);
// The icons on the radios.
void SetDialogColorIcons(HWND dialog, const DialogColorRow* rows, int count);
// The index of the checked radio, -1 when none is checked.
int CheckedDialogColor(HWND dialog, const DialogColorRow* rows, int count);
// Checks the radio of the index and clears the others (-1 clears all).
void CheckDialogColor(HWND dialog, const DialogColorRow* rows, int count, int index);

// The texts typed into a dialog's edit, with the edit's selection of each:
// at most 100, the oldest dropped, and the one shown now.
class CTypingHistory
{
public:
    struct Entry
    {
        std::string text;
        int selStart;
        int selEnd;
    };
    enum
    {
        MaxEntries = 100
    };
    void Clear();
    // Nothing when the text is the current entry; otherwise the entries
    // after the current one go and the text becomes the new current entry.
    void Record(const char* text, int selStart, int selEnd);
    bool CanGoBack() const { return m_nCurrent > 0; }
    bool CanGoForward() const { return m_nCurrent >= 0 && m_nCurrent < static_cast<int>(m_entries.size()) - 1; }
    // The entry moved to, or null when there is none that way.
    const Entry* Back();
    const Entry* Forward();
    int Current() const { return m_nCurrent; }
    int Count() const { return static_cast<int>(m_entries.size()); }
    const Entry& At(int i) const { return m_entries[static_cast<size_t>(i)]; }

private:
    std::vector<Entry> m_entries;
    int m_nCurrent = -1;
};

// A LOGFONT in a settings section: FontFaceName and the Font* integer and
// byte keys. Reading gives defHeight and defWeight to the missing height
// and weight, 0 to the other missing numbers; the face read ("" when none)
// is answered.
CString ReadLogFontKeys(const char* section, LOGFONTA& font, int defHeight, int defWeight);
void WriteLogFontKeys(const char* section, const LOGFONTA& font);

// The typing history on a dialog's text edit (1256) and its back (1064)
// and forward (1065) buttons, which the stamp and text dialogs share.
void SetHistoryIcons(HWND dialog);
void EnableHistoryButtons(HWND dialog, const CTypingHistory& history);
// The edit's text and selection recorded as typed.
void RecordTypedText(HWND dialog, CTypingHistory& history);
// One step back (-1) or forward (1): that entry into the edit with its
// selection, the caret scrolled into view; false when there is none.
bool StepTypingHistory(HWND dialog, CTypingHistory& history, int step);

// The picture of a dialog's preview: drawn off screen by the dialog and put
// on its owner-drawn static whenever the static paints, so that a repaint
// never loses it.
class CPreviewBitmap
{
public:
    ~CPreviewBitmap();
    // A memory DC of the static's client size to draw into; NULL when the
    // static has no size.
    HDC Begin(HWND control, RECT& client);
    // The drawing done: shown on the static at once.
    void End();
    // WM_DRAWITEM of the static.
    void Paint(const DRAWITEMSTRUCT* item);

private:
    void Release();
    HWND m_hControl = NULL;
    HDC m_hMemory = NULL;
    HBITMAP m_hBitmap = NULL;
    HGDIOBJ m_hOld = NULL;
    SIZE m_size = {0, 0};
};

// What the stamp and text dialogs share as windows: the font faces they
// list, the preview, the typing history of the text edit (1256) and the
// handlers of the edit, its clear button (1060), the preview static (1089)
// and the on-screen keyboard button. Each dialog's map routes the controls
// to these handlers and its timer handler serves the timers below.
class CTypedTextDlg : public CDialog
{
public:
    const CTypingHistory& GetHistory() const { return m_history; }

protected:
    CTypedTextDlg(UINT nIDTemplate, CWnd* pParent) : CDialog(nIDTemplate, pParent) {}

    enum
    {
        TypedPreviewTimer = 1,  // the preview drawn again
        TypedFocusTimer = 2,    // the text edit takes the focus back
        TypedKeyboardTimer = 3, // the edit keeps the focus while the keyboard opens
    };

    // The preview drawn from the controls.
    virtual void DrawPreview() = 0;
    // Whether the text edit is shown, to take the focus while the on-screen
    // keyboard opens.
    virtual bool TextEditShown() const { return true; }

    afx_msg void OnTextChanged();
    afx_msg void OnClear();
    afx_msg void OnScreenKeyboard();
    afx_msg void OnPaint() override;
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    // The three timers: the preview drawn, the focus back to the text edit
    // and, four times after the keyboard button, the focus on the edit
    // while the keyboard is there.
    afx_msg void OnTimer(UINT_PTR nIDEvent) override;

    std::vector<LOGFONTA> m_faces;
    CPreviewBitmap m_preview;
    CTypingHistory m_history;
    int m_nKeyboardTicks = 0;
};

// A tool dialog opens: the board enters its modal-dialog state, the board
// window leaves the topmost band and the tool bar and its companions are
// dropped from it.
void BeginToolDialog(HWND dialog);
// The tool bar's raise timer restarted (100 ms) and the board's timer 112
// set to 10 ms, as a tool dialog closes.
void RestartToolbarRaise();
// Opens the system's on-screen keyboard by its full path in the system
// folder (never a name that the current folder could supply); false, with
// the message "スクリーンキーボードがありません", when it could not start.
bool OpenScreenKeyboard(HWND dialog);
// Whether the on-screen keyboard's window is there.
bool IsScreenKeyboardShown();
