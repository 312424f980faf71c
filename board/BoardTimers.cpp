#include "BoardTimers.h"

#include "BoardMessages.h"
#include "BoardPaint.h"
#include "BoardWindow.h"
#include "BoardPictureSave.h"
#include "CompanionWindows.h"
#include "ErrorReport.h"
#include "GlobalState.h"
#include "HotKeys.h"
#include "LargeCursor.h"
#include "LaserPointer.h"
#include "MainToolbar.h"
#include "ModalDialog.h"
#include "MessageDialogs.h"
#include "OfficeBridges.h"
#include "OfficeWindows.h"
#include "PageDataManager.h"
#include "PageDrawing.h"
#include "PathHelpers.h"
#include "RegionWindow.h"
#include "Roles.h"
#include "SectionLoaders.h"
#include "StickyNotes.h"
#include "DwmComposition.h"
#include "TabletInput.h"
#include "TempInkFade.h"
#include "TimeStamps.h"
#include "TouchKeyboard.h"
#include "BoardValues.h"

#include <set>

BoardWatchState gBoardWatch = {};

namespace {

const char* const kBusyTitles[] = {"サーバー使用中", "ｻｰﾊﾞｰ使用中"};
const char* const kRehearsalTitles[] = {"リハーサル", "ﾘﾊｰｻﾙ", "Rehearsal"};
const char* const kPresentationClasses[] = {"PPTFrameClass", "PP12FrameClass", "PP11FrameClass", "PP10FrameClass",
                                            "PP9FrameClass"};

HWND FindBusyWindow()
{
    for (const char* title : kBusyTitles)
    {
        if (HWND found = ::FindWindowA(NULL, title))
            return found;
    }
    return NULL;
}

HWND FindFirstTitle(const char* const* titles, size_t count)
{
    for (size_t i = 0; i < count; ++i)
    {
        if (HWND found = ::FindWindowA(NULL, titles[i]))
            return found;
    }
    return NULL;
}

HWND FindWordWindow()
{
    HWND found = NULL;
    ::EnumWindows(FindWordWindowProc, reinterpret_cast<LPARAM>(&found));
    return found;
}

void ServerBusyTick(HWND hwnd)
{
    HWND busy = FindBusyWindow();
    if (busy == NULL)
        return;
    ::KillTimer(hwnd, TIMER_ANN_SERVER_BUSY);
    if (gBoardWatch.pasteTargetKind == OfficeSpreadsheet && lpfnExcelOleServerBusy != NULL)
        lpfnExcelOleServerBusy(1);
    else if (gBoardWatch.pasteTargetKind == OfficeWordProcessor && lpfnWordOleServerBusy != NULL)
        lpfnWordOleServerBusy(1);
    ::SendMessageA(busy, WM_CLOSE, 0, 0);
    if (gBoardWatch.pasteTargetKind == 1)
        ShowOkMessage("エクセルが貼り付けられる状態にありません。", "");
    else if (gBoardWatch.pasteTargetKind == 2)
        ShowOkMessage("ワードが貼り付けられる状態にありません。", "");
}

void WatchOffice()
{
    if (GetBoardMode() != TransBoard)
    {
        gBoardWatch.officeWindowPresent = 0;
        return;
    }
    HWND foreground = ::GetForegroundWindow();
    BoardWatchState& w = gBoardWatch;
    if (w.spreadsheet == NULL)
        w.spreadsheetTarget = NULL;
    if (w.wordProcessor == NULL)
        w.wordProcessorTarget = NULL;
    if (w.presentation == NULL)
        w.presentationTarget = NULL;
    const bool present = w.spreadsheet != NULL || w.wordProcessor != NULL;
    w.officeButtonsEnabled = present && RankOfficeWindows() != 3 ? 1 : 0;
    // The office zoom and scroll buttons work only with a spreadsheet or a
    // word processor in front of the presentation program.
    for (const char* name : {"IncreaseSize", "ReduceSize", "Up", "Down", "Left", "Right"})
        Roles::Toolbar().EnableButtonByName(name, w.officeButtonsEnabled ? TRUE : FALSE);
    w.officeWindowPresent = present ? 1 : 0;

    HWND toolbar = Roles::Toolbar().GetToolbarWindow();
    if (foreground == NULL || foreground == toolbar)
        return;
    w.spreadsheetTarget = foreground == w.spreadsheet ? foreground : NULL;
    w.wordProcessorTarget = foreground == w.wordProcessor ? foreground : NULL;
    w.presentationTarget = foreground == w.presentation ? foreground : NULL;
    const bool office = foreground == w.spreadsheet || foreground == w.wordProcessor || foreground == w.presentation;
    if (office && ghAnnWnd != NULL && ::IsWindowVisible(ghAnnWnd) && toolbar != NULL)
        ::SetForegroundWindow(toolbar);
}

// The tool bar out of the topmost band and back on top of it, over the board.
void RaiseToolbar()
{
    HWND toolbar = Roles::Toolbar().GetToolbarWindow();
    if (toolbar == NULL || !::IsWindowVisible(toolbar))
        return;
    const UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    ::SetWindowPos(toolbar, HWND_NOTOPMOST, 0, 0, 0, 0, flags);
    ::SetWindowPos(toolbar, HWND_TOPMOST, 0, 0, 0, 0, flags);
    RaiseCompanionWindows();
}

void FixZOrder(HWND hwnd)
{
    ::KillTimer(hwnd, TIMER_ANN_FIX_ZORDER);
    const UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE;
    ::SetWindowPos(hwnd, HWND_NOTOPMOST, 0, 0, 0, 0, flags);
    HWND toolbar = Roles::Toolbar().GetToolbarWindow();
    if (toolbar != NULL)
        ::SetWindowPos(toolbar, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ::SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, 0, 0, flags);
    RaiseToolbar();
}

void CheckZOrder(HWND hwnd)
{
    if (GetToolType() == 202 || !::IsWindowVisible(hwnd))
        return;
    if (gBoardWatch.slideShow == NULL)
        return;
    if (GetZOrderRank(gBoardWatch.slideShow) < GetZOrderRank(hwnd))
    {
        ::SetTimer(hwnd, TIMER_ANN_FIX_ZORDER, 1, NULL);
        RedrawSlideShowVideos();
    }
}

void DeferredRedrawTick(HWND hwnd)
{
    if (!IsRedrawPending())
        return;
    ::KillTimer(hwnd, TIMER_ANN_DEFERRED_REDRAW);
    if (gbAeroGlassUsed)
    {
        RedrawBoard(hwnd, false);
    }
    else
    {
        const RECT r = GetPendingRedrawRect();
        RedrawWindowsNearRect(r.left, r.top, r.right, r.bottom);
    }
    // The box of ink added since this redraw starts empty again.
    BoardDrawState.addedLeft = BoardDrawState.addedTop = 32767;
    BoardDrawState.addedRight = BoardDrawState.addedBottom = -32678;
}

void AutoCaptureTick(HWND hwnd)
{
    ::KillTimer(hwnd, TIMER_ANN_AUTO_CAPTURE);
    const CString path = GetExeFolderPath(MakeTimeStampYMDHMS() + ".jpg");
    SavePageContentImage(hwnd, GetPageNumber(), path, 0);
    ::SetTimer(hwnd, TIMER_ANN_AUTO_CAPTURE, 1000, NULL);
}

// One-shot steps of pieces the board does not carry yet: the timer stops.
void NotBuiltStep(HWND hwnd, UINT id, const char* what)
{
    ::KillTimer(hwnd, id);
    static std::set<UINT> reported;
    if (reported.insert(id).second)
        WriteErrorLogLine(CString("not built yet: ") + what + " (board timer)");
}

} // namespace

