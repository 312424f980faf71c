#include "ControlsFixture.h"

#include "ColorHelpers.h"
#include "LayeredWindowHelperST.h"
#include "TestSurface.h"

namespace {

TEST(ColorHelpersTest, AddingStopsAtFullChannelWithoutCarrying)
{
    struct Case
    {
        COLORREF colour, addend, expected;
    };
    const Case cases[] = {
        {RGB(0xD4, 0xD0, 0xC8), 0x1E1E1E, RGB(0xF2, 0xEE, 0xE6)},
        // A light face: each channel stops at 255, none spills into the next.
        {RGB(0xF0, 0xF0, 0xF0), 0x1E1E1E, RGB(0xFF, 0xFF, 0xFF)},
        {RGB(0xFF, 0x00, 0xE5), 0x1E1E1E, RGB(0xFF, 0x1E, 0xFF)},
        {RGB(0xFE, 0xFE, 0x00), 0x020202, RGB(0xFF, 0xFF, 0x02)},
        {0xFF000000 | RGB(1, 2, 3), 0x020202, RGB(3, 4, 5)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, AddColorClamped(c.colour, c.addend)) << std::hex << c.colour;
    EXPECT_EQ(AddColorClamped(::GetSysColor(COLOR_BTNFACE), 0x1E1E1E), GetThemedButtonHoverColor());
}

TEST(ColorHelpersTest, InvertColorComplementsEachChannelAndDropsTheTopByte)
{
    EXPECT_EQ(RGB(0, 255, 255), InvertColor(RGB(255, 0, 0)));
    EXPECT_EQ(0xFFFFFFu, InvertColor(0xFF000000));
    EXPECT_EQ(RGB(0x12, 0x34, 0x56), InvertColor(RGB(0xED, 0xCB, 0xA9)));
}

class CTestLayeredHelper : public CLayeredWindowHelperST
{
public:
    explicit CTestLayeredHelper(LPCSTR lpszLibrary) : CLayeredWindowHelperST(lpszLibrary) {}
};

class LayeredHelperTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_hWnd = ::CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "", WS_POPUP | WS_VISIBLE, 10, 10, 50, 50, NULL, NULL,
                                   ::GetModuleHandleA(NULL), NULL);
        ASSERT_NE(nullptr, m_hWnd);
    }
    void TearDown() override { ::DestroyWindow(m_hWnd); }
    bool IsLayered() const { return (::GetWindowLongPtrA(m_hWnd, GWL_EXSTYLE) & WS_EX_LAYERED) != 0; }

    HWND m_hWnd = NULL;
};

TEST_F(LayeredHelperTest, PercentageBecomesAlphaOfTheLayeredWindow)
{
    CLayeredWindowHelperST helper;
    ASSERT_TRUE(helper.AddLayeredStyle(m_hWnd));
    EXPECT_TRUE(IsLayered());
    struct Case
    {
        BYTE percent;
        BYTE alpha;
    };
    // 300 arrives as the byte 44.
    const Case cases[] = {{50, 127}, {100, 255}, {250, 255}, {(BYTE)300, 112}, {0, 0}};
    for (const Case& c : cases)
    {
        ASSERT_TRUE(helper.SetTransparentPercentage(m_hWnd, c.percent)) << (int)c.percent;
        BYTE alpha = 0;
        DWORD flags = 0;
        ASSERT_TRUE(::GetLayeredWindowAttributes(m_hWnd, NULL, &alpha, &flags));
        EXPECT_EQ(c.alpha, alpha) << (int)c.percent;
        EXPECT_EQ((DWORD)LWA_ALPHA, flags);
    }
}

TEST_F(LayeredHelperTest, UpdateLayeredWindowReachesThePlatform)
{
    CLayeredWindowHelperST helper;
    ASSERT_TRUE(helper.AddLayeredStyle(m_hWnd));
    HDC hScreen = ::GetDC(NULL);
    Surface source(20, 20);
    POINT dst = {30, 40}, src = {0, 0};
    SIZE size = {20, 20};
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    EXPECT_TRUE(helper.UpdateLayeredWindow(m_hWnd, hScreen, &dst, &size, source.dc(), &src, 0, &blend, ULW_ALPHA));
    RECT r = {};
    ::GetWindowRect(m_hWnd, &r);
    EXPECT_EQ(30, r.left);
    EXPECT_EQ(40, r.top);
    EXPECT_EQ(20, r.right - r.left);
    ::ReleaseDC(NULL, hScreen);
}

TEST_F(LayeredHelperTest, MissingLibraryOrFunctionIsReportedAsFailure)
{
    // No library: nothing changes and nothing claims success.
    CTestLayeredHelper none("VxNoSuchUser.dll");
    EXPECT_FALSE(none.AddLayeredStyle(m_hWnd));
    EXPECT_FALSE(IsLayered());
    EXPECT_FALSE(none.SetLayeredWindowAttributes(m_hWnd, 0, 128, LWA_ALPHA));
    EXPECT_FALSE(none.SetTransparentPercentage(m_hWnd, 50));
    EXPECT_FALSE(none.UpdateLayeredWindow(m_hWnd, NULL, NULL, NULL, NULL, NULL, 0, NULL, ULW_ALPHA));

    // A library without the functions.
    CTestLayeredHelper wrong("kernel32.dll");
    ASSERT_TRUE(wrong.AddLayeredStyle(m_hWnd));
    EXPECT_FALSE(wrong.SetTransparentPercentage(m_hWnd, 50));
    EXPECT_FALSE(wrong.UpdateLayeredWindow(m_hWnd, NULL, NULL, NULL, NULL, NULL, 0, NULL, ULW_ALPHA));
}

} // namespace
