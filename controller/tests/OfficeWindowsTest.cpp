// The office windows as the board's watches store them and the questions
// about them, against windows of the office programs' classes made by
// FakeOfficeWindows.exe: the ranking, the window under a rectangle, the
// slide show's state, its videos and the word processor's pane.
#include "BoardFixture.h"

#include "BoardMessages.h"
#include "BoardTimers.h"
#include "FakeOfficeProcess.h"
#include "HeldValues.h"
#include "OfficeWindows.h"
#include "SectionLoaders.h"
#include "ViewState.h"
#include "WaitUntil.h"

namespace {

void WatchOfficeWindows()
{
    for (UINT id : {TIMER_ANN_WATCH_SPREADSHEET, TIMER_ANN_WATCH_WORDPROC, TIMER_ANN_WATCH_PRESENTATION,
                    TIMER_ANN_WATCH_SLIDESHOW, TIMER_ANN_WATCH_REHEARSAL})
        OnAnnTimer(ghAnnWnd, id);
}

void Raise(HWND window)
{
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

} // namespace

class OfficeWindowsTest : public BoardTest
{
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        StartMainDialog();
        gBoardWatch = BoardWatchState{};
        held_.Hold(gnSlideShowToolbar);
        gnScrollX = gnScrollY = 0;
    }
    void TearDown() override
    {
        held_.PutBack();
        gBoardWatch = BoardWatchState{};
        gnScrollX = gnScrollY = 0;
        BoardTest::TearDown();
    }
    HeldValues held_;
};

TEST_F(OfficeWindowsTest, RankingFollowsTheZOrderOfVisibleWindows)
{
    FakeOfficeProcess office(
        {FakeTop("XLMAIN", "Book1", 100, 100, 300, 200), FakeTop("OpusApp", "Doc1", 150, 150, 300, 200)});
    ASSERT_TRUE(office.Started()) << office.Why();
    HWND sheet = office.Window("XLMAIN");
    HWND word = office.Window("OpusApp");
    WatchOfficeWindows();
    ASSERT_EQ(sheet, GetExcelWindow());
    ASSERT_EQ(word, GetWordWindow());
    EXPECT_FALSE(HasPowerPointWindow());

    Raise(word);
    EXPECT_EQ(OfficeWordProcessor, RankOfficeWindows());
    EXPECT_LT(GetZOrderRank(word), GetZOrderRank(sheet));
    Raise(sheet);
    EXPECT_EQ(OfficeSpreadsheet, RankOfficeWindows());
    EXPECT_EQ(GetZOrderRank(word), GetZOrderRank(sheet) + 1) << "adjacent in the z order";

    // A window not among the top-level windows ranks below all of them.
    const int all = GetZOrderRank(NULL);
    EXPECT_GT(all, GetZOrderRank(word));
    EXPECT_EQ(all, GetZOrderRank(reinterpret_cast<HWND>(static_cast<LONG_PTR>(0x7ffffff0))));

    // A minimised window no longer counts; with both minimised none is found.
    ShowWindow(sheet, SW_MINIMIZE);
    EXPECT_TRUE(IsExcelWindowIconic());
    EXPECT_EQ(OfficeWordProcessor, RankOfficeWindows());
    ShowWindow(word, SW_MINIMIZE);
    EXPECT_EQ(OfficeNone, RankOfficeWindows());
}

TEST_F(OfficeWindowsTest, WordWindowsNeedATitleAndSeveralAreCounted)
{
    FakeOfficeProcess untitled(
        {FakeTop("OpusApp", "", 100, 100, 200, 100), FakeTop("XLMAIN", "Book1", 50, 50, 200, 100)});
    ASSERT_TRUE(untitled.Started()) << untitled.Why();
    WatchOfficeWindows();
    EXPECT_FALSE(HasWordWindow()) << "an untitled word-processor window is not found";
    EXPECT_FALSE(HasSeveralWordWindows());
    EXPECT_FALSE(HasSeveralExcelWindows());
    {
        FakeOfficeProcess more({FakeTop("OpusApp", "Doc1", 100, 100, 200, 100),
                                FakeTop("XLMAIN", "Book2", 60, 60, 200, 100),
                                FakeTop("XLMAIN", "Book3", 70, 70, 200, 100, 'h')});
        ASSERT_TRUE(more.Started()) << more.Why();
        EXPECT_FALSE(HasSeveralWordWindows()) << "one titled and one untitled";
        EXPECT_TRUE(HasSeveralExcelWindows()) << "two visible, the hidden one aside";
        FakeOfficeProcess second({FakeTop("OpusApp", "Doc2", 120, 120, 200, 100)});
        ASSERT_TRUE(second.Started()) << second.Why();
        EXPECT_TRUE(HasSeveralWordWindows());
    }
}

