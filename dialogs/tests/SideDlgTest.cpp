// The gallery side panel from the program's resources, in-process over
// fixture folders: its settings, tabs and choosers, the cell grid's listing,
// layout, captions, scrolling and marks, the splitter, and Esc.
#include "BoardStateGuard.h"
#include "FixturePictures.h"
#include "GalleryGrid.h"
#include "ImagingSession.h"
#include "KeptSettingsFile.h"
#include "MessagePump.h"
#include "PathHelpers.h"
#include "RoleFakes.h"
#include "SettingsFile.h"
#include "ShapeTemplates.h"
#include "SideDlg.h"
#include "TempFolder.h"
#include "WaitUntil.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// ---- the grid's arithmetic ------------------------------------------------------------

TEST(GalleryGridLayoutTest, ColumnsRowsAndPageFollowTheAreaAndTheCellSize)
{
    const struct
    {
        RECT area;
        int cellSize;
        bool text;
        int columns, rowsFit, cellsDrawn, pageSize;
        const char* what;
    } cases[] = {
        {{0, 0, 250, 130}, 60, false, 4, 2, 12, 8, "four columns, two whole rows and a cut one"},
        {{5, 100, 45, 400}, 60, false, 1, 5, 6, 5, "narrower than a cell: one column"},
        {{0, 0, 300, 100}, 60, true, 1, 4, 5, 4, "text rows: one column of 24 pixels"},
        {{0, 0, 600, 1000}, 50, false, 12, 15, 192, 180, "small cells on a tall panel stay within 200"},
        {{0, 0, 200, 4000}, 200, false, 1, 20, 21, 20, "tall but few cells: not cut"},
        {{0, 0, 10000, 100}, 50, false, 100, 1, 200, 100, "very wide: two rows of 100 columns"},
    };
    for (const auto& c : cases)
    {
        const GalleryGridLayout g = ComputeGalleryGrid(c.area, c.cellSize, c.text);
        EXPECT_EQ(c.columns, g.columns) << c.what;
        EXPECT_EQ(c.rowsFit, g.rowsFit) << c.what;
        EXPECT_EQ(c.cellsDrawn, g.cellsDrawn) << c.what;
        EXPECT_EQ(c.pageSize, g.pageSize) << c.what;
        EXPECT_EQ((size_t)g.cellsDrawn, g.cells.size()) << c.what << ": every drawn cell has its rectangle";
        EXPECT_LE(g.cellsDrawn, GALLERY_MAX_CELLS) << c.what;
    }
    const GalleryGridLayout text = ComputeGalleryGrid(RECT{10, 20, 310, 120}, 60, true);
    EXPECT_EQ(300, text.cells[0].right - text.cells[0].left) << "a text row is as wide as the area";
    EXPECT_EQ(44, text.cells[1].top) << "the second row 24 pixels lower";
    const GalleryGridLayout g = ComputeGalleryGrid(RECT{10, 20, 260, 150}, 60, false);
    EXPECT_EQ(70, g.cells[1].left) << "column by column within a row";
    EXPECT_EQ(80, g.cells[4].top) << "then the next row";
    EXPECT_EQ(10 + 4 * 60, g.gridRect.right);
    EXPECT_EQ(20 + 3 * 60, g.gridRect.bottom);
}

TEST(GalleryGridLayoutTest, LastTopCaptionFontAndPictureSize)
{
    EXPECT_EQ(22, GalleryLastTop(30, 8));
    EXPECT_EQ(0, GalleryLastTop(5, 8)) << "fewer items than a page";
    for (auto c : {std::pair<int, int>{24, 10}, {60, 10}, {120, 13}, {200, 15}})
        EXPECT_EQ(c.second, GalleryCaptionFontHeight(c.first)) << "row " << c.first;

    const struct
    {
        int w, h, boxW, boxH, drawnW, drawnH;
    } sizes[] = {
        {40, 30, 58, 45, 40, 30},     // smaller: its own size
        {1920, 1080, 58, 45, 57, 32}, // shrunk by the width: 29 per mille
        {300, 600, 58, 45, 22, 45},   // shrunk by the height: 75 per mille
        {0, 0, 58, 45, 1, 1},         // a size of 0 counts as 1
    };
    for (const auto& s : sizes)
    {
        const SIZE drawn = GalleryPictureSize(s.w, s.h, s.boxW, s.boxH);
        EXPECT_EQ(s.drawnW, drawn.cx) << s.w << "x" << s.h;
        EXPECT_EQ(s.drawnH, drawn.cy) << s.w << "x" << s.h;
    }
}

