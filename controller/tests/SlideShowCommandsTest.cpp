// The slide-show commands on the program's real board against a presentation
// played by the test through the bridge's entry points: the save of the whole
// show as a document (one page per slide, in slide order, the whiteboard's
// work files untouched), the slide's area, the end of the show and the
// whiteboard over it.
#include "CommandsFixture.h"

#include "BoardPaint.h"
#include "BoardTimers.h"
#include "CurrentPage.h"
#include "DocumentCommands.h"
#include "HeldValues.h"
#include "MainDialogToolbar.h"
#include "MainToolbar.h"
#include "OfficeBridges.h"
#include "PageTurning.h"
#include "SectionLoaders.h"
#include "SlideShowCommands.h"

#include <map>

namespace {

// The presentation as the test plays it.
struct PlayedShow
{
    int count = 3;
    int current = 2;
    int orientation = 1;
    int rectResult = 0;
    RECT rect = {0, 0, 400, 300};
    int fullNameResult = 0;
    std::vector<int> gotos;
};
PlayedShow gPlayed;

// The colour the board shows while slide n is on: what its capture holds.
COLORREF SlideColour(int n)
{
    return RGB(40 * n, 200 - 30 * n, 90);
}

int WINAPI PlayedFullName(char* buffer, int size)
{
    lstrcpynA(buffer, "C:\\Talks\\Quarterly.ppt", size);
    return gPlayed.fullNameResult;
}

int WINAPI PlayedSlideNumber(int* slide)
{
    *slide = gPlayed.current;
    return 0;
}

int WINAPI PlayedSlideCount(int* count)
{
    *count = gPlayed.count;
    return 0;
}

int WINAPI PlayedGotoSlide(int slide)
{
    gPlayed.gotos.push_back(slide);
    if (slide < 1 || slide > gPlayed.count)
        return -1;
    gPlayed.current = slide;
    RECT client;
    ::GetClientRect(ghAnnWnd, &client);
    HDC dc = ::GetDC(ghAnnWnd);
    HBRUSH brush = ::CreateSolidBrush(SlideColour(slide));
    ::FillRect(dc, &client, brush);
    ::DeleteObject(brush);
    ::ReleaseDC(ghAnnWnd, dc);
    ::GdiFlush();
    return 0;
}

int WINAPI PlayedShowRect(RECT* rect)
{
    *rect = gPlayed.rect;
    return gPlayed.rectResult;
}

int WINAPI PlayedOrientation(int* orientation)
{
    *orientation = gPlayed.orientation;
    return 0;
}

LRESULT CALLBACK ShowWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::DefWindowProcA(hwnd, message, wParam, lParam);
}

// A window of the running show's class.
HWND MakeShowWindow()
{
    static ATOM atom = 0;
    if (atom == 0)
    {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = ShowWindowProc;
        wc.hInstance = ::GetModuleHandleA(NULL);
        wc.lpszClassName = "screenClass";
        atom = ::RegisterClassA(&wc);
    }
    return ::CreateWindowA("screenClass", "show", WS_POPUP, 0, 0, 50, 50, NULL, NULL, ::GetModuleHandleA(NULL), NULL);
}

// Every file of a folder with its bytes.
std::map<std::string, std::string> FilesOf(const CString& folder)
{
    std::map<std::string, std::string> files;
    WIN32_FIND_DATAA fd;
    HANDLE h = ::FindFirstFileA(folder + "\\*", &fd);
    if (h == INVALID_HANDLE_VALUE)
        return files;
    do
    {
        if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            files[fd.cFileName] = TempFolder::ReadFile(folder + "\\" + fd.cFileName);
    } while (::FindNextFileA(h, &fd));
    ::FindClose(h);
    return files;
}

// The colour the page's objects give the point.
COLORREF PagePixel(int page, int x, int y)
{
    HDC screen = ::GetDC(NULL);
    HDC dc = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 64, 64);
    ::ReleaseDC(NULL, screen);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    RECT all = {0, 0, 64, 64};
    ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    gpPageDataManager->DrawPageObjects(page, dc, 1, 0, 0);
    const COLORREF colour = ::GetPixel(dc, x, y);
    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    return colour;
}

