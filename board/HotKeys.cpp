#include "HotKeys.h"

#include "BoardMessages.h"
#include "BoardStartup.h"
#include "BoardWindow.h"
#include "GlobalState.h"
#include "KeySimulation.h"
#include "MainToolbar.h"
#include "MiniDlg.h"
#include "MouseWnd.h"
#include "OfficeBridges.h"
#include "PageDataManager.h"
#include "PageDrawing.h"
#include "PageTurning.h"
#include "Roles.h"
#include "SectionLoaders.h"
#include "TbDlg.h"
#include "VextrumDlg.h"
#include "WindowsVersion.h"

#include <cstdio>
#include <cstring>

HotKeyRow HotKeyTable[HOT_KEY_COUNT];

const HotKeyFunction HotKeyFunctionList[HOT_KEY_FUNCTION_COUNT] = {
    {"なし", "", 0},
    {"マウスモード", "MouseMode", 0},
    {"ペン1", "Pen1", 1},
    {"ペン2", "Pen2", 1},
    {"ペン3", "Pen3", 1},
    {"ペン4", "Pen4", 1},
    {"ペン5", "Pen5", 1},
    {"ペン6", "Pen6", 1},
    {"ペン7", "Pen7", 1},
    {"ペン8", "Pen8", 1},
    {"図形補正ペン", "Pen9", 1},
    {"消しゴム", "Eraser", 1},
    {"手書き線クリア", "ClearInk", 1},
    {"手書消去", "ClearInk", 1},
    {"新規ページ", "InsertNewPage", 0},
    {"コピー", "Copy", 0},
    {"貼り付け", "Paste", 0},
    {"現在のページをクリア", "ClearPage", 0},
    {"ホワイトボード", "WhiteBoard", 0},
    {"透明シート", "TransBoard", 0},
    {"ホワイトボード - 透明シート切り替え", "WhiteTransBoard", 0},
    {"領域拡大", "MagnifyArea", 0},
    {"指定領域のキャプチャ", "CaptureArea", 0},
    {"全画面のキャプチャ保存", "CaptureSave", 0},
    {"背景", "LoadBackground", 0},
    {"レコーダ", "Recorder", 0},
    {"ツールバー非表示", "ToolbarHide", 0},
    {"アンドゥ", "Undo", 0},
    {"リドゥ", "Redo", 0},
    {"Office貼り付け", "Annotation", 0},
    {"ページ送り", "NextPage", 0},
    {"ページ戻し", "PreviousPage", 0},
    {"設定", "Settings", 0},
    {"印刷", "Print", 0},
    {"キーボード", "KeyBoard", 0},
    {"アプリケーション終了", "Close", 0},
};

int gnHotKeyShift = 0;
int gnHotKeyCtrl = 0;
int gnHotKeyAlt = 0;
int gnTypedSlideNumber = 0;

