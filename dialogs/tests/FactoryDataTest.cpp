// The factory data as an installer puts it into the all-users data folder
// (the test session copies it there from beside the program) and as the
// program folder's backgrounds: Japanese names and subfolders, listed by the
// gallery side panel and by the picture pickers as a new user finds them.
#include "BoardStateGuard.h"
#include "DisplaySelection.h"
#include "ImagingSession.h"
#include "KeptSettingsFile.h"
#include "MessagePump.h"
#include "PathHelpers.h"
#include "RoleFakes.h"
#include "SettingsFile.h"
#include "SideDlg.h"
#include "StampGraphicDlg.h"
#include "ThumbDlg.h"
#include "ThumbSpDlg.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

struct FolderEntries
{
    std::set<std::string> files, folders;
};

FolderEntries EntriesOf(const CString& folder)
{
    FolderEntries entries;
    WIN32_FIND_DATAA found;
    HANDLE find = ::FindFirstFileA(folder + "\\*.*", &found);
    if (find == INVALID_HANDLE_VALUE)
        return entries;
    do
    {
        const std::string name = found.cFileName;
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            entries.files.insert(name);
        else if (name != "." && name != "..")
            entries.folders.insert(name);
    } while (::FindNextFileA(find, &found));
    ::FindClose(find);
    return entries;
}

bool HasJapanese(const std::string& name)
{
    for (char c : name)
        if (::IsDBCSLeadByteEx(932, static_cast<BYTE>(c)))
            return true;
    return false;
}

std::set<std::string> Names(const std::vector<CString>& texts)
{
    std::set<std::string> names;
    for (const CString& t : texts)
        names.insert(static_cast<const char*>(t));
    return names;
}

TEST(FactoryDataTest, EveryFolderHoldsJapaneseNamedFilesAndSubfoldersOfThem)
{
    const CString folders[] = {GetCommonDataPath("\\Picture"), GetCommonDataPath("\\background"),
                               GetCommonDataPath("\\Shape"), GetCommonDataPath("\\Stamp"),
                               GetExeFolderPath("background")};
    for (const CString& folder : folders)
    {
        SCOPED_TRACE(static_cast<const char*>(folder));
        const FolderEntries top = EntriesOf(folder);
        EXPECT_GE(top.files.size(), 3u) << "a new user sees some at once";
        EXPECT_GE(top.folders.size(), 1u);
        for (const std::string& sub : top.folders)
        {
            EXPECT_TRUE(HasJapanese(sub)) << sub;
            const FolderEntries inside = EntriesOf(folder + "\\" + sub.c_str());
            EXPECT_GE(inside.files.size(), 2u) << sub;
            for (const std::string& name : inside.files)
                EXPECT_TRUE(HasJapanese(name)) << sub << "\\" << name;
        }
        for (const std::string& name : top.files)
            EXPECT_TRUE(HasJapanese(name)) << name;
    }
}

// ---- the gallery side panel -----------------------------------------------------------

struct GalleryBoard : NullBoardWindow
{
    HWND GetBoardWindow() override { return NULL; }
};

class FactoryGalleryTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ImagingSession::Start(); }
    static void TearDownTestSuite() { ImagingSession::Stop(); }

    void SetUp() override
    {
        BoardStateGuard::Reset();
        gnBoardLeft = 0;
        gnBoardTop = 0;
        gnBoardWidth = 1000;
        gnBoardHeight = 760;
        SetBoardMode(WhiteBoard);
        SetGalleryOpen(false);
    }
    void TearDown() override
    {
        if (m_panel.GetSafeHwnd() != NULL)
            m_panel.DestroyWindow();
        SetGalleryOpen(false);
    }

    // The panel on a tab, every chooser at its default: the factory folders.
    void Open(int tab)
    {
        IniWriteInt("SideDlg", "Menu", tab);
        IniWriteInt("SideDlg", "PosX", 20);
        IniWriteInt("SideDlg", "PosY", 20);
        IniWriteInt("SideDlg", "PosW", 300);
        IniWriteInt("SideDlg", "PosH", 600);
        ASSERT_TRUE(m_panel.CreateHidden());
        SetGalleryOpen(true);
        m_panel.RaiseTopmost(true);
        ASSERT_TRUE(Loaded());
    }
    bool Loaded()
    {
        HWND label = GetDlgItem(m_panel.GetSafeHwnd(), IDC_SIDE_MESSAGE);
        return PumpMessagesUntil([&] { return m_panel.GetDrawState() == 2 || IsWindowVisible(label); }, 60000);
    }
    std::vector<CString> Entries()
    {
        HWND list = GetDlgItem(m_panel.GetSafeHwnd(), IDC_SIDE_LIST);
        std::vector<CString> texts;
        for (int i = 0; i < (int)SendMessageA(list, LB_GETCOUNT, 0, 0); ++i)
        {
            char text[MAX_PATH] = "";
            SendMessageA(list, LB_GETTEXT, i, (LPARAM)text);
            texts.push_back(text);
        }
        return texts;
    }
    // Chooses the folder list's entry of that text, as a click does.
    bool Choose(const char* text)
    {
        HWND list = GetDlgItem(m_panel.GetSafeHwnd(), IDC_SIDE_LIST);
        const int index = (int)SendMessageA(list, LB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)text);
        if (index < 0)
            return false;
        SendMessageA(list, LB_SETCURSEL, index, 0);
        SendMessageA(m_panel.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDC_SIDE_LIST, LBN_SELCHANGE), (LPARAM)list);
        return Loaded();
    }
    std::set<std::string> Items()
    {
        std::set<std::string> items;
        for (int i = 0; i < m_panel.GetItemCount(); ++i)
            items.insert(static_cast<const char*>(m_panel.GetItem(i)));
        return items;
    }

    KeptSettingsFile m_settings;
    BoardStateGuard m_state;
    Registered<GalleryBoard> m_board;
    Registered<NullToolbarWindow> m_toolbar;
    CSideDlg m_panel;
};

TEST_F(FactoryGalleryTest, PictureTabListsThePicturesAndOpensTheirFolders)
{
    Open(SideTabPicture1);
    const CString base = GetCommonDataPath("\\Picture");
    EXPECT_STREQ(base, m_panel.GetShownFolder());
    EXPECT_EQ((std::set<std::string>{"矢印", "記号", "風景"}), Names(Entries()));
    EXPECT_EQ(11, m_panel.GetItemCount());
    EXPECT_EQ(1u, Items().count("りんご.png"));

    ASSERT_TRUE(Choose("風景"));
    EXPECT_STREQ(base + "\\風景", m_panel.GetShownFolder());
    EXPECT_EQ((std::set<std::string>{"草原.jpg", "夕日の海.jpg", "山.jpg", "夜の町.jpg"}), Items());
}

TEST_F(FactoryGalleryTest, TextTabListsTheTextFilesAndTheFolderOfMore)
{
    Open(SideTabText);
    EXPECT_EQ((std::set<std::string>{"1_ほめことば", "2_記号", "3_授業", "ごほうび", "教科と日付"}), Names(Entries()));
    ASSERT_TRUE(Choose("1_ほめことば"));
    EXPECT_EQ(1u, Items().count("よくできました"));

    ASSERT_TRUE(Choose("教科と日付"));
    ASSERT_TRUE(Choose("  1_教科")) << "the folder's files below it, indented";
    EXPECT_EQ(1u, Items().count("算数"));
}

TEST_F(FactoryGalleryTest, ShapeTabListsTheTemplatesAndTheirFolders)
{
    Open(SideTabShape);
    EXPECT_EQ((std::set<std::string>{"吹き出しとかっこ", "授業の道具", "曲線と多角形"}), Names(Entries()));
    EXPECT_EQ(13, m_panel.GetItemCount());
    EXPECT_EQ(1u, Items().count("01_直線.TXT"));
    ASSERT_TRUE(Choose("授業の道具"));
    EXPECT_EQ(6, m_panel.GetItemCount()) << "each listed: every template yields a figure";
    EXPECT_EQ(1u, Items().count("1_分度器.TXT"));
}

