// The web-link dialogs run modally from the program's resources and driven
// by control id from a second thread, as the user's clicks reach them: the
// list filled from the file, OK and Cancel, the moves, opening through the
// shell, and the registration dialog asking a stand-in browser over DDE.
#include "BrowserQuery.h"
#include "DisplayInput.h"
#include "HeldValues.h"
#include "OwnWindowDriver.h"
#include "ProgramLaunchers.h"
#include "ProgramStart.h"
#include "RoleFakes.h"
#include "TempFolder.h"
#include "WaitUntil.h"
#include "WebLinkDlg.h"
#include "res/WebLinkResources.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

std::vector<std::string> gShellOpened;

HINSTANCE WINAPI RecordShellOpen(HWND, LPCSTR verb, LPCSTR file, LPCSTR, LPCSTR, INT show)
{
    gShellOpened.push_back(std::string(verb != NULL ? verb : "<default>") + " " + file + " " + std::to_string(show));
    return reinterpret_cast<HINSTANCE>(42);
}

std::string ItemText(HWND hWnd, int id)
{
    char text[512] = "";
    ::GetDlgItemTextA(hWnd, id, text, sizeof text);
    return text;
}

std::vector<std::string> ListTitles(HWND dialog)
{
    HWND list = ::GetDlgItem(dialog, IDC_WEB_LIST);
    std::vector<std::string> titles;
    const int count = static_cast<int>(::SendMessageA(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i)
    {
        char text[512] = "";
        ::SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
        titles.push_back(text);
    }
    return titles;
}

int Selected(HWND dialog)
{
    return static_cast<int>(::SendDlgItemMessageA(dialog, IDC_WEB_LIST, LB_GETCURSEL, 0, 0));
}

// A click on a button whose handler opens no dialog: done when it returns.
void Click(HWND dialog, int id)
{
    ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

void Choose(HWND dialog, int index)
{
    ::SendDlgItemMessageA(dialog, IDC_WEB_LIST, LB_SETCURSEL, index, 0);
    ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_WEB_LIST, LBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDC_WEB_LIST)));
}

// A modal dialog shows before its initialisation ends; a message sent to it
// returns once that is done.
void WaitInitialised(HWND dialog)
{
    ::SendMessageA(dialog, WM_NULL, 0, 0);
}

// The dialog this process shows next, other than the one given.
HWND WaitForDialog(HWND other)
{
    HWND found = NULL;
    WaitUntil("the next dialog", [&] { return (found = FindOwnWindow(DIALOG_WINDOW_CLASS, other)) != NULL; });
    return found;
}

bool WaitGone(HWND hWnd)
{
    return WaitUntil("the dialog to close", [&] { return !::IsWindow(hWnd); });
}

// Runs the registration dialog from the list with the button given, types
// the title and address and closes it with the button given.
void RegisterThroughDialog(HWND list, int button, const char* title, const char* address, int close)
{
    ::PostMessageA(list, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(list, button)));
    HWND regist = WaitForDialog(list);
    ASSERT_NE(nullptr, regist);
    WaitInitialised(regist);
    ::SetDlgItemTextA(regist, IDC_WEB_TITLE, title);
    ::SetDlgItemTextA(regist, IDC_WEB_ADDRESS, address);
    PressButton(regist, close);
    ASSERT_TRUE(WaitGone(regist));
}

class WebLinkDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        path_ = folder_ / "WebLink.dat";
        held_.Hold(gpfnShellExecute, RecordShellOpen);
        gShellOpened.clear();
    }
    void TearDown() override { held_.PutBack(); }

    // Runs the list dialog over the file; steps drives it from a second
    // thread and closes it. The dialog's answer, -2 when it never showed.
    INT_PTR RunList(const std::function<void(HWND)>& steps)
    {
        CWebListDlg dlg;
        dlg.m_strFilePath = path_;
        bool shown = false;
        OwnWindowDriver driver(DIALOG_WINDOW_CLASS, kStateWaitMs, [&](HWND dialog) {
            shown = true;
            WaitInitialised(dialog);
            steps(dialog);
        });
        const INT_PTR result = dlg.DoModal();
        return shown ? result : -2;
    }

    TempFolder folder_;
    CString path_;
    Registered<FakePrompts> prompts_;
    HeldValues held_;
};

const char kThreeLinks[] = "/ favourites,kept by hand\nAlpha,http://alpha.example/\nBeta,http://beta.example/\n"
                           "Gamma  ,C:\\Tools\\gamma.bat\n";