namespace {

// The tool type of mouse mode: no board tool.

int gnPageKeyFlag = 0;

// The key names never change: they are set once, before anything reads the
// table.
struct HotKeyNamesFiller
{
    HotKeyNamesFiller()
    {
        int row = 0;
        for (const char* prefix : {"", "Shift+", "Ctrl+", "Alt+"})
            for (int n = 1; n <= 12; ++n)
                snprintf(HotKeyTable[row++].keyName, HOT_KEY_TEXT_SIZE, "%sF%d", prefix, n);
        for (char digit = '0'; digit <= '9'; ++digit)
            snprintf(HotKeyTable[row++].keyName, HOT_KEY_TEXT_SIZE, "Alt+%c", digit);
        for (char letter = 'A'; letter <= 'Z'; ++letter)
            if (letter != 'N')
                snprintf(HotKeyTable[row++].keyName, HOT_KEY_TEXT_SIZE, "Alt+%c", letter);
    }
} gHotKeyNamesFiller;

bool IsModifier(int key)
{
    return key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU;
}

int ToolbarState()
{
    return Roles::Toolbar().GetToolbarState();
}

void Send(int command, LPARAM value = 0)
{
    SendAnnCommand(command, 0, value);
}

// The mini tool bar, while shown, takes the icon of the tool just chosen.
void ShowToolIcon(const char* keyword)
{
    Roles::Toolbar().ShowMiniToolIcon(keyword);
}

void RunHotKeyByName(int key)
{
    if (!IsModifier(key))
        RunAssignedCommand(HotKeyName(key));
}

// Slide-show keys: page turns, typed slide numbers, the end of the show, and
// Delete for the show's ink.
void RunSlideShowKey(int key)
{
    switch (key)
    {
    case VK_BACK:
    case VK_PRIOR:
    case VK_LEFT:
    case VK_UP:
        Send(ID_FN_PPT_PREVIOUS_PAGE);
        SetPageKeyFlag(1);
        break;
    case VK_RETURN:
        if (gnTypedSlideNumber != 0)
        {
            if (lpfnGotoSlide != NULL)
                lpfnGotoSlide(gnTypedSlideNumber);
            if (ghAnnWnd != NULL)
                ::ShowWindow(ghAnnWnd, SW_SHOWNOACTIVATE);
            gnTypedSlideNumber = 0;
            break;
        }
        // Enter without a number turns on, as Space does.
        Send(ID_FN_PPT_NEXT_PAGE);
        SetPageKeyFlag(1);
        break;
    case VK_SPACE:
    case VK_NEXT:
    case VK_RIGHT:
    case VK_DOWN:
        Send(ID_FN_PPT_NEXT_PAGE);
        SetPageKeyFlag(1);
        break;
    case VK_ESCAPE:
        Send(ID_FN_END_SLIDESHOW);
        break;
    case VK_DELETE:
        if (gpSlidePageDataManager != nullptr && gpSlidePageDataManager->m_pInk != nullptr)
            gpSlidePageDataManager->m_pInk->RemoveStrokes(gnSlidePageNumber, 0, 0, -1, 0);
        Roles::Board().RedrawBoard(0);
        break;
    default:
        if (key >= '0' && key <= '9')
        {
            // A digit that would make the number larger than any slide is
            // dropped (the number would overflow after ten digits).
            const int digit = key - '0';
            if (gnTypedSlideNumber <= (kMaxTypedSlideNumber - digit) / 10)
                gnTypedSlideNumber = gnTypedSlideNumber * 10 + digit;
        }
        break;
    }
}

void RunPenButtonKey(int n)
{
    if (gpMainDlg == NULL)
        return;
    const CString keyword = Roles::Toolbar().GetNameOfNthPenButton(n);
    if (keyword.IsEmpty())
        return;
    gpMainDlg->RunToolKeyword(keyword);
    ShowToolIcon(keyword);
}

void PressExpressKey(int first)
{
    if (gpMainDlg == NULL)
        return;
    gpMainDlg->OnTabletButton(static_cast<WPARAM>(first), 0);
    gpMainDlg->OnTabletButton(static_cast<WPARAM>(first + 1), 0);
}

// F1..F12 in a slide show while the function-key watch is off.
void RunFixedFunctionKey(int key)
{
    switch (key)
    {
    case VK_F1:
    case VK_F2:
    case VK_F3:
        RunPenButtonKey(key - VK_F1 + 1);
        break;
    case VK_F4:
        if (gpMainDlg != NULL)
            gpMainDlg->RunToolKeyword("Eraser");
        ShowToolIcon("Eraser");
        ::SetCursor(NULL);
        break;
    case VK_F8:
        PressExpressKey(3);
        break;
    case VK_F9:
        PressExpressKey(5);
        ShowToolIcon("MagnifyGlass");
        break;
    case VK_F10:
        PressExpressKey(1);
        break;
    case VK_F11:
        PressExpressKey(7);
        break;
    case VK_F12:
        PressExpressKey(9);
        break;
    default:
        break;
    }
}

void SendOutsideTopmostBand(int command);

// Ctrl with a letter: copy, paste and cut of the selection, redo and undo,
// and open and save as (sent with the board out of the topmost band when
// `fileDialogsOverBoard`).
void RunCtrlLetter(int key, bool selecting, bool fileDialogsOverBoard)
{
    auto sendFile = [fileDialogsOverBoard](int command) {
        if (fileDialogsOverBoard)
            SendOutsideTopmostBand(command);
        else
            Send(command);
    };
    switch (key)
    {
    case 'C':
        if (selecting)
            Send(ID_FN_KEY_COPY);
        break;
    case 'V':
        if (selecting)
            Send(ID_FN_KEY_PASTE);
        break;
    case 'X':
        if (selecting)
            Send(ID_FN_KEY_CUT);
        break;
    case 'O':
        sendFile(ID_FN_OPEN);
        break;
    case 'S':
        sendFile(ID_FN_SAVE_AS);
        break;
    case 'Y':
        Send(ID_FN_KEY_REDO);
        break;
    case 'Z':
        Send(ID_FN_KEY_UNDO);
        break;
    default:
        break;
    }
}

// The tool bar's keys; Ctrl is the tracked flag.
void RunToolbarKey(int key)
{
    const bool selecting = ToolbarState() == 1;
    switch (key)
    {
    case VK_ESCAPE:
        Send(ID_FN_END_SLIDESHOW);
        return;
    case VK_PRIOR:
    case VK_LEFT:
        Send(ID_FN_ARROW_LEFT);
        return;
    case VK_NEXT:
    case VK_RIGHT:
        Send(ID_FN_ARROW_RIGHT);
        return;
    case VK_UP:
        Send(ID_FN_ARROW_3);
        return;
    case VK_DOWN:
        Send(ID_FN_ARROW_4);
        return;
    case VK_DELETE:
        if (selecting)
            Send(ID_FN_DELETE);
        return;
    default:
        break;
    }
    if (gnHotKeyCtrl)
        RunCtrlLetter(key, selecting, false);
}

void RunCaptureKey()
{
    static const int kCaptureCommands[] = {ID_FN_CAPTURE_AREA, ID_FN_CAPTURE_WINDOW, ID_FN_CAPTURE_ALL,
                                           ID_FN_CAPTURE_CLIENT};
    const int kind = Roles::Toolbar().GetCaptureArea();
    if (kind >= 0 && kind < 4)
        Send(kCaptureCommands[kind], 1);
}

// Open and Save As come up over the board: the board leaves the topmost band
// while their dialogs run.
void SendOutsideTopmostBand(int command)
{
    const UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW;
    if (ghAnnWnd != NULL)
        ::SetWindowPos(ghAnnWnd, HWND_NOTOPMOST, 0, 0, 0, 0, flags);
    Send(command);
    if (ghAnnWnd != NULL)
        ::SetWindowPos(ghAnnWnd, HWND_TOPMOST, 0, 0, 0, 0, flags);
}

// Keys typed into the main dialog or the board while the tool bar is hidden.
void RunTypedBoardKey(int key)
{
    const bool selecting = ToolbarState() == 1;
    const bool ctrl = ::GetKeyState(VK_CONTROL) < 0;
    switch (key)
    {
    case VK_LEFT:
        Send(ID_FN_ARROW_LEFT);
        return;
    case VK_RIGHT:
        Send(ID_FN_ARROW_RIGHT);
        return;
    case VK_DELETE:
        if (selecting)
            Send(ID_FN_DELETE);
        return;
    default:
        break;
    }
    if (ctrl)
        RunCtrlLetter(key, selecting, true);
}

} // namespace

