// Pages saved as picture files: formats by extension, sizes, the page series.
#include "BoardPictureSave.h"
#include "BoardStateGuard.h"
#include "CenterFileDlg.h"
#include "DibHelpers.h"
#include "HeldValues.h"
#include "DrawFixture.h"
#include "ImageFiles.h"
#include "MessageDialogs.h"
#include "PageDataManager.h"
#include "SectionLoaders.h"
#include "WorkFolders.h"

#include "RoleFakes.h"
#include "TempFolder.h"
#include "WaitUntil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

namespace {

TEST(PictureTypeFromPath, KnownExtensionsInAnyCase)
{
    struct Case
    {
        const char* path;
        bool gif;
        int type;
    } cases[] = {
        {"a.bmp", false, kPictureBmp},
        {"a.JPG", false, kPictureJpeg},
        {"a.jpeg", false, kPictureJpeg},
        {"a.Png", false, kPicturePng},
        {"a.gif", true, kPictureGif},
        {"a.gif", false, 0},
        {"a.tif", true, 0},
        {"a", true, 0},
        {"d.png\\a", true, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.type, PictureTypeFromPath(c.path, c.gif)) << c.path;
}

TEST(PageSeries, FourDigitNumbersBeforeTheExtension)
{
    EXPECT_STREQ("C:\\d\\board-0001.png", MakePageSeriesFileName("C:\\d\\board.png", 1));
    EXPECT_STREQ("a-0012.png", MakePageSeriesFileName("a.png", 12));
    EXPECT_STREQ("x.y\\b-0003.jpg", MakePageSeriesFileName("x.y\\b.jpg", 3));
}

class BoardPictureSaveTest : public BoardStateTest
{
protected:
    void SetUp() override
    {
        BoardStateTest::SetUp();
        BindImagingLibrary();
        InitPictureSaveOptions();
    }
    void TearDown() override
    {
        gpPageDataManager = nullptr;
        BoardStateTest::TearDown();
    }
    static ImageInfoBlock TypeOf(const char* path)
    {
        ImageInfoBlock block = {};
        EXPECT_NE(0, CallIKFileType(path, 0, &block)) << path;
        return block;
    }
    static bool Exists(const char* path) { return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }

    // The controller's page drawing: the top-left quarter black.
    struct Controller : NullMainController
    {
        SIZE drawnSize = {0, 0};
        void DrawPageToDC(HDC dc, int, int, int, int w, int h, int, int, int, int, int) override
        {
            drawnSize = SIZE{w, h};
            RECT r = {0, 0, w / 2, h / 2};
            FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        }
    };
    Registered<Controller> m_controller;
    Registered<FakePrompts> m_prompts;
    TempFolder m_tmp;
};

TEST_F(BoardPictureSaveTest, PagePictureHasTheAskedSizeOrTheBoardsAspect)
{
    CString exact = m_tmp / "exact.png";
    ASSERT_NE(0, RenderPageToImageFile(nullptr, exact, 1, 320, 200, 0, 1, 0));
    EXPECT_EQ(320, TypeOf(exact).width);
    EXPECT_EQ(200, TypeOf(exact).height);

    CString kept = m_tmp / "kept.bmp"; // board 1000 x 800 into 500 x 500
    ASSERT_NE(0, RenderPageToImageFile(nullptr, kept, 1, 500, 500, 0, 1, 1));
    EXPECT_EQ(500, TypeOf(kept).width);
    EXPECT_EQ(400, TypeOf(kept).height);
    EXPECT_EQ(400, m_controller.drawnSize.cy);
}

TEST_F(BoardPictureSaveTest, ExtensionChoosesTheFormatAndAnUnknownOneFails)
{
    struct Case
    {
        const char* name;
        bool written;
    } cases[] = {
        {"p.bmp", true}, {"p.jpeg", true}, {"p.JPG", true}, {"p.PNG", true}, {"p.gif", true}, {"p.tif", false},
    };
    for (const Case& c : cases)
    {
        CString path = m_tmp / c.name;
        int result = SavePageImageFile(nullptr, 1, 40, 30, path);
        EXPECT_EQ(c.written, result != 0) << c.name;
        EXPECT_EQ(c.written, Exists(path)) << c.name;
    }
    ImageInfoBlock bmp = TypeOf(m_tmp / "p.bmp"), jpg = TypeOf(m_tmp / "p.JPG"), png = TypeOf(m_tmp / "p.PNG");
    EXPECT_NE(bmp.typeCode, jpg.typeCode);
    EXPECT_NE(jpg.typeCode, png.typeCode);
    EXPECT_EQ(jpg.typeCode, TypeOf(m_tmp / "p.jpeg").typeCode);
    // Without byExtension every name is written as BMP.
    CString forced = m_tmp / "forced.xyz";
    ASSERT_NE(0, RenderPageToImageFile(nullptr, forced, 1, 10, 10, 0, 0, 0));
    EXPECT_EQ(bmp.typeCode, TypeOf(forced).typeCode);
}

TEST_F(BoardPictureSaveTest, SeriesWritesSizedPagesAndSkipsEmptyOnesWithoutASize)
{
    // The steps shown after the start.
    struct Prompts : FakePrompts
    {
        std::vector<int> progress;
        void ShowProgress(int done, int, int start, const char*) override
        {
            if (!start)
                progress.push_back(done);
        }
    };
    Registered<Prompts> prompts;
    std::vector<int>& progress = prompts.progress;
    CPageDataManager pages;
    gpPageDataManager = &pages;
    SetPageCount(3);

    CString base = m_tmp / "board.png";
    EXPECT_EQ(1, SaveAllPagesAsPictures(nullptr, base, 64, 48));
    for (int i = 1; i <= 3; ++i)
    {
        CString file = MakePageSeriesFileName(base, i);
        ASSERT_TRUE(Exists(file)) << file;
        EXPECT_EQ(64, TypeOf(file).width);
    }
    EXPECT_EQ((std::vector<int>{1, 2, 3, 3}), progress);

    progress.clear();
    CString empty = m_tmp / "empty.jpg";
    EXPECT_EQ(1, SaveAllPagesAsPictures(nullptr, empty, 0, 0));
    EXPECT_FALSE(Exists(MakePageSeriesFileName(empty, 1)));
    EXPECT_EQ((std::vector<int>{3}), progress) << "only the closing step";
}

// The board snapshot, the dialog and folder saves, board areas and the page
// objects as JPEG, over a real page of ink.
class BoardSnapshotTest : public DrawTest
{
protected:
    void SetUp() override
    {
        DrawTest::SetUp();
        BindImagingLibrary();
        InitPictureSaveOptions();
        gnBoardLeft = gnBoardTop = 0;
        gbAeroGlassUsed = 0;
        held_.Hold(gbMessageBoxesEnabled, 0);
        gpPageDataManager = &m_pages;
        Pen(kBlack, 6);
    }
    void TearDown() override
    {
        FreeClipboardDibCopy();
        if (ghAnnWnd != nullptr)
            DestroyWindow(ghAnnWnd);
        DrawTest::TearDown();
    }
    void DrawLine(int x0, int x1, int y) { Draw(*m_pages.m_pInk, 1, Line(11, x0, y, (x1 - x0) / 10)); }
    static const BITMAPINFOHEADER& Header(HGLOBAL dib)
    {
        static BITMAPINFOHEADER copy;
        copy = *static_cast<const BITMAPINFOHEADER*>(GlobalLock(dib));
        GlobalUnlock(dib);
        return copy;
    }
    // A pixel of a 32-bit bottom-up DIB with its three masks.
    static COLORREF Pixel(HGLOBAL dib, int x, int y)
    {
        const BITMAPINFOHEADER* h = static_cast<const BITMAPINFOHEADER*>(GlobalLock(dib));
        const uint32_t* bits = reinterpret_cast<const uint32_t*>(FindDibBits(h));
        uint32_t v = bits[(h->biHeight - 1 - y) * h->biWidth + x];
        GlobalUnlock(dib);
        return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    }
    static ImageInfoBlock TypeOf(const char* path)
    {
        ImageInfoBlock block = {};
        EXPECT_NE(0, CallIKFileType(path, 0, &block)) << path;
        return block;
    }
    static bool Exists(const char* path) { return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }
    static void PutClipboardPicture()
    {
        Surface s(30, 20, RGB(0, 128, 255));
        HGLOBAL dib = BitmapToDib(s.bitmap());
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        SetClipboardData(CF_DIB, dib);
        CloseClipboard();
    }

    // The board and tool bar calls of a save, in order.
    struct Board : NullBoardWindow
    {
        CallLog calls;
        void ClearClipboard() override { calls.Add("ClearClipboard"); }
        void PaintWhiteboardBackground(HDC dc) override
        {
            calls.Add("PaintWhiteboardBackground");
            RECT r = {0, 0, 200, 100};
            FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
        }
    };
    struct Toolbar : NullToolbarWindow
    {
        CallLog calls;
        void ShowWithCompanions(int show) override { calls.Add("ShowWithCompanions %d", show); }
    };

    CPageDataManager m_pages;
    TempFolder m_tmp;
    HeldValues held_;
    Registered<FakePrompts> m_prompts;
    Registered<Board> m_board;
    Registered<Toolbar> m_toolbar;
};

TEST_F(BoardSnapshotTest, ContentSeriesReadsEachPageFileAndPutsTheCurrentPageBack)
{
    held_.Hold(gstrWorkFolder, m_tmp.Path() + "\\");
    SetPageCount(3);
    Draw(*m_pages.m_pInk, 2, Line(11, 100, 200, 20));
    EXPECT_TRUE(m_pages.SaveSelectionPage(2, "", 1));
    m_pages.ClearAll();
    DrawLine(100, 300, 400); // the current page 1, not saved yet

    CString base = m_tmp / "content.png";
    EXPECT_EQ(1, SaveAllPagesAsPictures(nullptr, base, 0, 0));
    EXPECT_TRUE(Exists(GetPageFilePath(1, PageFilePlain))) << "the current page is saved first";
    EXPECT_TRUE(Exists(MakePageSeriesFileName(base, 1)));
    EXPECT_TRUE(Exists(MakePageSeriesFileName(base, 2))) << "page 2 comes from its file";
    EXPECT_FALSE(Exists(MakePageSeriesFileName(base, 3))) << "page 3 has no file";
    EXPECT_FALSE(m_pages.IsPageBlank(1)) << "page 1 is loaded again";
    EXPECT_TRUE(m_pages.IsPageBlank(2));
}

TEST_F(BoardSnapshotTest, WhiteBoardSnapshotIsTheBoardOrGrowsToTheObjects)
{
    DrawLine(100, 300, 200);
    HGLOBAL dib = BoardSnapshotToDib(nullptr);
    ASSERT_NE(nullptr, dib);
    EXPECT_EQ(ghClipboardDibCopy, dib) << "the snapshot lands in the copy slot";
    EXPECT_EQ(nullptr, ghSnapshotBitmap);
    BITMAPINFOHEADER h = Header(dib);
    EXPECT_EQ(1000, h.biWidth);
    EXPECT_EQ(800, h.biHeight);
    EXPECT_EQ(32, h.biBitCount);
    EXPECT_EQ(static_cast<DWORD>(BI_BITFIELDS), h.biCompression);
    EXPECT_EQ(1000u * 4 * 800, h.biSizeImage);
    EXPECT_EQ(kBlack, Pixel(dib, 200, 200));
    EXPECT_EQ(kWhite, Pixel(dib, 200, 300));

    // Ink beyond the board's right edge: the picture takes the ink plus 30
    // pixels and starts at the objects' left side.
    DrawLine(50, 1250, 600);
    RECT bounds;
    ASSERT_TRUE(m_pages.GetPageBounds(1, bounds));
    dib = BoardSnapshotToDib(nullptr);
    h = Header(dib);
    EXPECT_EQ(bounds.right - bounds.left + 60, h.biWidth);
    EXPECT_EQ(800, h.biHeight);
    const int originX = bounds.left - 30;
    EXPECT_EQ(kBlack, Pixel(dib, 1200 - originX, 600));
    EXPECT_EQ(kBlack, Pixel(dib, 200 - originX, 200));
}

TEST_F(BoardSnapshotTest, TransparentBoardHidesTheToolbarAndClearsTheScreenOnlyFlag)
{
    SetBoardMode(TransBoard);
    gnBoardLeft = 20;
    gnBoardTop = 30;
    DrawLine(100, 300, 200);
    HGLOBAL dib = BoardSnapshotToDib(nullptr);
    ASSERT_NE(nullptr, dib);
    EXPECT_EQ((std::vector<std::string>{"ShowWithCompanions 0", "ShowWithCompanions 1"}), m_toolbar.calls.Lines());
    EXPECT_EQ(1000, Header(dib).biWidth);
    EXPECT_EQ(20, grcSnapshotSource.left);
    EXPECT_EQ(30, grcSnapshotSource.top);
    EXPECT_EQ(kBlack, Pixel(dib, 200, 200)) << "the page's objects over the screen copy";

    SetRenderScreenOnly(1);
    EXPECT_EQ(1, GetRenderScreenOnly());
    // Screen only: the whole display of the drawing area, no objects drawn;
    // the snapshot spends the flag.
    EnumerateMonitors();
    CRect display = GetDisplaySizeInSheet(RECT{20, 30, 1020, 830});
    dib = BoardSnapshotToDib(nullptr);
    ASSERT_NE(nullptr, dib);
    EXPECT_EQ(display.Width(), Header(dib).biWidth);
    EXPECT_EQ(display.Height(), Header(dib).biHeight);
    EXPECT_EQ(display.left, grcSnapshotSource.left);
    EXPECT_EQ(0, GetRenderScreenOnly());
}

TEST(DrawDibScreenOrigin, SourceStartsAtTheSnapshotsScreenOrigin)
{
    Surface picture(40, 40, RGB(255, 255, 255));
    picture.FillRect(10, 0, 11, 40, RGB(255, 0, 0));
    HGLOBAL dib = BitmapToDib(picture.bitmap());
    ASSERT_NE(nullptr, dib);
    HeldValues held;
    held.Hold(grcSnapshotSource, RECT{10, 0, 50, 40});
    Surface shifted(40, 40), plain(40, 40);
    DrawDib(shifted.dc(), 0, 0, 40, 40, dib, nullptr, 0, FALSE, TRUE);
    DrawDib(plain.dc(), 0, 0, 40, 40, dib, nullptr, 0, FALSE, FALSE);
    held.PutBack();
    EXPECT_EQ(RGB(255, 0, 0), shifted.At(0, 20));
    EXPECT_EQ(RGB(255, 0, 0), plain.At(10, 20));
    EXPECT_EQ(RGB(255, 255, 255), plain.At(0, 20));
    GlobalFree(dib);
}

// Finds the open file dialog from a second thread, types a name and presses
// OK, or cancels it with an empty name.
void DriveFileDialog(const char* name)
{
    for (int tries = 0; tries < 400; ++tries)
    {
        HWND dialog = CCenterFileDlg::GetShownDialog();
        HWND frame = dialog != nullptr ? GetParent(dialog) : nullptr;
        if (frame == nullptr || !IsWindowVisible(frame))
        {
            Sleep(20);
            continue;
        }
        Sleep(100);
        if (name == nullptr)
        {
            PostMessageA(frame, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), (LPARAM)GetDlgItem(frame, IDCANCEL));
        }
        else
        {
            SendMessageA(frame, CDM_SETCONTROLTEXT, 0x47c, (LPARAM)name); // the file name box
            PostMessageA(frame, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)GetDlgItem(frame, IDOK));
        }
        return;
    }
}

