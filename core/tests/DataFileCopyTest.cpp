#include "DataFileCopy.h"
#include "MessageBoxDriver.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

namespace {

class DataFileCopyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        source_ = tmp_ / "program\\";
        target_ = tmp_ / "user\\";
        CreateDirectoryA(source_, NULL);
        CreateDirectoryA(target_, NULL);
    }
    void List(const std::string& lines) { TempFolder::WriteFile(source_ + "TovrinCopy.lst", lines); }
    void Source(const char* name, const std::string& bytes) { TempFolder::WriteFile(source_ + name, bytes); }

    TempFolder tmp_;
    CString source_, target_;
};

TEST_F(DataFileCopyTest, ReadsTheListUpperCased)
{
    List("vextrumpro.def\r\n\r\nstamp1.png,Stamp\r\n   \r\na,b,c\r\n");
    ASSERT_TRUE(ReadCopyList(source_));
    ASSERT_EQ(4, gCopyListNames.GetSize());
    EXPECT_STREQ("VEXTRUMPRO.DEF", gCopyListNames[0]);
    EXPECT_STREQ("", gCopyListFolders[0]);
    EXPECT_STREQ("STAMP1.PNG", gCopyListNames[1]);
    EXPECT_STREQ("STAMP", gCopyListFolders[1]);
    EXPECT_STREQ("   ", gCopyListNames[2]); // blanks are not empty
    EXPECT_STREQ("A", gCopyListNames[3]);
    EXPECT_STREQ("B,C", gCopyListFolders[3]);
    EXPECT_EQ(1, FindCopyListEntry("Stamp1.png"));
    EXPECT_EQ(-1, FindCopyListEntry("other.png"));
    ClearCopyList();
    EXPECT_EQ(0, gCopyListNames.GetSize());
    EXPECT_EQ(0, gCopyListFolders.GetSize());
}

TEST_F(DataFileCopyTest, CopiesListedFilesOnly)
{
    List("vextrumpro.def\r\nVextrumPro.dat\r\nstamp1.png,Stamp\r\nback.png,Back\r\n"
         "sub.dat\r\nmissing.dat\r\n");
    Source("VextrumPro.def", "[Vextrum]\r\nVer=2\r\n");
    Source("VextrumPro.dat", "new toolbar");
    Source("stamp1.png", "png");
    Source("back.png", "png");
    Source("unlisted.txt", "x");
    CreateDirectoryA(source_ + "nested", NULL);
    TempFolder::WriteFile(source_ + "nested\\sub.dat", "x");
    CreateDirectoryA(target_ + "STAMP", NULL); // no BACK folder
    TempFolder::WriteFile(target_ + "VextrumPro.dat", "old toolbar");

    ASSERT_TRUE(CopyListedDataFiles(target_, source_, FALSE));
    EXPECT_EQ("[Vextrum]\r\nVer=2\r\n", TempFolder::ReadFile(target_ + "VextrumPro.def"));
    // The name keeps the case the file system reports.
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA(target_ + "vextrumpro.def", &fd);
    ASSERT_NE(INVALID_HANDLE_VALUE, h);
    FindClose(h);
    EXPECT_STREQ("VextrumPro.def", fd.cFileName);
    EXPECT_EQ("new toolbar", TempFolder::ReadFile(target_ + "VextrumPro.dat"));
    EXPECT_TRUE(TempFolder::IsFile(target_ + "STAMP\\stamp1.png"));
    EXPECT_FALSE(TempFolder::IsFolder(target_ + "BACK"));
    EXPECT_FALSE(TempFolder::IsFile(target_ + "back.png"));
    EXPECT_FALSE(TempFolder::IsFile(target_ + "unlisted.txt"));
    EXPECT_FALSE(TempFolder::IsFile(target_ + "sub.dat"));
    EXPECT_EQ(0, gCopyListNames.GetSize());

    // Asked not to overwrite, an existing file stays.
    TempFolder::WriteFile(target_ + "VextrumPro.dat", "user toolbar");
    ASSERT_TRUE(CopyListedDataFiles(target_, source_, TRUE));
    EXPECT_EQ("user toolbar", TempFolder::ReadFile(target_ + "VextrumPro.dat"));
}

