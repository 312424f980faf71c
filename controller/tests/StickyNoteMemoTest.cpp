// The memo hand-over on the real board, with a recording stand-in of the
// sticky-note program. The main program only hands memos to Lumidra.exe of
// its own folder, so each test runs in a copy of this test program, named
// Vextrum.exe, in a program folder of its own with the stand-in installed
// as Lumidra.exe (and as OtherNotes.exe, a program of another name).
#include "BoardFixture.h"

#include "../stickynote/MemoHandOver.h"
#include "AppGlobals.h"
#include "BoardMessages.h"
#include "CommandExecutor.h"
#include "CurrentPage.h"
#include "HeldValues.h"
#include "OwnWindowDriver.h"
#include "MouseWnd.h"
#include "PathHelpers.h"
#include "StartedProgram.h"
#include "StickyNoteMemo.h"
#include "UndoHistory.h"
#include "VextrumApp.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

const char kQuestion[] = "手書きメモを作成しますか？";

std::string OwnPath()
{
    char path[MAX_PATH] = "";
    GetModuleFileNameA(NULL, path, MAX_PATH);
    return path;
}

std::string OwnFolder()
{
    const std::string path = OwnPath();
    return path.substr(0, path.find_last_of('\\') + 1);
}

// This process is the copy in a program folder.
bool InProgramFolderCopy()
{
    return lstrcmpiA(GetFileTitleOfPath(OwnPath().c_str()), "Vextrum") == 0;
}

// What one WM_COPYDATA brought to a stand-in.
struct Received
{
    long long wParam = -1, dwData = -1;
    unsigned long cbData = 0;
    int fileExisted = 0;
    std::string block; // the bytes of lpData
    std::string memo;  // the memo file as it was when the message came
    MemoHandOver record() const
    {
        MemoHandOver r;
        memset(&r, 0, sizeof r);
        memcpy(&r, block.data(), std::min(block.size(), sizeof r));
        return r;
    }
};

// Everything the stand-in of that file title kept.
std::vector<Received> ReceivedBy(const char* title)
{
    std::vector<Received> all;
    for (int n = 1;; ++n)
    {
        const std::string base = OwnFolder() + title + "-" + std::to_string(n);
        FILE* f = fopen((base + ".txt").c_str(), "rb");
        if (f == NULL)
            break;
        Received r;
        if (fscanf(f, "%lld %lld %lu %d", &r.wParam, &r.dwData, &r.cbData, &r.fileExisted) != 4)
            r = Received();
        fclose(f);
        r.block = TempFolder::ReadFile((base + ".blk").c_str());
        r.memo = TempFolder::ReadFile((base + ".dat").c_str());
        all.push_back(r);
    }
    return all;
}

// The memo files in the data folder.
std::vector<std::string> MemoFiles()
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA(GetDataFolderPath("data\\*.dat"), &fd);
    if (h == INVALID_HANDLE_VALUE)
        return names;
    do
        names.push_back(fd.cFileName);
    while (FindNextFileA(h, &fd));
    FindClose(h);
    return names;
}

// Answers the program's own question and notice boxes (the dialogs with the
// message text control) with one button, and keeps their texts. The tool
// bar, also a dialog of this process, is left alone.
class PromptAnswerer
{
public:
    explicit PromptAnswerer(int answer) : answer_(answer), thread_([this] { Run(); }) {}
    ~PromptAnswerer()
    {
        stop_ = true;
        thread_.join();
    }
    PromptAnswerer(const PromptAnswerer&) = delete;
    PromptAnswerer& operator=(const PromptAnswerer&) = delete;

    std::vector<std::string> Texts()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return texts_;
    }

private:
    static const int kMessageText = 1096;

    struct Search
    {
        DWORD pid;
        HWND skip;
        HWND found;
        static BOOL CALLBACK Visit(HWND hwnd, LPARAM lParam)
        {
            Search* s = reinterpret_cast<Search*>(lParam);
            DWORD pid = 0;
            GetWindowThreadProcessId(hwnd, &pid);
            if (pid == s->pid && hwnd != s->skip && IsWindowVisible(hwnd) && GetDlgItem(hwnd, kMessageText) != NULL)
            {
                s->found = hwnd;
                return FALSE;
            }
            return TRUE;
        }
    };

    void Run()
    {
        HWND last = NULL;
        while (!stop_)
        {
            Search search = {GetCurrentProcessId(), last, NULL};
            EnumWindows(Search::Visit, reinterpret_cast<LPARAM>(&search));
            if (search.found != NULL)
            {
                char text[1024] = "";
                GetDlgItemTextA(search.found, kMessageText, text, sizeof text);
                {
                    std::lock_guard<std::mutex> lock(mutex_);
                    texts_.push_back(text);
                }
                last = search.found;
                PressButton(search.found, answer_);
            }
            Sleep(20);
        }
    }

    int answer_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<std::string> texts_;
    std::thread thread_;
};

