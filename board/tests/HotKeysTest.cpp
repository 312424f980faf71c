// Hot keys on the real board: WM_ANN_HOTKEY runs the function the key file
// assigns, the tool bar's keys and the keys typed into the board send their
// commands, the slide-show keys reach the presentation bridge, and the hook
// libraries are driven as the board needs them.
#include "BoardFixture.h"
#include "BoardMessages.h"
#include "FakePresentation.h"
#include "HookLibraries.h"
#include "HotKeys.h"
#include "KeyAssignFile.h"
#include "MiniDlg.h"
#include "PageTurning.h"
#include "RoleFakes.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The presentation bridge's GotoSlide as the program bound it (its header
// and the bridge's own cannot meet in one file).
extern int(WINAPI* lpfnGotoSlide)(int);

namespace {

struct SentCommand
{
    int id;
    LPARAM value;
    bool operator==(const SentCommand& o) const { return id == o.id && value == o.value; }
};
void PrintTo(const SentCommand& c, std::ostream* os)
{
    *os << c.id << "/" << c.value;
}

// While recording, the board keeps the commands it is sent instead of
// running them, and notes the key-downs that reach it.
std::vector<SentCommand> gSent;
int gKeyDownsSeen = 0;
WNDPROC gBoardProc = nullptr;

LRESULT CALLBACK RecordingBoardProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND)
    {
        gSent.push_back({LOWORD(wParam), lParam});
        return 0;
    }
    if (message == WM_KEYDOWN)
        ++gKeyDownsSeen;
    return CallWindowProcA(gBoardProc, hwnd, message, wParam, lParam);
}

class SlideShowRunning : public NullMainController
{
public:
    bool IsSlideShowActive() override { return true; }
};

// A tool bar role whose window is shown.
class ShownToolbar : public NullToolbarWindow
{
public:
    ShownToolbar()
    {
        m_hwnd = CreateWindowExA(0, "STATIC", "bar", WS_POPUP | WS_VISIBLE, 0, 0, 20, 20, NULL, NULL, NULL, NULL);
    }
    ~ShownToolbar() override { DestroyWindow(m_hwnd); }
    HWND GetToolbarWindow() override { return m_hwnd; }
    HWND m_hwnd;
};

class HotKeysTest : public BoardTest
{
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        // The monitors as the program's start-up finds them.
        EnumerateMonitors();
        ReleaseHotKeyModifiers();
        gnTypedSlideNumber = 0;
        SetPageKeyFlag(0);
    }

    void TearDown() override
    {
        StopRecording();
        Roles::SetController(dlg_);
        if (dlg_ != NULL)
            Roles::SetToolbar(dlg_->m_pTbDlg);
        ReleaseHotKeyModifiers();
        BYTE keys[256] = {};
        SetKeyboardState(keys);
        BoardTest::TearDown();
        gnFunctionKeyHook = 0;
    }

    // The main dialog on the transparent board over a key file of the test.
    void Start(const std::string& keyFile, bool functionKey = false)
    {
        Settings({{"Hook.FunctionKey", functionKey ? "1" : "0"}, {"Mode.Transboard", "1"}});
        TempFolder::WriteFile(KeyAssignFilePath(), keyFile);
        StartMainDialog();
        ASSERT_EQ(TransBoard, GetBoardMode());
        ASSERT_EQ(functionKey ? 1 : 0, gnFunctionKeyHook);
    }

    void Record()
    {
        gSent.clear();
        gKeyDownsSeen = 0;
        gBoardProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(ghAnnWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordingBoardProc)));
    }

    void StopRecording()
    {
        if (gBoardProc != nullptr && ghAnnWnd != NULL)
            SetWindowLongPtrA(ghAnnWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(gBoardProc));
        gBoardProc = nullptr;
    }

    // What the keyboard-hook library posts.
    void Key(int vk, int message = WM_KEYDOWN)
    {
        PostMessageA(ghAnnWnd, WM_ANN_HOTKEY, static_cast<WPARAM>(vk), message);
        Pump();
    }

    int Pen() const { return dlg_->m_nCurrentPenIndex; }
    CTbDlg& Bar() const { return *dlg_->m_pTbDlg; }

    std::vector<SentCommand> TakeSent()
    {
        std::vector<SentCommand> sent;
        sent.swap(gSent);
        return sent;
    }
};

