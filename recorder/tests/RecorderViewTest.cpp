// The recorder's view driven in-process: its commands, timers, hot keys and
// graph events sent as messages, with a double of the capture graph that
// records what it was asked and leaves a file where a recording would be.
#include <gtest/gtest.h>

#include "CChildView.h"
#include "PickerTestSupport.h"
#include "RecorderHelpers.h"
#include "RecorderHotKeys.h"
#include "RecorderTestSupport.h"
#include "SettingResources.h"
#include "resource.h"

#include <evcode.h>
#include <gdiplus.h>

#include <string>
#include <vector>

namespace {

class FakeCapture : public CCapture
{
public:
    explicit FakeCapture(const RecorderOptions& options) : CCapture(options) {}

    int StartRecord(HWND, const RECT& rect, LPCSTR path) override
    {
        calls += "start;";
        started = rect;
        if (startResult == 0)
            TempFolder::WriteFile(path, "RIFF");
        return startResult;
    }
    void PauseRecord() override { calls += "pause;"; }
    void ResumeRecord() override { calls += "resume;"; }
    void StopRecord() override { calls += "stop;"; }
    void SetOrigin(POINT point) override { origin = point; }
    void DrainGraphEvents(long* code, LONG_PTR* param) override
    {
        *code = eventCode;
        *param = eventParam;
        eventCode = 0;
        eventParam = 0;
    }
    void ShowStartError(HWND, int code) const override { startErrors.push_back(code); }

    int startResult = 0;
    std::string calls;
    RECT started = {};
    POINT origin = {-1, -1};
    long eventCode = 0;
    LONG_PTR eventParam = 0;
    mutable std::vector<int> startErrors;
};

// Answers an update handler: what it set, or -1 when none ran.
class CProbeCmdUI : public CCmdUI
{
public:
    void Enable(BOOL bOn) override
    {
        enabled = bOn ? 1 : 0;
        CCmdUI::Enable(bOn);
    }
    int enabled = -1;
};

// A plain window to record in window mode.
class RecordedWindow
{
public:
    RecordedWindow()
    {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(NULL);
        wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
        wc.lpszClassName = "RecorderViewTestTarget";
        RegisterClassA(&wc);
        hWnd = CreateWindowExA(0, wc.lpszClassName, "target", WS_POPUP | WS_VISIBLE, 300, 200, 160, 120, NULL, NULL,
                               wc.hInstance, NULL);
    }
    ~RecordedWindow()
    {
        if (IsWindow(hWnd))
            DestroyWindow(hWnd);
    }
    HWND hWnd;
};

class RecorderViewTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        Gdiplus::GdiplusStartupInput input;
        Gdiplus::GdiplusStartup(&gdiplusToken, &input, NULL);
    }
    static void TearDownTestSuite() { Gdiplus::GdiplusShutdown(gdiplusToken); }

    void SetUp() override
    {
        options.startVisible = 0;
        options.saveFolder = folder.Path();
        options.flashingRect = 0;
        options.captureMode = 0;
        options.mouseCaptureMode = 0;
        options.fixedCapture = 1;
        options.captureLeft = 10;
        options.captureTop = 20;
        options.captureWidth = 64;
        options.captureHeight = 48;
        options.picFileType = 0;
        ReadyToStart = 1;
        ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), kRecorderTitle, WS_POPUP, CRect(0, 0, 200, 60), NULL, 0));
    }

    // Creates the view (after the test set its options) with the double.
    void MakeView()
    {
        capture = new FakeCapture(options);
        view.reset(new CChildView(options, log, capture));
        ASSERT_TRUE(view->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 30), &host, AFX_IDW_PANE_FIRST));
    }

    void TearDown() override
    {
        if (view && view->m_hWnd != NULL)
            view->DestroyWindow();
        view.reset();
        host.DestroyWindow();
        // The selection window's end posts a quit that must not end later loops.
        MSG msg;
        while (PeekMessageA(&msg, NULL, WM_QUIT, WM_QUIT, PM_REMOVE))
        {
        }
    }

    void Start()
    {
        view->BeginRecording();
        pickers::Pump(30);
    }

    int Enabled(UINT id)
    {
        CProbeCmdUI ui;
        ui.m_nID = id;
        ui.DoUpdate(view.get());
        return ui.enabled;
    }

    std::string Title()
    {
        char text[64] = "";
        GetWindowTextA(host.m_hWnd, text, sizeof text);
        return text;
    }

    void GraphEvent(long code, LONG_PTR param)
    {
        capture->eventCode = code;
        capture->eventParam = param;
        view->SendMessage(WM_CAPTURE_GRAPH_EVENT);
        pickers::Pump(30);
    }

    int FilesIn(const CString& path)
    {
        int count = 0;
        WIN32_FIND_DATAA data;
        HANDLE find = FindFirstFileA(path + "\\*", &data);
        if (find == INVALID_HANDLE_VALUE)
            return 0;
        do
        {
            if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                ++count;
        } while (FindNextFileA(find, &data));
        FindClose(find);
        return count;
    }

    static ULONG_PTR gdiplusToken;
    KeptRecorderIni ini;
    TempFolder folder;
    RecorderOptions options{6};
    CRecorderLog log;
    CWnd host;
    FakeCapture* capture = NULL;
    std::unique_ptr<CChildView> view;
};