// ---- the picture pickers ----------------------------------------------------------------

struct PickerBoard : NullBoardWindow
{
    void EnterModalDialogState(HWND) override {}
    void LeaveModalDialogState() override {}
};

class FactoryPickerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ImagingSession::Start();
        // The pickers fit themselves to the monitor.
        EnumerateMonitors();
    }
    static void TearDownTestSuite() { ImagingSession::Stop(); }

    // The names a picker lists once its folder is scanned.
    template <class Dlg> std::set<std::string> Listed(Dlg& dlg, CString* folder)
    {
        std::set<std::string> names;
        if (!dlg.Create(Dlg::IDD, NULL))
            return names;
        dlg.ShowWindow(SW_SHOW);
        PumpMessagesUntil([&] { return dlg.Grid().GetPaintState() == 2 && !dlg.Grid().IsBusy(); }, kStateWaitMs,
                          "the grid's listing and paint");
        for (int i = 0; i < dlg.Grid().GetCount(); ++i)
            names.insert(static_cast<const char*>(dlg.Grid().GetName(i)));
        *folder = dlg.Grid().GetFolder();
        dlg.DestroyWindow();
        return names;
    }

    KeptSettingsFile m_settings;
    Registered<PickerBoard> m_board;
    Registered<NullToolbarWindow> m_toolbar;
};

TEST_F(FactoryPickerTest, PictureDialogOpensOnTheFactoryPicturesAndListsTheirFolders)
{
    const CString base = GetCommonDataPath("\\Picture");
    CString folder;
    IniWriteString("Thumb", "TreePath", "");
    CThumbDlg first;
    const std::set<std::string> top = Listed(first, &folder);
    EXPECT_STREQ(base, folder);
    EXPECT_EQ(11u, top.size());
    EXPECT_EQ(1u, top.count("りんご.png"));

    IniWriteString("Thumb", "TreePath", base + "\\矢印");
    CThumbDlg arrows;
    EXPECT_EQ((std::set<std::string>{"右向きの矢印.png", "下向きの矢印.png", "左向きの矢印.png", "上向きの矢印.png",
                                     "曲がった矢印.png"}),
              Listed(arrows, &folder));
}

TEST_F(FactoryPickerTest, BackgroundDialogListsTheProgramsBackgroundsAndTheirFolders)
{
    const CString base = GetExeFolderPath("background");
    CString folder;
    IniWriteString("Thumb", "TreePathBack", "");
    CThumbSpDlg top;
    top.m_strBackgroundFolder = base + "\\";
    EXPECT_EQ((std::set<std::string>{"黒板.png", "罫線.png", "方眼.png"}), Listed(top, &folder));

    IniWriteString("Thumb", "TreePathBack", base + "\\無地");
    CThumbSpDlg plain;
    plain.m_strBackgroundFolder = base + "\\";
    EXPECT_EQ(4u, Listed(plain, &folder).size());
    EXPECT_STREQ(base + "\\無地", folder);
}

TEST_F(FactoryPickerTest, StampBrowserListsTheFactoryStampsAndTheirFolder)
{
    const CString base = GetCommonDataPath("\\Stamp");
    CString folder;
    IniWriteString("Stamp", "TreePath", "");
    CStampGraphicDlg top;
    const std::set<std::string> stamps = Listed(top, &folder);
    EXPECT_STREQ(base, folder);
    EXPECT_EQ(
        (std::set<std::string>{"100点.png", "にこにこ.png", "はなまる.png", "チェック.png", "二重丸.png", "王冠.png"}),
        stamps)
        << "the text files beside them are no pictures";

    IniWriteString("Stamp", "TreePath", base + "\\ごほうび");
    CStampGraphicDlg rewards;
    EXPECT_EQ(5u, Listed(rewards, &folder).size());
}

} // namespace
