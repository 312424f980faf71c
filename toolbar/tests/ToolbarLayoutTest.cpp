// The geometry of the tool bar's layout, from item records made here.
#include "ToolbarLayout.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

ToolbarItem LayoutItem(const char* keyword, int kind, char widthKind, int breadth, int length, int group = 0,
                       int section = 1, int state = 1)
{
    ToolbarItem item = {};
    item.toolbarState = state;
    item.sectionKey = section;
    CopyTextField(item.keyword, keyword);
    item.itemKind = kind;
    item.widthKind = widthKind;
    item.breadth = breadth;
    item.length = length;
    item.group = group;
    return item;
}

const ToolbarFrameMetrics kLayoutMetrics = {3, 4, 20};

ToolbarLayout LayOut(const std::vector<ToolbarItem>& items, ToolbarLayoutSettings settings = {},
                     ToolbarSelection selection = {}, const char* folder = "")
{
    return LayOutToolbarItems(items.data(), static_cast<int>(items.size()), selection, settings, kLayoutMetrics,
                              folder);
}

RECT RectOf(const ToolbarLayout& layout, size_t n)
{
    return layout.placements.at(n).rect;
}

void ExpectRect(const RECT& r, int left, int top, int right, int bottom)
{
    EXPECT_EQ(left, r.left);
    EXPECT_EQ(top, r.top);
    EXPECT_EQ(right, r.right);
    EXPECT_EQ(bottom, r.bottom);
}

} // namespace

TEST(ToolbarLayoutRules, SizesFollowTheSettings)
{
    struct Case
    {
        int mini, big, oneLine;
        int wide, pair, length, icon;
    } cases[] = {
        // breadth 34, length 30
        {0, 0, 0, 42, 38, 30, 32}, {0, 0, 1, 42, 38, 30, 32}, {1, 0, 1, 21, 19, 17, 16}, {0, 1, 0, 59, 55, 45, 48},
        {1, 0, 0, 21, 19, 17, 16}, {1, 1, 0, 38, 36, 32, 32}, {0, 1, 1, 59, 55, 45, 48},
    };
    for (const Case& c : cases)
    {
        ToolbarLayoutSettings s;
        s.Mini = c.mini;
        s.Big = c.big;
        s.OneLine = c.oneLine;
        SCOPED_TRACE(testing::Message() << "mini " << c.mini << " big " << c.big << " oneLine " << c.oneLine);
        EXPECT_EQ(c.wide, ToolbarWideBreadth(34, s));
        EXPECT_EQ(c.pair, ToolbarPairBreadth(34, s));
        EXPECT_EQ(c.length, ToolbarLength(30, s));
        EXPECT_EQ(c.icon, ToolbarIconSize(s));
    }
    // OneLine narrows a wide item to 42 whatever its own breadth.
    ToolbarLayoutSettings oneLine;
    oneLine.OneLine = 1;
    EXPECT_EQ(42, ToolbarWideBreadth(70, oneLine));
}

TEST(ToolbarLayoutGeometry, VerticalPairsWideItemsAndWindowSize)
{
    const std::vector<ToolbarItem> items = {
        LayoutItem("Pen1", 1, 'N', 30, 30), LayoutItem("Pen2", 1, 'N', 30, 30), LayoutItem("Eraser", 1, 'N', 30, 30),
        LayoutItem("Undo", 0, 'W', 60, 20), LayoutItem("Sep", 3, 'W', 60, 6),   LayoutItem("Redo", 0, 'N', 30, 30),
    };
    const ToolbarLayout layout = LayOut(items);
    ASSERT_EQ(6u, layout.placements.size());
    ExpectRect(RectOf(layout, 0), 2, 2, 36, 32);
    ExpectRect(RectOf(layout, 1), 36, 2, 70, 32);
    ExpectRect(RectOf(layout, 2), 2, 32, 36, 62);
    // The open pair is closed before the wide item.
    ExpectRect(RectOf(layout, 3), 2, 62, 70, 82);
    ExpectRect(RectOf(layout, 4), 2, 82, 70, 88);
    // The last item's open pair still takes its row.
    ExpectRect(RectOf(layout, 5), 2, 88, 36, 118);
    EXPECT_EQ(118, layout.endY);
    EXPECT_EQ(70, layout.largestEdge);
    EXPECT_EQ(2 * 3 + 70 + 2, layout.window.cx);
    EXPECT_EQ(20 + 2 * 3 + 118 + 2, layout.window.cy);
    EXPECT_EQ(2, layout.used[ToolbarCommandButton]);
    EXPECT_EQ(3, layout.used[ToolbarLatchingButton]);
    EXPECT_EQ(1, layout.used[ToolbarSeparator]);
    EXPECT_EQ(0, layout.penCandidate);
    EXPECT_TRUE(layout.penPlaced);
}

