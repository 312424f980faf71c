// An outside program driving the running Vextrum.exe: it finds the window
// "Vextrum " and sends WM_COPYDATA requests as any client would. The record
// is filled here by byte offsets, not through the program's own header, so
// that a layout mistake in either shows up as a wrong answer.
#include <gtest/gtest.h>

#include <windows.h>

#include <tlhelp32.h>

#include "FolderTree.h"
#include "OwnWindowDriver.h"
#include "ClientRecord.h"
#include "StartedProgram.h"
#include "WaitUntil.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace client_record;


std::string NewClientRoot()
{
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    const std::string root = std::string(temp) + "vxclient_" + std::to_string(GetCurrentProcessId());
    RemoveFolderTree(root);
    CreateDirectoryA(root.c_str(), NULL);
    CreateDirectoryA((root + "\\Roaming").c_str(), NULL);
    return root;
}

// Processes running now, by id.
std::vector<DWORD> ProcessIds()
{
    std::vector<DWORD> ids;
    HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snap, &entry); more; more = Process32Next(snap, &entry))
        ids.push_back(entry.th32ProcessID);
    CloseHandle(snap);
    return ids;
}

class AutomationClientTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        root_ = new std::string(NewClientRoot());
        profile_ = new ProfileRedirect(*root_ + "\\Roaming");
        run_ = new StartedVextrum;
        started_ = StartVextrum(*run_, *root_);
        if (started_)
            board_ = AwaitBoard(*run_);
    }
    static void TearDownTestSuite()
    {
        if (started_)
            StopVextrum(*run_);
        delete run_;
        delete profile_;
        RemoveFolderTree(*root_);
        delete root_;
    }
    void SetUp() override
    {
        ASSERT_TRUE(started_);
        ASSERT_NE(nullptr, board_);
    }

    // The board, shown or not; boxes of the start are answered.
    static HWND AwaitBoard(StartedVextrum& run)
    {
        HWND board = NULL;
        WaitUntil("the board", [&] {
            HWND box = FindWindowOf(run.pi.dwProcessId, "#32770", NULL, "Vextrum ", true);
            if (box != NULL && !LongestStaticText(box).empty())
                PressButton(box, IDOK);
            return (board = FindWindowOf(run.pi.dwProcessId, "VextrumAnnClass", NULL, NULL, false)) != NULL;
        });
        return board;
    }

    // A request as an outside program sends it; size is what cbData says.
    static LRESULT Send(HWND to, ULONG_PTR code, const ClientRecord& record = ClientRecord(), DWORD size = kRecordSize)
    {
        COPYDATASTRUCT data = {code, size, const_cast<unsigned char*>(record.bytes.data())};
        DWORD_PTR answer = 0xDEAD;
        if (SendMessageTimeoutA(to, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_NORMAL, 60000, &answer) == 0)
            ADD_FAILURE() << "no answer to code " << code;
        return static_cast<LRESULT>(static_cast<int>(answer));
    }
    static LRESULT Send(ULONG_PTR code, const ClientRecord& record = ClientRecord(), DWORD size = kRecordSize)
    {
        return Send(run_->main, code, record, size);
    }
    static LRESULT With(ULONG_PTR code, int32_t arg) { return Send(code, ClientRecord().Int(kArg, arg)); }

    // Waits until code answers want; the last answer.
    static LRESULT AwaitAnswer(ULONG_PTR code, LRESULT want)
    {
        LRESULT got = 0;
        WaitUntil("the program's answer", [&] { return (got = Send(code)) == want; });
        return got;
    }

    static std::string* root_;
    static ProfileRedirect* profile_;
    static StartedVextrum* run_;
    static bool started_;
    static HWND board_;
};

std::string* AutomationClientTest::root_ = nullptr;
ProfileRedirect* AutomationClientTest::profile_ = nullptr;
StartedVextrum* AutomationClientTest::run_ = nullptr;
bool AutomationClientTest::started_ = false;
HWND AutomationClientTest::board_ = NULL;

TEST_F(AutomationClientTest, UnknownCodesAnswerOneAndPasteAnswersZero)
{
    for (ULONG_PTR code : {107u, 199u, 203u, 309u, 6001u, 0x8066u})
        EXPECT_EQ(1, Send(code)) << code;
    EXPECT_EQ(0, Send(5000));
    // The board hands on every code it does not answer itself.
    EXPECT_EQ(1, Send(board_, 107));
    EXPECT_EQ(0, Send(board_, 5000));
}

