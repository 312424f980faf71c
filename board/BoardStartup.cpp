#include "BoardStartup.h"

#include "BoardGlass.h"
#include "BoardLayers.h"
#include "BoardPaint.h"
#include "BoardRole.h"
#include "BoardValues.h"
#include "BoardWindow.h"
#include "CommandExecutor.h"
#include "CurtainWnd.h"
#include "DisplaySelection.h"
#include "EraserSplit.h"
#include "ErrorReport.h"
#include "FrozenCapture.h"
#include "GlobalState.h"
#include "HotKeys.h"
#include "ImageFiles.h"
#include "ImageProcess.h"
#include "LargeCursor.h"
#include "LaserPointer.h"
#include "Measuring.h"
#include "MouseWnd.h"
#include "PageDataManager.h"
#include "PageDrawing.h"
#include "PageTurning.h"
#include "PathHelpers.h"
#include "PenInputPanelBridge.h"
#include "PrivateHeap.h"
#include "RegionWindow.h"
#include "Roles.h"
#include "SectionLoaders.h"
#include "SelectionMarkers.h"
#include "SettingsFile.h"
#include "SpotlightWnd.h"
#include "StickyNotes.h"
#include "TabletInput.h"
#include "TbDlg.h"
#include "TextEditor.h"
#include "ToolCursors.h"
#include "TransparentWnd.h"
#include "Trackers.h"
#include "UndoHistory.h"
#include "UsageLog.h"
#include "VextrumDlg.h"
#include "ViewState.h"

#include <cstring>
#include <new>

BoardStartValues gBoardStart = {};
CPrivateHeap* gpPrivateHeap = nullptr;
int* gpZOrderList = nullptr;
int gnZOrderCapacity = 0;
int gnTextInputRec = 0;
int gnCutTransClr = 1;
int gnPaintDelay = 500;
HHOOK ghMouseHook = NULL;
HHOOK ghGetMessageHook = NULL;

