// The gallery's page list over a real board of three pages: the thumbnails
// rendered into the thumbnail folder, the current page's highlight, the
// debounced refreshes and the thumbnails of every page made again.
#include "KeptSettingsFile.h"
#include "MessagePump.h"
#include "PictureFixture.h"
#include "SettingsFile.h"
#include "SideDlg.h"
#include "WholeFile.h"
#include "WorkFolders.h"

#include <gdiplus.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

struct PageListToolbar : NullToolbarWindow
{
    int PressButtonByName(const char*) override { return 1; }
    CString GetPressedButtonName() override { return "Pen1"; }
};

class SidePageListTest : public PictureTest
{
protected:
    void SetUp() override
    {
        PictureTest::SetUp();
        held_.Hold(gstrSideboxFolder, (m_root + "sidebox\\").c_str());
        CreateDirectoryA(gstrSideboxFolder, NULL);
        gnBoardLeft = gnBoardTop = 0;
        gnBoardWidth = 800;
        gnBoardHeight = 600;
        SetBoardMode(WhiteBoard);
        SetPageCount(3);
        SetPageNumber(2);
        IniWriteInt("SideDlg", "Menu", SideTabPages);
        IniWriteInt("SideDlg", "PosX", 20);
        IniWriteInt("SideDlg", "PosY", 20);
        IniWriteInt("SideDlg", "PosW", 300);
        IniWriteInt("SideDlg", "PosH", 560);
        ASSERT_TRUE(m_panel.CreateHidden());
        SetGalleryOpen(true);
        m_panel.RaiseTopmost(true);
        ASSERT_TRUE(
            PumpMessagesUntil([&] { return m_panel.GetItemCount() == 3 && m_panel.GetDrawState() == 2; }, 60000));
        ASSERT_TRUE(PumpMessagesUntil([&] { return ThumbnailsMade(1, 3) == 3; }, 60000));
    }
    // How many of the pages first..last have a thumbnail file.
    static int ThumbnailsMade(int first, int last)
    {
        int made = 0;
        for (int page = first; page <= last; ++page)
            made += FileExists(GetSideboxImagePath(page)) ? 1 : 0;
        return made;
    }
    void TearDown() override
    {
        m_panel.DestroyWindow();
        SetGalleryOpen(false);
        SetPageCount(1);
        SetPageNumber(1);
        PictureTest::TearDown();
    }
    // The fill left of the thumbnail in the page's cell.
    COLORREF CellFill(int cell)
    {
        const RECT r = m_panel.Grid().cells[(size_t)cell];
        HDC dc = GetDC(m_panel.GetSafeHwnd());
        const COLORREF c = GetPixel(dc, r.left + 1, r.top + 1);
        ReleaseDC(m_panel.GetSafeHwnd(), dc);
        return c;
    }

    KeptSettingsFile m_settings;
    Registered<PageListToolbar> m_toolbar;
    CSideDlg m_panel;
};

TEST_F(SidePageListTest, EveryPageHasASquareThumbnailAndTheCurrentOneIsHighlighted)
{
    EXPECT_EQ(CString("1.png"), m_panel.GetItem(0));
    EXPECT_EQ(CString("3.png"), m_panel.GetItem(2));
    EXPECT_TRUE(m_panel.IsPageListShown());
    for (int page = 1; page <= 3; ++page)
    {
        wchar_t wide[MAX_PATH] = L"";
        MultiByteToWideChar(CP_ACP, 0, GetSideboxImagePath(page), -1, wide, MAX_PATH);
        std::unique_ptr<Gdiplus::Image> image(Gdiplus::Image::FromFile(wide));
        ASSERT_EQ(Gdiplus::Ok, image->GetLastStatus()) << "page " << page;
        EXPECT_EQ(120u, image->GetWidth()) << "the page list's cell size";
        EXPECT_EQ(120u, image->GetHeight());
    }
    EXPECT_EQ(2, GetPageNumber()) << "the current page is current again";
    EXPECT_EQ(RGB(0, 0, 0x80), CellFill(1)) << "page 2 is the current page";
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), CellFill(0));
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(m_panel.GetSafeHwnd(), IDC_SIDE_PAGE_INSERT))) << "on the whiteboard";
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(m_panel.GetSafeHwnd(), IDC_SIDE_LIST)));
}

TEST_F(SidePageListTest, ABurstOfChangesRefreshesTheListOnceAndFollowsThePage)
{
    const int builds = m_panel.GetPageListBuilds();
    SetPageNumber(3);
    for (int i = 0; i < 3; ++i)
        RefreshPageThumbnail(2, true);
    ASSERT_TRUE(PumpMessagesUntil([&] { return m_panel.GetPageListBuilds() > builds; }, 60000));
    PumpMessagesUntil([] { return false; }, 150);
    EXPECT_EQ(builds + 1, m_panel.GetPageListBuilds()) << "one list for three changes";
    EXPECT_EQ(RGB(0, 0, 0x80), CellFill(2)) << "the highlight follows the page turn";
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), CellFill(1));

    // Without the restart nothing is listed again.
    RefreshPageThumbnail(1, false);
    PumpMessagesUntil([] { return false; }, 100);
    EXPECT_EQ(builds + 1, m_panel.GetPageListBuilds());
}

