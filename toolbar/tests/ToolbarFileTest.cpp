#include "ToolbarFile.h"

#include "FunctionKeywords.h"
#include "ToolbarArea.h"
#include "ToolbarFileFixture.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

class ToolbarFileTest : public ToolbarFileFixture
{
protected:
    // Loads the bytes as the tool bar does and answers the items read.
    std::vector<ToolbarItem> Load(const std::string& bytes, bool expectOk = true)
    {
        const bool ok = LoadToolbarFile(Fixture("VextrumPro.dat", bytes));
        EXPECT_EQ(expectOk, ok);
        return Items();
    }
    static std::vector<ToolbarItem> Items()
    {
        const ToolbarItem* items = GetToolbarItems();
        return items != nullptr ? std::vector<ToolbarItem>(items, items + gnToolbarItemCount)
                                : std::vector<ToolbarItem>();
    }
};

struct FieldCase
{
    const char* line;
    char widthKind;
    int breadth;
    int length;
    const char* toolTip;
    const char* caption;
    char flag;
    int field7, field8, field9, field10, field11;
};

// Each field given, given empty (a comma after it) or absent.
TEST_F(ToolbarFileTest, FieldsGivenEmptyOrAbsent)
{
    const int catalogueModeFace = 0xC02030; // the catalogue's number, not a parsed colour
    const FieldCase cases[] = {
        {"Pen1", 'N', 34, 34, "ペン1", "", 'T', 0, 0, 0, 0, 0},
        {"Pen1,,40", 'W', 68, 40, "ペン1", "", 'T', 0, 0, 0, 0, 0},
        {"Pen1,N52", 'N', 52, 34, "ペン1", "", 'T', 0, 0, 0, 0, 0},
        {"Pen1,W", 'W', 68, 34, "ペン1", "", 'T', 0, 0, 0, 0, 0},
        {"Pen1,W80,", 'W', 80, 34, "ペン1", "", 'T', 0, 0, 0, 0, 0},
        {"Pen1,N,30,,上", 'N', 34, 30, "", "上", 'T', 0, 0, 0, 0, 0},
        {"Pen1,,,,,,,,,,,", 'W', 68, 34, "", "", 'T', 0, 0, 0, 0, 1},
        {"Pen1,N,30,ヒント,文字,B,C02030,3,0a0B0c,ffffff,7", 'N', 34, 30, "ヒント", "文字", 'B',
         (int)RGB(0xC0, 0x20, 0x30), 3, (int)RGB(0x0A, 0x0B, 0x0C), 0xFFFFFF, 7},
        {"Pen1,N  ,  12, 先頭  ,x  ,F  ", 'N', 34, 12, " 先頭", "x", 'F', 0, 0, 0, 0, 0},
        {"Pen1,N,abc,,,,  C0", 'N', 34, 0, "", "", 'T', (int)RGB(0, 0, 0xC0), 0, 0, 0, 0},
        {"Mode31,W,10,,,T", 'W', 68, 10, "", "", 'T', 0, 0, 0, catalogueModeFace, 0},
        {"Mode31,W,10,,,T,,,,C02030", 'W', 68, 10, "", "", 'T', 0, 0, 0, (int)RGB(0xC0, 0x20, 0x30), 0},
        {"Bevelline,W,10,,,", 'W', 68, 10, "", "", 'T', 0, 0, 0, 0, 0},
        {"TransBoard", 'H', 34, 34, "透明板", "", 'T', 0, 0, 0, 0, 0},
    };
    for (const FieldCase& c : cases)
    {
        SCOPED_TRACE(c.line);
        const std::vector<ToolbarItem> items = Load(std::string("TransBoard for Toolbar\r\n") + c.line + "\r\n");
        ASSERT_EQ(1u, items.size());
        const ToolbarItem& item = items[0];
        const FunctionCatalogRow& row = Row(item.keyword);
        EXPECT_EQ(1, item.toolbarState);
        EXPECT_EQ(1, item.sectionKey);
        EXPECT_EQ(row.iconId, item.iconId);
        EXPECT_EQ(row.buttonKind, item.itemKind);
        EXPECT_STREQ("", item.displayName);
        EXPECT_EQ(c.widthKind, item.widthKind);
        EXPECT_EQ(c.breadth, item.breadth);
        EXPECT_EQ(c.length, item.length);
        EXPECT_STREQ(c.toolTip, item.toolTip);
        EXPECT_STREQ(c.caption, item.caption);
        EXPECT_EQ(c.flag, item.flag);
        EXPECT_EQ(c.field7, item.field7);
        EXPECT_EQ(c.field8, item.field8);
        EXPECT_EQ(c.field9, item.field9);
        EXPECT_EQ(c.field10, item.field10);
        EXPECT_EQ(c.field11, item.field11);
        EXPECT_STREQ("", item.programPath);
        EXPECT_EQ(0, item.group);
    }
    EXPECT_TRUE(prompts_.messages.empty());
}