TEST_F(WebLinkDlgTest, ListShowsTheFileAndOkWritesTheMovedOrderBack)
{
    TempFolder::WriteFile(path_, kThreeLinks);
    std::vector<std::string> titles, afterEnds;
    std::string firstAddress, movedAddress;
    int selectedAfterMove = -1;
    const INT_PTR result = RunList([&](HWND dialog) {
        titles = ListTitles(dialog);
        firstAddress = ItemText(dialog, IDC_WEB_ADDRESS);
        // Up on the first and down on the last change nothing.
        Choose(dialog, 0);
        Click(dialog, IDC_WEB_UP);
        Choose(dialog, 2);
        Click(dialog, IDC_WEB_DOWN);
        afterEnds = ListTitles(dialog);
        // The last entry one place up.
        Click(dialog, IDC_WEB_UP);
        selectedAfterMove = Selected(dialog);
        movedAddress = ItemText(dialog, IDC_WEB_ADDRESS);
        PressButton(dialog, IDOK);
    });
    ASSERT_EQ(IDOK, result);
    EXPECT_EQ((std::vector<std::string>{"Alpha", "Beta", "Gamma"}), titles);
    EXPECT_EQ("http://alpha.example/", firstAddress);
    EXPECT_EQ(titles, afterEnds);
    EXPECT_EQ(1, selectedAfterMove);
    EXPECT_EQ("C:\\Tools\\gamma.bat", movedAddress);
    EXPECT_TRUE(prompts_.messages.empty());
    // The comment is gone, the blanks trimmed, every line ends in CR LF.
    EXPECT_EQ("Alpha,http://alpha.example/\r\nGamma,C:\\Tools\\gamma.bat\r\nBeta,http://beta.example/\r\n",
              TempFolder::ReadFile(path_));
}

TEST_F(WebLinkDlgTest, CancelAfterChangesLeavesTheFileAsItWas)
{
    TempFolder::WriteFile(path_, kThreeLinks);
    std::vector<std::string> titles;
    const INT_PTR result = RunList([&](HWND dialog) {
        RegisterThroughDialog(dialog, IDC_WEB_NEW, "Delta", "http://delta.example/", IDOK);
        Choose(dialog, 0);
        Click(dialog, IDC_WEB_DELETE);
        titles = ListTitles(dialog);
        PressButton(dialog, IDCANCEL);
    });
    ASSERT_EQ(IDCANCEL, result);
    EXPECT_EQ((std::vector<std::string>{"Beta", "Gamma", "Delta"}), titles);
    EXPECT_EQ(kThreeLinks, TempFolder::ReadFile(path_));
}

TEST_F(WebLinkDlgTest, NewAndEditedEntriesAreKeptOnlyWithTitleAndAddress)
{
    TempFolder::WriteFile(path_, "Alpha,http://alpha.example/\n");
    std::vector<std::string> titles;
    std::string editAddress;
    const INT_PTR result = RunList([&](HWND dialog) {
        // Only the new-entry default as address, and no title: not taken.
        RegisterThroughDialog(dialog, IDC_WEB_NEW, "Nothing", "http://", IDOK);
        RegisterThroughDialog(dialog, IDC_WEB_NEW, "", "http://x.example/", IDOK);
        // Cancelled: not taken either.
        RegisterThroughDialog(dialog, IDC_WEB_NEW, "Dropped", "http://dropped/", IDCANCEL);
        // A title that the plain line would split and an edit in place.
        RegisterThroughDialog(dialog, IDC_WEB_NEW, "Foo, Inc.", "http://foo.example/", IDOK);
        Choose(dialog, 0);
        RegisterThroughDialog(dialog, IDC_WEB_EDIT, "Alpha 2", "https://alpha.example/2", IDOK);
        titles = ListTitles(dialog);
        editAddress = ItemText(dialog, IDC_WEB_ADDRESS);
        PressButton(dialog, IDOK);
    });
    ASSERT_EQ(IDOK, result);
    EXPECT_EQ((std::vector<std::string>{"Alpha 2", "Foo, Inc."}), titles);
    EXPECT_EQ("https://alpha.example/2", editAddress);
    EXPECT_EQ("Alpha 2,https://alpha.example/2\r\n\"Foo, Inc.\",http://foo.example/\r\n", TempFolder::ReadFile(path_));
}