namespace {

const UINT kWatchTimers[][2] = {
    {TIMER_ANN_WATCH_OFFICE, 500},      {TIMER_ANN_WATCH_SLIDESHOW, 500}, {TIMER_ANN_WATCH_REHEARSAL, 1000},
    {TIMER_ANN_WATCH_SPREADSHEET, 500}, {TIMER_ANN_WATCH_WORDPROC, 500},  {TIMER_ANN_WATCH_PRESENTATION, 1000},
};

// Timers that may run when the board goes; each is stopped.
const UINT kTimersStoppedAtEnd[] = {
    TIMER_ANN_WATCH_OFFICE,   TIMER_ANN_WATCH_SLIDESHOW,    TIMER_ANN_WATCH_REHEARSAL, TIMER_ANN_WATCH_SPREADSHEET,
    TIMER_ANN_WATCH_WORDPROC, TIMER_ANN_WATCH_PRESENTATION, TIMER_ANN_FADE_SLIDE_INK,  TIMER_ANN_AUTO_CAPTURE,
    TIMER_ANN_STROKE_BATCH,   TIMER_ANN_FILE_DIALOG,        TIMER_ANN_SPOTLIGHT_WATCH,
};

template <class T> T* MakeOrNull()
{
    return new (std::nothrow) T();
}

void SetSelectionStartValues()
{
    gBoardStart.selectMode = IniGetInt("Select", "SelectMode", 2);
    BoardSelectionState = BoardSelectionValues{};
    BoardSelectionState.selectionAllowed = 1;
    BoardSelectionState.selectableKinds = 15;
    BoardSelectionState.visibleLayerMask = 0;
    BoardSelectionState.activeLayerMask = 0;
    BoardSelectionState.hitTolerance = 3;
    BoardSelectionState.handleSize = 10;
    BoardSelectionState.pickedGroup = 0;
    BoardSelectionState.minFrameSize = 25;
    BoardSelectionState.rotationHandleStyle = 2;
    BoardSelectionState.showTurnedFrame = 1;
    BoardSelectionState.cornerHandlesOnly = 0;

    gBoardStart.groupEngine = 2;
    gBoardStart.groupJoinTime = 2000;
    gBoardStart.groupJoinDistance = 200;
    gBoardStart.inkTolerance = 16;
    gBoardStart.inkPropertyMode = 10;
    gBoardStart.cursorKind = 0;
    gBoardStart.penCursorForm = 2;
    gBoardStart.zOrderMode = 2;
    gBoardStart.measuredArea = 50;
    gBoardStart.measureLabelSwitch = 1;
    gMeasuring.erasedLimit = gBoardStart.measuredArea;
    BoardDrawState.measureBaseShown = gBoardStart.measureLabelSwitch;
    gBoardStart.textLabelSwitch = 1;
}

void LoadMeasureLabelFont()
{
    lstrcpynA(gBoardStart.measureFontFace, IniGetString("MeasDlg", "FontFaceName", "MS UI Gothic"),
              static_cast<int>(sizeof gBoardStart.measureFontFace));
    lstrcpynA(gBoardStart.measureUnit, "mm", static_cast<int>(sizeof gBoardStart.measureUnit));
    gBoardStart.measureFontHeight = IniGetInt("MeasDlg", "FontHeight", -24);
    gBoardStart.measureFontWeight = IniGetInt("MeasDlg", "FontWeight", 700);
    gBoardStart.measureFontItalic = IniGetInt("MeasDlg", "FontItalic", 0);
    gBoardStart.measureFontUnderline = IniGetInt("MeasDlg", "FontUnderline", 0);
    gBoardStart.measureFontStrikeOut = IniGetInt("MeasDlg", "FontStrikeOut", 0);
    gBoardStart.measureFontColor = static_cast<COLORREF>(IniGetInt("MeasDlg", "FontColor", 0xFF0000));
    gBoardStart.measureLabelBack = 0xFFFFFF;
}

// The spotlight and the curtain, hidden, owned by the tool bar's window; the
// curtain maximises over the monitors of the drawing area.
void CreateCoverWindows()
{
    CWnd* owner = NULL;
    if (HWND toolbarOwner = Roles::Toolbar().GetOwnerWindow())
        owner = CWnd::FromHandle(toolbarOwner);
    gpSpotlightWnd = MakeOrNull<CSpotlightWnd>();
    gpCurtainWnd = MakeOrNull<CCurtainWnd>();
    if (gpSpotlightWnd != nullptr)
        gpSpotlightWnd->Create(WS_POPUP | WS_VISIBLE, CRect(0, 0, 0, 0), owner);
    if (gpCurtainWnd != nullptr && gpCurtainWnd->Create(WS_POPUP | WS_VISIBLE, CRect(0, 0, 0, 0), owner))
    {
        const RECT drawing = {gnBoardLeft, gnBoardTop, gnBoardLeft + gnBoardWidth, gnBoardTop + gnBoardHeight};
        // Without the monitor table (a board made before start-up counted
        // the monitors) the drawing area itself, instead of a message box.
        const CRect area = gbMonitorTableReady ? GetDisplaySizeInSheet(drawing) : CRect(drawing);
        gpCurtainWnd->SetMaximizeRect(area.left, area.top, area.right, area.bottom);
    }
}

void DestroyCoverWindows()
{
    if (gpSpotlightWnd != nullptr)
        gpSpotlightWnd->DestroyWindow();
    delete gpSpotlightWnd;
    gpSpotlightWnd = nullptr;
    if (gpCurtainWnd != nullptr)
        gpCurtainWnd->DestroyWindow();
    delete gpCurtainWnd;
    gpCurtainWnd = nullptr;
}

} // namespace

