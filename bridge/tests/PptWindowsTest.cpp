// Look-ups of the presentation program's windows, with windows of those
// classes made by the test.
#include "ModuleState.h"
#include "PptWindows.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// Windows of given classes, destroyed with the fixture.
class Windows
{
public:
    ~Windows()
    {
        for (auto it = m_windows.rbegin(); it != m_windows.rend(); ++it)
            DestroyWindow(*it);
        for (const char* name : m_classes)
            UnregisterClassA(name, GetModuleHandleA(nullptr));
    }
    HWND Make(const char* className, HWND parent, bool visible)
    {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = className;
        if (RegisterClassA(&wc))
            m_classes.push_back(className);
        DWORD style = (parent ? WS_CHILD : WS_POPUP) | (visible ? WS_VISIBLE : 0);
        HWND hwnd = CreateWindowExA(0, className, "", style, 0, 0, 200, 150, parent, nullptr, wc.hInstance, nullptr);
        m_windows.push_back(hwnd);
        return hwnd;
    }

private:
    std::vector<HWND> m_windows;
    std::vector<const char*> m_classes;
};

HWND FindPane(HWND frame, const char* className)
{
    lstrcpynA(gszPaneClass, className, sizeof gszPaneClass);
    ghFoundPane = nullptr;
    EnumChildWindows(frame, FindPaneChildProc, 0);
    return ghFoundPane;
}

TEST(PptWindows, SlideShowRunsWhileAScreenClassWindowExists)
{
    EXPECT_FALSE(IsSlideShowRunning());
    {
        Windows w;
        ASSERT_NE(nullptr, w.Make("screenClass", nullptr, false));
        EXPECT_TRUE(IsSlideShowRunning());
    }
    EXPECT_FALSE(IsSlideShowRunning());
}

TEST(PptWindows, FrameIsFoundInVersionOrder)
{
    EXPECT_EQ(nullptr, FindPresentationFrame());
    Windows w;
    // Hidden windows count too; they spare the display mapping them.
    HWND newest = w.Make("PP12FrameClass", nullptr, false);
    EXPECT_EQ(newest, FindPresentationFrame());
    w.Make("PP11FrameClass", nullptr, false);
    HWND older = w.Make("PPTFrameClass", nullptr, false);
    EXPECT_EQ(older, FindPresentationFrame());
    HWND oldest = w.Make("PP9FrameClass", nullptr, false);
    EXPECT_EQ(oldest, FindPresentationFrame());
}

TEST(PptWindows, PaneSearchTakesFirstVisibleDescendantIgnoringCase)
{
    Windows w;
    // The frame counts as visible by its style alone; showing it for real
    // would cost the display a round of mapping.
    HWND frame = w.Make("PP12FrameClass", nullptr, false);
    SetWindowLongPtrA(frame, GWL_STYLE, GetWindowLongPtrA(frame, GWL_STYLE) | WS_VISIBLE);
    ASSERT_TRUE(IsWindowVisible(frame));
    HWND hiddenPane = w.Make("paneClassDC", frame, false);
    w.Make("paneClassDC", hiddenPane, true); // visible, but its parent hides it
    HWND holder = w.Make("VxHolder", frame, true);
    HWND pane = w.Make("PANECLASSDC", holder, true);
    EXPECT_EQ(pane, FindPane(frame, "paneClassDC"));
    EXPECT_EQ(nullptr, FindPane(frame, "paneClassDX"));

    ShowWindow(pane, SW_HIDE);
    EXPECT_EQ(nullptr, FindPane(frame, "paneClassDC"));
}

} // namespace