bool IsStamp(const std::string& name)
{
    if (name.size() != 12)
        return false;
    for (char c : name)
        if (c < '0' || c > '9')
            return false;
    return true;
}

} // namespace

class StickyNoteMemoTest : public BoardTest
{
protected:
    void SetUp() override
    {
        copy_ = InProgramFolderCopy();
        if (!copy_)
            return;
        if (GetACP() != 932)
            GTEST_SKIP() << "the sticky-note program runs in code page 932 only";
        BoardTest::SetUp();
        held_.Hold(gbJapaneseCodePage, GetACP() == 932);
    }

    void TearDown() override
    {
        if (!copy_)
            return;
        CloseStickyNotePrograms();
        BoardTest::TearDown();
        held_.PutBack();
    }

    // In the test runner: runs the test in a copy of this program in a
    // program folder of its own, on a profile of its own, and answers true.
    // In the copy: false, and the test goes on.
    bool RanInProgramFolder()
    {
        if (copy_)
            return false;
        TempFolder root;
        const std::string program = std::string(root.Path()) + "\\prog";
        const std::string roaming = std::string(root.Path()) + "\\Roaming";
        CreateDirectoryA(program.c_str(), NULL);
        CreateDirectoryA(roaming.c_str(), NULL);
        const std::string receiver = OwnFolder() + "memo_receiver.exe";
        EXPECT_TRUE(CopyFileA(OwnPath().c_str(), (program + "\\Vextrum.exe").c_str(), FALSE));
        EXPECT_TRUE(CopyFileA(receiver.c_str(), (program + "\\Lumidra.exe").c_str(), FALSE));
        EXPECT_TRUE(CopyFileA(receiver.c_str(), (program + "\\OtherNotes.exe").c_str(), FALSE));

        // The profile's data folder with the edition's data files, as the
        // program's first start leaves it.
        const std::string data = roaming + "\\Korvanet";
        CreateDirectoryA(data.c_str(), NULL);
        CreateDirectoryA((data + "\\Vextrum").c_str(), NULL);
        for (const char* pattern : {"Vextrum*.dat", "Vextrum*.dor", "Vextrum*.def", "Vextrum*.ior"})
        {
            WIN32_FIND_DATAA fd;
            HANDLE h = FindFirstFileA((OwnFolder() + pattern).c_str(), &fd);
            if (h == INVALID_HANDLE_VALUE)
                continue;
            do
                CopyFileA((OwnFolder() + fd.cFileName).c_str(), (data + "\\Vextrum\\" + fd.cFileName).c_str(), FALSE);
            while (FindNextFileA(h, &fd));
            FindClose(h);
        }

        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string cmd =
            "\"" + program + "\\Vextrum.exe\" --gtest_filter=" + info->test_suite_name() + "." + info->name();
        ProfileRedirect profile(roaming);
        STARTUPINFOA si = {};
        si.cb = sizeof si;
        si.dwFlags = STARTF_USESTDHANDLES;
        si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        si.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
        si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
        PROCESS_INFORMATION pi = {};
        fflush(stdout);
        if (!StartProgramForTest(NULL, cmd, program.c_str(), pi, 0, &si, true))
        {
            ADD_FAILURE() << "the copy did not start: " << GetLastError();
            return true;
        }
        DWORD code = 1;
        if (WaitForSingleObject(pi.hProcess, 120000) != WAIT_OBJECT_0)
        {
            ADD_FAILURE() << "the copy did not end";
            TerminateProcess(pi.hProcess, 1);
            WaitForSingleObject(pi.hProcess, 5000);
        }
        GetExitCodeProcess(pi.hProcess, &code);
        CloseHandle(pi.hProcess);
        CloseHandle(pi.hThread);
        CloseStickyNotePrograms();
        EXPECT_EQ(0u, code) << "the test failed in its program folder (see its output above)";
        return true;
    }

