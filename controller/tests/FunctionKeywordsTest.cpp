// The catalogue's run-time helpers: the mouse-mode keywords and the tool
// tips that tool bar files give.
#include "FunctionKeywords.h"

#include "FunctionCatalog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(FunctionKeywordsTest, MouseModeKeywordsAreExactAndCaseSensitive)
{
    for (const char* yes : {"MouseMode", "Mouse", "Mini", "MiniTaskbar"})
        EXPECT_TRUE(IsMouseModeKeyword(yes)) << yes;
    for (const char* no : {"mousemode", "MOUSE", "mini", "Mouse ", " Mouse", "MouseMode1", "Minitaskbar", "", "Pen1"})
        EXPECT_FALSE(IsMouseModeKeyword(no)) << "[" << no << "]";
}

class ToolTipTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        index_ = FindFunctionIndex("Eraser");
        ASSERT_GE(index_, 0);
        memcpy(saved_, FunctionCatalog[index_].toolTip, sizeof saved_);
    }
    void TearDown() override { memcpy(FunctionCatalog[index_].toolTip, saved_, sizeof saved_); }

    int index_ = -1;
    char saved_[sizeof(FunctionCatalogRow::toolTip)];
};

TEST_F(ToolTipTest, AGivenTipReplacesTheRowsTipAndAnEmptyOneKeepsIt)
{
    const std::string catalogue = saved_;
    EXPECT_FALSE(SetFunctionToolTip("Eraser", ""));
    EXPECT_EQ(catalogue, FunctionCatalog[FindFunctionIndex("Eraser")].toolTip);
    EXPECT_TRUE(SetFunctionToolTip("Eraser", "黒板消し"));
    EXPECT_STREQ("黒板消し", FunctionCatalog[FindFunctionIndex("Eraser")].toolTip);
    EXPECT_FALSE(SetFunctionToolTip("NoSuchFunction", "x"));
}

TEST_F(ToolTipTest, ALongTipIsCutToFortyNineBytesWithoutSplittingACharacter)
{
    // 48 single bytes then a double-byte character: it would end at byte 50.
    const std::string tip = std::string(48, 'a') + "消" + "b";
    ASSERT_TRUE(SetFunctionToolTip("Eraser", tip.c_str()));
    EXPECT_EQ(std::string(48, 'a'), FunctionCatalog[index_].toolTip);
    const std::string fits = std::string(47, 'a') + "消" + "b";
    ASSERT_TRUE(SetFunctionToolTip("Eraser", fits.c_str()));
    EXPECT_EQ(std::string(47, 'a') + "消", FunctionCatalog[index_].toolTip);
}

} // namespace
