// The hidden main dialog. It owns the run of the program and holds the
// settings array that the tools, dialogs and tool bars share by slot number.
#pragma once

#include "DialogPrompts.h"
#include "NullRoles.h"
#include "SharedSettings.h"
#include "VxFramework.h"

class CTbDlg;
class IPenDialogs;

// Timers of the main dialog that click into a running slide show.
enum MainDialogTimer
{
    TIMER_DLG_SLIDE_CLICK = 940,
    TIMER_DLG_SLIDE_FOCUS = 941,
    TIMER_DLG_TOOLBAR_FRONT = 942,
    // The tool's settings dialog, opened once the command that asked for it
    // has returned.
    TIMER_DLG_PEN_SETTING = 100
};

class CVextrumDlg : public CDialog, public NullMainController
{
public:
    enum
    {
        IDD = 102
    };

    explicit CVextrumDlg(CWnd* pParent = NULL);
    // Takes back what start-up registered.
    ~CVextrumDlg() override;

    // Names the window "Vextrum " (outside programs find the running copy by
    // that title), hides it and runs InitToolWindows.
    BOOL OnInitDialog() override;
    // The start-up of the program's windows: each registers its role, the
    // board is made and shown in its start mode, and start-up is declared
    // done; FALSE when it cannot go on.
    BOOL InitToolWindows();

    // The controller's role: a tool-bar keyword run as its command.
    void ExecuteFunctionByName(const char* keyword) override;
    // The board's switch to mouse mode.
    void SwitchToMouseMode() override;
    // Presses the keyword's tool-bar button and runs it.
    void RunToolKeyword(const char* keyword);
    // Goes to a page: 1 or more a page number, -1 first, -2 previous, -3 next
    // (a new page at the end), -4 last. Answers 1.
    int VextrumMovePage(int page);
    // The tablet's eraser end and the stylus library's notification.
    LRESULT OnTabletEraserDown(WPARAM device, LPARAM lParam);
    LRESULT OnTabletEraserUp(WPARAM wParam, LPARAM lParam);
    LRESULT OnRtsNotify(WPARAM wParam, LPARAM lParam);
    // The tablet's express keys: their registered message, the button name
    // each key runs, and its handler.
    UINT RegisterTabletButtonMessage();
    static CString TabletButtonName(WPARAM button);
    LRESULT OnTabletButton(WPARAM wParam, LPARAM lParam);
    UINT m_nTabletButtonMessage = 0;
    // The button name the last express key ran.
    CString m_strLastTabletButton;
    // The automation interface's copy data (answers 0 while it is not built).
    BOOL OnCopyData(CWnd* pWnd, COPYDATASTRUCT* pCopyDataStruct) override;
    // The tool bar's companion windows, destroyed with the board.
    void DestroyCompanionWindows();
    // The current pen slot (CurrentPenIndex) pushed to the board: its kind,
    // outline and width with colour.
    void ApplyCurrentPen();

    // ---- pen slots, mouse mode and the pen settings dialogs --------------
    // The pen slots are rows of the settings array: kind, colour, back colour
    // and width of pens 1 to 30 (index 0..29).
    enum
    {
        PEN_SLOT_COUNT = 30
    };
    int& PenKind(int i) { return m_nSetting[SLOT_PEN_KIND + i]; }
    int& PenColor(int i) { return m_nSetting[SLOT_PEN_COLOR + i]; }
    int& PenBackColor(int i) { return m_nSetting[SLOT_PEN_BACK_COLOR + i]; }
    int& PenWidthOf(int i) { return m_nSetting[SLOT_PEN_WIDTH + i]; }
    // The slot index of a "Pen<n>" keyword (setFlag 0) or a "PenSet<n>"
    // keyword (setFlag 1); -1 for other keywords and for pens beyond 30.
    static int ParsePenIndex(const char* keyword, int setFlag);
    // ParsePenIndex; an index found becomes the current pen.
    int SelectPenByName(const char* keyword, int setFlag);
    void EnterMouseMode();
    void EnterMouseModeMini();
    // "Shape<n>": preset n (1..12) becomes the current one.
    void SelectShapePreset(const char* keyword);
    // The pen settings dialogs for the current slot; OK stores the slot and
    // writes it to the settings file.
    void OpenToolSettingDialog(int penOnlyFlag);
    void OpenPenCommonDialog();
    void OpenPenCommonQeDialog();
    void OpenPenDoubleDialog();
    void OpenPenFgDialog();
    // "FigureSet": the figure defaults dialog over the current figure kind,
    // colour, width and marker; OK stores and writes them. True on OK.
    bool EditFigureDefaults();
    // "FigureSetting": the colour, width and marker of the current figure
    // kind (of the current shape for path shapes), remembered and written
    // per kind on OK. True on OK.
    bool EditFigureAttributes();
    void StartOfficeProgram(const char* exeName, const char* keyword);
    void StartTextInputTool();
    // The tool whose settings dialog applies: 154 pen, 146 eraser.
    int m_nCurrentToolIcon = 154;
    int m_nShapePresetIndex = 0;
    // Where pen commands and the pen dialogs go; NULL: the board
    // (SendAnnCommand) and the real dialogs. Tests put their own here.
    LRESULT (*m_pfnSendCommand)(int id, int code, LPARAM value) = NULL;
    IPenDialogs* m_pPenDialogs = NULL;
    // Program starts; NULL: StartProgram and the shell's "open".
    HRESULT (*m_pfnStartProgram)(const char* path, DWORD milliseconds) = NULL;
    BOOL (*m_pfnShellOpen)(const char* file) = NULL;

    // The pen slot in use, 0-based.
    int m_nCurrentPenIndex = 0;
    // The figure tool's values that have no settings slot, and its sub-mode
    // (1 square path figures, 2 path figures from the centre).
    int m_nFigureLineType = 0;
    int m_nFigureStartCap = 0;
    int m_nFigureEndCap = 0;
    int m_nFigureFillHatch = 0;
    COLORREF m_crFigureHatchColor = 0;
    int m_nFigureTrance = 0;
    int m_nFigureSubMode = 0;

    HICON m_hIcon;
    // The shared settings array (gnSettingSlots).
    int (&m_nSetting)[SETTING_SLOT_COUNT] = gnSettingSlots;
    CTbDlg* m_pTbDlg = NULL;
    // The program's own message boxes, for the model and core.
    CDialogPrompts m_prompts;
    bool m_bPromptsRegistered = false;
    // The tablet's eraser end is down.
    bool m_bTabletEraserDown = false;
    // What the next context menu shows: 2 the pen menu, 3 the selection menu.
    int m_nContextMenuKind = 0;

protected:
    void OnDestroy() override;
    void OnTimer(UINT_PTR nIDEvent) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// The main dialog, for every part of the program that needs it.
extern CVextrumDlg* gpMainDlg;
