#include "PenMenuFile.h"

#include "ToolbarFileFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

class PenMenuFileTest : public ToolbarFileFixture
{
protected:
    std::vector<PenMenuItem> Load(const std::string& bytes)
    {
        std::vector<PenMenuItem> items(3); // replaced, not added to
        EXPECT_TRUE(LoadPenMenuFile(Fixture("VextrumProMenu.dat", bytes), items));
        return items;
    }

    static std::string ProgramFolder()
    {
        char exe[MAX_PATH];
        GetModuleFileNameA(NULL, exe, MAX_PATH);
        const std::string path(exe);
        return path.substr(0, path.rfind('\\') + 1);
    }
};

TEST_F(PenMenuFileTest, CatalogueKeywordsAreUnique)
{
    ASSERT_EQ(60, GetPenMenuCatalogCount());
    std::set<std::string> seen;
    for (int i = 0; i < GetPenMenuCatalogCount(); i++)
    {
        EXPECT_TRUE(seen.insert(PenMenuCatalog[i].keyword).second) << PenMenuCatalog[i].keyword;
        EXPECT_EQ(i, FindPenMenuFunction(PenMenuCatalog[i].keyword));
    }
    EXPECT_EQ(-1, FindPenMenuFunction("undo"));
}

TEST_F(PenMenuFileTest, ReaderRules)
{
    const std::vector<PenMenuItem> items = Load("Undo,before any section\r\n"
                                                "WhiteBoard for Toolbar (ignored)\r\n"
                                                "Pen1                ,赤ペン\r\n"
                                                "  Undo  ,  元に戻す  ,more,fields\r\n"
                                                "/Undo,comment\r\n"
                                                "Redo\r\n"
                                                "U\r\n"
                                                "Undoo,misspelt\r\n"
                                                "Copy,\r\n"
                                                "  Paste  \r\n"
                                                "\r\n"
                                                "Separator\tZoomIn,ズーム\r\n"
                                                "TransBoard for Toolbar\r\n"
                                                "PenSize2,サイズ 2");
    struct
    {
        const char* keyword;
        const char* label;
        int section;
    } expected[] = {
        {"Undo", "before any section", 0},
        {"Pen1", "赤ペン", 2},
        {"Undo", "元に戻す", 2},
        {"Redo", "", 2},
        {"Copy", "", 2},
        {"Paste", "", 2},
        {"Separator", "", 2},
        {"ZoomIn", "ズーム", 2},
        {"PenSize2", "サイズ 2", 1},
    };
    ASSERT_EQ(sizeof expected / sizeof expected[0], items.size());
    for (size_t i = 0; i < items.size(); i++)
    {
        SCOPED_TRACE(i);
        EXPECT_STREQ(expected[i].keyword, items[i].keyword);
        EXPECT_STREQ(expected[i].label, items[i].label);
        EXPECT_EQ(expected[i].section, items[i].sectionKey);
        // The rest comes from the catalogue row.
        const PenMenuFunction& row = PenMenuCatalog[FindPenMenuFunction(items[i].keyword)];
        EXPECT_EQ(row.commandId, items[i].commandId);
        EXPECT_EQ(row.iconId, items[i].iconId);
        EXPECT_EQ(row.kind, items[i].kind);
        EXPECT_EQ(row.modeMask, items[i].modeMask);
        EXPECT_EQ(row.flag, items[i].flag);
    }
    EXPECT_EQ(156, items[8].iconId);
    EXPECT_EQ(0, items[1].iconId); // the pen slot of "Pen1"
    EXPECT_TRUE(prompts_.messages.empty());
}

// Lines a hand-edited file may hold: short labels, comments without a
// comma, and lines past the reader's length, whose rest never becomes an
// entry of its own.
TEST_F(PenMenuFileTest, ShortLabelsCommentsAndOverlongLines)
{
    const std::string longLabel(PenMenuLineLength + 100, 'a');
    const std::string cutLine = "Undo," + std::string(PenMenuLineLength - 5, 'b') + "Redo\r\n";
    const std::vector<PenMenuItem> items =
        Load("TransBoard for Toolbar\r\n"
             "Undo,x\r\n"
             "Redo,y,\r\n"
             "Copy, 貼 \r\n"
             "/Paste\r\n"
             "  /Cancel,コメント\r\n"
             "Pen2," +
             longLabel + "\r\n" + std::string(PenMenuLineLength * 3, ' ') + "Eraser\r\n" + cutLine + "Select,選択\r\n");
    struct
    {
        const char* keyword;
        std::string label;
    } expected[] = {
        {"Undo", ""},
        {"Redo", "y"},
        {"Copy", "貼"}, // two bytes in the program's code page
        {"Pen2", std::string(49, 'a')},
        {"Undo", std::string(49, 'b')},
        {"Select", "選択"},
    };
    ASSERT_EQ(sizeof expected / sizeof expected[0], items.size());
    for (size_t i = 0; i < items.size(); i++)
    {
        SCOPED_TRACE(i);
        EXPECT_STREQ(expected[i].keyword, items[i].keyword);
        EXPECT_EQ(expected[i].label, items[i].label);
        EXPECT_EQ(1, items[i].sectionKey);
    }
}

