// The tool bars and function lists the program ships, read from beside the
// test as the program's first run copies them: each as the tool bar and the
// designer read it, every button a function the dispatcher runs, and every
// section laid out by the tool bar itself on a 1024 x 768 screen.
#include "DesignerData.h"
#include "FunctionDispatch.h"
#include "GlobalState.h"
#include "TbDlg.h"
#include "ToolbarArea.h"
#include "ToolbarFileFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

struct FactoryLevel
{
    const char* bar; // without its extension: ".dat" the live copy, ".dor" the factory copy
    const char* list;
};
const FactoryLevel kFactoryLevels[] = {
    {"VextrumPro", "VextrumProList.dat"},
    {"VextrumAdvance", "VextrumAdvanceList.dat"},
    {"VextrumBeginner", "VextrumBeginnerList.dat"},
    {"Vextrum3", "Vextrum3List.dat"},
};

std::string FactoryFile(const std::string& name)
{
    char exe[MAX_PATH];
    GetModuleFileNameA(NULL, exe, MAX_PATH);
    const std::string path(exe);
    return path.substr(0, path.rfind('\\') + 1) + name;
}

// The sets the dispatcher tries for a tool-bar state, as
// CVextrumDlg::ExecuteFunctionByName does.
bool DispatcherRuns(int state, const char* keyword)
{
    const std::vector<DispatchSet> sets =
        state == 2 ? std::vector<DispatchSet>{DispatchSlideShow, DispatchCommon}
                   : std::vector<DispatchSet>{DispatchNormal, DispatchNormalTail, DispatchCommon};
    for (DispatchSet set : sets)
    {
        if (FindDispatchRow(set, keyword) != nullptr)
            return true;
    }
    return false;
}

bool IsButton(const ToolbarItem& item)
{
    return item.itemKind == FunctionPushButton || item.itemKind == FunctionToolButton;
}

// Where two files part: the first line that differs, or "" when they are
// the same.
std::string FirstDifference(const std::string& a, const std::string& b)
{
    if (a == b)
        return "";
    size_t line = 1, at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at])
    {
        if (a[at++] == '\n')
            line++;
    }
    const size_t start = a.rfind('\n', at == 0 ? 0 : at - 1);
    const size_t from = start == std::string::npos ? 0 : start + 1;
    return "line " + std::to_string(line) + ": \"" + a.substr(from, a.find('\r', from) - from) + "\" against \"" +
           b.substr(from, b.find('\r', from) - from) + "\"";
}

std::string FactoryBytes(const char* name)
{
    return TempFolder::ReadFile(FactoryFile(name).c_str());
}

// The bar an item stands on, as the designer names it.
std::string BarOf(const ToolbarItem& item)
{
    return std::string(GetToolbarSectionName(item.sectionKey)) + " group " + std::to_string(item.group);
}

class FactoryToolbarsTest : public DesignerFileFixture
{
protected:
    // The items as the tool bar reads them into its item area.
    std::vector<ToolbarItem> ReadAsToolbar(const std::string& path)
    {
        EXPECT_TRUE(LoadToolbarFile(path.c_str())) << path;
        const ToolbarItem* items = GetToolbarItems();
        return std::vector<ToolbarItem>(items, items + gnToolbarItemCount);
    }

    CDesignToolbarData designer_;
};