TEST_F(BoardSnapshotTest, DialogSaveWritesByTheChosenExtensionAndCancelIsNoFailure)
{
    struct Case
    {
        const char* name;
        int result;
        bool written;
    } cases[] = {
        {"shot.png", 1, true},
        {"shot.jpeg", 1, true},
        {"shot.tif", 0, false},
        {nullptr, 1, false},
    };
    for (const Case& c : cases)
    {
        PutClipboardPicture();
        CString path = c.name != nullptr ? m_tmp / c.name : CString();
        std::thread driver(DriveFileDialog, c.name != nullptr ? (const char*)path : nullptr);
        int result = SaveImageWithDialog(nullptr, 1);
        driver.join();
        const char* label = c.name != nullptr ? c.name : "cancel";
        EXPECT_EQ(c.result, result != 0 ? 1 : 0) << label;
        if (c.name != nullptr)
        {
            EXPECT_EQ(c.written, Exists(path)) << label;
        }
        EXPECT_EQ(nullptr, ghClipboardDibCopy) << label;
    }
    EXPECT_EQ(30, TypeOf(m_tmp / "shot.png").width);
    EXPECT_NE(TypeOf(m_tmp / "shot.png").typeCode, TypeOf(m_tmp / "shot.jpeg").typeCode);
}