ULONG_PTR RecorderViewTest::gdiplusToken = 0;

TEST_F(RecorderViewTest, FixedAreaVideoRunsThroughPauseResumeAndStopWithTheCommandStates)
{
    MakeView();
    EXPECT_EQ(1, Enabled(ID_RECORD));
    EXPECT_EQ(0, Enabled(ID_PAUSE));
    EXPECT_EQ(0, Enabled(ID_STOP));
    EXPECT_EQ(1, Enabled(ID_OPTIONS));

    Start();
    ASSERT_TRUE(view->Recording());
    const RECT& screen = options.virtualScreen;
    EXPECT_EQ(CRect(screen.left + 10, screen.top + 20, screen.left + 74, screen.top + 68), CRect(capture->started));
    EXPECT_EQ(0, view->OutputFile().Find(folder.Path() + "\\"));
    EXPECT_EQ(".avi", std::string(view->OutputFile().Right(4)));
    EXPECT_EQ(kRecorderTitle, Title()) << "starting keeps the title";
    EXPECT_EQ(0, Enabled(ID_RECORD));
    EXPECT_EQ(1, Enabled(ID_PAUSE));
    EXPECT_EQ(1, Enabled(ID_STOP));
    EXPECT_EQ(0, Enabled(ID_OPTIONS));

    // A second Record while recording starts nothing over the running graph.
    view->SendMessage(WM_COMMAND, ID_RECORD);
    pickers::Pump(30);
    EXPECT_EQ("start;", capture->calls);

    view->SendMessage(WM_COMMAND, ID_PAUSE);
    EXPECT_TRUE(view->Paused());
    EXPECT_EQ(kPausedTitle, Title());
    EXPECT_EQ(1, Enabled(ID_RECORD));
    EXPECT_EQ(0, Enabled(ID_PAUSE));
    EXPECT_EQ(1, Enabled(ID_STOP));

    view->SendMessage(WM_COMMAND, ID_RECORD);
    EXPECT_FALSE(view->Paused());
    EXPECT_EQ(kRecorderTitle, Title());

    view->SendMessage(WM_COMMAND, ID_PAUSE);
    view->SendMessage(WM_COMMAND, ID_STOP);
    EXPECT_FALSE(view->Recording());
    EXPECT_EQ(kRecorderTitle, Title()) << "a paused recording's end restores the title";
    EXPECT_EQ("start;pause;resume;pause;stop;", capture->calls);
    EXPECT_TRUE(TempFolder::IsFile(view->OutputFile()));
}

TEST_F(RecorderViewTest, ADraggedOutlineMovesTheRecordedArea)
{
    options.flashingRect = 1;
    MakeView();
    Start();
    ASSERT_TRUE(view->Recording());
    ASSERT_NE(nullptr, view->Outline()) << "a fixed area is outlined";
    EXPECT_TRUE(IsWindowVisible(view->Outline()->GetSafeHwnd()));
    RECT moved = {30, 40, 94, 88};
    view->SendMessage(WM_APP_OUTLINE_MOVED, (WPARAM)&moved);
    EXPECT_EQ(options.virtualScreen.left + 30, capture->origin.x);
    EXPECT_EQ(options.virtualScreen.top + 40, capture->origin.y);
    view->StopRecording(0);
    EXPECT_EQ(nullptr, view->Outline());
}

