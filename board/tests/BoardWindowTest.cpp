// The board window driven through its messages: its class and styles, one
// board per process, the drawing area, the private and copy-data messages,
// the picture hand-over, the pen device, what its creation makes and its end
// frees, and jobs run on its thread.
#include "BoardFixture.h"
#include "MessageDialogs.h"
#include "MessagePump.h"
#include "OwnWindowDriver.h"

#include "BoardMessages.h"
#include "BoardRole.h"
#include "BoardValues.h"
#include "CommandExecutor.h"
#include "GlobalState.h"
#include "MouseWnd.h"
#include "PenInputPanelBridge.h"
#include "PointerDispatch.h"
#include "SelectionMarkers.h"

#include "PathHelpers.h"
#include "PrivateHeap.h"
#include "VextrumDlg.h"
#include "TextEditor.h"
#include "WindowsVersion.h"

#include <shlobj.h>

#include <windowsx.h>

#include <atomic>
#include <thread>

namespace {

int CountBoards()
{
    int count = 0;
    HWND hwnd = NULL;
    while ((hwnd = FindWindowExA(NULL, hwnd, kAnnWindowClassName, NULL)) != NULL)
        ++count;
    return count;
}

LRESULT SendCopyData(ULONG_PTR code, const void* data, DWORD size)
{
    COPYDATASTRUCT cds = {code, size, const_cast<void*>(data)};
    return SendMessageA(ghAnnWnd, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds));
}

// A picture block: the placement code, then the path as terminated UTF-16.
std::string PictureBlock(int placement, const std::string& path)
{
    std::string block(4, '\0');
    memcpy(&block[0], &placement, 4);
    wchar_t wide[MAX_PATH] = {};
    MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, MAX_PATH);
    block.append(reinterpret_cast<const char*>(wide), (wcslen(wide) + 1) * sizeof(wchar_t));
    return block;
}

bool HasPicture(int page)
{
    return gpPageDataManager != nullptr && !gpPageDataManager->IsPageEmpty(page, 2);
}

} // namespace

TEST_F(BoardTest, ClassStylesAndOneBoardPerProcess)
{
    ASSERT_EQ(1, InitAnnWindow(GetModuleHandleA(NULL)));
    HWND board = ghAnnWnd;
    ASSERT_NE(nullptr, board);

    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof wc;
    ASSERT_TRUE(GetClassInfoExA(GetModuleHandleA(NULL), kAnnWindowClassName, &wc));
    EXPECT_EQ(0u, wc.style);
    EXPECT_EQ(reinterpret_cast<WNDPROC>(AnnWndProc), wc.lpfnWndProc);
    EXPECT_EQ(GetStockObject(HOLLOW_BRUSH), wc.hbrBackground);
    EXPECT_EQ(nullptr, wc.hCursor);

    const LONG_PTR exStyle = GetWindowLongPtrA(board, GWL_EXSTYLE);
    const LONG_PTR wanted =
        WS_EX_TOPMOST | WS_EX_ACCEPTFILES | WS_EX_TOOLWINDOW | (gbAeroGlassUsed ? 0 : WS_EX_TRANSPARENT);
    EXPECT_EQ(wanted, exStyle & (WS_EX_TOPMOST | WS_EX_ACCEPTFILES | WS_EX_TOOLWINDOW | WS_EX_TRANSPARENT));
    EXPECT_TRUE(GetWindowLongPtrA(board, GWL_STYLE) & WS_POPUP);
    EXPECT_FALSE(IsWindowVisible(board));
    char title[16] = "x";
    GetWindowTextA(board, title, sizeof title);
    EXPECT_STREQ("", title);

    // A second start finds the board and makes none.
    EXPECT_EQ(1, InitAnnWindow(GetModuleHandleA(NULL)));
    EXPECT_EQ(1, CountBoards());
    EXPECT_EQ(board, ghAnnWnd);
}