TEST_F(SidePageListTest, AllThumbnailsAreMadeAgainAndTheCurrentPageLoadedBack)
{
    DeleteSideboxFiles();
    ASSERT_FALSE(FileExists(GetSideboxImagePath(1)));
    RefreshAllPageThumbnails();
    for (int page = 1; page <= 3; ++page)
        EXPECT_TRUE(FileExists(GetSideboxImagePath(page))) << "page " << page;
    EXPECT_EQ(2, GetPageNumber());

    // A thumbnail gone is made again once the list built shows its page.
    DeleteFileA(GetSideboxImagePath(3));
    m_panel.RefreshPageList(true);
    EXPECT_TRUE(PumpMessagesUntil([] { return FileExists(GetSideboxImagePath(3)); }, 60000));
    EXPECT_EQ(2, GetPageNumber());
    EXPECT_EQ(0, m_panel.GetScrollTop());
}

TEST_F(SidePageListTest, MissingThumbnailsAreDrawnOnShowAFewAtATime)
{
    // Many pages without thumbnails: building the list draws none of them
    // (it used to load and draw every page before the window answered
    // again); the cells on show get theirs on the next ticks, the pages out
    // of view none.
    SetPageCount(40);
    DeleteSideboxFiles();
    m_panel.RefreshPageList(true);
    EXPECT_EQ(0, ThumbnailsMade(1, 40)) << "drawn while the list was built";
    EXPECT_EQ(RGB(0, 0, 0x80), CellFill(1)) << "the current page is highlighted at once";
    const int shown = m_panel.Grid().cellsDrawn;
    ASSERT_GT(shown, 2);
    ASSERT_LT(shown, 40);
    EXPECT_TRUE(PumpMessagesUntil([&] { return ThumbnailsMade(1, shown) == shown; }, 60000));
    PumpMessagesUntil([] { return false; }, 100);
    EXPECT_EQ(0, ThumbnailsMade(shown + 1, 40)) << "pages out of view";
    EXPECT_EQ(2, GetPageNumber()) << "the current page is current again";

    // Each tick draws a few, then lets the messages waiting in: seen one
    // message at a time.
    DeleteSideboxFiles();
    m_panel.RefreshPageList(true);
    int firstTick = 0;
    ASSERT_TRUE(WaitUntil("the first thumbnails", [&] {
        MSG msg;
        if (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
        {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        return (firstTick = ThumbnailsMade(1, shown)) > 0;
    }));
    EXPECT_LE(firstTick, kSidePageThumbnailsPerTick);
}

TEST_F(SidePageListTest, RearrangedPagesTakeTheirThumbnailsAlong)
{
    // Thumbnails told apart by their bytes; page 4 went away in the edit.
    auto write = [](int page, const std::string& bytes) {
        std::ofstream(static_cast<const char*>(GetSideboxImagePath(page)), std::ios::binary) << bytes;
    };
    auto read = [](int page) { return ReadWholeFile(static_cast<const char*>(GetSideboxImagePath(page))); };
    // Both halves, as one thread does them when nothing else waits.
    auto moveThumbnails = [](const std::vector<int>& sources, int oldCount) {
        ForgetPageThumbnails(MovePageThumbnailFiles(sources, oldCount));
    };
    for (int page = 1; page <= 4; ++page)
        write(page, "page " + std::to_string(page));
    const int builds = m_panel.GetPageListBuilds();
    // New page 1 is old page 3, page 2 old page 1, page 3 a new blank one.
    moveThumbnails({3, 1, 0}, 4);
    EXPECT_EQ("page 3", read(1));
    EXPECT_EQ("page 1", read(2));
    EXPECT_FALSE(FileExists(GetSideboxImagePath(3)));
    EXPECT_FALSE(FileExists(GetSideboxImagePath(4)));
    // The list is built again, the new page's thumbnail made then.
    ASSERT_TRUE(PumpMessagesUntil([&] { return m_panel.GetPageListBuilds() > builds; }, 60000));
    EXPECT_TRUE(PumpMessagesUntil([] { return FileExists(GetSideboxImagePath(3)); }, 60000));

    // A page that stays where it was is not touched; its copy takes a copy.
    write(1, "kept");
    moveThumbnails({1, 2}, 2);
    EXPECT_EQ("kept", read(1));
    moveThumbnails({1, 1, 1}, 3);
    EXPECT_EQ("kept", read(1));
    EXPECT_EQ("kept", read(2));
    EXPECT_EQ("kept", read(3));
    // A thumbnail drawn again in place changes no other page's.
    write(2, "drawn again");
    EXPECT_EQ("kept", read(1));
    EXPECT_EQ("kept", read(3));
    write(1, "one");
    moveThumbnails({2, 1, 3}, 3);
    EXPECT_EQ("drawn again", read(1));
    EXPECT_EQ("one", read(2));
    write(1, "two");
    EXPECT_EQ("one", read(2));
    EXPECT_EQ("kept", read(3));
    // Nothing set aside is left behind.
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(gstrSideboxFolder + "move"));
}

} // namespace
