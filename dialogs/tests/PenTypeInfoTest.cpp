// The pen type tables: rows and their icons and names, kinds without rows,
// the free-colour row, the two-colour indexes, widths and the icon lookups.
#include "HeldValues.h"
#include "PathHelpers.h"
#include "PenTypeInfo.h"

#include "SectionLoaders.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const COLORREF kInitialFreeColor = 0x32CD32;

class PenTypeInfoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        held_.Hold(gnCursorDirection, 0);
        SetFreePenColor(kInitialFreeColor);
    }
    void TearDown() override
    {
        held_.PutBack();
        SetFreePenColor(kInitialFreeColor);
    }

    static std::string Name(int kanji, int kind, COLORREF color)
    {
        CString name = "untouched";
        GetPenName(&name, kanji, kind, color);
        return static_cast<const char*>(name);
    }

    HeldValues held_;
};

TEST_F(PenTypeInfoTest, TablesHaveTheRowsTheirButtonsWereMadeFor)
{
    EXPECT_EQ(16, GetPenTypeCount());
    EXPECT_EQ(8, GetPenWidthCount());
    EXPECT_EQ(9, GetTwoColorPenCount(9));
    EXPECT_EQ(9, GetTwoColorPenCount(10));
    for (int kind : {0, 1, 2, 14, -1})
        EXPECT_EQ(0, GetTwoColorPenCount(kind)) << kind;
    EXPECT_EQ(8, GetFigurePenCount());
}

// Every row of the main table is found again from its kind and colour: by
// its number, its small icon and its icon id.
TEST_F(PenTypeInfoTest, EveryMainRowIsFoundFromItsKindAndColour)
{
    for (int n = 0; n < GetPenTypeCount(); ++n)
    {
        int kind = -1;
        COLORREF color = 0xABCDEF;
        ASSERT_TRUE(GetPenByNumber(n, &kind, &color)) << n;
        EXPECT_EQ(n, FindPenNumber(kind, color)) << n;
        EXPECT_EQ(GetPenSmallIconIdByRow(n), GetPenSmallIconId(kind, color)) << n;
        EXPECT_EQ(GetPenLargeIconIdByRow(n), GetPenLargeIconId(kind, color)) << n;
        int iconKind = -1;
        COLORREF iconColor = 0xABCDEF;
        ASSERT_TRUE(FindPenByIconId(GetPenSmallIconIdByRow(n), &iconKind, &iconColor)) << n;
        EXPECT_EQ(kind, iconKind) << n;
        EXPECT_EQ(color, iconColor) << n;
        EXPECT_FALSE(Name(1, kind, color).empty()) << n;
    }
}

TEST_F(PenTypeInfoTest, RowsGiveTheirIconsPointersAndNames)
{
    struct Case
    {
        int kind;
        COLORREF color;
        int small, cursor, direction, large;
        const char* kana;
        const char* kanji;
    };
    const Case cases[] = {
        {0, 0xFFFFFF, 230, 349, 763, 551, "しろペン", "白ペン"},
        {0, 0x0000FF, 154, 343, 762, 202, "あかペン", "赤ペン"},
        // The green pen carries the kanji name of its colour.
        {0, 0x319600, 498, 499, 759, 553, "みどりペン", "緑ペン"},
        {0, 0x000073, 392, 394, 758, 394, "ちゃいろペン", "茶ペン"},
        {1, 0x25FFAA, 231, 453, 754, 556, "きみどりマーカー", "黄緑マーカー"},
        {1, 0xFF48B8, 232, 454, 752, 557, "むらさきマーカー", "紫マーカー"},
        {9, 0x319600, 152, 345, 766, 547, "みどりペン", "緑ペン"},
        {9, 0x00DC92, 498, 499, 759, 553, "きみどりペン", "黄緑ペン"},
        // The first water-based row has its own large icon, the others
        // repeat their pointer.
        {10, 0x000000, 259, 601, 756, 259, "くろペン", "黒ペン"},
        {10, 0xFF0000, 244, 595, 757, 595, "あおペン", "青ペン"},
        {14, 0x00FF00, 466, 458, 747, 458, "", ""},
        {14, 0x000000, 438, 439, 741, 439, "", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " colour " << std::hex << c.color);
        gnCursorDirection = 0;
        EXPECT_EQ(c.small, GetPenSmallIconId(c.kind, c.color));
        EXPECT_EQ(c.cursor, GetPenCursorIconId(c.kind, c.color));
        EXPECT_EQ(c.large, GetPenLargeIconId(c.kind, c.color));
        gnCursorDirection = 1;
        EXPECT_EQ(c.direction, GetPenCursorIconId(c.kind, c.color));
        EXPECT_EQ(c.kana, Name(0, c.kind, c.color));
        EXPECT_EQ(c.kanji, Name(1, c.kind, c.color));
    }
}

