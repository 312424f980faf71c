// Pen tablets on the real board window, through our own tablet driver
// (wintab32.dll, copied into the prefix's system folder for this test) and
// stylus library (Strelkin.dll beside the test) with scripted packets.
#include "BoardFixture.h"

#include "../../standins/common/StandinExports.h"
#include "BoardValues.h"
#include "InkStroke.h"
#include "MessagePump.h"
#include "PointerDispatch.h"
#include "SystemFolderCopy.h"
#include "TabletInput.h"

#include <vector>

namespace {

decltype(&VxWinTabScript) gScript = nullptr;
decltype(&VxWinTabOpened) gOpened = nullptr;
decltype(&VxRtsScript) gRtsScript = nullptr;

const char kOverrides[] = "Software\\Wine\\DllOverrides";

bool gDriverCopied = false;

VxTabletDevice Device()
{
    VxTabletDevice d = {};
    d.maxX = 30000;
    d.maxY = 20000;
    d.minPressure = 0;
    d.maxPressure = 1020;
    d.pressButton = 0;
    for (int i = 0; i < 32; ++i)
        d.buttonMap[i] = static_cast<BYTE>(i);
    d.pressMarks[0] = 0;
    d.pressMarks[1] = 0;
    return d;
}

VxTabletPacket Packet(int x, int y, DWORD buttons, UINT pressure, DWORD cursor = 1)
{
    POINT pt = {x, y};
    ClientToScreen(ghAnnWnd, &pt);
    return VxTabletPacket{0, WT_PACKET{cursor, buttons, pt.x, pt.y, pressure}};
}

std::vector<InkPoint> LastStrokePoints()
{
    std::vector<InkPoint> points;
    CInkStrokePage* ink = gpPageDataManager->m_pInk;
    const int n = ink->GetCount(GetPageNumber());
    if (n <= 0)
        return points;
    const CInkStroke* s = ink->GetStroke(GetPageNumber(), n - 1);
    points.assign(s->GetPoints(), s->GetPoints() + s->GetPointCount());
    return points;
}

int Himetric(int pixels, bool horizontal)
{
    HDC dc = GetDC(ghAnnWnd);
    const int dpi = GetDeviceCaps(dc, horizontal ? LOGPIXELSX : LOGPIXELSY);
    ReleaseDC(ghAnnWnd, dc);
    // Rounded up so that the library's truncating conversion gives the pixel back.
    return (pixels * 2540 + dpi - 1) / dpi;
}

} // namespace

class TabletTest : public BoardTest
{
protected:
    static void SetUpTestSuite()
    {
        BoardTest::SetUpTestSuite();
        char exe[MAX_PATH];
        GetModuleFileNameA(NULL, exe, MAX_PATH);
        std::string folder = exe;
        folder = folder.substr(0, folder.find_last_of('\\') + 1);
        gDriverCopied = CopyIntoSystemFolder(folder + "wintab32.dll", "wintab32.dll");
        // Wine's own tablet library gives way to ours in this process.
        HKEY key;
        if (RegCreateKeyExA(HKEY_CURRENT_USER, kOverrides, 0, NULL, 0, KEY_ALL_ACCESS, NULL, &key, NULL) ==
            ERROR_SUCCESS)
        {
            const char native[] = "native";
            RegSetValueExA(key, "wintab32", 0, REG_SZ, reinterpret_cast<const BYTE*>(native), sizeof native);
            RegCloseKey(key);
        }
    }
    static void TearDownTestSuite()
    {
        UnloadWinTab();
        DeleteFileA(SystemFolderPath("wintab32.dll").c_str());
        RegDeleteKeyValueA(HKEY_CURRENT_USER, kOverrides, "wintab32");
        BoardTest::TearDownTestSuite();
    }

