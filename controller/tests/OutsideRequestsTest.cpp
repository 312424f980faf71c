// A careless or hostile outside program against the running Vextrum.exe:
// requests that name devices and pipes, a picture hand-over whose picture is
// refused with a box, a page beyond the last one a page file can name (from
// the whiteboard and from the transparent board), and a program named like
// the PDF reader in the folder the program was started from. After each the program must answer at once and keep answering, and
// nothing may be lost. The record is filled by byte offsets, as a client
// fills it.
#include <gtest/gtest.h>

#include <windows.h>

#include "../LauncherDialogIds.h"
#include "FolderTree.h"
#include "OwnWindowDriver.h"
#include "ClientRecord.h"
#include "StartedProgram.h"
#include "WaitUntil.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace client_record;
const ULONG_PTR kPictureHandOver = 0x8065;
// How long a refused request and the ping after it may take: generous for
// a loaded machine, far below the stalls these requests caused (a minute for
// a pipe, half a minute for the last page, for ever for a device or a box).
const DWORD kAnswerLimit = 15000;
// Ordinary requests, and the first answers of a program still starting.
const DWORD kStartLimit = 60000;


// The block of a picture hand-over: the placement, then the UTF-16 path.
std::vector<unsigned char> HandOverBlock(int32_t placement, const std::string& path)
{
    std::vector<unsigned char> block(sizeof placement);
    std::memcpy(block.data(), &placement, sizeof placement);
    const int n = MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, NULL, 0);
    std::vector<wchar_t> wide(n > 0 ? n : 1, L'\0');
    MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide.data(), n);
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(wide.data());
    block.insert(block.end(), bytes, bytes + wide.size() * sizeof(wchar_t));
    return block;
}

// A pipe whose server never writes: a reader of it waits for as long as the
// pipe lives. It tells whether anybody opened it.
class SilentPipe
{
public:
    explicit SilentPipe(const std::string& name)
    {
        pipe_ = CreateNamedPipeA(name.c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED, PIPE_TYPE_BYTE | PIPE_WAIT, 1,
                                 4096, 4096, 0, NULL);
        connected_ = CreateEventA(NULL, TRUE, FALSE, NULL);
        overlapped_.hEvent = connected_;
        if (pipe_ != INVALID_HANDLE_VALUE && !ConnectNamedPipe(pipe_, &overlapped_) &&
            GetLastError() == ERROR_PIPE_CONNECTED)
            SetEvent(connected_);
    }
    ~SilentPipe()
    {
        if (pipe_ != INVALID_HANDLE_VALUE)
        {
            CancelIo(pipe_);
            CloseHandle(pipe_);
        }
        CloseHandle(connected_);
    }
    SilentPipe(const SilentPipe&) = delete;
    SilentPipe& operator=(const SilentPipe&) = delete;

    bool Ok() const { return pipe_ != INVALID_HANDLE_VALUE; }
    bool Opened() const { return WaitForSingleObject(connected_, 0) == WAIT_OBJECT_0; }

private:
    HANDLE pipe_ = INVALID_HANDLE_VALUE;
    HANDLE connected_ = NULL;
    OVERLAPPED overlapped_ = {};
};