TEST_F(BoardSnapshotTest, FolderChoiceSavesByFormatAndCancelClearsTheClipboard)
{
    DrawLine(100, 300, 200);

    CString saved;
    ASSERT_EQ(1, SaveBoardWithFolderChoice(nullptr, m_tmp.Path(), saved, 1));
    EXPECT_EQ(".jpg", saved.Right(4));
    EXPECT_EQ(1000, TypeOf(saved).width);
    EXPECT_EQ(0, m_board.calls.Count("ClearClipboard"));
    EXPECT_EQ(0, m_prompts.calls.Count("FileSaveQuickDialog")) << "a quick save asks nothing";

    m_prompts.saveFormat = 2;
    m_prompts.filePath = "confirmed"; // the dialog answers OK
    DeleteFileA(saved);
    ASSERT_EQ(1, SaveBoardWithFolderChoice(nullptr, m_tmp.Path(), saved, 0));
    EXPECT_EQ(".png", saved.Right(4));
    EXPECT_TRUE(Exists(saved));
    EXPECT_EQ(1, m_prompts.calls.Count(std::string("FileSaveQuickDialog ") + (const char*)m_tmp.Path()));

    // The name the user typed over the proposed one is the file written.
    m_prompts.savedName = "lesson";
    ASSERT_EQ(1, SaveBoardWithFolderChoice(nullptr, m_tmp.Path(), saved, 0));
    EXPECT_EQ(CString(m_tmp / "lesson.png"), saved);
    EXPECT_TRUE(Exists(saved));
    m_prompts.savedName.Empty();

    m_prompts.filePath.Empty(); // Cancel
    EXPECT_EQ(0, SaveBoardWithFolderChoice(nullptr, m_tmp.Path(), saved, 0));
    EXPECT_EQ(1, m_board.calls.Count("ClearClipboard"));
    EXPECT_EQ(nullptr, ghClipboardDibCopy);
}