TEST_F(OfficeWindowsTest, TheWindowUnderARectangleMustHoldAllNinePoints)
{
    // The word processor overlaps the spreadsheet's lower right and lies
    // above it.
    FakeOfficeProcess office(
        {FakeTop("XLMAIN", "Book1", 100, 100, 400, 300), FakeTop("OpusApp", "Doc1", 300, 200, 400, 400)});
    ASSERT_TRUE(office.Started()) << office.Why();
    WatchOfficeWindows();
    Raise(office.Window("OpusApp"));
    const struct
    {
        RECT area;
        int expected;
        const char* what;
    } cases[] = {
        {{120, 120, 200, 180}, OfficeSpreadsheet, "inside the spreadsheet alone"},
        {{350, 250, 450, 350}, OfficeWordProcessor, "inside both: the upper one"},
        {{250, 150, 350, 250}, OfficeNone, "across the upper window's edge, though wholly in the lower"},
        {{200, 120, 300, 200}, OfficeNone, "only the bottom-right corner in the upper window makes it a candidate"},
        {{10, 10, 60, 60}, OfficeNone, "outside every window"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, FindOfficeWindowUnderRect(c.area.left, c.area.top, c.area.right, c.area.bottom))
            << c.what;

    // Page coordinates come to the screen less the board's scroll.
    gnScrollX = 1000;
    gnScrollY = 500;
    EXPECT_EQ(OfficeSpreadsheet, FindOfficeWindowUnderRect(1120, 620, 1200, 680));

    ShowWindow(office.Window("OpusApp"), SW_MINIMIZE);
    gnScrollX = gnScrollY = 0;
    EXPECT_EQ(OfficeSpreadsheet, FindOfficeWindowUnderRect(350, 250, 450, 350)) << "a minimised window is no candidate";
}

TEST(OfficeRectPointsTest, NinePointModes)
{
    const RECT window = {0, 0, 100, 100};
    const struct
    {
        RECT area;
        int all, any, none;
    } cases[] = {
        {{10, 10, 90, 90}, 1, 1, 0},   {{50, 50, 150, 150}, 0, 1, 0},
        {{10, 10, 100, 100}, 0, 1, 0}, // right and bottom edges are outside
        {{99, 99, 199, 199}, 0, 1, 0}, // only the top-left corner
        {{100, 0, 200, 100}, 0, 0, 1},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.all, TestRectPoints(window, c.area, 1)) << c.area.left << "," << c.area.top;
        EXPECT_EQ(c.any, TestRectPoints(window, c.area, 2)) << c.area.left << "," << c.area.top;
        EXPECT_EQ(c.none, TestRectPoints(window, c.area, 3)) << c.area.left << "," << c.area.top;
        EXPECT_EQ(1, TestRectPoints(window, c.area, 7));
    }
}

TEST_F(OfficeWindowsTest, SlideShowStateAndTheQueriesReadOnlyStoredHandles)
{
    FakeOfficeProcess show({FakeTop("PPTFrameClass", "Slides", 0, 0, 300, 200),
                            FakeTop("screenClass", "", 0, 0, 400, 300),
                            FakeTop("Rehearsal", "Rehearsal", 10, 10, 100, 50)});
    ASSERT_TRUE(show.Started()) << show.Why();
    gnSlideShowToolbar = 1;
    WatchOfficeWindows();
    EXPECT_TRUE(IsSlideShowActive());
    EXPECT_EQ(1, IsSlideShowActiveWrap());
    EXPECT_TRUE(HasRehearsalWindow());
    EXPECT_TRUE(Roles::Controller().IsSlideShowActive()) << "the main dialog answers the role";
    EXPECT_TRUE(Roles::Controller().IsPresentationControlOn());

    // The setting off: no show, even with its window known.
    gnSlideShowToolbar = 0;
    EXPECT_FALSE(IsSlideShowActive());
    EXPECT_FALSE(Roles::Controller().IsSlideShowActive());
    EXPECT_TRUE(Roles::Controller().IsPresentationControlOn()) << "the design view can still be turned";
    gnSlideShowToolbar = 1;

    // The questions of every tick and pointer event walk no window list.
    const long before = OfficeWindowEnumerations();
    for (int i = 0; i < 100; ++i)
    {
        IsSlideShowActive();
        HasExcelWindow();
        HasWordWindow();
        HasPowerPointWindow();
        IsExcelWindowIconic();
        IsWordWindowIconic();
        IsPowerPointWindowIconic();
        IsPowerPointWindowVisible();
        HasRehearsalWindow();
        GetSlideShowWindow();
    }
    EXPECT_EQ(before, OfficeWindowEnumerations());
    RankOfficeWindows();
    EXPECT_GT(OfficeWindowEnumerations(), before) << "the ranking is counted";

    gBoardWatch.presentation = NULL;
    OnAnnTimer(ghAnnWnd, TIMER_ANN_WATCH_SLIDESHOW);
    EXPECT_FALSE(IsSlideShowActive()) << "the show is looked for only beside a presentation window";
    EXPECT_FALSE(Roles::Controller().IsPresentationControlOn());
}