// Each level's live and factory bars: the tool bar reads them without a
// message, every section has buttons, each button runs in the state of its section, and an
// extension bar is opened by its "Mode<n>" button on the main bar of its
// section and is one the designer edits.
TEST_F(FactoryToolbarsTest, EverySectionHoldsButtonsTheDispatcherRuns)
{
    for (const FactoryLevel& level : kFactoryLevels)
    {
        for (const char* extension : {".dat", ".dor"})
        {
            const std::string name = std::string(level.bar) + extension;
            SCOPED_TRACE(name);
            const std::vector<ToolbarItem> items = ReadAsToolbar(FactoryFile(name));
            std::map<int, int> buttonsOfSection;
            std::set<std::pair<int, int>> modeButtons; // section key, group
            for (const ToolbarItem& item : items)
            {
                if (!IsButton(item))
                    continue;
                buttonsOfSection[item.sectionKey]++;
                EXPECT_TRUE(DispatcherRuns(item.toolbarState, item.keyword))
                    << item.keyword << " on " << BarOf(item) << " is no function of state " << item.toolbarState;
                if (item.group == 0 && LineStartsWith(item.keyword, "Mode"))
                    modeButtons.insert({item.sectionKey, atoi(item.keyword + 4)});
                if (item.group != 0)
                {
                    EXPECT_EQ(1u, modeButtons.count({item.sectionKey, item.group}))
                        << item.keyword << " on " << BarOf(item) << " has no button that opens its bar";
                    EXPECT_GE(FindToolbarKindRow(item.toolbarState, item.sectionKey, item.group), 0)
                        << BarOf(item) << " is no bar of the designer";
                }
            }
            for (int s = 0; s < ToolbarSectionCount; s++)
                EXPECT_GT(buttonsOfSection[ToolbarSectionTable[s].sectionKey], 0) << ToolbarSectionTable[s].name;
        }
    }
    EXPECT_TRUE(prompts_.messages.empty());
}

// What sets the levels apart: the standard bar (live and as the level's own,
// byte for byte) starts on the transparent board with a mouse-mode button
// and keeps its less common tools on the extension bars the designer knows;
// the beginner's buttons are wide and captioned; version 3.0 has no
// extension bars.
TEST_F(FactoryToolbarsTest, LevelsDifferAsTheirUsersNeed)
{
    EXPECT_EQ("", FirstDifference(FactoryBytes("VextrumPro.dat"), FactoryBytes("VextrumAdvance.dat")));
    EXPECT_EQ("", FirstDifference(FactoryBytes("VextrumProList.dat"), FactoryBytes("VextrumAdvanceList.dat")));

    std::set<std::pair<int, int>> groups;
    bool mouseMode = false;
    for (const ToolbarItem& item : ReadAsToolbar(FactoryFile("VextrumPro.dat")))
    {
        if (item.group != 0)
            groups.insert({item.sectionKey, item.group});
        mouseMode |= item.sectionKey == 1 && item.group == 0 && strcmp(item.keyword, "MouseMode") == 0 &&
                     item.itemKind == FunctionToolButton;
    }
    EXPECT_TRUE(mouseMode);
    EXPECT_EQ((std::set<std::pair<int, int>>{{1, 31}, {1, 33}, {1, 34}, {2, 1}, {2, 14}}), groups);

    for (const ToolbarItem& item : ReadAsToolbar(FactoryFile("VextrumBeginner.dat")))
    {
        // An 'H' button shares the place of the one before it.
        if (IsButton(item) && item.widthKind != 'H')
        {
            EXPECT_EQ('W', item.widthKind) << item.keyword;
            EXPECT_STRNE("", item.caption) << item.keyword;
        }
        EXPECT_EQ(0, item.group) << item.keyword;
    }
    for (const ToolbarItem& item : ReadAsToolbar(FactoryFile("Vextrum3.dat")))
    {
        EXPECT_EQ(0, item.group) << item.keyword;
        EXPECT_FALSE(LineStartsWith(item.keyword, "Mode")) << item.keyword;
    }
}

// The designer reads each factory bar into its bars and writes exactly the
// same bytes back: restoring the defaults and applying them changes nothing,
// and no item is dropped on the way (an extension bar without its button,
// an item of a bar the designer does not know).
TEST_F(FactoryToolbarsTest, DesignerWritesEachFactoryBarBackUnchanged)
{
    for (const FactoryLevel& level : kFactoryLevels)
    {
        const std::string path = FactoryFile(std::string(level.bar) + ".dor");
        SCOPED_TRACE(path);
        AllocToolbarKindBuffers();
        ASSERT_TRUE(designer_.LoadItemFile(path.c_str()));
        designer_.DistributeItems();
        JoinToolbarKindBuffers();
        EXPECT_EQ("", FirstDifference(TempFolder::ReadFile(path.c_str()), BuildToolbarFileText()));
    }
}