TEST(GalleryGridLayoutTest, CaptionsLoseWholeCharactersUntilTheyFitOrAreShort)
{
    HDC dc = CreateCompatibleDC(NULL);
    HFONT font = CreateFontA(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "ＭＳ ゴシック");
    HGDIOBJ old = SelectObject(dc, font);
    auto width = [dc](const CString& s) {
        SIZE e = {0, 0};
        GetTextExtentPoint32A(dc, s, s.GetLength(), &e);
        return (int)e.cx;
    };
    const CString longName = "a_rather_long_picture_name";
    CString shortened = ShortenGalleryCaption(dc, longName, 80);
    EXPECT_LT(width(shortened), 80);
    EXPECT_GE(width(shortened + longName[shortened.GetLength()]), 80) << "no more is cut than needed";
    EXPECT_EQ(0, longName.Find(shortened));

    EXPECT_EQ(CString("abc"), ShortenGalleryCaption(dc, "abc", 200)) << "a caption that fits stays";
    const CString tooWide = ShortenGalleryCaption(dc, "WWWWWWWWWWWW", 10);
    EXPECT_EQ(7, tooWide.GetLength()) << "the cutting stops below 8 bytes, too wide or not";

    // Japanese captions lose a whole character, never one byte of it.
    const CString japanese = "あいうえおかきくけこ";
    const CString cut = ShortenGalleryCaption(dc, japanese, 40);
    EXPECT_EQ(0, cut.GetLength() % 2);
    EXPECT_EQ(0, japanese.Find(cut));
    SelectObject(dc, old);
    DeleteObject(font);
    DeleteDC(dc);
}

TEST(SidePanelPlacementTest, TheStoredPlaceIsKeptInTheAreaAndNotBelowTheTemplate)
{
    const RECT area = {100, 50, 1100, 850};
    const SIZE minimum = {240, 400};
    const struct
    {
        int x, y, w, h;
        RECT placed;
        const char* what;
    } cases[] = {
        {150, 60, 300, 500, {150, 60, 450, 560}, "inside: kept as stored"},
        {150, 60, 100, 100, {150, 60, 390, 460}, "too small: the template's size"},
        {1000, 700, 300, 500, {800, 350, 1100, 850}, "past the right and bottom: moved back"},
        {0, 0, 300, 500, {100, 50, 400, 550}, "above and left of the area: moved in"},
        {0, 0, 1300, 1000, {100, 50, 1400, 1050}, "larger than the area: its top left corner"},
    };
    for (const auto& c : cases)
    {
        const RECT r = PlaceSidePanel(c.x, c.y, c.w, c.h, minimum, area);
        EXPECT_EQ(c.placed.left, r.left) << c.what;
        EXPECT_EQ(c.placed.top, r.top) << c.what;
        EXPECT_EQ(c.placed.right, r.right) << c.what;
        EXPECT_EQ(c.placed.bottom, r.bottom) << c.what;
    }
}

TEST(SidePanelPlacementTest, GoingUpStopsAtTheBaseFolder)
{
    EXPECT_EQ(CString("C:\\base\\a"), SideFolderUp("C:\\base\\a\\b", "C:\\base"));
    EXPECT_EQ(CString("C:\\base"), SideFolderUp("C:\\base\\a", "C:\\base"));
    EXPECT_EQ(CString("C:\\base"), SideFolderUp("C:\\base", "C:\\base")) << "at the base it stays there";
    EXPECT_EQ(CString("C:\\base\\a"), SideFolderUp("C:\\base\\a\\b\\", "C:\\base"))
        << "a trailing backslash is not the cut";
}

// ---- the panel ----------------------------------------------------------------------

struct SideBoard : NullBoardWindow
{
    CallLog calls;
    HWND GetBoardWindow() override { return NULL; }
    int SendAnnCommand(int command, int, int) override
    {
        calls.Add("command %d", command);
        return 0;
    }
    void DeselectAllInWindow(int page) override { calls.Add("deselect %d", page); }
};

struct SideToolbar : NullToolbarWindow
{
    CallLog calls;
    int PressButtonByName(const char* keyword) override
    {
        calls.Add("press %s", keyword);
        return 1;
    }
    CString GetPressedButtonName() override { return ""; }
};