    void SetUp() override
    {
        BoardTest::SetUp();
        SetTabletInputMode(TABLET_MODE_PACKET);
        ASSERT_TRUE(gDriverCopied) << "our tablet driver must be copied into the system folder";
        LoadWinTab();
        ASSERT_NE(nullptr, ghWinTab) << "our tablet driver must be loaded";
        gScript =
            reinterpret_cast<decltype(gScript)>(reinterpret_cast<void*>(GetProcAddress(ghWinTab, "VxWinTabScript")));
        gOpened =
            reinterpret_cast<decltype(gOpened)>(reinterpret_cast<void*>(GetProcAddress(ghWinTab, "VxWinTabOpened")));
        ASSERT_NE(nullptr, gScript);
        VxTabletDevice device = Device();
        gScript(&device, 1, nullptr, 0);
        RtsUnload();
        LoadRtsLibrary();
        ASSERT_NE(nullptr, ghRtsLibrary);
        gRtsScript = reinterpret_cast<decltype(gRtsScript)>(
            reinterpret_cast<void*>(GetProcAddress(ghRtsLibrary, "VxRtsScript")));
        gnTabletBatch = -1;
        gnTabletDownState = 2;
        gnLastTabletTick = 0;
        gbPenDownOffToolbar = 0;
    }

    void TearDown() override
    {
        BoardTest::TearDown();
        if (ghWinTab != NULL)
            gScript(nullptr, 0, nullptr, 0);
        UnloadWinTab();
        RtsUnload();
        SetTabletInputMode(TABLET_MODE_IDENTITY);
    }

    void Start(int deviceType)
    {
        Settings({{"Mode.Transboard", "0"}, {"Tablet.InputDeviceType", std::to_string(deviceType)}});
        StartMainDialog();
        ASSERT_EQ(ToolPen, GetToolType());
    }

    void Feed(const std::vector<VxTabletPacket>& packets)
    {
        VxTabletDevice device = Device();
        gScript(&device, 1, packets.data(), static_cast<int>(packets.size()));
    }

    // A mouse message makes the board read the tablet.
    static void Nudge() { SendMessageA(ghAnnWnd, WM_MOUSEMOVE, 0, MAKELPARAM(1, 1)); }
};

TEST_F(TabletTest, DeviceTypeOpensItsBackEnd)
{
    struct Case
    {
        int type;
        bool winTab;
        bool stylus;
    };
    for (const Case& c : {Case{0, false, false}, Case{1, true, false}, Case{2, false, true}})
    {
        Start(c.type);
        EXPECT_EQ(c.winTab, IsWinTabContextUsable(0)) << c.type;
        EXPECT_EQ(c.stylus, gnRtsState == RTS_OPEN) << c.type;
        StopMainDialog();
        // The board's end closes what it opened.
        EXPECT_FALSE(IsWinTabContextUsable(0)) << c.type;
        LoadRtsLibrary();
    }

    // Without the libraries nothing opens and nothing is said.
    UnloadWinTab();
    RtsUnload();
    Start(1);
    EXPECT_FALSE(IsWinTabContextUsable(0));
    EXPECT_EQ(0, gnWinTabContextCount);
}

TEST_F(TabletTest, ContextsAsOpenedInBothModes)
{
    Start(1);
    WT_LOGCONTEXTA context = {};
    ASSERT_EQ(1, gOpened(0, &context));
    EXPECT_TRUE(context.lcOptions & CXO_MESSAGES);
    EXPECT_EQ(0x5E0u, context.lcPktData);
    EXPECT_EQ(0x5E0u, context.lcMoveMask);
    EXPECT_EQ(0u, context.lcPktMode);
    EXPECT_EQ(context.lcBtnDnMask, context.lcBtnUpMask);
    EXPECT_EQ(GetSystemMetrics(SM_CXVIRTUALSCREEN), context.lcOutExtX);
    EXPECT_EQ(-GetSystemMetrics(SM_CYVIRTUALSCREEN), context.lcOutExtY);
    StopMainDialog();

    SetTabletInputMode(TABLET_MODE_IDENTITY);
    Start(1);
    ASSERT_EQ(1, gOpened(0, &context));
    EXPECT_EQ(0x60u, context.lcMoveMask);
    // The device's own output range stays.
    EXPECT_EQ(Device().maxX, context.lcOutExtX);
    EXPECT_GT(context.lcOutExtY, 0);
}

