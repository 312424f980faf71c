// The mini tool bar in the running Vextrum.exe: the tool bar's minimise
// function ("MiniTaskbar" with the [Toolbar] Type of the settings pages)
// puts the mini tool bar with the current tool's picture where the tool bar
// was, and its button brings the full tool bar back at the same place.
#include "AutomationRecord.h"
#include "MessagePump.h"
#include "StartedProgram.h"
#include "TempFolder.h"
#include "WaitUntil.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <functional>
#include <set>
#include <string>

namespace {

HWND WaitFor(const char* what, const std::function<HWND()>& find)
{
    HWND found = NULL;
    WaitUntil(what, [&] { return (found = find()) != NULL; });
    return found;
}

// The shown tool window dialog of the process: the mini tool bar.
HWND FindMiniToolbar(DWORD pid)
{
    struct Query
    {
        DWORD pid;
        HWND found;
    } q = {pid, NULL};
    EnumWindows(
        [](HWND w, LPARAM lParam) -> BOOL {
            Query* q = reinterpret_cast<Query*>(lParam);
            DWORD owner = 0;
            GetWindowThreadProcessId(w, &owner);
            char cls[64] = "";
            GetClassNameA(w, cls, sizeof cls);
            if (owner == q->pid && IsWindowVisible(w) && strcmp(cls, "#32770") == 0 &&
                (GetWindowLongPtrA(w, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) != 0 && GetDlgItem(w, IDOK) != NULL &&
                GetDlgItem(w, IDCANCEL) == NULL)
            {
                q->found = w;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&q));
    return q.found;
}

// The colours a shown window has on the screen.
size_t ColourCount(HWND window)
{
    RECT r;
    GetWindowRect(window, &r);
    HDC screen = GetDC(NULL);
    std::set<COLORREF> colours;
    for (int y = r.top; y < r.bottom; y += 2)
        for (int x = r.left; x < r.right; x += 2)
            colours.insert(GetPixel(screen, x, y));
    ReleaseDC(NULL, screen);
    return colours.size();
}

void RunKeywordIn(HWND main, const char* keyword)
{
    AutomationRecord record = {};
    strcpy(record.text, keyword);
    COPYDATASTRUCT data = {AC_DEVICE_MENU, sizeof record, &record};
    SendMessageA(main, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
}

} // namespace

TEST(MiniToolbarProgramTest, MinimisedToolbarShowsTheMiniToolbarAndComesBackInPlace)
{
    TempFolder root;
    const std::string roaming = std::string(root / "Roaming");
    CreateDirectoryA(roaming.c_str(), NULL);
    ProfileRedirect profile(roaming);
    // The first run makes the profile's settings; the tool-bar level of the
    // settings pages turns the minimise function to the mini tool bar.
    StartedVextrum first;
    ASSERT_TRUE(StartVextrum(first, std::string(root.Path())));
    // Ended once its start has shown the tool bar, whose place the end keeps.
    const DWORD firstPid = first.pi.dwProcessId;
    EXPECT_NE(nullptr,
              WaitFor("the tool bar", [&] { return FindWindowOf(firstPid, "VextrumToolbarClass", NULL, NULL, true); }));
    StopVextrum(first);
    const std::string settings = roaming + "\\Korvanet\\Vextrum\\VextrumPro.def";
    // The tool bar's place, which the first run's orderly end wrote.
    const int keptX = static_cast<int>(GetPrivateProfileIntA("Toolbar", "PosX", -1, settings.c_str()));
    const int keptY = static_cast<int>(GetPrivateProfileIntA("Toolbar", "PosY", -1, settings.c_str()));
    ASSERT_NE(-1, keptX) << "the first run did not end orderly";
    ASSERT_TRUE(WritePrivateProfileStringA("Toolbar", "Type", "1", settings.c_str()));

    StartedVextrum run;
    ASSERT_TRUE(StartVextrum(run, std::string(root.Path())));
    const DWORD pid = run.pi.dwProcessId;
    HWND toolbar = WaitFor("the tool bar", [&] { return FindWindowOf(pid, "VextrumToolbarClass", NULL, NULL, true); });
    if (toolbar == NULL)
    {
        StopVextrum(run);
        FAIL() << "no tool bar";
    }
    // The tool bar is shown first and placed afterwards: it is read once it
    // stands where the first run's exit left it.
    RECT before = {};
    WaitUntil("the tool bar at its kept place",
              [&] { return GetWindowRect(toolbar, &before) && before.left == keptX && before.top == keptY; });
    EXPECT_EQ(keptX, before.left);
    EXPECT_EQ(keptY, before.top);

    RunKeywordIn(run.main, "MiniTaskbar");
    HWND mini = WaitFor("the mini tool bar", [&] { return FindMiniToolbar(pid); });
    if (mini == NULL)
    {
        StopVextrum(run);
        FAIL() << "no mini tool bar";
    }
    WaitUntil("the tool bar to hide", [&] { return !IsWindowVisible(toolbar); });
    RECT placed;
    GetWindowRect(mini, &placed);
    EXPECT_FALSE(IsWindowVisible(toolbar));
    EXPECT_EQ(before.top, placed.top);
    // At the tool bar's left edge, or flush with its right edge at the
    // screen's edge.
    if (before.right + (placed.right - placed.left) < GetSystemMetrics(SM_CXSCREEN))
        EXPECT_EQ(before.left, placed.left);
    else
        EXPECT_EQ(before.right, placed.right);
    // The button shows a picture, not a bare face, once it has painted.
    size_t colours = 0;
    WaitUntil("the mini tool bar's picture", [&] { return (colours = ColourCount(GetDlgItem(mini, IDOK))) > 2; });
    EXPECT_GT(colours, 2u);

    PostMessageA(mini, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(mini, IDOK)));
    WaitUntil("the tool bar back in place of the mini one",
              [&] { return IsWindowVisible(toolbar) && !IsWindowVisible(mini); });
    EXPECT_TRUE(IsWindowVisible(toolbar));
    EXPECT_FALSE(IsWindowVisible(mini));
    RECT after;
    GetWindowRect(toolbar, &after);
    EXPECT_EQ(before.left, after.left);
    EXPECT_EQ(before.top, after.top);
    StopVextrum(run);
}