bool Near(COLORREF a, COLORREF b)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= 8 && std::abs(GetGValue(a) - GetGValue(b)) <= 8 &&
           std::abs(GetBValue(a) - GetBValue(b)) <= 8;
}

} // namespace

TEST(SlideCaptureRectTest, LandscapeKeepsTheAreaAndPortraitIsTheCentredStrip)
{
    const RECT screen = {0, 0, 1280, 1024};
    const RECT show = {0, 0, 400, 300};
    struct Case
    {
        bool haveShow;
        int orientation;
        RECT expected;
    } cases[] = {
        {false, 1, {0, 0, 1280, 1024}},
        {true, 1, {0, 0, 400, 300}},
        // 0.69 x 1024 = 706.56: left (1280 - 706.56) / 2 = 286, right 286 + 706.56.
        {false, 2, {286, 0, 992, 1024}},
        // 0.69 x 300 = 207: left 96.5 -> 96, right 303.
        {true, 2, {96, 0, 303, 300}},
    };
    for (const Case& c : cases)
    {
        const RECT r = SlideCaptureRect(screen, c.haveShow, show, c.orientation);
        EXPECT_EQ(c.expected.left, r.left) << c.haveShow << c.orientation;
        EXPECT_EQ(c.expected.top, r.top) << c.haveShow << c.orientation;
        EXPECT_EQ(c.expected.right, r.right) << c.haveShow << c.orientation;
        EXPECT_EQ(c.expected.bottom, r.bottom) << c.haveShow << c.orientation;
    }
}

class SlideShowCommandsTest : public CommandsTest
{
protected:
    void SetUp() override
    {
        CommandsTest::SetUp();
        gPlayed = PlayedShow();
        showHeld_.Hold(lpfnPpGetFullName, PlayedFullName).Hold(lpfnPpGetSlideNumber, PlayedSlideNumber);
        showHeld_.Hold(lpfnPpGettSlideCount, PlayedSlideCount).Hold(lpfnGotoSlide, PlayedGotoSlide);
        showHeld_.Hold(lpfnPpGetSlideShowRect, PlayedShowRect).Hold(lpfnPpGetOriantation, PlayedOrientation);
        showHeld_.Hold(gnSlideShowToolbar);
    }

    void TearDown() override
    {
        gBoardWatch.slideShow = NULL;
        if (show_ != NULL && ::IsWindow(show_))
            ::DestroyWindow(show_);
        showHeld_.PutBack();
        if (Toolbar() != nullptr)
            Toolbar()->m_nToolbarState = 1;
        gnSlidePageNumber = 0;
        CommandsTest::TearDown();
    }

    // A show runs (its window is known and the slide-show tool bar is on).
    void RunShow()
    {
        show_ = MakeShowWindow();
        ASSERT_NE(nullptr, show_);
        gBoardWatch.slideShow = show_;
        gnSlideShowToolbar = 1;
        ASSERT_TRUE(Roles::Controller().IsSlideShowActive());
    }

    HWND show_ = NULL;
    HeldValues showHeld_;
};