TEST_F(BoardTest, DrawingAreaIsTheWorkAreaOnlyWhenNoneIsSet)
{
    RECT work;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    ASSERT_EQ(1, InitAnnWindow(GetModuleHandleA(NULL)));
    EXPECT_EQ(work.left, gnBoardLeft);
    EXPECT_EQ(work.top, gnBoardTop);
    EXPECT_EQ(work.right - work.left, gnBoardWidth);
    EXPECT_EQ(work.bottom - work.top, gnBoardHeight);
    DestroyAnnWindow();

    // Any value set (here only the top) keeps the area as it is.
    gnBoardLeft = 0;
    gnBoardTop = 7;
    gnBoardWidth = 0;
    gnBoardHeight = 0;
    ASSERT_EQ(1, InitAnnWindow(GetModuleHandleA(NULL)));
    EXPECT_EQ(0, gnBoardLeft);
    EXPECT_EQ(7, gnBoardTop);
    EXPECT_EQ(0, gnBoardWidth);
    EXPECT_EQ(0, gnBoardHeight);
}

TEST_F(BoardTest, CreationMakesTheContentAndReadsTheStartValues)
{
    Settings({{"Select.SelectMode", "3"},
              {"TextInput.Rec", "1"},
              {"Cut.TransClr", "0"},
              {"MeasDlg.FontHeight", "-30"},
              {"Mode.Transboard", "0"}});
    StartMainDialog();

    EXPECT_NE(nullptr, gpPageDataManager);
    EXPECT_NE(nullptr, gpSlidePageDataManager);
    EXPECT_NE(gpPageDataManager, gpSlidePageDataManager);
    EXPECT_NE(nullptr, gpTempInkPage);
    ASSERT_NE(nullptr, gpPrivateHeap);
    EXPECT_NE(nullptr, gpPrivateHeap->m_hHeap);
    EXPECT_NE(nullptr, gpZOrderList);
    EXPECT_EQ(50, gnZOrderCapacity);

    EXPECT_EQ(3, gBoardStart.selectMode);
    EXPECT_EQ(1, gnTextInputRec);
    // With [TextInput] Rec on, the pen input panel is on the text editor.
    ASSERT_TRUE(IsVistaOr7()) << "the prefix reports a system without the panel";
    ASSERT_NE(nullptr, gpTextEditor);
    EXPECT_TRUE(IsPanelAttached(gpTextEditor->GetSafeHwnd()));
    EXPECT_EQ(0, gnCutTransClr);
    EXPECT_EQ(-30, gBoardStart.measureFontHeight);
    EXPECT_STREQ("MS UI Gothic", gBoardStart.measureFontFace);
    EXPECT_EQ(15, BoardSelectionState.selectableKinds);
    EXPECT_EQ(3, BoardSelectionState.hitTolerance);
    EXPECT_EQ(25, BoardSelectionState.minFrameSize);
    EXPECT_EQ(0xFF00FFu, gXorMarkerParams.xorColor);
    EXPECT_DOUBLE_EQ(30.0, BoardDrawState.arrowHeadSize1);
    EXPECT_DOUBLE_EQ(10.0, BoardDrawState.arrowHeadSize2);
    EXPECT_EQ(1.0f, gfDrawScaleX);
    EXPECT_EQ(100, gnZoomPercent);
    const CString log = GetExeFolderPath("Vextrum.LOG");
    EXPECT_EQ(log, gstrErrorLogPath);

    // The start board of [Mode] Transboard 0: the whiteboard on page 1 of 1,
    // with the tool bar's "TransBoard" button shown and "WhiteBoard" hidden.
    EXPECT_EQ(WhiteBoard, GetBoardMode());
    EXPECT_EQ(1, GetPageNumber());
    EXPECT_EQ(1, GetPageCount());
    ASSERT_NE(nullptr, dlg_->m_pTbDlg);
    EXPECT_EQ(SW_SHOW, dlg_->m_pTbDlg->GetButtonShowCommand("TransBoard"));
    EXPECT_EQ(SW_HIDE, dlg_->m_pTbDlg->GetButtonShowCommand("WhiteBoard"));
    EXPECT_TRUE(IsWindowVisible(ghAnnWnd));
    // The whiteboard is painted in its colour (by the deferred paint).
    UpdateWindow(ghAnnWnd);
    const auto corner = [] {
        HDC dc = GetDC(ghAnnWnd);
        const COLORREF colour = GetPixel(dc, 5, 5);
        ReleaseDC(ghAnnWnd, dc);
        return colour;
    };
    PumpMessagesUntil([&] { return corner() == gWhiteboardColor; }, 60000);
    EXPECT_EQ(gWhiteboardColor, corner());

    // The watch timers run: each can be stopped once.
    for (UINT timer : {TIMER_ANN_WATCH_OFFICE, TIMER_ANN_WATCH_SLIDESHOW, TIMER_ANN_WATCH_REHEARSAL,
                       TIMER_ANN_WATCH_SPREADSHEET, TIMER_ANN_WATCH_WORDPROC, TIMER_ANN_WATCH_PRESENTATION})
        EXPECT_TRUE(KillTimer(ghAnnWnd, timer)) << timer;

    // The end frees what creation made and writes both settings back.
    gnTextInputRec = 1;
    gnCutTransClr = 2;
    IniWriteString("TextInput", "Rec", "0");
    StopMainDialog();
    EXPECT_EQ(nullptr, ghAnnWnd);
    EXPECT_EQ(0, CountBoards());
    EXPECT_EQ(nullptr, gpPageDataManager);
    EXPECT_EQ(nullptr, gpSlidePageDataManager);
    EXPECT_EQ(nullptr, gpTempInkPage);
    EXPECT_EQ(nullptr, gpPrivateHeap);
    EXPECT_EQ(nullptr, gpZOrderList);
    EXPECT_EQ(1, IniGetInt("TextInput", "Rec", -1));
    EXPECT_EQ(2, IniGetInt("Cut", "TransClr", -1));
    // The board's role is taken back: a destroyed board answers "no board".
    EXPECT_EQ(nullptr, Roles::Board().GetBoardWindow());
}