class SideDlgTest : public ::testing::Test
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

    // The panel made, opened and shown at a known place and size.
    void Open(int width = 300, int height = 600)
    {
        IniWriteInt("SideDlg", "PosX", 20);
        IniWriteInt("SideDlg", "PosY", 20);
        IniWriteInt("SideDlg", "PosW", width);
        IniWriteInt("SideDlg", "PosH", height);
        ASSERT_TRUE(m_panel.CreateHidden());
        EXPECT_FALSE(IsWindowVisible(m_panel.GetSafeHwnd())) << "made hidden";
        SetGalleryOpen(true);
        m_panel.RaiseTopmost(true);
        ASSERT_TRUE(IsWindowVisible(m_panel.GetSafeHwnd()));
    }
    // The tab's content loaded by its timer.
    bool Loaded()
    {
        return PumpMessagesUntil([&] { return m_panel.GetDrawState() == 2 || IsWindowVisible(Label()); }, 60000);
    }
    HWND Label() { return GetDlgItem(m_panel.GetSafeHwnd(), IDC_SIDE_MESSAGE); }
    std::string LabelText()
    {
        char text[128] = "";
        GetWindowTextA(Label(), text, sizeof text);
        return text;
    }
    bool ScrollBarShown() { return IsWindowVisible(GetDlgItem(m_panel.GetSafeHwnd(), IDC_SIDE_SCROLL)) != FALSE; }
    COLORREF PixelAt(int x, int y)
    {
        HDC dc = GetDC(m_panel.GetSafeHwnd());
        const COLORREF c = GetPixel(dc, x, y);
        ReleaseDC(m_panel.GetSafeHwnd(), dc);
        return c;
    }
    void Pictures(const CString& folder, int count, const wchar_t* mime = L"image/png")
    {
        CreateDirectoryA(folder, NULL);
        for (int i = 0; i < count; ++i)
        {
            CString path;
            path.Format("%s\\pic%02d.png", (const char*)folder, i);
            ASSERT_TRUE(WriteFixturePicture(path, 80, 60, RGB(200, 40 + i * 5, 40), mime));
        }
    }
    // A folder of pictures as the first picture tab's stored folder, at the
    // cell size given.
    CString PictureTab(const char* name, int count, int cellSize)
    {
        const CString folder = m_tmp / name;
        Pictures(folder, count);
        Thumb("DirListBase1", folder);
        Thumb("DirList1", folder);
        IniWriteInt("SideDlg", "PictSize 0", cellSize);
        return folder;
    }
    void Lines(const CString& path, const char* text) { TempFolder::WriteFile(path, text); }
    void Thumb(const char* key, const CString& value) { IniWriteString("Thumb", key, value); }
    void Click(int id)
    {
        SendMessageA(m_panel.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                     (LPARAM)GetDlgItem(m_panel.GetSafeHwnd(), id));
    }
    void ChooseListEntry(int index)
    {
        HWND list = GetDlgItem(m_panel.GetSafeHwnd(), IDC_SIDE_LIST);
        SendMessageA(list, LB_SETCURSEL, index, 0);
        SendMessageA(m_panel.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDC_SIDE_LIST, LBN_SELCHANGE), (LPARAM)list);
    }
    std::string ListText(int index)
    {
        char text[MAX_PATH] = "";
        SendDlgItemMessageA(m_panel.GetSafeHwnd(), IDC_SIDE_LIST, LB_GETTEXT, index, (LPARAM)text);
        return text;
    }

    KeptSettingsFile m_settings;
    BoardStateGuard m_state;
    Registered<SideBoard> m_board;
    Registered<SideToolbar> m_toolbar;
    TempFolder m_tmp;
    CSideDlg m_panel;
};

TEST_F(SideDlgTest, SettingsAreReadWithTheirClampsAndWrittenWhenDestroyed)
{
    IniWriteInt("SideDlg", "Menu", 9);
    IniWriteInt("SideDlg", "PictSize 0", 30);
    IniWriteInt("SideDlg", "PictSize 1", 300);
    IniWriteInt("SideDlg", "ListType 0", 7);
    IniWriteInt("SideDlg", "ListType 1", 0);
    IniWriteInt("SideDlg", "PasteSize 2", 0);
    IniWriteInt("SideDlg", "DirListH 3", 20);
    IniWriteInt("SideDlg", "PasteBack", 4);
    ASSERT_TRUE(m_panel.CreateHidden());
    const SidePanelSettings& s = m_panel.Settings();
    EXPECT_EQ(0, m_panel.GetTab()) << "a tab of 9 reads as 0";
    EXPECT_EQ(50, s.cellSize[0]) << "30 reads as 50";
    EXPECT_EQ(200, s.cellSize[1]) << "300 reads as 200";
    EXPECT_EQ(60, s.cellSize[3]) << "the default";
    EXPECT_EQ(120, s.cellSize[5]);
    EXPECT_EQ(1, s.listType[0]) << "a list type of 7 reads as 1";
    EXPECT_EQ(0, s.listType[1]);
    EXPECT_EQ(0, s.pasteSize[2]) << "no clamp: actual size";
    EXPECT_EQ(4, s.pasteBack);

    m_panel.DestroyWindow();
    EXPECT_EQ(0, IniGetInt("SideDlg", "Menu", -1));
    EXPECT_EQ(50, IniGetInt("SideDlg", "PictSize 0", -1));
    EXPECT_EQ(200, IniGetInt("SideDlg", "PictSize 1", -1));
    EXPECT_EQ(1, IniGetInt("SideDlg", "ListType 0", -1));
    EXPECT_EQ(120, IniGetInt("SideDlg", "PictSize 5", -1));
    EXPECT_EQ(4, IniGetInt("SideDlg", "PasteBack", -1));
    EXPECT_EQ(0, IniGetInt("SideDlg", "MimiPict", -1));
    EXPECT_NE(-1, IniGetInt("SideDlg", "PosW", -1));
}

TEST_F(SideDlgTest, ThePanelOpensAtTheOuterSizeItWasClosedAt)
{
    Open(320, 640);
    HWND panel = m_panel.GetSafeHwnd();
    SetWindowPos(panel, NULL, 60, 40, 333, 611, SWP_NOZORDER | SWP_NOACTIVATE);
    RECT before;
    GetWindowRect(panel, &before);
    m_panel.DestroyWindow();
    for (int run = 0; run < 2; ++run)
    {
        ASSERT_TRUE(m_panel.CreateHidden());
        RECT after;
        GetWindowRect(m_panel.GetSafeHwnd(), &after);
        EXPECT_EQ(before.left, after.left) << "run " << run;
        EXPECT_EQ(before.top, after.top) << "run " << run;
        EXPECT_EQ(before.right - before.left, after.right - after.left) << "run " << run << ": no creeping";
        EXPECT_EQ(before.bottom - before.top, after.bottom - after.top) << "run " << run;
        m_panel.DestroyWindow();
    }
}

