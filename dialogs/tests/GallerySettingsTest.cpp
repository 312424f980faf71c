// The gallery's settings dialog, its tree and the tool windows kept per board
// mode, on the program's main dialog with its real board, page model and
// gallery panel: the controls the dialog shows per tab and the values it
// applies, stores and snaps to; the folder buttons and the favourites
// editor; the tree's folder icons; the windows hidden and brought back as
// the board mode changes, in mouse mode and on closing; the property dialogs
// and the tool bar beside the gallery in use.
#include "BoardFixture.h"

#include "BoardMessages.h"
#include "CanvasImagePage.h"
#include "CanvasInfoPage.h"
#include "FigureRecord.h"
#include "FigureRecords.h"
#include "InkPropDlg.h"
#include "MenuBtn.h"
#include "OfficeWindows.h"
#include "PageRecord.h"
#include "PathHelpers.h"
#include "SetSideDlg.h"
#include "ShapePropDlg.h"
#include "SideDlg.h"
#include "TextPropDlg.h"
#include "ThumbDlg.h"
#include "ToolWindows.h"

#include <string>
#include <vector>

namespace {

// The settings dialog with the folder browser and the favourites editor
// answered by the test.
class AnsweredSettings : public CSetSideDlg
{
public:
    explicit AnsweredSettings(CSideDlg* panel) : CSetSideDlg(panel) {}

    CString folderAnswer;
    bool folderChosen = false;
    std::vector<std::string> runs;
    // Written as the favourites file while the editor "runs", as the user's edit.
    CString favouritesFile, favouritesText;

protected:
    bool BrowseFolder(CString& folder) override
    {
        runs.push_back(std::string("browse from ") + (const char*)folder);
        if (folderChosen)
            folder = folderAnswer;
        return folderChosen;
    }
    void RunFavouritesEditor(CThumbDlg& picker) override
    {
        runs.push_back(std::string("favourites ") + (picker.m_bFavouritesOnly ? "only " : "all ") +
                       std::to_string(picker.m_nPurpose) + " " +
                       (picker.m_strBackgroundFolder.IsEmpty() ? "pictures" : "backgrounds"));
        if (!favouritesFile.IsEmpty())
            TempFolder::WriteFile(favouritesFile, (const char*)favouritesText);
    }
};

class GallerySettingsTest : public BoardTest
{
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        ForgetToolWindowRecord();
        gstrErrorLogPath = log_ / "Vextrum.LOG";
    }
    void TearDown() override
    {
        if (m_own != nullptr)
        {
            m_own->DestroyWindow();
            delete m_own;
            m_own = nullptr;
        }
        BoardTest::TearDown();
        SetGalleryOpen(false);
        ForgetToolWindowRecord();
    }

