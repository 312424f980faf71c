// The key-assignment file: lines applied to the hot-key table as the file
// gives them, damaged and oversized files, and writing only the edition's
// file in the data folder.
#include "HotKeys.h"
#include "KeptSettingsFile.h"
#include "KeyAssignFile.h"
#include "RoleFakes.h"
#include "TabletButtons.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

void ClearAssignments()
{
    for (HotKeyRow& row : HotKeyTable)
        row.functionName[0] = row.extraValue[0] = '\0';
    ResetTabletButtons();
}

class KeyAssignFileTest : public ::testing::Test
{
protected:
    void SetUp() override { ClearAssignments(); }
    void TearDown() override { ClearAssignments(); }

    std::string Write(const std::string& bytes)
    {
        const std::string path = std::string(folder_.Path()) + "\\keys.dat";
        TempFolder::WriteFile(path.c_str(), bytes);
        return path;
    }

    static const HotKeyRow& Row(const char* key)
    {
        const HotKeyRow* row = FindHotKeyRow(key);
        EXPECT_NE(nullptr, row) << key;
        static HotKeyRow none = {};
        return row != nullptr ? *row : none;
    }

    TempFolder folder_;
    Registered<FakePrompts> prompts_;
};

} // namespace

TEST_F(KeyAssignFileTest, TableHoldsTheNamedKeysInOrder)
{
    EXPECT_STREQ("F1", HotKeyTable[0].keyName);
    EXPECT_STREQ("Shift+F1", HotKeyTable[12].keyName);
    EXPECT_STREQ("Ctrl+F12", HotKeyTable[35].keyName);
    EXPECT_STREQ("Alt+F12", HotKeyTable[47].keyName);
    EXPECT_STREQ("Alt+0", HotKeyTable[48].keyName);
    EXPECT_STREQ("Alt+M", HotKeyTable[70].keyName);
    EXPECT_STREQ("Alt+O", HotKeyTable[71].keyName);
    EXPECT_STREQ("Alt+Z", HotKeyTable[82].keyName);
    EXPECT_EQ(nullptr, FindHotKeyRow("Alt+N"));
    EXPECT_EQ(nullptr, FindHotKeyRow("f1"));

    int keep = 7;
    EXPECT_STREQ("Pen9", HotKeyFunctionKeyword("図形補正ペン", keep));
    EXPECT_EQ(1, keep);
    EXPECT_STREQ("ClearInk", HotKeyFunctionKeyword("手書消去", keep));
    EXPECT_STREQ("Close", HotKeyFunctionKeyword("アプリケーション終了", keep));
    EXPECT_EQ(0, keep);
    keep = 7;
    EXPECT_STREQ("", HotKeyFunctionKeyword("ペン9", keep));
    EXPECT_EQ(7, keep);
}

TEST_F(KeyAssignFileTest, LinesAssignAsTheFileGivesThem)
{
    const std::string long60(60, 'a');
    // 25 double-byte characters: 50 bytes, cut to 48 so that none is split.
    std::string wide;
    for (int i = 0; i < 25; ++i)
        wide += "あ";
    const struct
    {
        const char* line;
        const char* key;
        const char* function;
        const char* extra;
        bool counted;
    } cases[] = {
        {"F1,ペン1", "F1", "ペン1", "", true},
        {"F2,ペン2,x", "F2", "ペン2", "", true},
        {"F3,,xy", "F3", "", "xy", true},
        {"F4  ,消しゴム  ,ab  ,rest", "F4", "消しゴム", "ab", true},
        {"F5,,,", "F5", "", "", true},
        {"/F6,ペン1", "F6", "", "", false},
        {"F7", "F7", "", "", true},
        {"F8,x", "F8", "", "", true},
        {"Shift+F1,ペン3,ex", "Shift+F1", "ペン3", "ex", true},
        {"Alt+N,ペン1", "F1", "", "", false},
        {"f1,ペン1", "F1", "", "", false},
        {"", "F1", "", "", false},
        {"F9,ペン1,", "F9", "ペン1", "", true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.line);
        ClearAssignments();
        EXPECT_EQ(c.counted, ApplyKeyAssignLine(c.line));
        EXPECT_STREQ(c.function, Row(c.key).functionName);
        EXPECT_STREQ(c.extra, Row(c.key).extraValue);
    }

    // Columns are cut to their 49 bytes.
    EXPECT_TRUE(ApplyKeyAssignLine(("F10," + long60 + "," + long60).c_str()));
    EXPECT_EQ(std::string(49, 'a'), Row("F10").functionName);
    EXPECT_EQ(std::string(49, 'a'), Row("F10").extraValue);
    EXPECT_TRUE(ApplyKeyAssignLine(("F11," + wide).c_str()));
    EXPECT_EQ(wide.substr(0, 48), Row("F11").functionName);
}