bool FileThere(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The page files of a work folder, by name, with their sizes.
std::map<std::string, DWORD> PageFiles(const std::string& folder)
{
    std::map<std::string, DWORD> files;
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((folder + "VXT*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE)
        return files;
    do
        files[fd.cFileName] = fd.nFileSizeLow;
    while (FindNextFileA(h, &fd));
    FindClose(h);
    return files;
}

std::string ReadFrom(const std::string& path, size_t offset)
{
    std::string bytes;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr)
        return bytes;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        bytes.append(buf, n);
    std::fclose(f);
    return offset < bytes.size() ? bytes.substr(offset) : std::string();
}

bool CopyCanary(const std::string& folder)
{
    CreateDirectoryA(folder.c_str(), NULL);
    return CopyFileA((TestExeFolder() + "\\vx_canary.exe").c_str(), (folder + "\\Acrobat.exe").c_str(), FALSE) != 0;
}

const char kAppPathsKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Acrobat.exe";

class OutsideRequestsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        root_ = new std::string(std::string(temp) + "vxoutside_" + std::to_string(GetCurrentProcessId()));
        RemoveFolderTree(*root_);
        CreateDirectoryA(root_->c_str(), NULL);
        CreateDirectoryA((*root_ + "\\Roaming").c_str(), NULL);
        // The folder the program is started from holds a program named like
        // the PDF reader, as a downloads folder might.
        canaryPlaced_ = CopyCanary(*root_);
        RegDeleteKeyA(HKEY_CURRENT_USER, kAppPathsKey);
        profile_ = new ProfileRedirect(*root_ + "\\Roaming");
        run_ = new StartedVextrum;
        started_ = StartVextrum(*run_, *root_);
        if (started_)
            WaitUntil("the board", [] {
                HWND box = FindWindowOf(run_->pi.dwProcessId, DIALOG_WINDOW_CLASS, NULL, "Vextrum ", true);
                if (box != NULL && !LongestStaticText(box).empty())
                    PressButton(box, IDOK);
                return (board_ = FindWindowOf(run_->pi.dwProcessId, "VextrumAnnClass", NULL, NULL, false)) != NULL;
            });
    }
    static void TearDownTestSuite()
    {
        if (started_)
            StopVextrum(*run_);
        RegDeleteKeyA(HKEY_CURRENT_USER, kAppPathsKey);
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

    // The answer to a request, or a failure when none came within the limit.
    static bool Send(HWND to, ULONG_PTR code, const void* bytes, DWORD size, LRESULT& answer,
                     DWORD limit = kAnswerLimit)
    {
        COPYDATASTRUCT data = {code, size, const_cast<void*>(bytes)};
        DWORD_PTR result = 0;
        const bool answered =
            SendMessageTimeoutA(to, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_NORMAL, limit, &result) != 0;
        answer = static_cast<LRESULT>(static_cast<int>(result));
        return answered;
    }
    static LRESULT Send(ULONG_PTR code, const ClientRecord& record = ClientRecord())
    {
        LRESULT answer = 0;
        EXPECT_TRUE(Send(run_->main, code, record.bytes.data(), kRecordSize, answer, kStartLimit))
            << "no answer to " << code;
        return answer;
    }
    static LRESULT With(ULONG_PTR code, int32_t arg) { return Send(code, ClientRecord().Int(kArg, arg)); }
    // A request that must be answered at once, within kAnswerLimit.
    static LRESULT AtOnce(ULONG_PTR code, int32_t arg = 0)
    {
        LRESULT answer = 0;
        const ClientRecord record = ClientRecord().Int(kArg, arg);
        EXPECT_TRUE(Send(run_->main, code, record.bytes.data(), kRecordSize, answer)) << "no answer to " << code;
        return answer;
    }
    // The page query as a ping: the program still answers.
    static LRESULT Ping() { return AtOnce(401); }

    static std::string WorkFolder() { return *root_ + "\\Roaming\\Korvanet\\Vextrum\\temp\\"; }
    static std::string ErrorLog() { return TestExeFolder() + "\\Vextrum.LOG"; }

    // A stroke drawn with the pen on the shown board.
    static void DrawStroke(int x, int y)
    {
        DWORD_PTR ignored;
        SendMessageTimeoutA(board_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y), SMTO_NORMAL, kAnswerLimit, &ignored);
        for (int i = 1; i <= 10; ++i)
            SendMessageTimeoutA(board_, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x + 20 * i, y + 10 * i), SMTO_NORMAL,
                                kAnswerLimit, &ignored);
        SendMessageTimeoutA(board_, WM_LBUTTONUP, 0, MAKELPARAM(x + 200, y + 100), SMTO_NORMAL, kAnswerLimit, &ignored);
    }
    static void ShowBoardWithPen()
    {
        ASSERT_EQ(1, Send(201, ClientRecord().Byte(kFlagA, 1)));
        // On the whiteboard: a page move on the transparent board only
        // chooses the page that the whiteboard shows next.
        ASSERT_EQ(1, Send(306, ClientRecord().Int(kArg, 1).Int(kX, 20).Int(kY, 20).Int(kColour, 0x00FFFFFF)));
        ASSERT_EQ(1, Send(308));
        ASSERT_EQ(1, With(700, 0));
    }
    // The right edge of the current page's ink on the screen; 0 without ink.
    static LRESULT InkRight() { return Send(1102); }

    static std::string* root_;
    static ProfileRedirect* profile_;
    static StartedVextrum* run_;
    static bool started_;
    static bool canaryPlaced_;
    static HWND board_;
};