// A kind or colour without a row answers the first row of the table that
// was searched; the water-based and figure pens keep their plain pointer
// with the Direction setting on.
TEST_F(PenTypeInfoTest, KindsAndColoursWithoutRowsGiveTheFirstRow)
{
    struct Case
    {
        int kind;
        COLORREF color;
        int small, cursor, direction, large;
    };
    const Case cases[] = {
        {2, 0x0000FF, 230, 349, 763, 551},  {4, 0xFFFFFF, 230, 349, 763, 551}, {-3, 0, 230, 349, 763, 551},
        {1, 0x123456, 230, 349, 763, 551},  {9, 0x123456, 245, 350, 756, 552}, {10, 0x123456, 259, 601, 601, 259},
        {14, 0x123456, 446, 447, 447, 447},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " colour " << std::hex << c.color);
        gnCursorDirection = 0;
        EXPECT_EQ(c.small, GetPenSmallIconId(c.kind, c.color));
        EXPECT_EQ(c.cursor, GetPenCursorIconId(c.kind, c.color));
        EXPECT_EQ(c.large, GetPenLargeIconId(c.kind, c.color));
        gnCursorDirection = 1;
        EXPECT_EQ(c.direction, GetPenCursorIconId(c.kind, c.color));
        EXPECT_EQ("", Name(1, c.kind, c.color));
        EXPECT_EQ(-1, FindPenNumber(c.kind == 0 ? 1 : c.kind, c.color));
    }
    EXPECT_EQ(kInitialFreeColor, GetFreePenColor());
}

TEST_F(PenTypeInfoTest, FreeColourRowTakesAKindZeroColourNoFixedRowHas)
{
    // Any such colour shows the free-colour pen's icons, before and after
    // the row took it; its large icon only once it did.
    EXPECT_EQ(657, GetPenSmallIconId(0, 0x123456));
    EXPECT_EQ(658, GetPenCursorIconId(0, 0x123456));
    EXPECT_EQ(551, GetPenLargeIconId(0, 0x123456));
    EXPECT_EQ("", Name(1, 0, 0x123456));

    EXPECT_EQ(9, FindPenNumber(0, 0x123456));
    EXPECT_EQ(0x123456u, GetFreePenColor());
    EXPECT_EQ(657, GetPenSmallIconId(0, 0x123456));
    EXPECT_EQ(659, GetPenLargeIconId(0, 0x123456));
    EXPECT_EQ("自由色", Name(1, 0, 0x123456));

    // A fixed row's colour still finds the fixed row, and names the free
    // row once it holds that colour too: the last match wins.
    EXPECT_EQ("赤ペン", Name(1, 0, 0x0000FF));
    SetFreePenColor(0x0000FF);
    EXPECT_EQ(1, FindPenNumber(0, 0x0000FF));
    EXPECT_EQ(154, GetPenSmallIconId(0, 0x0000FF));
    EXPECT_EQ("自由色", Name(1, 0, 0x0000FF));
    EXPECT_EQ("自由色", Name(0, 0, 0x0000FF));

    // No marker row takes a free colour.
    EXPECT_EQ(-1, FindPenNumber(1, 0x654321));
    EXPECT_EQ(0x0000FFu, GetFreePenColor());
}