struct Placed
{
    int state, key, group;
    std::string keyword;
    bool operator==(const Placed& o) const
    {
        return state == o.state && key == o.key && group == o.group && keyword == o.keyword;
    }
};
std::ostream& operator<<(std::ostream& os, const Placed& p)
{
    return os << p.state << "/" << p.key << "/" << p.group << " " << p.keyword;
}

std::vector<Placed> Placement(const std::vector<ToolbarItem>& items)
{
    std::vector<Placed> placed;
    for (const ToolbarItem& item : items)
        placed.push_back({item.toolbarState, item.sectionKey, item.group, item.keyword});
    return placed;
}

// Sections, group markers before and after items, comments, one-character
// lines, unknown keywords and the splitting of lines.
TEST_F(ToolbarFileTest, SectionsGroupsAndSkippedLines)
{
    const std::string longLine = "Pen1,N,34,tip," + std::string(485, 'x'); // 499 characters
    ASSERT_EQ(499u, longLine.size());
    const std::vector<ToolbarItem> items = Load("Pen2\r\n"
                                                "-5\r\n"
                                                "Pen3\r\n"
                                                "TransBoard for Toolbar and more\r\n"
                                                "-31\r\n"
                                                "Pen1\r\n"
                                                "\r\n"
                                                "/ comment,Pen1\r\n"
                                                "X\r\n"
                                                "Unknown,N\r\n"
                                                "pen1\r\n"
                                                "-31\r\n"
                                                "Pen2\tPen3\r\n"
                                                "--3-3\r\n"
                                                "Pen4\r\n"
                                                "WhiteBoard for Toolbar\r\n"
                                                "-14\r\n" +
                                                longLine + "ZPen5\r\n" +
                                                "PowerPoint for Toolbar\r\n"
                                                "Pen6\n"
                                                "MovieSheet for Toolbar\r\n"
                                                "Capture for Toolbar\r\n"
                                                "Pen7");
    const std::vector<Placed> expected = {
        {1, 0, 0, "Pen2"},  {1, 0, 5, "Pen3"}, {1, 1, 0, "Pen1"}, {1, 1, 31, "Pen2"}, {1, 1, 31, "Pen3"},
        {1, 1, 33, "Pen4"}, {1, 2, 0, "Pen1"}, {1, 2, 0, "Pen5"}, {2, 16, 0, "Pen6"}, {1, 8, 0, "Pen7"},
    };
    EXPECT_EQ(expected, Placement(items));
    // The long line was cut after 499 characters (its 500th is lost) and
    // its caption to the field.
    ASSERT_EQ(expected.size(), items.size());
    EXPECT_EQ(std::string(29, 'x'), items[6].caption);
    EXPECT_TRUE(prompts_.messages.empty());
}

TEST_F(ToolbarFileTest, TextsAreCutToTheirFieldsOnWholeCharacters)
{
    std::string tip, caption;
    for (int i = 0; i < 30; i++)
        tip += "あ";
    for (int i = 0; i < 20; i++)
        caption += "い";
    const std::vector<ToolbarItem> items =
        Load("TransBoard for Toolbar\r\nPen1,N,34,x" + tip + ",y" + caption + ",T\r\n");
    ASSERT_EQ(1u, items.size());
    // 49 and 29 bytes would end in the middle of a character.
    EXPECT_EQ("x" + tip.substr(0, 48), items[0].toolTip);
    EXPECT_EQ("y" + caption.substr(0, 28), items[0].caption);
    EXPECT_STREQ(("x" + tip.substr(0, 48)).c_str(), Row("Pen1").toolTip);
}

