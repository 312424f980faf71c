// The pen menu's commands as the main dialog receives them (WM_COMMAND with
// code 0): the current pen's colour and width with their keys in the
// settings file, the eraser sizes, the keywords, and the ids that do nothing.
#include "VextrumDlg.h"

#include "ContextMenuIds.h"
#include "EraserSize.h"
#include "HeldValues.h"
#include "KeptSettingsFile.h"
#include "MainDialogSeamRecorder.h"
#include "PenTypeInfo.h"
#include "RoleFakes.h"
#include "SettingsFile.h"
#include "SharedSettings.h"
#include "TbDlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ContextMenuCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dlg_.m_pTbDlg = new CTbDlg();
        dlg_.m_pSeam = &seam_;
        held_.Hold(gnSettingSlots);
        for (int i = 0; i < CVextrumDlg::PEN_SLOT_COUNT; ++i)
        {
            dlg_.PenKind(i) = 0;
            dlg_.PenColor(i) = 0x100 + i;
            dlg_.PenWidthOf(i) = 3;
        }
    }
    void TearDown() override { held_.PutBack(); }

    // The id as a menu choice reaches the dialog.
    void Choose(int id) { dlg_.OnCmdMsg(static_cast<UINT>(id), 0, NULL, NULL); }

    int FileInt(const char* section, const char* key)
    {
        return static_cast<int>(::GetPrivateProfileIntA(section, key, -12345, GetSettingsFilePath()));
    }

    KeptSettingsFile settings_;
    MainDialogSeamRecorder seam_;
    CVextrumDlg dlg_;
    HeldValues held_;
};

TEST_F(ContextMenuCommandsTest, ColourAndWidthChangeTheCurrentPenAndWriteItsKeys)
{
    struct Case
    {
        int penIndex;
        int id;
        int icon; // the colour's small icon; 0 for a width id
        bool figurePen;
    };
    const Case cases[] = {
        {2, 1010, 154, false}, // red pen
        {4, 1033, 235, false}, // yellow marker
        {8, 1021, 446, true},  // the figure pen's own colours
        {0, 1045, 0, false},   // width 20
        {29, 1038, 0, false},  // width 1, the last slot
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        seam_.keywords.clear();
        dlg_.m_nCurrentPenIndex = c.penIndex;
        Choose(c.id);
        const std::string key = "Pen" + std::to_string(c.penIndex + 1);
        if (c.icon != 0)
        {
            int kind = -1;
            COLORREF colour = 0;
            ASSERT_TRUE(c.figurePen ? FindFigurePenByIconId(c.icon, &kind, &colour)
                                    : FindPenByIconId(c.icon, &kind, &colour));
            EXPECT_EQ(static_cast<int>(colour), dlg_.PenColor(c.penIndex));
            EXPECT_EQ(kind, dlg_.PenKind(c.penIndex));
            EXPECT_EQ(static_cast<int>(colour), FileInt("Color", key.c_str()));
            EXPECT_EQ(kind, FileInt("Pen", key.c_str()));
            EXPECT_EQ(3, dlg_.PenWidthOf(c.penIndex));
        }
        else
        {
            const int width = PenWidthFromIndex(c.id - MENU_ID_WIDTH_FIRST);
            EXPECT_EQ(width, dlg_.PenWidthOf(c.penIndex));
            EXPECT_EQ(width, FileInt("Size", key.c_str()));
            EXPECT_EQ(0x100 + c.penIndex, dlg_.PenColor(c.penIndex));
        }
        EXPECT_EQ(std::vector<std::string>{key}, seam_.keywords);
    }
    EXPECT_EQ(20, PenWidthFromIndex(7));
}

TEST_F(ContextMenuCommandsTest, APenIndexOutsideTheSlotsChangesNothing)
{
    for (int index : {-1, static_cast<int>(CVextrumDlg::PEN_SLOT_COUNT), 1000})
    {
        SCOPED_TRACE(index);
        dlg_.m_nCurrentPenIndex = index;
        EXPECT_FALSE(dlg_.RunMenuCommand(1010));
        EXPECT_FALSE(dlg_.RunMenuCommand(1040));
    }
    EXPECT_TRUE(seam_.keywords.empty());
    EXPECT_EQ(-12345, FileInt("Color", "Pen31"));
    EXPECT_EQ(-12345, FileInt("Size", "Pen31"));
}

TEST_F(ContextMenuCommandsTest, EraserSizesTakeTheStoredPairs)
{
    gnSettingSlots[SLOT_ERASER_PRESETS + 2] = 44;
    gnSettingSlots[SLOT_ERASER_PRESETS + 3] = 33;
    Choose(1050);
    EXPECT_EQ(44, GetEraserSize().width);
    EXPECT_EQ(33, GetEraserSize().height);
    EXPECT_EQ(22, gnEraserHalfWidth);
    EXPECT_EQ(16, gnEraserHalfHeight);
    EXPECT_EQ(44, FileInt("Eraser", "SizeW"));
    EXPECT_EQ(33, FileInt("Eraser", "SizeH"));
    EXPECT_EQ(std::vector<std::string>{"Eraser"}, seam_.keywords);
}

TEST_F(ContextMenuCommandsTest, MenuIdsRunTheirKeywordsAndTheRestNothing)
{
    struct Case
    {
        int id;
        const char* keyword; // nullptr: no action
    };
    const Case cases[] = {
        {1048, "Eraser"},  {2001, "ClearInk"},        {2002, "ClearPage"},   {2005, "Undo"},
        {2006, "Redo"},    {2007, "PreviousPage"},    {2008, "NextPage"},    {2015, "Select"},
        {2016, "Setting"}, {2019, "PptPreviousPage"}, {2020, "PptNextPage"}, {2023, "ClearSelect"},
        {2024, "Copy"},    {2025, "Paste"},           {3014, "Text"},        {1029, nullptr},
        {1036, nullptr},   {1046, nullptr},           {1053, nullptr},       {2004, nullptr},
        {2021, nullptr},   {2022, nullptr},           {IDCANCEL, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        seam_.keywords.clear();
        EXPECT_EQ(c.keyword != nullptr, dlg_.RunMenuCommand(c.id));
        if (c.keyword != nullptr)
            EXPECT_EQ(std::vector<std::string>{c.keyword}, seam_.keywords);
        else
            EXPECT_TRUE(seam_.keywords.empty());
    }
    // A menu id reached by another code (an accelerator, a control's
    // notification) is not a menu choice.
    seam_.keywords.clear();
    dlg_.OnCmdMsg(2005, 1, NULL, NULL);
    EXPECT_TRUE(seam_.keywords.empty());
}

} // namespace