TEST_F(RecorderViewTest, EachRecordingGetsAFileOfItsOwnAndAFailedStartStaysIdle)
{
    MakeView();
    Start();
    CString first = view->OutputFile();
    view->StopRecording(0);
    Start();
    EXPECT_NE(first, view->OutputFile()) << "two recordings within one second";
    view->StopRecording(0);

    capture->startResult = kCaptureRun;
    Start();
    EXPECT_FALSE(view->Recording());
    ASSERT_EQ(1u, capture->startErrors.size());
    EXPECT_EQ(kCaptureRun, capture->startErrors[0]);
}

TEST_F(RecorderViewTest, TheTimeLimitEndsTheRecordingThroughTheSecondsEvents)
{
    struct Case
    {
        int recTime;
        int lastKept; // seconds that leave it running (-1: none)
        int endsAt;   // seconds that end it
        const char* tip;
    } cases[] = {
        {1, 59, 60, "録画中 1分0秒"},
        // Without a limit ever set, the first whole second ends it.
        {0, -1, 1, "録画中 1秒"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.recTime);
        options.recTime = c.recTime;
        MakeView();
        Start();
        ASSERT_TRUE(view->Recording());
        EXPECT_EQ(c.recTime * 60, view->LimitSeconds());
        if (c.lastKept >= 0)
        {
            GraphEvent(EC_USER + 1, c.lastKept);
            EXPECT_TRUE(view->Recording());
            EXPECT_EQ("録画中 59秒", std::string(view->TrayTip()));
        }
        capture->eventCode = EC_USER + 1;
        capture->eventParam = c.endsAt;
        view->SendMessage(WM_CAPTURE_GRAPH_EVENT);
        EXPECT_EQ(c.tip, std::string(view->TrayTip()));
        pickers::Pump(30);
        EXPECT_FALSE(view->Recording());
        EXPECT_EQ("Vidorama", std::string(view->TrayTip()));
        EXPECT_TRUE(TempFolder::IsFile(view->OutputFile()));
        view->DestroyWindow();
    }
}

TEST_F(RecorderViewTest, AGraphErrorStopsTheRecordingWithTheErrorBox)
{
    MakeView();
    Start();
    ASSERT_TRUE(view->Recording());
    MessageBoxLog boxes;
    GraphEvent(EC_ERRORABORT, (LONG_PTR)E_OUTOFMEMORY);
    EXPECT_FALSE(view->Recording());
    EXPECT_EQ("start;stop;", capture->calls);
    auto shown = boxes.Boxes();
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ("エラー", shown[0].first);
    EXPECT_EQ(0u, shown[0].second.find("キャプチャー中にエラーが発生しました。"));
    EXPECT_NE(std::string::npos, shown[0].second.find("エラーコード:0x8007000e"));
    EXPECT_EQ(std::string::npos, shown[0].second.find('\r'));
}

TEST_F(RecorderViewTest, StopAndCancelKeysKeepOrDiscardWhatWasRecorded)
{
    struct Case
    {
        int captureMode;
        int stopKey, cancelKey;
        int hotKey;
        bool kept;
    } cases[] = {
        {0, VK_F10, VK_F11, kHotKeyStop, true},
        {0, VK_F10, VK_F11, kHotKeyCancel, false},
        // A stop key equal to the cancel key still keeps the file.
        {0, VK_F11, VK_F11, kHotKeyStop, true},
        {1, VK_F10, VK_F11, kHotKeyStop, true},
        {1, VK_F10, VK_F11, kHotKeyCancel, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.captureMode << " " << c.stopKey << " " << c.cancelKey << " " << c.hotKey);
        options.captureMode = c.captureMode;
        options.hotKeys.key[kHotKeyStop] = c.stopKey;
        options.hotKeys.key[kHotKeyCancel] = c.cancelKey;
        MakeView();
        Start();
        ASSERT_TRUE(view->Recording());
        CString made = c.captureMode == 0 ? view->OutputFile() : view->SeriesFolder();
        ASSERT_TRUE(FileOrFolderExists(made));
        view->SendMessage(WM_HOTKEY, c.hotKey);
        EXPECT_FALSE(view->Recording());
        EXPECT_EQ(c.kept, FileOrFolderExists(made));
        view->DestroyWindow();
    }
}