TEST_F(BoardSnapshotTest, QuickJpegGoesIntoAnExistingFolderOnly)
{
    QuickSaveBoardJpeg(nullptr, m_tmp.Path());
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA(m_tmp / "*.jpg", &found);
    ASSERT_NE(INVALID_HANDLE_VALUE, find);
    FindClose(find);
    EXPECT_EQ(18u, strlen(found.cFileName)) << "yyyymmddhhmmss.jpg: " << found.cFileName;

    CString missing = m_tmp / "missing";
    QuickSaveBoardJpeg(nullptr, missing);
    EXPECT_FALSE(Exists(missing));
}

TEST_F(BoardSnapshotTest, BoardAreaIsTheClientAreaOrTheGivenPiece)
{
    ghAnnWnd = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, ghAnnWnd);
    CString whole = m_tmp / "whole.bmp", piece = m_tmp / "piece.png", other = m_tmp / "other.gif";
    ASSERT_NE(0, SaveBoardAreaPicture(whole, 5, 5, 0, 40, kPictureBmp));
    EXPECT_EQ(200, TypeOf(whole).width);
    EXPECT_EQ(100, TypeOf(whole).height);
    EXPECT_EQ(1, m_board.calls.Count("PaintWhiteboardBackground"));
    ASSERT_NE(0, SaveBoardAreaPicture(piece, 10, 10, 50, 40, kPicturePng));
    EXPECT_EQ(50, TypeOf(piece).width);
    EXPECT_EQ(40, TypeOf(piece).height);
    EXPECT_EQ(0, SaveBoardAreaPicture(other, 0, 0, 0, 0, kPictureGif));
    EXPECT_FALSE(Exists(other));
    EXPECT_EQ(nullptr, ghClipboardDibCopy);
}