    // The program on the whiteboard with its gallery open, the first picture
    // tab listing a folder of the test's own.
    void StartWithGallery(std::vector<std::pair<std::string, std::string>> extra = {})
    {
        m_folder = pictures_.Path();
        Settings({{"Mode.Transboard", "0"},
                  {"Thumb.DirListBase1", (const char*)m_folder},
                  {"Thumb.DirList1", (const char*)m_folder},
                  {"SideDlg.Menu", "0"},
                  {"SideDlg.ListType 0", "1"},
                  {"SideDlg.ListType 1", "1"},
                  {"SideDlg.ListType 2", "1"},
                  {"SideDlg.MimiPict", "0"}});
        Settings(extra);
        StartMainDialog();
        ASSERT_EQ(WhiteBoard, GetBoardMode());
        ASSERT_NE(nullptr, Panel());
        SetGalleryOpen(true);
        Panel()->RaiseTopmost(true);
        ASSERT_TRUE(IsWindowVisible(Panel()->GetSafeHwnd()));
    }
    CSideDlg* Panel() { return dlg_->m_pSideDlg; }
    CSetSideDlg* PanelSettings() { return Panel()->GetSettingsDialog(); }
    HWND SettingsWindow() { return PanelSettings()->GetSafeHwnd(); }
    void ClickPanel(int id)
    {
        HWND panel = Panel()->GetSafeHwnd();
        SendMessageA(panel, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(panel, id));
    }
    // The panel's "設定" button: the settings dialog shown beside the panel.
    void OpenSettings()
    {
        ClickPanel(IDC_SIDE_SETTINGS);
        ASSERT_TRUE(PanelSettings()->IsOpen());
    }
    // An own settings dialog for the panel, shown beside it.
    AnsweredSettings& OwnSettings()
    {
        m_own = new AnsweredSettings(Panel());
        RECT r;
        GetWindowRect(Panel()->GetSafeHwnd(), &r);
        m_own->ShowAt(r.right + 10, r.top, 0);
        return *m_own;
    }
    static bool Shown(HWND dialog, int id) { return IsWindowVisible(GetDlgItem(dialog, id)) != FALSE; }
    static std::string Text(HWND dialog, int id)
    {
        char text[128] = "";
        GetDlgItemTextA(dialog, id, text, sizeof text);
        return text;
    }
    static std::string Selected(HWND dialog, int id)
    {
        HWND combo = GetDlgItem(dialog, id);
        const int index = (int)SendMessageA(combo, CB_GETCURSEL, 0, 0);
        char text[64] = "";
        if (index >= 0)
            SendMessageA(combo, CB_GETLBTEXT, index, (LPARAM)text);
        return text;
    }
    // A choice in a combo box as the user makes it.
    static void Choose(HWND dialog, int id, const char* item)
    {
        HWND combo = GetDlgItem(dialog, id);
        const int index = (int)SendMessageA(combo, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)item);
        ASSERT_GE(index, 0) << item;
        SendMessageA(combo, CB_SETCURSEL, index, 0);
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), (LPARAM)combo);
    }
    static void Click(HWND dialog, int id)
    {
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(dialog, id));
    }

    TempFolder log_;
    CString m_folder;
    AnsweredSettings* m_own = nullptr;
};

// ---- the settings dialog ---------------------------------------------------------------

