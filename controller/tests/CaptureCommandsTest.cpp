// The capture series over a pictures folder of the test's own (what a new
// series deletes, the log it keeps and the span appended at its end), the
// capture of a chosen window and of its client area, the capture settings,
// the desktop saved for the signature program, the signature program's
// start and new document, and the drawing-area choice.
#include "CommandsFixture.h"

#include "AppGlobals.h"
#include "CaptureSeries.h"
#include "CapturedImageAction.h"
#include "Countdown.h"
#include "HeldValues.h"
#include "MainDialogToolbar.h"
#include "DibHelpers.h"
#include "DisplaySelection.h"
#include "PathHelpers.h"
#include "ProgramLaunchers.h"
#include "RegionWindow.h"

#include <fstream>
#include <sstream>

namespace {

std::vector<std::string> LinesOf(const CString& path)
{
    std::vector<std::string> lines;
    std::ifstream in(static_cast<const char*>(path));
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

bool Exists(const CString& path)
{
    return ::GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

// The shell's start calls the signature command made.
std::vector<std::string> gStarted;
HINSTANCE WINAPI RecordShellStart(HWND, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR, INT)
{
    gStarted.push_back(std::string(verb) + "|" + file + "|" + (parameters != nullptr ? parameters : ""));
    return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(33));
}

// The captured-picture choice: counted, the picture left on the clipboard.
int gChoicesAsked = 0;
int KeepCapturedPicture(bool, bool*)
{
    ++gChoicesAsked;
    return CAPTURED_KEEP_ON_CLIPBOARD;
}

// The size of the picture on the clipboard; 0 x 0 without one.
SIZE ClipboardPictureSize()
{
    SIZE size = {0, 0};
    HGLOBAL dib = CopyClipboardDib();
    if (dib != nullptr)
    {
        const void* header = ::GlobalLock(dib);
        size.cx = GetDibWidth(header);
        size.cy = std::abs(GetDibHeight(header));
        ::GlobalUnlock(dib);
    }
    FreeClipboardDibCopy();
    return size;
}

// A window of the test's own for the window captures.
HWND MakeTargetWindow()
{
    return ::CreateWindowA("STATIC", "target", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 120, 300, 200, NULL, NULL,
                           ::GetModuleHandleA(NULL), NULL);
}

} // namespace

class CaptureCommandsTest : public CommandsTest
{
protected:
    void SetUp() override
    {
        CommandsTest::SetUp();
        // The program knows its displays from start-up on.
        EnumerateMonitors();
        IniWriteString("Thumb", "GraphicsFolder", pictures_.Path());
    }

    CString Picture(const char* name) const { return pictures_ / name; }
    CString Log() const { return CaptureSeriesLogPath(pictures_.Path()); }
};

TEST_F(CaptureCommandsTest, SeriesSavesNamedPicturesAndListsThemInItsLog)
{
    StartOn("0");
    Command(ID_FN_CAPTURE_SAVE_JPG);
    Command(ID_FN_CAPTURE_SAVE_JPG);
    const std::vector<std::string> lines = LinesOf(Log());
    ASSERT_EQ(3u, lines.size()) << (Prompts().messages.empty() ? "" : Prompts().messages[0]);
    // The start stamp, then one name per picture, each a file of the folder.
    EXPECT_EQ(14u, lines[0].size());
    for (size_t i = 1; i < 3; ++i)
    {
        EXPECT_TRUE(IsCaptureSeriesPictureName(lines[i].c_str())) << lines[i];
        EXPECT_TRUE(Exists(Picture(lines[i].c_str()))) << lines[i];
    }
    EXPECT_NE(lines[1], lines[2]);
    EXPECT_TRUE(Prompts().messages.empty());

    // A folder that is not there: the message, no picture, no log.
    IniWriteString("Thumb", "GraphicsFolder", pictures_ / "gone");
    Command(ID_FN_CAPTURE_SAVE_JPG);
    EXPECT_TRUE(Told("保存フォルダが存在しません。"));
    EXPECT_FALSE(Exists(CaptureSeriesLogPath(pictures_ / "gone")));
}

TEST_F(CaptureCommandsTest, ScreenSaveWritesOnePictureIntoTheFolderAndEmptiesTheClipboard)
{
    StartOn("0");
    Command(ID_FN_CAPTURE_SAVE);
    int pictures = 0;
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA(pictures_ / "*.jpg", &found);
    if (find != INVALID_HANDLE_VALUE)
    {
        do
            ++pictures;
        while (FindNextFileA(find, &found));
        FindClose(find);
    }
    EXPECT_EQ(1, pictures);
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_DIB));
    EXPECT_TRUE(Prompts().messages.empty()) << Prompts().messages[0];
}