TEST_F(ToolbarFileTest, LineToolTipReplacesTheCataloguesForTheRun)
{
    const std::vector<ToolbarItem> items = Load("TransBoard for Toolbar\r\n"
                                                "Pen1\r\n"
                                                "Pen1,N,34,,x\r\n"
                                                "Pen1,N,34,赤いペン\r\n"
                                                "WhiteBoard for Toolbar\r\n"
                                                "Pen1\r\n");
    ASSERT_EQ(4u, items.size());
    EXPECT_STREQ("ペン1", items[0].toolTip);
    EXPECT_STREQ("", items[1].toolTip);
    EXPECT_STREQ("赤いペン", items[2].toolTip);
    EXPECT_STREQ("赤いペン", items[3].toolTip);
    EXPECT_STREQ("赤いペン", Row("Pen1").toolTip);
    EXPECT_STREQ("ペン2", Row("Pen2").toolTip);
}

TEST_F(ToolbarFileTest, LaunchItemsFillTheRegisteredPrograms)
{
    RegisteredAppTable[1].pathKind = 'E';
    CopyTextField(RegisteredAppTable[1].programPath, "kept.exe");
    const std::vector<ToolbarItem> items = Load("TransBoard for Toolbar\r\n"
                                                "app3,N,34,起動,C:\\Tools\\a b.exe,E\r\n"
                                                "app4,N,34,x,notepad.exe,\r\n"
                                                "app10,,,,D:\\p.exe,,\r\n"
                                                "app1,N,34,x,calc.exe,S,FF0000\r\n"
                                                "app2\r\n");
    ASSERT_EQ(5u, items.size());
    struct
    {
        int slot;
        const char* path;
        char kind;
    } expected[] = {{3, "C:\\Tools\\a b.exe", 'E'},
                    {4, "notepad.exe", 'F'},
                    {10, "D:\\p.exe", 'F'},
                    {1, "calc.exe", 'S'},
                    {2, "kept.exe", 'E'}};
    for (const auto& e : expected)
    {
        SCOPED_TRACE(e.slot);
        EXPECT_STREQ(e.path, RegisteredAppTable[e.slot - 1].programPath);
        EXPECT_EQ(e.kind, RegisteredAppTable[e.slot - 1].pathKind);
    }
    for (const ToolbarItem& item : items)
    {
        SCOPED_TRACE(item.keyword);
        EXPECT_STREQ("", item.caption);
        EXPECT_STREQ("", item.programPath);
        EXPECT_EQ('T', item.flag);
    }
    EXPECT_EQ((int)RGB(0xFF, 0, 0), items[3].field7);
}

TEST_F(ToolbarFileTest, MessagesForAMissingFileAndATabBeforeAComma)
{
    EXPECT_FALSE(LoadToolbarFile(temp_ / "Nothing.dat"));
    EXPECT_EQ(0, gnToolbarItemCount);

    Load("WhiteBoard for Toolbar\r\nPen1\r\nPen2\t,N,34\r\nPen3\r\n", false);
    EXPECT_EQ((std::vector<Placed>{{1, 2, 0, "Pen1"}, {1, 2, 0, "Pen2"}}), Placement(Items()));

    Load("Pen1\t,N\r\n", false);
    EXPECT_EQ((std::vector<Placed>{{1, 0, 0, "Pen1"}}), Placement(Items()));
    EXPECT_EQ(0, GetToolbarItems()[1].keyword[0]);

    const std::vector<std::string> expected = {
        "ツールバー用のデータファイル(Nothing.dat)が存在しません。",
        "WhiteBoard for Toolbar      \n\n??????,N,34の行に\n\nTabコードが含まれています",
        "      \n\n??????,Nの行に\n\nTabコードが含まれています",
    };
    EXPECT_EQ(expected, prompts_.messages);
}

