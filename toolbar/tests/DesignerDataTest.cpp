#include "DesignerData.h"

#include "ToolbarArea.h"
#include "ToolbarFileFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class DesignerDataTest : public DesignerFileFixture
{
protected:
    // Reads a file into the bar buffers as the designer opens it.
    void Open(const std::string& bytes)
    {
        AllocToolbarKindBuffers();
        ASSERT_TRUE(designer_.LoadItemFile(Fixture("VextrumPro.dat", bytes)));
        designer_.DistributeItems();
    }

    static std::vector<std::string> Keywords(const ToolbarItemList& items)
    {
        std::vector<std::string> keywords;
        for (const ToolbarItem& item : items)
            keywords.push_back(item.keyword);
        return keywords;
    }

    static ToolbarItem Item(const char* keyword, char widthKind, int breadth, int length, const char* toolTip,
                            const char* caption, int flag, const char* path = "")
    {
        ToolbarItem item = {};
        item.toolbarState = 1;
        item.sectionKey = 1;
        CopyTextField(item.keyword, keyword);
        item.widthKind = widthKind;
        item.breadth = breadth;
        item.length = length;
        CopyTextField(item.toolTip, toolTip);
        CopyTextField(item.caption, caption);
        item.flag = flag;
        CopyTextField(item.programPath, path);
        const int index = FindFunctionIndex(keyword);
        if (index >= 0)
        {
            item.field7 = FunctionCatalog[index].values[0];
            item.field8 = FunctionCatalog[index].values[1];
            item.field9 = FunctionCatalog[index].values[2];
            item.field10 = FunctionCatalog[index].colour;
        }
        return item;
    }

    CDesignToolbarData designer_;
};

TEST_F(DesignerDataTest, ReaderKeepsLaunchProgramsAndRefusesNoLine)
{
    const CString path = Fixture("List.dat", "TransBoard for Toolbar\r\n"
                                             "app3,N,34,起動,C:\\a.exe\r\n"
                                             "app4,N,34,D:\\b.exe\r\n"
                                             "app5,N,34,x,E:\\c.exe,,\r\n"
                                             "app6,N,34,x,F:\\d.exe,F\r\n"
                                             ",Pen1\r\n"
                                             "Pen2\r\n");
    ASSERT_TRUE(designer_.LoadItemFile(path));
    ASSERT_EQ((std::vector<std::string>{"app3", "app4", "app5", "app6", "Pen2"}), Keywords(gDesignerItems));
    const char* paths[] = {"C:\\a.exe", "D:\\b.exe", "E:\\c.exe", "F:\\d.exe", ""};
    const char flags[] = {'T', 'T', 'T', 'F', 'T'};
    for (size_t i = 0; i < gDesignerItems.size(); i++)
    {
        SCOPED_TRACE(gDesignerItems[i].keyword);
        EXPECT_STREQ(paths[i], gDesignerItems[i].programPath);
        EXPECT_EQ(flags[i], gDesignerItems[i].flag);
        EXPECT_STREQ(Row(gDesignerItems[i].keyword).displayName, gDesignerItems[i].displayName);
    }
    // The caption field is read as for any item; the tool bar's slots stay.
    EXPECT_STREQ("C:\\a.exe", gDesignerItems[0].caption);
    EXPECT_STREQ("D:\\b.exe", gDesignerItems[1].toolTip);
    EXPECT_EQ(0, RegisteredAppTable[2].programPath[0]);
    EXPECT_TRUE(prompts_.messages.empty());

    // A second read replaces the table; a missing file empties it.
    ASSERT_TRUE(designer_.LoadItemFile(Fixture("One.dat", "Pen1\r\n")));
    EXPECT_EQ(1u, gDesignerItems.size());
    EXPECT_FALSE(designer_.LoadItemFile(temp_ / "Missing.dat"));
    EXPECT_TRUE(gDesignerItems.empty());
    EXPECT_EQ((std::vector<std::string>{"ツールバー用のデータファイル(Missing.dat)が存在しません。"}),
              prompts_.messages);
}