const char kKeyFile[] = "// test keys\n"
                        "F2,ホワイトボード\n"
                        "Shift+F5,ペン3\n"
                        "Ctrl+F5,ペン4\n"
                        "Alt+A,透明シート\n"
                        "Alt+0,ペン5\n"
                        "F6,なし\n"
                        "F9,ありません\n";

} // namespace

TEST_F(HotKeysTest, HotKeyMessagesRunTheAssignedFunctionWithTheModifierRules)
{
    Start(kKeyFile);

    // Key-ups alone, and messages that are not key-downs, do nothing.
    Key(VK_F2, WM_KEYUP);
    Key(VK_F2, WM_CHAR);
    Key(0x100 + VK_F2);
    EXPECT_EQ(TransBoard, GetBoardMode());
    Key(VK_F2);
    EXPECT_EQ(WhiteBoard, GetBoardMode());

    // Shift and Ctrl held: the name carries Shift only.
    Key(VK_SHIFT);
    Key(VK_CONTROL);
    Key(VK_F5);
    EXPECT_EQ(2, Pen());
    Key(VK_SHIFT, WM_KEYUP);
    Key(VK_F5);
    EXPECT_EQ(3, Pen());
    Key(VK_CONTROL, WM_KEYUP);

    // "なし", a name not in the list, an unassigned key, plain F5.
    for (int vk : {VK_F6, VK_F9, VK_F7, VK_F5})
        Key(vk);
    EXPECT_EQ(3, Pen());
    EXPECT_EQ(WhiteBoard, GetBoardMode());

    // Alt+N is no hot key; Alt+0 and Alt+A are.
    Key(VK_MENU);
    Key('N');
    EXPECT_EQ(WhiteBoard, GetBoardMode());
    Key('0');
    EXPECT_EQ(4, Pen());
    Key('A');
    EXPECT_EQ(TransBoard, GetBoardMode());
    // The transparent board is entered in mouse mode, where the hot keys wait
    // (below); a pen brings them back.
    EXPECT_EQ(202, GetToolType());
    SetToolType(ToolPen);
    Key(VK_MENU, WM_KEYUP);
    Key(VK_F2);
    Key('A');
    EXPECT_EQ(WhiteBoard, GetBoardMode()) << "A without Alt";

    // In mouse mode the hot keys wait for the function-key watch.
    SetToolType(202);
    Key(VK_SHIFT);
    Key(VK_F5);
    EXPECT_EQ(4, Pen());
    gnFunctionKeyHook = 1;
    Key(VK_F5);
    EXPECT_EQ(2, Pen());
}

TEST_F(HotKeysTest, AHotKeyPenShowsOnTheMiniToolbarAndIsTheToolbarsPenToComeBackTo)
{
    Settings({{"Color.Pen1", "0"}, {"Color.Pen2", "255"}});
    Start("F2,ペン2\nF3,ペン1\n");
    // A tool bar of the test with the two pens.
    const std::string file = std::string(work_.Path()) + "\\PenBar.dat";
    TempFolder::WriteFile(file.c_str(), "TransBoard for Toolbar\nPen1\nPen2\nSelect\n");
    Bar().ReloadLayout(file.c_str());
    ASSERT_GE(Bar().FindButtonIndex("Pen2"), 0);
    const int pen2Icon = Bar().GetButtonIconId("Pen2");
    ASSERT_NE(0, pen2Icon);
    ASSERT_NE(Bar().GetButtonIconId("Pen1"), pen2Icon) << "the two pens must look different here";
    SetToolType(ToolPen);

    // With the full tool bar up the pen is chosen and remembered.
    Bar().m_anPenButton[Bar().m_nToolbarState] = -1;
    Key(VK_F2);
    EXPECT_EQ(CString("Pen2"), Bar().GetPressedButtonName());
    EXPECT_EQ(Bar().FindButtonIndex("Pen2"), Bar().m_anPenButton[Bar().m_nToolbarState]);

    // The mini tool bar in its place takes each hot-key pen's icon.
    ASSERT_NE(nullptr, Bar().MiniToolbar());
    Bar().ShowWithCompanions(SW_HIDE);
    Bar().SwitchToMiniToolbar(0);
    CMiniDlg& mini = *Bar().MiniToolbar();
    ASSERT_TRUE(IsWindowVisible(mini.GetSafeHwnd()));
    Key(VK_F3);
    EXPECT_EQ(Bar().GetButtonIconId("Pen1"), mini.GetButtonIcon());
    Key(VK_F2);
    EXPECT_EQ(pen2Icon, mini.GetButtonIcon());
    mini.ShowWindow(SW_HIDE);
}