std::string* OutsideRequestsTest::root_ = nullptr;
ProfileRedirect* OutsideRequestsTest::profile_ = nullptr;
StartedVextrum* OutsideRequestsTest::run_ = nullptr;
bool OutsideRequestsTest::started_ = false;
bool OutsideRequestsTest::canaryPlaced_ = false;
HWND OutsideRequestsTest::board_ = NULL;

TEST_F(OutsideRequestsTest, DevicesAndPipesAreRefusedAndNothingIsLost)
{
    ShowBoardWithPen();
    ASSERT_EQ(1, With(400, 1));
    DrawStroke(200, 150);
    const LRESULT page = Ping(), inkRight = InkRight();
    ASSERT_EQ(1, page);
    ASSERT_GT(inkRight, 0) << "no stroke reached the board";
    // The page reaches its file with a page turn there and back.
    ASSERT_EQ(1, With(400, -3));
    ASSERT_EQ(1, With(400, page));
    const std::map<std::string, DWORD> filesBefore = PageFiles(WorkFolder());
    ASSERT_FALSE(filesBefore.empty());

    const std::string pipeName = "\\\\.\\pipe\\vxoutside_" + std::to_string(GetCurrentProcessId());
    SilentPipe pipe(pipeName);
    ASSERT_TRUE(pipe.Ok());
    const std::string picture = *root_ + "\\out.png";
    struct Request
    {
        ULONG_PTR code;
        int kind;
        std::string path;
    } requests[] = {
        {100, 0, "AUX"},                   // document load
        {100, 0, "C:\\work\\nul.vtm"},     // with a folder and an extension
        {100, 1, "CON"},                   // picture load
        {500, 0, "AUX"},                   // tool-bar file, inside the data folder
        {100, 0, pipeName},                // document load from a pipe
        {105, 3, pipeName},                // page picture into a pipe
        {102, 0, pipeName},                // document save into a pipe
        {103, 0, "COM1"},                  // picture insert
        {105, 3, picture + ":hidden"},     // a stream of a file
        {102, 1, "\\\\?\\" + picture},     // a device path
        {100, 0, "\\\\.\\PhysicalDrive0"}, // a raw disk
    };
    const size_t logStart = ReadFrom(ErrorLog(), 0).size();
    for (const Request& r : requests)
    {
        LRESULT answer = 0;
        const ClientRecord record = ClientRecord().Text(r.path).Int(kArg, r.kind);
        EXPECT_TRUE(Send(run_->main, r.code, record.bytes.data(), kRecordSize, answer))
            << "no answer to " << r.code << " " << r.path;
        EXPECT_EQ(1, answer) << r.code << " " << r.path;
        LRESULT pinged = 0;
        const ClientRecord none;
        EXPECT_TRUE(Send(run_->main, 401, none.bytes.data(), kRecordSize, pinged))
            << "no answer after " << r.code << " " << r.path;
        EXPECT_EQ(page, pinged) << r.code << " " << r.path;
    }
    EXPECT_FALSE(pipe.Opened()) << "the pipe was opened";
    EXPECT_FALSE(FileThere(picture));
    // Nothing of the board or of its work folder is gone.
    EXPECT_EQ(page, Ping());
    EXPECT_EQ(inkRight, InkRight());
    EXPECT_EQ(filesBefore, PageFiles(WorkFolder()));
    // Each refusal says so in the error log.
    const std::string log = ReadFrom(ErrorLog(), logStart);
    for (const char* path : {"\"AUX\"", "\"CON\"", "\"COM1\""})
        EXPECT_NE(std::string::npos, log.find(path)) << path << " not in the log:\n" << log;
    EXPECT_NE(std::string::npos, log.find(pipeName)) << log;
}