TEST_F(TabletTest, WinTabStrokeArrivesInOrderWithItsPressures)
{
    Start(1);
    Feed({Packet(90, 90, 0, 0), Packet(100, 100, 1, 1020), Packet(120, 110, 1, 510), Packet(140, 120, 1, 255),
          Packet(140, 120, 1, 255), Packet(160, 130, 0, 0)});
    Nudge();
    const std::vector<InkPoint> points = LastStrokePoints();
    ASSERT_EQ(3u, points.size());
    // The down goes out with the first move, at the down point; the repeated
    // packet is no event.
    EXPECT_EQ(100, points[0].x);
    EXPECT_EQ(100, points[0].y);
    EXPECT_EQ(140, points[1].x);
    EXPECT_EQ(160, points[2].x);
    // The down takes the pressure of the move it goes out with.
    EXPECT_EQ(128, points[0].pressure);
    EXPECT_EQ(64, points[1].pressure);
    EXPECT_EQ(0, BoardPointerState.buttonState);
}

TEST_F(TabletTest, MouseWaitsWhileTheTabletDrawsAndAfterwards)
{
    Start(1);
    Feed({Packet(100, 100, 1, 600), Packet(120, 120, 1, 600), Packet(140, 140, 0, 0)});
    Nudge();
    const int strokes = gpPageDataManager->m_pInk->GetCount(1);
    ASSERT_EQ(1, strokes);
    // The stroke batch holds mouse input back until its timer ends it.
    SendMessageA(ghAnnWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(300, 300));
    SendMessageA(ghAnnWnd, WM_LBUTTONUP, 0, MAKELPARAM(310, 310));
    EXPECT_EQ(strokes, gpPageDataManager->m_pInk->GetCount(1));
    PumpMessagesUntil([] { return gnTabletBatch == -1; }, 60000);
    EXPECT_EQ(-1, gnTabletBatch);
    // Within 300 ms of the last packet a press is still not taken.
    gnLastTabletTick = GetTickCount();
    SendMessageA(ghAnnWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(300, 300));
    SendMessageA(ghAnnWnd, WM_LBUTTONUP, 0, MAKELPARAM(310, 310));
    EXPECT_EQ(strokes, gpPageDataManager->m_pInk->GetCount(1));
    gnLastTabletTick = GetTickCount() - 301;
    SendMessageA(ghAnnWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(300, 300));
    SendMessageA(ghAnnWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(305, 305));
    SendMessageA(ghAnnWnd, WM_LBUTTONUP, 0, MAKELPARAM(310, 310));
    EXPECT_EQ(strokes + 1, gpPageDataManager->m_pInk->GetCount(1));
}

TEST_F(TabletTest, OtherToolsGetOneMovePerReadThePenEveryMove)
{
    Start(1);
    struct Case
    {
        int tool;
        int lastX;
    };
    for (const Case& c : {Case{209, 110}, Case{ToolPen, 150}})
    {
        SetToolType(c.tool);
        gbPenDownOffToolbar = 1;
        gnTabletDownState = 2;
        BoardPointerState.lastMove = {-1, -1};
        Feed({Packet(110, 100, 0, 0), Packet(120, 100, 0, 0), Packet(130, 100, 0, 0), Packet(150, 100, 0, 0)});
        Nudge();
        EXPECT_EQ(c.lastX, BoardPointerState.lastMove.x) << c.tool;
    }
}

TEST_F(TabletTest, PressureStaysInRange)
{
    Start(1);
    VxTabletDevice device = Device();
    device.pressMarks[1] = 200;
    device.buttonMap[0] = 0;
    gScript(&device, 1, nullptr, 0);
    struct Case
    {
        DWORD buttons;
        UINT raw;
        int expected;
    };
    // Over the press mark when the pressure button is held; under it the
    // scale would go negative.
    for (const Case& c : {Case{1, 1020, 255}, Case{1, 200, 0}, Case{1, 100, 0}, Case{0, 510, 128}, Case{1, 2000, 255}})
    {
        const int p = ScaleTabletPressure(0, 3, c.buttons, c.raw);
        EXPECT_EQ(c.expected, p) << c.buttons << " " << c.raw;
    }
}