TEST_F(CaptureCommandsTest, NewSeriesDeletesOnlyWhatTheLastSeriesSavedAndOnlyWhenAgreed)
{
    StartOn("0");
    TempFolder::WriteFile(Picture("holiday.jpg"), "the user's own picture");
    TempFolder::WriteFile(Picture("BC20261201101010.jpg"), "a series name the log does not list");
    TempFolder::WriteFile(Picture("BC20261214090000.jpg"), "series picture");
    TempFolder::WriteFile(Picture("BC20261214090000-2.jpg"), "series picture");
    // A log naming one picture of the series and a file it must never reach.
    TempFolder::WriteFile(Log(), "20261214090000\nBC20261214090000.jpg\nBC20261214090000-2.jpg\nholiday.jpg\n");

    Prompts().messageAnswer = IDCANCEL;
    Command(ID_FN_CAPTURE_START);
    ASSERT_EQ(1u, Prompts().messages.size());
    EXPECT_EQ(std::string(Log()) + "ファイルを初期化してよろしいですか？", Prompts().messages[0]);
    for (const char* name : {"holiday.jpg", "BC20261201101010.jpg", "BC20261214090000.jpg", "BC20261214090000-2.jpg"})
        EXPECT_TRUE(Exists(Picture(name))) << name;
    EXPECT_TRUE(Exists(Log()));

    Prompts().messageAnswer = IDOK;
    Command(ID_FN_CAPTURE_START);
    EXPECT_FALSE(Exists(Picture("BC20261214090000.jpg")));
    EXPECT_FALSE(Exists(Picture("BC20261214090000-2.jpg")));
    EXPECT_FALSE(Exists(Log()));
    EXPECT_TRUE(Exists(Picture("holiday.jpg")));
    EXPECT_TRUE(Exists(Picture("BC20261201101010.jpg")));
}

TEST_F(CaptureCommandsTest, WithoutAFolderTheSeriesAsksNothingAndWritesNothing)
{
    StartOn("0");
    IniWriteString("Thumb", "GraphicsFolder", "");
    Command(ID_FN_CAPTURE_START);
    EXPECT_TRUE(Prompts().messages.empty());
    EXPECT_EQ(0, StartCaptureSeriesAfresh(""));
    EXPECT_FALSE(EndCaptureSeries("", "20261215000000"));
    EXPECT_FALSE(Exists(CaptureSeriesLogPath("")));
}

TEST_F(CaptureCommandsTest, SeriesEndAppendsTheSpanAlsoAcrossMidnight)
{
    StartOn("0");
    TempFolder::WriteFile(Log(), "20261214235950\nBC20261214235950.jpg\n");
    ASSERT_TRUE(EndCaptureSeries(pictures_.Path(), "20261215000110"));
    EXPECT_EQ((std::vector<std::string>{"20261214235950", "BC20261214235950.jpg", "00:01:20"}), LinesOf(Log()));

    // The command asks first; "no" appends nothing.
    Prompts().messageAnswer = IDCANCEL;
    Command(ID_FN_CAPTURE_END);
    EXPECT_EQ(3u, LinesOf(Log()).size());
    EXPECT_EQ("キャプチャを終了してもよろしいですか?", Prompts().messages.back());
    Prompts().messageAnswer = IDOK;
    Command(ID_FN_CAPTURE_END);
    const std::vector<std::string> lines = LinesOf(Log());
    ASSERT_EQ(4u, lines.size());
    EXPECT_EQ(8u, lines[3].size());
    EXPECT_EQ(':', lines[3][2]);

    // Without a log the end is silent.
    ::DeleteFileA(Log());
    const size_t told = Prompts().messages.size();
    Command(ID_FN_CAPTURE_END);
    EXPECT_EQ(told + 1, Prompts().messages.size());
    EXPECT_FALSE(Exists(Log()));
}