HotKeyRow* FindHotKeyRow(const char* keyName)
{
    if (keyName == nullptr)
        return nullptr;
    for (HotKeyRow& row : HotKeyTable)
        if (strcmp(row.keyName, keyName) == 0)
            return &row;
    return nullptr;
}

CString HotKeyFunctionKeyword(const CString& displayName, int& keepMagnifier)
{
    for (const HotKeyFunction& f : HotKeyFunctionList)
    {
        if (strcmp(f.displayName, displayName) == 0)
        {
            keepMagnifier = f.keepMagnifier;
            return CString(f.keyword);
        }
    }
    return CString();
}

void RunAssignedCommand(const CString& keyName)
{
    const HotKeyRow* row = FindHotKeyRow(keyName);
    if (row == nullptr)
        return;
    int keep = 0;
    const CString keyword = HotKeyFunctionKeyword(CString(row->functionName), keep);
    if (keyword.IsEmpty())
        return;
    IBoardWindow& board = Roles::Board();
    if (board.IsAreaGlassShown() && keep != 1)
        board.CloseAreaGlass();
    if (keyword == "ToolbarHide")
    {
        Roles::Toolbar().ToggleToolbar();
        return;
    }
    if (gpMainDlg == NULL)
        return;
    if (keyword == "MouseMode" && GetBoardMode() == WhiteBoard)
    {
        // On the whiteboard mouse mode is the select tool, when the tool bar
        // has one.
        if (Roles::Toolbar().PressButtonByName("Select") >= 0)
        {
            gpMainDlg->ExecuteFunctionByName("Select");
            ShowToolIcon(keyword);
            return;
        }
    }
    gpMainDlg->ExecuteFunctionByName(keyword);
    Roles::Toolbar().SaveCurrentPenButton();
    ShowToolIcon(keyword);
}