int OnAnnCreate(HWND board, CREATESTRUCTA* create)
{
    // The board's handle is known from here on, so that what the create
    // handler sends to the board (the ink reset below) reaches it.
    ghAnnWnd = board;
    StartTakingBoardJobs(true);

    gpTempInkPage = MakeOrNull<CInkStrokePage>();
    gpImageProcess = MakeOrNull<CImageProcess>();
    gpPageDataManager = MakeOrNull<CPageDataManager>();
    gpSlidePageDataManager = MakeOrNull<CPageDataManager>();
    gpPrivateHeap = MakeOrNull<CPrivateHeap>();
    if (gpPrivateHeap != nullptr)
    {
        try
        {
            gpPrivateHeap->Create(HEAP_GENERATE_EXCEPTIONS, 0, 0);
        }
        catch (CMemoryException* e)
        {
            e->Delete();
        }
    }
    Roles::SetBoard(&TheBoardRole());

    for (const auto& timer : kWatchTimers)
        ::SetTimer(board, timer[0], timer[1], NULL);

    SetBoardMode(WhiteBoard);
    SetPrevBoardMode(WhiteBoard);
    gbBoardModeEntered = false;
    Roles::Toolbar().ShowButtonByName("TransBoard", SW_SHOW);
    Roles::Toolbar().ShowButtonByName("WhiteBoard", SW_HIDE);

    SetPageNumber(1);
    SetPageCount(1);
    SetSavedPageNumber(1);
    gnSlidePageNumber = 1;
    gBoardStart.highestSlideSeen = 1;
    SendAnnCommand(ID_FN_RESET_INK, 0, 0);

    gnPaintDelay = 500;
    LoadBackgroundSettings();
    gfDrawScaleX = gfDrawScaleY = 1.0f;
    gBoardStart.gdiplusAlpha = IniGetInt("GdiPlus", "AlphaBlend", 100);
    BoardDrawState.markerAlpha = gBoardStart.gdiplusAlpha;
    LoadCursorSettings();
    LoadMenuSettings();

    SetSelectionStartValues();
    LoadWhiteBoardFrameSettings();
    LoadWhiteBoardFrame2Settings();
    LoadTranceBoardFrameSettings();
    LoadHookSettings();
    LoadHistorySettings();
    LoadSlideShowSettings();
    LoadTabletSettings();
    LoadSelectorSettings();
    ResetUsageCounters();
    LoadUsageLog();

    StartProgramTiming("Vextrum");
    // Set by the application first; a board made without it needs it too.
    SetErrorLogBesideProgram();

    OpenTabletInput(board);
    SetPenServiceProperty(board, false);

    ResetUndoHistory();

    InitFrameTracker(&gBoardFrame, 2, 0.0, 0.0, 0.0, 0.0);
    gbRepaintOnPaint = 1;
    SetLargeCursorInstance(create != NULL ? create->hInstance : NULL);
    InitLargeCursor();
    gbPaintPending = 0;

    gBoardStart.antiAliasType = IniGetInt("AntiAlias", "Type", 1);
    BoardDrawState.antiAliasType = gBoardStart.antiAliasType;
    BoardDrawState.antiAlias = 1;
    InitPictureSaveOptions();
    gnZoomPercent = 100;

    LoadMeasureLabelFont();

    gpZOrderList = new (std::nothrow) int[60]();
    gnZOrderCapacity = gpZOrderList != nullptr ? 50 : 0;
    lstrcpynA(gBoardStart.selectionLabel, "編集", static_cast<int>(sizeof gBoardStart.selectionLabel));
    gXorMarkerParams.xorColor = 0xFF00FF;
    gXorMarkerParams.labelFontPercent = 13;
    lstrcpynA(gXorMarkerParams.labelFontFace, "MS UI Gothic", static_cast<int>(sizeof gXorMarkerParams.labelFontFace));
    // The two arrow-head sizes of figures, percent of the zoom.
    BoardDrawState.arrowHeadSize1 = 30.0;
    BoardDrawState.arrowHeadSize2 = 10.0;

    gnTextInputRec = IniGetInt("TextInput", "Rec", 0);
    if (gnTextInputRec != 0)
        PenInputPanelCommand(NULL, PIP_OP_ATTACH);

    // The frozen-screen capture window, hidden (no area) until a capture.
    gpEraserWnd = MakeOrNull<CEraserWnd>();
    if (gpEraserWnd != nullptr)
        gpEraserWnd->Create(WS_POPUP | WS_VISIBLE, CRect(0, 0, 0, 0), CWnd::FromHandle(board));
    gnCutTransClr = IniGetInt("Cut", "TransClr", 1);
    if (!LoadPenCursorTemplates(create != NULL ? create->hInstance : NULL))
        WriteErrorLogLine("The pen pointer templates (icons 726 and 728) are missing");
    // The mouse-mode window and the movie sheet's input-capture window,
    // without area until a mode shows them.
    CreateMouseModeWindow(board);
    CreateCaptureWindow();
    CreateCoverWindows();
    gnPaintDelay = 500;
    // Layers and painting: the layers made anew for the drawing area (the
    // display selection makes them again), the glass snapshot's DC, the
    // slide-show board transparent; the board paints from here on.
    DeleteAllLayerBitmaps();
    CreateLayerBuffers(board);
    gbSlideTransparent = 1;
    if (gbAeroGlassUsed)
        CreateDesktopSnapshotDC();
    SetBoardPaintEnabled(1);
    // The keys typed into the board and the main dialog, and the wheel.
    InstallBoardThreadHooks(create != NULL ? create->hInstance : AfxGetInstanceHandle());
    // The raw input-capture window, owned by the board.
    if (RegisterAnnTransparentClass(create != NULL ? create->hInstance : AfxGetInstanceHandle()))
        CreateAnnTransparentWindow(board);
    return 1;
}

