// The copy from the package into the install folder: every file or none.
#include <gtest/gtest.h>

#include "PackageCopy.h"
#include "TempFolder.h"
#include "UpdateApp.h"

#include <map>
#include <string>

namespace {

// Every file below a folder: its bytes and whether it is read-only.
typedef std::map<std::string, std::pair<std::string, bool>> Snapshot;

void Take(const CString& folder, const std::string& prefix, Snapshot& out)
{
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA(folder + "\\*", &fd);
    if (h == INVALID_HANDLE_VALUE)
        return;
    do
    {
        std::string name = fd.cFileName;
        if (name == "." || name == "..")
            continue;
        CString full = folder + "\\" + fd.cFileName;
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        {
            out[prefix + name + "\\"] = {"", false};
            Take(full, prefix + name + "\\", out);
        }
        else
        {
            out[prefix + name] = {TempFolder::ReadFile(full), (fd.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0};
        }
    } while (FindNextFileA(h, &fd));
    FindClose(h);
}

Snapshot Take(const CString& folder)
{
    Snapshot s;
    Take(folder, "", s);
    return s;
}

class PackageCopyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CreateDirectoryA(package_, NULL);
        CreateDirectoryA(install_, NULL);
        CreateDirectoryA(install_ + "\\DATA", NULL);
        Put(package_ + "\\Vextrum.exe", "new program");
        Put(package_ + "\\Data.Ini", "new data");
        Put(package_ + "\\tools.dll", "new tools");
        Put(install_ + "\\Vextrum.exe", "old program");
        Put(install_ + "\\DATA\\data.ini", "old data");
        Put(install_ + "\\TOOLS.DLL", "old tools");
    }

    static void Put(const CString& path, const std::string& bytes) { TempFolder::WriteFile(path, bytes); }
    static std::string Get(const CString& path) { return TempFolder::ReadFile(path); }

    static void List(const char* text)
    {
        gSetupNames.RemoveAll();
        gSetupFolders.RemoveAll();
        TempFolder f;
        TempFolder::WriteFile(f / "SETUP.LST", text);
        FILE* fp = fopen(f / "SETUP.LST", "rb");
        ASSERT_NE(fp, nullptr);
        CUpdateApp::ReadSetupList(fp);
        fclose(fp);
    }

    PackageCopyResult Copy() { return CopyPackageFiles(package_, install_); }

    TempFolder root_;
    CString package_ = root_ / "pkg";
    CString install_ = root_ / "inst";
};

TEST_F(PackageCopyTest, CopiesIntoTheFolderAndListedSubfoldersMatchingNamesAnyCase)
{
    List("vextrum.EXE\ndata.ini,DATA\nTools.dll\n");
    Put(package_ + "\\readme.txt", "not listed");

    PackageCopyResult r = Copy();

    EXPECT_EQ(r.status, PackageCopyResult::kCopied) << r.subject;
    EXPECT_EQ(Get(install_ + "\\Vextrum.exe"), "new program");
    EXPECT_EQ(Get(install_ + "\\DATA\\data.ini"), "new data");
    EXPECT_EQ(Get(install_ + "\\tools.dll"), "new tools");
    // Nothing else is left behind: no staged or kept files, no unlisted file.
    Snapshot s = Take(install_);
    EXPECT_EQ(s.size(), 4u);
    EXPECT_EQ(s.count("readme.txt"), 0u);
}

TEST_F(PackageCopyTest, ReplacesReadOnlyFilesAndAddsNewOnes)
{
    SetFileAttributesA(install_ + "\\TOOLS.DLL", FILE_ATTRIBUTE_READONLY);
    DeleteFileA(install_ + "\\Vextrum.exe");
    List("TOOLS.DLL\nVEXTRUM.EXE\n");

    EXPECT_EQ(Copy().status, PackageCopyResult::kCopied);
    EXPECT_EQ(Get(install_ + "\\TOOLS.DLL"), "new tools");
    EXPECT_EQ(Get(install_ + "\\Vextrum.exe"), "new program");
}