TEST_F(BoardTest, StartBoardFollowsTheModeSetting)
{
    struct Case
    {
        const char* setting;
        int mode;
        int page;
    };
    // The transparent boards show page 0; the whiteboard page 1. The movie
    // sheet starts in mouse mode, out of the way of the video.
    for (const Case& c : {Case{"0", WhiteBoard, 1}, Case{"1", TransBoard, 0}, Case{"2", MovieBoard, 0}})
    {
        Settings({{"Mode.Transboard", c.setting}});
        StartMainDialog();
        EXPECT_EQ(c.mode, GetBoardMode()) << c.setting;
        EXPECT_EQ(c.page, GetPageNumber()) << c.setting;
        if (c.mode == MovieBoard)
        {
            EXPECT_EQ(ToolMouseMode, GetToolType());
            EXPECT_FALSE(IsWindowVisible(ghAnnWnd));
            StopMainDialog();
            continue;
        }
        EXPECT_TRUE(IsWindowVisible(ghAnnWnd)) << c.setting;
        RECT rect;
        GetWindowRect(ghAnnWnd, &rect);
        EXPECT_EQ(gnBoardLeft, rect.left) << c.setting;
        EXPECT_EQ(gnBoardWidth, rect.right - rect.left) << c.setting;
        EXPECT_EQ(gnBoardHeight, rect.bottom - rect.top) << c.setting;
        // The board never takes the activation.
        EXPECT_NE(ghAnnWnd, GetForegroundWindow()) << c.setting;
        StopMainDialog();
    }
}