TEST_F(WebLinkDlgTest, WebAddressesOpenAtOnceOtherTargetsOnlyAfterTheQuestion)
{
    TempFolder::WriteFile(path_, kThreeLinks);
    std::vector<std::string> noSelection;
    const INT_PTR result = RunList([&](HWND dialog) {
        ::SendDlgItemMessageA(dialog, IDC_WEB_LIST, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        for (int button : {IDC_WEB_OPEN, IDC_WEB_EDIT, IDC_WEB_DELETE, IDC_WEB_UP})
            Click(dialog, button);
        noSelection = prompts_.messages;
        prompts_.messages.clear();

        Choose(dialog, 1);
        Click(dialog, IDC_WEB_OPEN);
        // The batch file: refused, then agreed to.
        Choose(dialog, 2);
        prompts_.messageAnswer = IDNO;
        Click(dialog, IDC_WEB_OPEN);
        prompts_.messageAnswer = IDYES;
        Click(dialog, IDC_WEB_OPEN);
        PressButton(dialog, IDCANCEL);
    });
    ASSERT_EQ(IDCANCEL, result);
    EXPECT_EQ((std::vector<std::string>{"選択してください。", "選択してください。", "選択してください。",
                                        "選択されていません。機能を選択してください。"}),
              noSelection);
    EXPECT_EQ((std::vector<std::string>{"<default> http://beta.example/ 1", "<default> C:\\Tools\\gamma.bat 1"}),
              gShellOpened);
    // The question was asked twice and named the target.
    ASSERT_EQ(2u, prompts_.messages.size());
    EXPECT_NE(std::string::npos, prompts_.messages[0].find("C:\\Tools\\gamma.bat"));
}

// No list ships with the program: the first use opens an empty list without
// a word, and OK makes the file. A file that is there but cannot be read is
// told.
TEST_F(WebLinkDlgTest, MissingFileOpensAnEmptyListSilentlyAndOkCreatesItAnUnreadableOneIsTold)
{
    std::vector<std::string> titles = {"?"};
    const INT_PTR result = RunList([&](HWND dialog) {
        titles = ListTitles(dialog);
        RegisterThroughDialog(dialog, IDC_WEB_NEW, "New", "http://new.example/", IDOK);
        PressButton(dialog, IDOK);
    });
    ASSERT_EQ(IDOK, result);
    EXPECT_TRUE(titles.empty());
    EXPECT_TRUE(prompts_.messages.empty()) << prompts_.messages.front();
    EXPECT_EQ("New,http://new.example/\r\n", TempFolder::ReadFile(path_));

    // A folder in the file's place cannot be read as a list.
    DeleteFileA(path_);
    ASSERT_TRUE(CreateDirectoryA(path_, NULL));
    EXPECT_EQ(IDCANCEL, RunList([&](HWND dialog) { PressButton(dialog, IDCANCEL); }));
    RemoveDirectoryA(path_);
    EXPECT_EQ(std::vector<std::string>{"ＷＥＢリンク集の定義ファイル(WebLink.dat)を読み込めませんでした。"},
              prompts_.messages);
}

namespace {

std::pair<int, int> Selection(HWND edit)
{
    DWORD start = 0, end = 0;
    SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {static_cast<int>(start), static_cast<int>(end)};
}

} // namespace

// The address field starts with "http://" selected once it has the focus,
// Ctrl+A selects its text again, and a whole address typed over it is kept
// as typed.
TEST_F(WebLinkDlgTest, AnAddressTypedOverTheFieldsStartIsKeptAsTyped)
{
    std::pair<int, int> focused, afterEnd, afterCtrlA, clicked;
    std::string typed;
    const INT_PTR result = RunList([&](HWND dialog) {
        ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_WEB_NEW, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDC_WEB_NEW)));
        HWND regist = WaitForDialog(dialog);
        ASSERT_NE(nullptr, regist);
        WaitInitialised(regist);
        HWND address = ::GetDlgItem(regist, IDC_WEB_ADDRESS);
        ::SetDlgItemTextA(regist, IDC_WEB_TITLE, "Typed");
        ::PostMessageA(regist, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(address), TRUE);
        WaitUntil("the address field to take the focus", [&] { return Selection(address).second == 7; });
        focused = Selection(address);
        PressKey(VK_END);
        WaitUntil("the caret at the end", [&] { return Selection(address).first == 7; });
        afterEnd = Selection(address);
        PressKey('A', true);
        WaitUntil("the text selected", [&] { return Selection(address).first == 0; });
        afterCtrlA = Selection(address);
        TypeText(L"https://typed.example/");
        WaitUntil("the typed address", [&] { return ItemText(regist, IDC_WEB_ADDRESS) == "https://typed.example/"; });
        typed = ItemText(regist, IDC_WEB_ADDRESS);
        // A click into the field from another selects its text too.
        ::SendMessageA(regist, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(::GetDlgItem(regist, IDC_WEB_TITLE)), TRUE);
        ClickWindowCentre(address);
        WaitUntil("the address selected by the click", [&] { return Selection(address) == std::make_pair(0, 22); });
        clicked = Selection(address);
        // Typed after the field's start, the address is kept as typed too.
        ::SetDlgItemTextA(regist, IDC_WEB_ADDRESS, "http://https://typed.example/");
        PressButton(regist, IDOK);
        ASSERT_TRUE(WaitGone(regist));
        PressButton(dialog, IDOK);
    });
    ASSERT_EQ(IDOK, result);
    EXPECT_EQ(std::make_pair(0, 7), focused);
    EXPECT_EQ(std::make_pair(7, 7), afterEnd);
    EXPECT_EQ(std::make_pair(0, 7), afterCtrlA);
    EXPECT_EQ("https://typed.example/", typed);
    EXPECT_EQ(std::make_pair(0, 22), clicked);
    EXPECT_EQ("Typed,https://typed.example/\r\n", TempFolder::ReadFile(path_));
}