TEST_F(PackageCopyTest, PathsLeavingTheInstallFolderAreRefusedBeforeAnyCopy)
{
    const char* const lines[] = {
        "..\\Vextrum.exe",         "Vextrum.exe,..",         "Vextrum.exe,..\\OUT", "Vextrum.exe,DATA\\..\\..",
        "Vextrum.exe,C:\\WINDOWS", "Vextrum.exe,\\ROOT",     "Vextrum.exe,/ROOT",   "C:Vextrum.exe",
        "Vextrum.exe,C:",          "Vextrum.exe,DATA/../..", "\\Vextrum.exe",       ",DATA",
    };
    const Snapshot before = Take(install_);
    for (const char* line : lines)
    {
        // A sound line first: it must not be copied either.
        std::string text = std::string("tools.dll\n") + line + "\n";
        List(text.c_str());
        PackageCopyResult r = Copy();
        CString shown(line);
        shown.MakeUpper();
        EXPECT_EQ(r.status, PackageCopyResult::kBadPath) << line;
        EXPECT_EQ(r.subject, shown) << line;
        EXPECT_EQ(Take(install_), before) << line;
    }
}

TEST_F(PackageCopyTest, InsideTheInstallFolder)
{
    EXPECT_TRUE(IsInsideInstallFolder(install_, "", "A.DLL"));
    EXPECT_TRUE(IsInsideInstallFolder(install_, "DATA\\SUB", "A.DLL"));
    EXPECT_TRUE(IsInsideInstallFolder(install_, "DATA\\.", "A.DLL"));
    EXPECT_FALSE(IsInsideInstallFolder(install_, "", ""));
    EXPECT_FALSE(IsInsideInstallFolder(install_, "..X\\..", "A.DLL"));
    // A sibling folder whose name starts like the install folder.
    EXPECT_FALSE(IsInsideInstallFolder(install_, "", "..\\inst2\\A.DLL"));
}

TEST_F(PackageCopyTest, AMissingPackageFileRefusesTheUpdate)
{
    List("Vextrum.exe\nmissing.dll,DATA\ntools.dll\n");
    const Snapshot before = Take(install_);

    PackageCopyResult r = Copy();

    EXPECT_EQ(r.status, PackageCopyResult::kMissingFile);
    EXPECT_EQ(r.subject, CString("MISSING.DLL"));
    EXPECT_EQ(Take(install_), before);
}

TEST_F(PackageCopyTest, AMissingSubfolderChangesNothing)
{
    List("Vextrum.exe\ndata.ini,NOSUCH\n");
    const Snapshot before = Take(install_);

    PackageCopyResult r = Copy();

    EXPECT_EQ(r.status, PackageCopyResult::kCopyFailed);
    EXPECT_EQ(r.subject, CString("NOSUCH\\Data.Ini"));
    EXPECT_EQ(Take(install_), before);
}

TEST_F(PackageCopyTest, AFileInUseMidCopyPutsEverythingBack)
{
    // The first two are in place when the third refuses to move.
    SetFileAttributesA(install_ + "\\Vextrum.exe", FILE_ATTRIBUTE_READONLY);
    List("Vextrum.exe\ndata.ini,DATA\ntools.dll\n");
    const Snapshot before = Take(install_);
    HANDLE inUse = CreateFileA(install_ + "\\TOOLS.DLL", GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
    ASSERT_NE(inUse, INVALID_HANDLE_VALUE);

    PackageCopyResult r = Copy();
    CloseHandle(inUse);

    EXPECT_EQ(r.status, PackageCopyResult::kCopyFailed);
    EXPECT_EQ(r.subject, CString("tools.dll"));
    EXPECT_EQ(Take(install_), before);
    SetFileAttributesA(install_ + "\\Vextrum.exe", FILE_ATTRIBUTE_NORMAL);
}

} // namespace
