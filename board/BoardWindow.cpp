#include "BoardWindow.h"

#include "BoardMessages.h"
#include "BoardValues.h"
#include "CanvasImage.h"
#include "MainToolbar.h"
#include "TabletInput.h"
#include "LargeCursor.h"
#include "BoardPaint.h"
#include "BoardStartup.h"
#include "BoardTimers.h"
#include "BoardUnbuilt.h"
#include "CommandExecutor.h"
#include "DisplaySelection.h"
#include "ErrorReport.h"
#include "FileHelpers.h"
#include "GlobalState.h"
#include "HotKeys.h"
#include "PageDataManager.h"
#include "PageDrawing.h"
#include "PictureLoaders.h"
#include "PointerDispatch.h"
#include "RegionWindow.h"
#include "SectionLoaders.h"
#include "Roles.h"
#include "ShapesClipboard.h"
#include "TbDlg.h"
#include "ToolCursors.h"
#include "Trackers.h"
#include "TransparentWnd.h"
#include "VextrumDlg.h"

#include <windowsx.h>

#include <deque>
#include <mutex>

const char kAnnWindowClassName[] = "VextrumAnnClass";

int gbMovieSheet = 0;

DWORD gnLastTabletTick = 0;
int gnTabletDownState = 2;
BYTE gbPenDownOffToolbar = 0;
int gnTabletBatch = -1;
DWORD gnLastThrottledMove = 0;
int gnTabletCursor = 0;
int gnTabletButtons = 0;
int gnTabletPressure = 255;
int gnDevicePenButton = 1;
int gnDeviceMoviePenButton = 1;

namespace {

HINSTANCE ghAnnInstance = NULL;
DWORD gnBoardThreadId = 0;

void RunKeyword(const char* keyword)
{
    if (gpMainDlg != NULL)
        gpMainDlg->ExecuteFunctionByName(keyword);
}

void PressToolbarButton(const char* keyword)
{
    Roles::Toolbar().PressButtonByName(keyword);
}

// ---- jobs of other threads -------------------------------------------------

struct BoardJob
{
    void (*job)(void*);
    void* arg;
    HANDLE done;
    bool taken;
};

std::mutex gJobLock;
std::deque<BoardJob*> gJobs;
// The board takes no more jobs once its destroy handler ran.
bool gbTakingJobs = false;

void RunQueuedJobs()
{
    for (;;)
    {
        BoardJob* next;
        {
            std::lock_guard<std::mutex> hold(gJobLock);
            if (gJobs.empty())
                return;
            next = gJobs.front();
            gJobs.pop_front();
            next->taken = true;
        }
        next->job(next->arg);
        ::SetEvent(next->done);
    }
}

// ---- messages --------------------------------------------------------------

void OnAnnSize(HWND hwnd)
{
    FollowBoardSize(hwnd);
}

void OnAnnKeyDown(HWND hwnd, WPARAM key)
{
    Roles::Toolbar().TranslateBoardKey(hwnd, key);
}

// Fit modes of a picture placed in view: 2 fits it into the whole view, a
// value above 9 into that percentage of the view (both centred).
const int kFitWholeView = 2;
const int kFitHalfView = 50;

// A picture handed over by another program: onto the current page or a new
// page at the end, on the whiteboard, then back to the page and board mode
// that were in force.
LRESULT OnAnnPicture(const COPYDATASTRUCT* data)
{
    // The block is outside input: a placement code, then a terminated UTF-16
    // path inside the block.
    const size_t size = data->cbData;
    if (data->lpData == NULL || size < sizeof(int32_t) + sizeof(wchar_t) || (size - sizeof(int32_t)) % 2 != 0)
    {
        WriteErrorLogLine("Picture hand-over refused: the block is too short or of odd length");
        return 0;
    }
    const BYTE* bytes = static_cast<const BYTE*>(data->lpData);
    int32_t placement;
    memcpy(&placement, bytes, sizeof placement);
    const size_t chars = (size - sizeof(int32_t)) / sizeof(wchar_t);
    std::wstring wide(chars, L'\0');
    memcpy(&wide[0], bytes + sizeof(int32_t), chars * sizeof(wchar_t));
    const size_t end = wide.find(L'\0');
    if (end == std::wstring::npos)
    {
        WriteErrorLogLine("Picture hand-over refused: the path is not terminated inside the block");
        return 0;
    }
    wide.resize(end);
    // The answer is always 0: the sender has it before anything below can
    // open a box and hold it until a user answers.
    if (::InSendMessage())
        ::ReplyMessage(0);

    char path[260] = {};
    if (wide.empty())
        return 0;
    BOOL lossy = FALSE;
    const int n =
        ::WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, path, static_cast<int>(sizeof path) - 1, NULL, &lossy);
    if (n <= 0 || lossy || !FileExists(path))
        return 0;

