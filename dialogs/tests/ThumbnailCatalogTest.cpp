// The thumbnail cache: entry paths and sizes, JPEG entries carrying the
// picture's file times, current and stale entries, and the purge of one
// cache folder when the picture open dialog's box changes.
#include "FixturePictures.h"
#include "ImagingSession.h"
#include "KeptSettingsFile.h"
#include "SettingsFile.h"
#include "TempFolder.h"
#include "ThumbnailCatalog.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ThumbnailCatalogTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ImagingSession::Start(); }
    static void TearDownTestSuite() { ImagingSession::Stop(); }

    TempFolder temp_;
    CString pictures_ = temp_ / "pictures";
    ThumbnailCatalog catalog_{temp_ / "catalog"};

    void SetUp() override
    {
        CreateDirectoryA(pictures_, NULL);
        ASSERT_TRUE(catalog_.CreateFolder());
    }
    CString Picture(const char* name) const { return pictures_ + "\\" + name; }
    ThumbnailCatalog::Refreshed Refresh(const char* folder, const char* name, bool enlarge, SIZE* size)
    {
        return catalog_.Refresh(folder, name, 160, 120, enlarge, GetDesktopWindow(), size);
    }
    static FILETIME WriteTime(const char* path)
    {
        WIN32_FILE_ATTRIBUTE_DATA data = {};
        GetFileAttributesExA(path, GetFileExInfoStandard, &data);
        return data.ftLastWriteTime;
    }
};

TEST(ThumbnailCatalogRules, EntryPathsAndSizes)
{
    ThumbnailCatalog catalog("C:\\Data\\catalog");
    EXPECT_EQ("C:\\Data\\catalog\\Trip 01.jpg", std::string(catalog.EntryPath("Trip 01.jpg")));
    EXPECT_EQ("\\catalog", std::string(ThumbnailCatalog::FolderOf(false).Right(8)));
    EXPECT_EQ("\\catalogBack", std::string(ThumbnailCatalog::FolderOf(true).Right(12)));

    struct Case
    {
        int width, height, boxWidth, boxHeight;
        bool enlarge;
        LONG cx, cy;
    } cases[] = {
        {1920, 1080, 200, 150, false, 199, 112}, // per-mille scale 104, truncated
        {1920, 1080, 200, 150, true, 199, 112},
        {100, 50, 200, 150, false, 100, 50}, // small pictures keep their size
        {100, 50, 200, 150, true, 200, 100}, // or are enlarged for the stamps
        {200, 150, 200, 150, false, 200, 150},
        {201, 10, 200, 150, false, 199, 9}, // scale 995
        {0, 0, 10, 10, true, 10, 10},       // a side of 0 counts as 1
        {0, 0, 10, 10, false, 1, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " in " << c.boxWidth << "x" << c.boxHeight
                                          << (c.enlarge ? " enlarged" : ""));
        SIZE size = ThumbnailCatalog::FitSize(c.width, c.height, c.boxWidth, c.boxHeight, c.enlarge);
        EXPECT_EQ(c.cx, size.cx);
        EXPECT_EQ(c.cy, size.cy);
    }
}

TEST_F(ThumbnailCatalogTest, AnEntryIsAJpegOfTheFittedSizeWithThePicturesTimes)
{
    // Named like a PNG, but the entry is a JPEG whatever the extension says.
    ASSERT_TRUE(WriteFixturePicture(Picture("wide.png"), 640, 320, RGB(200, 40, 40), L"image/png"));
    SetFixtureFileTimes(Picture("wide.png"), 100, 200);
    SIZE size = {0, 0};
    EXPECT_EQ(ThumbnailCatalog::Refreshed::Written, Refresh(pictures_, "wide.png", false, &size));
    EXPECT_EQ(160, size.cx);
    EXPECT_EQ(80, size.cy);
    CString entry = catalog_.EntryPath("wide.png");
    EXPECT_EQ(std::string("\xFF\xD8\xFF"), TempFolder::ReadFile(entry).substr(0, 3));
    ImageInfoBlock info = {};
    ASSERT_NE(0, CallIKFileType(entry, 0, &info));
    EXPECT_EQ(160, info.width);
    EXPECT_EQ(80, info.height);
    FILETIME picture = WriteTime(Picture("wide.png")), cached = WriteTime(entry);
    EXPECT_EQ(0, CompareFileTime(&picture, &cached));

    // The stamps' cache enlarges a small picture to the box.
    ASSERT_TRUE(WriteFixturePicture(Picture("small.jpg"), 40, 30, RGB(0, 90, 200)));
    EXPECT_EQ(ThumbnailCatalog::Refreshed::Written, Refresh(pictures_, "small.jpg", true, &size));
    EXPECT_EQ(160, size.cx);
    EXPECT_EQ(120, size.cy);
}

