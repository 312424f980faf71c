// The stamp list file and its edits, the typing history and the font size
// choice of the stamp and text dialogs: logic without windows.
#include "KeptSettingsFile.h"
#include "SettingsFile.h"
#include "StampFontLists.h"
#include "StampList.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Entries(const CStringArray& list)
{
    std::vector<std::string> out;
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        out.push_back(static_cast<const char*>(list[i]));
    return out;
}

CStringArray ListOf(const std::vector<std::string>& lines)
{
    CStringArray list;
    for (const std::string& line : lines)
        list.Add(CString(line.c_str()));
    return list;
}

std::vector<std::string> Parsed(const std::string& bytes)
{
    CStringArray list;
    ParseStampEntries(bytes.data(), bytes.size(), list);
    return Entries(list);
}

// Two majors with minors and stamps, as the edits find them.
const std::vector<std::string> kStampFixture = {"A", " a1", "  x", "  y", " a2", "  z", "B", " b1", "  w"};

} // namespace

TEST(StampListFileTest, LevelsComeFromLeadingBlanksAndShownTextsDropThem)
{
    struct Case
    {
        const char* entry;
        int level;
        const char* shown;
    } cases[] = {
        {"ほめる", STAMP_MAJOR, "ほめる"},
        {" 言葉", STAMP_MINOR, "言葉"},
        {"  よくできました", STAMP_TEXT, "よくできました"},
        // Three blanks: a stamp text shown with one leading blank.
        {"   ◎", STAMP_TEXT, " ◎"},
        {"x ", STAMP_MAJOR, "x "},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.level, StampEntryLevel(c.entry)) << c.entry;
        EXPECT_STREQ(c.shown, StampShownText(c.entry)) << c.entry;
    }
    EXPECT_STREQ("  ok", StampEntryFor(STAMP_TEXT, "ok"));
    EXPECT_STREQ(" ok", StampEntryFor(STAMP_MINOR, "ok"));
}

TEST(StampListFileTest, ControlCharactersEndEntriesAndEmptyOnesAreSkipped)
{
    EXPECT_EQ((std::vector<std::string>{"A", " a", "  one", "two", "  three"}),
              Parsed("A\r\n a\r\n\r\n\r\n  one\ttwo\r\n  three"));
    // Every character below 0x20 splits, code page 932 bytes do not.
    EXPECT_EQ((std::vector<std::string>{"\x82\xA0", "b"}), Parsed("\x82\xA0\x01\x1F" "b\n\n"));
    EXPECT_TRUE(Parsed("\r\n\n\r\t").empty());
}

TEST(StampListFileTest, OverLongLineGoesOnAsNewEntryWithoutTheCharacterPastTheLimit)
{
    std::string line(STAMP_ENTRY_MAX, 'a');
    line += "Xrest";
    const std::vector<std::string> entries = Parsed(line + "\r\nnext\r\n");
    ASSERT_EQ(3u, entries.size());
    EXPECT_EQ(std::string(STAMP_ENTRY_MAX, 'a'), entries[0]);
    EXPECT_EQ("rest", entries[1]);
    EXPECT_EQ("next", entries[2]);
    // Exactly at the limit the line ends there and its end of line stays an end.
    const std::vector<std::string> exact = Parsed(std::string(STAMP_ENTRY_MAX, 'b') + "\r\nnext");
    ASSERT_EQ(2u, exact.size());
    EXPECT_EQ("next", exact[1]);
}

TEST(StampListFileTest, WrittenListIsCrLfLinesAndReadsBackTheSame)
{
    TempFolder folder;
    const CString path = folder / "Stamp.DAT";
    const CStringArray list = ListOf({"教科", " 算数", "  たし算", "   ◎"});
    ASSERT_TRUE(WriteStampFile(path, list));
    EXPECT_EQ("\x8B\xB3\x89\xC8\r\n \x8EZ\x90\x94\r\n  \x82\xBD\x82\xB5\x8EZ\r\n   \x81\x9D\r\n",
              TempFolder::ReadFile(path));
    CStringArray back;
    ASSERT_TRUE(ReadStampFile(path, back));
    EXPECT_EQ(Entries(list), Entries(back));
}

