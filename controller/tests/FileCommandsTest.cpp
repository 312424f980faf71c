// The whiteboard's document saved and opened from the tool bar, one picture
// file opened onto the page, and the tool bar's layout file by code with the
// pair flag.
#include "CommandsFixture.h"

#include "BadInput.h"
#include "CurrentPage.h"
#include "FileCommands.h"
#include "ScreenPixels.h"
#include "Screenshot.h"
#include "WorkFolders.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// A tool bar with a "Select" button and nothing else.
struct SelectOnlyToolbar : NullToolbarWindow
{
    int PressButtonByName(const char* keyword) override { return strcmp(keyword, "Select") == 0 ? 0 : -1; }
};

void DragInk(std::vector<POINT> path)
{
    SendPointer(WM_LBUTTONDOWN, MK_LBUTTON, path.front());
    for (size_t i = 1; i + 1 < path.size(); ++i)
        SendPointer(WM_MOUSEMOVE, MK_LBUTTON, path[i]);
    SendPointer(WM_LBUTTONUP, 0, path.back());
}

} // namespace

TEST(ToolbarLayoutFileTest, CodesChooseTheFileAndOnlyTheFirstFourSetThePairFlag)
{
    struct Step
    {
        int code;
        const char* file;
        BYTE flagAfter;
    } steps[] = {
        {5, "VextrumPerV1.dat", 0},
        {6, "VextrumPerH2.dat", 0},
        {1, "VextrumPerH2.dat", 1},
        {5, "VextrumPerV2.dat", 1},
        {5, "VextrumPerV2.dat", 1},
        {6, "VextrumPer.dat", 1},
        {4, "VextrumPerV2.dat", 0},
        {3, "VextrumPerV1.dat", 1},
        {2, "VextrumPer.dat", 0},
        {0, nullptr, 0},
        {7, nullptr, 0},
    };
    BYTE flag = 0;
    for (const Step& s : steps)
    {
        const char* file = ToolbarLayoutFile(s.code, flag);
        if (s.file == nullptr)
            EXPECT_EQ(nullptr, file) << s.code;
        else
            EXPECT_STREQ(s.file, file) << s.code;
        EXPECT_EQ(s.flagAfter, flag) << s.code;
    }
}

class FileCommandsTest : public CommandsTest
{
protected:
    void ExpectOpenedPictureShown(const char* transboard);
    SelectOnlyToolbar selectBar_;

    // The whiteboard started, a stroke drawn on it and saved as "doc.vtm" in
    // out: the document the tests open again.
    void SaveDrawnDocument(const TempFolder& out)
    {
        StartOn("0");
        DragInk({{50, 50}, {80, 90}, {110, 130}});
        Prompts().filePath = out / "doc.vtm";
        Command(ID_FN_SAVE_WHITEBOARD);
        ASSERT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(out / "doc.vtm"));
        ASSERT_EQ(CString(out / "doc.vtm"), Roles::Controller().GetDocumentPath());
    }

    // Every file of the work folder with its bytes.
    static std::map<std::string, std::string> WorkFiles()
    {
        std::map<std::string, std::string> files;
        const std::string folder = static_cast<const char*>(gstrWorkFolder);
        WIN32_FIND_DATAA fd;
        HANDLE h = FindFirstFileA((folder + "*").c_str(), &fd);
        if (h == INVALID_HANDLE_VALUE)
            return files;
        do
        {
            if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
                files[fd.cFileName] = ReadBytes(folder + fd.cFileName);
        } while (FindNextFileA(h, &fd));
        FindClose(h);
        return files;
    }

    static std::string ReadBytes(const std::string& path)
    {
        std::string bytes;
        HANDLE f = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                               0, nullptr);
        if (f == INVALID_HANDLE_VALUE)
            return "<unreadable>";
        char chunk[4096];
        DWORD got = 0;
        while (ReadFile(f, chunk, sizeof chunk, &got, nullptr) && got > 0)
            bytes.append(chunk, got);
        CloseHandle(f);
        return bytes;
    }
};