TEST_F(ThumbnailCatalogTest, AnEntryStaysWhileThePicturesLastWriteTimeMatches)
{
    ASSERT_TRUE(WriteFixturePicture(Picture("a.jpg"), 320, 240, RGB(10, 160, 10)));
    SetFixtureFileTimes(Picture("a.jpg"), 100, 100);
    ASSERT_EQ(ThumbnailCatalog::Refreshed::Written, Refresh(pictures_, "a.jpg", false, nullptr));
    // Replaced by a marker: a refresh that finds the entry current leaves it.
    CString entry = catalog_.EntryPath("a.jpg");
    TempFolder::WriteFile(entry, "kept");
    SetFixtureFileTimes(entry, 100);
    // Reading a picture moves its access time; that does not make it stale.
    SetFixtureFileTimes(Picture("a.jpg"), 100, 5000);
    EXPECT_EQ(ThumbnailCatalog::Refreshed::Current, Refresh(pictures_, "a.jpg", false, nullptr));
    EXPECT_EQ("kept", TempFolder::ReadFile(entry));

    // A picture replaced by another of the same name is cached again.
    ASSERT_TRUE(WriteFixturePicture(Picture("a.jpg"), 100, 400, RGB(10, 160, 10)));
    SetFixtureFileTimes(Picture("a.jpg"), 300);
    SIZE size = {0, 0};
    EXPECT_EQ(ThumbnailCatalog::Refreshed::Written, Refresh(pictures_, "a.jpg", false, &size));
    EXPECT_EQ(30, size.cx);
    EXPECT_EQ(120, size.cy);
    EXPECT_NE("kept", TempFolder::ReadFile(entry));
}

TEST_F(ThumbnailCatalogTest, PicturesOfOneNameInTwoFoldersShareTheirEntry)
{
    CString other = temp_ / "other";
    CreateDirectoryA(other, NULL);
    ASSERT_TRUE(WriteFixturePicture(Picture("same.jpg"), 320, 240, RGB(200, 0, 0)));
    ASSERT_TRUE(WriteFixturePicture(other + "\\same.jpg", 240, 320, RGB(0, 0, 200)));
    SetFixtureFileTimes(Picture("same.jpg"), 100);
    SetFixtureFileTimes(other + "\\same.jpg", 200);
    SIZE size = {0, 0};
    EXPECT_EQ(ThumbnailCatalog::Refreshed::Written, Refresh(pictures_, "same.jpg", false, &size));
    EXPECT_EQ(160, size.cx);
    EXPECT_EQ(ThumbnailCatalog::Refreshed::Written, Refresh(other, "same.jpg", false, &size));
    EXPECT_EQ(90, size.cx);
    EXPECT_EQ(ThumbnailCatalog::Refreshed::Written, Refresh(pictures_, "same.jpg", false, &size));
    EXPECT_EQ(ThumbnailCatalog::Refreshed::Current, Refresh(pictures_, "same.jpg", false, &size));
}

TEST_F(ThumbnailCatalogTest, AnEntryThatCannotBeWrittenIsNotRecorded)
{
    ASSERT_TRUE(WriteFixturePicture(Picture("blocked.jpg"), 320, 240, RGB(10, 160, 10)));
    // A folder of the entry's name stands where the entry would be written.
    const CString entry = catalog_.EntryPath("blocked.jpg");
    ASSERT_TRUE(CreateDirectoryA(entry, NULL));
    SIZE size = {7, 7};
    EXPECT_EQ(ThumbnailCatalog::Refreshed::Failed, Refresh(pictures_, "blocked.jpg", false, &size));
    EXPECT_EQ(7, size.cx) << "no size for an entry that is not there";
    EXPECT_EQ(7, size.cy);
    EXPECT_FALSE(TempFolder::IsFile(entry));

    // Once the way is free the entry is written and recorded.
    ASSERT_TRUE(RemoveDirectoryA(entry));
    EXPECT_EQ(ThumbnailCatalog::Refreshed::Written, Refresh(pictures_, "blocked.jpg", false, &size));
    EXPECT_EQ(160, size.cx);
    EXPECT_TRUE(TempFolder::IsFile(entry));
}

TEST_F(ThumbnailCatalogTest, APictureThatCannotBeDecodedGetsNoEntry)
{
    TempFolder::WriteFile(Picture("broken.jpg"), "not a picture at all");
    EXPECT_EQ(ThumbnailCatalog::Refreshed::Failed, Refresh(pictures_, "broken.jpg", false, nullptr));
    EXPECT_EQ(ThumbnailCatalog::Refreshed::Failed, Refresh(pictures_, "missing.jpg", false, nullptr));
    EXPECT_FALSE(TempFolder::IsFile(catalog_.EntryPath("broken.jpg")));
}

TEST_F(ThumbnailCatalogTest, ANewBoxSizePurgesOnlyThisFoldersRebuiltKinds)
{
    KeptSettingsFile settings;
    IniWriteInt("Thumb", "PicW", 100);
    IniWriteInt("Thumb", "PicH", 80);
    ThumbnailCatalog back(temp_ / "catalogBack");
    ASSERT_TRUE(back.CreateFolder());
    for (const char* name : {"a.JPG", "b.png", "c.Bmp", "d.gif", "e.jpeg"})
        TempFolder::WriteFile(catalog_.EntryPath(name), "x");
    TempFolder::WriteFile(back.EntryPath("a.JPG"), "x");

    EXPECT_FALSE(catalog_.CheckBoxSize(100, 80));
    EXPECT_TRUE(TempFolder::IsFile(catalog_.EntryPath("a.JPG")));

    EXPECT_TRUE(catalog_.CheckBoxSize(120, 80));
    EXPECT_EQ(120, IniGetIntValue("Thumb", "PicW", 0));
    EXPECT_EQ(80, IniGetIntValue("Thumb", "PicH", 0));
    for (const char* name : {"a.JPG", "b.png", "c.Bmp"})
        EXPECT_FALSE(TempFolder::IsFile(catalog_.EntryPath(name))) << name;
    for (const char* name : {"d.gif", "e.jpeg"})
        EXPECT_TRUE(TempFolder::IsFile(catalog_.EntryPath(name))) << name;
    EXPECT_TRUE(TempFolder::IsFile(back.EntryPath("a.JPG")));
}

} // namespace