// The start's tool-bar file against its factory copy. A file that gives no
// items (empty, random bytes, headers only) is kept under another name, the
// user is told, and the factory copy takes its place; a missing one is told by
// the reader and replaced the same way; a file cut short keeps the items it
// still gives and stays as it is.
TEST_F(ToolbarFileTest, StartFileThatGivesNoItemsMakesWayForTheFactoryCopy)
{
    const std::string factory = "TransBoard for Toolbar\r\nPen1\r\nPen2\r\nEraser\r\n";
    const std::string sound =
        "TransBoard for Toolbar\r\nPen1\r\nPen2\r\nPen3\r\nEraser\r\nSelect\r\nUndo\r\nRedo\r\nClear\r\n";
    std::string random(600, '\0');
    std::mt19937 bytes(147);
    for (char& c : random)
        c = static_cast<char>(bytes() & 0xFF);
    const std::string told = "ツールバー用のデータファイル(VextrumPro.dat)が壊れています。\n\n"
                             "VextrumPro.dat.damagedとして残し、標準のツールバーで起動します。";
    struct Case
    {
        const char* name;
        bool present;
        std::string live;
        std::vector<std::string> keywords;
        const char* keptAs; // nullptr: not moved
        std::string lastMessage;
    } cases[] = {
        {"empty", true, "", {"Pen1", "Pen2", "Eraser"}, ".damaged", told},
        {"random bytes", true, random, {"Pen1", "Pen2", "Eraser"}, ".damaged", told},
        {"headers only",
         true,
         "TransBoard for Toolbar\r\nWhiteBoard for Toolbar\r\n",
         {"Pen1", "Pen2", "Eraser"},
         ".damaged",
         told},
        {"missing",
         false,
         "",
         {"Pen1", "Pen2", "Eraser"},
         nullptr,
         "ツールバー用のデータファイル(VextrumPro.dat)が存在しません。"},
        {"cut in half", true, sound.substr(0, sound.size() / 2), {"Pen1", "Pen2"}, nullptr, ""},
    };
    const CString live = temp_ / "VextrumPro.dat", kept = live + ".damaged";
    const CString factoryPath = Fixture("VextrumPro.dor", factory);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ::DeleteFileA(live);
        ::DeleteFileA(kept);
        if (c.present)
            TempFolder::WriteFile(live, c.live);
        prompts_.messages.clear();

        EXPECT_EQ(static_cast<int>(c.keywords.size()), LoadToolbarFileOrFactory(live, factoryPath));

        std::vector<std::string> keywords;
        for (const ToolbarItem& item : Items())
            keywords.push_back(item.keyword);
        EXPECT_EQ(c.keywords, keywords);
        EXPECT_EQ(c.lastMessage, prompts_.messages.empty() ? std::string() : prompts_.messages.back());
        if (c.keptAs != nullptr)
            EXPECT_EQ(c.live, TempFolder::ReadFile(live + c.keptAs));
        else
            EXPECT_FALSE(TempFolder::IsFile(kept));
        // The next start finds a sound file, or the one that still gave items.
        EXPECT_EQ(c.present && c.keptAs == nullptr ? c.live : factory, TempFolder::ReadFile(live));
    }

    // A name taken by an earlier damaged file is not written over.
    TempFolder::WriteFile(kept, "earlier");
    TempFolder::WriteFile(live, "");
    prompts_.messages.clear();
    EXPECT_EQ(3, LoadToolbarFileOrFactory(live, factoryPath));
    EXPECT_EQ("earlier", TempFolder::ReadFile(kept));
    EXPECT_TRUE(TempFolder::IsFile(kept + "2"));
    ASSERT_EQ(1u, prompts_.messages.size());
    EXPECT_NE(std::string::npos, prompts_.messages[0].find("VextrumPro.dat.damaged2として残し"));

    // Without a sound factory copy there is no tool bar: both are told.
    TempFolder::WriteFile(live, "");
    TempFolder::WriteFile(factoryPath, "\r\n");
    prompts_.messages.clear();
    EXPECT_EQ(0, LoadToolbarFileOrFactory(live, factoryPath));
    ASSERT_EQ(2u, prompts_.messages.size());
    EXPECT_EQ(0u, prompts_.messages[0].find("ツールバー用のデータファイル(VextrumPro.dat)が壊れています。"));
    EXPECT_EQ("ツールバー用のデータファイル(VextrumPro.dor)が壊れています。", prompts_.messages[1]);
    EXPECT_FALSE(TempFolder::IsFile(live));
}