TEST_F(DesignerDataTest, DistributeAndJoinOverEveryBarKind)
{
    Open("WhiteBoard for Toolbar\r\n"
         "Pen2\r\n-14\r\nPen3\r\n"
         "TransBoard for Toolbar\r\n"
         "Pen1\r\n-34\r\nEraser\r\n-33\r\nUndo\r\n-31\r\nRedo\r\n"
         "Capture for Toolbar\r\nClear\r\n"
         "MovieSheet for Toolbar\r\nClose\r\n"
         "PowerPoint for Toolbar\r\nPptNextPage\r\n-5\r\nSelect\r\n"
         "WhiteBoard for Toolbar\r\n"
         "Space\r\n-1\r\nBevelline\r\n");
    const std::vector<std::vector<std::string>> expected = {
        {},       {"Pen1"}, {"Redo"},  {"Undo"}, {"Eraser"},      {}, {"Pen2", "Space"}, {"Bevelline"},
        {"Pen3"}, {},       {"Clear"}, {},       {"PptNextPage"}, {}, {"Close"},         {},
    };
    for (int i = 0; i < ToolbarKindCount; i++)
        EXPECT_EQ(expected[i], Keywords(ToolbarKindTable[i].items)) << "row " << i;
    EXPECT_STREQ("スペース", ToolbarKindTable[6].items[1].toolTip);
    EXPECT_STREQ("区切り線", ToolbarKindTable[7].items[0].toolTip);

    // Joined in table order; distributing the join gives the same buffers.
    ASSERT_EQ(11, JoinToolbarKindBuffers());
    EXPECT_EQ((std::vector<std::string>{"Pen1", "Redo", "Undo", "Eraser", "Pen2", "Space", "Bevelline", "Pen3", "Clear",
                                        "PptNextPage", "Close"}),
              Keywords(gDesignerItems));
    std::vector<ToolbarItemList> before;
    for (const ToolbarKindRow& row : ToolbarKindTable)
        before.push_back(row.items);
    AllocToolbarKindBuffers();
    designer_.DistributeItems();
    for (int i = 0; i < ToolbarKindCount; i++)
    {
        ASSERT_EQ(before[i].size(), ToolbarKindTable[i].items.size()) << "row " << i;
        for (size_t j = 0; j < before[i].size(); j++)
            EXPECT_EQ(0, memcmp(&before[i][j], &ToolbarKindTable[i].items[j], sizeof(ToolbarItem))) << i << "/" << j;
    }
}

TEST_F(DesignerDataTest, UsedFlags)
{
    ClearToolbarKindUsedFlags();
    EXPECT_EQ(0, IsToolbarGroupUsed(31));
    MarkToolbarKindUsed("Mode31");
    MarkToolbarKindUsed("Mode3");
    MarkToolbarKindUsed("Pen1");
    EXPECT_EQ(1, IsToolbarGroupUsed(31));
    EXPECT_EQ(0, IsToolbarGroupUsed(3));
    EXPECT_EQ(0, IsToolbarGroupUsed(0));
    EXPECT_EQ(0, IsToolbarGroupUsed(-1));
    ClearToolbarKindUsedFlags();
    EXPECT_EQ(0, IsToolbarGroupUsed(31));
}

struct LineCase
{
    ToolbarItem item;
    const char* line;
};

TEST_F(DesignerDataTest, ItemLines)
{
    ToolbarItem looked = Item("Pen2", 'N', 34, 34, "ペン2", "", 'T');
    looked.field7 = RGB(1, 2, 3);
    looked.field8 = 2;
    looked.field10 = RGB(0xAB, 0xCD, 0xEF);
    ToolbarItem modeLooked = Item("Mode33", 'W', 68, 10, "", "", 'T');
    modeLooked.field10 = RGB(0, 0, 0xFF);
    ToolbarItem modeRewritten = Item("Mode33", 'W', 68, 10, "", "", 'T');
    modeRewritten.field10 = RGB(0xC0, 0x20, 0x30);
    const LineCase cases[] = {
        {Item("Pen1", 'N', 34, 34, "ペン1", "", 'T'), "Pen1                ,N,34,ペン1,,T"},
        {Item("ABCDEFGHIJKLMNOPQRSTUVWXY", 'N', 34, 34, "", "", 'T'), "ABCDEFGHIJKLMNOPQRST,N,34,,,T"},
        {Item("Pen1", 'N', 40, 34, "", "", 'T'), "Pen1                ,N40,34,,,T"},
        {Item("Pen1", 'W', 34, 34, "", "", 'T'), "Pen1                ,W34,34,,,T"},
        {Item("Pen1", 'W', 68, 34, "", "", 'T'), "Pen1                ,W,34,,,T"},
        {Item("Space", 'N', 34, 4, "スペース", "", 0), "Space               ,N,4,スペース,,"},
        {Item("Mode31", 'W', 68, 10, "", "", 0), "Mode31              ,W,10,,,"},
        {Item("Mode31", 'N', 34, 10, "", "cap", 'F'), "Mode31              ,N,10,,cap,F,,,,C02030"},
        {modeRewritten, "Mode33              ,W,10,,,T,,,,C02030"},
        {modeLooked, "Mode33              ,W,10,,,T,000000,0,000000,0000FF"},
        {looked, "Pen2                ,N,34,ペン2,,T,010203,2,000000,ABCDEF"},
        {Item("Pen1", 'N', 34, 34, "", "見出し", 'T'), "Pen1                ,N,34,,見出し,T"},
        {Item("app3", 'N', 34, 34, "起動", "C:\\x", 'F', "C:\\x.exe"), "app3                ,N,34,起動,C:\\x.exe,F"},
    };
    for (const LineCase& c : cases)
    {
        ToolbarItem item = c.item;
        EXPECT_EQ(c.line, FormatToolbarItemLine(item));
    }
    // A wide "Mode" button is written with the flag 'T', in the item too.
    ToolbarItem mode = Item("Mode31", 'W', 68, 10, "", "", 'F');
    EXPECT_EQ("Mode31              ,W,10,,,T,,,,C02030", FormatToolbarItemLine(mode));
    EXPECT_EQ('T', mode.flag);
}

