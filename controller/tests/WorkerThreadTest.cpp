// The executor's worker on the program's real board: the periodic save of
// the page as pictures with its names and busy marks, the replay of the
// page's strokes, the worker's end, and page turns, clears and reloads while
// it runs.
#include "BoardFixture.h"

#include "AutoSaveSettings.h"
#include "BoardMessages.h"
#include "BoardPaint.h"
#include "BoardRole.h"
#include "CommandExecutor.h"
#include "CurrentPage.h"
#include "HeldValues.h"
#include "MessagePump.h"
#include "PageTurning.h"
#include "Thread.h"
#include "WaitUntil.h"

#include <functional>

namespace {

LRESULT WorkerCommand(int id, int code = 0)
{
    return SendMessageA(ghAnnWnd, WM_COMMAND, MAKEWPARAM(id, code), 0);
}

// Pumps the board's messages (its jobs for the worker among them) until the
// condition holds or the time is up; the condition's last answer.
bool PumpUntil(const std::function<bool()>& condition, DWORD timeoutMs = kStateWaitMs)
{
    return PumpMessagesUntil(condition, timeoutMs);
}

// As PumpUntil, but asks after every message: the worker's board jobs run
// only here, one message each, so stopping right after the job that made the
// condition true keeps the worker's next job waiting in the queue however
// slow this thread is.
bool PumpEachUntil(const std::function<bool()>& condition)
{
    bool met = condition();
    WaitUntil("the worker's drawing on the board", [&] {
        MSG msg;
        while (!met && PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
        {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
            met = condition();
        }
        return met;
    });
    return met;
}

void PumpFor(DWORD ms)
{
    PumpUntil([] { return false; }, ms);
}

// Takes a saved picture away once its writer has let it go.
bool TakeAway(const std::string& path)
{
    return PumpUntil([&] { return DeleteFileA(path.c_str()) != FALSE; });
}

bool FileExists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A pixel of a BMP file, top-down coordinates.
COLORREF BmpPixel(const std::string& path, int x, int y)
{
    HBITMAP bmp =
        static_cast<HBITMAP>(LoadImageA(NULL, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    if (bmp == NULL)
        return CLR_INVALID;
    HDC dc = CreateCompatibleDC(NULL);
    HGDIOBJ old = SelectObject(dc, bmp);
    const COLORREF c = GetPixel(dc, x, y);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bmp);
    return c;
}

bool IsReddish(COLORREF c)
{
    return c != CLR_INVALID && GetRValue(c) > 180 && GetGValue(c) < 120 && GetBValue(c) < 120;
}

class WorkerThreadTest : public BoardTest
{
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        gstrErrorLogPath = (logFolder_ / "Vextrum.LOG");
        held_.Hold(gAutoSaveSettings);
    }

    void TearDown() override
    {
        delete gpAutoSaveThread;
        gpAutoSaveThread = nullptr;
        delete gpStrokePlayThread;
        gpStrokePlayThread = nullptr;
        SetPlaybackState(0);
        held_.PutBack();
        BoardTest::TearDown();
    }

    // The whiteboard with a red 5-pixel pen.
    void StartWhiteboard()
    {
        Settings({{"Mode.Transboard", "0"}, {"Pen.Pen1", "0"}, {"Size.Pen1", "5"}, {"Color.Pen1", "255"}});
        StartMainDialog();
        WorkerCommand(ID_FN_BOARD_MODE, 2);
        SetToolType(ToolPen);
        ASSERT_EQ(2, GetBoardMode());
        // Pictures of a smaller drawing area are quicker to make.
        gnBoardWidth = 640;
        gnBoardHeight = 480;
    }

    // Saves of the whiteboard as "<folder>\page.bmp".
    std::string SaveWhiteboardPages()
    {
        AutoSaveSettings s;
        s.folder = pictures_.Path();
        s.baseName = "page";
        s.extension = "bmp";
        s.enableMask = 1;
        gAutoSaveSettings = s;
        return std::string(pictures_.Path()) + "\\page.bmp";
    }

    COLORREF BoardPixel(int x, int y)
    {
        HDC dc = GetDC(ghAnnWnd);
        const COLORREF c = GetPixel(dc, x, y);
        ReleaseDC(ghAnnWnd, dc);
        return c;
    }

    TempFolder logFolder_;
    HeldValues held_;
};

} // namespace

TEST(AutoSaveNameTest, NamesFollowTheBaseNameBoardTagAndTimeStamp)
{
    struct Case
    {
        const char* folder;
        const char* base;
        int tag, stamp, boardMode;
        const char* ext;
        const char* expected;
    } cases[] = {
        {"C:\\pics", "board", 1, 1, 2, "png", "C:\\pics\\board_HB_110314100203.png"},
        {"C:\\pics", "", 0, 1, 2, "jpg", "C:\\pics\\110314100203.jpg"},
        {"C:\\pics", "board", 0, 0, 1, "bmp", "C:\\pics\\board.bmp"},
        {"C:\\pics", "", 1, 0, 8, "bmp", "C:\\pics\\TR.bmp"},
        {"C:\\pics", "", 1, 1, 2, "bmp", "C:\\pics\\HB_110314100203.bmp"},
        // A folder given with its trailing backslash, and doubled ones inside.
        {"C:\\pics\\", "board", 0, 0, 2, "png", "C:\\pics\\board.png"},
        {"C:\\\\pics", "b", 0, 0, 2, "png", "C:\\pics\\b.png"},
        // The second byte of 表 is a backslash: the separator after it stays.
        {"C:\\表", "board", 0, 0, 2, "png", "C:\\表\\board.png"},
    };
    for (const Case& c : cases)
    {
        AutoSaveSettings s;
        s.folder = c.folder;
        s.baseName = c.base;
        s.boardTag = c.tag;
        s.timeStamp = c.stamp;
        s.extension = c.ext;
        EXPECT_STREQ(c.expected, MakeAutoSaveFileName(s, c.boardMode, "110314100203")) << c.expected;
    }
}

// The saved picture shows the page's ink where it lies on the page, and the
// next pass saves again.
TEST_F(WorkerThreadTest, SavesTheWhiteboardPageAtItsPeriod)
{
    StartWhiteboard();
    DrawLine({100, 120}, {300, 120});
    const std::string file = std::string(pictures_.Path()) + "\\page.bmp";
    // 405 takes its settings from their section.
    Settings({{"AutoSave.Folder", std::string(pictures_.Path())},
              {"AutoSave.Name", "page"},
              {"AutoSave.Extension", "bmp"},
              {"AutoSave.Enable", "1"}});

    WorkerCommand(ID_FN_START_PAGE_TO_IMAGE, 200);
    EXPECT_STREQ(pictures_.Path(), gAutoSaveSettings.folder);
    ASSERT_TRUE(PumpUntil([&] { return FileExists(file); }));
    ASSERT_TRUE(TakeAway(file));
    EXPECT_TRUE(PumpUntil([&] { return FileExists(file); })); // the next period
    WorkerCommand(ID_FN_STOP_PAGE_TO_IMAGE);                  // the picture is complete
    EXPECT_EQ(nullptr, gpAutoSaveThread);
    EXPECT_TRUE(IsReddish(BmpPixel(file, 200, 120)));
    EXPECT_FALSE(IsReddish(BmpPixel(file, 200, 300)));
}

TEST_F(WorkerThreadTest, EveryBusyMarkHoldsOffTheSave)
{
    StartWhiteboard();
    DrawLine({100, 120}, {300, 120});
    const std::string file = SaveWhiteboardPages();
    struct Mark
    {
        const char* name;
        volatile int* flag;
    } marks[] = {
        {"drag", &BoardPointerState.busy}, {"stroke", &BoardPointerState.pointerDown},
        {"command", &gbCommandBusy},       {"paint", &gbPaintPending},
        {"export", &gbSavingAllPages},
    };
    // One mark at a time, handed over from one to the next, never none:
    // no save; the last one cleared: the save comes.
    *marks[0].flag = 1;
    CThread* worker = new CThread(ghAnnWnd, 50, CThread::ModeAutoSave);
    for (size_t i = 0; i < sizeof(marks) / sizeof(marks[0]); ++i)
    {
        if (i > 0)
        {
            *marks[i].flag = 1;
            *marks[i - 1].flag = 0;
        }
        // The worker asks nothing of the board while held off: no pumping.
        Sleep(250);
        EXPECT_FALSE(FileExists(file)) << marks[i].name;
    }
    *marks[4].flag = 0;
    EXPECT_TRUE(PumpUntil([&] { return FileExists(file); }));
    delete worker;
}

TEST_F(WorkerThreadTest, ContentOptionAndEnableMaskDecideWhatIsSaved)
{
    StartWhiteboard();
    const std::string file = SaveWhiteboardPages();
    gAutoSaveSettings.contentOnly = 1;
    CThread* worker = new CThread(ghAnnWnd, 50, CThread::ModeAutoSave);
    PumpFor(300);
    EXPECT_FALSE(FileExists(file)); // the page holds nothing
    DrawLine({100, 120}, {300, 120});
    EXPECT_TRUE(PumpUntil([&] { return FileExists(file); }));
    delete worker;

    // The desktop outside the whiteboard needs bit 1.
    WorkerCommand(ID_FN_BOARD_MODE, 1);
    ASSERT_EQ(1, GetBoardMode());
    TakeAway(file);
    worker = new CThread(ghAnnWnd, 50, CThread::ModeAutoSave);
    PumpFor(300);
    EXPECT_FALSE(FileExists(file));
    delete worker;
    gAutoSaveSettings.enableMask = 2;
    worker = new CThread(ghAnnWnd, 50, CThread::ModeAutoSave);
    EXPECT_TRUE(PumpUntil([&] { return FileExists(file); }));
    delete worker;
}

// A stop ends the worker's long wait at once, and a worker started again
// waits its whole interval between two saves, also when another worker ends
// meanwhile.
TEST_F(WorkerThreadTest, StopsDuringItsWaitAndRestartsWithTheFullInterval)
{
    StartWhiteboard();
    DrawLine({100, 120}, {300, 120});
    const std::string file = SaveWhiteboardPages();

    WorkerCommand(ID_FN_STOP_PAGE_TO_IMAGE);
    // A save held off waits a whole interval: the stroke's paint is over.
    ASSERT_TRUE(PumpUntil([] { return gbPaintPending == 0; }));
    // An hour between saves: a worker that ends while this test runs has
    // seen the stop during its wait, not waited the interval out.
    gpAutoSaveThread = new CThread(ghAnnWnd, 3600000, CThread::ModeAutoSave);
    ASSERT_TRUE(PumpUntil([&] { return FileExists(file); }));
    CThread* waiting = gpAutoSaveThread;
    waiting->SignalStop();
    EXPECT_TRUE(PumpUntil([&] { return !waiting->IsRunning(); })) << "the stop was not seen during the wait";
    WorkerCommand(ID_FN_STOP_PAGE_TO_IMAGE);
    EXPECT_EQ(nullptr, gpAutoSaveThread);

    // Long enough that a loaded machine does not reach its end before the
    // check that it is still waiting.
    const int interval = 15000;
    ASSERT_TRUE(TakeAway(file));
    CThread* worker = new CThread(ghAnnWnd, interval, CThread::ModeAutoSave);
    ASSERT_TRUE(PumpUntil([&] { return FileExists(file); }));
    ASSERT_TRUE(TakeAway(file));
    // Nor does the end of another worker (the replay) cut the wait short.
    delete new CThread(ghAnnWnd, 50, CThread::ModeStrokePlay);
    PumpFor(600);
    EXPECT_FALSE(FileExists(file)); // still within its interval
    EXPECT_TRUE(PumpUntil([&] { return FileExists(file); }));
    delete worker;
}

TEST_F(WorkerThreadTest, ReplayDrawsOneStrokeAtATimeInOrderAndEndsWithStop)
{
    StartWhiteboard();
    DrawLine({100, 100}, {300, 100});
    DrawLine({100, 200}, {300, 200});
    DrawLine({100, 300}, {300, 300});
    ASSERT_TRUE(IsReddish(BoardPixel(200, 100)));

    SetPlaybackState(1);
    RedrawBoard(ghAnnWnd, false);
    ASSERT_FALSE(IsReddish(BoardPixel(200, 100))); // the ink waits for the replay
    gpStrokePlayThread = new CThread(ghAnnWnd, 150, CThread::ModeStrokePlay);
    CThread* worker = gpStrokePlayThread;

    ASSERT_TRUE(PumpEachUntil([&] { return IsReddish(BoardPixel(200, 100)); }));
    EXPECT_FALSE(IsReddish(BoardPixel(200, 200)));
    // Paused: nothing more is drawn.
    SetPlaybackState(2);
    PumpFor(600);
    EXPECT_FALSE(IsReddish(BoardPixel(200, 200)));
    SetPlaybackState(1);
    ASSERT_TRUE(PumpEachUntil([&] { return IsReddish(BoardPixel(200, 200)); }));
    EXPECT_FALSE(IsReddish(BoardPixel(200, 300)));
    ASSERT_TRUE(PumpEachUntil([&] { return IsReddish(BoardPixel(200, 300)); }));
    // The third stroke is drawn while the worker still lives; its stop
    // comes on the next step.
    EXPECT_EQ(worker, gpStrokePlayThread);
    ASSERT_TRUE(PumpUntil([&] { return gpStrokePlayThread == nullptr; }));
    EXPECT_EQ(0, GetPlaybackState());
    EXPECT_EQ(3, CountLiveStrokes(MainInk(), GetPageNumber()));
}

TEST_F(WorkerThreadTest, ReplayCommandsStartPauseResumeAndStop)
{
    StartWhiteboard();
    WorkerCommand(ID_FN_STROKE_PLAY); // no ink: nothing
    EXPECT_EQ(nullptr, gpStrokePlayThread);
    EXPECT_EQ(0, GetPlaybackState());

    DrawLine({100, 100}, {300, 100});
    WorkerCommand(ID_FN_STROKE_PLAY);
    CThread* worker = gpStrokePlayThread;
    ASSERT_NE(nullptr, worker);
    EXPECT_EQ(CThread::ModeStrokePlay, worker->GetMode());
    EXPECT_EQ(1000, worker->GetInterval());
    EXPECT_EQ(1, GetPlaybackState());
    // The board only shows the replay: the pen draws nothing meanwhile.
    DrawLine({100, 200}, {300, 200});
    EXPECT_EQ(1, MainInk()->GetCount(GetPageNumber()));
    WorkerCommand(ID_FN_STROKE_PLAY); // playing: nothing
    EXPECT_EQ(worker, gpStrokePlayThread);
    WorkerCommand(ID_FN_STROKE_PAUSE);
    EXPECT_EQ(2, GetPlaybackState());
    WorkerCommand(ID_FN_STROKE_PLAY); // paused: resumes
    EXPECT_EQ(worker, gpStrokePlayThread);
    EXPECT_EQ(1, GetPlaybackState());

    WorkerCommand(ID_FN_STROKE_STOP);
    EXPECT_EQ(nullptr, gpStrokePlayThread);
    EXPECT_EQ(0, GetPlaybackState());
    EXPECT_EQ(0, gbCommandBusy);
    // The page shows its ink again, and the pen draws again.
    EXPECT_TRUE(PumpUntil([&] { return IsReddish(BoardPixel(200, 100)); }));
    DrawLine({100, 200}, {300, 200});
    EXPECT_EQ(2, MainInk()->GetCount(GetPageNumber()));
}

// Page turns, clears and reloads of the page while the replay draws and the
// save runs: the workers use nothing the board frees, and the pages keep
// their ink.
TEST_F(WorkerThreadTest, PageChangesDuringReplayAndSavingLeaveThePagesIntact)
{
    StartWhiteboard();
    for (int i = 0; i < 6; ++i)
        DrawLine({100, 60 + 40 * i}, {400, 60 + 40 * i});
    ASSERT_TRUE(NextBoardPage(ghAnnWnd));
    DrawLine({150, 150}, {350, 150});
    ASSERT_TRUE(PreviousBoardPage(ghAnnWnd));
    ASSERT_EQ(1, GetPageNumber());
    SaveWhiteboardPages();

    gpAutoSaveThread = new CThread(ghAnnWnd, 20, CThread::ModeAutoSave);
    SetPlaybackState(1);
    gpStrokePlayThread = new CThread(ghAnnWnd, 10, CThread::ModeStrokePlay);
    for (int round = 0; round < 24; ++round)
    {
        switch (round % 3)
        {
        case 0:
            NextBoardPage(ghAnnWnd);
            break;
        case 1:
            PreviousBoardPage(ghAnnWnd);
            break;
        case 2:
            // What a document load does to the page: cleared, then read.
            gpPageDataManager->SaveSelectionPage(GetPageNumber(), "", 1);
            gpPageDataManager->ClearAll();
            PumpFor(15);
            gpPageDataManager->LoadSelectionPage(GetPageNumber(), "", nullptr, 0, 0, 0);
            break;
        }
        PumpFor(15);
        if (gpStrokePlayThread == nullptr)
        {
            SetPlaybackState(1);
            gpStrokePlayThread = new CThread(ghAnnWnd, 10, CThread::ModeStrokePlay);
        }
    }
    WorkerCommand(ID_FN_STROKE_STOP);
    WorkerCommand(ID_FN_STOP_PAGE_TO_IMAGE);

    while (GetPageNumber() > 1)
        ASSERT_TRUE(PreviousBoardPage(ghAnnWnd));
    EXPECT_EQ(6, CountLiveStrokes(MainInk(), 1));
    ASSERT_TRUE(NextBoardPage(ghAnnWnd));
    EXPECT_EQ(1, CountLiveStrokes(MainInk(), 2));
}