TEST_F(FileCommandsTest, SaveRefusesAnEmptyDocumentAndOtherwiseAsksForTheFileAtOnce)
{
    StartOn("0");
    Command(ID_FN_SAVE_WHITEBOARD);
    EXPECT_EQ(std::vector<std::string>{"保存するデータが存在しません。"}, Prompts().messages);
    EXPECT_EQ(0, Prompts().calls.Count("FileDialog"));

    DragInk({{50, 50}, {80, 90}, {110, 130}});
    TempFolder out;
    // Cancelled: no file, no message.
    Command(ID_FN_SAVE_WHITEBOARD);
    EXPECT_EQ(1, Prompts().calls.Count("FileDialog save"));
    EXPECT_EQ(0, Prompts().calls.Count("ChooseSave"));
    Prompts().filePath = out / "kept.vtm";
    Command(ID_FN_SAVE_WHITEBOARD);
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(out / "kept.vtm"));
    EXPECT_EQ(1u, Prompts().messages.size());
}

TEST_F(FileCommandsTest, OpenBringsTheDocumentOntoTheWhiteboard)
{
    TempFolder out;
    ASSERT_NO_FATAL_FAILURE(SaveDrawnDocument(out));

    // Cancelled: the board is shown again and nothing changes.
    Command(ID_FN_BOARD_MODE, TransBoard);
    Prompts().filePath = "";
    Command(ID_FN_LOAD_WHITEBOARD);
    EXPECT_EQ(TransBoard, GetBoardMode());
    EXPECT_TRUE(IsWindowVisible(ghAnnWnd));

    // Chosen: the document's page on the whiteboard.
    gpPageDataManager->m_pInk->RemoveAllStrokes();
    gpPageDataManager->ResetModified();
    // The board's work is not kept.
    Prompts().saveChoice = 2;
    Prompts().filePath = out / "doc.vtm";
    Command(ID_FN_LOAD_WHITEBOARD);
    EXPECT_EQ(WhiteBoard, GetBoardMode());
    EXPECT_EQ(1, CountLiveStrokes(MainInk(), GetPageNumber()));
    EXPECT_EQ(CString(out / "doc.vtm"), Roles::Controller().GetDocumentPath());
}

// Documents that cannot be read whole (an old one with a stray byte behind its
// head, old ones without a record of a known kind), opened from the tool bar
// over ink not yet saved: refused with the load-failure message, while the
// board's ink, its work files and the document it came from stay as they were.
TEST_F(FileCommandsTest, ADocumentThatCannotBeReadWholeLeavesTheBoardAndItsUnsavedInk)
{
    TempFolder out;
    ASSERT_NO_FATAL_FAILURE(SaveDrawnDocument(out));
    DragInk({{200, 50}, {230, 90}, {260, 130}}); // not saved
    const int page = GetPageNumber();
    ASSERT_EQ(2, CountLiveStrokes(MainInk(), page));
    const auto work = WorkFiles();
    ASSERT_FALSE(work.empty());

    for (const char* name : {"old-head-plus-1-byte.VXT", "old-head-plus-64-zero-bytes.VXT",
                             "old-records-off-their-boundaries.VXT", "old-records-cut-and-retagged.VXT"})
    {
        SCOPED_TRACE(name);
        const std::string path = BadInputPath("documents", name);
        ASSERT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(path.c_str()));
        Prompts().messages.clear();
        Prompts().saveChoice = 2; // the board's work is not saved first
        Prompts().filePath = path.c_str();
        Command(ID_FN_LOAD_WHITEBOARD);
        // One report of the damage to the error log, then the refusal.
        CString refusal;
        refusal.Format("%sはVextrumファイルではありません。", name);
        ASSERT_EQ(2u, Prompts().messages.size());
        EXPECT_EQ(0u, Prompts().messages[0].find("Vextrumエラー AnnFileLoad2 ")) << Prompts().messages[0];
        EXPECT_EQ(std::string(refusal), Prompts().messages[1]);
        EXPECT_EQ(page, GetPageNumber());
        EXPECT_EQ(2, CountLiveStrokes(MainInk(), page));
        EXPECT_EQ(work, WorkFiles());
        EXPECT_EQ(CString(out / "doc.vtm"), Roles::Controller().GetDocumentPath());
    }
}