TEST_F(BoardTest, PrivateMessagesAnswerAsTheBoardDoes)
{
    Settings({{"Mode.Transboard", "0"}});
    StartMainDialog();
    HWND board = ghAnnWnd;
    const int mode = GetBoardMode();

    EXPECT_EQ(MA_NOACTIVATE, SendMessageA(board, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(board),
                                          MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)));
    EXPECT_EQ(0, SendMessageA(board, WM_SETCURSOR, reinterpret_cast<WPARAM>(board), MAKELPARAM(HTCLIENT, 0)));
    EXPECT_EQ(0, SendMessageA(board, WM_ANN_COMMAND, 1, 2));
    EXPECT_EQ(0, SendMessageA(board, WT_PACKET_MESSAGE, 1, 2));
    EXPECT_EQ(0, SendMessageA(board, WT_CTXOVERLAP_MESSAGE, 1, 2));
    EXPECT_EQ(0, SendMessageA(board, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0));
    EXPECT_EQ(0, SendMessageA(board, WM_RBUTTONDOWN, MK_RBUTTON, 0));

    // Pen query: yes only with the pen tool.
    SetToolType(ToolPen);
    EXPECT_EQ(1, SendMessageA(board, WM_ANN_PEN_DEVICE, PEN_DEVICE_QUERY_PEN, 0));
    SetToolType(209);
    EXPECT_EQ(0, SendMessageA(board, WM_ANN_PEN_DEVICE, PEN_DEVICE_QUERY_PEN, 0));
    // Unknown codes and tools do nothing.
    EXPECT_EQ(0, SendMessageA(board, WM_ANN_PEN_DEVICE, 100, 0));
    int32_t tool = 77;
    EXPECT_EQ(0, SendCopyData(COPYDATA_ANN_TOOL, &tool, sizeof tool));
    EXPECT_EQ(mode, GetBoardMode());

    // Commands run synchronously through SendAnnCommand.
    SendAnnCommand(ID_FN_BOARD_MODE, TransBoard, 0);
    EXPECT_EQ(TransBoard, GetBoardMode());
    SendAnnCommand(ID_FN_BOARD_MODE, WhiteBoard, 0);
    EXPECT_EQ(WhiteBoard, GetBoardMode());
    EXPECT_EQ(TransBoard, GetPrevBoardMode());

    // A dropped file is released and nothing opens.
    HGLOBAL drop = GlobalAlloc(GHND, sizeof(DROPFILES) + 8);
    auto* files = static_cast<DROPFILES*>(GlobalLock(drop));
    files->pFiles = sizeof(DROPFILES);
    GlobalUnlock(drop);
    EXPECT_EQ(0, SendMessageA(board, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0));
    EXPECT_EQ(WhiteBoard, GetBoardMode());
}

TEST_F(BoardTest, PenDeviceNextPenCyclesItsCounters)
{
    Settings({{"Mode.Transboard", "0"}});
    StartMainDialog();
    SetToolType(ToolPen);
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i)
    {
        SendMessageA(ghAnnWnd, WM_ANN_PEN_DEVICE, PEN_DEVICE_NEXT_PEN, 0);
        seen.push_back(gnDevicePenButton);
    }
    EXPECT_EQ((std::vector<int>{2, 3, 1, 2}), seen);

    SetBoardMode(MovieBoard);
    seen.clear();
    for (int i = 0; i < 4; ++i)
    {
        SendMessageA(ghAnnWnd, WM_ANN_PEN_DEVICE, PEN_DEVICE_NEXT_PEN, 0);
        seen.push_back(gnDeviceMoviePenButton);
    }
    EXPECT_EQ((std::vector<int>{2, 1, 2, 1}), seen);

    // Another tool leaves the counters where they are.
    SetToolType(209);
    SendMessageA(ghAnnWnd, WM_ANN_PEN_DEVICE, PEN_DEVICE_NEXT_PEN, 0);
    EXPECT_EQ(1, gnDeviceMoviePenButton);
}

namespace {

// A stand-in tool bar window that records the clicks it gets.
std::vector<std::pair<UINT, POINT>> gToolbarClicks;

LRESULT CALLBACK ToolbarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP)
        gToolbarClicks.push_back({message, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}});
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

} // namespace