TEST_F(DesignerDataTest, SavedFileBytesAndReadBack)
{
    Open("TransBoard for Toolbar\r\n"
         "Pen1\r\n"
         "Mode31\r\n"
         "Bevelline,W,10,,,\r\n"
         "Space\r\n"
         "app3,N,34,起動,C:\\a.exe,F\r\n"
         "Pen2,N40,30,ペン2,赤,T,FF0000,2,00FF00,0000FF\r\n"
         "Mode34,W,10,,,F\r\n"
         "-31\r\n"
         "LoadWhiteboard\r\n"
         "SaveWhiteboard,W34\r\n"
         "WhiteBoard for Toolbar\r\n"
         "Pen1\r\n"
         "-14\r\n"
         "Setting\r\n"
         "PowerPoint for Toolbar\r\n"
         "PptNextPage\r\n");
    JoinToolbarKindBuffers();
    const CString live = temp_ / "Live.dat";
    TempFolder::WriteFile(live, "old");
    ASSERT_TRUE(SaveToolbarFile(live));

    // Group 14 has no "Mode14" button in its section: its line and items go.
    const std::string expected = "TransBoard for Toolbar\r\n"
                                 "Pen1                ,N,34,ペン1,,T\r\n"
                                 "Mode31              ,W,10,,,T,,,,C02030\r\n"
                                 "Bevelline           ,W,10,区切り線,,T\r\n"
                                 "Space               ,N,4,スペース,,T\r\n"
                                 "app3                ,N,34,起動,C:\\a.exe,F\r\n"
                                 "Pen2                ,N40,30,ペン2,赤,T,FF0000,2,00FF00,0000FF\r\n"
                                 "Mode34              ,W,10,,,T,,,,C02030\r\n"
                                 "-31\r\n"
                                 "LoadWhiteboard      ,N,34,Vextrumファイルを開く,,T\r\n"
                                 "SaveWhiteboard      ,W34,34,Vextrumファイルで保存,,T\r\n"
                                 "\r\n\r\n"
                                 "WhiteBoard for Toolbar\r\n"
                                 "Pen1                ,N,34,ペン1,,T\r\n"
                                 "\r\n\r\n"
                                 "Capture for Toolbar\r\n"
                                 "\r\n\r\n"
                                 "PowerPoint for Toolbar\r\n"
                                 "PptNextPage         ,N,34,ページ送り,,T\r\n"
                                 "\r\n\r\n"
                                 "MovieSheet for Toolbar\r\n"
                                 "\r\n\r\n";
    EXPECT_EQ(expected, TempFolder::ReadFile(live));
    EXPECT_FALSE(TempFolder::IsFile(live + ".new"));

    // Read back, every written item comes back as it was, but for the face
    // colour of a "Mode" button, which the written C02030 gives as parsed.
    ToolbarItemList written = gDesignerItems;
    written.erase(written.begin() + 10); // the unreachable "Setting"
    ASSERT_TRUE(designer_.LoadItemFile(live));
    ASSERT_EQ(written.size(), gDesignerItems.size());
    for (size_t i = 0; i < written.size(); i++)
    {
        SCOPED_TRACE(written[i].keyword);
        if (strncmp(written[i].keyword, "Mode", 4) == 0)
        {
            EXPECT_EQ((int)RGB(0xC0, 0x20, 0x30), gDesignerItems[i].field10);
            written[i].field10 = gDesignerItems[i].field10;
        }
        EXPECT_EQ(0, memcmp(&written[i], &gDesignerItems[i], sizeof(ToolbarItem)));
    }
    EXPECT_EQ(expected, BuildToolbarFileText());
}