TEST_F(PenMenuFileTest, WriterBytesAndReadBack)
{
    const std::vector<PenMenuItem> items = Load("MovieSheet for Toolbar\r\n"
                                                "Undo,元に戻す\r\n"
                                                "TransBoard for Toolbar\r\n"
                                                "YellowishGreenColor,黄緑\r\n"
                                                "Separator,区切り線\r\n"
                                                "WhiteBoard for Toolbar\r\n"
                                                "Redo\r\n"
                                                "TransBoard for Toolbar\r\n"
                                                "Cancel,キャンセル\r\n");
    const std::string expected = "TransBoard for Toolbar\r\n"
                                 "YellowishGreenColor ,黄緑\r\n"
                                 "Separator           ,区切り線\r\n"
                                 "Cancel              ,キャンセル\r\n"
                                 "\r\n\r\n"
                                 "WhiteBoard for Toolbar\r\n"
                                 "Redo                ,\r\n"
                                 "\r\n\r\n"
                                 "Capture for Toolbar\r\n"
                                 "\r\n\r\n"
                                 "PowerPoint for Toolbar\r\n"
                                 "\r\n\r\n"
                                 "MovieSheet for Toolbar\r\n"
                                 "Undo                ,元に戻す\r\n"
                                 "\r\n\r\n";
    const CString path = temp_ / "Menu.dat";
    ASSERT_TRUE(SavePenMenuFile(path, items));
    EXPECT_EQ(expected, TempFolder::ReadFile(path));
    EXPECT_FALSE(TempFolder::IsFile(path + ".new"));

    std::vector<PenMenuItem> back;
    ASSERT_TRUE(LoadPenMenuFile(path, back));
    EXPECT_EQ(expected, BuildPenMenuFileText(back));
    ASSERT_EQ(items.size(), back.size());
}

TEST_F(PenMenuFileTest, MissingFileAndFailedWrite)
{
    std::vector<PenMenuItem> items(2);
    EXPECT_FALSE(LoadPenMenuFile(temp_ / "Nothing.dat", items));
    EXPECT_TRUE(items.empty());
    ASSERT_EQ(1u, prompts_.messages.size());
    EXPECT_EQ("ペンメニュー用のデータファイル(Nothing.dat)が存在しません。", prompts_.messages[0]);

    gstrErrorLogPath = temp_ / "Vextrum.LOG";
    const CString path = Fixture("Menu.dat", "old");
    ASSERT_TRUE(CreateDirectoryA(path + ".new", NULL));
    EXPECT_FALSE(SavePenMenuFile(path, Load("TransBoard for Toolbar\r\nUndo,x\r\n")));
    EXPECT_EQ("old", TempFolder::ReadFile(path));
    ASSERT_EQ(2u, prompts_.messages.size());
    EXPECT_NE(std::string::npos, prompts_.messages[1].find("SavePenMenuFile->"));
}

// The menu the program ships: both copies alike, nothing dropped, every
// entry allowed where it stands, and in the form the designer writes.
TEST_F(PenMenuFileTest, FactoryPenMenu)
{
    const std::string folder = ProgramFolder();
    const std::string dat = TempFolder::ReadFile((folder + "VextrumProMenu.dat").c_str());
    EXPECT_EQ(dat, TempFolder::ReadFile((folder + "VextrumProMenu.dor").c_str()));

    std::vector<PenMenuItem> items;
    ASSERT_TRUE(LoadPenMenuFile((folder + "VextrumProMenu.dat").c_str(), items));
    size_t entryLines = 0;
    for (size_t start = 0; start < dat.size();)
    {
        const size_t end = dat.find("\r\n", start);
        ASSERT_NE(std::string::npos, end);
        const std::string line = dat.substr(start, end - start);
        if (!line.empty() && FindToolbarSectionOfLine(line.c_str()) < 0)
            entryLines++;
        start = end + 2;
    }
    EXPECT_EQ(entryLines, items.size());
    std::set<int> sections;
    for (const PenMenuItem& item : items)
    {
        SCOPED_TRACE(item.keyword);
        sections.insert(item.sectionKey);
        EXPECT_NE(0, item.modeMask & item.sectionKey);
        EXPECT_TRUE(item.label[0] != '\0' || item.kind == PenMenuSeparator);
    }
    EXPECT_EQ((std::set<int>{1, 2}), sections);
    EXPECT_EQ(dat, BuildPenMenuFileText(items));
}

} // namespace
