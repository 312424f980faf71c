// The floating tool bar: dialog 179 with up to 50 command buttons, 50
// latching tool buttons, separators, colour lines, bitmaps and the page
// label, laid out from the tool-bar file. The settings that the magnifiers,
// the function executor and the start-up read of it are in gToolbarSettings,
// filled by the section loaders before the tool bar exists.
//
// Before its window is made (and in tests that use the object alone) the
// tool bar answers from the items of the tool-bar file: which buttons the
// board showed or hid and which one is pressed.
#pragma once

#include "LayeredWindowHelperST.h"
#include "Roles.h"
#include "SharedSettings.h"
#include "TextLbl.h"
#include "ToolbarButtons.h"
#include "ToolbarLayout.h"
#include "VxFramework.h"

#include <map>
#include <string>

// The tool bar's show and topmost helpers act only while this is set
// (1 at start; cleared while outside programs keep the tool bar hidden).
class CBitmapCtrl;
class CMiniDlg;
class CStaticBtn;
class CStaticColorLine;

extern int gbToolbarEnabled;
// The shared message boxes show only while this is set.
extern int gbUiReady;
// The tool bar's last rectangle on the screen (not while parked off it).
extern RECT grcToolbarRect;
// Set when the tool bar switched to the slide-show tool bar; the mini tool
// bar leaves the slide buttons disabled while it is 0.
extern int gbSlideShowStarted;
// Pages the slide-show board has seen (the highest slide number read).
extern int gnSlideShowPageCount;

// The message the icon window sends to bring the full tool bar back
// (wParam, lParam 0).
#define WM_TB_RESTORE (WM_USER + 1001)
// Window classes of the outside programs the tool bar watches: the icon
// library's icon window, the text input tool, the PDF viewer.
#define ICON_WINDOW_CLASS "VextrumIcoWClass"
#define TEXT_INPUT_TOOL_CLASS "Yondra_Jr_SE"
#define PDF_VIEWER_CLASS "VextrumPdfClass"

// position moved so that size fits between low and high, the low end winning
// when it cannot.
int ClampToolbarCoordinate(int position, int size, int low, int high);
// x and y moved so that a w x h window lies on the virtual screen, whose
// left or top may be negative.
void ClampToScreen(int& x, int& y, int w, int h);

enum ToolbarTimer
{
    // The slide-show watch (1000 ms) and the slide-show state machine
    // (500 ms), both from start-up.
    TIMER_TB_SLIDESHOW_WATCH = 20,
    TIMER_TB_SLIDESHOW_STATE = 40,
    // The raise over minimised office windows, and the raise over the board
    // (3000 ms, RestartRaiseTimer).
    TIMER_TB_RAISE_OVER_OFFICE = 50,
    TIMER_TB_RAISE = 60,
    // The cut-window watch (100 ms) and the PDF-viewer watch (1000 ms).
    TIMER_TB_CUT_WATCH = 70,
    TIMER_TB_PDF_WATCH = 80,
    // One shots: the focus back to the slide show, the start in the mini
    // tool bar, the timed capture (StartTimedCapture).
    TIMER_TB_FOCUS_SLIDESHOW = 90,
    TIMER_TB_START_MINI = 100,
    TIMER_TB_CAPTURE = 110,
    // Refreshes the tool bar's state after the board was shown again.
    TIMER_TB_REFRESH_STATE = 120
};

// The board command of a timed capture's area kind (0 an area, 1 a window,
// 2 the screen, 3 a window's client area); 0 for any other kind.
int CaptureCommandOfArea(int area);

// The shape a shape-preset item shows: for a keyword "Shape" ending in a
// number n of 1 to 12, the name and icon of the shape preset n holds (an
// empty name and the unknown shape's icon while the preset is empty). False
// for any other keyword; for "Shape" with another number the name is empty
// and the icon 0.
bool GetShapePresetFace(const char* keyword, CString& name, int& iconId);

// The window class of the tool bar (a dialog class of its own).
#define TOOLBAR_WINDOW_CLASS "VextrumToolbarClass"

enum
{
    IDC_TB_PAGE_LABEL = 1071,
    TOOLBAR_PARK_X = -3000
};