TEST_F(HotKeysTest, ToolbarKeysSendTheirCommandsAndLetGoOfTheirModifiers)
{
    Start("");
    Record();
    const struct
    {
        int key;
        bool ctrl;
        int state;
        int command; // 0: none
    } cases[] = {
        {VK_ESCAPE, false, 1, ID_FN_END_SLIDESHOW},
        {VK_PRIOR, false, 1, ID_FN_ARROW_LEFT},
        {VK_LEFT, false, 2, ID_FN_ARROW_LEFT},
        {VK_NEXT, false, 1, ID_FN_ARROW_RIGHT},
        {VK_RIGHT, false, 1, ID_FN_ARROW_RIGHT},
        {VK_UP, false, 1, ID_FN_ARROW_3},
        {VK_DOWN, false, 1, ID_FN_ARROW_4},
        {VK_DELETE, false, 1, ID_FN_DELETE},
        {VK_DELETE, false, 2, 0},
        {'C', true, 1, ID_FN_KEY_COPY},
        {'C', true, 2, 0},
        {'C', false, 1, 0},
        {'V', true, 1, ID_FN_KEY_PASTE},
        {'X', true, 1, ID_FN_KEY_CUT},
        {'X', true, 2, 0},
        {'O', true, 2, ID_FN_OPEN},
        {'S', true, 1, ID_FN_SAVE_AS},
        {'Y', true, 2, ID_FN_KEY_REDO},
        {'Z', true, 1, ID_FN_KEY_UNDO},
        {'Z', false, 1, 0},
        {'Q', true, 1, 0},
        {VK_F2, false, 1, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "key " << c.key << " ctrl " << c.ctrl << " state " << c.state);
        Bar().m_nToolbarState = c.state;
        DispatchHotKey(VK_CONTROL, c.ctrl ? WM_KEYDOWN : WM_KEYUP, 1);
        EXPECT_EQ(1, DispatchHotKey(c.key, WM_KEYDOWN, 1));
        EXPECT_EQ(1, DispatchHotKey(c.key, WM_KEYUP, 1));
        if (c.command != 0)
            EXPECT_THAT(TakeSent(), ElementsAre(SentCommand{c.command, 0}));
        else
            EXPECT_THAT(TakeSent(), IsEmpty());
    }
    Bar().m_nToolbarState = 1;

    // The tool bar's key messages: a Ctrl let go in the tool bar, or held
    // when it lost the activation, is no longer held.
    auto msg = [](UINT message, int key) {
        MSG m = {};
        m.hwnd = ghAnnWnd;
        m.message = message;
        m.wParam = static_cast<WPARAM>(key);
        return m;
    };
    MSG m = msg(WM_KEYDOWN, VK_CONTROL);
    EXPECT_TRUE(TranslateToolbarKey(&m));
    m = msg(WM_KEYDOWN, 'Z');
    EXPECT_TRUE(TranslateToolbarKey(&m));
    EXPECT_THAT(TakeSent(), ElementsAre(SentCommand{ID_FN_KEY_UNDO, 0}));

    // Released in the tool bar.
    m = msg(WM_KEYUP, VK_CONTROL);
    EXPECT_FALSE(TranslateToolbarKey(&m));
    m = msg(WM_KEYDOWN, 'Z');
    TranslateToolbarKey(&m);
    EXPECT_THAT(TakeSent(), IsEmpty());

    // Held when the tool bar lost the activation.
    m = msg(WM_KEYDOWN, VK_CONTROL);
    TranslateToolbarKey(&m);
    Bar().WindowProc(WM_ACTIVATE, WA_INACTIVE, 0);
    m = msg(WM_KEYDOWN, 'Z');
    TranslateToolbarKey(&m);
    EXPECT_THAT(TakeSent(), IsEmpty());

    // The transparent capture board takes tool-bar keys without a command.
    SetBoardMode(TransCapture);
    m = msg(WM_KEYDOWN, VK_LEFT);
    EXPECT_TRUE(TranslateToolbarKey(&m));
    EXPECT_THAT(TakeSent(), IsEmpty());

    // Mouse mode on the transparent board takes no tool-bar keys.
    SetBoardMode(TransBoard);
    SetToolType(202);
    gnFunctionKeyHook = 1;
    DispatchHotKey(VK_LEFT, WM_KEYDOWN, 1);
    EXPECT_THAT(TakeSent(), IsEmpty());
}