TEST_F(BoardSnapshotTest, PageObjectsJpegIsTheObjectBoundsWithMarginsAndDropsTheTmpSibling)
{
    CString path = m_tmp / "objects.jpg", tmp = m_tmp / "objects.tmp";
    TempFolder::WriteFile(tmp, "x");
    EXPECT_EQ(0, SavePageObjectsAsJpeg(1, nullptr, path)) << "an empty page";
    DrawLine(100, 300, 200);
    RECT bounds;
    ASSERT_TRUE(m_pages.GetPageBounds(1, bounds));
    ASSERT_NE(0, SavePageObjectsAsJpeg(1, nullptr, path));
    EXPECT_EQ(bounds.right - bounds.left + 31, TypeOf(path).width);
    EXPECT_EQ(bounds.bottom - bounds.top + 31, TypeOf(path).height);
    EXPECT_FALSE(Exists(tmp));
    EXPECT_EQ(15, BoardDrawState.marginRight);
}

const UINT kRun = WM_APP + 77;

// The controller's page drawing in parts: a part draws when it is given,
// and the page is whole after `parts` of them (never with 0); after the
// first part it answers penDownAsks times that the pointer is down.
struct PartsController : NullMainController
{
    int parts = 3;
    int penDownAsks = 0;
    std::atomic<int> asked{0};
    std::atomic<int> drawn{0};
    std::atomic<DWORD> drawnOn{0};
    std::atomic<bool> offBoard{false};
    DWORD boardThread = GetCurrentThreadId();
    void DrawPageToDC(HDC, int, int, int, int, int, int, int, int, int, int) override
    {
        drawnOn = GetCurrentThreadId();
    }
    int DrawPageToDCStep(PageDrawingSteps&, int) override
    {
        drawnOn = GetCurrentThreadId();
        if (drawnOn != boardThread)
            offBoard = true;
        if (drawn == 1 && asked++ < penDownAsks)
            return -1;
        return ++drawn == parts ? 1 : 0;
    }
};

