// What the right-button menus hold: the object menu for locked, single and
// multiple selections, and which pen-menu file entries show per board state.
#include "ContextMenuModel.h"

#include "PenMenuFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The ids of a menu in order, -1 for a separator, the sub-menu's own id (0)
// followed by its items' ids in brackets.
std::string MenuIds(const ContextMenuEntries& menu)
{
    std::string ids;
    for (const ContextMenuEntry& entry : menu)
    {
        if (!ids.empty())
            ids += " ";
        if (entry.kind == ContextMenuEntry::Separator)
            ids += "-";
        else
            ids += std::to_string(entry.id);
        if (entry.kind == ContextMenuEntry::Submenu)
            ids += "[" + MenuIds(entry.children) + "]";
    }
    return ids;
}

PenMenuItem Entry(const char* keyword, int sectionKey, const char* label = "")
{
    const int row = FindPenMenuFunction(keyword);
    EXPECT_GE(row, 0) << keyword;
    PenMenuItem item;
    memset(&item, 0, sizeof item);
    strcpy(item.keyword, keyword);
    strcpy(item.label, label);
    item.commandId = PenMenuCatalog[row].commandId;
    item.iconId = PenMenuCatalog[row].iconId;
    item.kind = PenMenuCatalog[row].kind;
    item.sectionKey = sectionKey;
    item.modeMask = PenMenuCatalog[row].modeMask;
    item.flag = PenMenuCatalog[row].flag;
    return item;
}

TEST(ObjectMenuTest, SelectionsGiveTheirMenus)
{
    struct Case
    {
        const char* name;
        ObjectMenuState state;
        const char* ids;
    };
    ObjectMenuState locked;
    locked.locked = true;
    locked.selectedObjects = 3;
    locked.selectedInk = 3;
    ObjectMenuState oneFigure;
    oneFigure.selectedObjects = 1;
    oneFigure.selectedFigures = 1;
    oneFigure.selectionKind = 14591;
    ObjectMenuState groupOfTwo;
    groupOfTwo.selectedObjects = 2;
    groupOfTwo.selectedGroups = 1;
    groupOfTwo.selectedInk = 2;
    ObjectMenuState twoGroups = groupOfTwo;
    twoGroups.selectedGroups = 2;
    ObjectMenuState text;
    text.selectedObjects = 1;
    text.selectedFigures = 1;
    text.selectionKind = 3583;
    text.textFlagState = 2;
    ObjectMenuState picture;
    picture.selectedObjects = 1;
    picture.selectionKind = 0x12FF;
    const Case cases[] = {
        {"locked", locked, "3009 - 3010"},
        {"path shape", oneFigure, "3001 3002 - 3003 3004 3005 - 3008 - 3006 - 0"},
        {"one group of ink", groupOfTwo, "3001 3002 - 3003 3004 3005 - 3008 - 3013 - 3011 - 0"},
        {"two groups", twoGroups, "3001 3002 - 3003 3004 3005 - 3008 - 3012 - 3011 - 0"},
        {"text being edited", text, "3001 3002 - 3003 3004 3005 - 3008 - 3014 3007 - 0"},
        {"picture", picture, "3001 3002 - 3003 3004 3005 - 3008 - 0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.ids, MenuIds(BuildObjectMenu(c.state))) << c.name;
}

TEST(PenMenuTest, SectionsShowPerBoardState)
{
    const std::vector<PenMenuItem> items = {
        Entry("Undo", 1),         Entry("Pen1", 1),         Entry("Separator", 1),
        Entry("ClearInk", 1),     Entry("NextPage", 1), // the whiteboard's only: its mask leaves it out
        Entry("MouseMode", 2),                          // the transparent sheet's only
        Entry("Redo", 2),         Entry("Copy", 8),         Entry("Paste", 64),
        Entry("PptNextPage", 16), Entry("ToolbarHide", 16), Entry("Settings", 0),
    };
    struct Case
    {
        const char* name;
        int boardMode;
        bool slideShow, glass, magnifier;
        const char* ids;
    };
    const Case cases[] = {
        {"transparent sheet", 1, false, false, false, "2005 1000 - 2001"},
        {"whiteboard", 2, false, false, false, "2006"},
        {"area magnifier", 1, false, false, true, "2005 1000 2001"},
        {"slide show", 1, true, false, false, "2020 2003"},
        {"slide show on the glass board", 1, true, true, false, ""},
    };
    for (const Case& c : cases)
    {
        PenMenuState state;
        state.boardMode = c.boardMode;
        state.slideShow = c.slideShow;
        state.glassBoard = c.glass;
        state.areaMagnifierShown = c.magnifier;
        EXPECT_EQ(c.ids, MenuIds(BuildPenMenu(items, state))) << c.name;
    }
}

TEST(PenMenuTest, EntriesTakeTheirStateIconsLabelsAndSubmenus)
{
    PenMenuState state;
    state.penButtonIcons[1] = 777;
    state.currentPenIcon = 154;
    state.penWidthIcon = 157;
    state.eraserSizeIcon = 253;
    state.toolbarVisible = false;
    const std::vector<PenMenuItem>
        items =
            {
                Entry("Pen2", 1, "青"),     Entry("Undo", 1),    Entry("ToolbarHide", 1, "隠す"),
                Entry("PenColor", 1, "色"), Entry("PenSize", 1), Entry("EraserSize", 1),
                Entry("BlackColor", 1), // a colour entry of its own shows nothing
            };
    const ContextMenuEntries menu = BuildPenMenu(items, state);
    EXPECT_EQ("1001 2005 2003 "
              "0[1016 1010 1019 1015 1018 1011 1013 1020 1017 1035 1034 1033 1030 1032 1031] "
              "0[1038 1039 1040 1041 1042 1043 1044 1045] 0[1049 1050 1051 1052]",
              MenuIds(menu));
    ASSERT_EQ(6u, menu.size());
    EXPECT_EQ(777, menu[0].iconId);
    EXPECT_EQ(CString("青"), menu[0].text);
    EXPECT_EQ(CString("元に戻す"), menu[1].text) << "the function's own label";
    EXPECT_EQ(CString("ツールバー表示"), menu[2].text);
    EXPECT_EQ(154, menu[3].iconId);
    EXPECT_EQ(157, menu[4].iconId);
    EXPECT_EQ(253, menu[5].iconId);

    state.currentPenIndex = 8; // the figure pen's own colours
    EXPECT_EQ("0[1021 1022 1023 1024 1025 1026 1027 1028]", MenuIds(BuildPenMenu({Entry("PenColor", 2)}, [&] {
                  PenMenuState s = state;
                  s.boardMode = 2;
                  return s;
              }())));
}

TEST(PenMenuTest, EraserIconBySize)
{
    EXPECT_EQ(621, GetEraserSizeIconId(20, 20));
    EXPECT_EQ(253, GetEraserSizeIconId(21, 10));
    EXPECT_EQ(254, GetEraserSizeIconId(60, 41));
    EXPECT_EQ(255, GetEraserSizeIconId(10, 61));
}

} // namespace