TEST_F(OutsideRequestsTest, PictureHandOverIsAnsweredBeforeAnyBox)
{
    ASSERT_EQ(1, With(306, 0));
    const LRESULT board = Send(308);
    // A device is no picture file: the hand-over stops, the board stays.
    for (const char* path : {"NUL", "\\\\.\\pipe\\none"})
    {
        const std::vector<unsigned char> block = HandOverBlock(1, path);
        LRESULT answer = 1;
        EXPECT_TRUE(Send(board_, kPictureHandOver, block.data(), static_cast<DWORD>(block.size()), answer)) << path;
        EXPECT_EQ(0, answer) << path;
        EXPECT_EQ(board, Send(308)) << path;
    }

    // A damaged picture is refused with a box; the sender has its answer
    // before the box waits for a user.
    const std::string damaged = *root_ + "\\damaged.png";
    FILE* f = std::fopen(damaged.c_str(), "wb");
    ASSERT_NE(nullptr, f);
    // A PNG header of 4294967295 x 4294967295 pixels.
    const char header[] = "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\xff\xff\xff\xff\xff\xff\xff\xff";
    std::fwrite(header, 1, sizeof header - 1, f);
    std::fclose(f);
    const std::vector<unsigned char> block = HandOverBlock(1, damaged);
    LRESULT answer = 1;
    EXPECT_TRUE(Send(board_, kPictureHandOver, block.data(), static_cast<DWORD>(block.size()), answer))
        << "the sender was held";
    EXPECT_EQ(0, answer);
    HWND box = NULL;
    WaitUntil("the refusal's box", [&] {
        HWND candidate = FindWindowOf(run_->pi.dwProcessId, DIALOG_WINDOW_CLASS, NULL, "Vextrum ", true);
        if (candidate != NULL && LongestStaticText(candidate).find("壊れているか") != std::string::npos)
            box = candidate;
        return box != NULL;
    });
    ASSERT_NE(nullptr, box) << "the refusal was never told";
    PressButton(box, IDOK);
    WaitUntil("the box to close", [&] { return !IsWindow(box); });
    EXPECT_FALSE(IsWindow(box));
    EXPECT_EQ(1, Send(306, ClientRecord().Int(kArg, 0)));
    EXPECT_EQ(0, Send(308));
}

TEST_F(OutsideRequestsTest, PdfReaderStartsOnlyFromWhereItIsRegistered)
{
    ASSERT_TRUE(canaryPlaced_);
    const std::string here = *root_ + "\\started.txt";
    // Not registered: nothing starts; the program asks for the reader's
    // program instead, and a cancelled choice starts nothing either.
    EXPECT_EQ(1, Send(6000, ClientRecord().Text("Pdf")));
    HWND chooser = NULL;
    WaitUntil("the program chooser", [&] {
        HWND d = FindWindowOf(run_->pi.dwProcessId, DIALOG_WINDOW_CLASS, NULL, NULL, true);
        if (d != NULL && GetDlgItem(d, IDC_APP_DRAG_PATH) != NULL)
            chooser = d;
        return chooser != NULL;
    });
    ASSERT_NE(nullptr, chooser) << "the request was not run, or something was started";
    EXPECT_FALSE(FileThere(here)) << "the reader's namesake in the working folder was started";
    PostMessageA(chooser, WM_COMMAND, IDCANCEL, 0);
    WaitUntil("the chooser to close", [&] { return !IsWindow(chooser); });
    EXPECT_FALSE(IsWindow(chooser));
    EXPECT_FALSE(FileThere(here)) << "the reader's namesake in the working folder was started";

    // Registered: the registered copy starts, and only it.
    const std::string installed = *root_ + "\\installed";
    ASSERT_TRUE(CopyCanary(installed));
    HKEY key;
    ASSERT_EQ(ERROR_SUCCESS,
              RegCreateKeyExA(HKEY_CURRENT_USER, kAppPathsKey, 0, NULL, 0, KEY_ALL_ACCESS, NULL, &key, NULL));
    const std::string value = installed + "\\Acrobat.exe";
    RegSetValueExA(key, NULL, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>(value.size() + 1));
    RegCloseKey(key);
    EXPECT_EQ(1, Send(6000, ClientRecord().Text("Pdf")));
    WaitUntil("the registered reader's start", [&] { return FileThere(installed + "\\started.txt"); });
    EXPECT_TRUE(FileThere(installed + "\\started.txt")) << "the registered reader was not started";
    EXPECT_FALSE(FileThere(here)) << "the reader's namesake in the working folder was started";
    RegDeleteKeyA(HKEY_CURRENT_USER, kAppPathsKey);
    // The reader's start put the board into mouse mode; it answers still.
    EXPECT_EQ(1, With(700, 0));
}