// The board's answer: the job runs on the board's thread while the worker
// waits (here the test thread pumps a message for it); once the board has
// gone, on the thread that asked, as the board's job queue does then.
struct JobsBoard : NullBoardWindow
{
    HWND window = nullptr;
    std::atomic<int> handedOver{0};
    void RunOnBoardThread(void (*job)(void*), void* arg) override
    {
        ++handedOver;
        if (!IsWindow(window) || SendMessageA(window, kRun, (WPARAM)job, (LPARAM)arg) != 1)
            job(arg);
    }
};

LRESULT CALLBACK RunJobProc(HWND h, UINT m, WPARAM w, LPARAM l)
{
    if (m == kRun)
    {
        reinterpret_cast<void (*)(void*)>(w)(reinterpret_cast<void*>(l));
        return 1;
    }
    return DefWindowProcA(h, m, w, l);
}

HWND MakeJobsWindow()
{
    HWND board = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    SetWindowLongPtrA(board, GWLP_WNDPROC, (LONG_PTR)RunJobProc);
    return board;
}

void PumpUntil(const std::function<bool()>& done)
{
    WaitUntil("the board thread's jobs", [&] {
        if (done())
            return true;
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
        return done();
    });
}

TEST_F(BoardSnapshotTest, AutoSaveFromTheWorkerDrawsThePageOnTheBoardsThreadInParts)
{
    Registered<PartsController> controller;
    Registered<JobsBoard> jobs;
    HWND board = MakeJobsWindow();
    jobs.window = board;
    CString path = m_tmp / "auto.png";
    std::atomic<int> result{-1};
    std::thread worker([&] { result = SavePageAsPictureFile(board, path, 1, 64, 48, 0); });
    PumpUntil([&] { return result != -1; });
    worker.join();
    EXPECT_NE(0, result.load());
    EXPECT_EQ(4, jobs.handedOver.load()) << "the bitmap's job, then one per part until the page is whole";
    EXPECT_FALSE(controller.offBoard.load());
    EXPECT_EQ(64, TypeOf(path).width);

    // On the board's own thread nothing is handed over.
    ASSERT_NE(0, SavePageAsPictureFile(board, path, 1, 64, 48, 0));
    EXPECT_EQ(4, jobs.handedOver.load());
    EXPECT_EQ(GetCurrentThreadId(), controller.drawnOn.load());
    DestroyWindow(board);
}

