// A memo window in this process under a profile of the test's own: what its
// load reads and what its writers write.
#include "CMemoWnd.h"

#include "MemoBytes.h"
#include "MemoFiles.h"
#include "StartedProgram.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class MemoWndTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CString roaming = root_ / "Roaming";
        CreateDirectoryA(roaming, NULL);
        profile_ = std::make_unique<ProfileRedirect>(std::string(roaming));
        CreateDirectoryA(roaming + "\\Korvanet", NULL);
        CreateDirectoryA(roaming + "\\Korvanet\\Vextrum", NULL);
        data_ = roaming + "\\Korvanet\\Vextrum\\data";
        CreateDirectoryA(data_, NULL);
    }
    void TearDown() override { profile_.reset(); }

    int IniFiles() const
    {
        int n = 0;
        WIN32_FIND_DATAA fd;
        HANDLE h = FindFirstFileA(data_ + "\\*.ini", &fd);
        if (h == INVALID_HANDLE_VALUE)
            return 0;
        do
            ++n;
        while (FindNextFileA(h, &fd));
        FindClose(h);
        return n;
    }
    std::string Value(const char* section, const char* key)
    {
        char buf[300] = "";
        GetPrivateProfileStringA(section, key, "<missing>", buf, sizeof buf, data_ + "\\note.ini");
        return buf;
    }

    TempFolder root_;
    CString data_;
    std::unique_ptr<ProfileRedirect> profile_;
};

TEST_F(MemoWndTest, SpareWindowWritesNoSettingsFile)
{
    ASSERT_STREQ(data_, GetMemoDataFolder()) << "the profile was not redirected";
    CMemoWnd spare;
    ASSERT_TRUE(spare.Create(WS_POPUP | WS_BORDER, CRect(0, 0, 0, 0), NULL));
    spare.SaveSettings();
    spare.SavePositions();
    spare.SaveMono(1);
    spare.DestroyWindow();
    EXPECT_EQ(0, IniFiles());
}

TEST_F(MemoWndTest, LoadReadsTheSettingsAndTheWritersWriteThemBack)
{
    CString memo = data_ + "\\note.dat";
    TempFolder::WriteFile(memo, MemoFileBytes({{0x0000FF, PS_SOLID, 3, R2_COPYPEN, {{100, 100, 0}, {700, 400, 0}}}}));
    CString ini = data_ + "\\note.ini";
    WritePrivateProfileStringA("Setting", "BackColor", "65280", ini);
    WritePrivateProfileStringA("Setting", "TrancePercent", "20", ini);
    WritePrivateProfileStringA("Setting", "Title", "題名のメモ", ini);
    WritePrivateProfileStringA("Pos", "x", "12", ini);
    WritePrivateProfileStringA("Pos", "y", "34", ini);
    WritePrivateProfileStringA("Pos", "Width", "-200", ini);
    WritePrivateProfileStringA("Pos", "Height", "90", ini);

    CMemoWnd window;
    ASSERT_TRUE(window.Create(WS_POPUP | WS_BORDER, CRect(0, 0, 0, 0), NULL));
    EXPECT_TRUE(window.GetExStyle() & WS_EX_LAYERED);
    window.SetMemoPath(memo);
    window.SendMessage(WM_COMMAND, 1, 1);

    // The file's ink decides the rectangle; a negative stored width takes the
    // default placement's (600 x 300 of ink: 150 x 75 at the work area's corner).
    EXPECT_EQ(CRect(100, 100, 700, 400), window.m_rcInk);
    EXPECT_EQ(1, window.m_nPage);
    RECT work;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    CRect placed;
    window.GetWindowRect(&placed);
    EXPECT_EQ(CRect(work.right - 150, work.bottom - 75, work.right, work.bottom), placed);
    EXPECT_TRUE(window.IsWindowVisible());
    EXPECT_EQ(0x00FF00u, window.m_crBackColor);
    EXPECT_EQ(20, window.m_nTrancePercent);
    EXPECT_STREQ("題名のメモ", window.m_strTitle);
    BYTE alpha = 0;
    DWORD flags = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(window, NULL, &alpha, &flags));
    EXPECT_EQ(80 * 255 / 100, alpha);

    window.m_nTopMost = 1;
    window.m_strTitle = "新しい題名";
    window.SaveSettings();
    EXPECT_EQ("1", Value("Setting", "TopMost"));
    EXPECT_EQ("20", Value("Setting", "TrancePercent"));
    EXPECT_EQ("65280", Value("Setting", "BackColor"));
    EXPECT_EQ("0", Value("Setting", "Mono"));
    EXPECT_EQ("新しい題名", Value("Setting", "Title"));
    window.SaveMono(1);
    EXPECT_EQ("1", Value("Setting", "Mono"));

    window.DestroyWindow();
    EXPECT_EQ(std::to_string(work.right - 150), Value("Pos", "x"));
    EXPECT_EQ("150", Value("Pos", "Width"));
    EXPECT_EQ("75", Value("Pos", "Height"));
    EXPECT_EQ("0", Value("Mini", "Width"));
    EXPECT_EQ(1, IniFiles());
}

} // namespace