TEST_F(SideDlgTest, PictureTabListsPicturesOrSaysWhyNot)
{
    const CString pictures = m_tmp / "pictures";
    Pictures(pictures, 3);
    Lines(pictures + "\\notes.txt", "not a picture\n");
    CreateDirectoryA(pictures + "\\more", NULL);
    const CString empty = m_tmp / "empty";
    CreateDirectoryA(empty, NULL);
    const CString foldersOnly = m_tmp / "folders";
    CreateDirectoryA(foldersOnly, NULL);
    CreateDirectoryA(foldersOnly + "\\a", NULL);
    Thumb("DirListBase1", pictures);
    Thumb("DirList1", pictures);
    Open();
    ASSERT_TRUE(Loaded());
    ASSERT_EQ(3, m_panel.GetItemCount());
    EXPECT_EQ(CString("pic00.png"), m_panel.GetItem(0));
    EXPECT_EQ(1, m_panel.GetSubFolderCount());
    EXPECT_FALSE(IsWindowVisible(Label()));
    EXPECT_FALSE(ScrollBarShown()) << "everything fits";
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(m_panel.GetSafeHwnd(), IDC_SIDE_LIST))) << "the folder list";
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(m_panel.GetSafeHwnd(), IDC_SIDE_FOLDER_TREE)));
    EXPECT_EQ("more", ListText(0)) << "the base folder's sub-folders";

    // The first cell shows the picture (its darker band) over the button face,
    // once the worker has made it.
    ASSERT_TRUE(PumpMessagesUntil([&] { return m_panel.VisibleCellsWaiting() == 0; }, 120000));
    const RECT cell = m_panel.Grid().cells[0];
    const int boxHeight = m_panel.Grid().rowHeight - m_panel.GetCaptionHeight() - 1;
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), PixelAt(cell.left + 1, cell.top + 1)) << "the picture is centred";
    const COLORREF middle = PixelAt(cell.left + m_panel.Grid().cellWidth / 2, cell.top + 1 + boxHeight / 2);
    EXPECT_EQ(100, GetRValue(middle)) << "the band of the first picture";

    EXPECT_FALSE(m_panel.ShowFolder(empty));
    EXPECT_EQ("画像がありません", LabelText());
    EXPECT_TRUE(IsWindowVisible(Label()));
    EXPECT_FALSE(m_panel.ShowFolder(foldersOnly));
    EXPECT_EQ("別フォルダを指定", LabelText());
    EXPECT_FALSE(m_panel.ShowFolder(m_tmp / "missing"));
    EXPECT_EQ("画像がありません", LabelText());

    // Closed, the panel lists nothing.
    SendMessageA(m_panel.GetSafeHwnd(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindowVisible(m_panel.GetSafeHwnd()));
    EXPECT_FALSE(IsGalleryOpen());
    EXPECT_FALSE(m_panel.ShowFolder(pictures));
    EXPECT_EQ(1, m_toolbar.calls.Count("press Select")) << "no tool pressed: Select";
}

TEST_F(SideDlgTest, TheSecondPictureTabShowsItsFavouritesOrTheFolderTree)
{
    const CString first = m_tmp / "first", second = m_tmp / "second";
    Pictures(first, 2);
    Pictures(second, 3);
    const CString favourites = GetDataFolderPath("SideFavouritesTest.DAT");
    TempFolder::WriteFile(favourites,
                          std::string("Mine,") + (const char*)first + "\r\nOther," + (const char*)second + "\r\n");
    Thumb("LikeFile2", "SideFavouritesTest.DAT");
    IniWriteInt("Thumb", "SelLikeNo2", 1);
    IniWriteInt("SideDlg", "ListType 1", 2);
    IniWriteInt("SideDlg", "ListType 2", 0);
    IniWriteInt("SideDlg", "Menu", SideTabPicture2);
    Open();
    ASSERT_TRUE(Loaded());
    DeleteFileA(favourites);
    HWND panel = m_panel.GetSafeHwnd();
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(panel, IDC_SIDE_LIST)));
    EXPECT_EQ("Mine", ListText(0));
    EXPECT_EQ("Other", ListText(1));
    EXPECT_EQ(1, (int)SendDlgItemMessageA(panel, IDC_SIDE_LIST, LB_GETCURSEL, 0, 0)) << "the stored favourite";
    EXPECT_EQ(second, m_panel.GetShownFolder());
    EXPECT_EQ(3, m_panel.GetItemCount());
    ChooseListEntry(0);
    EXPECT_EQ(first, m_panel.GetShownFolder());
    EXPECT_EQ(2, m_panel.GetItemCount());

    // The background tab in tree mode shows the folder tree instead.
    Click(IDC_SIDE_TAB_BACKGROUND);
    EXPECT_EQ(0, IniGetInt("Thumb", "SelLikeNo2", -1)) << "the favourite chosen is kept when leaving";
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(panel, IDC_SIDE_FOLDER_TREE)));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(panel, IDC_SIDE_LIST)));
}