TEST_F(HotKeysTest, AnyKeyTakesTheCaptureOfTheTransparentCaptureBoard)
{
    Start("F2,ホワイトボード\n");
    Record();
    SetBoardMode(TransCapture);
    const int commands[] = {ID_FN_CAPTURE_AREA, ID_FN_CAPTURE_WINDOW, ID_FN_CAPTURE_ALL, ID_FN_CAPTURE_CLIENT};
    for (int kind = 0; kind < 4; ++kind)
    {
        Bar().m_nCaptureArea = kind;
        Key(VK_F2);
        EXPECT_THAT(TakeSent(), ElementsAre(SentCommand{commands[kind], 1})) << kind;
    }
    EXPECT_EQ(TransCapture, GetBoardMode()) << "F2's own function did not run";
    Bar().m_nCaptureArea = 4;
    Key(VK_SPACE);
    Bar().m_nCaptureArea = 0;
    Bar().m_nToolbarState = 2;
    Key(VK_SPACE);
    EXPECT_THAT(TakeSent(), IsEmpty());
    Bar().m_nToolbarState = 1;
}

TEST_F(HotKeysTest, SlideShowKeysTurnAndChooseSlidesThroughTheBridge)
{
    Start("F2,ペン3\nF8,ペン4\n");
    ASSERT_TRUE(RegisterFakeProgId());
    DorvaneApi dorvane;
    ASSERT_TRUE(dorvane.Load());
    lpfnGotoSlide = dorvane.gotoSlide;
    CShowWindowStandIn show;
    CFakePresentation server;
    ASSERT_TRUE(server.Start("Application get 2005 object Presentation\n"
                             "Presentation get 2047 object SlideShowWindow\n"
                             "SlideShowWindow get 2003 object SlideShowView\n"
                             "SlideShowView method 2021 ok\n"));
    SlideShowRunning controller;
    Roles::SetController(&controller);
    // The show is a stand-in: the tool bar keeps its normal form.
    Bar().KillTimer(TIMER_TB_SLIDESHOW_STATE);
    Record();

    // 1, 2, Enter goes to slide 12 and shows the board; Enter alone turns on.
    ShowWindow(ghAnnWnd, SW_HIDE);
    for (int vk : {int('1'), int('2'), VK_RETURN})
        Key(vk);
    EXPECT_THAT(TakeSent(), IsEmpty());
    EXPECT_TRUE(IsWindowVisible(ghAnnWnd));
    EXPECT_EQ(0, GetPageKeyFlag());
    Key(VK_RETURN);
    EXPECT_THAT(TakeSent(), ElementsAre(SentCommand{ID_FN_PPT_NEXT_PAGE, 0}));
    EXPECT_EQ(1, GetPageKeyFlag());

    // Digits past any slide number are dropped.
    for (int i = 0; i < 12; ++i)
        Key('9');
    EXPECT_EQ(kMaxTypedSlideNumber, gnTypedSlideNumber);
    Key(VK_RETURN);
    EXPECT_EQ(0, gnTypedSlideNumber);

    const struct
    {
        int key;
        int command;
    } turns[] = {
        {VK_SPACE, ID_FN_PPT_NEXT_PAGE},    {VK_NEXT, ID_FN_PPT_NEXT_PAGE},     {VK_RIGHT, ID_FN_PPT_NEXT_PAGE},
        {VK_DOWN, ID_FN_PPT_NEXT_PAGE},     {VK_BACK, ID_FN_PPT_PREVIOUS_PAGE}, {VK_PRIOR, ID_FN_PPT_PREVIOUS_PAGE},
        {VK_LEFT, ID_FN_PPT_PREVIOUS_PAGE}, {VK_UP, ID_FN_PPT_PREVIOUS_PAGE},   {VK_ESCAPE, ID_FN_END_SLIDESHOW}};
    for (const auto& t : turns)
    {
        SetPageKeyFlag(0);
        Key(t.key);
        EXPECT_THAT(TakeSent(), ElementsAre(SentCommand{t.command, 0})) << t.key;
        EXPECT_EQ(t.command != ID_FN_END_SLIDESHOW, GetPageKeyFlag() == 1) << t.key;
    }

    // The board's tool-bar timer takes the flag back.
    SetPageKeyFlag(1);
    SendMessageA(ghAnnWnd, WM_TIMER, TIMER_ANN_RAISE_TOOLBAR, 0);
    EXPECT_EQ(0, GetPageKeyFlag());

    // Delete takes the show's ink off its current page.
    CInkStrokePage* ink = gpSlidePageDataManager->m_pInk;
    for (int x : {10, 20, 30})
        ink->AddStroke(gnSlidePageNumber, nullptr, x, 10, x == 20, x == 30, 0, 1, 0);
    ASSERT_FALSE(ink->IsEmpty(gnSlidePageNumber));
    Key(VK_DELETE);
    EXPECT_TRUE(ink->IsEmpty(gnSlidePageNumber));

    // With the function-key watch off, F1..F12 are the fixed keys: F8, F10
    // and F12 press the tablet's express keys, and no assignment runs.
    const int pen = Pen();
    const struct
    {
        int key;
        const char* button;
    } express[] = {{VK_F8, "ボタン1"}, {VK_F10, "ボタン3"}, {VK_F12, "ボタン5"}};
    for (const auto& e : express)
    {
        dlg_->m_strLastTabletButton.Empty();
        Key(e.key);
        EXPECT_STREQ(e.button, dlg_->m_strLastTabletButton) << e.key;
    }
    Key(VK_F2);
    EXPECT_EQ(pen, Pen());
    EXPECT_THAT(TakeSent(), IsEmpty());

    // With the watch on, F2 runs its function; Page Down still turns.
    gnFunctionKeyHook = 1;
    Key(VK_F2);
    EXPECT_EQ(2, Pen());
    TakeSent(); // the pen's own commands
    Key(VK_NEXT);
    EXPECT_THAT(TakeSent(), ElementsAre(SentCommand{ID_FN_PPT_NEXT_PAGE, 0}));

    Roles::SetController(dlg_);
    lpfnGotoSlide = NULL;
    const std::vector<std::string> calls = server.Stop();
    dorvane.Unload();
    UnregisterFakeProgId();
    EXPECT_THAT(calls, Contains("SlideShowView method 2021 i4:12 i4:0"));
    EXPECT_THAT(calls, Contains("SlideShowView method 2021 i4:99999 i4:0"));
    int gotos = 0;
    for (const std::string& line : calls)
        gotos += line.find("method 2021") != std::string::npos ? 1 : 0;
    EXPECT_EQ(2, gotos);
}