TEST_F(PenTypeInfoTest, TwoColourIndexesServeFaceAndBack)
{
    struct Case
    {
        int kind;
        int index;
        COLORREF color;
        int icon;
    };
    const Case cases[] = {
        {9, 0, 0x000000, 245},  {9, 3, 0x319600, 152},  {9, 8, 0xFF0000, 153},
        {10, 0, 0x000000, 259}, {10, 6, 0xFFFF00, 256}, {10, 8, 0xFF0000, 244},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " index " << c.index);
        COLORREF face = 0xABCDEF;
        COLORREF back = 0xABCDEF;
        EXPECT_TRUE(GetFaceColorByIndex(c.index, c.kind, &face));
        EXPECT_TRUE(GetBackColorByIndex(c.index, c.kind, &back));
        EXPECT_EQ(c.color, face);
        EXPECT_EQ(c.color, back);
        EXPECT_EQ(c.index, FindFaceColorIndex(c.kind, c.color));
        EXPECT_EQ(c.index, FindBackColorIndex(c.kind, c.color));
        EXPECT_EQ(c.icon, GetFaceSmallIconIdByRow(c.kind, c.index));
        EXPECT_EQ(c.icon, GetBackSmallIconIdByRow(c.kind, c.index));
    }

    // Other kinds, indexes and colours: nothing found, the colour untouched.
    struct Miss
    {
        int kind;
        int index;
        COLORREF color;
    };
    const Miss misses[] = {{0, 0, 0x000000}, {14, 1, 0xFFFFFF}, {9, 9, 0x25AAFF}, {10, -1, 0x123456}};
    for (const Miss& m : misses)
    {
        SCOPED_TRACE(testing::Message() << "kind " << m.kind << " index " << m.index);
        COLORREF color = 0xABCDEF;
        EXPECT_FALSE(GetFaceColorByIndex(m.index, m.kind, &color));
        EXPECT_FALSE(GetBackColorByIndex(m.index, m.kind, &color));
        EXPECT_EQ(0xABCDEFu, color);
        EXPECT_EQ(-1, FindFaceColorIndex(m.kind, m.color));
        EXPECT_EQ(-1, FindBackColorIndex(m.kind, m.color));
        EXPECT_EQ(0, GetFaceSmallIconIdByRow(m.kind, m.index));
    }
}

TEST_F(PenTypeInfoTest, WidthsTheirIndexesIconsAndBackStrokes)
{
    struct Case
    {
        int index, width, icon, back;
    };
    const Case cases[] = {{0, 1, 155, 3}, {1, 2, 156, 4},   {2, 3, 157, 6},   {3, 4, 246, 7},
                          {4, 5, 252, 9}, {5, 10, 247, 16}, {6, 15, 249, 24}, {7, 20, 491, 31}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.width, PenWidthFromIndex(c.index));
        EXPECT_EQ(c.index, PenWidthToIndex(c.width));
        EXPECT_EQ(c.icon, GetPenWidthIconId(c.width));
        EXPECT_EQ(c.back, CalcBackStrokeWidth(c.width));
    }
    for (int width : {0, 6, 7, 21, -1})
    {
        EXPECT_EQ(-1, PenWidthToIndex(width)) << width;
        EXPECT_EQ(155, GetPenWidthIconId(width)) << width;
    }
    for (int index : {-1, 8, 9})
        EXPECT_EQ(1, PenWidthFromIndex(index)) << index;
}