    // The transparent board (or the whiteboard) with a pen, on the main
    // dialog's start-up.
    void Start(bool whiteboard = false)
    {
        Settings({{"Mode.Transboard", whiteboard ? "0" : "1"}});
        StartMainDialog();
        ASSERT_EQ(whiteboard ? WhiteBoard : TransBoard, GetBoardMode());
        // Drawing: the board shown with the pen.
        PrepareOverlayWindow(ghAnnWnd, 1);
        SetToolType(ToolPen);
    }

    // Writes the stand-in's delay for the next start by the program.
    static void ConfigureLumidra(int delayMs)
    {
        const std::string text = std::to_string(delayMs) + "\n";
        TempFolder::WriteFile((OwnFolder() + "receiver.cfg").c_str(), text);
    }

    // Starts a stand-in of this program folder and waits for its window.
    static bool StartReceiver(const char* file)
    {
        PROCESS_INFORMATION pi = {};
        if (!StartProgramFileForTest(OwnFolder() + file, "0", NULL, pi))
        {
            ADD_FAILURE() << file << " did not start: " << GetLastError();
            return false;
        }
        HWND wnd = WaitForWindowOf(pi.dwProcessId, "Voduvirura", NULL, NULL, false);
        CloseHandle(pi.hProcess);
        CloseHandle(pi.hThread);
        return wnd != NULL;
    }

    // Two strokes on the current page; their bounds.
    static RECT DrawInk(int dx = 0)
    {
        CInkStrokePage* ink = MainInk();
        const int page = GetPageNumber();
        const POINT strokes[][2] = {{{100 + dx, 120}, {400 + dx, 180}}, {{150 + dx, 200}, {300 + dx, 300}}};
        for (const auto& s : strokes)
        {
            ink->AddStroke(page, nullptr, s[0].x, s[0].y, 0, 0, 0, 1, 0);
            ink->AddStroke(page, nullptr, (s[0].x + s[1].x) / 2, (s[0].y + s[1].y) / 2, 1, 0, 0, 1, 0);
            ink->AddStroke(page, nullptr, s[1].x, s[1].y, 0, 1, 0, 1, 0);
        }
        RECT bounds = {0, 0, 0, 0};
        EXPECT_TRUE(ink->GetBounds(page, bounds, 0));
        return bounds;
    }

    // The page file of the current page's ink, as the page file code writes it.
    std::string PageFileNow()
    {
        const CString path = work_ / "expected.dat";
        EXPECT_TRUE(MainInk()->SaveSelectionPage(GetPageNumber(), path));
        return TempFolder::ReadFile(path);
    }

    static bool InkOnPage() { return !MainInk()->IsEmpty(GetPageNumber()); }

    bool copy_ = false;
    HeldValues held_;
};

TEST_F(StickyNoteMemoTest, HandsTheInkOverAndTakesItOffWithOneUndoStep)
{
    if (RanInProgramFolder())
        return;
    ASSERT_TRUE(StartReceiver("Lumidra.exe"));
    Start();
    ASSERT_TRUE(IsWindowVisible(ghAnnWnd));
    const RECT bounds = DrawInk();
    const std::string expected = PageFileNow();
    const int page = GetPageNumber();

    PromptAnswerer boxes(IDOK);
    ExecuteFunction(ghAnnWnd, ID_FN_LABEL, 0, 0);

    EXPECT_EQ(std::vector<std::string>{kQuestion}, boxes.Texts());
    const std::vector<Received> got = ReceivedBy("Lumidra");
    ASSERT_EQ(1u, got.size());
    EXPECT_EQ(2026, got[0].wParam);
    EXPECT_EQ(0, got[0].dwData);
    EXPECT_EQ(284u, got[0].cbData);
    const MemoHandOver r = got[0].record();
    EXPECT_EQ(2026, r.magic);
    EXPECT_EQ(page, r.page);
    EXPECT_EQ(bounds.left, r.left);
    EXPECT_EQ(bounds.top, r.top);
    EXPECT_EQ(bounds.right, r.right);
    EXPECT_EQ(bounds.bottom, r.bottom);
    const std::string path = r.path;
    const std::string folder = std::string(GetDataFolderPath("data\\"));
    ASSERT_EQ(folder, path.substr(0, folder.size()));
    EXPECT_TRUE(IsStamp(path.substr(folder.size(), path.size() - folder.size() - 4))) << path;
    EXPECT_EQ(".dat", path.substr(path.size() - 4));
    EXPECT_EQ(1, got[0].fileExisted) << "the memo file exists when the message comes";
    EXPECT_EQ(expected, got[0].memo) << "the memo file holds the page's strokes";

    // The ink is gone, one undo brings it back; the transparent board in
    // mouse mode.
    EXPECT_FALSE(InkOnPage());
    EXPECT_EQ(TransBoard, GetBoardMode());
    EXPECT_EQ(ToolMouseMode, GetToolType());
    EXPECT_FALSE(IsWindowVisible(ghAnnWnd));
    UndoGroup();
    RECT back = {0, 0, 0, 0};
    ASSERT_TRUE(MainInk()->GetBounds(page, back, 0));
    EXPECT_TRUE(EqualRect(&bounds, &back));
    EXPECT_TRUE(TempFolder::IsFile(path.c_str())) << "the memo file stays with the sticky note";
}