TEST_F(HotKeysTest, ThreadHooksTurnTypedKeysIntoCommandsWhileTheToolbarIsHiddenAndPostTheWheel)
{
    Start("");
    ASSERT_NE(nullptr, ghGetMessageHook);
    ASSERT_NE(nullptr, ghMouseHook);
    // The tool bar the start showed is hidden.
    Bar().ShowWithCompanions(SW_HIDE);
    Record();
    auto typed = [this](HWND target, int key, bool ctrl) {
        BYTE keys[256] = {};
        keys[VK_CONTROL] = ctrl ? 0x80 : 0;
        SetKeyboardState(keys);
        PostMessageA(target, WM_KEYDOWN, static_cast<WPARAM>(key), 1);
        Pump();
        return TakeSent();
    };
    HWND main = dlg_->GetSafeHwnd();
    EXPECT_THAT(typed(main, VK_LEFT, false), ElementsAre(SentCommand{ID_FN_ARROW_LEFT, 0}));
    EXPECT_THAT(typed(main, VK_RIGHT, false), ElementsAre(SentCommand{ID_FN_ARROW_RIGHT, 0}));
    EXPECT_THAT(typed(main, VK_DELETE, false), ElementsAre(SentCommand{ID_FN_DELETE, 0}));
    EXPECT_THAT(typed(main, 'Z', true), ElementsAre(SentCommand{ID_FN_KEY_UNDO, 0}));
    EXPECT_THAT(typed(main, 'Z', false), IsEmpty());
    EXPECT_THAT(typed(main, VK_UP, false), IsEmpty());
    // The slide-show tool bar without a show: the tool bar's own watch, which
    // would leave that state at its next tick, is stopped.
    Bar().KillTimer(TIMER_TB_SLIDESHOW_STATE);
    Bar().m_nToolbarState = 2;
    EXPECT_THAT(typed(main, 'C', true), IsEmpty());
    EXPECT_THAT(typed(main, 'Y', true), ElementsAre(SentCommand{ID_FN_KEY_REDO, 0}));
    Bar().m_nToolbarState = 1;

    // Open comes up with the board out of the topmost band, and the board
    // goes back into it afterwards.
    EXPECT_THAT(typed(main, 'O', true), ElementsAre(SentCommand{ID_FN_OPEN, 0}));
    EXPECT_NE(0, GetWindowLongA(ghAnnWnd, GWL_EXSTYLE) & WS_EX_TOPMOST);

    // The message goes on to the board all the same.
    EXPECT_THAT(typed(ghAnnWnd, VK_RIGHT, false), ElementsAre(SentCommand{ID_FN_ARROW_RIGHT, 0}));
    EXPECT_EQ(1, gKeyDownsSeen);

    // Another window's keys are not the board's.
    HWND other = CreateWindowExA(0, "STATIC", "other", WS_POPUP, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
    EXPECT_THAT(typed(other, VK_LEFT, false), IsEmpty());
    DestroyWindow(other);

    // A shown tool bar takes the keys itself.
    ShownToolbar bar;
    Roles::SetToolbar(&bar);
    EXPECT_THAT(typed(main, VK_LEFT, false), IsEmpty());
    EXPECT_THAT(typed(ghAnnWnd, VK_RIGHT, false), IsEmpty());
    EXPECT_EQ(2, gKeyDownsSeen);
    Roles::SetToolbar(dlg_->m_pTbDlg);

    // The mouse hook posts the wheel's single notches to the board.
    HWND board = ghAnnWnd;
    const struct
    {
        int code;
        HWND window;
        int delta;
        int posted; // 0: nothing
    } cases[] = {
        {HC_ACTION, main, 120, 1},   {HC_ACTION, board, 120, 0}, {HC_ACTION, board, -120, -1},
        {HC_ACTION, main, -120, -1}, {HC_ACTION, main, 240, 0},  {HC_ACTION, main, -240, 0},
        {HC_NOREMOVE, main, 120, 0},
    };
    MSG drop;
    while (PeekMessageA(&drop, ghAnnWnd, WM_MOUSEWHEEL, WM_MOUSEWHEEL, PM_REMOVE))
    {
    }
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.delta << " " << c.code);
        MOUSEHOOKSTRUCTEX event = {};
        event.hwnd = c.window;
        event.mouseData = static_cast<DWORD>(MAKELONG(0, static_cast<WORD>(static_cast<short>(c.delta))));
        MouseHookProc(c.code, WM_MOUSEWHEEL, reinterpret_cast<LPARAM>(&event));
        MSG msg;
        const bool posted = PeekMessageA(&msg, ghAnnWnd, WM_MOUSEWHEEL, WM_MOUSEWHEEL, PM_REMOVE) != FALSE;
        EXPECT_EQ(c.posted != 0, posted);
        if (posted)
        {
            EXPECT_EQ(static_cast<WPARAM>(static_cast<INT_PTR>(c.posted)), msg.wParam);
            EXPECT_EQ(0, msg.lParam);
        }
    }

    // The board's end takes the hooks away.
    StopRecording();
    StopMainDialog();
    EXPECT_EQ(nullptr, ghGetMessageHook);
    EXPECT_EQ(nullptr, ghMouseHook);
}