// A pen or the eraser with its settings button after it starts a row of
// its own when the row before is half filled, so that the two share a row
// whatever number of items comes first; a wide pair, or one parted by
// another item, is laid out as before.
TEST(ToolbarLayoutGeometry, APairNeverStartsInTheSecondPlaceOfARow)
{
    const std::vector<ToolbarItem> items = {
        LayoutItem("Undo", 0, 'N', 30, 30),
        LayoutItem("Pen1", 1, 'N', 30, 30),
        // Another section's item between the two is not laid out here.
        LayoutItem("Clear", 0, 'N', 30, 30, 0, 2),
        LayoutItem("PenSet1", 0, 'N', 30, 30),
        LayoutItem("Redo", 0, 'N', 30, 30),
        LayoutItem("Eraser", 1, 'N', 30, 30),
        LayoutItem("Select", 0, 'N', 30, 30),
        LayoutItem("EraserSet", 0, 'N', 30, 30),
    };
    const ToolbarLayout layout = LayOut(items);
    ASSERT_EQ(7u, layout.placements.size());
    ExpectRect(RectOf(layout, 0), 2, 2, 36, 32);
    ExpectRect(RectOf(layout, 1), 2, 32, 36, 62);
    ExpectRect(RectOf(layout, 2), 36, 32, 70, 62);
    ExpectRect(RectOf(layout, 3), 2, 62, 36, 92);
    // Parted by "Select": no pair, the rows fill as they come.
    ExpectRect(RectOf(layout, 4), 36, 62, 70, 92);
    ExpectRect(RectOf(layout, 5), 2, 92, 36, 122);
    ExpectRect(RectOf(layout, 6), 36, 92, 70, 122);
    EXPECT_EQ(122, layout.endY);

    ToolbarLayoutSettings horizontal;
    horizontal.Vertical = 0;
    const ToolbarLayout across = LayOut({items[0], items[1], items[3]}, horizontal);
    ExpectRect(RectOf(across, 1), 32, 2, 62, 36);
    ExpectRect(RectOf(across, 2), 32, 36, 62, 70);
}

TEST(ToolbarLayoutGeometry, HorizontalSwapsTheAxes)
{
    const std::vector<ToolbarItem> items = {
        LayoutItem("Pen1", 1, 'N', 30, 30),
        LayoutItem("Pen2", 1, 'N', 30, 30),
        LayoutItem("Undo", 0, 'W', 60, 20),
        LayoutItem("Page", 2, 'W', 60, 20),
    };
    ToolbarLayoutSettings s;
    s.Vertical = 0;
    const ToolbarLayout layout = LayOut(items, s);
    ExpectRect(RectOf(layout, 0), 2, 2, 32, 36);
    ExpectRect(RectOf(layout, 1), 2, 36, 32, 70);
    ExpectRect(RectOf(layout, 2), 32, 2, 52, 70);
    // The page label's slot grows by 15 along the bar.
    ExpectRect(RectOf(layout, 3), 52, 2, 87, 70);
    EXPECT_EQ(87, layout.endX);
    EXPECT_EQ(87 + 2 * 3 + 3, layout.window.cx);
    EXPECT_EQ(20 + 70 + 2 * 4 + 2, layout.window.cy);
}