// What a dropped document goes through: the save question, the open and the
// covers shown again. The tool bar and the mini tool bar take the real steps;
// a test puts its own in their place.
class DroppedDocumentSteps
{
public:
    virtual ~DroppedDocumentSteps() = default;
    // False when the user kept the work (cancelled) or its save failed.
    virtual bool ConfirmSave();
    // Clears the covers, then opens the document.
    virtual bool Open(const char* path);
    virtual void ApplyCovers();
    // The real steps.
    static DroppedDocumentSteps& Real();
};

// How a drop ended.
enum DropOutcome
{
    DropNoFile,   // the drop named no file
    DropKeptWork, // the save question was cancelled: nothing was opened
    DropOpenFailed,
    DropOpened
};
// The first file of a drop, after the save question; finishes the drop.
// Several files open only the first.
DropOutcome OpenDroppedDocument(HDROP drop, DroppedDocumentSteps& steps);

class CTbDlg : public CDialog, public IToolbarWindow
{
public:
    enum
    {
        IDD = 179
    };

    // Registers the tool bar's role; the window comes with CreateToolbar.
    CTbDlg();
    ~CTbDlg() override;

    // The tool bar's settings (gToolbarSettings).
    ToolbarSettings& m_settings = gToolbarSettings;

    // The role.
    HWND GetToolbarWindow() override { return GetSafeHwnd(); }
    CString GetPressedButtonName() override;
    int PressButtonByName(const char* keyword) override;
    void ToggleToolbar() override;

    // Reads the tool-bar file into the item area (gnToolbarItemCount) and,
    // with withWindow, makes dialog 179 with its controls and lays it out;
    // with startHidden the tool bar starts disabled. path: another tool-bar
    // file than the edition's. The edition's file, when it is missing or
    // gives no items, is followed by its factory copy
    // (LoadToolbarFileOrFactory). False when no file gave items.
    bool CreateToolbar(CWnd* owner, bool startHidden, bool withWindow = true, const char* path = nullptr);
    // The edition's tool-bar file in the data folder (its glass variant in
    // glass mode), and its factory copy there.
    static CString ToolbarFilePath();
    static CString FactoryToolbarFilePath();
    // Reads a tool-bar file into the item area; the number of items.
    int LoadItems(const char* path);
    // The start's read of the tool bar's file into the item area.
    int LoadStartItems();

    // ---- layout -------------------------------------------------------------
    // initial 1 at start-up; state a new ToolbarState or -1; keepGroup 1
    // keeps the extension group and reconfigures every item; sectionKey a
    // new section or -1; keepPen leaves the current pen alone.
    void LayoutButtons(int initial, int state, int spare, int keepGroup, int sectionKey, int keepPen);
    // The layout of the shown section for the current settings, as
    // LayoutButtons places it (no window needed).
    ToolbarLayout ComputeLayout() const;
    // Into a screen corner: 0 top left, 1 top right (fromRight from the
    // right edge when not 0), 2 bottom left, 3 bottom right.
    void PlaceAtCorner(int corner, int fromRight) override;
    void SetMiniLayout(int on) override;
    // Reads a tool-bar file (empty: the edition's) and lays it out again.
    void ReloadLayout(const char* path) override;
    void UpdatePenButtonIcons();
    void UpdatePenButtonCaptions();
    void UpdateClearTypeIcon();
    void UpdateFigureButtonIcon();
    void UpdateShapeButtons();
    // The page label: "n" or "n/count" by the settings.
    void ShowPageNumber(int page) override;
    // The extension group of the current board.
    void SetModeGroup(int group);
    int GetModeGroup() const;

