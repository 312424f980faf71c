#include "SettingsFile.h"
#include "FileHelpers.h"
#include "KeptSettingsFile.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Works on the per-user settings file of the test prefix and puts back
// whatever was there before.
class SettingsFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        kept_.reset(new KeptSettingsFile);
        path_ = kept_->Path();
        TempFolder::WriteFile(path_, "[Pen]\r\nColor=255\r\nEmpty=\r\n");
    }
    void TearDown() override { kept_.reset(); }

    std::unique_ptr<KeptSettingsFile> kept_;
    CString path_;
};

TEST_F(SettingsFileTest, DataFolderFollowsThePerUserFlag)
{
    char appData[MAX_PATH];
    GetAppDataFile(appData, "VextrumPro.def", MAX_PATH);
    EXPECT_STREQ(appData, path_);
    EXPECT_STREQ(CString(appData), GetDataFolderPath("VextrumPro.def"));

    gbPerUserDataFolder = 0;
    char exeFolder[MAX_PATH];
    GetExeFolderFile(exeFolder, "x.dat", MAX_PATH);
    EXPECT_STREQ(exeFolder, GetDataFolderPath("x.dat"));
    char forced[MAX_PATH];
    EXPECT_EQ(0, GetDataFolderFile(forced, "x.dat", MAX_PATH, TRUE));
    GetAppDataFile(appData, "x.dat", MAX_PATH);
    EXPECT_STREQ(appData, forced);
}

TEST_F(SettingsFileTest, ReadAndWrite)
{
    EXPECT_EQ(255, IniGetInt("Pen", "Color", 0));
    EXPECT_EQ(9, IniGetIntValue("Pen", "Width", 9));
    EXPECT_TRUE(IniWriteInt("Pen", "Width", -3));
    EXPECT_EQ(-3, IniGetIntValue("Pen", "Width", 9));
    EXPECT_TRUE(IniWriteString("Text", "Face", "ＭＳ ゴシック"));
    EXPECT_STREQ("ＭＳ ゴシック", IniGetString("Text", "Face", ""));

    // One shared answer buffer: the first answer now holds the second.
    const char* first = IniGetString("Pen", "Color", "");
    const char* second = IniGetString("Text", "Face", "");
    EXPECT_EQ(first, second);
    EXPECT_STREQ("ＭＳ ゴシック", first);
}

TEST_F(SettingsFileTest, StringDefaultIsWrittenBack)
{
    EXPECT_STREQ("C:\\pictures", IniGetStringDefault("Pen", "Empty", "C:\\pictures"));
    EXPECT_STREQ("C:\\pictures", IniGetStringDefault("Thumb", "Folder", "C:\\pictures"));
    char stored[100];
    GetPrivateProfileStringA("Pen", "Empty", "", stored, sizeof stored, path_);
    EXPECT_STREQ("C:\\pictures", stored);
    GetPrivateProfileStringA("Thumb", "Folder", "", stored, sizeof stored, path_);
    EXPECT_STREQ("C:\\pictures", stored);
    // A value that is there is answered and left alone.
    EXPECT_STREQ("255", IniGetStringDefault("Pen", "Color", "0"));
}

TEST(SettingsFile, WriteIniIntToFile)
{
    TempFolder tmp;
    CString info = tmp / "VXTINFO.INI";
    WriteIniIntToFile("Vextrum", "SomeAction", 1, info);
    WriteIniIntToFile("Vextrum", "PageNumber", -2147483647 - 1, info);
    EXPECT_EQ(1, (int)GetPrivateProfileIntA("Vextrum", "SomeAction", 0, info));
    char text[20];
    GetPrivateProfileStringA("Vextrum", "PageNumber", "", text, sizeof text, info);
    EXPECT_STREQ("-2147483648", text);
}

} // namespace