TEST_F(KeyAssignFileTest, FileIsReadWithinItsLimits)
{
    // Earlier assignments go; comments, blank lines and CR LF line ends are
    // read; a line too long is skipped whole, also where its tail looks like
    // an assignment.
    ASSERT_TRUE(ApplyKeyAssignLine("Ctrl+F3,ペン8"));
    const std::string overlong = "Alt+A,ペン1," + std::string(kKeyAssignLineLimit, 'z') + "F2,ペン2";
    const std::string path = Write("// hot keys\r\n\r\nF1,ペン1\r\n" + overlong + "\r\nShift+F12,リドゥ,abc\r\n");
    EXPECT_EQ(1, LoadKeyAssignFileFrom(path.c_str()));
    EXPECT_STREQ("", Row("Ctrl+F3").functionName);
    EXPECT_STREQ("ペン1", Row("F1").functionName);
    EXPECT_STREQ("", Row("Alt+A").functionName);
    EXPECT_STREQ("", Row("F2").functionName);
    EXPECT_STREQ("リドゥ", Row("Shift+F12").functionName);
    EXPECT_STREQ("abc", Row("Shift+F12").extraValue);

    // Reading stops after 83 counted lines; unknown keys do not count.
    std::string many;
    for (int i = 0; i < 100; ++i)
        many += "Alt+N,ペン1\n";
    for (int i = 0; i < 83; ++i)
        many += "F1,ペン3\n";
    many += "F2,ペン2\n";
    EXPECT_EQ(1, LoadKeyAssignFileFrom(Write(many).c_str()));
    EXPECT_STREQ("ペン3", Row("F1").functionName);
    EXPECT_STREQ("", Row("F2").functionName);

    // A file of junk is read no further than its limit; NUL bytes end lines.
    std::string junk(kKeyAssignFileLimit + 10, 'x');
    junk[100] = '\0';
    junk += "\nF3,ペン3\n";
    EXPECT_EQ(1, LoadKeyAssignFileFrom(Write(junk).c_str()));
    EXPECT_STREQ("", Row("F3").functionName);
    EXPECT_TRUE(prompts_.messages.empty());
}

TEST_F(KeyAssignFileTest, MissingFileSaysSoAndLeavesNothingAssigned)
{
    ASSERT_TRUE(ApplyKeyAssignLine("F1,ペン1"));
    const std::string path = std::string(folder_.Path()) + "\\absent.dat";
    EXPECT_EQ(0, LoadKeyAssignFileFrom(path.c_str()));
    ASSERT_EQ(1u, prompts_.messages.size());
    EXPECT_EQ("キーボードアサイン用のデータファイル(absent.dat)が存在しません。", prompts_.messages[0]);
    EXPECT_STREQ("", Row("F1").functionName);
}

TEST_F(KeyAssignFileTest, SavingWritesAssignedRowsInTableOrderAndReadsBack)
{
    KeptSettingsFile kept;
    ASSERT_TRUE(ApplyKeyAssignLine("Alt+Z,アプリケーション終了"));
    ASSERT_TRUE(ApplyKeyAssignLine("F2,ペン2"));
    ASSERT_TRUE(ApplyKeyAssignLine("Shift+F5,,kept"));
    ASSERT_TRUE(ApplyKeyAssignLine("Ctrl+F1,消しゴム,12"));
    SaveKeyAssignFile();
    const CString path = KeyAssignFilePath();
    EXPECT_EQ("F2,ペン2\r\nCtrl+F1,消しゴム,12\r\nAlt+Z,アプリケーション終了\r\n", TempFolder::ReadFile(path));

    ClearAssignments();
    EXPECT_EQ(1, LoadKeyAssignFile());
    EXPECT_STREQ("ペン2", Row("F2").functionName);
    EXPECT_STREQ("12", Row("Ctrl+F1").extraValue);
    EXPECT_STREQ("アプリケーション終了", Row("Alt+Z").functionName);
    EXPECT_STREQ("", Row("Shift+F5").extraValue) << "a row without a function is not written";
}

TEST_F(KeyAssignFileTest, SavingRefusesNamesOutsideTheDataFolder)
{
    KeptSettingsFile kept;
    ASSERT_TRUE(ApplyKeyAssignLine("F1,ペン1"));
    const CString outside = GetDataFolderPath("..\\outside.dat");
    DeleteFileA(outside);
    for (const char* name : {"..\\outside.dat", "sub\\keys.dat", "C:keys.dat", "/keys.dat", "", "..", "表.dat"})
    {
        SCOPED_TRACE(name);
        prompts_.messages.clear();
        EXPECT_FALSE(SaveKeyAssignFileAs(name));
        EXPECT_EQ(1u, prompts_.messages.size());
    }
    EXPECT_FALSE(TempFolder::IsFile(outside));
    EXPECT_FALSE(SaveKeyAssignFileAs(nullptr));

    // Another plain name is written in the data folder.
    EXPECT_TRUE(SaveKeyAssignFileAs("keys2.dat"));
    EXPECT_EQ("F1,ペン1\r\n", TempFolder::ReadFile(GetDataFolderPath("keys2.dat")));
    DeleteFileA(GetDataFolderPath("keys2.dat"));
}

TEST_F(KeyAssignFileTest, FactoryFilesAssignKnownFunctions)
{
    // The shipped files lie beside the programs.
    char exe[MAX_PATH];
    GetModuleFileNameA(NULL, exe, MAX_PATH);
    std::string folder = exe;
    folder.resize(folder.find_last_of('\\') + 1);
    for (const char* name : {"VextrumProKey.dat", "VextrumProKey.dor"})
    {
        SCOPED_TRACE(name);
        ASSERT_EQ(1, LoadKeyAssignFileFrom((folder + name).c_str()));
        int assigned = 0;
        for (const HotKeyRow& row : HotKeyTable)
        {
            if (row.functionName[0] == '\0')
                continue;
            ++assigned;
            int keep = 0;
            EXPECT_STRNE("", HotKeyFunctionKeyword(CString(row.functionName), keep)) << row.keyName;
        }
        EXPECT_GE(assigned, 12);
        EXPECT_STREQ("ペン1", Row("F1").functionName);
        EXPECT_STREQ("ホワイトボード", Row("Shift+F8").functionName);
    }
    EXPECT_TRUE(prompts_.messages.empty());
}