TEST(StampListFileTest, MissingFileReadsEmptyAndFailedWriteKeepsTheOldFile)
{
    TempFolder folder;
    CStringArray list = ListOf({"old"});
    EXPECT_FALSE(ReadStampFile(folder / "none.DAT", list));
    EXPECT_EQ(0, list.GetSize());

    const CString path = folder / "Stamp.DAT";
    TempFolder::WriteFile(path, "A\r\n");
    // The folder the new list is written into first is not there.
    EXPECT_FALSE(WriteStampFile(folder / "no folder\\Stamp.DAT", ListOf({"B"})));
    // The new list cannot be written beside the file (a folder holds its
    // name): the file stays as it was.
    ::CreateDirectoryA(path + ".new", NULL);
    EXPECT_FALSE(WriteStampFile(path, ListOf({"B"})));
    EXPECT_EQ("A\r\n", TempFolder::ReadFile(path));
    ::RemoveDirectoryA(path + ".new");
    EXPECT_TRUE(WriteStampFile(path, ListOf({"B"})));
    EXPECT_EQ("B\r\n", TempFolder::ReadFile(path));
    EXPECT_FALSE(TempFolder::IsFile(path + ".new"));
}

TEST(StampListEditTest, RangesAndRowsFollowTheLevels)
{
    const CStringArray list = ListOf(kStampFixture);
    EXPECT_EQ(6, StampRangeEnd(list, 0));  // A up to B
    EXPECT_EQ(4, StampRangeEnd(list, 1));  // a1 up to a2
    EXPECT_EQ(6, StampRangeEnd(list, 4));  // a2 up to B
    EXPECT_EQ(3, StampRangeEnd(list, 2));  // a stamp is its own range
    EXPECT_EQ(9, StampRangeEnd(list, 6));  // the last major to the end
    EXPECT_EQ((std::vector<int>{0, 6}), StampRowsOfLevel(list, STAMP_MAJOR, 0, 9));
    EXPECT_EQ((std::vector<int>{1, 4, 7}), StampRowsOfLevel(list, STAMP_MINOR, 0, 9));
    EXPECT_EQ((std::vector<int>{5}), StampRowsOfLevel(list, STAMP_TEXT, 4, 6));
}

TEST(StampListEditTest, AddsGoWhereTheirCategoryEnds)
{
    CStringArray list = ListOf(kStampFixture);
    EXPECT_EQ(9, StampAppendMajor(list, "C"));
    EXPECT_EQ(6, StampInsertInto(list, 0, "a3"));   // the end of A's range, before B
    EXPECT_EQ(4, StampInsertInto(list, 1, "v"));    // the end of a1's range, before a2
    EXPECT_EQ(-1, StampInsertInto(list, 4, "no"));  // a stamp holds nothing
    EXPECT_EQ(-1, StampAppendMajor(list, ""));
    EXPECT_EQ((std::vector<std::string>{"A", " a1", "  x", "  y", "  v", " a2", "  z", " a3", "B", " b1", "  w", "C"}),
              Entries(list));
}

TEST(StampListEditTest, RenameKeepsTheLevelAndRemoveTakesTheRange)
{
    CStringArray list = ListOf(kStampFixture);
    EXPECT_EQ(1, StampRename(list, 1, "new"));
    EXPECT_STREQ(" new", list[1]);
    StampRemoveRange(list, 0);
    EXPECT_EQ((std::vector<std::string>{"B", " b1", "  w"}), Entries(list));
    StampRemoveRange(list, 1);
    EXPECT_EQ((std::vector<std::string>{"B"}), Entries(list));
}

TEST(StampListEditTest, MovesCarryTheirRangeAcrossCategories)
{
    struct Case
    {
        const char* name;
        int index;
        int before;
        int at;
        std::vector<std::string> result;
    } cases[] = {
        // The second major up: before the first, with all it holds.
        {"major up", 6, 0, 0, {"B", " b1", "  w", "A", " a1", "  x", "  y", " a2", "  z"}},
        // The first major down: after the range of the one below.
        {"major down", 0, 9, 3, {"B", " b1", "  w", "A", " a1", "  x", "  y", " a2", "  z"}},
        // The first minor of B up in the list of every minor: before a2,
        // inside A, with its stamp.
        {"minor across", 7, 4, 4, {"A", " a1", "  x", "  y", " b1", "  w", " a2", "  z", "B"}},
        // The last minor of A down past b1's range: into B.
        {"minor down across", 4, 9, 7, {"A", " a1", "  x", "  y", "B", " b1", "  w", " a2", "  z"}},
        // A stamp up across its minor: before the stamp above it in the list.
        {"stamp across", 5, 3, 3, {"A", " a1", "  x", "  z", "  y", " a2", "B", " b1", "  w"}},
    };
    for (const Case& c : cases)
    {
        CStringArray list = ListOf(kStampFixture);
        EXPECT_EQ(c.at, StampMoveRange(list, c.index, c.before)) << c.name;
        EXPECT_EQ(c.result, Entries(list)) << c.name;
    }
    CStringArray list = ListOf(kStampFixture);
    EXPECT_EQ(-1, StampMoveRange(list, 0, 3)) << "into its own range";
    EXPECT_EQ(Entries(ListOf(kStampFixture)), Entries(list));
}