// The shipped settings file's pens draw widths the width dialog offers: a
// width between its steps would show the thinnest width's picture on the
// pen's width button and no width chosen in its dialog.
TEST_F(PenTypeInfoTest, FactoryPenWidthsAreTheWidthDialogsSteps)
{
    const CString file = GetExeFolderPath("VextrumPro.def");
    ASSERT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(file)) << (const char*)file;
    int pens = 0;
    for (int n = 1; n <= 30; ++n)
    {
        const std::string key = "Pen" + std::to_string(n);
        const int width = GetPrivateProfileIntA("Size", key.c_str(), 0, file);
        if (width == 0)
            continue;
        ++pens;
        EXPECT_NE(-1, PenWidthToIndex(width)) << key << " draws " << width;
    }
    EXPECT_GE(pens, 3);
}

TEST_F(PenTypeInfoTest, IconLookupsWithAndWithoutARow)
{
    struct Case
    {
        int icon;
        bool found;
        int kind;
        COLORREF color;
    };
    // Preset: a marker of a colour no row has, so that a lookup that
    // changes anything shows.
    const Case cases[] = {
        {154, true, 0, 0x0000FF},
        {484, true, 1, 0xC080FF},
        {657, true, 0, kInitialFreeColor},
        // Icons only the two-colour pens show give their colour as a pen.
        {152, true, 0, 0x319600},
        {226, true, 0, 0xFFFF00},
        {259, false, 1, 0xABCDEF},
        {446, false, 1, 0xABCDEF},
        {0, false, 1, 0xABCDEF},
    };
    for (const Case& c : cases)
    {
        int kind = 1;
        COLORREF color = 0xABCDEF;
        EXPECT_EQ(c.found, FindPenByIconId(c.icon, &kind, &color)) << c.icon;
        EXPECT_EQ(c.kind, kind) << c.icon;
        EXPECT_EQ(c.color, color) << c.icon;
    }

    const Case figures[] = {
        {446, true, 14, 0x0000FF}, {466, true, 14, 0x00FF00}, {438, true, 14, 0x000000},
        {154, false, 1, 0xABCDEF}, {500, false, 1, 0xABCDEF},
    };
    for (const Case& c : figures)
    {
        int kind = 1;
        COLORREF color = 0xABCDEF;
        EXPECT_EQ(c.found, FindFigurePenByIconId(c.icon, &kind, &color)) << c.icon;
        EXPECT_EQ(c.kind, kind) << c.icon;
        EXPECT_EQ(c.color, color) << c.icon;
    }
}

TEST_F(PenTypeInfoTest, NumbersAndRowsOutsideTheTables)
{
    int kind = 1;
    COLORREF color = 0xABCDEF;
    EXPECT_FALSE(GetPenByNumber(16, &kind, &color));
    EXPECT_EQ(0, kind); // row 0's kind, as the pen dialogs hand it back
    EXPECT_EQ(0xABCDEFu, color);

    kind = 1;
    EXPECT_TRUE(GetFigurePenByNumber(3, &kind, &color));
    EXPECT_EQ(14, kind);
    EXPECT_EQ(0xFF00FFu, color);
    color = 0xABCDEF;
    EXPECT_FALSE(GetFigurePenByNumber(8, &kind, &color));
    EXPECT_EQ(0xABCDEFu, color);
    EXPECT_EQ(5, FindFigurePenNumber(14, 0x00FFFF));
    EXPECT_EQ(-1, FindFigurePenNumber(0, 0x00FFFF));
    EXPECT_EQ(-1, FindFigurePenNumber(14, 0x25AAFF));

    EXPECT_EQ(557, GetPenLargeIconIdByRow(15));
    EXPECT_EQ(-1, GetPenLargeIconIdByRow(16));
    EXPECT_EQ(-1, GetPenLargeIconIdByRow(-1));
    EXPECT_EQ(0, GetPenSmallIconIdByRow(16));
    EXPECT_EQ(438, GetFigurePenSmallIconIdByRow(7));
    EXPECT_EQ(0, GetFigurePenSmallIconIdByRow(8));
}

} // namespace
