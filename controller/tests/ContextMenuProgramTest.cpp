// The menu commands in the running Vextrum.exe, sent from this program as
// WM_COMMAND to the main dialog: the pen-menu width and colour change the
// current pen and write its keys; an object-menu id acts on the selection,
// as page 1's work file shows.
#include "BoardMessages.h"
#include "DisplaySelection.h"
#include "PageDataManager.h"
#include "PageOneFile.h"
#include "PenTypeInfo.h"
#include "StartedProgram.h"
#include "TempFolder.h"
#include "WorkFolders.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

const char kMenuBoardClass[] = "VextrumAnnClass";

void MenuPointer(HWND board, UINT message, int x, int y)
{
    SendMessageA(board, message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(x, y));
}

void MenuDrag(HWND board, int x0, int y0, int x1, int y1)
{
    MenuPointer(board, WM_LBUTTONDOWN, x0, y0);
    for (int i = 1; i <= 10; ++i)
        MenuPointer(board, WM_MOUSEMOVE, x0 + (x1 - x0) * i / 10, y0 + (y1 - y0) * i / 10);
    MenuPointer(board, WM_LBUTTONUP, x1, y1);
}

// The keys Pen1 to Pen30 of a section of the settings file (-1 missing).
std::vector<int> PenKeys(const std::string& settings, const char* section)
{
    std::vector<int> values;
    for (int n = 1; n <= 30; ++n)
    {
        const std::string key = "Pen" + std::to_string(n);
        values.push_back(static_cast<int>(GetPrivateProfileIntA(section, key.c_str(), -1, settings.c_str())));
    }
    return values;
}

// The pens whose key went from first to second between two readings.
std::vector<int> PensChanged(const std::vector<int>& before, const std::vector<int>& after, int first, int second)
{
    std::vector<int> pens;
    for (size_t i = 0; i < before.size(); ++i)
    {
        if (before[i] == first && after[i] == second)
            pens.push_back(static_cast<int>(i));
    }
    return pens;
}

} // namespace

TEST(ContextMenuProgramTest, MenuIdsFromAnotherProgramChangeThePenAndActOnTheSelection)
{
    TempFolder root;
    const std::string roaming = std::string(root / "Roaming");
    CreateDirectoryA(roaming.c_str(), NULL);
    ProfileRedirect profile(roaming);
    const std::string data = roaming + "\\Korvanet\\Vextrum\\";
    const std::string settings = data + "VextrumPro.def";
    {
        // The first start makes the profile; the next one starts on the
        // whiteboard with the select tool's rubber band.
        StartedVextrum first;
        ASSERT_TRUE(StartVextrum(first, std::string(root.Path())));
        StopVextrum(first);
        WritePrivateProfileStringA("Mode", "Transboard", "0", settings.c_str());
        WritePrivateProfileStringA("Select", "SelectMode", "2", settings.c_str());
    }
    StartedVextrum run;
    ASSERT_TRUE(StartVextrum(run, std::string(root.Path())));
    HWND board = WaitForWindowOf(run.pi.dwProcessId, kMenuBoardClass, NULL, NULL, true);
    if (board == NULL || run.main == NULL)
    {
        StopVextrum(run);
        FAIL() << "no board or main dialog";
    }

    // Width "サイズ 1", then "サイズ 8": the current pen's [Size] key follows.
    SendMessageA(run.main, WM_COMMAND, MAKEWPARAM(1038, 0), 0);
    const std::vector<int> thin = PenKeys(settings, "Size");
    SendMessageA(run.main, WM_COMMAND, MAKEWPARAM(1045, 0), 0);
    const std::vector<int> wide = PenKeys(settings, "Size");
    const std::vector<int> sized = PensChanged(thin, wide, 1, 20);
    ASSERT_EQ(1u, sized.size());

    // The red pen, then the blue one: the same pen's [Color] key follows.
    int kind = 0;
    COLORREF red = 0, blue = 0;
    ASSERT_TRUE(FindPenByIconId(154, &kind, &red));
    ASSERT_TRUE(FindPenByIconId(153, &kind, &blue));
    SendMessageA(run.main, WM_COMMAND, MAKEWPARAM(1010, 0), 0);
    const std::vector<int> reds = PenKeys(settings, "Color");
    SendMessageA(run.main, WM_COMMAND, MAKEWPARAM(1011, 0), 0);
    const std::vector<int> blues = PenKeys(settings, "Color");
    EXPECT_EQ(sized, PensChanged(reds, blues, static_cast<int>(red), static_cast<int>(blue)));

    // A stroke, selected by a rubber band: "コピー＆ペースト" adds its copy.
    const std::string work = data + "temp\\";
    SendMessageA(board, WM_COMMAND, MAKEWPARAM(ID_FN_PEN, 0), 0);
    MenuDrag(board, 200, 200, 300, 200);
    ASSERT_EQ(1, LiveStrokesInPageOneFile(board, work));
    SendMessageA(board, WM_COMMAND, MAKEWPARAM(ID_FN_SELECT, 0), 0);
    MenuDrag(board, 150, 150, 350, 260);
    SendMessageA(run.main, WM_COMMAND, MAKEWPARAM(3005, 0), 0);
    SendMessageA(board, WM_NULL, 0, 0);
    EXPECT_EQ(2, LiveStrokesInPageOneFile(board, work));

    StopVextrum(run);
}
