// The hidden main dialog. It owns the run of the program and holds the
// settings array that the tools, dialogs and tool bars share by slot number.
#pragma once

#include "DialogPrompts.h"
#include "Roles.h"
#include "PathHelpers.h"
#include "PenMenuFile.h"
#include "ProductFileSet.h"
#include "SharedSettings.h"
#include "VxFramework.h"

#include <vector>

class CInfoDlg;
class CInkPropDlg;
class CMeasDlg;
class CMenuBtn;
class CMiniDlg;
class CPanWinDlg;
class CShapePropDlg;
class CTextPropDlg;
class CSideDlg;
class CTbDlg;
struct ContextMenuEntry;
struct ObjectMenuState;
struct PenMenuState;
class IMainDialogSeam;

// The main dialog's timers, all one-shot: each defers work out of the input
// handling of the one that started it.
enum MainDialogTimer
{
    // The application help's contents.
    TIMER_DLG_HELP = 90,
    // The tool's settings dialog, opened once the command that asked for it
    // has returned.
    TIMER_DLG_PEN_SETTING = 100,
    // The common pen dialogs over a hidden board; the two-colour pen dialog.
    TIMER_DLG_PEN_COMMON = 101,
    TIMER_DLG_PEN_DOUBLE = 102,
    TIMER_DLG_PEN_COMMON_QE = 106,
    // The registered application m_nAppIndex started.
    TIMER_DLG_LAUNCH_APP = 920,
    // Clicks into a running slide show.
    TIMER_DLG_SLIDE_CLICK = 940,
    TIMER_DLG_SLIDE_FOCUS = 941,
    TIMER_DLG_TOOLBAR_FRONT = 942,
    // The function an outside program named, run once its request returned.
    TIMER_DLG_DEVICE_MENU = 944,
    // The measuring dialog hidden.
    TIMER_DLG_HIDE_MEASURE = 946
};

// Private messages of the main dialog.
enum
{
    // wParam 1234 (else ignored); lParam 0: paste into the page of the paste
    // counter and count on, 1: paste into the last page or a new one after
    // it. Sent by the PDF viewer's helper.
    WM_DLG_PASTE_TO_PAGE = WM_USER + 1,
    PASTE_TO_PAGE_KEY = 1234,
    // The close an outside program asked for, run after its request returned.
    WM_DLG_REMOTE_CLOSE = WM_USER + 2
};

// The tablet's eraser end: what a press or release reports.
enum
{
    // A release with this lParam keeps the eraser as the tool.
    ERASER_UP_KEEP_TOOL = 8000,
    // A size the eraser end reports counts below this on both sides.
    ERASER_DEVICE_SIZE_LIMIT = 2000
};