TEST_F(BoardTest, PenDevicePressesGoToTheBoardOrToTheToolbarAtThatPoint)
{
    Settings({{"Mode.Transboard", "0"}});
    StartMainDialog();
    HWND board = ghAnnWnd;

    WNDCLASSA wc = {};
    wc.lpfnWndProc = ToolbarProc;
    wc.hInstance = GetModuleHandleA(NULL);
    wc.lpszClassName = "BoardTestToolbar";
    RegisterClassA(&wc);
    HWND bar = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, "BoardTestToolbar", "", WS_POPUP | WS_VISIBLE, 300,
                               200, 100, 40, NULL, NULL, GetModuleHandleA(NULL), NULL);
    ASSERT_NE(nullptr, bar);
    dlg_->m_pTbDlg->Attach(bar);
    gToolbarClicks.clear();

    // On the tool bar (left and top edges inside, right edge outside).
    BoardPointerState.pointerDown = 0;
    SendMessageA(board, WM_ANN_PEN_DEVICE, PEN_DEVICE_DOWN, MAKELPARAM(300, 200));
    SendMessageA(board, WM_ANN_PEN_DEVICE, PEN_DEVICE_UP, MAKELPARAM(330, 210));
    ASSERT_EQ(2u, gToolbarClicks.size());
    EXPECT_EQ(static_cast<UINT>(WM_LBUTTONDOWN), gToolbarClicks[0].first);
    EXPECT_EQ(0, gToolbarClicks[0].second.x);
    EXPECT_EQ(0, gToolbarClicks[0].second.y);
    EXPECT_EQ(static_cast<UINT>(WM_LBUTTONUP), gToolbarClicks[1].first);
    EXPECT_EQ(30, gToolbarClicks[1].second.x);
    EXPECT_EQ(0, BoardPointerState.pointerDown);

    // Off the tool bar: the board's pointer, at the board point.
    gToolbarClicks.clear();
    SendMessageA(board, WM_ANN_PEN_DEVICE, PEN_DEVICE_DOWN, MAKELPARAM(400, 250));
    EXPECT_EQ(1, BoardPointerState.pointerDown);
    POINT expected = {400, 250};
    ScreenToClient(board, &expected);
    EXPECT_EQ(expected.x, BoardPointerState.current.x);
    EXPECT_EQ(expected.y, BoardPointerState.current.y);
    SendMessageA(board, WM_ANN_PEN_DEVICE, PEN_DEVICE_MOVE, MAKELPARAM(410, 260));
    EXPECT_EQ(expected.x + 10, BoardPointerState.current.x);
    SendMessageA(board, WM_ANN_PEN_DEVICE, PEN_DEVICE_UP, MAKELPARAM(400, 240));
    EXPECT_EQ(0, BoardPointerState.pointerDown);
    EXPECT_TRUE(gToolbarClicks.empty());

    dlg_->m_pTbDlg->Detach();
    DestroyWindow(bar);
}

TEST_F(BoardTest, RightClickOpensNoMenuWhileTheMiniToolbarStandsIn)
{
    StartMainDialog();
    HWND mini = dlg_->m_hMiniToolbar;
    ASSERT_NE(nullptr, mini);
    // What opens (the menu, or the notice that the pen menu's file is
    // missing here) is noted and closed, as the user would.
    std::atomic<bool> opened{false}, done{false};
    std::thread user([&] {
        for (; !done; Sleep(20))
        {
            if (HWND menu = FindOwnWindow(MENU_WINDOW_CLASS))
            {
                opened = true;
                PostMessageA(menu, WM_KEYDOWN, VK_ESCAPE, 0);
            }
            else if (HWND box = FindOwnWindow(DIALOG_WINDOW_CLASS, mini))
            {
                opened = true;
                PressButton(box, IDOK);
            }
            else
                continue;
            Sleep(300); // the answered window is on its way out
        }
    });
    struct Case
    {
        bool selection;
        bool miniShown;
        int kind;
    } cases[] = {{false, true, 0}, {true, true, 0}, {false, false, 2}, {true, false, 3}};
    for (const Case& c : cases)
    {
        gpPageDataManager->DeselectAll(GetPageNumber());
        if (c.selection)
        {
            const int n = AddPolylineFigure(*gpPageDataManager, GetPageNumber(), {{100, 100}, {200, 150}});
            EXPECT_GE(n, 0);
            gpPageDataManager->m_pFigures->SelectFigure(GetPageNumber(), n);
        }
        ShowWindow(mini, c.miniShown ? SW_SHOWNA : SW_HIDE);
        opened = false;
        dlg_->m_nContextMenuKind = -1;
        SendPointer(WM_RBUTTONUP, 0, {300, 300});
        EXPECT_EQ(c.kind, dlg_->m_nContextMenuKind) << c.selection << c.miniShown;
        if (c.kind == 0)
        {
            EXPECT_FALSE(opened) << c.selection;
        }
    }
    done = true;
    user.join();
    ShowWindow(mini, SW_HIDE);
}