TEST_F(WebLinkDlgTest, OkThatCannotWriteSaysSoAndKeepsTheEntries)
{
    TempFolder::WriteFile(path_, kThreeLinks);
    CWebListDlg dlg;
    dlg.m_strFilePath = path_;
    bool stayedOpen = false;
    std::vector<std::string> titles;
    OwnWindowDriver driver(DIALOG_WINDOW_CLASS, kStateWaitMs, [&](HWND dialog) {
        WaitInitialised(dialog);
        // The file read, then a folder put in its place: OK cannot write.
        ::DeleteFileA(path_);
        ::CreateDirectoryA(path_, NULL);
        ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        stayedOpen = ::IsWindow(dialog) && ::IsWindowVisible(dialog);
        titles = ListTitles(dialog);
        PressButton(dialog, IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ((std::vector<std::string>{"Alpha", "Beta", "Gamma"}), titles);
    ASSERT_EQ(1u, prompts_.messages.size());
    EXPECT_NE(std::string::npos, prompts_.messages[0].find("保存できませんでした"));
    ::RemoveDirectoryA(path_);
}

// A stand-in browser serving its DDE name until the test ends.
class FakeBrowser
{
public:
    FakeBrowser(const char* service, const char* mode)
    {
        const std::string prefix = "VxFakeBrowser" + std::to_string(::GetCurrentProcessId()) + mode;
        ready_ = ::CreateEventA(NULL, TRUE, FALSE, (prefix + "-ready").c_str());
        stop_ = ::CreateEventA(NULL, TRUE, FALSE, (prefix + "-stop").c_str());
        char exe[MAX_PATH];
        ::GetModuleFileNameA(NULL, exe, MAX_PATH);
        std::string path = exe;
        path = path.substr(0, path.find_last_of('\\') + 1) + "FakeBrowserServer.exe";
        started_ = StartProgramFileForTest(path, std::string(service) + " " + mode + " " + prefix, NULL, pi_,
                                           CREATE_NO_WINDOW);
        if (!started_)
            std::fprintf(stderr, "FakeBrowserServer.exe did not start: error %lu\n", ::GetLastError());
    }
    ~FakeBrowser()
    {
        ::SetEvent(stop_);
        if (started_)
        {
            if (::WaitForSingleObject(pi_.hProcess, 10000) != WAIT_OBJECT_0)
                ::TerminateProcess(pi_.hProcess, 1);
            ::CloseHandle(pi_.hProcess);
            ::CloseHandle(pi_.hThread);
        }
        ::CloseHandle(ready_);
        ::CloseHandle(stop_);
    }
    bool WaitReady()
    {
        if (!started_)
            return false;
        if (::WaitForSingleObject(ready_, 120000) == WAIT_OBJECT_0)
            return true;
        std::fprintf(stderr, "FakeBrowserServer.exe did not get ready:\n");
        TellWhatProcessShows(pi_.dwProcessId);
        return false;
    }

private:
    HANDLE ready_, stop_;
    PROCESS_INFORMATION pi_ = {};
    bool started_ = false;
};

struct RegistOutcome
{
    INT_PTR result = -2;
    std::string title, address, initialAddress;
};

RegistOutcome QueryThroughRegistDialog()
{
    CWebRegistDlg dlg;
    dlg.m_strCaption = "ＷＥＢリンク情報の新規登録";
    RegistOutcome out;
    OwnWindowDriver driver(DIALOG_WINDOW_CLASS, kStateWaitMs, [&](HWND dialog) {
        WaitInitialised(dialog);
        out.initialAddress = ItemText(dialog, IDC_WEB_ADDRESS);
        Click(dialog, IDC_WEB_BROWSER_QUERY);
        PressButton(dialog, IDOK);
    });
    out.result = dlg.DoModal();
    out.title = dlg.m_strTitle;
    out.address = dlg.m_strAddress;
    return out;
}

TEST_F(WebLinkDlgTest, BrowserQueryFillsTheEditsFromTheLastWindow)
{
    FakeBrowser browser("IEXPLORE", "pages");
    ASSERT_TRUE(browser.WaitReady());
    const RegistOutcome out = QueryThroughRegistDialog();
    ASSERT_EQ(IDOK, out.result);
    EXPECT_EQ("http://", out.initialAddress);
    EXPECT_EQ("http://example.com/a\"b/", out.address);
    EXPECT_EQ("Second \"quoted\" \x95\x5C", out.title);
    EXPECT_TRUE(prompts_.messages.empty());
}

TEST_F(WebLinkDlgTest, MalformedBrowserAnswersAreReadWithinTheirBytes)
{
    {
        // 500 window ids and no terminator: every one is asked, the last
        // answer stays.
        FakeBrowser browser("IEXPLORE", "full");
        ASSERT_TRUE(browser.WaitReady());
        const RegistOutcome out = QueryThroughRegistDialog();
        EXPECT_EQ("http://example.com/500/", out.address);
        EXPECT_EQ("Window 500", out.title);
    }
    {
        FakeBrowser browser("IEXPLORE", "leadbyte");
        ASSERT_TRUE(browser.WaitReady());
        const RegistOutcome out = QueryThroughRegistDialog();
        EXPECT_EQ("http://example.com/lead/", out.address);
        EXPECT_EQ("Lead", out.title);
    }
    EXPECT_TRUE(prompts_.messages.empty());
}

TEST_F(WebLinkDlgTest, NoBrowserGivesTheMessageAndKeepsTheEdits)
{
    const RegistOutcome out = QueryThroughRegistDialog();
    ASSERT_EQ(IDOK, out.result);
    EXPECT_EQ("http://", out.address);
    EXPECT_EQ((std::vector<std::string>{"ブラウザが起動されていないか、ブラウザからの情報取得ができませんでした。"}),
              prompts_.messages);
}

} // namespace

namespace {

struct ToolLog
{
    std::vector<std::string> calls;
};

struct PressedToolbar : NullToolbarWindow
{
    explicit PressedToolbar(ToolLog& log) : log(log) {}
    CString GetPressedButtonName() override { return pressed; }
    int PressButtonByName(const char* keyword) override
    {
        log.calls.push_back(std::string("press ") + keyword);
        return 1;
    }
    ToolLog& log;
    CString pressed;
};

struct ToolController : NullMainController
{
    explicit ToolController(ToolLog& log) : log(log) {}
    void SwitchToMouseMode() override { log.calls.push_back("mouse mode"); }
    void ExecuteFunctionByName(const char* keyword) override { log.calls.push_back(std::string("run ") + keyword); }
    ToolLog& log;
};

} // namespace

// The list is used in mouse mode; once it closes, the tool in use before
// (a pen, say) takes the board again, and mouse mode stays mouse mode.
TEST_F(WebLinkDlgTest, TheCommandGivesTheBoardBackToTheToolInUseBefore)
{
    const struct
    {
        const char* pressed;
        std::vector<std::string> calls;
    } cases[] = {
        {"Pen2", {"mouse mode", "run Pen2", "press Pen2"}},
        {"MouseMode", {"mouse mode"}},
        {"", {"mouse mode"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pressed);
        ToolLog log;
        Registered<PressedToolbar> toolbar(log);
        Registered<ToolController> controller(log);
        toolbar.pressed = c.pressed;
        std::vector<std::string> beforeClose;
        OwnWindowDriver driver(DIALOG_WINDOW_CLASS, kStateWaitMs, [&](HWND dialog) {
            WaitInitialised(dialog);
            beforeClose = log.calls;
            PressButton(dialog, IDCANCEL);
        });
        RunWebLinkCommand(NULL);
        EXPECT_EQ(std::vector<std::string>{"mouse mode"}, beforeClose);
        EXPECT_EQ(c.calls, log.calls);
    }
}
