#include "GlobalState.h"
#include "CurrentFolder.h"
#include "HeldValues.h"
#include "MessageBoxDriver.h"
#include "PictureCache.h"
#include "SettingsFile.h"
#include "TempFolder.h"
#include "WorkFolders.h"
#include "WorkPages.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

const char* const kRestoreQuestion = "バックアップデータが存在します。読み込みますか？";

// Every test gets a work folder of its own in the per-user data folder, as
// start-up makes it, with the work-folder path emptied first.
class WorkFoldersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gbPerUserDataFolder = 1;
        static int counter;
        name_.Format("wftest_%lu_%d\\", GetCurrentProcessId(), ++counter);
        gstrWorkFolder.Empty();
    }
    void TearDown() override
    {
        if (!gstrWorkFolder.IsEmpty())
        {
            DeleteAllInFolder(gstrWorkFolder);
            RemoveDirectoryA(gstrWorkFolder);
        }
        if (!gstrEditFolder.IsEmpty())
            DeleteAllInFolder(gstrEditFolder);
        gstrWorkFolder.Empty();
        gstrEditFolder.Empty();
        gbRestoreBackup = 0;
        SetPageCount(0);
    }

    // Sets up (answering a question with the given button) and answers the
    // question texts shown.
    std::vector<std::string> Setup(int answer)
    {
        MessageBoxDriver boxes(answer);
        result_ = SetupWorkFolders(name_);
        return boxes.Texts();
    }

    // Leaves files in the work folder as a run that ended would.
    void Leave(const std::vector<const char*>& names, int someAction)
    {
        CString folder = GetDataFolderPath(name_);
        CreateDirectoryA(folder, NULL);
        for (const char* n : names)
            TempFolder::WriteFile(folder + n, "x");
        if (someAction >= 0)
            WriteIniIntToFile("Vextrum", "SomeAction", someAction, folder + "VXTINFO.INI");
    }

    static std::set<std::string> Files(const CString& folder)
    {
        std::set<std::string> names;
        WIN32_FIND_DATAA fd;
        HANDLE h = FindFirstFileA(folder + "*", &fd);
        if (h == INVALID_HANDLE_VALUE)
            return names;
        do
        {
            if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
                names.insert(fd.cFileName);
        } while (FindNextFileA(h, &fd));
        FindClose(h);
        return names;
    }
    static void DeleteAllInFolder(const CString& folder)
    {
        for (const std::string& n : Files(folder))
            DeleteFileA(folder + n.c_str());
    }
    static void Touch(const CString& path) { TempFolder::WriteFile(path, "x"); }

    CString name_;
    int result_ = -1;
};

TEST_F(WorkFoldersTest, FoldersAreMadeInTheDataFolder)
{
    TempFolder::WriteFile(GetDataFolderPath("sidebox\\") + "3.png", "old");
    EXPECT_TRUE(Setup(IDCANCEL).empty());
    EXPECT_EQ(0, result_);
    EXPECT_STREQ(GetDataFolderPath(name_), gstrWorkFolder);
    EXPECT_STREQ(GetDataFolderPath("edit\\"), gstrEditFolder);
    EXPECT_STREQ(GetDataFolderPath("undo\\"), gstrUndoFolder);
    EXPECT_STREQ(GetDataFolderPath("sidebox\\"), gstrSideboxFolder);
    for (const CString* f : {&gstrWorkFolder, &gstrEditFolder, &gstrUndoFolder, &gstrSideboxFolder})
    {
        EXPECT_EQ('\\', (*f)[f->GetLength() - 1]);
        EXPECT_TRUE(TempFolder::IsFolder(*f)) << (const char*)*f;
    }
    // The side panel always starts empty.
    EXPECT_TRUE(Files(gstrSideboxFolder).empty());

    EXPECT_STREQ(gstrWorkFolder + "a.png", GetWorkTempFile("a.png"));
    EXPECT_STREQ(gstrEditFolder + "a.png", GetEditFolderFile("a.png"));
    EXPECT_STREQ(gstrSideboxFolder + "a.png", GetSideboxFile("a.png"));
    EXPECT_STREQ(gstrSideboxFolder + "4.png", GetSideboxImagePath(4));
}