TEST_F(SideDlgTest, ShapeAndTextTabsListTemplatesAndLinesInOneColumn)
{
    const CString shapes = m_tmp / "shapes";
    CreateDirectoryA(shapes, NULL);
    ASSERT_TRUE(CopyFileA(GetExeFolderPath("Shape\\01_直線.TXT"), shapes + "\\line.TXT", FALSE))
        << "the factory templates beside the program";
    Lines(shapes + "\\empty.TXT", "nothing here\n");
    const CString texts = m_tmp / "texts";
    CreateDirectoryA(texts, NULL);
    CreateDirectoryA(texts + "\\sub", NULL);
    Lines(texts + "\\praise.txt", "よくできました\nGood!\n");
    Lines(texts + "\\marks.TXT", "○\n");
    Thumb("ShapeListBase", shapes);
    Thumb("ShapeList", shapes);
    Thumb("TextListBase", texts);
    Thumb("TextList", texts);
    IniWriteInt("SideDlg", "Menu", SideTabText);
    IniWriteInt("SideDlg", "ListType 4", 2);
    Open();
    ASSERT_TRUE(Loaded());
    EXPECT_EQ(1, m_panel.Settings().listType[SideTabText]) << "the text tab always uses the folder list";
    ASSERT_EQ(3, m_panel.GetItemCount()) << "the lines of both files, no file name";
    std::vector<std::string> items;
    for (int i = 0; i < m_panel.GetItemCount(); ++i)
        items.push_back((const char*)m_panel.GetItem(i));
    std::sort(items.begin(), items.end());
    EXPECT_EQ((std::vector<std::string>{"Good!", "○", "よくできました"}), items);
    EXPECT_EQ(1, m_panel.Grid().columns);
    EXPECT_EQ(GALLERY_TEXT_ROW_HEIGHT, m_panel.Grid().rowHeight);

    // The folder list shows the text files without their extension; one
    // chosen lists its lines.
    int praise = -1;
    for (int i = 0; i < (int)m_panel.FolderListPaths().size(); ++i)
        if (ListText(i) == "praise")
            praise = i;
    ASSERT_GE(praise, 0);
    ChooseListEntry(praise);
    ASSERT_EQ(2, m_panel.GetItemCount());
    EXPECT_EQ(CString("よくできました"), m_panel.GetItem(0));
    EXPECT_EQ(CString("Good!"), m_panel.GetItem(1));
    EXPECT_EQ(texts + "\\praise.txt", m_panel.GetCurrentFolder());
    EXPECT_EQ(texts + "\\praise.txt", CString(IniGetString("Thumb", "TextList", "")));

    EXPECT_FALSE(m_panel.ShowFolder(m_tmp / "nothing"));
    EXPECT_EQ("文字がありません", LabelText());

    Click(IDC_SIDE_TAB_SHAPE);
    ASSERT_TRUE(PumpMessagesUntil([&] { return m_panel.GetShownFolder() == shapes; }, 60000));
    ASSERT_EQ(1, m_panel.GetItemCount()) << "only the file that holds a template";
    EXPECT_EQ(CString("line.TXT"), m_panel.GetItem(0));
    EXPECT_EQ(m_panel.Settings().cellSize[SideTabShape], m_panel.Grid().cellWidth);
    EXPECT_FALSE(m_panel.ShowFolder(m_tmp / "nothing"));
    EXPECT_EQ("図形がありません", LabelText());
    EXPECT_EQ(1, m_toolbar.calls.Count("press Select")) << "leaving a tab picks the select tool";
}

TEST_F(SideDlgTest, TheFolderListOpensTheBranchAndGoesUpToTheBase)
{
    const CString base = m_tmp / "base";
    CreateDirectoryA(base, NULL);
    CreateDirectoryA(base + "\\a", NULL);
    CreateDirectoryA(base + "\\b", NULL);
    CreateDirectoryA(base + "\\a\\deep", NULL);
    Pictures(base + "\\a\\deep", 2);
    Thumb("DirListBase1", base);
    Thumb("DirList1", base + "\\a\\deep");
    Open();
    ASSERT_TRUE(Loaded());
    EXPECT_EQ(2, m_panel.GetItemCount()) << "the stored folder is listed";
    const std::vector<CString>& paths = m_panel.FolderListPaths();
    ASSERT_EQ(3u, paths.size());
    int deep = -1;
    for (int i = 0; i < 3; ++i)
        if (ListText(i) == "  deep")
            deep = i;
    ASSERT_GE(deep, 1) << "the current folder stands indented below its parent";
    EXPECT_EQ("a", ListText(deep - 1));
    EXPECT_EQ(base + "\\a\\deep", paths[(size_t)deep]);

    ChooseListEntry(deep);
    EXPECT_EQ(base + "\\a", m_panel.GetCurrentFolder()) << "the current folder's entry goes up";
    EXPECT_EQ(0, m_panel.GetItemCount());
    EXPECT_EQ("別フォルダを指定", LabelText());
    for (int i = 0; i < (int)m_panel.FolderListPaths().size(); ++i)
        if (m_panel.FolderListPaths()[(size_t)i] == m_panel.GetCurrentFolder())
            ChooseListEntry(i);
    EXPECT_EQ(base, m_panel.GetCurrentFolder());
    EXPECT_EQ(base, CString(IniGetString("Thumb", "DirList1", "")));
    EXPECT_GE(m_board.calls.Count("deselect"), 2) << "a choice deselects the board's page";

    // Left and entered again, the tab comes back to the stored folder.
    ChooseListEntry(0);
    Click(IDC_SIDE_TAB_PICTURE2);
    Click(IDC_SIDE_TAB_PICTURE1);
    ASSERT_TRUE(PumpMessagesUntil([&] { return m_panel.GetShownFolder() == base + "\\a"; }, 60000));
    EXPECT_EQ(base + "\\a", m_panel.GetCurrentFolder());
}