TEST_F(RecorderViewTest, APictureSeriesStopsAtItsPictureLimit)
{
    struct Case
    {
        int picDuration;
        int pictures;
    } cases[] = {{7, 9}, {1, 60}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.picDuration);
        options.captureMode = 1;
        options.recTime = 1;
        options.picDuration = c.picDuration;
        MakeView();
        Start();
        ASSERT_TRUE(view->Recording());
        EXPECT_EQ(1, FilesIn(view->SeriesFolder())) << "the first picture is saved at once";
        EXPECT_TRUE(TempFolder::IsFile(view->SeriesFolder() + "\\000001.bmp"));
        for (int tick = 0; tick < 100 && view->Recording(); ++tick)
        {
            view->SendMessage(WM_TIMER, kPictureTimer);
            view->SendMessage(WM_TIMER, kWatchTimer);
        }
        EXPECT_FALSE(view->Recording());
        EXPECT_EQ(c.pictures, view->PictureCount());
        EXPECT_EQ(c.pictures, FilesIn(view->SeriesFolder()));
        CString last;
        last.Format("%s\\%06d.bmp", (LPCSTR)view->SeriesFolder(), c.pictures);
        EXPECT_TRUE(TempFolder::IsFile(last));
        view->DestroyWindow();
    }
}