TEST_F(WorkFoldersTest, PageFilePaths)
{
    Setup(IDCANCEL);
    struct Case
    {
        int page, kind;
        const char* name; // empty: no path
    } const cases[] = {
        {12, PageFilePlain, "VXT00012.DAT"},
        {AllPages, PageFilePlain, "VXT*.DAT"},
        {12, PageFileInfo, ""},
        {AllPages, PageFileInfo, "VXTINFO.INI"},
        {AllPages, PageFileHeader, "VXT.HDR"},
        {1, PageFileHeader, ""},
        {AllPages, PageFileCompressed, "VXT*.CMP"},
        {AllPages, PageFilePicture, "VXT*.PNG"},
        {AllPages, PageFileBitmap, "VXT*.BMP"},
        {0, PageFilePlain, "VXT00000.DAT"},
        {1, PageFileCompressed, "VXT00001.CMP"},
        {7, PageFileBitmap, "VXT00007.BMP"},
        {99999, PageFilePicture, "VXT99999.PNG"},
        {100000, PageFilePlain, ""}, // would read back as page 10000
        {-2, PageFilePlain, ""},
        {5, 6, ""},
        {AllPages, 6, ""},
        {5, -1, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "page " << c.page << " kind " << c.kind);
        CString work = *c.name ? gstrWorkFolder + c.name : CString();
        CString edit = *c.name ? gstrEditFolder + c.name : CString();
        EXPECT_STREQ(work, GetPageFilePath(c.page, c.kind));
        EXPECT_STREQ(edit, GetEditPageFilePath(c.page, c.kind));
    }
    EXPECT_STREQ(gstrWorkFolder + "VXT00003.bmp", GetPageBmpPath(3));
    EXPECT_STREQ(gstrWorkFolder + "VXT00003F.bmp", GetPageBmpPathF(3));
    EXPECT_STREQ("", GetPageBmpPath(100000));
    EXPECT_STREQ("", GetPageBmpPathF(-2));
}

TEST_F(WorkFoldersTest, NothingHappensBeforeTheFoldersAreSetUp)
{
    // A bare file name would act on the current folder.
    TempFolder cwd;
    HeldValues folder;
    folder.HoldThrough(GetCurrentFolder, SetCurrentFolder);
    SetCurrentDirectoryA(cwd.Path());
    Touch(cwd / "VXT00001.DAT");
    Touch(cwd / "VXTINFO.INI");
    Touch(cwd / "1.png");

    EXPECT_STREQ("", GetPageFilePath(1, PageFilePlain));
    EXPECT_STREQ("", GetPageFilePath(AllPages, PageFilePlain));
    EXPECT_STREQ("", FindFreePageFilePath(PageFilePicture));
    EXPECT_FALSE(PageFilesExist(PageFilePlain));
    DeleteAllPageFilePatterns();
    DeletePageFiles(1, PageFilePlain);
    DeleteSideboxFiles();
    DeletePageFilesInFolder("", PageFilePlain);
    SetPageCount(3);
    DeletePageFilesUpToCount();

    folder.PutBack();
    EXPECT_TRUE(TempFolder::IsFile(cwd / "VXT00001.DAT"));
    EXPECT_TRUE(TempFolder::IsFile(cwd / "VXTINFO.INI"));
    EXPECT_TRUE(TempFolder::IsFile(cwd / "1.png"));
}

TEST_F(WorkFoldersTest, FreePageFilePath)
{
    Setup(IDCANCEL);
    EXPECT_STREQ(gstrWorkFolder + "VXT00001.PNG", FindFreePageFilePath(PageFilePicture));
    Touch(gstrWorkFolder + "VXT00001.PNG");
    Touch(gstrWorkFolder + "VXT00002.PNG");
    Touch(gstrWorkFolder + "VXT00004.PNG");
    Touch(gstrWorkFolder + "VXT00003.DAT"); // another kind does not take the number
    EXPECT_STREQ(gstrWorkFolder + "VXT00003.PNG", FindFreePageFilePath(PageFilePicture));
    EXPECT_STREQ(gstrWorkFolder + "VXT00001.DAT", FindFreePageFilePath(PageFilePlain));
    EXPECT_STREQ("", FindFreePageFilePath(PageFileInfo));

    Touch(gstrEditFolder + "VXT00001.PNG");
    EXPECT_STREQ(gstrEditFolder + "VXT00002.PNG", FindFreeEditPageFilePath(PageFilePicture));

    // With every number of the range taken there is no free path, rather
    // than the path of a file in use.
    EXPECT_STREQ("", FindFreePageFileIn(gstrWorkFolder, PageFilePicture, 3));
    EXPECT_STREQ(gstrWorkFolder + "VXT00003.PNG", FindFreePageFileIn(gstrWorkFolder, PageFilePicture, 4));
}