    // ---- button-state API ---------------------------------------------------
    // -1 releases all (answers 0); 0..49 presses that latching button only.
    int PressButtonByIndex(int n) override;
    void ReleaseAllButtons() override;
    void PressMouseButton();
    int GetPressedIndex() const;
    bool IsPressedButtonInMainGroup() const;
    bool IsNotSelectOrMoveTool() const;
    int FindButtonIndex(const char* keyword) const;
    bool HasLatchingButton(const char* keyword) const;
    // A button of the keyword (without a window: among the items of the
    // tool bar's state).
    bool HasButton(const char* keyword) const override;
    int GetButtonIconId(const char* keyword) const;
    // Show command 0 hides the button of the keyword, any other shows it.
    void ShowButtonByName(const char* keyword, int showCommand) override;
    // -1 when the board never showed or hid it.
    int GetButtonShowCommand(const char* keyword) const;
    void EnableButtonByName(const char* keyword, BOOL on) override;
    void EnableButtons(BOOL on);
    void EnableAllButtons();
    // The stroke replay: while it runs only its three buttons answer (the
    // pens stay off the board); without one, Play is on and Pause and Stop
    // have nothing to act on.
    void SetReplayRunning(int running) override { m_bReplayRunning = running != 0; }
    bool IsReplayRunning() const { return m_bReplayRunning; }
    void UpdateReplayButtons(int enablePlay) override;
    void SetButtonColours(const char* keyword, COLORREF colour, BOOL on, COLORREF borderColour, int borderWidth,
                          BOOL direct = FALSE);
    // Presses the button of the current pen (byPen) or the eraser.
    void PressCurrentToolButton(BOOL byPen);
    // The pen index of the n-th "Pen..." latching button (1-based); -1.
    int GetPenIndexOfNthPenButton(int n) const override;
    // The function keyword of the n-th pen button (the last one when there
    // are fewer); empty when there is none.
    CString GetNameOfNthPenButton(int n) const override;
    CString GetPenButtonNameByNumber(int number) const override;
    CString GetFirstPenButtonName() const { return GetNameOfNthPenButton(1); }
    bool IsPenButtonPressed() const;
    // The pen button remembered for the tool bar's current state, counted
    // from 1 among the pen buttons (m_anPenButton holds its index).
    int GetRememberedPenButton() const override;
    // Remembers the pressed pen button as the one to come back to.
    void SaveCurrentPenButton() override;
    void ReselectCurrentPen(int always, int force, int allow) override;
    // Arms the one-shot capture timer 110 for an area kind (m_nCaptureArea).
    void StartTimedCapture(int area, UINT milliseconds) override;
    int GetCaptureArea() const override { return m_nCaptureArea; }
    void SetCaptureArea(int area) override { m_nCaptureArea = area; }
    int GetToolbarState() const override { return m_nToolbarState; }
    int GetTempInkFadeDelay() const override { return m_nTempInkFadeDelay; }

    // ---- timers and watches (TbDlgTimers.cpp, TbDlgSlideShow.cpp) ----------
    void StartCutWindowWatch();
    void RestartPdfWatch();
    void RestartRaiseTimer(int ms) override;
    // 0 while a menu, a window titled "印刷", a magnifier view or a modal
    // dialog of the board is up: raising the tool bar would cover it.
    int NeedsRaise();
    // The mini tool bar in place of the full one (the caller hides the full
    // one); fromMouse: the switch came with mouse mode.
    void SwitchToMiniToolbar(int fromMouse) override;
    void RaiseMiniToolbar() override;
    // The mini tool bar (it registers itself when made); NULL while there
    // is none.
    CMiniDlg* MiniToolbar() const { return m_pMiniDlg; }
    CMiniDlg* m_pMiniDlg = nullptr;
    void ShowMiniToolIcon(const char* keyword) override;
    bool HideShownMiniToolbar() override;
    void RestoreMiniToolbar() override;
    // WM_TB_RESTORE from the icon window: 1 when the tool bar came back.
    LRESULT OnRestoreFromIcon(WPARAM wParam, LPARAM lParam);
    // TTN_NEEDTEXT: the tip of the control under the mouse into the
    // notification's buffer.
    void OnToolTipNeedText(NMTTDISPINFOA* info);
    // The board mode kept while the slide-show tool bar is up.
    int m_nSavedBoardMode = 1;
    // A slide show was seen by the slide-show watch (timer 20).
    int m_bSlideShowSeen = 0;
    // The last foreground window of the cut-window watch.
    HWND m_hCutTarget = NULL;
    // The PDF viewer's window found by the PDF watch.
    HWND m_hPdfViewer = NULL;
    // A caption drag over the glass board during a slide show.
    int m_bCaptionDrag = 0;
    // What a drop goes through (the real steps unless a test set its own).
    DroppedDocumentSteps* m_pDropSteps = nullptr;