    const int mode = GetBoardMode();
    // The picture fits the whole board or half of it, centred, through a work
    // copy of its own: the sender's file is not ours to keep, and the page
    // file takes the picture from the copy.
    int fitPercent;
    switch (placement)
    {
    case ANN_PICTURE_CURRENT_PAGE:
    case ANN_PICTURE_NEW_PAGE:
        fitPercent = kFitWholeView;
        break;
    case ANN_PICTURE_CURRENT_PAGE_HALF:
        fitPercent = kFitHalfView;
        break;
    default:
        // An unknown placement: no picture, and the board stays as it is.
        return 0;
    }
    if (mode != WhiteBoard)
        RunKeyword("WhiteBoard");

    const int remembered = GetPageNumber();
    // A page that could not be written is not left, and gets no picture.
    bool onNewPage = true;
    if (placement == ANN_PICTURE_NEW_PAGE && gpMainDlg != NULL)
    {
        onNewPage = gpMainDlg->VextrumMovePage(GetPageCount()) != 0;
        if (onNewPage && gpPageDataManager != nullptr && !gpPageDataManager->IsPageEmpty(GetPageNumber(), 0))
            onNewPage = gpMainDlg->VextrumMovePage(GetPageCount() + 1) != 0;
    }
    const bool placed = onNewPage && LoadImageFileToPage(path, 0, 0, 0, 0, PlaceFitView, 0, 0, fitPercent, 0, 0);
    const int placedOn = GetPageNumber();
    if (placement == ANN_PICTURE_NEW_PAGE && gpMainDlg != NULL && onNewPage)
        gpMainDlg->VextrumMovePage(remembered);
    // The picture arrives as a page turn shows it, unselected. Adding it asks
    // for no paint, and a page turn back to the same page may not either:
    // the whiteboard that stays shows it now.
    if (placed && gpPageDataManager != nullptr)
        gpPageDataManager->m_pImages->ClearSelection(placedOn);
    if (placed && mode == WhiteBoard && placedOn == GetPageNumber())
        ::RedrawBoard(ghAnnWnd, false);

    switch (mode)
    {
    case TransCapture:
        RunKeyword("TransCapture");
        break;
    case TransBoard:
        RunKeyword("TransBoard");
        break;
    case MovieBoard:
        RunKeyword("MovieBoard");
        break;
    default:
        break;
    }
    return 0;
}

LRESULT OnAnnTool(HWND hwnd, const COPYDATASTRUCT* data)
{
    if (data->lpData == NULL || data->cbData < sizeof(int32_t))
    {
        WriteErrorLogLine("Tool hand-over refused: the block holds no tool code");
        return 0;
    }
    int32_t tool;
    memcpy(&tool, data->lpData, sizeof tool);
    switch (tool)
    {
    case ANN_TOOL_PEN: {
        const int n = Roles::Toolbar().GetRememberedPenButton();
        CString keyword;
        keyword.Format("Pen%d", n);
        RunKeyword(keyword);
        PressToolbarButton(keyword);
        break;
    }
    case ANN_TOOL_ERASER:
        RunKeyword("Eraser");
        PressToolbarButton("Eraser");
        break;
    case ANN_TOOL_RAISE_SIBLINGS:
        ::SetTimer(hwnd, TIMER_ANN_RAISE_SIBLINGS, 100, NULL);
        break;
    case ANN_TOOL_MOUSE_MODE:
        RunKeyword("MouseMode");
        PressToolbarButton("MouseMode");
        break;
    default:
        break;
    }
    return 0;
}

bool PointOnToolbar(int x, int y)
{
    IToolbarWindow& tb = Roles::Toolbar();
    if (tb.GetToolbarWindow() == NULL)
        return false;
    const RECT rect = tb.GetWindowRectOnScreen();
    const POINT pt = {x, y};
    return ::PtInRect(&rect, pt) != FALSE;
}