TEST(TypingHistoryTest, KeepsAHundredTextsAndMovesBackAndForward)
{
    CTypingHistory history;
    EXPECT_FALSE(history.CanGoBack());
    EXPECT_FALSE(history.CanGoForward());
    history.Record("a", 1, 1);
    history.Record("a", 0, 1); // the same text again is no new entry
    EXPECT_EQ(1, history.Count());
    history.Record("ab", 2, 2);
    history.Record("abc", 3, 3);
    ASSERT_TRUE(history.CanGoBack());
    const CTypingHistory::Entry* back = history.Back();
    ASSERT_NE(nullptr, back);
    EXPECT_EQ("ab", back->text);
    EXPECT_EQ(2, back->selStart);
    EXPECT_TRUE(history.CanGoForward());
    // Typing after going back cuts the entries after the current one.
    history.Record("abX", 3, 3);
    EXPECT_EQ(3, history.Count());
    EXPECT_FALSE(history.CanGoForward());
    EXPECT_EQ(nullptr, history.Forward());

    CTypingHistory full;
    for (int i = 1; i <= 101; ++i)
        full.Record(std::to_string(i).c_str(), 0, 0);
    EXPECT_EQ(CTypingHistory::MaxEntries, full.Count());
    EXPECT_EQ("2", full.At(0).text); // the first one went
    EXPECT_EQ("101", full.At(full.Current()).text);
}

TEST(FontSizeChoiceTest, LargestSizeNotAboveTheHeight)
{
    struct Case
    {
        const int* sizes;
        int count;
        int height;
        int size; // 0: none
    } cases[] = {
        {kStampFontSizes, 17, -9, 8}, {kStampFontSizes, 17, -7, 0},   {kStampFontSizes, 17, 48, 40},
        {kStampFontSizes, 17, -80, 80}, {kStampFontSizes, 17, -500, 80}, {kTextFontSizes, 21, 17, 16},
        {kTextFontSizes, 21, -9, 9},    {kTextFontSizes, 21, 12, 12},
    };
    for (const Case& c : cases)
    {
        const int index = FontSizeIndexForHeight(c.sizes, c.count, c.height);
        EXPECT_EQ(c.size, index >= 0 ? c.sizes[index] : 0) << c.height;
    }
}

TEST(StampFontSettingsTest, MissingFaceTakesTheSystemFontAndAChosenFontComesBack)
{
    KeptSettingsFile settings;
    LOGFONTA system = {};
    ::GetObjectA(::GetStockObject(SYSTEM_FONT), sizeof system, &system);
    LOGFONTA font = {};
    LoadStampFontSettings(font);
    EXPECT_STREQ(system.lfFaceName, font.lfFaceName);
    EXPECT_EQ(system.lfHeight, font.lfHeight);
    // Every key written back.
    EXPECT_STREQ(system.lfFaceName, IniGetStringDefault("Stamp", "FontFaceName", ""));
    EXPECT_EQ(system.lfWeight, IniGetInt("Stamp", "FontWeight", -1));
    EXPECT_EQ(system.lfCharSet, IniGetInt("Stamp", "FontCharSet", -1));
    EXPECT_EQ(system.lfPitchAndFamily, IniGetInt("Stamp", "FontPitchAndFamily", -1));

    std::memset(font.lfFaceName, 0, sizeof font.lfFaceName);
    std::strcpy(font.lfFaceName, "IPAGothic");
    font.lfHeight = -30;
    font.lfItalic = 1;
    font.lfWeight = FW_BOLD;
    SaveStampFontSettings(font);
    LOGFONTA back = {};
    LoadStampFontSettings(back);
    EXPECT_STREQ("IPAGothic", back.lfFaceName);
    EXPECT_EQ(-30, back.lfHeight);
    EXPECT_EQ(1, back.lfItalic);
    EXPECT_EQ(FW_BOLD, back.lfWeight);
}