TEST_F(AutomationClientTest, ScratchValueAndRefusedBlocksThatChangeNothing)
{
    EXPECT_EQ(1, With(952, 4711));
    EXPECT_EQ(4711, Send(951));
    EXPECT_EQ(4711, Send(board_, 951));
    // A block shorter than the record is refused, whatever it holds.
    EXPECT_EQ(1, Send(952, ClientRecord().Int(kArg, 99), 32));
    EXPECT_EQ(1, Send(951, ClientRecord(), kRecordSize - 1));
    // A text with no end inside its 512 bytes is refused.
    ClientRecord unterminated;
    unterminated.Int(kArg, 99);
    std::memset(&unterminated.bytes[kText], 'x', kTextSize);
    EXPECT_EQ(1, Send(952, unterminated));
    EXPECT_EQ(4711, Send(951));
}

TEST_F(AutomationClientTest, RequestsInBlocksOfSeveralMegabytesAreAnswered)
{
    // The record is read from the block's start, whatever follows it.
    ClientRecord big;
    int32_t value = 5150;
    for (size_t size : {size_t{1000000}, size_t{4} << 20, size_t{12} << 20})
    {
        SCOPED_TRACE(size);
        big.bytes.resize(size, 0x5A);
        big.Int(kArg, ++value);
        EXPECT_EQ(1, Send(952, big, static_cast<DWORD>(size)));
        EXPECT_EQ(value, Send(board_, 951, big, static_cast<DWORD>(size)));
    }
    EXPECT_EQ(value, Send(951));
}

TEST_F(AutomationClientTest, DrawingAreaIsSetAndReadBackAndMovesTheBoard)
{
    ClientRecord rect;
    rect.Int(kX, 100).Int(kY, 50).Int(kWidth, 800).Int(kHeight, 600);
    EXPECT_EQ(1, Send(200, rect));
    EXPECT_EQ(100, Send(302));
    EXPECT_EQ(50, Send(303));
    EXPECT_EQ(800, Send(304));
    EXPECT_EQ(600, Send(305));
    RECT seen;
    ASSERT_TRUE(GetWindowRect(board_, &seen));
    EXPECT_EQ(100, seen.left);
    EXPECT_EQ(50, seen.top);
    EXPECT_EQ(900, seen.right);
    EXPECT_EQ(650, seen.bottom);
    // An area without width is refused and the old one kept.
    EXPECT_EQ(1, Send(200, ClientRecord().Int(kX, 5).Int(kY, 5).Int(kWidth, 0).Int(kHeight, 600)));
    EXPECT_EQ(100, Send(302));
    EXPECT_EQ(800, Send(304));
}

TEST_F(AutomationClientTest, BoardKindsAreSetAndRead)
{
    EXPECT_EQ(1, Send(306, ClientRecord().Int(kArg, 1).Int(kX, 20).Int(kY, 0).Int(kColour, 0x00FFFFFF)));
    EXPECT_EQ(1, Send(308));
    EXPECT_EQ(1, With(306, 0));
    EXPECT_EQ(0, Send(308));
    // An unknown kind leaves the board alone.
    EXPECT_EQ(1, With(306, 7));
    EXPECT_EQ(0, Send(308));
}

TEST_F(AutomationClientTest, PageMovesOfEveryKind)
{
    EXPECT_EQ(1, With(400, 1));
    ASSERT_EQ(1, Send(401));
    struct Move
    {
        int target, page;
    } moves[] = {{-3, 2}, {-3, 3}, {-1, 1},        {-2, 1},
                 {-4, 3}, {-2, 2}, {5, 5},         {-4, 5}, // the page count grew to 5
                 {0, 5},  {-5, 5}, {100000000, 5}, {-1, 1}};
    for (const Move& m : moves)
    {
        EXPECT_EQ(1, With(400, m.target)) << m.target;
        EXPECT_EQ(m.page, Send(401)) << m.target;
    }
}

TEST_F(AutomationClientTest, ToolsAreSetAndReadBack)
{
    struct Tool
    {
        int kind, number;
    } tools[] = {{1, 1}, {2, 2}, {4, 4}, {0, 0}};
    for (const Tool& t : tools)
    {
        EXPECT_EQ(1, With(700, t.kind)) << t.kind;
        EXPECT_EQ(t.number, Send(707)) << t.kind;
    }
}

TEST_F(AutomationClientTest, PenRequestsOutsideTheirRangesAreRefused)
{
    EXPECT_EQ(1, With(603, 2));
    const LRESULT pen = Send(607);
    EXPECT_EQ(1, With(603, 30));
    EXPECT_EQ(1, With(603, -1));
    EXPECT_EQ(pen, Send(607));
    EXPECT_EQ(1, With(604, -3));
    EXPECT_EQ(1, With(604, 99));
    EXPECT_EQ(1, Send(605, ClientRecord().Int(kArg, -31).Int(kArg2, 21)));
    EXPECT_EQ(1, With(606, 0));
    EXPECT_EQ(1, With(606, 500));
    EXPECT_EQ(pen, Send(607));
}