TEST(PostKeyByNameTest, PostsTheKeyMessagesOfAWord)
{
    HWND target = CreateWindowExA(0, "STATIC", "target", WS_POPUP, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
    ASSERT_NE(nullptr, target);
    auto posted = [target](const char* word) {
        PostKeyByName(target, word);
        std::vector<std::string> got;
        MSG msg;
        while (PeekMessageA(&msg, target, 0, 0, PM_REMOVE))
        {
            const char* name = msg.message == WM_KEYDOWN   ? "down"
                               : msg.message == WM_KEYUP   ? "up"
                               : msg.message == WM_CHAR    ? "char"
                               : msg.message == WM_VSCROLL ? "scroll"
                                                           : "other";
            got.push_back(std::string(name) + " " + std::to_string(msg.wParam) + " " + std::to_string(msg.lParam));
        }
        return got;
    };
    EXPECT_THAT(posted("q-rest"), ElementsAre("down 113 1", "char 113 1", "up 113 1"));
    EXPECT_THAT(posted("{pGuP}"), ElementsAre("down 33 1", "scroll 2 1", "up 33 1"));
    EXPECT_THAT(posted("{PgDn}"), ElementsAre("down 34 1", "scroll 3 1", "up 34 1"));
    EXPECT_THAT(posted("{F3}"), ElementsAre("down 114 1", "up 114 1"));
    EXPECT_THAT(posted("{f5}"), ElementsAre("down 116 1", "up 116 1"));
    EXPECT_THAT(posted("{enter}"), ElementsAre("down 13 1", "char 13 1", "up 13 1"));
    EXPECT_THAT(posted("{space}"), ElementsAre("char 32 1"));
    EXPECT_THAT(posted("{del}"), ElementsAre("down 46 1", "up 46 1"));
    for (const char* nothing : std::vector<const char*>{"{f6}", "{f1", "{pgup}x", "{", "", nullptr})
        EXPECT_THAT(posted(nothing), IsEmpty()) << (nothing != nullptr ? nothing : "(null)");
    DestroyWindow(target);
}

namespace {

// The call log of our hook libraries, without the lines of posted keys.
std::vector<std::string> HookCalls(const std::string& path)
{
    std::vector<std::string> calls;
    const std::string text = TempFolder::ReadFile(path.c_str());
    size_t start = 0;
    while (start < text.size())
    {
        size_t end = text.find("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        // Handles vary from run to run.
        const size_t open = line.find("Hook(0");
        if (open != std::string::npos && line.find(" Init") != std::string::npos)
            line = line.substr(0, open) + "Hook(...)" + line.substr(line.find(')', open) + 1);
        if (line.find(" posted ") == std::string::npos)
            calls.push_back(line);
        start = end + 2;
    }
    DeleteFileA(path.c_str());
    return calls;
}

void TypeKey(WORD vk)
{
    INPUT in[2] = {};
    in[0].type = in[1].type = INPUT_KEYBOARD;
    in[0].ki.wVk = in[1].ki.wVk = vk;
    in[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, in, sizeof(INPUT));
}

} // namespace

TEST_F(HotKeysTest, HookLibrariesPostTypedHotKeysToTheBoard)
{
    const std::string log = std::string(work_.Path()) + "\\hooks.log";
    SetEnvironmentVariableA("VX_STANDIN_LOG", log.c_str());
    ASSERT_EQ(1, LoadKeyboardHookLibrary());
    ASSERT_EQ(1, LoadPointerHookLibrary());
    Start("F2,ホワイトボード\nF3,透明シート\n", true);
    const std::string keyFile = "\"" + std::string(KeyAssignFilePath()) + "\"";
    EXPECT_THAT(HookCalls(log), ElementsAre("Clemmor ReSetMouseHook() = 1", "Brasket ReSetKeyHook(1) = 1",
                                            "Brasket InitKeyHook(...) = 1", "Brasket LoadKeyInfo(" + keyFile + ") = 1",
                                            "Brasket SetFunctionKeyHook() = 1"));

    // A typed hot key reaches the board through the library.
    auto typed = [this](WORD vk, int mode, DWORD wait = kStateWaitMs) {
        TypeKey(vk);
        // A shorter look expects the key to change nothing.
        PumpMessagesUntil([&] { return GetBoardMode() == mode; }, wait,
                          wait == kStateWaitMs ? "the typed key's board mode" : NULL);
        Sleep(100);
        Pump();
        return GetBoardMode() == mode;
    };
    EXPECT_TRUE(typed(VK_F2, WhiteBoard));

    // With the watch on, a reset with 0 leaves the key hook on; with 1 the
    // keys stop.
    ResetInputHooks(0);
    EXPECT_TRUE(typed(VK_F3, TransBoard));
    ResetInputHooks(1);
    EXPECT_FALSE(typed(VK_F2, WhiteBoard, 500));
    gnFunctionKeyHook = 0;
    ResetInputHooks(0);
    EXPECT_THAT(HookCalls(log), ElementsAre("Clemmor ReSetMouseHook() = 1", "Clemmor ReSetMouseHook() = 1",
                                            "Brasket ReSetKeyHook(1) = 1", "Clemmor ReSetMouseHook() = 1",
                                            "Brasket ReSetKeyHook(0) = 1"));

    // Both hooks on; each library's Init ran once.
    InstallInputHooks();
    InstallInputHooks();
    EXPECT_THAT(HookCalls(log),
                ElementsAre("Clemmor ReSetMouseHook() = 1", "Brasket ReSetKeyHook(1) = 1", "Brasket SetKeyHook() = 1",
                            "Clemmor ReSetMouseHook() = 1", "Clemmor InitMouseHook(...) = 1",
                            "Clemmor SetMouseHook() = 1", "Clemmor ReSetMouseHook() = 1", "Brasket ReSetKeyHook(1) = 1",
                            "Brasket SetKeyHook() = 1", "Clemmor ReSetMouseHook() = 1", "Clemmor SetMouseHook() = 1"));
    // F3 left the transparent board in mouse mode, where the hot keys wait
    // now that the watch is off; a pen brings them back.
    SetToolType(ToolPen);
    EXPECT_TRUE(typed(VK_F2, WhiteBoard));

    SetKeySelectHookMode(VK_F7);
    CallSetKeyCodeFlg(1);
    CallLoadKeyInfo(KeyAssignFilePath());
    FreeKeyboardHookLibrary();
    FreePointerHookLibrary();
    SetEnvironmentVariableA("VX_STANDIN_LOG", NULL);
    EXPECT_THAT(HookCalls(log), ElementsAre("Clemmor ReSetMouseHook() = 1", "Brasket ReSetKeyHook(1) = 1",
                                            "Brasket SetKeySelectHook(118) = 1", "Brasket SetKeyCodeFlg(1)",
                                            "Brasket LoadKeyInfo(" + keyFile + ") = 1", "Brasket ExitKeyHook()",
                                            "Clemmor ExitMouseHook()"));
}