TEST_F(BoardTest, MousePressesWaitForTheTabletToBeQuiet)
{
    Settings({{"Mode.Transboard", "0"}});
    StartMainDialog();
    struct Case
    {
        DWORD sinceTablet;
        bool taken;
    };
    // Within 300 ms of the last tablet packet a press is not taken. (A stroke
    // batch of a usable tablet holds it back as well: see the tablet tests.)
    for (const Case& c : {Case{5000, true}, Case{100, false}, Case{301, true}})
    {
        BoardPointerState.pointerDown = 0;
        gnLastTabletTick = GetTickCount() - c.sinceTablet;
        SendMessageA(ghAnnWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 30));
        EXPECT_EQ(c.taken ? 1 : 0, BoardPointerState.pointerDown) << c.sinceTablet;
        SendMessageA(ghAnnWnd, WM_LBUTTONUP, 0, MAKELPARAM(20, 30));
    }
    gnLastTabletTick = 0;
}

TEST_F(BoardTest, PictureHandOverLandsOnItsPageAndPutsTheBoardBack)
{
    Settings({{"Mode.Transboard", "1"}});
    StartMainDialog();
    ASSERT_EQ(TransBoard, GetBoardMode());
    const std::string picture = MakeBmp("hand-over.bmp");

    // Current page: the whiteboard's page 1 gets it; the transparent board
    // and its page 0 come back.
    std::string block = PictureBlock(ANN_PICTURE_CURRENT_PAGE, picture);
    EXPECT_EQ(0, SendCopyData(COPYDATA_ANN_PICTURE, block.data(), static_cast<DWORD>(block.size())));
    EXPECT_EQ(TransBoard, GetBoardMode());
    EXPECT_EQ(0, GetPageNumber());
    SendAnnCommand(ID_FN_BOARD_MODE, WhiteBoard, 0);
    ASSERT_EQ(1, GetPageNumber());
    EXPECT_TRUE(HasPicture(1));

    // New page on the whiteboard: page 1 holds something, so page 2 is made.
    block = PictureBlock(ANN_PICTURE_NEW_PAGE, picture);
    SendCopyData(COPYDATA_ANN_PICTURE, block.data(), static_cast<DWORD>(block.size()));
    EXPECT_EQ(WhiteBoard, GetBoardMode());
    EXPECT_EQ(1, GetPageNumber());
    EXPECT_EQ(2, GetPageCount());
    // An empty last page is used: page 3 stands empty after the move there.
    dlg_->VextrumMovePage(3);
    dlg_->VextrumMovePage(1);
    ASSERT_EQ(3, GetPageCount());
    SendCopyData(COPYDATA_ANN_PICTURE, block.data(), static_cast<DWORD>(block.size()));
    EXPECT_EQ(3, GetPageCount());
    EXPECT_EQ(1, GetPageNumber());
    for (int page : {2, 3})
    {
        dlg_->VextrumMovePage(page);
        EXPECT_TRUE(HasPicture(page)) << page;
    }
}