TEST_F(WorkFoldersTest, DeletePageFilesByPageAndKind)
{
    Setup(IDCANCEL);
    const std::set<std::string> all = {"VXT.HDR",      "VXT00001.DAT", "VXT00002.DAT",  "VXT00001.CMP", "VXTINFO.INI",
                                       "VXT00001.PNG", "VXT00001.bmp", "VXT00001F.bmp", "other.txt"};
    struct Case
    {
        int page, kind;
        std::set<std::string> gone;
    } const cases[] = {
        {AllPages, PageFileCompressed, {"VXT.HDR", "VXT00001.CMP"}},
        {AllPages, PageFilePlain, {"VXT.HDR", "VXT00001.DAT", "VXT00002.DAT"}},
        {AllPages, PageFileInfo, {"VXTINFO.INI"}},
        {AllPages, PageFilePicture, {"VXT00001.PNG"}},
        {AllPages, PageFileBitmap, {"VXT00001.bmp", "VXT00001F.bmp"}},
        {AllPages, PageFileHeader, {}},
        {2, PageFilePlain, {"VXT00002.DAT"}},
        {1, PageFileCompressed, {"VXT00001.CMP"}},
        {1, PageFileBitmap, {"VXT00001.bmp"}},
        {1, PageFileInfo, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "page " << c.page << " kind " << c.kind);
        for (const std::string& n : all)
            Touch(gstrWorkFolder + n.c_str());
        DeletePageFiles(c.page, c.kind);
        std::set<std::string> left = all;
        for (const std::string& n : c.gone)
            left.erase(n);
        EXPECT_EQ(left, Files(gstrWorkFolder));
    }

    for (const std::string& n : all)
        Touch(gstrWorkFolder + n.c_str());
    DeleteAllPageFilePatterns();
    EXPECT_EQ(std::set<std::string>{"other.txt"}, Files(gstrWorkFolder));
}

TEST_F(WorkFoldersTest, DeletePagesUpToTheCount)
{
    Setup(IDCANCEL);
    for (const char* n :
         {"VXT00001.DAT", "VXT00001.CMP", "VXT00002.PNG", "VXT00002.BMP", "VXT00003.DAT", "VXTINFO.INI"})
        Touch(gstrWorkFolder + n);
    SetPageCount(2);
    DeletePageFilesUpToCount();
    EXPECT_EQ((std::set<std::string>{"VXT00003.DAT", "VXTINFO.INI"}), Files(gstrWorkFolder));
}

// Work file names are given back, so pictures cached under them go too.
TEST_F(WorkFoldersTest, DeletingThePagesDropsThePictureCache)
{
    Setup(IDCANCEL);
    gaGdiBmpData.Add(tabGdiBmpData());
    DeleteAllPageFilePatterns();
    EXPECT_EQ(0, gaGdiBmpData.GetSize());
    gaGdiBmpData.Add(tabGdiBmpData());
    SetPageCount(1);
    DeletePageFilesUpToCount();
    EXPECT_EQ(0, gaGdiBmpData.GetSize());
}

TEST_F(WorkFoldersTest, FolderFilesAreCopiedAndDeleted)
{
    Setup(IDCANCEL);
    for (const char* n : {"VXT00001.DAT", "VXT00002.PNG", "VXTINFO.INI", "other.txt"})
        TempFolder::WriteFile(gstrWorkFolder + n, "new");
    TempFolder::WriteFile(gstrEditFolder + "VXT00001.DAT", "old");
    TempFolder::WriteFile(gstrEditFolder + "VXT00009.DAT", "old");

    CopyPageFilesToFolder(gstrWorkFolder, gstrEditFolder, FALSE);
    EXPECT_EQ((std::set<std::string>{"VXT00001.DAT", "VXT00002.PNG", "VXT00009.DAT", "VXTINFO.INI"}),
              Files(gstrEditFolder));
    EXPECT_EQ("new", TempFolder::ReadFile(gstrEditFolder + "VXT00001.DAT"));

    CopyPageFilesToFolder(gstrWorkFolder, gstrEditFolder, TRUE);
    EXPECT_EQ((std::set<std::string>{"VXT00001.DAT", "VXT00002.PNG", "VXTINFO.INI"}), Files(gstrEditFolder));

    DeletePageFilesInFolder(gstrEditFolder, PageFilePicture);
    EXPECT_EQ((std::set<std::string>{"VXT00001.DAT", "VXTINFO.INI"}), Files(gstrEditFolder));
    DeleteAllPageFilesInFolder(gstrEditFolder);
    EXPECT_TRUE(Files(gstrEditFolder).empty());
}