TEST(ToolbarLayoutGeometry, HiddenKindSpacesAndNarrowItems)
{
    const std::vector<ToolbarItem> items = {
        LayoutItem("TransBoard", 0, 'W', 60, 30), LayoutItem("WhiteBoard", 0, 'H', 60, 30),
        LayoutItem("Gap", 9, 'N', 30, 10),        LayoutItem("Half", 10, 'N', 30, 0),
        LayoutItem("A", 0, 'N', 30, 30),          LayoutItem("B", 0, 'N', 30, 30),
        LayoutItem("C", 0, 'S', 20, 30),          LayoutItem("D", 0, 'N', 30, 30),
        LayoutItem("E", 0, 'S', 20, 30),
    };
    const ToolbarLayout layout = LayOut(items);
    // 'H' takes the previous item's place and its command button is hidden.
    ExpectRect(RectOf(layout, 1), 2, 2, 70, 32);
    EXPECT_TRUE(layout.placements[0].shown);
    EXPECT_FALSE(layout.placements[1].shown);
    EXPECT_EQ(1, layout.placements[1].slot);
    // A space closes the pair and leaves its length as a gap; a half space
    // opens one, so A takes the second place of its row.
    ExpectRect(RectOf(layout, 4), 36, 42, 70, 72);
    ExpectRect(RectOf(layout, 5), 2, 72, 36, 102);
    // 'S' beside the first of an open pair reaches from its end; the pair
    // stays open and D takes its second place.
    ExpectRect(RectOf(layout, 6), 36, 72, 90, 102);
    ExpectRect(RectOf(layout, 7), 56, 72, 90, 102);
    // 'S' in a new row starts at the left with its own breadth.
    ExpectRect(RectOf(layout, 8), 2, 102, 22, 132);
}

TEST(ToolbarLayoutGeometry, OneLineAndMiniGiveEveryItemARow)
{
    const std::vector<ToolbarItem> items = {
        LayoutItem("Pen1", 1, 'N', 30, 30),
        LayoutItem("Pen2", 1, 'N', 30, 30),
        LayoutItem("Undo", 0, 'S', 70, 30),
    };
    ToolbarLayoutSettings s;
    s.OneLine = 1;
    ToolbarLayout layout = LayOut(items, s);
    ExpectRect(RectOf(layout, 0), 2, 2, 44, 32);
    ExpectRect(RectOf(layout, 1), 2, 32, 44, 62);
    ExpectRect(RectOf(layout, 2), 2, 62, 44, 92);
    s.Mini = 1;
    layout = LayOut(items, s);
    ExpectRect(RectOf(layout, 0), 2, 2, 23, 19);
    ExpectRect(RectOf(layout, 2), 2, 36, 23, 53);
}

TEST(ToolbarLayoutSelection, StateSectionAndGroup)
{
    const std::vector<ToolbarItem> items = {
        LayoutItem("Trans", 0, 'W', 60, 30, 0, 1),     LayoutItem("White", 0, 'W', 60, 30, 0, 2),
        LayoutItem("Ext1", 0, 'W', 60, 30, 1, 2),      LayoutItem("Ext2", 0, 'W', 60, 30, 2, 2),
        LayoutItem("Slide", 0, 'W', 60, 30, 0, 16, 2),
    };
    ToolbarSelection white;
    white.sectionKey = 2;
    white.group = 2;
    ToolbarLayout layout = LayOut(items, {}, white);
    ASSERT_EQ(2u, layout.placements.size());
    EXPECT_NE(nullptr, layout.Find(items.data(), "White"));
    EXPECT_NE(nullptr, layout.Find(items.data(), "Ext2"));
    EXPECT_EQ(nullptr, layout.Find(items.data(), "Ext1"));

    ToolbarSelection slide;
    slide.state = 2;
    slide.sectionKey = 0;
    layout = LayOut(items, {}, slide);
    ASSERT_EQ(1u, layout.placements.size());
    EXPECT_NE(nullptr, layout.Find(items.data(), "Slide"));
}