    // ---- window helpers -----------------------------------------------------
    void Enable(BOOL enable) override;
    void UpdatePageNumber() override;
    void SetWindowPosTopMost(int x, int y, int cx, int cy, UINT flags);
    void BringToTop() override;
    // The tool bar taken out of the topmost band.
    void DropFromTop() override;
    void ShowWithCompanions(int show) override;
    void ShowCompanions(int show) override;
    // The tool bar shown or hidden with the cursor paused, and each
    // companion shown or hidden with it.
    void ShowWithCompanionWindows(int show);
    void ReturnFocusToSlideShow() override;
    // 0 parks the tool bar at x = -3000, otherwise it comes back; 0 while
    // the tool bar is disabled.
    int ParkOffScreen(int back) override;
    // The window's screen rectangle; empty while there is no window.
    RECT GetWindowRectOnScreen() const override;
    // The owner of the board's covers: the tool bar's window, or while it
    // has none a hidden window made for this alone.
    HWND GetOwnerWindow() override;
    // A test's own window stands in for the tool bar's while attached; the
    // tool bar's window comes back with Detach.
    BOOL Attach(HWND window);
    HWND Detach();

    // Key-downs go to the hot keys (and are taken) while the tool bar is
    // shown; see TranslateToolbarKey.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void TranslateBoardKey(HWND board, WPARAM key) override;
    // Losing the activation lets go of the modifiers the tool bar's keys held.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // ---- state read by the board and the controller -------------------------
    // 1 the normal tool bar, 2 the slide-show tool bar.
    int m_nToolbarState = 1;
    // The section key shown (1, 2, 8, 16, 64).
    int m_nSectionKey = 0;
    // Extension group shown, and the one chosen per board.
    int m_nModeGroup = 0;
    int m_nGroupWhite = 0;
    int m_nGroupTrans = 0;
    int m_nGroupSlide = 0;
    // Pressed pen button remembered per ToolbarState.
    int m_anPenButton[50];
    // A pen of the main dialog's slots is the board's tool.
    int m_nPenActive = 0;
    // What a capture takes: 0 an area, 1 a window, 2 the screen, 3 a
    // window's client area.
    int m_nCaptureArea = 0;
    // Milliseconds before temporary ink fades ([Clear] PenClrTime); 0 never.
    int m_nTempInkFadeDelay = 1000;
    int m_nTabletMode = 1;
    CString m_strTitle;

    // The controls (valid while the window exists).
    CTextLbl m_lblPage;
    CNomalBtn* m_apCmdBtn[ToolbarButtonLimit] = {};
    CPenSelBtn* m_apToolBtn[ToolbarButtonLimit] = {};
    CStaticBtn* m_pSeparators = nullptr;
    CStaticColorLine* m_pColourLines = nullptr;
    CBitmapCtrl* m_pBitmaps = nullptr;
    int m_bAllEnabled = 1;
    int m_bDocDropped = 0;
    int m_nHidden[7] = {};

protected:
    BOOL OnInitDialog() override;
    void OnTimer(UINT_PTR nIDEvent) override;
    void OnDestroy() override;
    void OnClose() override;
    void PostNcDestroy() override {}
    void OnCaptureTimer();
    void OnDropFiles(HDROP hDropInfo) override;
    void OnSlideShowWatchTimer();
    void OnSlideShowStateTimer();
    void EnterSlideShowToolbar();
    void LeaveSlideShowToolbar();
    void OnRaiseOverOfficeTimer();
    void OnRaiseTimer();
    void OnCutWatchTimer();
    void OnPdfWatchTimer();
    void OnRefreshStateTimer();
    void OnCountdownTimer(UINT_PTR id);
    void StartTimers();
    void KillTimers();
    CToolTipCtrl m_tips;
    DECLARE_MESSAGE_MAP()

private:
    bool m_bReplayRunning = false;
    bool HasWindowButtons() const { return m_apToolBtn[0] != nullptr; }
    CToolbarButton* FindAnyButton(const char* keyword) const;
    void ApplyPlacement(const ToolbarItem& item, const ToolbarPlacement& placement, bool configure);
    void CreateControls();
    void DestroyControlArrays();

    CWnd m_ownerWnd;
    CFont m_fontPage;
    CLayeredWindowHelperST m_layered;
    std::map<std::string, int> m_showCommands;
    CString m_strPressed;
    int m_nRememberedPen = 1;
    HWND m_hRealWindow = NULL;
    bool m_bStartHidden = false;
    CString m_strFilePath;
};