TEST_F(DesignerDataTest, AFailedSaveKeepsTheOldFileAndReports)
{
    gstrErrorLogPath = temp_ / "Vextrum.LOG";
    Open("TransBoard for Toolbar\r\nPen1\r\n");
    JoinToolbarKindBuffers();
    const CString live = temp_ / "Live.dat";
    TempFolder::WriteFile(live, "old");
    // The file beside it cannot be made.
    ASSERT_TRUE(CreateDirectoryA(live + ".new", NULL));
    EXPECT_FALSE(SaveToolbarFile(live));
    EXPECT_EQ("old", TempFolder::ReadFile(live));
    ASSERT_EQ(1u, prompts_.messages.size());
    EXPECT_NE(std::string::npos, prompts_.messages[0].find("SaveToolbarFile->"));
    EXPECT_NE(std::string::npos, TempFolder::ReadFile(gstrErrorLogPath).find("SaveToolbarFile->"));
}

TEST_F(DesignerDataTest, FunctionCopy)
{
    ASSERT_TRUE(designer_.AllocFunctionBuffer());
    EXPECT_TRUE(designer_.LoadFunctionList(Fixture("List.dat", "TransBoard for Toolbar\r\nPen1\r\nEraser\r\n")));
    EXPECT_EQ((std::vector<std::string>{"Pen1", "Eraser"}), Keywords(designer_.GetFunctions()));
    EXPECT_FALSE(designer_.LoadFunctionList(temp_ / "Missing.dat"));
    EXPECT_TRUE(designer_.GetFunctions().empty());
    designer_.FreeFunctionBuffer();
}

// The tool-bar files the program ships: every line names a function of the
// catalogue, every item lands on a bar the designer knows, and each live
// file starts as its factory copy.
TEST_F(DesignerDataTest, FactoryToolbarFiles)
{
    char exe[MAX_PATH];
    GetModuleFileNameA(NULL, exe, MAX_PATH);
    const std::string folder = std::string(exe).substr(0, std::string(exe).rfind('\\') + 1);
    const char* levels[][3] = {{"VextrumPro.dat", "VextrumPro.dor", "VextrumProList.dat"},
                               {"VextrumBeginner.dat", "VextrumBeginner.dor", "VextrumBeginnerList.dat"},
                               {"VextrumAdvance.dat", "VextrumAdvance.dor", "VextrumAdvanceList.dat"},
                               {"Vextrum3.dat", "Vextrum3.dor", "Vextrum3List.dat"}};
    for (const auto& level : levels)
    {
        EXPECT_EQ(TempFolder::ReadFile((folder + level[0]).c_str()), TempFolder::ReadFile((folder + level[1]).c_str()))
            << level[0];
        for (int f = 0; f < 3; f += 2)
        {
            const std::string path = folder + level[f];
            SCOPED_TRACE(path);
            const std::string bytes = TempFolder::ReadFile(path.c_str());
            size_t itemLines = 0;
            for (size_t start = 0; start < bytes.size();)
            {
                size_t end = bytes.find("\r\n", start);
                ASSERT_NE(std::string::npos, end) << "every line ends in CR LF";
                const std::string line = bytes.substr(start, end - start);
                if (!line.empty() && line[0] != '-' && line[0] != '/' && FindToolbarSectionOfLine(line.c_str()) < 0)
                    itemLines++;
                start = end + 2;
            }
            AllocToolbarKindBuffers();
            ASSERT_TRUE(designer_.LoadItemFile(path.c_str()));
            EXPECT_EQ(itemLines, gDesignerItems.size());
            designer_.DistributeItems();
            EXPECT_EQ((int)itemLines, JoinToolbarKindBuffers());
            if (f == 0)
            {
                ASSERT_TRUE(LoadToolbarFile(path.c_str()));
                EXPECT_EQ((int)itemLines, gnToolbarItemCount);
            }
        }
    }
    EXPECT_TRUE(prompts_.messages.empty());
}

} // namespace