TEST_F(SideDlgTest, ScrollingStopsAtTheLastPageAndMarksRedrawTheirCells)
{
    PictureTab("many", 30, 60);
    Open(300, 400);
    ASSERT_TRUE(Loaded());
    ASSERT_EQ(30, m_panel.GetItemCount());
    const GalleryGridLayout& g = m_panel.Grid();
    ASSERT_GT(g.pageSize, 0);
    ASSERT_LT(g.pageSize, 30);
    EXPECT_TRUE(ScrollBarShown());
    EXPECT_EQ(30 - g.pageSize, m_panel.GetLastTop());

    HWND panel = m_panel.GetSafeHwnd();
    HWND bar = GetDlgItem(panel, IDC_SIDE_SCROLL);
    SendMessageA(panel, WM_VSCROLL, SB_LINEDOWN, (LPARAM)bar);
    EXPECT_EQ(g.columns, m_panel.GetScrollTop()) << "a line is a row of cells";
    SendMessageA(panel, WM_VSCROLL, SB_BOTTOM, (LPARAM)bar);
    EXPECT_EQ(m_panel.GetLastTop(), m_panel.GetScrollTop()) << "the bottom shows the last page of items";
    SendMessageA(panel, WM_VSCROLL, SB_PAGEUP, (LPARAM)bar);
    EXPECT_EQ(m_panel.GetLastTop() - g.pageSize, m_panel.GetScrollTop());
    SendMessageA(panel, WM_VSCROLL, SB_TOP, (LPARAM)bar);
    EXPECT_EQ(0, m_panel.GetScrollTop());
    SendMessageA(panel, WM_VSCROLL, SB_LINEUP, (LPARAM)bar);
    EXPECT_EQ(0, m_panel.GetScrollTop()) << "never above the first item";
    // The idle panel makes the pictures off the screen ahead; on a busy
    // machine that may still be under way, and its decodes are no scroll's.
    ASSERT_TRUE(PumpMessagesUntil([&] { return m_panel.GetDecodeCount() >= 30; }, 120000,
                                  "every listed picture decoded once"));
    const int decoded = m_panel.GetDecodeCount();
    SendMessageA(panel, WM_VSCROLL, SB_LINEDOWN, (LPARAM)bar);
    SendMessageA(panel, WM_VSCROLL, SB_LINEUP, (LPARAM)bar);
    EXPECT_LE(m_panel.GetDecodeCount(), decoded + g.columns) << "cells seen before come from the cache";

    // Marking one item and then another: the marked cell is filled.
    const RECT first = g.cells[0], second = g.cells[1];
    m_panel.MarkItem(1);
    EXPECT_EQ(1, m_panel.FirstMarkedItem());
    EXPECT_EQ(RGB(0, 0, 0x80), PixelAt(second.left + 1, second.top + 1));
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), PixelAt(first.left + 1, first.top + 1));
    m_panel.MarkItem(0);
    EXPECT_EQ(0, m_panel.FirstMarkedItem());
    EXPECT_EQ(RGB(0, 0, 0x80), PixelAt(first.left + 1, first.top + 1));
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), PixelAt(second.left + 1, second.top + 1));
    m_panel.MarkItem(-1);
    EXPECT_EQ(-1, m_panel.FirstMarkedItem());
}

TEST_F(SideDlgTest, IdleThePanelMakesTheOtherPicturesAheadAndScrollingDecodesNone)
{
    PictureTab("ahead", 40, 60);
    Open(300, 400);
    ASSERT_TRUE(Loaded());
    ASSERT_EQ(40, m_panel.GetItemCount());
    ASSERT_LT(m_panel.Grid().cellsDrawn, 40);
    EXPECT_TRUE(PumpMessagesUntil([&] { return m_panel.GetDecodeCount() >= 40; }, 120000))
        << "every listed picture decoded once";
    const int decoded = m_panel.GetDecodeCount();
    HWND bar = GetDlgItem(m_panel.GetSafeHwnd(), IDC_SIDE_SCROLL);
    SendMessageA(m_panel.GetSafeHwnd(), WM_VSCROLL, SB_BOTTOM, (LPARAM)bar);
    SendMessageA(m_panel.GetSafeHwnd(), WM_VSCROLL, SB_PAGEUP, (LPARAM)bar);
    PumpMessagesUntil([] { return false; }, 200);
    EXPECT_EQ(decoded, m_panel.GetDecodeCount()) << "no picture decoded twice";
    EXPECT_EQ(40, decoded);
}