// A copy that keeps what it replaces: a user's file of other bytes is kept
// as "<name>.old" (an earlier one written over) before the installation's
// takes its place; one of the same bytes, or none, leaves no .old; a file
// that cannot be kept stays as it is.
TEST_F(DataFileCopyTest, KeepsEachFileItWritesOverWithOtherBytes)
{
    List("VextrumPro.dat\r\nVextrumProKey.dat\r\nStamp.DAT\r\nVextrumProMenu.dat\r\n");
    Source("VextrumPro.dat", "new toolbar");
    Source("VextrumProKey.dat", "keys");
    Source("Stamp.DAT", "new stamps");
    Source("VextrumProMenu.dat", "new menu");
    TempFolder::WriteFile(target_ + "VextrumPro.dat", "user toolbar");
    TempFolder::WriteFile(target_ + "VextrumPro.dat.old", "an earlier version's toolbar");
    TempFolder::WriteFile(target_ + "VextrumProKey.dat", "keys");
    TempFolder::WriteFile(target_ + "VextrumProMenu.dat", "user menu");
    CreateDirectoryA(target_ + "VextrumProMenu.dat.old", NULL); // cannot be written

    ASSERT_TRUE(CopyListedDataFiles(target_, source_, FALSE, true));
    EXPECT_EQ("new toolbar", TempFolder::ReadFile(target_ + "VextrumPro.dat"));
    EXPECT_EQ("user toolbar", TempFolder::ReadFile(target_ + "VextrumPro.dat.old"));
    EXPECT_EQ("keys", TempFolder::ReadFile(target_ + "VextrumProKey.dat"));
    EXPECT_FALSE(TempFolder::IsFile(target_ + "VextrumProKey.dat.old"));
    EXPECT_EQ("new stamps", TempFolder::ReadFile(target_ + "Stamp.DAT"));
    EXPECT_FALSE(TempFolder::IsFile(target_ + "Stamp.DAT.old"));
    EXPECT_EQ("user menu", TempFolder::ReadFile(target_ + "VextrumProMenu.dat"));
}

TEST_F(DataFileCopyTest, RefusesSubfoldersOutsideTheTarget)
{
    List("a.dat,..\r\nb.dat,STAMP\\..\\..\r\nc.dat,C:\\\r\nd.dat,\\abs\r\ne.dat,. .\r\n"
         "f.dat,ok\\deeper\r\n");
    for (const char* n : {"a.dat", "b.dat", "c.dat", "d.dat", "e.dat", "f.dat"})
        Source(n, n);
    CreateDirectoryA(target_ + "OK", NULL);
    CreateDirectoryA(target_ + "OK\\DEEPER", NULL);
    CreateDirectoryA(target_ + "STAMP", NULL);
    ASSERT_TRUE(CopyListedDataFiles(target_, source_, FALSE));
    EXPECT_TRUE(TempFolder::IsFile(target_ + "OK\\DEEPER\\f.dat"));
    for (const char* n : {"a.dat", "b.dat", "e.dat"})
        EXPECT_FALSE(TempFolder::IsFile(tmp_ / n)) << n;
    EXPECT_FALSE(TempFolder::IsFile(tmp_.Path().Left(2) + "\\d.dat"));
}

TEST_F(DataFileCopyTest, MissingListIsReported)
{
    MessageBoxDriver boxes(IDOK);
    Source("VextrumPro.def", "x");
    EXPECT_FALSE(CopyListedDataFiles(target_, source_, FALSE));
    EXPECT_FALSE(TempFolder::IsFile(target_ + "VextrumPro.def"));
    std::vector<std::string> texts = boxes.Texts();
    ASSERT_EQ(1u, texts.size());
    EXPECT_EQ("TovrinCopy.lstファイルが存在しません。", texts[0]);
}

// The program folder of the build holds the edition's list and every file it names.
TEST_F(DataFileCopyTest, ShippedListCopiesEveryShippedFile)
{
    char exe[MAX_PATH];
    GetModuleFileNameA(NULL, exe, MAX_PATH);
    CString program(exe);
    program = program.Left(program.ReverseFind('\\') + 1);
    ASSERT_TRUE(ReadCopyList(program));
    CStringArray names;
    names.Copy(gCopyListNames);
    ASSERT_GT(names.GetSize(), 0);
    ASSERT_TRUE(CopyListedDataFiles(target_, program, FALSE));
    for (INT_PTR i = 0; i < names.GetSize(); i++)
        EXPECT_TRUE(TempFolder::IsFile(target_ + names[i])) << (LPCSTR)names[i];
    char ver[20];
    GetPrivateProfileStringA("Vextrum", "Ver", "", ver, sizeof ver, target_ + "VextrumPro.def");
    EXPECT_STRNE("", ver);
}

} // namespace