TEST_F(StickyNoteMemoTest, WhiteboardPageGoesOverAndTheBoardBackToTransparent)
{
    if (RanInProgramFolder())
        return;
    ASSERT_TRUE(StartReceiver("Lumidra.exe"));
    Start(true);
    SetPageCount(3);
    SetPageNumber(3);
    const RECT bounds = DrawInk(20);

    PromptAnswerer boxes(IDOK);
    SendInkToStickyNote(ghAnnWnd);

    const std::vector<Received> got = ReceivedBy("Lumidra");
    ASSERT_EQ(1u, got.size());
    const MemoHandOver r = got[0].record();
    EXPECT_EQ(3, r.page);
    EXPECT_EQ(bounds.left, r.left);
    EXPECT_EQ(bounds.bottom, r.bottom);
    EXPECT_EQ(TransBoard, GetBoardMode());
    EXPECT_EQ(0, GetPageNumber());
    EXPECT_EQ(ToolMouseMode, GetToolType());
}

TEST_F(StickyNoteMemoTest, DecliningChangesNothing)
{
    if (RanInProgramFolder())
        return;
    ASSERT_TRUE(StartReceiver("Lumidra.exe"));
    Start();
    DrawInk();

    PromptAnswerer boxes(IDCANCEL);
    SendInkToStickyNote(ghAnnWnd);

    EXPECT_EQ(std::vector<std::string>{kQuestion}, boxes.Texts());
    EXPECT_TRUE(ReceivedBy("Lumidra").empty());
    EXPECT_TRUE(MemoFiles().empty());
    EXPECT_TRUE(InkOnPage());
    EXPECT_EQ(ToolPen, GetToolType());
    EXPECT_TRUE(IsWindowVisible(ghAnnWnd));
}

TEST_F(StickyNoteMemoTest, PageWithoutInkGoesToMouseModeWithoutAQuestion)
{
    if (RanInProgramFolder())
        return;
    ASSERT_TRUE(StartReceiver("Lumidra.exe"));
    Start();

    PromptAnswerer boxes(IDOK);
    SendInkToStickyNote(ghAnnWnd);

    EXPECT_TRUE(boxes.Texts().empty());
    EXPECT_TRUE(ReceivedBy("Lumidra").empty());
    EXPECT_EQ(ToolMouseMode, GetToolType());
    EXPECT_FALSE(IsWindowVisible(ghAnnWnd));
}

TEST_F(StickyNoteMemoTest, ProgramStartedForTheMemoGetsItOnceItsWindowShows)
{
    if (RanInProgramFolder())
        return;
    CVextrumApp app;
    // The window shows after the program's first look (which comes at once,
    // long before a new process can make a window) and well inside its six
    // seconds of looking, leaving the rest for a process start on a loaded
    // machine (over 3.5 s at a load of 60; with a delay of 1.2 s here the
    // window came too late now and then at a load of 37).
    ConfigureLumidra(200);
    Start();
    DrawInk();

    PromptAnswerer boxes(IDOK);
    SendInkToStickyNote(ghAnnWnd);

    EXPECT_EQ(std::vector<std::string>{kQuestion}, boxes.Texts());
    ASSERT_EQ(1u, ReceivedBy("Lumidra").size());
    EXPECT_FALSE(InkOnPage());
    EXPECT_EQ(ToolMouseMode, GetToolType());
}

