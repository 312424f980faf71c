#include "DisplaySelection.h"
#include "DisplayArea.h"
#include "HeldValues.h"
#include "LoaderFixture.h"
#include "GlobalState.h"
#include "MessageBoxDriver.h"
#include "RoleFakes.h"

#include <ostream>

static void PrintTo(const CRect& r, std::ostream* os)
{
    *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

namespace {

// Two side-by-side monitors of a made-up desktop; points right of both lie on
// the primary one, as the system answers with its primary fallback.
const HMONITOR kLeft = reinterpret_cast<HMONITOR>(static_cast<INT_PTR>(0x1001));
const HMONITOR kRight = reinterpret_cast<HMONITOR>(static_cast<INT_PTR>(0x1002));

HMONITOR TwoMonitors(POINT pt)
{
    if (pt.x >= 1024 && pt.x < 2304 && pt.y >= 0 && pt.y < 1024)
        return kRight;
    return kLeft;
}

class DisplaySelectionTest : public LoaderFixture
{
protected:
    void SetUp() override
    {
        LoaderFixture::SetUp();
        held_.Hold(gDisplaySettings);
        gnBoardLeft = gnBoardTop = gnBoardWidth = gnBoardHeight = -1;
    }
    void TearDown() override
    {
        held_.PutBack();
        EnumerateMonitors();
        LoaderFixture::TearDown();
    }
    void UseTwoMonitors()
    {
        gnMonitorCount = 0;
        RecordMonitor(kLeft, CRect(0, 0, 1024, 768));
        RecordMonitor(kRight, CRect(1024, 0, 2304, 1024));
        gbMonitorTableReady = 1;
    }
    CRect Board() const
    {
        return CRect(gnBoardLeft, gnBoardTop, gnBoardLeft + gnBoardWidth, gnBoardTop + gnBoardHeight);
    }

    HeldValues held_;
};

TEST_F(DisplaySelectionTest, FindsTheMonitorOfTheVirtualDisplay)
{
    EnumerateMonitors();
    ASSERT_EQ(1, gnMonitorCount);
    EXPECT_EQ(1, gbMonitorTableReady);
    const MonitorEntry& e = gMonitorTable[0];
    POINT origin = {0, 0};
    EXPECT_EQ(MonitorFromPoint(origin, MONITOR_DEFAULTTOPRIMARY), e.hMonitor);
    EXPECT_EQ(CRect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)),
              CRect(e.left, e.top, e.right, e.bottom));

    // A point off every monitor is answered with the primary one.
    EXPECT_EQ(CRect(e.left, e.top, e.right, e.bottom), GetMonitorAreaInTbPos(-5000, 99999, FALSE));

    RECT vs;
    GetVirtualScreenRect(vs);
    EXPECT_EQ(CRect(GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                    GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                    GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN)),
              CRect(vs));
    EXPECT_EQ(vs.right, gnVirtualScreenRight);
    EXPECT_EQ(vs.bottom, gnVirtualScreenBottom);
}

TEST_F(DisplaySelectionTest, QuestionsBeforeEnumerationSaySo)
{
    gbMonitorTableReady = 0;
    MessageBoxDriver boxes;
    EXPECT_EQ(0, CheckMonitorTableReady("Error::Here"));
    EXPECT_EQ(CRect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)),
              GetMonitorAreaInTbPos(10, 10, FALSE));
    EXPECT_EQ(CRect(0, 0, 0, 0), GetDisplaySizeInSheet(CRect(10, 10, 50, 50)));
    std::vector<std::string> texts = boxes.Texts();
    ASSERT_EQ(3u, texts.size());
    EXPECT_EQ("Not Initialize Display Infomation(Error::Here)", texts[0]);
    EXPECT_EQ("Not Initialize Display Infomation(Error::GetMonitorAreaInTbPos)", texts[1]);
    EXPECT_EQ("Not Initialize Display Infomation(Error::GetDisplaySizeInSheet)", texts[2]);
}

