// Names, titles and places of memos, the folder scan and the hand-over check.
#include "MemoFiles.h"

#include "MemoHandOver.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

namespace {

TEST(MemoNamesTest, BaseNameAndDefaultTitle)
{
    EXPECT_STREQ("261214093005", GetMemoBaseName("C:\\a.b\\data\\261214093005.dat"));
    EXPECT_STREQ("memo", GetMemoBaseName("C:\\data\\sub\\memo.v2.dat"));
    // A trail byte 0x5C of a double-byte character is no folder separator.
    EXPECT_STREQ("表メモ", GetMemoBaseName("C:\\data\\表メモ.dat"));

    EXPECT_STREQ("26/12/14 09:30:05", GetDefaultMemoTitle("261214093005"));
    EXPECT_STREQ("ab/cd/ef gh:ij:kl", GetDefaultMemoTitle("abcdefghijkl"));
    EXPECT_STREQ("short", GetDefaultMemoTitle("short"));
    EXPECT_STREQ("2612140930051", GetDefaultMemoTitle("2612140930051"));
}

TEST(MemoNamesTest, SettingsFileIsInTheDataFolderItselfForASubfolderMemo)
{
    CString expected = GetMemoDataPath("data\\memo.ini");
    EXPECT_STREQ(expected, GetMemoSettingsPath(GetMemoDataPath("data\\sub\\deeper\\memo.dat")));
    EXPECT_STREQ(expected, GetMemoSettingsPath(GetMemoDataPath("data\\memo.dat")));
    EXPECT_EQ(0, GetMemoDataFolder().Compare(GetMemoDataPath("data")));
    EXPECT_NE(-1, GetMemoDataPath("x").Find("\\Korvanet\\Vextrum\\x"));
}

struct PlacementCase
{
    RECT ink;
    int width, height; // stored
    MemoPlacement expected;
};

TEST(MemoPlacementTest, DefaultPlacementTable)
{
    const RECT work = {0, 0, 1280, 1000};
    const PlacementCase cases[] = {
        // 600 x 300 of ink: half is 300 x 150, halved again.
        {{100, 100, 700, 400}, 0, 0, {1280 - 150, 1000 - 75, 150, 75}},
        // 100 x 40: at least 120 x 40.
        {{0, 0, 100, 40}, 0, 0, {1160, 960, 120, 40}},
        // No ink rectangle yet.
        {{0, 0, 0, 0}, 0, 0, {1160, 960, 120, 40}},
        // A stored width stays when the other side is missing and the ink small.
        {{0, 0, 300, 100}, 250, 0, {1280 - 150, 1000 - 50, 250, 50}},
        // A large ink replaces both stored sides.
        {{0, 0, 1000, 100}, 250, 0, {1280 - 250, 1000 - 25, 250, 25}},
        // Below 0 counts as 0, not as a size.
        {{0, 0, 100, 40}, -30, -5, {1160, 960, 120, 40}},
        {{0, 0, 100, 40}, 77, -5, {1160, 960, 77, 40}},
    };
    for (const PlacementCase& c : cases)
    {
        MemoPlacement p = GetDefaultMemoPlacement(c.ink, work, c.width, c.height);
        EXPECT_EQ(c.expected.x, p.x) << c.ink.right << "," << c.width;
        EXPECT_EQ(c.expected.y, p.y) << c.ink.right << "," << c.width;
        EXPECT_EQ(c.expected.width, p.width) << c.ink.right << "," << c.width;
        EXPECT_EQ(c.expected.height, p.height) << c.ink.right << "," << c.width;
    }
}

TEST(MemoScanTest, ListsThePatternInTheFolderAndBelowSkippingDotNames)
{
    TempFolder root;
    CreateDirectoryA(root / "sub", NULL);
    CreateDirectoryA(root / "sub\\deep", NULL);
    CreateDirectoryA(root / ".hidden", NULL);
    CreateDirectoryA(root / "folder.dat", NULL);
    for (const char* name : {"a.dat", "b.txt", ".c.dat", "sub\\d.dat", "sub\\deep\\e.dat", ".hidden\\f.dat"})
        TempFolder::WriteFile(root / name, "x");

    std::set<std::string> found;
    int n = ScanMemoFiles(root.Path(), "*.dat", true, [&](const CString& path) {
        found.insert(std::string(path).substr(root.Path().GetLength() + 1));
        return true;
    });
    EXPECT_EQ(3, n);
    EXPECT_EQ((std::set<std::string>{"a.dat", "sub\\d.dat", "sub\\deep\\e.dat"}), found);

    found.clear();
    EXPECT_EQ(1, ScanMemoFiles(root.Path() + "\\", "*.dat", false, [&](const CString& path) {
                  found.insert(std::string(path));
                  return true;
              }));
    EXPECT_EQ((std::set<std::string>{std::string(root / "a.dat")}), found);

    // A false answer ends the listing of that folder.
    int calls = 0;
    ScanMemoFiles(root / "sub\\deep", "*.dat", false, [&](const CString&) { return ++calls > 5; });
    EXPECT_EQ(1, calls);
    EXPECT_EQ(0, ScanMemoFiles(root / "missing", "*.dat", true, [](const CString&) { return true; }));
}

class HandOverTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        data_ = root_ / "data";
        CreateDirectoryA(data_, NULL);
        CreateDirectoryA(root_ / "data\\sub", NULL);
        CreateDirectoryA(root_ / "data\\dir.dat", NULL);
        for (const char* name :
             {"data\\memo.dat", "data\\sub\\memo2.DAT", "data\\memo.txt", "outside.dat", "data-other.dat"})
            TempFolder::WriteFile(root_ / name, "x");
    }
    MemoHandOver Block(const char* path) const
    {
        MemoHandOver b = {};
        b.magic = MEMO_HANDOVER_MAGIC;
        b.page = 3;
        b.left = 1;
        b.top = 2;
        b.right = 3;
        b.bottom = 4;
        lstrcpynA(b.path, path, sizeof b.path);
        return b;
    }
    CString Take(const MemoHandOver& b, DWORD size = sizeof(MemoHandOver))
    {
        return TakeHandedOverMemo(&b, size, data_);
    }

    TempFolder root_;
    CString data_;
};