// Last in the suite: the page count stays at the limit afterwards.
TEST_F(OutsideRequestsTest, NoPageBeyondTheLastAPageFileCanName)
{
    ShowBoardWithPen();
    ASSERT_EQ(1, With(400, 99999));
    ASSERT_EQ(99999, Ping());
    DrawStroke(300, 200);
    const LRESULT inkRight = InkRight();
    ASSERT_GT(inkRight, 0) << "no stroke reached the board";
    // "Next" on the last page would make page 100000: refused, and at once.
    EXPECT_EQ(1, AtOnce(400, -3));
    EXPECT_EQ(99999, Ping());
    EXPECT_EQ(1, AtOnce(400, 100000));
    EXPECT_EQ(99999, Ping());
    // The ink of the last page is kept when it is left and found again.
    EXPECT_EQ(1, AtOnce(400, -1));
    EXPECT_EQ(1, Ping());
    EXPECT_EQ(1, AtOnce(400, -4));
    EXPECT_EQ(99999, Ping());
    EXPECT_EQ(inkRight, InkRight());
    EXPECT_TRUE(FileThere(WorkFolder() + "VXT99999.DAT"));
    EXPECT_FALSE(FileThere(WorkFolder() + "VXT100000.DAT"));
}

// Pages above 32767 go into the document the program saves and come back
// from it: their numbers were cut to 16 bits, and the program refused the
// whole document it had saved (32768 and up read as below 0, 65537 as page 1).
TEST_F(OutsideRequestsTest, PagesAbove32767GoIntoTheDocumentAndComeBack)
{
    ShowBoardWithPen();
    const std::string doc = *root_ + "\\high pages.vtm";
    const int pages[] = {40000, 65537};
    LRESULT inkRight[2] = {0, 0};
    for (int i = 0; i < 2; ++i)
    {
        ASSERT_EQ(1, With(400, pages[i]));
        ASSERT_EQ(pages[i], Ping());
        DrawStroke(240 + 60 * i, 180);
        inkRight[i] = InkRight();
        ASSERT_GT(inkRight[i], 0) << "no stroke reached page " << pages[i];
    }
    ASSERT_EQ(1, Send(102, ClientRecord().Text(doc).Int(kArg, 0)));
    ASSERT_TRUE(FileThere(doc));
    ASSERT_EQ(1, Send(100, ClientRecord().Text(doc).Int(kArg, 0)));
    EXPECT_EQ(1, Ping()) << "the document did not open";
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_EQ(1, AtOnce(400, pages[i]));
        EXPECT_EQ(pages[i], Ping());
        EXPECT_EQ(inkRight[i], InkRight()) << "page " << pages[i];
    }
}

// "Next page" on the transparent board while the whiteboard is at the last
// page: the page the whiteboard comes back to stays the last, each refusal
// is logged, and ink drawn there afterwards is kept when it is left.
TEST_F(OutsideRequestsTest, TransparentBoardsNextPageStopsAtTheLast)
{
    ShowBoardWithPen();
    ASSERT_EQ(1, With(400, 99999));
    ASSERT_EQ(99999, Ping());
    const size_t logStart = ReadFrom(ErrorLog(), 0).size();
    ASSERT_EQ(1, With(306, 0));
    ASSERT_EQ(0, Send(308));
    for (int turn = 1; turn <= 2; ++turn)
    {
        EXPECT_EQ(1, AtOnce(400, -3)) << "turn " << turn;
        EXPECT_EQ(99999, Ping()) << "turn " << turn;
    }
    const std::string log = ReadFrom(ErrorLog(), logStart);
    EXPECT_NE(std::string::npos, log.find("VextrumMovePage: page 100000 refused")) << log;

    ShowBoardWithPen();
    ASSERT_EQ(99999, Ping());
    // Further right than the ink an earlier test may have left there.
    DrawStroke(420, 260);
    const LRESULT inkRight = InkRight();
    ASSERT_GT(inkRight, 0) << "no stroke reached the board";
    EXPECT_EQ(1, AtOnce(400, -1));
    EXPECT_EQ(1, AtOnce(400, -4));
    EXPECT_EQ(99999, Ping());
    EXPECT_EQ(inkRight, InkRight());
    EXPECT_FALSE(FileThere(WorkFolder() + "VXT100000.DAT"));
    EXPECT_FALSE(FileThere(WorkFolder() + "VXT100001.DAT"));
}