TEST_F(FileCommandsTest, OpeningAPictureFileAddsItOrNamesTheExtensionItCannotOpen)
{
    StartOn("0");
    TempFolder files;
    TempFolder::WriteFile(files / "notes.txt", "not a picture");
    Prompts().filePath = files / "notes.txt";
    Command(ID_FN_LOAD_IMAGE);
    EXPECT_EQ(std::vector<std::string>{" txt 形式のファイルはイメージファイルとして開くことはできません。"},
              Prompts().messages);
    EXPECT_LE(MainImages()->GetCount(GetPageNumber()), 0);

    Prompts().filePath = MakeBmp("one.bmp").c_str();
    Command(ID_FN_LOAD_IMAGE);
    EXPECT_EQ(1u, Prompts().messages.size());
    EXPECT_EQ(1, MainImages()->GetCount(GetPageNumber()));

    // Cancelled: nothing more.
    Prompts().filePath = "";
    Command(ID_FN_LOAD_IMAGE);
    EXPECT_EQ(1, MainImages()->GetCount(GetPageNumber()));
}

// A picture opened from the tool bar shows at once at the view's top-left
// corner, selected: nothing but the command itself may bring it onto the
// screen, no click or paint of the test's own.
void FileCommandsTest::ExpectOpenedPictureShown(const char* transboard)
{
    // The board shows its page (as a board mode entered says).
    held_.Hold(gbBoardVisible, 1);
    StartOn(transboard);
    RegisterOver(held_, &selectBar_);
    Pump();
    const int page = GetPageNumber();
    // A part of the 40 x 40 picture between its selection handles; the
    // board's layers may shift its colour by a step.
    const RECT middle = {27, 6, 34, 13};
    const int all = 7 * 7;
    const COLORREF colour = RGB(0xE0, 0x80, 0x20);
    auto likePicture = [colour](DWORD red, DWORD green, DWORD blue) {
        return std::abs(static_cast<int>(red) - GetRValue(colour)) <= 4 &&
               std::abs(static_cast<int>(green) - GetGValue(colour)) <= 4 &&
               std::abs(static_cast<int>(blue) - GetBValue(colour)) <= 4;
    };
    auto onScreen = [&] {
        RECT r = middle;
        ::MapWindowPoints(ghAnnWnd, NULL, reinterpret_cast<POINT*>(&r), 2);
        return CountScreenPixels(r, likePicture);
    };
    ASSERT_EQ(0, onScreen());

    Prompts().filePath = MakeBmp("shown.bmp", 40).c_str();
    Command(ID_FN_LOAD_IMAGE);
    ASSERT_EQ(1, MainImages()->GetCount(page));
    CCanvasImage* added = MainImages()->GetImage(page, 0);
    ASSERT_NE(nullptr, added);
    EXPECT_TRUE(added->m_bSelected);
    EXPECT_EQ(0, added->m_rcRect.left);
    EXPECT_EQ(0, added->m_rcRect.top);
    if (GetBoardMode() == WhiteBoard)
    {
        // Before any message is handled the whiteboard's window holds it; the
        // display shows it once the window's pixels reach it.
        HDC dc = ::GetDC(ghAnnWnd);
        int drawn = 0;
        for (int y = middle.top; y < middle.bottom; ++y)
            for (int x = middle.left; x < middle.right; ++x)
            {
                const COLORREF c = ::GetPixel(dc, x, y);
                drawn += likePicture(GetRValue(c), GetGValue(c), GetBValue(c)) ? 1 : 0;
            }
        ::ReleaseDC(ghAnnWnd, dc);
        EXPECT_EQ(all, drawn);
    }
    // The transparent board lets what lies under it paint first, then itself.
    EXPECT_TRUE(PumpMessagesUntil([&] { return onScreen() == all; }, kStateWaitMs, "the opened picture on the screen"));
    SaveScreenshot(std::string("opened-picture-") + transboard + ".bmp");
}