TEST_F(DisplaySelectionTest, TableKeepsTheFirstSixteenMonitors)
{
    gnMonitorCount = 0;
    for (int i = 0; i < 17; ++i)
    {
        HMONITOR h = reinterpret_cast<HMONITOR>(static_cast<INT_PTR>(0x2000 + i));
        BOOL more = RecordMonitor(h, CRect(i * 100, 0, i * 100 + 100, 50));
        EXPECT_EQ(i < 15, more != FALSE) << i;
    }
    EXPECT_EQ(16, gnMonitorCount);
    EXPECT_EQ(reinterpret_cast<HMONITOR>(static_cast<INT_PTR>(0x200F)), gMonitorTable[15].hMonitor);
    EXPECT_EQ(1500, gMonitorTable[15].left);
}

TEST_F(DisplaySelectionTest, BoardMovesToTheSelectedArea)
{
    UseTwoMonitors();
    struct
    {
        int selection, number, left, top, right, bottom;
        bool moves;
        CRect board;
    } cases[] = {
        {1, 2, 0, 0, 0, 0, true, CRect(1024, 0, 2304, 1024)},
        {1, 1, 0, 0, 0, 0, true, CRect(0, 0, 1024, 768)},
        {1, 3, 0, 0, 0, 0, false, CRect()},
        {1, 0, 0, 0, 0, 0, false, CRect()},
        // A custom rectangle given right to left still has its size.
        {2, 1, 300, 200, 100, 50, true, CRect(300, 200, 500, 350)},
        {7, 1, 0, 0, 0, 0, false, CRect()},
    };
    for (const auto& c : cases)
    {
        gDisplaySettings = {c.selection, c.number, c.left, c.top, c.right, c.bottom};
        gnBoardLeft = gnBoardTop = gnBoardWidth = gnBoardHeight = -1;
        ApplyDisplaySelection();
        if (c.moves)
            EXPECT_EQ(c.board, Board()) << c.selection << "/" << c.number;
        else
            EXPECT_EQ(CRect(-1, -1, -2, -2), Board()) << c.selection << "/" << c.number;
    }

    gDisplaySettings.Selection = 0;
    ApplyDisplaySelection();
    RECT vs;
    EXPECT_EQ(CRect(GetVirtualScreenRect(vs)), Board());
}

// A new drawing area over the transparent board starts in mouse mode; the
// whiteboard and the movie sheet stay as they are.
TEST_F(DisplaySelectionTest, NewAreaOverTheTransparentBoardSwitchesToMouseMode)
{
    struct Controller : NullMainController
    {
        int mouseModes = 0;
        void SwitchToMouseMode() override { ++mouseModes; }
    };
    Registered<Controller> controller;
    UseTwoMonitors();
    HeldValues held;
    held.HoldThrough(GetBoardMode, SetBoardMode);
    const struct
    {
        int mode;
        int number; // 3: no such monitor, the board does not move
        int switches;
    } cases[] = {{TransBoard, 1, 1}, {WhiteBoard, 1, 0}, {MovieBoard, 1, 0}, {TransBoard, 3, 0}};
    for (const auto& c : cases)
    {
        SetBoardMode(c.mode);
        gDisplaySettings = {1, c.number, 0, 0, 0, 0};
        controller.mouseModes = 0;
        ApplyDisplaySelection();
        EXPECT_EQ(c.switches, controller.mouseModes) << "mode " << c.mode << ", monitor " << c.number;
    }
}

TEST_F(DisplaySelectionTest, GeometryOverTwoMonitors)
{
    UseTwoMonitors();
    gDisplaySettings.Selection = 1;
    EXPECT_EQ(CRect(1024, 0, 2304, 1024), GetMonitorAreaInTbPos(1500, 10, TRUE, TwoMonitors));
    EXPECT_EQ(CRect(0, 0, 1024, 768), GetMonitorAreaInTbPos(5000, 10, FALSE, TwoMonitors));

    // With a custom rectangle the drawing area's own size is asked for.
    gDisplaySettings.Selection = 2;
    gnBoardWidth = 640;
    gnBoardHeight = 480;
    EXPECT_EQ(CRect(0, 0, 640, 480), GetMonitorAreaInTbPos(1500, 10, TRUE, TwoMonitors));
    EXPECT_EQ(CRect(1024, 0, 2304, 1024), GetMonitorAreaInTbPos(1500, 10, FALSE, TwoMonitors));

    // Straddling both gives the union; inside one gives that one; a rectangle
    // touching the next monitor only with its border pixel stays on its own.
    EXPECT_EQ(CRect(0, 0, 2304, 1024), GetDisplaySizeInSheet(CRect(900, 100, 1200, 300), TwoMonitors));
    EXPECT_EQ(CRect(0, 0, 1024, 768), GetDisplaySizeInSheet(CRect(100, 100, 300, 300), TwoMonitors));
    EXPECT_EQ(CRect(0, 0, 1024, 768), GetDisplaySizeInSheet(CRect(500, 100, 1024, 300), TwoMonitors));
    // A rectangle reaching beyond the monitors keeps its own extent.
    EXPECT_EQ(CRect(0, -50, 2304, 1024), GetDisplaySizeInSheet(CRect(1100, -50, 1200, 300), TwoMonitors));
}