// A pen-device press or release on the tool bar goes to the tool bar's own
// window at that point, as the click a user makes there.
void ClickToolbarAt(int x, int y, bool down)
{
    HWND bar = Roles::Toolbar().GetToolbarWindow();
    POINT pt = {x, y};
    HWND target = ::WindowFromPoint(pt);
    if (target == NULL || (target != bar && !::IsChild(bar, target)))
        target = bar;
    ::ScreenToClient(target, &pt);
    ::SendMessageA(target, down ? WM_LBUTTONDOWN : WM_LBUTTONUP, down ? MK_LBUTTON : 0, MAKELPARAM(pt.x, pt.y));
}

// The board's client point of a screen point.
POINT ToBoard(HWND hwnd, int x, int y)
{
    POINT pt = {x, y};
    ::ScreenToClient(hwnd, &pt);
    return pt;
}

void NextDevicePen(HWND)
{
    if (GetToolType() == ToolPen)
    {
        if (GetBoardMode() == MovieBoard)
            gnDeviceMoviePenButton = gnDeviceMoviePenButton >= 2 ? 1 : gnDeviceMoviePenButton + 1;
        else
            gnDevicePenButton = gnDevicePenButton >= 3 ? 1 : gnDevicePenButton + 1;
    }
    const int n = GetBoardMode() == MovieBoard ? gnDeviceMoviePenButton : gnDevicePenButton;
    const CString keyword = Roles::Toolbar().GetNameOfNthPenButton(n);
    if (!keyword.IsEmpty() && gpMainDlg != NULL)
        gpMainDlg->RunToolKeyword(keyword);
}

} // namespace

// ---- creation --------------------------------------------------------------

int RegisterAnnWindowClass(HINSTANCE instance)
{
    WNDCLASSEXA existing = {};
    existing.cbSize = sizeof existing;
    if (::GetClassInfoExA(instance, kAnnWindowClassName, &existing))
        return 1;
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof wc;
    wc.style = 0;
    wc.lpfnWndProc = AnnWndProc;
    wc.hInstance = instance;
    wc.hbrBackground = static_cast<HBRUSH>(::GetStockObject(HOLLOW_BRUSH));
    wc.lpszClassName = kAnnWindowClassName;
    if (::RegisterClassExA(&wc) == 0)
    {
        ::MessageBoxA(NULL, "ｱﾉﾃｰｼｮﾝｸﾗｽが登録できません", "ERROR:RegistClass", MB_OK);
        return 0;
    }
    return 1;
}

int CreateAnnWindow(HINSTANCE instance)
{
    const DWORD exStyle = gbAeroGlassUsed ? (WS_EX_TOPMOST | WS_EX_ACCEPTFILES | WS_EX_TOOLWINDOW)
                                          : (WS_EX_TOPMOST | WS_EX_ACCEPTFILES | WS_EX_TOOLWINDOW | WS_EX_TRANSPARENT);
    HWND hwnd = ::CreateWindowExA(exStyle, kAnnWindowClassName, "", WS_POPUP, 0, 0, 0, 0, NULL, NULL, instance, NULL);
    if (hwnd == NULL)
        return 0;
    ghAnnWnd = hwnd;
    ghAnnInstance = instance;
    SetToolCursorInstance(instance);
    ResetToolCursorTables(true);
    if (gnCursorNormal)
        LoadToolCursorsAsCursors(instance);
    else
        LoadToolCursorsAsIcons(instance);
    if (!LoadStandardCursors(instance))
        WriteErrorLogLine("The selection tools' cursors did not load");
    if (!CreateRegionWindow())
        WriteErrorLogLine("The region selection window could not be made");
    return 1;
}

int InitAnnWindow(HINSTANCE instance)
{
    if (::FindWindowA(kAnnWindowClassName, NULL) != NULL)
        return 1;
    ghAnnInstance = instance;
    if (!RegisterAnnWindowClass(instance))
        return 0;
    if (gnBoardLeft == 0 && gnBoardTop == 0 && gnBoardWidth == 0 && gnBoardHeight == 0)
    {
        RECT work = {0, 0, 0, 0};
        ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
        gnBoardLeft = work.left;
        gnBoardTop = work.top;
        gnBoardWidth = work.right - work.left;
        gnBoardHeight = work.bottom - work.top;
    }
    return CreateAnnWindow(instance);
}

void DestroyAnnWindow()
{
    if (ghAnnWnd != NULL && ::IsWindow(ghAnnWnd))
        ::DestroyWindow(ghAnnWnd);
    ghAnnWnd = NULL;
}