TEST_F(AutomationClientTest, DeviceMenuRunsAfterItsAnswerAndDropsWhatItMustNot)
{
    ASSERT_EQ(1, With(306, 0));
    ASSERT_EQ(0, Send(308));
    // Trailing blanks go; the function follows the answer.
    EXPECT_EQ(1, Send(6000, ClientRecord().Text("WhiteBoard  \t ")));
    EXPECT_EQ(1, AwaitAnswer(308, 1));
    // The whiteboard key on the whiteboard goes back.
    EXPECT_EQ(1, Send(6000, ClientRecord().Text("WhiteBoard")));
    EXPECT_EQ(0, AwaitAnswer(308, 0));

    // A function that opens a dialog runs after the sender has its answer:
    // the send returns while the dialog is still to come.
    EXPECT_EQ(1, Send(6000, ClientRecord().Text("Clear")));
    HWND dialog = WaitForWindowOf(run_->pi.dwProcessId, DIALOG_WINDOW_CLASS, "クリア", NULL, true);
    ASSERT_NE(nullptr, dialog) << "the clear choice never opened";
    PressButton(dialog, IDCANCEL);
    WaitUntil("the dialog to close", [&] { return !IsWindow(dialog); });
    EXPECT_FALSE(IsWindow(dialog));

    // An unknown keyword and the start of a registered program do nothing.
    const std::vector<DWORD> before = ProcessIds();
    EXPECT_EQ(1, Send(6000, ClientRecord().Text("NoSuchFunction")));
    EXPECT_EQ(1, Send(6000, ClientRecord().Text("app3")));
    EXPECT_EQ(1, Send(6000, ClientRecord().Text("APP1 ")));
    Sleep(1000);
    EXPECT_EQ(0, Send(308));
    for (DWORD id : ProcessIds())
    {
        bool known = false;
        for (DWORD old : before)
            known = known || old == id;
        if (!known)
        {
            HANDLE p = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
            char name[MAX_PATH] = "";
            DWORD size = MAX_PATH;
            if (p != NULL)
            {
                QueryFullProcessImageNameA(p, 0, name, &size);
                CloseHandle(p);
            }
            // Wine's own helpers may come and go; a program of the suite's
            // registered list may not.
            const std::string image = name;
            EXPECT_NE(std::string::npos, image.find("\\windows\\")) << "started: " << image;
        }
    }
}

TEST_F(AutomationClientTest, ToolbarFilesOutsideTheDataFolderAreRefused)
{
    HWND bar = FindWindowOf(run_->pi.dwProcessId, "#32770", "", NULL, false);
    RECT before = {};
    if (bar != NULL)
        GetWindowRect(bar, &before);
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    for (const std::string& name : {std::string(temp) + "Other.tbr", std::string("..\\..\\Other.tbr"),
                                    std::string("\\\\server\\share\\Other.tbr"), std::string("C:Other.tbr")})
        EXPECT_EQ(1, Send(500, ClientRecord().Text(name))) << name;
    EXPECT_TRUE(IsWindow(run_->main));
    if (bar != NULL)
    {
        RECT after = {};
        GetWindowRect(bar, &after);
        EXPECT_TRUE(EqualRect(&before, &after));
    }
}

TEST_F(AutomationClientTest, BoardAndToolbarShownAndHiddenAsAsked)
{
    EXPECT_EQ(1, Send(201, ClientRecord().Byte(kFlagA, 1)));
    EXPECT_EQ(1, Send(901));
    EXPECT_TRUE(IsWindowVisible(board_));
    EXPECT_EQ(1, Send(201, ClientRecord().Byte(kFlagA, 0)));
    EXPECT_EQ(0, Send(901));
    EXPECT_FALSE(IsWindowVisible(board_));
    EXPECT_EQ(1, Send(503, ClientRecord().Byte(kFlagA, 0)));
    EXPECT_EQ(0, Send(504));
    EXPECT_EQ(1, Send(503, ClientRecord().Byte(kFlagA, 1)));
    EXPECT_NE(0, Send(504));
    // No slide show runs; the zoom effect answers once it is drawn.
    EXPECT_EQ(0, Send(950));
    EXPECT_EQ(1, Send(902, ClientRecord().Int(kArg, 0).Int(kArg2, 1)));
}