TEST_F(TabletTest, StylusPacketsBecomeAStrokeInPixels)
{
    Start(2);
    ASSERT_EQ(RTS_OPEN, gnRtsState);
    ASSERT_NE(nullptr, gRtsScript);
    const int x0 = Himetric(200, true), y0 = Himetric(150, false);
    const int x1 = Himetric(260, true), y1 = Himetric(180, false);
    const int packets[][8] = {
        {2, x0, y0, 0, 1000, 0, 0, 0},                                  // contact start: armed, in range
        {0, x0, y0, 0, 1000, 0, 0, 0},                                  // no pressure yet: a move
        {0, x0, y0, 600, 1000, 0, 0, 0},                                // the down
        {0, x1, y1, 500, 1000, 0, 0, 0}, {3, x1, y1, 0, 1000, 0, 0, 0}, // contact end: the up
    };
    gRtsScript(&packets[0][0], 5, 0);
    Pump();
    // Down, move, and the up at the last point.
    const std::vector<InkPoint> points = LastStrokePoints();
    ASSERT_EQ(3u, points.size());
    EXPECT_EQ(200, points[0].x);
    EXPECT_EQ(150, points[0].y);
    EXPECT_EQ(260, points[1].x);
    EXPECT_EQ(153, points[0].pressure);
    EXPECT_FALSE(IsRtsInRange());

    // No pressure range draws at 255; an in-air packet while in range ends
    // the stroke.
    const int second[][8] = {
        {2, x1, y0, 0, 0, 0, 0, 0}, {0, x1, y0, 0, 0, 0, 0, 0}, {0, x0, y1, 0, 0, 0, 0, 0}, {1, x0, y1, 0, 0, 0, 0, 0}};
    gRtsScript(&second[0][0], 2, 0);
    Pump();
    EXPECT_TRUE(IsRtsInRange());
    EXPECT_FALSE(IsPointerInputAllowed());
    gRtsScript(&second[2][0], 2, 0);
    Pump();
    EXPECT_FALSE(IsRtsInRange());
    const std::vector<InkPoint> again = LastStrokePoints();
    ASSERT_EQ(3u, again.size());
    EXPECT_EQ(255, again[0].pressure);
    EXPECT_EQ(2, gpPageDataManager->m_pInk->GetCount(1));
}

TEST_F(TabletTest, ExpressKeysAndThePenService)
{
    Start(0);
    struct Case
    {
        WPARAM key;
        const char* name;
    };
    for (const Case& c : {Case{1, "ボタン3"}, Case{3, "ボタン1"}, Case{5, "ボタン2"}, Case{7, "ボタン4"},
                          Case{9, "ボタン5"}, Case{2, ""}, Case{11, ""}})
        EXPECT_STREQ(c.name, CVextrumDlg::TabletButtonName(c.key)) << c.key;

    const UINT message = RegisterWindowMessageA("Tavisko Button Message");
    SendMessageA(dlg_->GetSafeHwnd(), message, 5, 0);
    EXPECT_STREQ("ボタン2", dlg_->m_strLastTabletButton);
    // Blocked while the pen is down on the board.
    SendMessageA(ghAnnWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 50));
    SendMessageA(dlg_->GetSafeHwnd(), message, 7, 0);
    EXPECT_STREQ("ボタン2", dlg_->m_strLastTabletButton);
    SendMessageA(ghAnnWnd, WM_LBUTTONUP, 0, MAKELPARAM(50, 50));
    SendMessageA(dlg_->GetSafeHwnd(), message, 7, 0);
    EXPECT_STREQ("ボタン4", dlg_->m_strLastTabletButton);

    EXPECT_EQ(reinterpret_cast<HANDLE>(static_cast<INT_PTR>(0x10009)),
              GetPropA(ghAnnWnd, "MicrosoftTabletPenServiceProperty"));
}