TEST_F(DisplaySelectionTest, SettingsAreReadAndWritten)
{
    LoadDisplaySettings();
    EXPECT_EQ(1, gDisplaySettings.Selection);
    EXPECT_EQ(1, gDisplaySettings.Number);
    EXPECT_EQ(0, gDisplaySettings.Left);
    EXPECT_EQ(0, gDisplaySettings.Top);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), gDisplaySettings.Right);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), gDisplaySettings.Bottom);

    // A stored choice is kept for the next start.
    WriteSettingsFile("[Display]\r\nSelection=2\r\nNumber=3\r\nLeft=-10\r\nTop=20\r\nRight=300\r\nBottom=400\r\n");
    LoadDisplaySettings();
    EXPECT_EQ(2, gDisplaySettings.Selection);
    EXPECT_EQ(3, gDisplaySettings.Number);
    EXPECT_EQ(-10, gDisplaySettings.Left);
    EXPECT_EQ(20, gDisplaySettings.Top);
    EXPECT_EQ(300, gDisplaySettings.Right);
    EXPECT_EQ(400, gDisplaySettings.Bottom);

    SelectDisplayMonitor(2);
    EXPECT_EQ(1, FileInt("Display", "Selection", -1));
    EXPECT_EQ(2, FileInt("Display", "Number", -1));
    EXPECT_EQ(-10, FileInt("Display", "Left", -1));

    SelectVirtualScreenDisplay();
    EXPECT_EQ(0, FileInt("Display", "Selection", -1));
    EXPECT_EQ(1, FileInt("Display", "Number", -1));

    SelectCustomDisplayRect(5, 6, 700, 800);
    const char* keys[] = {"Selection", "Number", "Left", "Top", "Right", "Bottom"};
    const int values[] = {2, 1, 5, 6, 700, 800};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(values[i], FileInt("Display", keys[i], -1)) << keys[i];
}

TEST_F(DisplaySelectionTest, MissingSecondMonitorOffersThePrimary)
{
    const char* question = "セカンダリモニタへの手書きの利用が選択されています。\r\r"
                           "しかし、パソコン側の設定では、マルチディスプレイの設定になっていません。\r\r"
                           "プライマリモニタだけの手書きに選択に変更してもよろしいでしょうか？";
    {
        MessageBoxDriver boxes(IDCANCEL);
        gDisplaySettings = {1, 2, 0, 0, 100, 100};
        EXPECT_EQ(1, CheckDisplayAtStartup());
        ASSERT_EQ(1u, boxes.Texts().size());
        EXPECT_EQ(question, boxes.Texts()[0]);
        EXPECT_EQ(2, gDisplaySettings.Number);
        EXPECT_EQ(-1, FileInt("Display", "Number", -1));
    }
    {
        MessageBoxDriver boxes(IDOK);
        gDisplaySettings = {0, 2, 0, 0, 100, 100};
        EXPECT_EQ(1, CheckDisplayAtStartup());
        ASSERT_EQ(1u, boxes.Texts().size());
        EXPECT_EQ(1, gDisplaySettings.Selection);
        EXPECT_EQ(1, gDisplaySettings.Number);
        EXPECT_EQ(1, FileInt("Display", "Selection", -1));
        EXPECT_EQ(1, FileInt("Display", "Number", -1));
    }
    {
        MessageBoxDriver boxes(IDOK);
        gDisplaySettings = {1, 1, 0, 0, 100, 100};
        CheckDisplayAtStartup();
        EXPECT_TRUE(boxes.Texts().empty());
    }
}

} // namespace