TEST_F(AutomationClientTest, DocumentSavedClearedAndLoadedAgain)
{
    // On the whiteboard: a page move on the transparent board only chooses
    // the page that the whiteboard shows next.
    ASSERT_EQ(1, Send(306, ClientRecord().Int(kArg, 1).Int(kX, 20).Int(kY, 20).Int(kColour, 0x00FFFFFF)));
    ASSERT_EQ(1, Send(308));
    ASSERT_EQ(1, With(400, 1));
    ASSERT_EQ(1, With(400, 3)); // pages 1 to 3
    const std::string document = *root_ + "\\three.vtm";
    ClientRecord save;
    save.Text(document).Int(kArg, 0);
    EXPECT_EQ(1, Send(102, save));
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(document.c_str()));
    // A new document has one page.
    EXPECT_EQ(1, With(402, 0));
    EXPECT_EQ(1, With(400, -4));
    EXPECT_EQ(1, Send(401));
    // Loading brings the three pages back.
    EXPECT_EQ(1, Send(100, ClientRecord().Text(document).Int(kArg, 0)));
    EXPECT_EQ(1, With(400, -4));
    EXPECT_EQ(3, Send(401));
    EXPECT_EQ(1, With(400, 1));
    EXPECT_EQ(1, With(306, 0));
}

// The header of a PNG or BMP file: its format and size.
struct PictureSeen
{
    std::string format;
    long width = 0, height = 0;
};

PictureSeen ReadPictureHeader(const std::string& path)
{
    PictureSeen seen;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr)
        return seen;
    unsigned char h[32] = {};
    const size_t got = std::fread(h, 1, sizeof h, f);
    std::fclose(f);
    if (got >= 24 && h[0] == 0x89 && h[1] == 'P' && h[2] == 'N' && h[3] == 'G')
    {
        seen.format = "png";
        seen.width = (h[16] << 24) | (h[17] << 16) | (h[18] << 8) | h[19];
        seen.height = (h[20] << 24) | (h[21] << 16) | (h[22] << 8) | h[23];
    }
    else if (got >= 26 && h[0] == 'B' && h[1] == 'M')
    {
        seen.format = "bmp";
        seen.width = static_cast<int32_t>(h[18] | (h[19] << 8) | (h[20] << 16) | (h[21] << 24));
        const int32_t height = static_cast<int32_t>(h[22] | (h[23] << 8) | (h[24] << 16) | (h[25] << 24));
        seen.height = height < 0 ? -height : height;
    }
    else if (got >= 3 && h[0] == 0xFF && h[1] == 0xD8)
        seen.format = "jpeg";
    return seen;
}

TEST_F(AutomationClientTest, PagePictureHasTheAskedSizeAndFormat)
{
    const std::string png = *root_ + "\\page.png", bmp = *root_ + "\\page.bmp", jpg = *root_ + "\\page.jpg";
    ClientRecord r;
    r.Int(kX, 10).Int(kY, 20).Int(kWidth, 200).Int(kHeight, 120);
    EXPECT_EQ(1, Send(105, r.Int(kArg, 3).Text(png)));
    EXPECT_EQ(1, Send(105, r.Int(kArg, 1).Text(bmp)));
    EXPECT_EQ(1, Send(105, r.Int(kArg, 2).Text(jpg)));
    PictureSeen seen = ReadPictureHeader(png);
    EXPECT_EQ("png", seen.format);
    EXPECT_EQ(200, seen.width);
    EXPECT_EQ(120, seen.height);
    seen = ReadPictureHeader(bmp);
    EXPECT_EQ("bmp", seen.format);
    EXPECT_EQ(200, seen.width);
    EXPECT_EQ(120, seen.height);
    EXPECT_EQ("jpeg", ReadPictureHeader(jpg).format);
    // A picture loaded onto the page comes with the select tool.
    ASSERT_EQ(1, With(700, 0));
    EXPECT_EQ(1, Send(100, ClientRecord().Text(bmp).Int(kArg, 1)));
    EXPECT_EQ(2, Send(707));
    EXPECT_EQ(1, With(700, 0));
    // An unknown kind writes nothing.
    const std::string none = *root_ + "\\none.png";
    EXPECT_EQ(1, Send(105, r.Int(kArg, 4).Text(none)));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(none.c_str()));
}