CString HotKeyName(int virtualKey)
{
    const char* name = GetKeyName(virtualKey);
    CString text;
    if (gnHotKeyShift)
        text.Format("Shift+%s", name);
    else if (gnHotKeyCtrl)
        text.Format("Ctrl+%s", name);
    else if (gnHotKeyAlt)
        text.Format("Alt+%s", name);
    else
        text = name;
    return text;
}

void ReleaseHotKeyModifiers()
{
    gnHotKeyShift = gnHotKeyCtrl = gnHotKeyAlt = 0;
}

int DispatchHotKey(int key, int message, int fromToolbar)
{
    const int down = message == WM_KEYDOWN ? 1 : 0;
    if (key == VK_SHIFT)
        gnHotKeyShift = down;
    else if (key == VK_CONTROL)
        gnHotKeyCtrl = down;
    else if (key == VK_MENU)
        gnHotKeyAlt = down;
    // Key-ups only move the modifiers; so does anything that is not a
    // key-down, or not a key (the message comes from outside the program).
    if (!down || key <= 0 || key > 0xFE)
        return 1;

    if (Roles::Controller().IsSlideShowActive())
    {
        if (gnFunctionKeyHook)
            RunHotKeyByName(key);
        else if (key >= VK_F1 && key <= VK_F12)
        {
            RunFixedFunctionKey(key);
            return 1;
        }
        RunSlideShowKey(key);
        return 1;
    }

    const int mode = GetBoardMode();
    if (GetToolType() == ToolMouseMode && mode != TransCapture && !gnFunctionKeyHook)
        return 1;
    if (ToolbarState() != 2 && mode == TransCapture)
    {
        // In the transparent capture board any key takes the capture.
        RunCaptureKey();
        return 1;
    }
    if (!fromToolbar)
        RunHotKeyByName(key);
    else if (!(mode == TransBoard && GetToolType() == ToolMouseMode))
        RunToolbarKey(key);
    return 1;
}

BOOL TranslateToolbarKey(const MSG* msg)
{
    if (msg == nullptr)
        return FALSE;
    const int key = static_cast<int>(msg->wParam);
    switch (msg->message)
    {
    case WM_KEYDOWN:
        if (GetBoardMode() == TransCapture)
            return TRUE;
        return DispatchHotKey(key, WM_KEYDOWN, 1) != 0;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        // The tool bar sees the modifiers' key-ups too, so that a Ctrl let go
        // there does not stay held for later keys.
        if (IsModifier(key))
            DispatchHotKey(key, WM_KEYUP, 1);
        return FALSE;
    default:
        return FALSE;
    }
}

