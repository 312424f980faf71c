#include "FunctionCatalog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace {

TEST(FunctionCatalogTest, RowsAtTheEdgesOfEachRun)
{
    struct Case
    {
        int row;
        const char* keyword;
        const char* name;
        int icon, kind;
        char width;
        int size;
        const char* tip;
    } const cases[] = {
        {0, "Vextrum", "ソフト起動回数", 201, 0, 'W', 34, "ソフト"},
        {1, "Pen1", "ペン1", 154, 1, 'N', 34, "ペン1"},
        {18, "PenComQeSetting", "ペン設定10", 360, 0, 'N', 34, "PenComSetting"},
        {21, "PenSet9", "ペン設定9", 631, 0, 'N', 34, "ペン8の設定"},
        {22, "Pen10", "ペン10", 154, 1, 'N', 34, "ペン10"},
        {33, "Pen21", "ペン21", 154, 1, 'N', 34, "ペン21"},
        {34, "PenSet10", "ペン設定10", 625, 0, 'N', 34, "ペン10の設定"},
        {45, "PenSet21", "ペン設定21", 625, 0, 'N', 34, "ペン21の設定"},
        {49, "Shape1", "図形1", 1106, 1, 'N', 34, "図形"},
        {58, "Shape10", "図形10", 1106, 1, 'N', 34, "図形"},
        {60, "Line", "直線", 186, 1, 'N', 28, "直線"},
        {83, "TransBoard", "透明シート", 467, 0, 'H', 34, "透明板"},
        {93, "FirstPage", "先頭ページ移動", 620, 0, 'N', 20, "先頭ページ"},
        {128, "EMF", "EMFファイル", 128, 0, 'W', 10, ""},
        {165, "Mouse", "", 210, 1, 'W', 34, "マウス（ツールバーの最小化）"},
        {199, "Mode1", "", 409, 0, 'W', 10, ""},
        {218, "Mode35", "", 841, 0, 'W', 10, ""},
        {232, "app1", "指定ｱﾌﾟﾘｹｰｼｮﾝの起動1", 1108, 0, 'N', 34, "指定ｱﾌﾟﾘｹｰｼｮﾝの起動"},
        {241, "app10", "指定ｱﾌﾟﾘｹｰｼｮﾝの起動10", 1108, 0, 'N', 34, "指定ｱﾌﾟﾘｹｰｼｮﾝの起動"},
        {255, "PageNumber", "ページ番号", 328, 2, 'N', 34, "ページ番号"},
        {259, "Space", "", 134, 9, 'N', 4, ""},
        {260, "SpaceWidth", "", 201, 10, 'N', 4, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.row);
        const FunctionCatalogRow& r = FunctionCatalog[c.row];
        EXPECT_STREQ(c.keyword, r.keyword);
        EXPECT_STREQ(c.name, r.displayName);
        EXPECT_EQ(c.icon, r.iconId);
        EXPECT_EQ(c.kind, r.buttonKind);
        EXPECT_EQ(c.width, r.widthKind);
        EXPECT_EQ(c.size, r.size);
        EXPECT_STREQ(c.tip, r.toolTip);
    }
}

TEST(FunctionCatalogTest, FieldsEveryRowShares)
{
    ASSERT_EQ(261, GetFunctionCount());
    std::set<std::string> keywords;
    int modeRows = 0;
    for (int i = 0; i < GetFunctionCount(); i++)
    {
        SCOPED_TRACE(i);
        const FunctionCatalogRow& r = FunctionCatalog[i];
        EXPECT_NE('\0', r.keyword[0]);
        EXPECT_TRUE(keywords.insert(r.keyword).second) << r.keyword;
        EXPECT_EQ(34, r.defaultWidth);
        EXPECT_EQ('T', r.flag);
        EXPECT_STREQ("", r.extraText);
        EXPECT_EQ(0, r.values[0] | r.values[1] | r.values[2] | r.value4);
        EXPECT_EQ(0, r.useCount | r.activeTime | r.drawingTime);
        bool mode = strncmp(r.keyword, "Mode", 4) == 0;
        modeRows += mode;
        EXPECT_EQ(mode ? 0xC02030 : 0, r.colour);
    }
    EXPECT_EQ(20, modeRows);
}

TEST(FunctionCatalogTest, LookupIsExact)
{
    EXPECT_EQ(0, FindFunctionIndex("Vextrum"));
    EXPECT_EQ(131, FindFunctionIndex("Eraser"));
    EXPECT_EQ(260, FindFunctionIndex("SpaceWidth"));
    EXPECT_EQ(-1, FindFunctionIndex("eraser"));
    EXPECT_EQ(-1, FindFunctionIndex("Eraser "));
    EXPECT_EQ(-1, FindFunctionIndex("Delete")); // known to the dispatcher only
    EXPECT_EQ(-1, FindFunctionIndex(""));
    EXPECT_EQ(-1, FindFunctionIndex(NULL));
}

} // namespace