TEST_F(BoardTest, PictureHandOverRefusesMissingFilesAndMalformedBlocks)
{
    Settings({{"Mode.Transboard", "1"}});
    StartMainDialog();
    const std::string picture = MakeBmp("refused.bmp");
    const std::string good = PictureBlock(ANN_PICTURE_CURRENT_PAGE, picture);

    std::string unterminated = good.substr(0, good.size() - 2);
    std::string odd = good + "x";
    std::string codeOnly = good.substr(0, 4);
    std::string missing = PictureBlock(ANN_PICTURE_CURRENT_PAGE, picture + ".gone");
    std::string empty = PictureBlock(ANN_PICTURE_CURRENT_PAGE, "");
    std::string placement = PictureBlock(9, picture);
    struct Case
    {
        const char* what;
        const std::string* block;
        DWORD size;
    };
    for (const Case& c :
         {Case{"unterminated", &unterminated, static_cast<DWORD>(unterminated.size())},
          Case{"odd length", &odd, static_cast<DWORD>(odd.size())},
          Case{"code only", &codeOnly, static_cast<DWORD>(codeOnly.size())}, Case{"size beyond the path", &good, 3},
          Case{"missing file", &missing, static_cast<DWORD>(missing.size())},
          Case{"empty path", &empty, static_cast<DWORD>(empty.size())},
          Case{"unknown placement", &placement, static_cast<DWORD>(placement.size())}})
    {
        EXPECT_EQ(0, SendCopyData(COPYDATA_ANN_PICTURE, c.block->data(), c.size)) << c.what;
        EXPECT_EQ(TransBoard, GetBoardMode()) << c.what;
        EXPECT_EQ(0, GetPageNumber()) << c.what;
    }
    SendAnnCommand(ID_FN_BOARD_MODE, WhiteBoard, 0);
    EXPECT_FALSE(HasPicture(1));
    // The malformed blocks are named in the error log.
    EXPECT_NE(std::string::npos, ErrorLog().find("Picture hand-over refused"));
}

TEST_F(BoardTest, CloseOfTheBoardEndsTheProgramThroughTheMainDialog)
{
    Settings({{"Mode.Transboard", "0"}});
    ResetSectionLoaders();
    for (int& first : gnSectionFirstLoad)
        first = 0;
    static bool sawBoard;
    sawBoard = false;
    SetTimer(NULL, 0, 50, [](HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(NULL, id);
        sawBoard = ghAnnWnd != NULL && IsWindow(ghAnnWnd);
        gbMessageBoxesEnabled = 0; // the exit question answers OK
        if (sawBoard)
            PostMessageA(ghAnnWnd, WM_CLOSE, 0, 0);
        else if (gpMainDlg != NULL)
            gpMainDlg->EndDialog(IDCANCEL);
    });
    // Ends only when the close reaches the dialog.
    RunMainDialog();
    EXPECT_TRUE(sawBoard);
    EXPECT_EQ(nullptr, ghAnnWnd);
    EXPECT_EQ(0, CountBoards());
}

TEST_F(BoardTest, JobsOfOtherThreadsRunOnTheBoardThread)
{
    ASSERT_EQ(1, InitAnnWindow(GetModuleHandleA(NULL)));
    const DWORD boardThread = GetCurrentThreadId();
    DWORD ranOn = 0;
    std::atomic<bool> returned{false};
    std::thread caller([&] {
        Roles::Board().RunOnBoardThread([](void* arg) { *static_cast<DWORD*>(arg) = GetCurrentThreadId(); }, &ranOn);
        returned = true;
    });
    // The job waits for the board's thread to take its message.
    PumpMessagesUntil([&] { return returned.load(); }, kStateWaitMs, "the other thread's job to return");
    caller.join();
    EXPECT_TRUE(returned);
    EXPECT_EQ(boardThread, ranOn);
}

TEST_F(BoardTest, JobWaitingWhenTheBoardGoesRunsOnItsCaller)
{
    ASSERT_EQ(1, InitAnnWindow(GetModuleHandleA(NULL)));
    DWORD ranOn = 0;
    DWORD callerThread = 0;
    std::atomic<bool> queued{false};
    std::thread caller([&] {
        callerThread = GetCurrentThreadId();
        queued = true;
        Roles::Board().RunOnBoardThread([](void* arg) { *static_cast<DWORD*>(arg) = GetCurrentThreadId(); }, &ranOn);
    });
    while (!queued)
        Sleep(1);
    Sleep(100);
    // The board goes without taking its messages.
    DestroyAnnWindow();
    caller.join();
    EXPECT_EQ(callerThread, ranOn);
}