LRESULT SendAnnCommand(int id, int code, LPARAM lParam)
{
    return ::SendMessageA(ghAnnWnd, WM_COMMAND, MAKEWPARAM(id & 0xFFFF, code & 0xFFFF), lParam);
}

// ---- jobs of other threads -------------------------------------------------

void RunJobOnBoardThread(void (*job)(void* arg), void* arg)
{
    HWND board = ghAnnWnd;
    if (board == NULL || ::GetCurrentThreadId() == gnBoardThreadId)
    {
        job(arg);
        return;
    }
    BoardJob entry = {job, arg, ::CreateEventA(NULL, TRUE, FALSE, NULL), false};
    if (entry.done == NULL)
    {
        job(arg);
        return;
    }
    {
        std::lock_guard<std::mutex> hold(gJobLock);
        if (!gbTakingJobs)
        {
            ::CloseHandle(entry.done);
            job(arg);
            return;
        }
        gJobs.push_back(&entry);
    }
    ::PostMessageA(board, WM_ANN_RUN_JOBS, 0, 0);
    for (;;)
    {
        if (::WaitForSingleObject(entry.done, 50) == WAIT_OBJECT_0)
            break;
        bool withdrawn = false;
        {
            std::lock_guard<std::mutex> hold(gJobLock);
            if (!entry.taken && (!gbTakingJobs || !::IsWindow(board)))
            {
                for (auto it = gJobs.begin(); it != gJobs.end(); ++it)
                    if (*it == &entry)
                    {
                        gJobs.erase(it);
                        break;
                    }
                withdrawn = true;
            }
        }
        if (withdrawn)
        {
            job(arg);
            break;
        }
    }
    ::CloseHandle(entry.done);
}

void RunPendingBoardJobs()
{
    if (gnBoardThreadId != 0 && ::GetCurrentThreadId() == gnBoardThreadId)
        RunQueuedJobs();
}

void StartTakingBoardJobs(bool taking)
{
    std::lock_guard<std::mutex> hold(gJobLock);
    gbTakingJobs = taking;
    gnBoardThreadId = taking ? ::GetCurrentThreadId() : 0;
}

// ---- copy data and the pen device ------------------------------------------

LRESULT OnAnnCopyData(HWND hwnd, const COPYDATASTRUCT* data)
{
    if (data == NULL)
        return 0;
    switch (data->dwData)
    {
    case COPYDATA_ANN_TOOL:
        return OnAnnTool(hwnd, data);
    case COPYDATA_ANN_PICTURE:
        return OnAnnPicture(data);
    default:
        return gpMainDlg != NULL ? gpMainDlg->OnCopyData(NULL, const_cast<COPYDATASTRUCT*>(data)) : 0;
    }
}

LRESULT OnAnnPenDevice(HWND hwnd, WPARAM code, LPARAM point)
{
    const int x = LOWORD(point);
    const int y = HIWORD(point);
    switch (code)
    {
    case PEN_DEVICE_MOUSE_MODE:
        if (GetBoardMode() == WhiteBoard)
        {
            if (Roles::Board().IsAreaGlassShown())
                Roles::Board().CloseAreaGlass();
        }
        else
        {
            RunKeyword("MouseMode");
            PressToolbarButton("MouseMode");
        }
        break;
    case PEN_DEVICE_NEXT_PEN:
        NextDevicePen(hwnd);
        break;
    case PEN_DEVICE_MAGNIFY_AREA:
        if (GetBoardMode() != MovieBoard && gpMainDlg != NULL)
            gpMainDlg->RunToolKeyword("MagnifyArea");
        break;
    case PEN_DEVICE_CLEAR_INK:
        RunKeyword("ClearInk");
        break;
    case PEN_DEVICE_QUERY_PEN:
        return GetToolType() == ToolPen ? 1 : 0;
    case PEN_DEVICE_DOWN:
        if (PointOnToolbar(x, y))
            ClickToolbarAt(x, y, true);
        else
        {
            const POINT pt = ToBoard(hwnd, x, y);
            OnBoardLButtonDown(hwnd, 0, pt.x, pt.y, MK_LBUTTON);
        }
        break;
    case PEN_DEVICE_MOVE: {
        const POINT pt = ToBoard(hwnd, x, y);
        OnBoardMouseMove(hwnd, pt.x, pt.y, MK_LBUTTON);
        break;
    }
    case PEN_DEVICE_UP:
        if (PointOnToolbar(x, y))
            ClickToolbarAt(x, y, false);
        else
        {
            const POINT pt = ToBoard(hwnd, x, y);
            OnBoardLButtonUp(hwnd, pt.x, pt.y, MK_LBUTTON);
        }
        break;
    default:
        break;
    }
    return 0;
}