TEST_F(RecorderViewTest, AWindowSeriesPausesWhileItsWindowIsAwayAndResumes)
{
    RecordedWindow target;
    options.captureMode = 1;
    options.mouseCaptureMode = 2;
    options.captureWindow = target.hWnd;
    MakeView();
    Start();
    ASSERT_TRUE(view->Recording());
    EXPECT_EQ(CRect(300, 200, 460, 320), view->RecordRect());

    // Off the screen: the picture tick pauses and saves nothing.
    SetWindowPos(target.hWnd, NULL, -5000, -5000, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    view->SendMessage(WM_TIMER, kPictureTimer);
    EXPECT_TRUE(view->AutoPaused());
    EXPECT_TRUE(view->Paused());
    EXPECT_EQ(kPausedTitle, Title());
    EXPECT_EQ(0, Enabled(ID_RECORD)) << "an automatic pause is not resumed by Record";
    EXPECT_EQ(1, view->PictureCount());
    EXPECT_EQ(1, FilesIn(view->SeriesFolder()));
    view->SendMessage(WM_TIMER, kWatchTimer);
    EXPECT_TRUE(view->Paused());

    // Back on the screen: the watch resumes, and the next tick takes picture 2.
    SetWindowPos(target.hWnd, NULL, 320, 220, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    view->SendMessage(WM_TIMER, kWatchTimer);
    EXPECT_FALSE(view->AutoPaused());
    EXPECT_FALSE(view->Paused());
    EXPECT_EQ(kRecorderTitle, Title());
    view->SendMessage(WM_TIMER, kPictureTimer);
    EXPECT_EQ(2, view->PictureCount());
    EXPECT_EQ(2, FilesIn(view->SeriesFolder()));

    // Minimised: the watch pauses.
    ShowWindow(target.hWnd, SW_MINIMIZE);
    view->SendMessage(WM_TIMER, kWatchTimer);
    EXPECT_TRUE(view->AutoPaused());
    ShowWindow(target.hWnd, SW_RESTORE);
    SetWindowPos(target.hWnd, NULL, 320, 220, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    view->SendMessage(WM_TIMER, kWatchTimer);
    EXPECT_FALSE(view->Paused());
}

TEST_F(RecorderViewTest, ALostWindowEndsTheSeriesWithItsMessage)
{
    RecordedWindow target;
    options.captureMode = 1;
    options.mouseCaptureMode = 2;
    options.captureWindow = target.hWnd;
    MakeView();
    Start();
    ASSERT_TRUE(view->Recording());
    DestroyWindow(target.hWnd);
    MessageBoxLog boxes;
    view->SendMessage(WM_TIMER, kPictureTimer);
    EXPECT_FALSE(view->Recording());
    auto shown = boxes.Boxes();
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ("確認", shown[0].first);
    EXPECT_EQ("選択されたウィンドウが見つかりません。録画を中止します。", shown[0].second);
    EXPECT_EQ(1, FilesIn(view->SeriesFolder())) << "what was saved stays";
}

TEST_F(RecorderViewTest, TheRecordKeyIsReadyAgainAfterAStartThatDidNotHappen)
{
    RecordedWindow target;
    ShowWindow(target.hWnd, SW_MINIMIZE);
    options.mouseCaptureMode = 2;
    options.captureWindow = target.hWnd;
    MakeView();
    MessageBoxLog boxes;
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        view->SendMessage(WM_HOTKEY, kHotKeyRecord);
        pickers::Pump(30);
        EXPECT_EQ(1, ReadyToStart);
    }
    auto shown = boxes.Boxes();
    ASSERT_EQ(2u, shown.size()) << "each press tried again";
    EXPECT_EQ("選択されたウィンドウが最小化されています。録画領域を正しく取得できませんでした。", shown[1].second);
    EXPECT_FALSE(view->Recording());

    // While the picker waits the key is held back.
    options.mouseCaptureMode = 1;
    view->SendMessage(WM_HOTKEY, kHotKeyRecord);
    EXPECT_EQ(0, ReadyToStart);
    EXPECT_TRUE(IsWindowVisible(view->SelectionWindow()->GetSafeHwnd()));
    SendMessageA(view->SelectionWindow()->GetSafeHwnd(), WM_LBUTTONUP, 0, 0);
    EXPECT_EQ(1, ReadyToStart) << "an empty selection starts nothing";
}

TEST_F(RecorderViewTest, AMonitorThatIsGoneRecordsTheFirstOne)
{
    options.mouseCaptureMode = 3 + 40;
    MakeView();
    Start();
    ASSERT_TRUE(view->Recording());
    RECT first;
    ASSERT_TRUE(options.MonitorRect(0, &first));
    EXPECT_EQ(CRect(first), CRect(capture->started));
}

TEST_F(RecorderViewTest, ASinglePictureIsSavedUnderAFreeNameAndNeverEntersRecording)
{
    options.captureMode = 2;
    MakeView();
    Start();
    EXPECT_FALSE(view->Recording());
    CString first = view->LastPicture();
    EXPECT_TRUE(TempFolder::IsFile(first));
    Start();
    EXPECT_TRUE(TempFolder::IsFile(view->LastPicture()));
    EXPECT_NE(first, view->LastPicture());
    EXPECT_EQ(0, Enabled(ID_PAUSE));
    EXPECT_EQ(0, Enabled(ID_STOP));

    // A folder that cannot take the picture leaves no name to open.
    options.saveFolder = folder / "missing";
    Start();
    EXPECT_TRUE(view->LastPicture().IsEmpty());
}

TEST_F(RecorderViewTest, TheOptionsCommandStoresTheDialogsValuesOnlyOnOk)
{
    MakeView();
    for (int answer : {IDCANCEL, IDOK})
    {
        SCOPED_TRACE(answer);
        {
            OwnWindowDriver driver(DIALOG_WINDOW_CLASS, 60000, [&](HWND dialog) {
                Sleep(100);
                SetDlgItemTextA(dialog, IDC_FRAMES, "17");
                PressButton(dialog, answer);
            });
            view->SendMessage(WM_COMMAND, ID_OPTIONS);
        }
        EXPECT_EQ(answer == IDOK ? 17 : 5, options.framesPerSecond);
        EXPECT_EQ(answer == IDOK ? 17 : 5, options.keyFrameEvery);
    }
}

TEST_F(RecorderViewTest, TheOptionsCommandRefusesWhileRecording)
{
    MakeView();
    Start();
    MessageBoxLog boxes;
    view->SendMessage(WM_COMMAND, ID_OPTIONS);
    auto shown = boxes.Boxes();
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ("設定前に録画を止めてください。", shown[0].second);
}

} // namespace