TEST_F(SlideShowCommandsTest, SavedShowHasOnePagePerSlideInSlideOrderAndLeavesTheWorkFilesAlone)
{
    StartOn("0");
    RunShow();
    // The whiteboard's own work files, which share the save's names.
    TempFolder::WriteFile(work_ / "VXT00001.DAT", "whiteboard page one");
    TempFolder::WriteFile(work_ / "VXT00002.CMP", "whiteboard page two, compressed");
    TempFolder::WriteFile(work_ / "VXT00003.PNG", "whiteboard picture");
    const std::map<std::string, std::string> before = FilesOf(work_.Path());
    TempFolder out;
    const CString document = out / "show.vtm";
    Prompts().filePath = document;

    Command(ID_FN_CAPTURE_ALL_PPT);

    // Every slide from the last back to the first, then the slide shown before.
    EXPECT_EQ((std::vector<int>{3, 2, 1, 0, 2}), gPlayed.gotos);
    EXPECT_EQ(2, gnSlidePageNumber);
    EXPECT_TRUE(Told("スライドショーのデータをVextrumファイルとして保存しました。"));
    EXPECT_TRUE(Prompts().calls.Count("CloseProgress") == 1);
    const std::map<std::string, std::string> after = FilesOf(work_.Path());
    for (const auto& file : before)
    {
        ASSERT_EQ(1u, after.count(file.first)) << file.first;
        EXPECT_EQ(file.second, after.at(file.first)) << file.first;
    }
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(SlideShowSaveFolder()));

    // Opened again, page n holds the picture of slide n.
    ASSERT_TRUE(OpenDocument(document, ""));
    for (int slide = 1; slide <= 3; ++slide)
    {
        dlg_->VextrumMovePage(slide);
        ASSERT_EQ(slide, GetPageNumber());
        EXPECT_EQ(1, MainImages()->GetCount(slide)) << slide;
        EXPECT_TRUE(Near(SlideColour(slide), PagePixel(slide, 10, 10))) << slide;
    }
}

TEST_F(SlideShowCommandsTest, PortraitSlidesAreCapturedAsTheCentredStrip)
{
    StartOn("0");
    RunShow();
    for (int orientation : {1, 2})
    {
        gPlayed = PlayedShow();
        gPlayed.count = 1;
        gPlayed.current = 1;
        gPlayed.orientation = orientation;
        TempFolder out;
        Prompts().filePath = out / "one.vtm";
        Command(ID_FN_CAPTURE_ALL_PPT);
        ASSERT_TRUE(OpenDocument(out / "one.vtm", "")) << orientation;
        dlg_->VextrumMovePage(1);
        // The slide-show board keeps the pictures of earlier saves: the
        // newest is the last.
        CCanvasImage* picture = MainImages()->GetImage(1, MainImages()->GetCount(1) - 1);
        ASSERT_NE(nullptr, picture) << orientation;
        int width = 0, height = 0;
        picture->GetSize(width, height, 0);
        EXPECT_EQ(orientation == 2 ? 207 : 400, width) << orientation;
        EXPECT_EQ(300, height) << orientation;
    }
}

TEST_F(SlideShowCommandsTest, SaveEndsBeforeAnyCaptureWithoutShowControlOrName)
{
    StartOn("0");
    // No show: nothing is asked.
    Command(ID_FN_CAPTURE_ALL_PPT);
    EXPECT_EQ(0, Prompts().calls.Count("FileDialog save"));

    RunShow();
    gPlayed.fullNameResult = PPT_NOT_CONTROLLABLE;
    Command(ID_FN_CAPTURE_ALL_PPT);
    EXPECT_TRUE(Told("PowerPointの制御ができません。"));
    EXPECT_EQ(0, Prompts().calls.Count("FileDialog save"));

    // The save dialog cancelled.
    gPlayed.fullNameResult = 0;
    Command(ID_FN_CAPTURE_ALL_PPT);
    EXPECT_EQ(1, Prompts().calls.Count("FileDialog save"));
    EXPECT_TRUE(gPlayed.gotos.empty());
}