// Pages left by a run that ended abnormally: the question comes only when a
// plain page file was left with unsaved changes.
TEST_F(WorkFoldersTest, RestoreQuestionAndItsAnswers)
{
    struct Case
    {
        const char* what;
        std::vector<const char*> left;
        int someAction; // -1: no page-info file
        int answer;
        bool asked;
        bool kept;
    } const cases[] = {
        {"nothing left", {}, -1, IDOK, false, false},
        {"unsaved pages, OK", {"VXT00001.DAT", "VXT00002.DAT", "VXT00001.PNG"}, 1, IDOK, true, true},
        {"unsaved pages, Cancel", {"VXT00001.DAT", "VXT00002.DAT", "VXT00001.PNG"}, 1, IDCANCEL, true, false},
        {"saved pages", {"VXT00001.DAT", "VXT00001.PNG"}, 0, IDOK, false, false},
        {"no page-info file", {"VXT00001.DAT"}, -1, IDOK, false, false},
        {"compressed pages only", {"VXT00001.CMP", "VXT.HDR"}, 1, IDOK, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        gstrWorkFolder.Empty();
        Leave(c.left, c.someAction);
        Touch(GetDataFolderPath(name_) + "notes.txt");
        std::set<std::string> before = Files(GetDataFolderPath(name_));

        std::vector<std::string> texts = Setup(c.answer);
        if (c.asked)
        {
            ASSERT_EQ(1u, texts.size());
            EXPECT_EQ(kRestoreQuestion, texts[0]);
        }
        else
        {
            EXPECT_TRUE(texts.empty());
        }
        EXPECT_EQ(c.kept ? 1 : 0, result_);
        EXPECT_EQ(c.kept ? 1 : 0, gbRestoreBackup);
        EXPECT_EQ(c.kept ? before : std::set<std::string>{"notes.txt"}, Files(gstrWorkFolder));
        DeleteAllInFolder(gstrWorkFolder);
    }
}

// A save that a kill cut short left its temporary file beside the document,
// and its note in the work folder's page-info file: the start removes that
// file whatever the restore answer, and nothing else beside it.
TEST_F(WorkFoldersTest, StartRemovesTheTemporaryFileOfASaveCutShort)
{
    TempFolder docs;
    const std::string doc = docs.Slashed() + "lesson.vtm", temp = doc + ".vxsave",
                      other = docs.Slashed() + "other.vtm.vxsave";
    const std::string earlier = std::string("Vextrum02") + std::string(200, '\x01');
    TempFolder::WriteFile(doc.c_str(), earlier);
    TempFolder::WriteFile(temp.c_str(), earlier.substr(0, 120));
    TempFolder::WriteFile(other.c_str(), earlier.substr(0, 120));
    Leave({"VXT00001.DAT"}, 1);
    WritePrivateProfileStringA("Vextrum", "SavingDocument", doc.c_str(), GetDataFolderPath(name_) + "VXTINFO.INI");

    EXPECT_EQ(1u, Setup(IDCANCEL).size());
    EXPECT_FALSE(TempFolder::IsFile(temp.c_str()));
    EXPECT_EQ(earlier, TempFolder::ReadFile(doc.c_str()));
    EXPECT_TRUE(TempFolder::IsFile(other.c_str())) << "a file no note names";
}

TEST_F(WorkFoldersTest, SameWorkFolderAgainDoesNothing)
{
    Leave({"VXT00001.DAT"}, 1);
    ASSERT_EQ(1u, Setup(IDOK).size());
    ASSERT_EQ(1, gbRestoreBackup);
    // The second call neither asks nor deletes, and clears the choice.
    EXPECT_TRUE(Setup(IDOK).empty());
    EXPECT_EQ(0, result_);
    EXPECT_EQ(0, gbRestoreBackup);
    EXPECT_TRUE(TempFolder::IsFile(gstrWorkFolder + "VXT00001.DAT"));
    EXPECT_TRUE(IsSomeActionSet());
    EXPECT_TRUE(PageFilesExist(PageFilePlain));
    EXPECT_FALSE(PageFilesExist(PageFileCompressed));
    EXPECT_FALSE(PageFilesExist(PageFileInfo)); // only kinds 1 and 2 are asked
}

} // namespace