void OnAnnDestroy(HWND board)
{
    FinishStickyNoteInkEditAtBoardEnd();
    ::KillTimer(board, TIMER_ANN_PEN_COUNTDOWN);
    TakeTextEditorOutOfService();
    for (UINT timer : kTimersStoppedAtEnd)
        ::KillTimer(board, timer);
    if (gpMainDlg != NULL)
        gpMainDlg->DestroyCompanionWindows();

    // Jobs still waiting run on their callers from now on.
    StartTakingBoardJobs(false);
    Roles::SetBoard(nullptr);

    delete gpTempInkPage;
    gpTempInkPage = nullptr;
    delete gpImageProcess;
    gpImageProcess = nullptr;
    if (gpEraserWnd != nullptr)
    {
        gpEraserWnd->DestroyWindow();
        delete gpEraserWnd;
        gpEraserWnd = nullptr;
    }
    delete gpPageDataManager;
    gpPageDataManager = nullptr;
    delete gpSlidePageDataManager;
    gpSlidePageDataManager = nullptr;

    DestroyMouseModeWindow();
    DestroyCaptureWindow();
    DestroyCoverWindows();
    DestroyAnnTransparentWindow();
    // The laser pointer's picture goes before the picture library does.
    ResetLaserPointer();

    delete gpPrivateHeap;
    gpPrivateHeap = nullptr;

    delete[] gpZOrderList;
    gpZOrderList = nullptr;
    gnZOrderCapacity = 0;
    FreeEraserSplitBuffer();
    IniWriteInt("TextInput", "Rec", gnTextInputRec);
    WinTabCloseAll();
    RtsUnload();

    StopLargeCursor();
    FreeCurrentToolIcon();
    FreeCurrentToolCursor();
    if (gbToolIconsLoaded)
        FreeToolIconTable();
    else
        FreeToolCursorTable();
    FreeStandardCursors();
    FreeLargeCursor();
    FreePenCursorTemplates();

    RemoveBoardThreadHooks();

    DestroyRegionWindow();
    IniWriteInt("Cut", "TransClr", gnCutTransClr);
    ::KillTimer(board, TIMER_ANN_REDRAW_PAGE);
    DeleteAllLayerBitmaps();
    FreeDesktopSnapshot();
    SetBoardPaintEnabled(0);
    ghAnnWnd = NULL;
}