TEST_F(HandOverTest, TakesAMemoFileOfTheDataFolderOrBelow)
{
    MemoHandOver got = {};
    MemoHandOver block = Block(root_ / "data\\memo.dat");
    CString path = TakeHandedOverMemo(&block, sizeof block, data_, &got);
    EXPECT_EQ(0, lstrcmpiA(MakeFullLongPath(root_ / "data\\memo.dat"), path)) << (LPCSTR)path;
    EXPECT_EQ(3, got.page);
    EXPECT_EQ(4, got.bottom);
    EXPECT_FALSE(Take(Block(root_ / "data\\sub\\memo2.DAT")).IsEmpty());
    // Dots and the short form are resolved before the folder is compared.
    EXPECT_FALSE(Take(Block(root_ / "data\\sub\\..\\memo.dat")).IsEmpty());
}

TEST_F(HandOverTest, RefusesEverythingElse)
{
    MemoHandOver unterminated = Block(root_ / "data\\memo.dat");
    std::memset(unterminated.path, 'a', sizeof unterminated.path);
    MemoHandOver otherMagic = Block(root_ / "data\\memo.dat");
    otherMagic.magic = 2025;
    const struct
    {
        const char* name;
        MemoHandOver block;
        DWORD size;
    } cases[] = {
        {"short block", Block(root_ / "data\\memo.dat"), sizeof(MemoHandOver) - 1},
        {"long block", Block(root_ / "data\\memo.dat"), sizeof(MemoHandOver) + 1},
        {"unterminated path", unterminated, sizeof(MemoHandOver)},
        {"another magic", otherMagic, sizeof(MemoHandOver)},
        {"outside the data folder", Block(root_ / "outside.dat"), sizeof(MemoHandOver)},
        {"out through dots", Block(root_ / "data\\..\\outside.dat"), sizeof(MemoHandOver)},
        {"a folder beside with the same start", Block(root_ / "data-other.dat"), sizeof(MemoHandOver)},
        {"not a memo file", Block(root_ / "data\\memo.txt"), sizeof(MemoHandOver)},
        {"a folder", Block(root_ / "data\\dir.dat"), sizeof(MemoHandOver)},
        {"a missing file", Block(root_ / "data\\gone.dat"), sizeof(MemoHandOver)},
        {"relative path", Block("data\\memo.dat"), sizeof(MemoHandOver)},
    };
    for (const auto& c : cases)
    {
        std::vector<char> bytes(c.size + 8, 0);
        std::memcpy(bytes.data(), &c.block, std::min<size_t>(c.size, sizeof c.block));
        EXPECT_TRUE(TakeHandedOverMemo(bytes.data(), c.size, data_).IsEmpty()) << c.name;
    }
    EXPECT_TRUE(TakeHandedOverMemo(NULL, sizeof(MemoHandOver), data_).IsEmpty());
}

} // namespace