TEST_F(AutomationClientTest, PageRectangleBeforeAndAfterAMetafileCopy)
{
    ASSERT_EQ(1, With(400, -3)); // a new, empty page
    for (ULONG_PTR code : {1100u, 1101u, 1102u, 1103u})
        EXPECT_EQ(0, Send(code)) << code;
    // A stroke drawn on the shown board with the pen.
    ClientRecord area;
    ASSERT_EQ(1, Send(200, area.Int(kX, 0).Int(kY, 0).Int(kWidth, 800).Int(kHeight, 600)));
    ASSERT_EQ(1, Send(201, ClientRecord().Byte(kFlagA, 1)));
    ASSERT_EQ(1, With(700, 0));
    DWORD_PTR ignored;
    SendMessageTimeoutA(board_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(200, 150), SMTO_NORMAL, 60000, &ignored);
    for (int i = 1; i <= 10; ++i)
        SendMessageTimeoutA(board_, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(200 + 20 * i, 150 + 10 * i), SMTO_NORMAL, 60000,
                            &ignored);
    SendMessageTimeoutA(board_, WM_LBUTTONUP, 0, MAKELPARAM(400, 250), SMTO_NORMAL, 60000, &ignored);
    const LRESULT left = Send(1100), top = Send(1101), right = Send(1102), bottom = Send(1103);
    std::printf("ink rectangle before the copy: %ld %ld %ld %ld\n", (long)left, (long)top, (long)right, (long)bottom);
    ASSERT_GT(right, 0) << "no stroke reached the board";
    // The ink with the copy margins around it.
    EXPECT_LE(left, 200);
    EXPECT_GE(right, 400);
    EXPECT_LE(top, 150);
    EXPECT_GE(bottom, 250);

    // After the copy the codes give the metafile's own bounds, without
    // margins and with the last row and column inside.
    ASSERT_EQ(1, With(106, 5));
    const LRESULT copyLeft = Send(1100), copyTop = Send(1101), copyRight = Send(1102), copyBottom = Send(1103);
    std::printf("after the copy: %ld %ld %ld %ld\n", (long)copyLeft, (long)copyTop, (long)copyRight, (long)copyBottom);
    EXPECT_GE(copyLeft, left);
    EXPECT_LE(copyRight, right);
    EXPECT_GE(copyLeft, 190);
    EXPECT_LE(copyRight, 410);
    EXPECT_LT(copyTop, copyBottom);
    // The stored rectangle stays, also on a page without ink.
    ASSERT_EQ(1, With(400, -3));
    EXPECT_EQ(copyLeft, Send(1100));
    EXPECT_EQ(1, Send(201, ClientRecord().Byte(kFlagA, 0)));
}

// The embedded run: after the take-over the exit request ends the program
// without any box.
TEST(AutomationClientExitTest, ExitAfterInitClosesWithoutABox)
{
    const std::string root = NewClientRoot() + "_exit";
    RemoveFolderTree(root);
    CreateDirectoryA(root.c_str(), NULL);
    CreateDirectoryA((root + "\\Roaming").c_str(), NULL);
    {
        ProfileRedirect profile(root + "\\Roaming");
        // The copy of the other tests must be gone: a second copy only shows
        // the first one's window and ends.
        WaitUntil("the other tests' copy to be gone",
                  [] { return FindWindowA(NULL, "Vextrum ") == NULL && FindWindowA("VextrumAnnClass", NULL) == NULL; });
        StartedVextrum run;
        bool started = StartVextrum(run, root);
        if (!started)
        {
            Sleep(1000);
            started = StartVextrum(run, root);
        }
        ASSERT_TRUE(started);
        HWND main = run.main;
        COPYDATASTRUCT data = {1, static_cast<DWORD>(kRecordSize), nullptr};
        ClientRecord record;
        data.lpData = record.bytes.data();
        DWORD_PTR answer = 0;
        ASSERT_NE(
            0, SendMessageTimeoutA(main, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_NORMAL, 60000, &answer));
        EXPECT_EQ(1u, answer);
        data.dwData = 2;
        ASSERT_NE(
            0, SendMessageTimeoutA(main, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_NORMAL, 60000, &answer));
        EXPECT_EQ(1u, answer);
        bool boxSeen = false, ended = false;
        WaitUntil("the program to end", [&] {
            ended = WaitForSingleObject(run.pi.hProcess, 50) == WAIT_OBJECT_0;
            boxSeen = boxSeen || FindCloseQuestion(run.pi.dwProcessId) != NULL ||
                      FindWindowOf(run.pi.dwProcessId, "#32770", NULL, "Vextrum ", true) != NULL;
            return ended;
        });
        EXPECT_TRUE(ended);
        EXPECT_FALSE(boxSeen);
        if (!ended)
            StopVextrum(run);
        else
        {
            CloseHandle(run.pi.hProcess);
            CloseHandle(run.pi.hThread);
            CloseStickyNotePrograms();
        }
    }
    RemoveFolderTree(root);
}

} // namespace