TEST(ToolbarLayoutLimits, ControlsBeyondTheirLimitAreNotShown)
{
    std::vector<ToolbarItem> items;
    for (int i = 0; i < 51; ++i)
        items.push_back(LayoutItem("Cmd", 0, 'W', 30, 10));
    for (int i = 0; i < 4; ++i)
        items.push_back(LayoutItem("Bmp", 5, 'W', 30, 10));
    for (int i = 0; i < 21; ++i)
        items.push_back(LayoutItem("Line", 4, 'W', 30, 2));
    const ToolbarLayout layout = LayOut(items);
    EXPECT_EQ(50, layout.used[ToolbarCommandButton]);
    EXPECT_EQ(3, layout.used[ToolbarBitmap]);
    EXPECT_EQ(20, layout.used[ToolbarColourLine]);
    EXPECT_EQ(-1, layout.placements[50].slot);
    EXPECT_FALSE(layout.placements[50].shown);
    EXPECT_FALSE(layout.placements[54].shown);
    EXPECT_TRUE(layout.placements[53].shown);
    EXPECT_FALSE(layout.placements.back().shown);
    // No latching button: nothing to press.
    EXPECT_EQ(-1, layout.penCandidate);
}

TEST(ToolbarLayoutPen, FirstPenButtonElseFirstLatchingButton)
{
    const std::vector<ToolbarItem> items = {
        LayoutItem("Select", 1, 'N', 30, 30),
        LayoutItem("Eraser", 1, 'N', 30, 30),
        LayoutItem("Pen3", 1, 'N', 30, 30),
        LayoutItem("Pen1", 1, 'N', 30, 30),
    };
    ToolbarLayout layout = LayOut(items);
    EXPECT_EQ(2, layout.penCandidate);
    layout = LayOut(std::vector<ToolbarItem>(items.begin(), items.begin() + 2));
    EXPECT_EQ(0, layout.penCandidate);
    EXPECT_FALSE(layout.penPlaced);
}

TEST(ToolbarLayoutBitmap, OnlyFilesOfTheProgramFolder)
{
    EXPECT_EQ("C:\\prog\\logo.bmp", ToolbarBitmapFile("C:\\prog", "logo.bmp", false));
    EXPECT_EQ("C:\\prog\\logoH.bmp", ToolbarBitmapFile("C:\\prog\\", "logo.bmp", true));
    EXPECT_EQ("C:\\prog\\logoH", ToolbarBitmapFile("C:\\prog", "logo", true));
    for (const char* refused : {"..\\x.bmp", "sub\\x.bmp", "C:x.bmp", "a/b.bmp", "x..bmp", ""})
        EXPECT_EQ("", ToolbarBitmapFile("C:\\prog", refused, false)) << refused;
}

TEST(ToolbarLayoutBitmap, HorizontalPictureTakesTheFilesHeight)
{
    TempFolder temp;
    // A 24-bit bitmap file, 10 x 24.
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof info;
    info.biWidth = 10;
    info.biHeight = 24;
    info.biPlanes = 1;
    info.biBitCount = 24;
    const DWORD stride = ((10 * 3 + 3) / 4) * 4;
    const DWORD pixels = stride * 24;
    BITMAPFILEHEADER file = {};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + pixels;
    std::string bytes(reinterpret_cast<const char*>(&file), sizeof file);
    bytes.append(reinterpret_cast<const char*>(&info), sizeof info);
    bytes.append(pixels, '\0');
    TempFolder::WriteFile(temp / "logoH.bmp", bytes);

    std::vector<ToolbarItem> items = {LayoutItem("Bitmap", 5, 'W', 60, 20), LayoutItem("Undo", 0, 'W', 60, 20)};
    CopyTextField(items[0].toolTip, "logo.bmp");
    ToolbarLayoutSettings s;
    s.Vertical = 0;
    const CString folder = temp.Path();
    const ToolbarLayout layout = LayOut(items, s, {}, folder);
    EXPECT_EQ(std::string(folder) + "\\logoH.bmp", layout.placements[0].bitmap);
    ExpectRect(RectOf(layout, 0), 2, 2, 70, 26);
    // The next item starts after the picture's width and a gap of 2.
    EXPECT_EQ(72, RectOf(layout, 1).left);
}