// Each level's function list offers every function of its bars on the same
// bar, once, runnable in that bar's state, with each pen and the eraser
// directly before their settings so that the designer adds them as pairs.
TEST_F(FactoryToolbarsTest, FunctionListsOfferWhatTheBarsCarry)
{
    for (const FactoryLevel& level : kFactoryLevels)
    {
        SCOPED_TRACE(level.list);
        ASSERT_TRUE(designer_.AllocFunctionBuffer());
        ASSERT_TRUE(designer_.LoadFunctionList(FactoryFile(level.list).c_str()));
        const ToolbarItemList functions = designer_.GetFunctions();
        designer_.FreeFunctionBuffer();

        std::set<std::string> offered; // bar and keyword
        std::map<int, int> functionsOfSection;
        for (size_t i = 0; i < functions.size(); i++)
        {
            const ToolbarItem& f = functions[i];
            functionsOfSection[f.sectionKey]++;
            EXPECT_TRUE(offered.insert(BarOf(f) + " " + f.keyword).second) << f.keyword << " twice on " << BarOf(f);
            if (IsButton(f))
            {
                EXPECT_TRUE(DispatcherRuns(f.toolbarState, f.keyword)) << f.keyword << " on " << BarOf(f);
            }
            std::string head;
            if (LineStartsWith(f.keyword, "PenSet"))
                head = std::string("Pen") + (f.keyword + 6);
            else if (strcmp(f.keyword, "EraserSet") == 0)
                head = "Eraser";
            if (!head.empty())
            {
                ASSERT_GT(i, 0u) << f.keyword;
                EXPECT_EQ(head, functions[i - 1].keyword) << "before " << f.keyword << " on " << BarOf(f);
                EXPECT_EQ(BarOf(f), BarOf(functions[i - 1])) << f.keyword;
            }
        }
        for (int s = 0; s < ToolbarSectionCount; s++)
            EXPECT_GT(functionsOfSection[ToolbarSectionTable[s].sectionKey], 0) << ToolbarSectionTable[s].name;

        for (const ToolbarItem& item : ReadAsToolbar(FactoryFile(std::string(level.bar) + ".dat")))
        {
            if (strcmp(item.keyword, "Bevelline") == 0 || strcmp(item.keyword, "Space") == 0 ||
                strcmp(item.keyword, "Bitmap") == 0)
                continue;
            EXPECT_EQ(1u, offered.count(BarOf(item) + " " + item.keyword)) << item.keyword << " on " << BarOf(item);
        }
    }
    EXPECT_TRUE(prompts_.messages.empty());
}

// A control of the tool bar that shows, in the tool bar's client area.
struct ShownControl
{
    std::string text;
    RECT rect;
};

std::vector<ShownControl> ShownControlsOf(HWND bar)
{
    std::vector<ShownControl> shown;
    for (HWND child = ::GetWindow(bar, GW_CHILD); child != NULL; child = ::GetWindow(child, GW_HWNDNEXT))
    {
        if ((::GetWindowLongPtrA(child, GWL_STYLE) & WS_VISIBLE) == 0)
            continue;
        ShownControl control;
        char text[64] = "";
        ::GetWindowTextA(child, text, sizeof text);
        char cls[32] = "";
        ::GetClassNameA(child, cls, sizeof cls);
        control.text = std::string(cls) + " \"" + text + "\"";
        ::GetWindowRect(child, &control.rect);
        ::MapWindowPoints(NULL, bar, reinterpret_cast<POINT*>(&control.rect), 2);
        shown.push_back(control);
    }
    return shown;
}