// ---- mouse -----------------------------------------------------------------

bool IsPointerInputAllowed()
{
    if (IsRtsInRange())
        return false;
    if (IsWinTabContextUsable(0) && gnTabletBatch >= 0)
        return false;
    return true;
}

namespace {

// The magnifier tool gets at most one tablet move every 50 ms.
const int kToolMagnifyGlass = 207;

void SetCurrentPressure(int pressure)
{
    gnTabletPressure = pressure;
    BoardCurrentPen.pressure = pressure;
}

// The tool bar's window rectangle with its right and bottom edges included.
bool OnToolbarEdgesIncluded(HWND hwnd, int x, int y)
{
    IToolbarWindow& tb = Roles::Toolbar();
    if (tb.GetToolbarWindow() == NULL)
        return false;
    const RECT rect = tb.GetWindowRectOnScreen();
    POINT pt = {x, y};
    ::ClientToScreen(hwnd, &pt);
    return pt.x >= rect.left && pt.x <= rect.right && pt.y >= rect.top && pt.y <= rect.bottom;
}

void RestartStrokeBatch(HWND hwnd, UINT ms)
{
    ::SetTimer(hwnd, TIMER_ANN_STROKE_BATCH, ms, NULL);
}

// The remembered point and buttons of a WinTab down not yet delivered.
POINT gPendingDownPoint = {0, 0};
int gnPendingDownButtons = 0;

} // namespace

bool PumpTabletPackets(HWND hwnd, int x, int y, int source)
{
    bool delivered = false;
    bool moveAllowed = true;
    const DWORD start = ::GetTickCount();
    if (GetToolType() == kToolMagnifyGlass)
    {
        if (static_cast<int>(gnLastThrottledMove - start) > 0)
            gnLastThrottledMove = start;
        if (start - gnLastThrottledMove < 50)
            moveAllowed = false;
    }
    TabletPointerEvent record = {};
    record.window = hwnd;
    for (;;)
    {
        const int serial = source == TABLET_SOURCE_STYLUS ? ReadRtsPacket(record, x, y) : ReadWinTabPacket(record);
        if (serial < 0)
            return delivered;
        gnTabletButtons = record.buttons;
        gnTabletCursor = record.cursor;
        SetCurrentPressure(record.pressure);
        if (!record.valid)
            continue;
        const DWORD now = ::GetTickCount();
        gnLastTabletTick = now;
        switch (record.message)
        {
        case WM_LBUTTONUP:
            if (!gbPenDownOffToolbar)
                break;
            OnBoardLButtonUp(hwnd, record.x, record.y, record.buttons);
            delivered = true;
            RestartStrokeBatch(hwnd, 500);
            break;
        case WM_LBUTTONDOWN:
            if (OnToolbarEdgesIncluded(hwnd, record.x, record.y))
            {
                // The tool bar takes the click as a mouse message.
                gbPenDownOffToolbar = 0;
                break;
            }
            gbPenDownOffToolbar = 1;
            gnTabletBatch = serial;
            if (source != TABLET_SOURCE_STYLUS)
                gnWinTabSelectedDevice = serial;
            gnLastThrottledMove = now;
            RestartStrokeBatch(hwnd, 2000);
            if (source == TABLET_SOURCE_STYLUS)
            {
                OnBoardLButtonDown(hwnd, 0, record.x, record.y, record.buttons);
                delivered = true;
                gnTabletDownState = 2;
            }
            else
            {
                // A WinTab down goes out with the first move.
                gPendingDownPoint = {record.x, record.y};
                gnPendingDownButtons = record.buttons;
                gnTabletDownState = 0;
            }
            break;
        case WM_MOUSEMOVE: {
            if (gnTabletDownState == 0 || gnTabletDownState == 1)
            {
                const int state = gnTabletDownState;
                if (state == 0)
                {
                    record.x = gPendingDownPoint.x;
                    record.y = gPendingDownPoint.y;
                    record.buttons = gnPendingDownButtons;
                }
                OnBoardLButtonDown(hwnd, 0, record.x, record.y, record.buttons);
                delivered = true;
                if (state == 1)
                {
                    gnTabletDownState = 2;
                    continue;
                }
            }
            gnTabletDownState = 2;
            const bool passes = (GetToolType() == ToolPen && record.cursor != 2) || moveAllowed;
            if (!passes)
                break;
            moveAllowed = false;
            if (gbPenDownOffToolbar)
            {
                OnBoardMouseMove(hwnd, record.x, record.y, record.buttons);
                delivered = true;
                if (record.contact)
                {
                    RestartStrokeBatch(hwnd, 2000);
                    gnTabletBatch = serial;
                }
            }
            gnLastThrottledMove = now;
            break;
        }
        default:
            break;
        }
    }
}