// The page on the board, or a document, that cannot be written (a folder
// stands where the page's or the document's temporary file goes, and the
// system refuses the write as a full disk does): a page move answers 0 and
// leaves the board on its page with its ink, a save answers 0 and leaves the
// earlier document as it was, each with a line in the error log. With the
// way free again both are done and answer 1.
TEST_F(OutsideRequestsTest, PageMoveAndSaveThatCannotBeWrittenAnswerZero)
{
    ShowBoardWithPen();
    ASSERT_EQ(1, With(400, 1));
    ASSERT_EQ(1, Ping());
    DrawStroke(100, 100);
    ASSERT_EQ(1, With(400, 2));
    ASSERT_EQ(1, With(400, 1));
    ASSERT_TRUE(FileThere(WorkFolder() + "VXT00001.DAT"));
    const LRESULT writtenRight = InkRight();
    DrawStroke(500, 300);
    const LRESULT inkRight = InkRight();
    ASSERT_GT(inkRight, writtenRight) << "no stroke reached the board";

    const std::string staging = WorkFolder() + "VXT00001.DAT.tmp";
    ASSERT_TRUE(CreateDirectoryA(staging.c_str(), NULL));
    const size_t logStart = ReadFrom(ErrorLog(), 0).size();
    for (const int32_t page : {2, -3, -1})
    {
        EXPECT_EQ(0, AtOnce(400, page)) << page;
        EXPECT_EQ(1, Ping()) << page;
        EXPECT_EQ(inkRight, InkRight()) << page;
    }
    const std::string log = ReadFrom(ErrorLog(), logStart);
    EXPECT_NE(std::string::npos, log.find("page 1 not saved")) << log;
    ASSERT_TRUE(RemoveDirectoryA(staging.c_str()));
    EXPECT_EQ(1, AtOnce(400, 2));
    EXPECT_EQ(2, Ping());
    EXPECT_EQ(1, AtOnce(400, 1));
    EXPECT_EQ(inkRight, InkRight()) << "the page's file holds the ink";

    const std::string doc = *root_ + "\\kept.vtm", docStaging = doc + ".vxsave";
    const ClientRecord save = ClientRecord().Text(doc).Int(kArg, 0);
    ASSERT_EQ(1, Send(102, save));
    const std::string earlier = ReadFrom(doc, 0);
    ASSERT_FALSE(earlier.empty());
    DrawStroke(200, 400);
    ASSERT_TRUE(CreateDirectoryA(docStaging.c_str(), NULL));
    EXPECT_EQ(0, Send(102, save));
    EXPECT_EQ(earlier, ReadFrom(doc, 0));
    ASSERT_TRUE(RemoveDirectoryA(docStaging.c_str()));
    EXPECT_EQ(1, Send(102, save));
    EXPECT_NE(earlier, ReadFrom(doc, 0));
    EXPECT_FALSE(FileThere(docStaging));
}

// A program of its own, started fresh: its first start is on the transparent
// board, as a client that starts it finds it.
class FreshProgramRequestsTest : public OutsideRequestsTest
{
};