// The program closing while a save draws: the parts stop, nothing is drawn
// off the board's thread, and no picture is written.
TEST_F(BoardSnapshotTest, AutoSaveStopsWhenTheBoardGoesAwayBetweenItsParts)
{
    Registered<PartsController> controller;
    controller.parts = 0;
    Registered<JobsBoard> jobs;
    HWND board = MakeJobsWindow();
    jobs.window = board;
    CString path = m_tmp / "closing.png";
    std::atomic<int> result{-1};
    std::thread worker([&] { result = SavePageAsPictureFile(board, path, 1, 64, 48, 0); });
    PumpUntil([&] { return controller.drawn >= 2; });
    DestroyWindow(board);
    PumpUntil([&] { return result != -1; });
    worker.join();
    EXPECT_EQ(0, result.load());
    EXPECT_GE(controller.drawn.load(), 2);
    EXPECT_FALSE(controller.offBoard.load());
    EXPECT_FALSE(Exists(path));
}

// A stroke drawn while the save draws: the save waits for its end and goes
// on; a pointer that stays down gives the picture up (nothing written), so
// that a worker deleted by the board's own thread mid-stroke ends.
TEST_F(BoardSnapshotTest, AutoSaveWaitsWhileThePointerIsDownAndGivesUpWhenItStaysDown)
{
    const struct
    {
        const char* name;
        int penDownAsks;
        bool saved;
        bool cancel;
    } cases[] = {{"a stroke", 3, true, false},
                 {"the pointer stays down", 1000000, false, false},
                 {"the worker stopped", 1000000, false, true}};
    for (const auto& c : cases)
    {
        Registered<PartsController> controller;
        controller.penDownAsks = c.penDownAsks;
        Registered<JobsBoard> jobs;
        HWND board = MakeJobsWindow();
        jobs.window = board;
        CString path = m_tmp / "pen.png";
        DeleteFileA(path);
        std::atomic<int> result{-1};
        std::thread worker([&] { result = SavePageAsPictureFile(board, path, 1, 64, 48, 0); });
        int askedAtCancel = 0;
        if (c.cancel)
        {
            PumpUntil([&] { return controller.asked >= 3; });
            askedAtCancel = controller.asked;
            CancelWaitingPageDrawings();
        }
        PumpUntil([&] { return result != -1; });
        worker.join();
        if (c.cancel)
        {
            EXPECT_LE(controller.asked.load(), askedAtCancel + 2) << "given up at the next ask";
        }
        EXPECT_EQ(c.saved, result.load() != 0) << c.name;
        EXPECT_EQ(c.saved, Exists(path)) << c.name;
        EXPECT_EQ(c.saved ? 3 : 1, controller.drawn.load()) << c.name;
        EXPECT_FALSE(controller.offBoard.load()) << c.name;
        DestroyWindow(board);
    }
}

} // namespace