void OnAnnLButtonDown(HWND hwnd, int flag, int x, int y, int keys)
{
    // In the movie sheet the input-capture window takes the pointer.
    if (CaptureWindowTakesPress(x, y))
        return;
    if (gnTabletDownState == 0)
        gnTabletDownState = 1;
    SetTabletButtonsEnabled(false);
    StopLargeCursor();
    if (gnCursorBig && !gnCursorHide && GetToolType() == ToolPen && gnTabletCursor != 2)
        gbLargeCursorStrokeOff = 1;
    if (PumpTabletPackets(hwnd, x, y, TABLET_SOURCE_WINTAB))
        return;
    const DWORD now = ::GetTickCount();
    if (static_cast<int>(gnLastTabletTick - now) > 0)
        gnLastTabletTick = now;
    if (now - gnLastTabletTick > 300 && IsPointerInputAllowed())
    {
        if (gnFunctionKeyHook)
        {
            HWND bar = Roles::Toolbar().GetToolbarWindow();
            if (bar != NULL && ::IsWindowEnabled(bar))
            {
                if (::GetForegroundWindow() != bar)
                    ::SetFocus(bar);
            }
            else if (bar == NULL || !::IsWindowEnabled(bar))
                ::SetFocus(hwnd);
        }
        OnBoardLButtonDown(hwnd, flag, x, y, keys);
    }
    StopLargeCursor();
}

void OnAnnMouseMove(HWND hwnd, int x, int y, int keys)
{
    if (CaptureWindowTakesMove(x, y, keys))
        return;
    WinTabEnableAll();
    if (PumpTabletPackets(hwnd, x, y, TABLET_SOURCE_WINTAB))
        return;
    if (IsPointerInputAllowed())
    {
        SetCurrentPressure(255);
        OnBoardMouseMove(hwnd, x, y, keys);
    }
    FollowLargeCursor();
}

void OnAnnLButtonUp(HWND hwnd, int x, int y, int keys)
{
    if (CaptureWindowTakesRelease(x, y))
        return;
    SetTabletButtonsEnabled(true);
    if (PumpTabletPackets(hwnd, x, y, TABLET_SOURCE_WINTAB))
        return;
    if (IsPointerInputAllowed())
        OnBoardLButtonUp(hwnd, x, y, keys);
    RestartLargeCursorTimer(10);
}