TEST_F(SideDlgTest, CellsOnShowFillFirstAndAScrollDropsTheWorkOfCellsScrolledAway)
{
    PictureTab("scrolled", 80, 60);
    Open(300, 400);
    ASSERT_TRUE(Loaded());
    const int shown = m_panel.Grid().cellsDrawn;
    ASSERT_LT(3 * shown, 80);
    // To the bottom at once: the first screen's pictures are not made (but
    // for one under way or done before the scroll), the bottom's are made
    // before any other.
    // Cells of the first screen may have got their pictures while the panel
    // was loading (many of them on a loaded machine): only what comes after
    // the scroll counts. The worker is held over the scroll, and the
    // pictures it finished before are taken first, so that none made before
    // the scroll is counted after it but the one under way.
    m_panel.LimitCellJobsForTest(0);
    PumpMessages();
    const int before = m_panel.GetDecodeCount();
    const size_t filledBefore = m_panel.FilledOrder().size();
    SendMessageA(m_panel.GetSafeHwnd(), WM_VSCROLL, SB_BOTTOM,
                 (LPARAM)GetDlgItem(m_panel.GetSafeHwnd(), IDC_SIDE_SCROLL));
    m_panel.LimitCellJobsForTest(-1);
    const int top = m_panel.GetScrollTop();
    ASSERT_EQ(80 - m_panel.Grid().pageSize, top);
    // One message at a time, and the counts taken when the last cell on show
    // got its picture: from then on the panel makes the other pictures ahead,
    // and a fast worker's next ones could come in the same round of messages.
    bool filledOnShow = m_panel.VisibleCellsWaiting() == 0;
    WaitUntil("the pictures of the cells on show", [&] {
        MSG msg;
        while (!filledOnShow && PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
        {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
            filledOnShow = m_panel.VisibleCellsWaiting() == 0;
        }
        return filledOnShow;
    });
    ASSERT_TRUE(filledOnShow);
    EXPECT_LE(m_panel.GetDecodeCount() - before, (80 - top) + 3);
    const std::vector<int> filled = m_panel.FilledOrder();
    int late = 0;
    for (size_t i = filledBefore; i < filled.size(); ++i)
        late += filled[i] < top ? 1 : 0;
    EXPECT_EQ(0, late) << "cells of the first screen filled after the scroll";
    // The last cell shows its picture.
    const RECT cell = m_panel.Grid().cells[(size_t)(79 - top)];
    const int boxHeight = m_panel.Grid().rowHeight - m_panel.GetCaptionHeight() - 1;
    EXPECT_EQ(100, GetRValue(PixelAt(cell.left + m_panel.Grid().cellWidth / 2, cell.top + 1 + boxHeight / 2)));

    // A row up or down moves the rows on show and paints the one that came
    // into view: the grid looks as drawn whole (compared before any picture
    // comes from the worker).
    const auto line = [&](int code) {
        SendMessageA(m_panel.GetSafeHwnd(), WM_VSCROLL, code,
                     (LPARAM)GetDlgItem(m_panel.GetSafeHwnd(), IDC_SIDE_SCROLL));
    };
    line(SB_LINEUP);
    ASSERT_EQ(top - m_panel.Grid().columns, m_panel.GetScrollTop());
    ASSERT_TRUE(
        PumpMessagesUntil([&] { return m_panel.VisibleCellsWaiting() == 0; }, kStateWaitMs, "the new row's pictures"));
    const auto grid = [&] {
        std::vector<COLORREF> pixels;
        for (const RECT& r : m_panel.Grid().cells)
            for (int y = r.top; y < r.bottom; y += 3)
                for (int x = r.left; x < r.right; x += 5)
                    pixels.push_back(PixelAt(x, y));
        return pixels;
    };
    for (int code : {SB_LINEDOWN, SB_LINEUP})
    {
        line(code);
        const std::vector<COLORREF> shifted = grid();
        m_panel.DrawAllCells();
        EXPECT_TRUE(shifted == grid()) << code;
    }
}

TEST_F(SideDlgTest, SmallCellsOnATallPanelStayWithinTheCellTable)
{
    PictureTab("small", 260, 50);
    Open(700, 1000);
    ASSERT_TRUE(Loaded());
    const GalleryGridLayout& g = m_panel.Grid();
    EXPECT_LE(g.cellsDrawn, GALLERY_MAX_CELLS);
    EXPECT_EQ((size_t)g.cellsDrawn, g.cells.size());
    EXPECT_EQ(260 - g.pageSize, m_panel.GetLastTop()) << "the page size follows the cut grid";
    SendMessageA(m_panel.GetSafeHwnd(), WM_VSCROLL, SB_BOTTOM,
                 (LPARAM)GetDlgItem(m_panel.GetSafeHwnd(), IDC_SIDE_SCROLL));
    EXPECT_EQ(m_panel.GetLastTop(), m_panel.GetScrollTop());
    HDC dc = CreateCompatibleDC(NULL);
    EXPECT_FALSE(m_panel.PaintCell(dc, GALLERY_MAX_CELLS)) << "no cell past the table";
    DeleteDC(dc);
}

TEST_F(SideDlgTest, TheCaptionFontFollowsTheCellSize)
{
    PictureTab("captions", 1, 60);
    for (auto c : {std::pair<int, int>{60, 10}, {120, 13}, {200, 15}})
    {
        IniWriteInt("SideDlg", "PictSize 0", c.first);
        Open(400, 600);
        ASSERT_TRUE(Loaded());
        LOGFONTA font = {};
        GetObjectA(m_panel.GetCaptionFont(), sizeof font, &font);
        EXPECT_EQ(c.second, -font.lfHeight) << "cells of " << c.first;
        EXPECT_STREQ("ＭＳ ゴシック", font.lfFaceName);
        EXPECT_GT(m_panel.GetCaptionHeight(), 0);
        m_panel.DestroyWindow();
        SetGalleryOpen(false);
    }
}

TEST_F(SideDlgTest, EscDoesNotCloseThePanel)
{
    Open();
    HWND panel = m_panel.GetSafeHwnd();
    MSG esc = {GetDlgItem(panel, IDC_SIDE_LIST), WM_KEYDOWN, VK_ESCAPE, 0, 0, {0, 0}};
    EXPECT_TRUE(m_panel.PreTranslateMessage(&esc)) << "swallowed";
    SendMessageA(panel, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(IsWindowVisible(panel));
    EXPECT_TRUE(IsGalleryOpen());
}

TEST_F(SideDlgTest, OffTheWhiteboardTheBackgroundAndPageTabsAreDisabled)
{
    IniWriteInt("SideDlg", "Menu", SideTabBackground);
    Open();
    HWND panel = m_panel.GetSafeHwnd();
    EXPECT_EQ(SideTabBackground, m_panel.GetTab());
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(panel, IDC_SIDE_TAB_BACKGROUND)));
    ShowWindow(panel, SW_HIDE);
    SetBoardMode(TransBoard);
    m_panel.RaiseTopmost(true);
    EXPECT_EQ(SideTabPicture1, m_panel.GetTab()) << "the background tab is left for the first";
    EXPECT_EQ(BST_CHECKED, SendDlgItemMessageA(panel, IDC_SIDE_TAB_PICTURE1, BM_GETCHECK, 0, 0));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(panel, IDC_SIDE_TAB_BACKGROUND)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(panel, IDC_SIDE_TAB_PAGES)));
    ShowWindow(panel, SW_HIDE);
    SetBoardMode(WhiteBoard);
    m_panel.RaiseTopmost(true);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(panel, IDC_SIDE_TAB_PAGES)));
    // Raised without refresh, or when already shown, nothing changes.
    ShowWindow(panel, SW_HIDE);
    SetGalleryOpen(false);
    m_panel.RaiseTopmost(true);
    EXPECT_FALSE(IsWindowVisible(panel)) << "not open: not shown";
}