TEST_F(StickyNoteMemoTest, WindowOfAnotherProgramGetsNothingAndTheInkStays)
{
    if (RanInProgramFolder())
        return;
    CVextrumApp app;
    // A window of the sticky-note class from another program; our own
    // sticky-note program starts but never makes its window.
    ASSERT_TRUE(StartReceiver("OtherNotes.exe"));
    ConfigureLumidra(-1);
    Start();
    DrawInk();

    PromptAnswerer boxes(IDOK);
    SendInkToStickyNote(ghAnnWnd);

    EXPECT_EQ(std::vector<std::string>{kQuestion}, boxes.Texts());
    EXPECT_TRUE(ReceivedBy("OtherNotes").empty());
    EXPECT_TRUE(MemoFiles().empty());
    EXPECT_TRUE(InkOnPage());
    EXPECT_EQ(ToolMouseMode, GetToolType());
}

TEST_F(StickyNoteMemoTest, TwoHandOversLeaveTwoMemoFiles)
{
    if (RanInProgramFolder())
        return;
    ASSERT_TRUE(StartReceiver("Lumidra.exe"));
    Start();
    PromptAnswerer boxes(IDOK);
    std::vector<std::string> expected;
    for (int n = 0; n < 2; ++n)
    {
        SetToolType(ToolPen);
        DrawInk(n * 50);
        expected.push_back(PageFileNow());
        SendInkToStickyNote(ghAnnWnd);
    }

    const std::vector<Received> got = ReceivedBy("Lumidra");
    ASSERT_EQ(2u, got.size());
    const std::string first = got[0].record().path, second = got[1].record().path;
    EXPECT_NE(first, second);
    EXPECT_EQ(2u, MemoFiles().size());
    EXPECT_EQ(expected[0], TempFolder::ReadFile(first.c_str())) << "the second memo kept off the first one's file";
    EXPECT_EQ(expected[1], TempFolder::ReadFile(second.c_str()));
}

TEST_F(StickyNoteMemoTest, MemoThatCannotBeWrittenIsNotHandedOverAndTheInkStays)
{
    if (RanInProgramFolder())
        return;
    ASSERT_TRUE(StartReceiver("Lumidra.exe"));
    Start();
    // A file where the memo folder belongs.
    const CString data = GetDataFolderPath("data");
    RemoveDirectoryA(data);
    TempFolder::WriteFile(data, "not a folder");
    DrawInk();

    PromptAnswerer boxes(IDOK);
    SendInkToStickyNote(ghAnnWnd);

    EXPECT_TRUE(ReceivedBy("Lumidra").empty());
    EXPECT_TRUE(InkOnPage());
    EXPECT_EQ(ToolMouseMode, GetToolType());
    DeleteFileA(data);
}

// The name of a memo file: the stamp while it is free, else the first free
// numbered one; no file that is there is touched.
TEST(ReserveMemoFileTest, TakesTheFirstFreeNameOfTheStamp)
{
    struct Case
    {
        std::vector<const char*> there;
        const char* expected;
    } cases[] = {
        {{}, "261214093015.dat"},
        {{"261214093015.dat"}, "261214093015_2.dat"},
        {{"261214093015.dat", "261214093015_2.dat"}, "261214093015_3.dat"},
        {{"261214093015_2.dat"}, "261214093015.dat"},
    };
    for (const Case& c : cases)
    {
        TempFolder folder;
        for (const char* name : c.there)
            TempFolder::WriteFile(folder / name, name);
        const CString got = ReserveMemoFile(folder.Slashed().c_str(), "261214093015");
        EXPECT_EQ(std::string(folder / c.expected), std::string(got));
        EXPECT_TRUE(TempFolder::IsFile(got));
        for (const char* name : c.there)
            EXPECT_EQ(name, TempFolder::ReadFile(folder / name)) << name;
    }
    TempFolder folder;
    const std::string missing = folder.Slashed() + "missing\\";
    EXPECT_TRUE(ReserveMemoFile(missing.c_str(), "261214093015").IsEmpty());
}