TEST_F(OfficeWindowsTest, AtMostTenVideosOfTheSlideShowAreRedrawn)
{
    // screenClass (0) > paneClassDC (1) > 12 MCIWndClass (2..13), each with
    // a VideoRenderer.
    std::vector<std::string> windows = {FakeTop("screenClass", "", 0, 0, 700, 200), FakeChildren(0, "paneClassDC"),
                                        FakeChildren(1, "MCIWndClass", 12)};
    for (int i = 2; i < 14; ++i)
        windows.push_back(FakeChildren(i, "VideoRenderer"));
    FakeOfficeProcess show(windows);
    ASSERT_TRUE(show.Started()) << show.Why();
    HWND screen = show.Window("screenClass");
    HWND pane = FindChildWindowByClass(screen, "PANECLASSDC");
    ASSERT_NE(nullptr, pane) << "classes compare without regard to case";
    EXPECT_EQ(NULL, FindChildWindowByClass(screen, "NoSuchClass"));

    std::vector<HWND> renderers;
    for (HWND video = FindWindowExA(pane, NULL, "MCIWndClass", NULL); video != NULL;
         video = FindWindowExA(pane, video, "MCIWndClass", NULL))
        renderers.push_back(FindWindowExA(video, NULL, "VideoRenderer", NULL));
    ASSERT_EQ(12u, renderers.size());
    const auto paints = [&] {
        std::vector<LRESULT> counts;
        for (HWND r : renderers)
            counts.push_back(SendMessageA(r, kFakeOfficePaints, 0, 0));
        return counts;
    };
    std::vector<LRESULT> before;
    WaitUntil("every renderer's first paint", [&] {
        before = paints();
        return std::count(before.begin(), before.end(), 0) == 0;
    });

    EXPECT_EQ(0, RedrawSlideShowVideos()) << "no slide show known";
    gBoardWatch.slideShow = screen;
    EXPECT_NE(0, RedrawSlideShowVideos());
    EXPECT_EQ(kMaxCollectedChildren, CollectedChildCount());
    const std::vector<LRESULT> after = paints();
    int redrawn = 0;
    for (size_t i = 0; i < renderers.size(); ++i)
        redrawn += after[i] > before[i] ? 1 : 0;
    EXPECT_EQ(10, redrawn);
}

TEST_F(OfficeWindowsTest, WordDocumentPaneIsFoundLevelByLevel)
{
    // OpusApp (0) > _WwF (1) > _WwB (2) > _WwG (3).
    FakeOfficeProcess word({FakeTop("OpusApp", "Doc1", 50, 50, 300, 200), FakeChildren(0, "_WwF"),
                            FakeChildren(1, "_WwB"), FakeChildren(2, "_WwG")});
    ASSERT_TRUE(word.Started()) << word.Why();
    HWND pane = FindWordDocumentPane();
    ASSERT_NE(nullptr, pane);
    char name[32] = "";
    GetClassNameA(pane, name, sizeof name);
    EXPECT_STREQ("_WwG", name);

    ShowWindow(word.Window("OpusApp"), SW_MINIMIZE);
    EXPECT_EQ(NULL, FindWordDocumentPane()) << "a minimised word processor has no pane to paste into";

    FakeOfficeProcess missing({FakeTop("OpusApp", "Doc2", 50, 50, 300, 200), FakeChildren(0, "_WwB")});
    ASSERT_TRUE(missing.Started()) << missing.Why();
    EXPECT_EQ(NULL, FindWordDocumentPane()) << "no _WwB under the _WwB found";
}