void SetPageKeyFlag(int flag)
{
    gnPageKeyFlag = flag;
}

int GetPageKeyFlag()
{
    return gnPageKeyFlag;
}

void PostKeyByName(HWND window, const char* word)
{
    if (window == NULL || word == nullptr || word[0] == '\0')
        return;
    if (word[0] != '{')
    {
        const WPARAM key = static_cast<BYTE>(word[0]);
        ::PostMessageA(window, WM_KEYDOWN, key, 1);
        ::PostMessageA(window, WM_CHAR, key, 1);
        ::PostMessageA(window, WM_KEYUP, key, 1);
        return;
    }
    static const char* const kFunctionKeyWords[] = {"{f1}", "{f2}", "{f3}", "{f4}", "{f5}"};
    for (int n = 0; n < 5; ++n)
    {
        if (_stricmp(word, kFunctionKeyWords[n]) == 0)
        {
            ::PostMessageA(window, WM_KEYDOWN, static_cast<WPARAM>(VK_F1 + n), 1);
            ::PostMessageA(window, WM_KEYUP, static_cast<WPARAM>(VK_F1 + n), 1);
            return;
        }
    }
    // The other key words are the program's common ones.
    PostKeyWord(window, word);
}

LRESULT CALLBACK GetMessageHookProc(int code, WPARAM wParam, LPARAM lParam)
{
    HWND bar = Roles::Toolbar().GetToolbarWindow();
    const bool barShown = bar != NULL && ::IsWindowVisible(bar);
    if (!(code == HC_ACTION && barShown) && code >= 0 && wParam == PM_REMOVE)
    {
        const MSG* msg = reinterpret_cast<const MSG*>(lParam);
        HWND main = gpMainDlg != NULL ? gpMainDlg->GetSafeHwnd() : NULL;
        if (msg != nullptr && msg->message == WM_KEYDOWN && msg->hwnd != NULL &&
            (msg->hwnd == main || msg->hwnd == ghAnnWnd))
            RunTypedBoardKey(static_cast<int>(msg->wParam));
    }
    // The message always goes on.
    return ::CallNextHookEx(ghGetMessageHook, code, wParam, lParam);
}

LRESULT CALLBACK MouseHookProc(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION && wParam == WM_MOUSEWHEEL && lParam != 0 && ghAnnWnd != NULL)
    {
        const MOUSEHOOKSTRUCTEX* event = reinterpret_cast<const MOUSEHOOKSTRUCTEX*>(lParam);
        const short delta = static_cast<short>(HIWORD(event->mouseData));
        HWND main = gpMainDlg != NULL ? gpMainDlg->GetSafeHwnd() : NULL;
        if (delta == WHEEL_DELTA && main != NULL && event->hwnd == main)
            ::PostMessageA(ghAnnWnd, WM_MOUSEWHEEL, 1, 0);
        else if (delta == -WHEEL_DELTA)
            ::PostMessageA(ghAnnWnd, WM_MOUSEWHEEL, static_cast<WPARAM>(-1), 0);
    }
    return ::CallNextHookEx(ghMouseHook, code, wParam, lParam);
}

void InstallBoardThreadHooks(HINSTANCE instance)
{
    RemoveBoardThreadHooks();
    const DWORD thread = ::GetCurrentThreadId();
    if (!IsWindows9x())
        ghMouseHook = ::SetWindowsHookExA(WH_MOUSE, MouseHookProc, instance, thread);
    ghGetMessageHook = ::SetWindowsHookExA(WH_GETMESSAGE, GetMessageHookProc, instance, thread);
}

void RemoveBoardThreadHooks()
{
    if (ghMouseHook != NULL)
        ::UnhookWindowsHookEx(ghMouseHook);
    if (ghGetMessageHook != NULL)
        ::UnhookWindowsHookEx(ghGetMessageHook);
    ghMouseHook = ghGetMessageHook = NULL;
}