// The controls the items of a section and extension bar should show: every
// item that takes a control, but a command button of width kind 'H'.
int ControlsExpected(const std::vector<ToolbarItem>& items, int sectionKey, int group)
{
    int expected = 0;
    for (const ToolbarItem& item : items)
    {
        if (item.sectionKey != sectionKey || (item.group != 0 && item.group != group))
            continue;
        const bool control = item.itemKind >= FunctionPushButton && item.itemKind <= FunctionBitmapSeparator;
        if (control && !(item.itemKind == FunctionPushButton && item.widthKind == 'H'))
            expected++;
    }
    return expected;
}

// Every section of every level, alone and with each of its extension bars
// opened as its "Mode<n>" button opens it, laid out by the tool bar in the
// default vertical arrangement: each item shows, no two controls overlap,
// all lie inside the tool bar, and the tool bar fits a 1024 x 768 screen.
TEST_F(FactoryToolbarsTest, EverySectionLaysOutOnASmallScreen)
{
    gToolbarSettings.Vertical = 1;
    gToolbarSettings.Mini = gToolbarSettings.Big = gToolbarSettings.OneLine = 0;
    CTbDlg toolbar;
    toolbar.CreateToolbar(nullptr, false);
    ASSERT_NE(nullptr, toolbar.GetSafeHwnd());
    prompts_.messages.clear(); // the profile may hold no tool-bar file of its own

    for (const char* name : {"VextrumPro.dat", "VextrumBeginner.dat", "Vextrum3.dat"})
    {
        const std::string path = FactoryFile(name);
        const std::vector<ToolbarItem> items = ReadAsToolbar(path);
        toolbar.ReloadLayout(path.c_str());
        for (int s = 0; s < ToolbarSectionCount; s++)
        {
            const ToolbarSection& section = ToolbarSectionTable[s];
            std::set<int> groups = {0};
            for (const ToolbarItem& item : items)
            {
                if (item.sectionKey == section.sectionKey)
                    groups.insert(item.group);
            }
            SetBoardMode(section.boardMode);
            // The main bar alone, as entering the board lays it out.
            toolbar.SetModeGroup(0);
            toolbar.m_nModeGroup = 0;
            toolbar.LayoutButtons(0, section.ToolbarState, -1, 1, section.sectionKey, 1);
            for (int group : groups)
            {
                SCOPED_TRACE(testing::Message() << name << ", " << section.name << ", extension bar " << group);
                if (group != 0)
                {
                    toolbar.SetModeGroup(group);
                    toolbar.LayoutButtons(0, -1, -1, 0, -1, 1);
                }
                const std::vector<ShownControl> shown = ShownControlsOf(toolbar.GetSafeHwnd());
                EXPECT_EQ(ControlsExpected(items, section.sectionKey, group), static_cast<int>(shown.size()));

                RECT client;
                toolbar.GetClientRect(&client);
                for (size_t i = 0; i < shown.size(); i++)
                {
                    const RECT& r = shown[i].rect;
                    EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= client.right && r.bottom <= client.bottom &&
                                r.left < r.right && r.top < r.bottom)
                        << shown[i].text << " at " << r.left << "," << r.top << "-" << r.right << "," << r.bottom
                        << " outside " << client.right << "x" << client.bottom;
                    for (size_t j = i + 1; j < shown.size(); j++)
                    {
                        RECT both;
                        EXPECT_FALSE(IntersectRect(&both, &r, &shown[j].rect))
                            << shown[i].text << " overlaps " << shown[j].text << " at " << both.left << "," << both.top;
                    }
                }
                RECT window;
                toolbar.GetWindowRect(&window);
                EXPECT_LE(window.right - window.left, 1024);
                EXPECT_LE(window.bottom - window.top, 768);
            }
        }
    }
    SetBoardMode(TransBoard);
    EXPECT_TRUE(prompts_.messages.empty());
}

} // namespace