// The requests of a client that puts a picture on page 1, goes to page 32767,
// puts one there, goes back to page 1 and saves, sent to a program on the
// transparent board: its sheet (page 0) is no page of a document, and a move
// there only chooses the whiteboard's page to come back to. Both pictures
// land on the sheet, and no whiteboard page is written. The save wrote the
// document's head alone, answered 1, and the program refused the file. It is
// refused and says so; on the whiteboard the same requests save both pages.
TEST_F(FreshProgramRequestsTest, PicturesSentToTheTransparentBoardMakeNoEmptyDocument)
{
    ASSERT_EQ(0, Send(308)) << "a first start is on the transparent board";
    const std::string picture = TestExeFolder() + "\\Picture\\りんご.png";
    ASSERT_TRUE(FileThere(picture));
    auto insert = [&picture](int x) {
        return Send(103, ClientRecord().Text(picture).Int(kX, x).Int(kY, 100).Int(kWidth, 200).Int(kHeight, 200));
    };
    const std::string doc = *root_ + "\\pictures.vtm";
    const ClientRecord save = ClientRecord().Text(doc).Int(kArg, 0);
    auto requests = [&] {
        EXPECT_EQ(1, insert(100));
        EXPECT_EQ(1, With(400, 32767));
        EXPECT_EQ(32767, Ping());
        EXPECT_EQ(1, insert(400));
        EXPECT_EQ(1, With(400, 1));
        EXPECT_EQ(1, Ping());
    };
    requests();
    const std::map<std::string, DWORD> files = PageFiles(WorkFolder());
    EXPECT_EQ(0u, files.count("VXT00001.DAT"));
    EXPECT_EQ(0u, files.count("VXT32767.DAT"));
    const size_t logStart = ReadFrom(ErrorLog(), 0).size();
    EXPECT_EQ(0, Send(102, save));
    EXPECT_FALSE(FileThere(doc));
    EXPECT_FALSE(FileThere(doc + ".vxsave"));
    const std::string log = ReadFrom(ErrorLog(), logStart);
    EXPECT_NE(std::string::npos, log.find("保存するデータが存在しません。")) << log;

    // On the whiteboard: a block for each of the two pages.
    ASSERT_EQ(1, Send(306, ClientRecord().Int(kArg, 1)));
    ASSERT_EQ(1, Send(308));
    requests();
    ASSERT_EQ(1, Send(102, save));
    const std::string bytes = ReadFrom(doc, 0);
    std::vector<uint32_t> pages;
    for (size_t at = 112; at + 128 <= bytes.size();)
    {
        // The block's size at 16, its page (up to 32767) at 2.
        uint32_t size = 0;
        uint16_t page = 0;
        std::memcpy(&size, &bytes[at + 16], sizeof size);
        std::memcpy(&page, &bytes[at + 2], sizeof page);
        pages.push_back(page);
        if (size < 128)
            break;
        at += size;
    }
    std::sort(pages.begin(), pages.end());
    EXPECT_EQ((std::vector<uint32_t>{1, 32767}), pages);
}

// A device named on the command line: the start document is refused and the
// program starts and answers (the document load waited on the device for
// good).
TEST(OutsideStartTest, DeviceAsTheStartDocumentIsRefused)
{
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    const std::string root = std::string(temp) + "vxoutside_start_" + std::to_string(GetCurrentProcessId());
    RemoveFolderTree(root);
    CreateDirectoryA(root.c_str(), NULL);
    CreateDirectoryA((root + "\\Roaming").c_str(), NULL);
    {
        ProfileRedirect profile(root + "\\Roaming");
        // The copy of the suite above must be gone: a second copy only shows
        // the first one's window and ends.
        WaitUntil("the suite's copy to be gone",
                  [] { return FindWindowA(NULL, "Vextrum ") == NULL && FindWindowA("VextrumAnnClass", NULL) == NULL; });
        StartedVextrum run;
        ASSERT_TRUE(StartProgramFileForTest(TestExeFolder() + "\\Vextrum.exe", "AUX", root.c_str(), run.pi))
            << "Vextrum.exe did not start: " << GetLastError();
        HWND board = NULL;
        const bool shown = WaitUntil("the board", [&] {
            if (run.main == NULL)
                run.main = FindWindowOf(run.pi.dwProcessId, NULL, "Vextrum ", NULL, false);
            HWND box = FindWindowOf(run.pi.dwProcessId, DIALOG_WINDOW_CLASS, NULL, "Vextrum ", true);
            if (box != NULL && !LongestStaticText(box).empty())
                PressButton(box, IDOK);
            return (board = FindWindowOf(run.pi.dwProcessId, "VextrumAnnClass", NULL, NULL, false)) != NULL;
        });
        if (!shown)
            TellWhatProcessShows(run.pi.dwProcessId);
        EXPECT_NE(nullptr, run.main);
        EXPECT_NE(nullptr, board);
        if (run.main != NULL)
        {
            const ClientRecord none;
            COPYDATASTRUCT data = {401, static_cast<DWORD>(kRecordSize), const_cast<unsigned char*>(none.bytes.data())};
            DWORD_PTR page = 0;
            EXPECT_NE(0, SendMessageTimeoutA(run.main, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_NORMAL,
                                             kStartLimit, &page))
                << "the program does not answer";
        }
        StopVextrum(run);
    }
    RemoveFolderTree(root);
}

} // namespace