TEST_F(FileCommandsTest, AnOpenedPictureIsDrawnAtOnceSelectedOnTheWhiteboard)
{
    ExpectOpenedPictureShown("0");
}

TEST_F(FileCommandsTest, AnOpenedPictureIsDrawnSelectedOnTheTransparentBoard)
{
    ExpectOpenedPictureShown("1");
}

// A document that is there but that the program's file names cannot reach (a
// path too long, a name outside the code page) is not called missing: the box
// says it cannot be opened and why. A missing one is still missing.
TEST_F(FileCommandsTest, ADocumentThatIsThereButOutOfReachIsNotCalledMissing)
{
    TempFolder out;
    ASSERT_NO_FATAL_FAILURE(SaveDrawnDocument(out));

    auto wide = [](const char* text) {
        std::wstring w(MAX_PATH * 4, L'\0');
        w.resize(static_cast<size_t>(::MultiByteToWideChar(CP_ACP, 0, text, -1, &w[0], MAX_PATH * 4)) - 1);
        return w;
    };
    auto ansi = [](const std::wstring& text) {
        std::string a(text.size() * 2 + 1, '\0');
        a.resize(static_cast<size_t>(
                     ::WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, &a[0], static_cast<int>(a.size()), NULL, NULL)) -
                 1);
        return a;
    };
    const std::wstring source = L"\\\\?\\" + wide(out / "doc.vtm");
    // Copies of the document where only the wide names reach.
    std::wstring deep = wide(out.Path());
    for (int i = 0; i < 5; ++i)
    {
        deep += L"\\folder-with-a-long-name-to-pass-the-limit-of-paths-" + std::to_wstring(i);
        ASSERT_TRUE(::CreateDirectoryW((L"\\\\?\\" + deep).c_str(), NULL));
    }
    const std::wstring longPath = deep + L"\\doc.vtm";
    const std::wstring foreign = wide(out.Path()) + L"\\\uD55C\uAE00.vtm";
    for (const std::wstring& copy : {longPath, foreign})
        ASSERT_TRUE(::CopyFileW(source.c_str(), (L"\\\\?\\" + copy).c_str(), FALSE));
    ASSERT_GT(longPath.size(), static_cast<size_t>(MAX_PATH));

    struct Case
    {
        std::string path;
        std::string message;
    } cases[] = {
        {ansi(longPath),
         "指定されたVextrumファイル(" + ansi(longPath) + ")を開けません。\nパスが長すぎます（259文字まで）。"},
        {ansi(foreign), "指定されたVextrumファイル(" + ansi(foreign) +
                            ")を開けません。\nファイル名に日本語の文字コードで表せない文字が含まれています。"},
        {std::string(out / "gone.vtm"), "指定されたVextrumファイル(" + std::string(out / "gone.vtm") + ")が見つかりません。"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        Prompts().messages.clear();
        Prompts().saveChoice = 2;
        Prompts().filePath = c.path.c_str();
        Command(ID_FN_LOAD_WHITEBOARD);
        EXPECT_EQ(std::vector<std::string>{c.message}, Prompts().messages);
        EXPECT_EQ(1, CountLiveStrokes(MainInk(), GetPageNumber())) << "the board stays as it was";
    }
    for (const std::wstring& copy : {longPath, foreign})
        ::DeleteFileW((L"\\\\?\\" + copy).c_str());
    for (int i = 4; i >= 0; --i)
    {
        ::RemoveDirectoryW((L"\\\\?\\" + deep).c_str());
        deep.resize(deep.rfind(L'\\'));
    }
}