TEST_F(CaptureCommandsTest, ChosenWindowOrItsClientAreaGoesToTheClipboardAndTheChoice)
{
    StartOn("1");
    HeldValues held;
    held.Hold(gpfnChooseCapturedImage, KeepCapturedPicture);
    gChoicesAsked = 0;

    // No window chosen yet.
    Toolbar()->m_hCutTarget = NULL;
    Command(ID_FN_CAPTURE_WINDOW);
    EXPECT_TRUE(Told("キャプチャしたいウィンドウを選択してください。"));
    EXPECT_EQ(0, gChoicesAsked);

    HWND target = MakeTargetWindow();
    ASSERT_NE(nullptr, target);
    RECT window, client;
    ::GetWindowRect(target, &window);
    ::GetClientRect(target, &client);
    struct Case
    {
        int id;
        LONG width, height;
    } cases[] = {{ID_FN_CAPTURE_WINDOW, window.right - window.left, window.bottom - window.top},
                 {ID_FN_CAPTURE_CLIENT, client.right, client.bottom}};
    for (const Case& c : cases)
    {
        Toolbar()->m_hCutTarget = target;
        Command(c.id);
        const SIZE size = ClipboardPictureSize();
        EXPECT_EQ(c.width, size.cx) << c.id;
        EXPECT_EQ(c.height, size.cy) << c.id;
        EXPECT_EQ(target, Toolbar()->m_hCutTarget) << c.id;
    }
    EXPECT_EQ(2, gChoicesAsked);

    // A window that went away.
    ::DestroyWindow(target);
    Toolbar()->m_hCutTarget = target;
    Command(ID_FN_CAPTURE_CLIENT);
    EXPECT_TRUE(Told("画面取込に失敗しました。キャプチャしたいウィンドウをもう一度選択してください。"));
    EXPECT_EQ(2, gChoicesAsked);
}

TEST_F(CaptureCommandsTest, CaptureSettingsAreToldWhetherCaptureIsArmedAndCanArmIt)
{
    StartOn("1");
    // The tool bar as the test sets its pressed button.
    struct PressedToolbar : NullToolbarWindow
    {
        std::string pressed;
        std::vector<std::string> presses;
        CString GetPressedButtonName() override { return pressed.c_str(); }
        int PressButtonByName(const char* keyword) override
        {
            presses.push_back(keyword);
            return 0;
        }
    };
    Registered<PressedToolbar> toolbar;
    struct Case
    {
        const char* pressed;
        int result;
        const char* run;
        bool pressesCapture;
    } cases[] = {{"Pen1", 0, "capture", false},
                 {"Capture", 2, "capture armed", false},
                 {"Capture", 1, "capture armed", true},
                 {"MouseMode", 1, "capture", true}};
    for (const Case& c : cases)
    {
        ::ShowWindow(ghAnnWnd, SW_SHOWNOACTIVATE);
        toolbar.pressed = c.pressed;
        toolbar.presses.clear();
        Prompts().runs.clear();
        Prompts().captureAnswer = c.result;
        Command(ID_FN_CAPTURE_SETTING);
        EXPECT_FALSE(IsWindowVisible(ghAnnWnd)) << c.pressed << c.result;
        EXPECT_EQ(std::vector<std::string>{c.run}, Prompts().runs) << c.pressed << c.result;
        // The capture stops first (393), then starts again when the dialog
        // started it.
        const std::vector<std::string> presses = c.pressesCapture ? std::vector<std::string>{"CaptureStop", "Capture"}
                                                                  : std::vector<std::string>{"CaptureStop"};
        EXPECT_EQ(presses, toolbar.presses) << c.pressed << c.result;
    }
}