TEST(SetSideItemsTest, ItemTextsReadAsNumbersAndValuesSnapToTheirItem)
{
    EXPECT_EQ(0, SetSideItemNumber("元サイズ"));
    EXPECT_EQ(0, SetSideItemNumber("なし"));
    EXPECT_EQ(1000, SetSideItemNumber("1000"));
    const struct
    {
        const char* const* items;
        int count, value, index;
        const char* what;
    } cases[] = {
        {kSetSideCellItems, 16, 120, 7, "a cell size on the list"},
        {kSetSideCellItems, 16, 55, 0, "55 is no item: the first, 50"},
        {kSetSideCellItems, 16, 200, 15, "the last"},
        {kSetSidePasteItems, 15, 0, 0, "actual size"},
        {kSetSidePasteItems, 15, 250, 7, "250"},
        {kSetSidePasteItems, 15, 800, 0, "800 is no item: actual size"},
        {kSetSideGraphItems, 10, 12, 5, "graph paper 12"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.index, SetSideItemOf(c.items, c.count, c.value)) << c.what;
}

TEST_F(GallerySettingsTest, TheDialogShowsTheControlsOfThePanelTab)
{
    StartWithGallery({{"SideDlg.PictSize 0", "55"},
                      {"SideDlg.PasteSize 0", "250"},
                      {"SideDlg.ListType 1", "0"},
                      {"SideDlg.PasteSize 1", "0"},
                      {"SideDlg.PictSize 2", "130"},
                      {"SideDlg.PasteBack", "3"},
                      {"SideDlg.PasteSize 3", "600"},
                      {"SideDlg.PictSize 5", "170"},
                      {"SideDlg.MimiPict", "1"}});
    OpenSettings();
    HWND s = SettingsWindow();
    char caption[64] = "";
    GetWindowTextA(s, caption, sizeof caption);
    EXPECT_STREQ("ギャラリーの設定", caption);
    RECT panel, dialog;
    GetWindowRect(Panel()->GetSafeHwnd(), &panel);
    GetWindowRect(s, &dialog);
    EXPECT_EQ(panel.right + 10, dialog.left) << "beside the panel";
    EXPECT_EQ(panel.top, dialog.top);

    const int ids[] = {IDC_SET_SIDE_CHOOSER,      IDC_SET_SIDE_FOLDER, IDC_SET_SIDE_BASE_FOLDER,
                       IDC_SET_SIDE_CELL,         IDC_SET_SIDE_PASTE,  IDC_SET_SIDE_PASTE_BACK,
                       IDC_SET_SIDE_SMALL_ACTUAL, IDC_SET_SIDE_GRAPH,  IDC_SET_SIDE_STAMP};
    const struct
    {
        int tab;
        const char* shown; // one letter per id above: 1 shown, 0 hidden
        const char* cell;
        const char* paste;
        const char* folderText;
    } cases[] = {
        // The panel opened on the first tab: it comes last, after a switch.
        {SideTabPicture2, "100110100", "60", "元サイズ", ""},
        {SideTabBackground, "111101000", "130", "80％", "フォルダ設定"},
        {SideTabShape, "011110000", "60", "600", "フォルダ設定"},
        {SideTabText, "011000000", "", "", "フォルダ設定"},
        {SideTabPages, "000100000", "170", "", ""},
        {SideTabPicture1, "111110100", "50", "250", "フォルダ設定"},
    };
    for (const auto& c : cases)
    {
        Panel()->SelectTab(c.tab);
        EXPECT_FALSE(IsWindowVisible(s)) << "a tab switch closes the dialog, tab " << c.tab;
        ClickPanel(IDC_SIDE_SETTINGS);
        ASSERT_TRUE(PanelSettings()->IsOpen()) << c.tab;
        for (size_t i = 0; i < sizeof ids / sizeof ids[0]; ++i)
            EXPECT_EQ(c.shown[i] == '1', Shown(s, ids[i])) << "tab " << c.tab << ", control " << ids[i];
        const int paste = c.tab == SideTabBackground ? IDC_SET_SIDE_PASTE_BACK : IDC_SET_SIDE_PASTE;
        EXPECT_EQ(c.cell, Shown(s, IDC_SET_SIDE_CELL) ? Selected(s, IDC_SET_SIDE_CELL) : "") << "tab " << c.tab;
        EXPECT_EQ(c.paste, Shown(s, paste) ? Selected(s, paste) : "") << "tab " << c.tab;
        EXPECT_EQ(c.folderText, Shown(s, IDC_SET_SIDE_FOLDER) ? Text(s, IDC_SET_SIDE_FOLDER) : "") << "tab " << c.tab;
        if (c.tab == SideTabPicture1)
        {
            EXPECT_EQ("リストボックス", Selected(s, IDC_SET_SIDE_CHOOSER));
            EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(s, IDC_SET_SIDE_SMALL_ACTUAL)) << "MimiPict";
        }
        else if (c.tab == SideTabPicture2)
        {
            EXPECT_EQ("フォルダツリー", Selected(s, IDC_SET_SIDE_CHOOSER));
        }
    }
    // The button hides it again, and Esc does not close it.
    ClickPanel(IDC_SIDE_SETTINGS);
    EXPECT_FALSE(IsWindowVisible(s));
    ClickPanel(IDC_SIDE_SETTINGS);
    MSG esc = {GetDlgItem(s, IDC_SET_SIDE_CELL), WM_KEYDOWN, VK_ESCAPE, 0, 0, {0, 0}};
    EXPECT_TRUE(PanelSettings()->PreTranslateMessage(&esc));
    EXPECT_TRUE(PanelSettings()->IsOpen());
    // Closing the panel closes the dialog.
    SendMessageA(Panel()->GetSafeHwnd(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindowVisible(s));
    EXPECT_FALSE(PanelSettings()->IsOpen());
}

TEST_F(GallerySettingsTest, ChangesApplyToThePanelAtOnceAndAreStoredWithIt)
{
    StartWithGallery({{"SideDlg.PasteBack", "1"}});
    OpenSettings();
    HWND s = SettingsWindow();
    const SidePanelSettings& v = Panel()->Settings();

    Choose(s, IDC_SET_SIDE_CELL, "90");
    EXPECT_EQ(90, v.cellSize[0]);
    EXPECT_TRUE(PumpMessagesUntil([&] { return Panel()->Grid().cellWidth == 90; }, 60000))
        << "the grid is laid out again at the new size";
    Choose(s, IDC_SET_SIDE_PASTE, "元サイズ");
    EXPECT_EQ(0, v.pasteSize[0]);
    Choose(s, IDC_SET_SIDE_PASTE, "1000");
    EXPECT_EQ(1000, v.pasteSize[0]);
    Click(s, IDC_SET_SIDE_SMALL_ACTUAL);
    EXPECT_EQ(0, v.smallAtActualSize) << "the click is read from the box, which was clear";
    CheckDlgButton(s, IDC_SET_SIDE_SMALL_ACTUAL, BST_CHECKED);
    Click(s, IDC_SET_SIDE_SMALL_ACTUAL);
    EXPECT_EQ(1, v.smallAtActualSize);

    // The chooser kind: the tree hides the folder buttons, the list shows them.
    Choose(s, IDC_SET_SIDE_CHOOSER, "フォルダツリー");
    EXPECT_EQ(SideListTree, v.listType[0]);
    EXPECT_FALSE(Shown(s, IDC_SET_SIDE_FOLDER));
    EXPECT_FALSE(Shown(s, IDC_SET_SIDE_BASE_FOLDER));
    EXPECT_TRUE(Shown(Panel()->GetSafeHwnd(), IDC_SIDE_FOLDER_TREE)) << "the panel shows its tree";
    Choose(s, IDC_SET_SIDE_CHOOSER, "リストボックス");
    EXPECT_EQ(SideListFolders, v.listType[0]);
    EXPECT_TRUE(Shown(s, IDC_SET_SIDE_FOLDER));
    EXPECT_EQ("フォルダ設定", Text(s, IDC_SET_SIDE_FOLDER));
    EXPECT_TRUE(Shown(Panel()->GetSafeHwnd(), IDC_SIDE_LIST));

    Panel()->SelectTab(SideTabBackground);
    ClickPanel(IDC_SIDE_SETTINGS);
    Choose(s, IDC_SET_SIDE_PASTE_BACK, "60％");
    EXPECT_EQ(5, v.pasteBack);

    // The graph paper's box is never shown, but its choice works.
    SendDlgItemMessageA(s, IDC_SET_SIDE_GRAPH, CB_SETCURSEL, 5, 0);
    SendMessageA(s, WM_COMMAND, MAKEWPARAM(IDC_SET_SIDE_GRAPH, CBN_SELCHANGE),
                 (LPARAM)GetDlgItem(s, IDC_SET_SIDE_GRAPH));
    EXPECT_EQ(12, GetGraphPaperSpacing());
    SetGraphPaperSpacing(0);

    StopMainDialog();
    EXPECT_EQ(90, IniGetInt("SideDlg", "PictSize 0", -1));
    EXPECT_EQ(1000, IniGetInt("SideDlg", "PasteSize 0", -1));
    EXPECT_EQ(1, IniGetInt("SideDlg", "MimiPict", -1));
    EXPECT_EQ(1, IniGetInt("SideDlg", "ListType 0", -1));
    EXPECT_EQ(5, IniGetInt("SideDlg", "PasteBack", -1));
}

TEST_F(GallerySettingsTest, FolderButtonsSetTheBaseFolderOrGoBackToTheTabDefault)
{
    StartWithGallery();
    AnsweredSettings& s = OwnSettings();
    HWND w = s.GetSafeHwnd();
    ASSERT_TRUE(s.IsOpen());
    ASSERT_TRUE(PumpMessagesUntil([&] { return Panel()->GetShownFolder() == m_folder; }, 60000));

    // A cancelled choice changes nothing.
    Click(w, IDC_SET_SIDE_FOLDER);
    ASSERT_EQ(1u, s.runs.size());
    EXPECT_EQ("browse from " + std::string(m_folder), s.runs[0]) << "it starts at the panel's base folder";
    EXPECT_EQ(m_folder, Panel()->GetBaseFolder());

    TempFolder other;
    TempFolder::WriteFile(other / "x.txt", "not a picture");
    s.folderChosen = true;
    s.folderAnswer = other.Path();
    Click(w, IDC_SET_SIDE_FOLDER);
    EXPECT_EQ(CString(other.Path()), Panel()->GetBaseFolder());
    EXPECT_EQ(CString(other.Path()), Panel()->GetShownFolder()) << "listed at once";
    EXPECT_EQ(std::string(other.Path()), (const char*)IniGetStringDefault("Thumb", "DirListBase1", ""));
    EXPECT_EQ(std::string(other.Path()), (const char*)IniGetStringDefault("Thumb", "DirList1", ""));

    Click(w, IDC_SET_SIDE_BASE_FOLDER);
    EXPECT_EQ(GetCommonDataPath("\\Picture"), Panel()->GetBaseFolder());
    EXPECT_EQ(std::string(GetCommonDataPath("\\Picture")),
              (const char*)IniGetStringDefault("Thumb", "DirListBase1", ""));

    // On the shape tab both buttons show, for its folder list.
    Panel()->SelectTab(SideTabShape);
    s.ShowTabControls();
    EXPECT_EQ("フォルダ設定", Text(w, IDC_SET_SIDE_FOLDER));
    Click(w, IDC_SET_SIDE_BASE_FOLDER);
    EXPECT_EQ(GetCommonDataPath("\\Shape"), Panel()->GetBaseFolder());
}

TEST_F(GallerySettingsTest, FavouritesAreEditedForTheTabTheyBelongTo)
{
    const CString name = "GallerySettingsTest.DAT";
    const CString file = GetDataFolderPath(name);
    DeleteFileA(file);
    StartWithGallery({{"SideDlg.ListType 0", "2"},
                      {"SideDlg.ListType 2", "2"},
                      {"Thumb.LikeFile", (const char*)name},
                      {"Thumb.LikeBackFile", (const char*)name}});
    AnsweredSettings& s = OwnSettings();
    HWND w = s.GetSafeHwnd();
    EXPECT_EQ(SideListFavourites, s.GetChooserIndex()) << "kept though the box does not offer it";
    EXPECT_TRUE(Shown(w, IDC_SET_SIDE_FOLDER));
    EXPECT_EQ("お気に入り設定", Text(w, IDC_SET_SIDE_FOLDER));

    s.favouritesFile = file;
    s.favouritesText = CString("Mine,") + m_folder + "\r\n";
    Click(w, IDC_SET_SIDE_FOLDER);
    ASSERT_EQ(1u, s.runs.size());
    EXPECT_EQ("favourites only 370 pictures", s.runs[0]);
    HWND list = GetDlgItem(Panel()->GetSafeHwnd(), IDC_SIDE_LIST);
    ASSERT_EQ(1, (int)SendMessageA(list, LB_GETCOUNT, 0, 0)) << "the panel read the favourites again";
    EXPECT_EQ(m_folder, Panel()->GetShownFolder());

    // The background tab edits the backgrounds' favourites.
    Panel()->SelectTab(SideTabBackground);
    s.ShowTabControls();
    EXPECT_EQ("お気に入り設定", Text(w, IDC_SET_SIDE_FOLDER));
    Click(w, IDC_SET_SIDE_FOLDER);
    ASSERT_EQ(2u, s.runs.size());
    EXPECT_EQ("favourites only 370 backgrounds", s.runs[1]);
    StopMainDialog();
    DeleteFileA(file);
}

// ---- the gallery tree -------------------------------------------------------------------

TEST_F(GallerySettingsTest, TreeItemsShowAnOpenFolderWhileExpanded)
{
    StartWithGallery({{"SideDlg.ListType 0", "3"}});
    CGalleryTreeCtrl& tree = Panel()->GalleryTree();
    ASSERT_TRUE(PumpMessagesUntil([&] { return tree.IsWindowVisible() != FALSE; }, 60000))
        << "list type 3 shows the gallery tree";
    int cx = 0, cy = 0;
    ASSERT_TRUE(tree.Images().GetIconSize(cx, cy));
    EXPECT_EQ(16, cx);
    EXPECT_EQ(16, cy);
    EXPECT_EQ(2, tree.Images().GetImageCount()) << "the closed and the open folder";
    EXPECT_EQ((HIMAGELIST)tree.Images(), (HIMAGELIST)tree.SendMessage(TVM_GETIMAGELIST, TVSIL_NORMAL));

    HTREEITEM top = tree.InsertItem("上", GALLERY_TREE_IMAGE_CLOSED, GALLERY_TREE_IMAGE_CLOSED);
    tree.InsertItem("下", GALLERY_TREE_IMAGE_CLOSED, GALLERY_TREE_IMAGE_CLOSED, top);
    tree.SelectItem(top);
    auto images = [&] {
        int image = -1, selected = -1;
        tree.GetItemImage(top, image, selected);
        return std::make_pair(image, selected);
    };
    RECT text;
    ASSERT_TRUE(tree.GetItemRect(top, &text, TRUE));
    const LPARAM at = MAKELPARAM((text.left + text.right) / 2, (text.top + text.bottom) / 2);
    // Opened by a double click, closed by the left arrow key. The tree
    // waits for the button's release in a loop of its own: it is queued
    // before the press.
    tree.PostMessage(WM_LBUTTONUP, 0, at);
    tree.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    PumpMessages();
    ASSERT_TRUE(tree.GetItemState(top, TVIS_EXPANDED) & TVIS_EXPANDED);
    EXPECT_EQ(std::make_pair(1, 1), images()) << "open folder";
    tree.SendMessage(WM_KEYDOWN, VK_LEFT, 0);
    ASSERT_FALSE(tree.GetItemState(top, TVIS_EXPANDED) & TVIS_EXPANDED);
    EXPECT_EQ(std::make_pair(0, 0), images()) << "closed folder";
    tree.SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_EQ(std::make_pair(1, 1), images()) << "open again";
}

// ---- the tool windows per board mode ------------------------------------------------------

TEST_F(GallerySettingsTest, EachBoardModeBringsBackTheWindowsItLastShowed)
{
    StartWithGallery();
    CTextPropDlg* text = dlg_->m_pTextPropDlg;
    CInkPropDlg* ink = dlg_->m_pInkPropDlg;
    CMenuBtn* menu = dlg_->m_pMenuBtn;
    ASSERT_TRUE(text != NULL && ink != NULL && menu != NULL);
    HWND gallery = Panel()->GetSafeHwnd();
    OpenSettings();
    text->ShowAt(600, 100, 0, 0, SWP_NOSIZE);
    menu->m_bArmed = true;
    menu->ShowWindow(SW_SHOWNA);
    ASSERT_TRUE(IsWindowVisible(text->GetSafeHwnd()));

    auto mode = [](int code) { SendMessageA(ghAnnWnd, WM_COMMAND, MAKEWPARAM(ID_FN_BOARD_MODE, code), 0); };
    mode(TransBoard);
    ASSERT_EQ(TransBoard, GetBoardMode());
    EXPECT_FALSE(IsWindowVisible(gallery)) << "the transparent board showed no gallery yet";
    EXPECT_FALSE(IsGalleryOpen());
    EXPECT_FALSE(IsWindowVisible(text->GetSafeHwnd()));
    EXPECT_FALSE(text->IsOpen());
    EXPECT_FALSE(IsWindowVisible(SettingsWindow()));
    EXPECT_FALSE(IsWindowVisible(menu->GetSafeHwnd()));
    EXPECT_FALSE(menu->m_bArmed) << "the selection menu button is disarmed";

    ink->ShowAt(300, 100, 0, 0, SWP_NOSIZE);
    mode(WhiteBoard);
    ASSERT_EQ(WhiteBoard, GetBoardMode());
    EXPECT_TRUE(IsWindowVisible(gallery)) << "back with its board";
    EXPECT_TRUE(IsGalleryOpen());
    EXPECT_TRUE(IsWindowVisible(text->GetSafeHwnd()));
    EXPECT_TRUE(text->IsOpen());
    EXPECT_FALSE(IsWindowVisible(SettingsWindow())) << "the settings dialog never comes back";
    EXPECT_FALSE(PanelSettings()->IsOpen());
    EXPECT_FALSE(IsWindowVisible(ink->GetSafeHwnd())) << "the ink dialog was the transparent board's";
    EXPECT_FALSE(ink->IsOpen());

    mode(TransBoard);
    EXPECT_TRUE(IsWindowVisible(ink->GetSafeHwnd()));
    EXPECT_TRUE(ink->IsOpen());
    EXPECT_FALSE(IsWindowVisible(gallery));

    // The movie sheet keeps no record: what is shown stays.
    mode(MovieBoard);
    EXPECT_TRUE(IsWindowVisible(ink->GetSafeHwnd()));

    // Closing the program's dialog hides every one with its flag cleared.
    dlg_->HideDialogCompanions();
    EXPECT_FALSE(IsWindowVisible(ink->GetSafeHwnd()));
    EXPECT_FALSE(ink->IsOpen());
    EXPECT_FALSE(IsWindowVisible(gallery));
    EXPECT_FALSE(IsGalleryOpen());
}

// ---- the property dialogs beside the gallery ---------------------------------------------

TEST_F(GallerySettingsTest, PropertyDialogsStayBesideTheirGalleryTabAndGoWithoutTheirObject)
{
    StartWithGallery();
    CTextPropDlg* text = dlg_->m_pTextPropDlg;
    CShapePropDlg* shape = dlg_->m_pShapePropDlg;
    ASSERT_TRUE(text != NULL && shape != NULL);
    HWND gallery = Panel()->GetSafeHwnd();
    const int page = GetPageNumber();
    auto tick = [](CWnd* dialog) { SendMessageA(dialog->GetSafeHwnd(), WM_TIMER, 1, 0); };
    auto shown = [](CWnd* dialog) { return IsWindowVisible(dialog->GetSafeHwnd()) != FALSE; };
    // Figures by their index; the picture as kPicture.
    const int kPicture = 1000;
    int picture = -1;
    auto select = [&](int n) {
        gpPageDataManager->DeselectAll(page);
        if (n == kPicture)
            gpPageDataManager->m_pImages->SelectImage(page, picture);
        else if (n >= 0)
            gpPageDataManager->m_pFigures->SelectFigure(page, n);
    };
    const PageRecord lineRecord = LineRecord(DbsCIDLine, 10, 20, 200, 120, 3, R2_COPYPEN);
    const int line = gpPageDataManager->m_pFigures->AddFigure(page, lineRecord, FigureApplyArgs{});
    const int polyline = AddPolylineFigure(*gpPageDataManager, page, {{300, 300}, {400, 350}});
    const char* words = "abc";
    PageRecord textRecord;
    textRecord.SetTag(FigureTextBox);
    textRecord.SetS16(FIG_TEXT_LEFT, 20);
    textRecord.SetS16(FIG_TEXT_TOP, 400);
    textRecord.SetS16(FIG_TEXT_RIGHT, 220);
    textRecord.SetS16(FIG_TEXT_BOTTOM, 460);
    textRecord.SetS16(FIG_TEXT_FONT_HEIGHT, 24);
    textRecord.SetS32(FIG_TEXT_LENGTH, 4);
    textRecord.SetU32(FIG_TEXT_PAYLOAD_LENGTH, GetPaddedPayloadLength(4));
    textRecord.SetText(FIG_TEXT_FACE, FIG_TEXT_FACE_SIZE, "Arial");
    FigureApplyArgs textArgs;
    textArgs.payload = words;
    textArgs.payloadSize = 4;
    const int textBox = gpPageDataManager->m_pFigures->AddFigure(page, textRecord, textArgs);
    {
        // A blank 40 x 30 picture.
        HGLOBAL dib = GlobalAlloc(GHND, 40 + 120 * 30);
        auto* info = static_cast<BITMAPINFOHEADER*>(GlobalLock(dib));
        info->biSize = 40;
        info->biWidth = 40;
        info->biHeight = 30;
        info->biPlanes = 1;
        info->biBitCount = 24;
        GlobalUnlock(dib);
        PictureSetup setup;
        setup.pictureData = dib;
        setup.left = 500;
        setup.top = 500;
        setup.right = 540;
        setup.bottom = 530;
        setup.placement = PlaceGivenRect;
        picture = gpPageDataManager->m_pImages->AddImage(page, setup);
        GlobalFree(dib);
    }
    ASSERT_TRUE(line >= 0 && polyline >= 0 && textBox >= 0 && picture >= 0);

    // "設定" on the gallery's texts: the text dialog stays with no text box.
    select(-1);
    Panel()->SelectTab(SideTabText);
    ClickPanel(IDC_SIDE_SETTINGS);
    ASSERT_TRUE(shown(text));
    tick(text);
    EXPECT_TRUE(shown(text)) << "beside the gallery's texts";
    // On the gallery's shapes the shape dialog stays with anything selected.
    Panel()->SelectTab(SideTabShape);
    ClickPanel(IDC_SIDE_SETTINGS);
    ASSERT_TRUE(shown(shape));
    for (int n : {-1, polyline})
    {
        select(n);
        tick(shape);
        EXPECT_TRUE(shown(shape)) << "beside the gallery's shapes, figure " << n;
    }

    // Away from the gallery each goes at its tick unless its object is selected.
    ShowWindow(gallery, SW_HIDE);
    const struct
    {
        int selected;
        bool shapeStays, textStays;
    } cases[] = {{-1, false, false},
                 {polyline, false, false},
                 {line, true, false},
                 {textBox, false, true},
                 {kPicture, false, false}};
    for (const auto& c : cases)
    {
        select(c.selected);
        ASSERT_EQ(c.selected >= 0, gpPageDataManager->GetSelectionKind(page, 0) != 0) << "selected " << c.selected;
        shape->ShowAt(600, 100, SWP_NOACTIVATE | SWP_SHOWWINDOW);
        text->ShowAt(600, 400, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
        ASSERT_TRUE(shown(shape) && shown(text));
        tick(shape);
        tick(text);
        EXPECT_EQ(c.shapeStays, shown(shape)) << "selected " << c.selected;
        EXPECT_EQ(c.textStays, shown(text)) << "selected " << c.selected;
    }
}

TEST_F(GallerySettingsTest, TheToolbarIsNotRaisedOverTheGalleryInUse)
{
    StartWithGallery();
    HWND gallery = Panel()->GetSafeHwnd();
    HWND bar = dlg_->m_pTbDlg->GetSafeHwnd();
    ShowWindow(bar, SW_SHOWNA);
    ShowWindow(ghAnnWnd, SW_SHOWNA);
    SetToolType(ToolPen);
    HWND other = CreateWindowExA(0, "STATIC", "other", WS_POPUP | WS_VISIBLE, 0, 0, 20, 20, NULL, NULL, NULL, NULL);
    const struct
    {
        HWND front;
        bool raised;
    } cases[] = {{gallery, false}, {bar, false}, {other, true}};
    for (const auto& c : cases)
    {
        // The window in front active, then the board and the gallery over
        // the tool bar (no message runs in between: the board's own timers
        // raise the tool bar too).
        SetForegroundWindow(c.front);
        ASSERT_TRUE(PumpMessagesUntil([&] { return GetForegroundWindow() == c.front; }, 60000));
        const UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
        SetWindowPos(ghAnnWnd, HWND_TOPMOST, 0, 0, 0, 0, flags);
        SetWindowPos(gallery, HWND_TOPMOST, 0, 0, 0, 0, flags);
        ASSERT_EQ(c.front, GetForegroundWindow());
        ASSERT_LT(GetZOrderRank(gallery), GetZOrderRank(bar));
        ASSERT_LT(GetZOrderRank(ghAnnWnd), GetZOrderRank(bar));
        SendMessageA(bar, WM_TIMER, TIMER_TB_RAISE, 0);
        EXPECT_EQ(c.raised, GetZOrderRank(bar) < GetZOrderRank(gallery)) << (c.front == other ? "other" : "ours");
    }
    DestroyWindow(other);
}

TEST_F(GallerySettingsTest, MouseModeClosesAShownGallery)
{
    StartWithGallery();
    HWND gallery = Panel()->GetSafeHwnd();
    OpenSettings();
    SendMessageA(ghAnnWnd, WM_COMMAND, MAKEWPARAM(ID_FN_MOUSE_MODE, 0), 0);
    EXPECT_FALSE(IsWindowVisible(gallery)) << "hidden with the tool bar's companions";
    EXPECT_TRUE(PumpMessagesUntil([] { return !IsGalleryOpen(); }, 60000)) << "and closed";
    EXPECT_FALSE(PanelSettings()->IsOpen());
}

} // namespace