class CVextrumDlg : public CDialog, public IMainController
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

    // The start board: the whiteboard with the current pen for a start
    // document or [Mode] Transboard below 1, the movie sheet for 2, else the
    // transparent board in mouse mode (with a "MouseMode" button) or with
    // the tool bar's pen button of [Pen] StartPen.
    void EnterStartBoard(bool documentGiven);
    // The end of the program: the questions (in tool-bar states 1 and 2), the
    // companions hidden and, once the close is confirmed, the windows
    // destroyed and the dialog ended.
    void OnClose() override;
    BOOL OnQueryEndSession() override;
    void OnEndSession(BOOL bEnding) override;
    void OnSize(UINT nType, int cx, int cy) override;
    LRESULT OnDisplayChange(WPARAM wParam, LPARAM lParam);
    LRESULT OnPasteToPageMessage(WPARAM wParam, LPARAM lParam);
    // The eraser size the tablet's eraser end asks for, used while the eraser
    // tool and the magnifier work with it.
    void ApplyTabletEraserSize(WPARAM device, LPARAM lParam);
    // The size of the tablet's eraser end; 0 by 0 when it reports none.
    virtual SIZE GetTabletEraserSize(WPARAM device);

    // The controller's role: a tool-bar keyword run as its command.
    void ExecuteFunctionByName(const char* keyword) override;
    // Every page cleared (the last page deleted) and the current page's data
    // cleared (the recogniser's clear gesture) (ClearCommands.cpp).
    void ClearWholeBoard(HWND window) override;
    void ClearAllData() override;
    // The document's path, kept for the save and open commands.
    CString GetDocumentPath() override { return m_strDocumentPath; }
    void SetDocumentPath(const char* path) override { m_strDocumentPath = path != nullptr ? path : ""; }
    bool IsSessionEnding() override { return m_bSessionEnding; }
    void SetOleFilterTimeout(int milliseconds, BOOL notRespondingDialog) override;
    // The presentation program and its slide show, through the stored
    // windows and the presentation bridge (MainDialogOffice.cpp).
    bool IsPresentationControlOn() override;
    bool IsSlideShowActive() override;
    void ShowPresentationControlError(const char* action) override;
    int GetSlideNumber(int* slide) override;
    void NextSlide() override;
    void PreviousSlide() override;
    int SetDesignViewSlide(int index) override;
    // A page fitted into a rectangle of a DC (board/PageToDC.cpp).
    void DrawPageToDC(HDC dc, int page, int left, int top, int width, int height, int fillBackground, int drawGrid,
                      int saveCurrentFirst, int pageNumberBand, int loadPage) override;
    int DrawPageToDCStep(PageDrawingSteps& steps, int budgetMs) override;
    // ---- dispatcher
    // One row of a keyword set run for the keyword; true when the row ends
    // the call (no later set and no epilogue).
    bool RunDispatchRow(const struct DispatchRow& row, const char* keyword);
    // The flags the dispatcher keeps (the gallery panel's open flag is the
    // panel's own, IsGalleryOpen): the office program chosen (1 spreadsheet, 2 word processor, 3
    // presentation), the kind of the pen slot chosen, the movie player's slow
    // play and the whiteboard entered from the slide-show tool bar.
    int m_nOfficeTarget = 0;
    int m_nCurrentPenKind = 0;
    int m_bPlayerSlow = 0;
    int m_bWhiteboardFromSlideShow = 0;
    // The board's switch to mouse mode.
    void SwitchToMouseMode() override;
    // Presses the keyword's tool-bar button and runs it.
    void RunToolKeyword(const char* keyword);
    // The helpers outside programs, the dispatcher, the tool bar and printing
    // share; each answers 1. The tool bar with its companions shown or
    // hidden; the board window shown or hidden; a tool chosen by kind (0 pen,
    // 1 eraser, 2 select, 3 stamp, 4 figure, 7, 20 mouse mode, 21); the
    // transparent board (0) or the whiteboard (1) with its grid spacing and
    // colour; an open pen-setting dialog closed and the magnifiers hidden.
    int ShowToolbar(bool show);
    int AutomationShowBoard(bool show);
    int AutomationSelectTool(int kind);
    int AutomationSetBoard(int kind, int horizontalSpacing, int verticalSpacing, COLORREF colour);
    int ClosePopupCompanions();
    // Goes to a page: 1 or more a page number, -1 first, -2 previous, -3 next
    // (a new page at the end), -4 last. Answers 1; 0 when the page on the
    // board could not be written and was not left.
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
    // ---- requests of outside programs (MainDialogCopyData.cpp) -------------
    // One request: its code's answer, 1 for an unknown code or a refused
    // request. pWnd is the sender, NULL when the board handed it on.
    BOOL OnCopyData(CWnd* pWnd, COPYDATASTRUCT* pCopyDataStruct) override;
    // 0 a new document, 1 the page's data, 2 its ink, 3 its selected objects.
    int AutomationClear(int kind);
    // A keyword kept and run by timer 944; with kDeviceMenuRun (the timer),
    // the kept keyword run when the catalogue holds it. Answers 1.
    int AutomationDeviceMenu(const char* keyword);
    // The current pen's dialog over a hidden board. Answers 1.
    int AutomationOpenPenDialog();
    // Mode 0 shrinks the drawing area to its centre, 1 grows it; enable 1.
    int AutomationZoomEffect(int mode, int enable);
    // The paste command as the sticky notes send it. Answers 0.
    int AutomationPaste();
    int IsSlideShowActiveWrap();
    // The ink bounds of the last metafile copy, kept for codes 1100..1103.
    void SetAutomationPageRect(const RECT& rect) override;
    int AutomationPageRectValue(int code);
    LRESULT OnRemoteClose(WPARAM wParam, LPARAM lParam);
    // The keyword of the last device-menu request, run by timer 944.
    CString m_strDeviceMenuKeyword;
    int m_nAutomationScratch = 0;
    RECT m_rcAutomationPage = {0, 0, 0, 0};
    bool m_bAutomationPageRectSet = false;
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
    // Command 346: the current figure attributes for code (0 the [Figure]
    // defaults, 1 the current shape preset, else a figure kind; value 1 with
    // the triangle fills it); false for a code that names no figure.
    bool ApplyFigureCommand(int code, LPARAM value);
    // Runs the dialog of which (350 the figure defaults, 413 the shape preset
    // editor, 0 none), then the figure tool waits for its first press.
    // Answers 1.
    int StartFigureTool(int which);
    // "ShapeSetting": the current shape preset edited with the shape picker
    // and, on OK with a kind, stored and written. True on OK.
    bool LoadShapePresets();
    // The picture gallery (one at a time): the chosen pictures loaded onto
    // the page (layer 0) or the first one as its background (layer -1); 1
    // when any was loaded, 0 otherwise or while one is open.
    int RunPictureGallery(int remembered, int layer, int rotate, int graphics);
    void ShowPictureGallery(int remembered, int layer, int rotate, int graphics) override;
    // The picture export of every page into one PDF (PdfExport.cpp).
    void ExportPagesToPdf(HWND window, int width, int height, const char* path) override;
    void GetFigureSettings(int& tag, int& colour, int& width, int& lineType) override;
    // The current figure attributes as the shape picker's block and back.
    void ReadFigureBlock(int (&block)[11]);
    void WriteFigureBlock(const int (&block)[11]);
    bool m_bPictureGalleryOpen = false;
    void StartOfficeProgram(const char* exeName, const char* keyword);
    void StartTextInputTool();
    // The tool whose settings dialog applies: 154 pen, 146 eraser
    // (gToolChoice, which the tool windows read).
    int& m_nCurrentToolIcon = gToolChoice.CurrentToolIcon;
    int m_nShapePresetIndex = 0;
    // Set while the preset editor chooses its first preset, so that the empty
    // preset it lands on does not open a second editor of its own.
    bool m_bChoosingShapePreset = false;
    // Where the dialog's commands, keywords and program starts go: the real
    // ones (RealMainDialogSeam), or a test's recorder.
    IMainDialogSeam* m_pSeam;
    IMainDialogSeam& Seam() { return *m_pSeam; }
    // A command to the board and a keyword, through the seam.
    LRESULT SendBoardCommand(int id, int code, LPARAM value);
    void RunKeyword(const char* keyword);

    // The pen slot in use, 0-based.
    int& m_nCurrentPenIndex = gToolChoice.CurrentPenIndex;
    // The figure tool's values that have no settings slot, and its sub-mode
    // (1 square path figures, 2 path figures from the centre).
    int& m_nFigureLineType = gToolChoice.FigureLineType;
    int& m_nFigureStartCap = gToolChoice.FigureStartCap;
    int& m_nFigureEndCap = gToolChoice.FigureEndCap;
    int& m_nFigureFillHatch = gToolChoice.FigureFillHatch;
    COLORREF& m_crFigureHatchColor = gToolChoice.FigureHatchColor;
    int& m_nFigureTrance = gToolChoice.FigureTrance;
    int& m_nFigureSubMode = gToolChoice.FigureSubMode;

    // ---- run and end of the program -------------------------------------
    CString m_strDocumentPath;
    // The registered application that timer 920 starts (1..10).
    int m_nAppIndex = 0;
    // [Toolbar] StartHide: the tool bar starts disabled and hidden.
    int m_nStartHide = 0;
    // [Clear] Type.
    int m_nClearType = 1;
    // Set by "Close" and by a confirmed close, to the end of the process.
    int m_bClosingFlag = 0;
    // The last close was refused; the close goes ahead; the session end was
    // allowed without the close questions.
    int m_bCloseCancelled = 0;
    int m_bCloseConfirmed = 0;
    int m_bRemoteTerminate = 0;
    // No tool-bar file gave items: the first close ends the program.
    bool m_bStartupFailed = false;
    // The session ends (Windows Vista and 7).
    bool m_bSessionEnding = false;
    // The next page the paste message pastes into.
    int m_nPastePage = 1;
    // The page the PDF viewer was opened on, and its start found; the tool
    // bar's PDF watch timer reads and clears the flag.
    int m_nViewerStartPage = 1;
    int m_bViewerStarted = 0;
    // Minimised; minimised by command 394; the key watch was on before.
    int m_bMinimised = 0;
    int m_bMinimiseCommand = 0;
    bool m_bKeyWatchWasOn = false;
    // The measuring dialog is wanted.
    int m_bMeasuring = 0;
    // The measuring dialog, made by the first "Measure"; the pan window and
    // the ink-property dialog, made hidden at start-up.
    CMeasDlg* m_pMeasDlg = NULL;
    CPanWinDlg* m_pPanWinDlg = NULL;
    CInkPropDlg* m_pInkPropDlg = NULL;
    // The one progress window, hidden between runs.
    CInfoDlg* m_pInfoDlg = NULL;
    // The controller's role: the pan window's overview drawn now or soon.
    void RenderPanOverview() override;
    void RequestPanRefresh() override;
    // The shape property dialog, made hidden at start-up.
    CShapePropDlg* m_pShapePropDlg = NULL;
    CTextPropDlg* m_pTextPropDlg = NULL;
    // The stamp list file's lines and its path.
    CStringArray m_stampList;
    CString m_strStampListPath;
    // The fonts of the default and of the Shift-JIS character set.
    EnumeratedFontList m_fontListDefault;
    EnumeratedFontList m_fontListShiftJis;
    void EnumerateFontLists();
    static int CALLBACK EnumFontFamProc(const LOGFONTA* font, const TEXTMETRICA* metric, DWORD type, LPARAM list);
    void LoadStampList(const ProductFileSet& files);

    // ---- the tablet's eraser end ------------------------------------------
    // The eraser size in use is the settings' (SLOT_ERASER_WIDTH and
    // HEIGHT); the one kept while the device's is used, and the device's.
    SIZE m_eraserStored = {0, 0};
    SIZE m_eraserDevice = {0, 0};
    bool m_bEraserDeviceSize = false;
    WPARAM m_eraserDeviceId = 0;
    // The tool-bar keyword to come back to on release.
    CString m_strEraserReturnKeyword;
    void SetEraserHalfSizes();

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

    // ---- the right-button menus' commands (MainDialogMenus.cpp) -----------
    // Menu ids (ContextMenuIds.h) act for code 0, then the base routing.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // One menu id's action; false for an id without one (or nothing to act on).
    bool RunMenuCommand(int id);
    // The n-th pen button (1..3); a colour by its small icon, a width by its
    // index, for the current pen; the eraser's preset size 0..3.
    bool ChooseMenuPenButton(int n);
    bool ChooseMenuPenColour(int iconId);
    bool ChooseMenuPenWidth(int widthIndex);
    bool ChooseMenuEraserSize(int preset);
    bool RunObjectMenuCommand(int id);
    // The property dialogs placed under the selection the menu button stored.
    void PlaceInkPropDlg();
    void PlaceShapePropDlg();
    void PlaceTextPropDlg();
    // The controller's role: the selection menu button and the property
    // dialogs kept in step with the board's selection.
    void ShowSelectionMenuButton(bool keep) override;
    void ParkSelectionMenuButton() override;
    void UpdateSelectionMenuLock() override;
    bool PlacePropertyDialogsAtSelection() override;
    // The menu of m_nContextMenuKind built and tracked at the point (the
    // caret's when x or y is below 0); the entries of a source (false: no
    // menu), and the state they are built from.
    void OnContextMenu(CWnd* pWnd, CPoint pos) override;
    bool BuildContextMenu(int source, std::vector<ContextMenuEntry>& entries);
    ObjectMenuState ReadObjectMenuState();
    PenMenuState ReadPenMenuState();
    // The pen-menu file's entries, read again for every pen menu; the room
    // stays for the next read.
    std::vector<PenMenuItem> m_penMenuItems;
    // The pen menu's item area: room made at start-up, given back at the end.
    void AllocPenMenuItems();
    void FreePenMenuItems();
    // The selection menu button, made hidden at start-up.
    CMenuBtn* m_pMenuBtn = NULL;
    // The mini tool bar's window once it is made; while it is visible the
    // board opens no menus and the tool bar is not hidden.
    HWND m_hMiniToolbar = NULL;
    // The mini tool bar, made last of the tool windows (its window is
    // m_hMiniToolbar).
    CMiniDlg* m_pMiniDlg = NULL;
    // The page to go back to when the PDF viewer closes (0 none); the tool
    // bar's PDF watch goes there and clears it.
    int m_nPendingReturnPage = 0;
    // Set while the tool bar must not switch to its slide-show form on the
    // whiteboard or in the capture mode; cleared when a slide show ends.
    int m_bSlideShowSuppressed = 0;
    // Which pen set the pen dialogs edit: 1 the board's, 3 the slide show's.
    int m_nPenSetSelector = 1;
    // "ToolbarHide": the tool bar hidden or shown; refused with a message
    // while the mini tool bar is shown.
    void ToggleToolbar();
    bool IsMiniToolbarVisible() const { return m_hMiniToolbar != NULL && ::IsWindowVisible(m_hMiniToolbar); }

    // ---- what the board, the tool bar and the dialogs ask of the main
    // dialog's own windows and state, so that none of them reaches its
    // members ----------------------------------------------------------------
    // The tool bar the dialog runs with (a tool bar made apart from
    // start-up takes the place when its window comes).
    void AdoptToolbar(CTbDlg* toolbar) { m_pTbDlg = toolbar; }
    // The pan window: made at start-up; raised with its overview drawn; its
    // view rectangle drawn again.
    bool HasPanWindow() const { return m_pPanWinDlg != NULL; }
    void RaisePanOverview();
    void DrawPanViewRect();
    // The measuring dialog goes on with the figure just drawn; it is hidden
    // soon when shown.
    void NotifyMeasureFigure();
    void HideShownMeasureDialogSoon();
    // The shape and text property dialogs while their windows exist; NULL
    // otherwise.
    CShapePropDlg* ShownShapePropDlg() const;
    CTextPropDlg* ShownTextPropDlg() const;
    // The tool bar's companions: the side panel raised with the tool bar,
    // the menu button and the side panel taken out of the topmost band with
    // it, and the companions that are open (ShowOpenCompanions) or all of
    // them (ShowCompanionsWithToolbar) shown or hidden with it.
    void RaiseSidePanelWithToolbar();
    void LowerCompanionsWithToolbar();
    void ShowOpenCompanions(int show);
    void ShowCompanionsWithToolbar(int show);
    // The right-button menu of kind (see m_nContextMenuKind) at a screen
    // point; the kind alone, cleared before the board decides.
    void SetContextMenuKind(int kind) { m_nContextMenuKind = kind; }
    bool IsTabletEraserDown() const { return m_bTabletEraserDown; }
    int ClearType() const { return m_nClearType; }
    bool IsMinimised() const { return m_bMinimised != 0; }
    bool IsClosing() const { return m_bClosingFlag != 0; }
    // The page to go back to when the PDF viewer closed, cleared; 0 when
    // there is none.
    int TakePendingReturnPage();
    bool IsSlideShowSuppressed() const { return m_bSlideShowSuppressed != 0; }
    void EndSlideShowSuppression() { m_bSlideShowSuppressed = 0; }
    void SetPenSetSelector(int selector) { m_nPenSetSelector = selector; }
    // The stamp list's lines and the path of its file.
    CStringArray& StampList() { return m_stampList; }
    const CString& StampListPath() const { return m_strStampListPath; }
    void SetStampListPath(const char* path) { m_strStampListPath = path; }

    // The gallery side panel, made hidden at start-up; its page list and
    // thumbnails.
    CSideDlg* m_pSideDlg = NULL;
    bool IsSidePanelPageList() override;
    void RefreshPageThumbnail(int page, int flag) override;
    void RefreshAllPageThumbnails() override;
    std::vector<CString> MovePageThumbnailFiles(const std::vector<int>& sources, int oldCount) override;
    void ForgetPageThumbnails(const std::vector<CString>& paths) override;
    // The tool windows kept per board mode and hidden on closing.
    void SwapCompanionWindowState(int mode, bool remember) override;
    void HideDialogCompanions() override;
    void CloseShownGallery() override;
    // The gallery's pressed line with the text property dialog's attributes.
    bool GetGalleryText(CurrentTextSettings& text) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void OnDestroy() override;
    void OnTimer(UINT_PTR nIDEvent) override;
    void OnPaint() override;
    HCURSOR OnQueryDragIcon() override;
    BOOL OnHelpInfo(HELPINFO* pHelpInfo) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    DECLARE_MESSAGE_MAP()
};

// The main dialog, for every part of the program that needs it.
extern CVextrumDlg* gpMainDlg;

// What timer 944 hands AutomationDeviceMenu: told apart by its address, so
// that no text of a request can stand for it.
extern const char kDeviceMenuRun[];

// Runs the hidden main dialog as the application's main window until the
// program ends.
void RunMainDialog();