TEST_F(ToolbarFileTest, HeadersOnlyAndManyItems)
{
    EXPECT_TRUE(Load("TransBoard for Toolbar\r\n\r\n\r\nWhiteBoard for Toolbar\r\n").empty());

    std::string many = "MovieSheet for Toolbar\r\n";
    for (int i = 0; i < 300; i++)
        many += i % 2 == 0 ? "Pen1,N,34,a\r\n" : "Eraser\r\n";
    const std::vector<ToolbarItem> items = Load(many);
    ASSERT_EQ(300u, items.size());
    EXPECT_STREQ("Eraser", items[299].keyword);
    EXPECT_EQ(64, items[299].sectionKey);
    // The area holds a zeroed record after the last item.
    const ToolbarItem zero = {};
    EXPECT_EQ(0, memcmp(&zero, &GetToolbarItems()[300], sizeof zero));
}

} // namespace

// A tool-bar file read while the program runs (a level's file, a request's)
// that gives no items leaves the bar with the edition's own items, not with
// none; the user is told of the damaged file, which stays as it is. A sound
// file is read as it stands, and a damaged edition file goes the start's way.
TEST_F(ToolbarFileTest, ReloadedFileThatGivesNoItemsKeepsTheEditionsToolBar)
{
    const std::string edition = "TransBoard for Toolbar\r\nPen1\r\nEraser\r\n";
    const std::string factory = "TransBoard for Toolbar\r\nPen1\r\nPen2\r\nEraser\r\n";
    const CString live = temp_ / "VextrumPro.dat", level = temp_ / "VextrumBeginner.dat";
    const CString factoryPath = Fixture("VextrumPro.dor", factory);
    const auto keywords = [] {
        std::vector<std::string> k;
        for (const ToolbarItem& item : Items())
            k.push_back(item.keyword);
        return k;
    };
    TempFolder::WriteFile(live, edition);

    TempFolder::WriteFile(level, "TransBoard for Toolbar\r\nUndo\r\n");
    prompts_.messages.clear();
    EXPECT_EQ(1, ReloadToolbarFileOrEdition(level, live, factoryPath));
    EXPECT_EQ(std::vector<std::string>{"Undo"}, keywords());
    EXPECT_TRUE(prompts_.messages.empty());

    const std::string damaged = "\x8F\x01\xFF garbage \x02";
    TempFolder::WriteFile(level, damaged);
    prompts_.messages.clear();
    EXPECT_EQ(2, ReloadToolbarFileOrEdition(level, live, factoryPath));
    EXPECT_EQ((std::vector<std::string>{"Pen1", "Eraser"}), keywords());
    ASSERT_EQ(1u, prompts_.messages.size());
    EXPECT_EQ("ツールバー用のデータファイル(VextrumBeginner.dat)が壊れています。\n\n標準のツールバーで続けます。",
              prompts_.messages[0]);
    EXPECT_EQ(damaged, TempFolder::ReadFile(level));
    EXPECT_EQ(edition, TempFolder::ReadFile(live));

    // The edition's own file damaged while running: kept aside, factory copy.
    TempFolder::WriteFile(live, "");
    prompts_.messages.clear();
    EXPECT_EQ(3, ReloadToolbarFileOrEdition(live, live, factoryPath));
    EXPECT_EQ((std::vector<std::string>{"Pen1", "Pen2", "Eraser"}), keywords());
    ASSERT_EQ(1u, prompts_.messages.size());
    EXPECT_TRUE(TempFolder::IsFile(live + ".damaged"));
    EXPECT_EQ(factory, TempFolder::ReadFile(live));

    // A missing edition file is told once, as at the start.
    ::DeleteFileA(live);
    prompts_.messages.clear();
    EXPECT_EQ(3, ReloadToolbarFileOrEdition(live, live, factoryPath));
    EXPECT_EQ(std::vector<std::string>{"ツールバー用のデータファイル(VextrumPro.dat)が存在しません。"},
              prompts_.messages);
}