void OnAnnRButtonUp(HWND hwnd, int x, int y, int keys)
{
    if (gpMainDlg == NULL || gpMainDlg->IsTabletEraserDown())
        return;
    gpMainDlg->SetContextMenuKind(0);
    if (Roles::Board().IsAreaGlassShown())
        OnBoardLButtonUp(hwnd, x, y, keys);
    // While the mini tool bar stands in for the tool bar, no menu opens.
    const bool mini = gpMainDlg->IsMiniToolbarVisible();
    int kind;
    if (gpPageDataManager != nullptr && gpPageDataManager->GetSelectedCount(GetPageNumber()) > 0)
    {
        if (gnHideSelectMenu || mini)
            return;
        kind = 3;
    }
    else
    {
        if (gnHidePenMenu || mini)
            return;
        kind = 2;
    }
    gpMainDlg->SetContextMenuKind(kind);
    POINT pt = {x, y};
    ::ClientToScreen(hwnd, &pt);
    ::SendMessageA(gpMainDlg->GetSafeHwnd(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(gpMainDlg->GetSafeHwnd()),
                   MAKELPARAM(pt.x + 20, pt.y - 20));
}

// ---- the procedure ---------------------------------------------------------

LRESULT CALLBACK AnnWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_CREATE:
        return OnAnnCreate(hwnd, reinterpret_cast<CREATESTRUCTA*>(lParam)) ? 0 : -1;
    case WM_DESTROY:
        OnAnnDestroy(hwnd);
        return 0;
    case WM_SIZE:
        OnAnnSize(hwnd);
        return 0;
    case WM_ACTIVATE:
        if (!Roles::TextEditor().IsVisible())
        {
            if (LOWORD(wParam) == WA_ACTIVE)
                ::SetFocus(reinterpret_cast<HWND>(lParam));
            WinTabActivate(LOWORD(wParam));
        }
        return 0;
    case WM_SETFOCUS:
        if (!Roles::TextEditor().IsVisible())
            WinTabEnableAll();
        return 0;
    case WM_KILLFOCUS:
        WinTabDisableAll();
        return 0;
    case WM_PAINT:
        OnAnnPaint(hwnd);
        return 0;
    case WM_CLOSE:
        if (gpMainDlg != NULL)
            ::PostMessageA(gpMainDlg->GetSafeHwnd(), WM_CLOSE, 0, 0);
        return 0;
    case WM_ERASEBKGND:
        if (gbMovieSheet)
        {
            PaintMovieSheetBackground(hwnd, reinterpret_cast<HDC>(wParam));
            return 1;
        }
        return 0;
    case WM_SHOWWINDOW:
        FollowBoardVisibility(hwnd, wParam != 0);
        if (wParam)
            WinTabEnableAll();
        else
            WinTabDisableAll();
        return 0;
    case WM_SETCURSOR:
        return 0;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_COPYDATA:
        return OnAnnCopyData(hwnd, reinterpret_cast<const COPYDATASTRUCT*>(lParam));
    case WM_KEYDOWN:
        OnAnnKeyDown(hwnd, wParam);
        return 0;
    case WM_COMMAND:
        return ExecuteFunction(hwnd, LOWORD(wParam), lParam, HIWORD(wParam));
    case WM_TIMER:
        OnAnnTimer(hwnd, static_cast<UINT>(wParam));
        return 0;
    case WM_MOUSEMOVE:
        OnAnnMouseMove(hwnd, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), static_cast<int>(wParam));
        return 0;
    case WM_LBUTTONDOWN:
        OnAnnLButtonDown(hwnd, 0, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), static_cast<int>(wParam));
        return 0;
    case WM_LBUTTONUP:
        OnAnnLButtonUp(hwnd, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), static_cast<int>(wParam));
        return 0;
    case WM_RBUTTONDOWN:
        return 0;
    case WM_RBUTTONUP:
        OnAnnRButtonUp(hwnd, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), static_cast<int>(wParam));
        return 0;
    case WM_MOUSEWHEEL:
        return 0;
    case WM_DROPFILES:
        // Nothing dropped on the board is opened: the drop is released.
        ::DragFinish(reinterpret_cast<HDROP>(wParam));
        return 0;
    case WM_ANN_ERASER_DOWN:
        return gpMainDlg != NULL ? gpMainDlg->OnTabletEraserDown(wParam, lParam) : 0;
    case WM_ANN_ERASER_UP:
        return gpMainDlg != NULL ? gpMainDlg->OnTabletEraserUp(0, 0) : 0;
    case WM_ANN_NOTE_PASTE:
        // The block on the clipboard is checked before anything of it is used.
        if (gpMainDlg != NULL)
            return gpMainDlg->AutomationPaste();
        ::SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(ID_FN_PASTE, kPasteCodeHeadless), 0);
        return 0;
    case WM_ANN_HOTKEY:
        DispatchHotKey(static_cast<int>(wParam), static_cast<int>(lParam), 0);
        return 0;
    case WM_ANN_COMMAND:
        return 0;
    case WM_ANN_RTS_NOTIFY:
        return gpMainDlg != NULL ? gpMainDlg->OnRtsNotify(wParam, lParam) : 0;
    case WM_ANN_PEN_DEVICE:
        return OnAnnPenDevice(hwnd, wParam, lParam);
    case WM_ANN_RUN_JOBS:
        RunQueuedJobs();
        return 0;
    case WT_PACKET_MESSAGE:
    case WT_CTXOVERLAP_MESSAGE:
        return 0;
    default:
        return ::DefWindowProcA(hwnd, message, wParam, lParam);
    }
}