TEST_F(SideDlgTest, TheSplitterKeepsTheChooserBetween50And500Pixels)
{
    Open(300, 800);
    ASSERT_TRUE(Loaded());
    HWND panel = m_panel.GetSafeHwnd();
    const RECT band = m_panel.GetSplitterBand();
    ASSERT_GT(band.bottom, band.top);
    EXPECT_EQ(20, band.bottom - band.top);
    const int x = band.left + 20, y = (band.top + band.bottom) / 2;
    SendMessageA(panel, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    EXPECT_EQ(10, m_panel.GetPressState());
    SendMessageA(panel, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, 790));
    SendMessageA(panel, WM_LBUTTONUP, 0, MAKELPARAM(x, 790));
    EXPECT_EQ(-1, m_panel.GetPressState());
    RECT list;
    GetWindowRect(GetDlgItem(panel, IDC_SIDE_LIST), &list);
    EXPECT_EQ(500, list.bottom - list.top) << "at most 500";

    const RECT lower = m_panel.GetSplitterBand();
    SendMessageA(panel, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, (lower.top + lower.bottom) / 2));
    SendMessageA(panel, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, 0));
    SendMessageA(panel, WM_LBUTTONUP, 0, MAKELPARAM(x, 0));
    GetWindowRect(GetDlgItem(panel, IDC_SIDE_LIST), &list);
    EXPECT_EQ(50, list.bottom - list.top) << "at least 50";
    m_panel.DestroyWindow();
    EXPECT_EQ(50, IniGetInt("SideDlg", "DirListH 0", -1)) << "the height is kept";

    // A press outside the band starts nothing.
    Open(300, 800);
    SendMessageA(m_panel.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, 790));
    EXPECT_EQ(-1, m_panel.GetPressState());
}

} // namespace