TEST_F(CaptureCommandsTest, DesktopForTheSignatureIsSavedUnlessCancelled)
{
    StartOn("1");
    CString folder(GetDesktopFolder());
    folder += "\\Qelt画像";
    const bool folderThere = Exists(folder);
    CStringArray before;
    ListFilesByPattern(folder, "*.jpg", before, 1000);
    // Where a desktop cannot hold the folder's name, the save asks for a
    // folder: this one.
    TempFolder answered;
    Prompts().folderPath = answered.Path();

    // A picture on the clipboard.
    RECT area = {0, 0, 40, 30};
    ASSERT_EQ(1, gpImageProcess->CopyWindowRectToClipboard(ghAnnWnd, area));

    Prompts().choiceAnswer = 3;
    Command(ID_FN_CAPTURE_QE_SAVE);
    ASSERT_EQ(1u, Prompts().runs.size());
    EXPECT_EQ("choice デスクトップ画面の保存 | デスクトップ画面をイメージファイルとして保存 | "
              "サインあり,サインなし,キャンセル",
              Prompts().runs[0]);
    EXPECT_TRUE(Prompts().calls.Lines().empty());

    Prompts().choiceAnswer = 2;
    Command(ID_FN_CAPTURE_QE_SAVE);
    const bool made = Exists(folder);
    if (!made)
    {
        EXPECT_EQ(1, Prompts().calls.Count(std::string("SelectFolderDialog 保存用フォルダ ") +
                                           static_cast<const char*>(folder)));
    }
    CStringArray after;
    ListFilesByPattern(made ? folder : answered.Path(), "*.jpg", after, 1000);
    EXPECT_EQ((made ? before.GetSize() : 0) + 1, after.GetSize());
    EXPECT_TRUE(Prompts().messages.empty());
    for (int i = 0; made && i < after.GetSize(); ++i)
    {
        bool old = false;
        for (int j = 0; j < before.GetSize(); ++j)
            old = old || after[i] == before[j];
        if (!old)
            ::DeleteFileA(folder + "\\" + after[i]);
    }
    if (made && !folderThere)
        ::RemoveDirectoryA(folder);
}

TEST_F(CaptureCommandsTest, SignatureProgramStartsWithHalfTheWidthAndTheSignatureFolder)
{
    StartOn("1");
    HeldValues shell;
    shell.Hold(gpfnShellExecute, RecordShellStart);
    gStarted.clear();
    Command(ID_FN_SIGN);
    shell.PutBack();
    ASSERT_EQ(1u, gStarted.size());
    char program[MAX_PATH];
    GetExeFolderFile(program, "Wembrit.exe", MAX_PATH);
    std::ostringstream expected;
    expected << "open|" << program << "|" << gnBoardWidth / 2 << " \"" << static_cast<const char*>(gstrSignFolder)
             << "\"";
    EXPECT_EQ(expected.str(), gStarted[0]);
    EXPECT_EQ(ToolMouseMode, GetToolType());
}

TEST_F(CaptureCommandsTest, NewSignatureDocumentClearsTheSignaturesAndStartsTheCountdown)
{
    StartOn("0");
    TempFolder sign;
    HeldValues held;
    held.Hold(gstrSignFolder, sign.Path());
    TempFolder::WriteFile(sign / "one.png", "signature");
    TempFolder::WriteFile(sign / "keep.txt", "not a signature");
    IniWriteInt("Qelt", "TimeOut", 3);
    ClearCountdown();

    Command(ID_FN_NEW_DOC);
    EXPECT_FALSE(Exists(sign / "one.png"));
    EXPECT_TRUE(Exists(sign / "keep.txt"));
    EXPECT_EQ(1, gCountdown.started);
    EXPECT_EQ(180, gCountdown.seconds);
    StopCountdown();
    ClearCountdown();
}

TEST_F(CaptureCommandsTest, DrawingAreaChoiceSelectsTheDisplayOrShowsTheRegionWindow)
{
    StartOn("1");
    HeldValues display;
    display.Hold(gDisplaySettings);

    Prompts().slicerAnswer = SheetSlicerCancel;
    gDisplaySettings.Number = 7;
    Command(ID_FN_SHEET_SLICER);
    EXPECT_EQ(7, gDisplaySettings.Number);

    for (SheetSlicerChoice choice : {SheetSlicerDisplay2, SheetSlicerDisplay1})
    {
        Prompts().slicerAnswer = choice;
        Command(ID_FN_SHEET_SLICER);
        EXPECT_EQ(1, gDisplaySettings.Selection) << choice;
        EXPECT_EQ(choice == SheetSlicerDisplay1 ? 1 : 2, gDisplaySettings.Number) << choice;
    }

    Prompts().slicerAnswer = SheetSlicerArea;
    Command(ID_FN_SHEET_SLICER);
    EXPECT_TRUE(PumpMessagesUntil([] { return IsRegionWindowShown(); }, 60000));
    HideRegionWindow();
    display.PutBack();
    SaveDisplaySettings();
}