BOOL CALLBACK FindWordWindowProc(HWND window, LPARAM found)
{
    char name[32];
    if (!::IsWindowVisible(window) || ::GetClassNameA(window, name, sizeof name) == 0 ||
        lstrcmpA(name, "OpusApp") != 0 || ::GetWindowTextLengthA(window) == 0)
        return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

void OnAnnTimer(HWND hwnd, UINT id)
{
    BoardWatchState& w = gBoardWatch;
    switch (id)
    {
    case TIMER_ANN_SERVER_BUSY:
        ServerBusyTick(hwnd);
        break;
    case TIMER_ANN_WATCH_OFFICE:
        WatchOffice();
        break;
    case TIMER_ANN_REDRAW_PAGE:
        OnRedrawPageTimer(hwnd);
        break;
    case TIMER_ANN_CLOSE_BUSY:
        if (HWND busy = FindBusyWindow())
            ::SendMessageA(busy, WM_CLOSE, 0, 0);
        break;
    case TIMER_ANN_WATCH_SLIDESHOW:
        w.slideShow = NULL;
        if (gnSlideShowToolbar && w.presentation != NULL)
            w.slideShow = ::FindWindowA("screenClass", NULL);
        break;
    case TIMER_ANN_WATCH_REHEARSAL:
        w.rehearsal = NULL;
        if (gnSlideShowToolbar)
            w.rehearsal = FindFirstTitle(kRehearsalTitles, sizeof kRehearsalTitles / sizeof *kRehearsalTitles);
        break;
    case TIMER_ANN_WATCH_SPREADSHEET:
        w.spreadsheet = ::FindWindowA("XLMAIN", NULL);
        break;
    case TIMER_ANN_WATCH_WORDPROC:
        w.wordProcessor = FindWordWindow();
        break;
    case TIMER_ANN_WATCH_PRESENTATION:
        w.presentation = NULL;
        for (const char* name : kPresentationClasses)
        {
            if ((w.presentation = ::FindWindowA(name, NULL)) != NULL)
                break;
        }
        break;
    case TIMER_ANN_STROKE_BATCH:
        ::KillTimer(hwnd, id);
        gnTabletBatch = -1;
        gnWinTabSelectedDevice = -1;
        break;
    case TIMER_ANN_RAISE_TOOLBAR:
        ::KillTimer(hwnd, id);
        if (!w.skipRaise)
            RaiseToolbar();
        w.skipRaise = 0;
        if (Roles::Controller().IsSlideShowActive() && GetPageKeyFlag())
            SetPageKeyFlag(0);
        break;
    case TIMER_ANN_LEAVE_MODAL:
        ::KillTimer(hwnd, id);
        Roles::Board().LeaveModalDialogState();
        break;
    case TIMER_ANN_FIX_ZORDER:
        FixZOrder(hwnd);
        break;
    case TIMER_ANN_FADE_SLIDE_INK:
    case TIMER_ANN_FADE_TEMP_INK:
        OnTempInkFadeTimer(hwnd, id);
        break;
    case TIMER_ANN_DEFERRED_REDRAW:
        DeferredRedrawTick(hwnd);
        break;
    case TIMER_ANN_GLASS_MODE:
        ::KillTimer(hwnd, id);
        SetAeroGlassMode(gbAeroGlassWanted);
        if (GetBoardMode() != WhiteBoard)
            Roles::Controller().SwitchToMouseMode();
        break;
    case TIMER_ANN_AUTO_CAPTURE:
        AutoCaptureTick(hwnd);
        break;
    case TIMER_ANN_FILE_DIALOG:
        if (HWND dialog = ::FindWindowA(NULL, "ブリーフケースを開く"))
            ::SetWindowPos(dialog, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
        break;
    case TIMER_ANN_RAISE_SIBLINGS:
        ::KillTimer(hwnd, id);
        RaiseCompanionWindows();
        break;
    case TIMER_ANN_REDRAW_BOARD:
        ::KillTimer(hwnd, id);
        RedrawBoard(hwnd, false);
        break;
    case TIMER_ANN_RESET_ZOOM:
        ::KillTimer(hwnd, id);
        if (gpPageDataManager != nullptr)
            gpPageDataManager->ResetZoom();
        break;
    case TIMER_ANN_ZORDER_CHECK:
        CheckZOrder(hwnd);
        break;
    case TIMER_ANN_LARGE_CURSOR:
        OnLargeCursorTimer(hwnd);
        break;
    case TIMER_ANN_RAISE_MINI:
        ::KillTimer(hwnd, id);
        Roles::Toolbar().RaiseMiniToolbar();
        break;
    case TIMER_ANN_MINI_TOOLBAR:
        ::KillTimer(hwnd, id);
        Roles::Toolbar().SwitchToMiniToolbar(0);
        break;
    case TIMER_ANN_REDRAW_VIDEOS:
        ::KillTimer(hwnd, id);
        RedrawSlideShowVideos();
        break;
    case TIMER_ANN_ATTACH_SLIDESHOW:
        OnAttachSlideShowTimer(hwnd);
        break;
    case TIMER_ANN_START_AUTOSAVE:
        NotBuiltStep(hwnd, id, "the periodic auto-save");
        break;
    case TIMER_ANN_PEN_COUNTDOWN:
        StickyPenCountdownTick(hwnd);
        break;
    case TIMER_ANN_TOUCH_KEYBOARD:
        CloseTouchKeyboardStep();
        break;
    case TIMER_ANN_PLACE_PROPERTY:
        ::KillTimer(hwnd, id);
        Roles::Controller().PlacePropertyDialogsAtSelection();
        break;
    case TIMER_ANN_POINTER_TRACK:
        LaserPointerStep(hwnd, 0, 0, LASER_EVENT_TIMER);
        break;
    case TIMER_ANN_SHOW_REGION:
        ::KillTimer(hwnd, id);
        ShowRegionWindow();
        break;
    default:
        // Ids no handler knows are ignored.
        break;
    }
}