TEST_F(SlideShowCommandsTest, EndOfShowAsksOnlyInTheSlideShowStateAndClosesTheShow)
{
    StartOn("1");
    // The board's watch forgets a show without a presentation window, and the
    // tool bar's own watch would take up the slide-show form by itself: both
    // are stopped for the whole test (on a loaded machine a tick can fall
    // inside any command's message loop).
    ::KillTimer(ghAnnWnd, TIMER_ANN_WATCH_SLIDESHOW);
    ::KillTimer(ghAnnWnd, TIMER_ANN_WATCH_PRESENTATION);
    Toolbar()->KillTimer(TIMER_TB_SLIDESHOW_STATE);
    PumpMessages();
    RunShow();
    // Outside the slide-show tool bar: nothing.
    Command(ID_FN_END_SLIDESHOW);
    EXPECT_TRUE(Prompts().messages.empty());

    Toolbar()->m_nToolbarState = 2;
    Prompts().messageAnswer = IDCANCEL;
    Command(ID_FN_END_SLIDESHOW);
    ASSERT_EQ(1u, Prompts().messages.size());
    EXPECT_EQ("スライドショーを終了します。", Prompts().messages[0]);
    PumpMessages();
    EXPECT_TRUE(::IsWindow(show_));
    ASSERT_EQ(show_, gBoardWatch.slideShow);
    ASSERT_EQ(2, Toolbar()->m_nToolbarState);

    // Ink on the slide's page changes the question; OK closes the show.
    ASSERT_TRUE(SlideInk()->AddStroke(gnSlidePageNumber, NULL, 10, 10, 1, 0, 0, 0, 0));
    ASSERT_TRUE(SlideInk()->AddStroke(gnSlidePageNumber, NULL, 30, 30, 0, 1, 0, 0, 0));
    Prompts().messageAnswer = IDOK;
    Command(ID_FN_END_SLIDESHOW);
    ASSERT_EQ(2u, Prompts().messages.size());
    EXPECT_EQ("メモの内容をクリアして、スライドショーを終了します。", Prompts().messages[1]);
    PumpMessagesUntil([&] { return !::IsWindow(show_); }, 60000);
    EXPECT_FALSE(::IsWindow(show_));
    EXPECT_EQ(ToolMouseMode, GetToolType());
}

TEST_F(SlideShowCommandsTest, WhiteboardOverTheShowParksTheSlidePageAndComesBack)
{
    StartOn("1");
    RunShow();
    gnSlidePageNumber = 4;
    Command(ID_FN_PPT_WHITE_BOARD);
    EXPECT_EQ(0, gnSlidePageNumber);
    EXPECT_EQ(0, gbSlideTransparent);
    EXPECT_EQ(128, GetPendingBoardMode());
    EXPECT_EQ(0, Toolbar()->GetButtonShowCommand("PptWhiteBoard"));
    EXPECT_NE(0, Toolbar()->GetButtonShowCommand("PptTransBoard"));
    EXPECT_EQ(0, GetWindowLongPtrA(ghAnnWnd, GWL_EXSTYLE) & (WS_EX_LAYERED | WS_EX_TRANSPARENT));

    Command(ID_FN_PPT_TRANS_BOARD);
    EXPECT_EQ(4, gnSlidePageNumber);
    EXPECT_EQ(1, gbSlideTransparent);
    EXPECT_NE(0, Toolbar()->GetButtonShowCommand("PptWhiteBoard"));
    EXPECT_EQ(0, Toolbar()->GetButtonShowCommand("PptTransBoard"));
    EXPECT_TRUE(::IsWindowVisible(ghAnnWnd));
}

TEST_F(SlideShowCommandsTest, SlideCaptureGoesOntoTheLastEmptyPageOrANewOne)
{
    StartOn("0");
    RunShow();
    const int pages = GetPageCount();
    // State 0: the last page (empty) takes the slide, then new pages follow.
    SetCapturePageState(0);
    Command(ANN_CMD_KEEP_SLIDE_AS_PAGE);
    EXPECT_EQ(2, GetCapturePageState());
    EXPECT_EQ(pages, GetPageNumber());
    EXPECT_EQ(1, MainImages()->GetCount(GetPageNumber()));

    Command(ANN_CMD_KEEP_SLIDE_AS_PAGE);
    EXPECT_EQ(pages + 1, GetPageNumber());
    EXPECT_EQ(1, MainImages()->GetCount(GetPageNumber()));

    // State 1: a new page, and from then on state 2.
    SetCapturePageState(1);
    Command(ANN_CMD_KEEP_SLIDE_AS_PAGE);
    EXPECT_EQ(2, GetCapturePageState());
    EXPECT_EQ(pages + 2, GetPageNumber());
    EXPECT_EQ(1, MainImages()->GetCount(GetPageNumber()));
}
