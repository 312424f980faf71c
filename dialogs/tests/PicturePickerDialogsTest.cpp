// The picture open dialog, the simple picture dialog and the picture-stamp
// browser from the program's resources, created in-process over fixture
// folders with the board and tool bar roles recording, and the simple
// dialog's pictures going to a recording placer: sizes and scaled children,
// each face's captions, hidden controls and settings, folder navigation, the
// cache against grid size and fine pictures, favourites saved on close, and
// what each picker hands on.
#include "DialogPrompts.h"
#include "DisplaySelection.h"
#include "FixturePictures.h"
#include "ImagingSession.h"
#include "KeptSettingsFile.h"
#include "MessagePump.h"
#include "OwnWindowDriver.h"
#include "PathHelpers.h"
#include "PicturePickerDriver.h"
#include "RoleFakes.h"
#include "SettingsFile.h"
#include "StampGraphicDlg.h"
#include "TempFolder.h"
#include "ThumbDialogIds.h"
#include "ThumbDlg.h"
#include "ThumbSpDlg.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

struct PickerBoard : NullBoardWindow
{
    int entered = 0, left = 0, redraws = 0;
    std::vector<int> deselected, commands;
    void EnterModalDialogState(HWND) override { ++entered; }
    void LeaveModalDialogState() override { ++left; }
    void DeselectAllInWindow(int page) override { deselected.push_back(page); }
    void RedrawBoard(int) override { ++redraws; }
    int SendAnnCommand(int command, int, int) override
    {
        commands.push_back(command);
        return 0;
    }
};

struct PickerToolbar : NullToolbarWindow
{
    std::vector<std::string> pressed;
    HWND GetToolbarWindow() override { return NULL; }
    int PressButtonByName(const char* name) override
    {
        pressed.push_back(name);
        return 2;
    }
};

struct RecordingPlacer : IPicturePlacer
{
    std::vector<std::string> stamps, backgrounds;
    std::vector<POINT> places;
    bool PlaceStamp(const char* path, int x, int y) override
    {
        stamps.push_back(path);
        places.push_back({x, y});
        return true;
    }
    bool PlaceBackground(const char* path) override
    {
        backgrounds.push_back(path);
        return true;
    }
};

bool Shown(const CWnd& dlg, int id)
{
    HWND item = ::GetDlgItem(dlg.m_hWnd, id);
    return item != NULL && (::GetWindowLongPtrA(item, GWL_STYLE) & WS_VISIBLE) != 0;
}

std::string TextOf(HWND window)
{
    char text[256] = "";
    ::GetWindowTextA(window, text, sizeof text);
    return text;
}

std::string ItemText(const CWnd& dlg, int id)
{
    return TextOf(::GetDlgItem(dlg.m_hWnd, id));
}

RECT ClientRectOf(HWND parent, HWND child)
{
    RECT r;
    ::GetWindowRect(child, &r);
    ::MapWindowPoints(NULL, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

std::set<std::string> FilesIn(const char* folder)
{
    std::set<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE find = ::FindFirstFileA(CString(folder) + "\\*.*", &found);
    if (find == INVALID_HANDLE_VALUE)
        return names;
    do
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            names.insert(found.cFileName);
    while (::FindNextFileA(find, &found));
    ::FindClose(find);
    return names;
}

// Creates a picker modeless and shown, waits for its first page to be drawn
// and destroys it at the end.
template <class Dlg> class OpenPicker
{
public:
    explicit OpenPicker(Dlg& dlg) : dlg_(dlg)
    {
        created_ = dlg_.Create(Dlg::IDD, NULL) != FALSE;
        if (created_)
            dlg_.ShowWindow(SW_SHOW);
    }
    ~OpenPicker()
    {
        if (created_ && ::IsWindow(dlg_.m_hWnd))
            dlg_.DestroyWindow();
    }
    bool Listed(int count)
    {
        return created_ && (PumpMessagesUntil(
                               [&] {
                                   return dlg_.Grid().GetPaintState() == 2 && dlg_.Grid().GetCount() == count &&
                                          !dlg_.Grid().IsBusy();
                               },
                               15000) ||
               (ADD_FAILURE() << "paint state " << dlg_.Grid().GetPaintState() << ", " << dlg_.Grid().GetCount()
                              << " listed of " << count << " in " << static_cast<const char*>(dlg_.Grid().GetFolder())
                              << (dlg_.Grid().IsBusy() ? ", busy" : ""),
                false));
    }
    POINT Centre(int cell) const
    {
        const RECT& r = dlg_.Grid().GetCell(cell);
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    void Click(int cell, bool doubleClick = false)
    {
        const POINT p = Centre(cell);
        dlg_.SendMessage(doubleClick ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
        dlg_.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
    }
    void Command(int id, int code = BN_CLICKED)
    {
        dlg_.SendMessage(WM_COMMAND, MAKEWPARAM(id, code), (LPARAM)::GetDlgItem(dlg_.m_hWnd, id));
    }
    std::vector<int> Selected() const
    {
        std::vector<int> selected;
        for (int i = 0; i < dlg_.Grid().GetCount(); ++i)
            if (dlg_.Grid().IsSelected(i))
                selected.push_back(i);
        return selected;
    }

private:
    Dlg& dlg_;
    bool created_ = false;
};

class PicturePickerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ImagingSession::Start();
        EnumerateMonitors();
    }
    static void TearDownTestSuite() { ImagingSession::Stop(); }

    void SetUp() override
    {
        for (const char* folder : {"catalog", "catalogBack"})
            DeleteFilesByPattern(GetDataFolderPath(folder), "*.*");
    }
    // A folder of n fixture pictures pic00.jpg, pic01.jpg, ...
    CString Pictures(const char* name, int n)
    {
        const CString folder = pictures_ / name;
        CreateDirectoryA(folder, NULL);
        for (int i = 0; i < n; ++i)
        {
            CString path;
            path.Format("%s\\pic%02d.jpg", (const char*)folder, i);
            WriteFixturePicture(path, 120, 90, RGB(40, 120, 200));
        }
        return folder;
    }

    KeptSettingsFile settings_;
    TempFolder pictures_;
    Registered<FakePrompts> prompts_;
    Registered<PickerBoard> board_;
    Registered<PickerToolbar> toolbar_;
};

// ---- the picture open dialog -------------------------------------------------------

TEST(ThumbDialogGeometryTest, LargestFourByThreeInsideTheShrunkArea)
{
    struct Case
    {
        RECT area;
        int shrinkX, shrinkY;
        SIZE size;
    };
    const Case cases[] = {
        {{0, 0, 1280, 1024}, 6, 6, {1268, 951}},     // width-bound: 1268 * 3 / 4 = 951
        {{0, 0, 1920, 1080}, 6, 6, {1424, 1068}},    // height-bound: 1068 * 4 / 3 = 1424
        {{1280, 0, 2304, 768}, 6, 6, {1008, 756}},   // a second monitor: 1012 * 3 / 4 = 759 is too tall
        {{0, 0, 1034, 900}, 0, 0, {1034, 776}},      // 775.5 rounds up
        {{0, 0, 1366, 768}, 0, 0, {1024, 768}},
    };
    for (const Case& c : cases)
    {
        const SIZE s = ThumbDialogSize(c.area, c.shrinkX, c.shrinkY);
        EXPECT_EQ(c.size.cx, s.cx) << c.area.right;
        EXPECT_EQ(c.size.cy, s.cy) << c.area.right;
    }
    // Children scale with the window, halves up, below the caption.
    const RECT scaled = ScaleThumbChild({10, 20, 30, 35}, {400, 300}, {1000, 750}, 19);
    EXPECT_EQ(25, scaled.left);   // 10 * 2.5
    EXPECT_EQ(19 + 50, scaled.top);
    EXPECT_EQ(25 + 50, scaled.right);
    EXPECT_EQ(19 + 50 + 38, scaled.bottom); // 15 * 2.5 = 37.5 rounds up
}

TEST_F(PicturePickerTest, OpenDialogFillsTheMonitorAndScalesEveryChild)
{
    // The template's own places, from a plain dialog of the same template.
    HWND plain = ::CreateDialogParamA(
        ::GetModuleHandleA(NULL), MAKEINTRESOURCEA(IDD_THUMB_OPEN), NULL,
        [](HWND, UINT message, WPARAM, LPARAM) -> INT_PTR { return message == WM_INITDIALOG; }, 0);
    ASSERT_NE(nullptr, plain);
    RECT window;
    ::GetWindowRect(plain, &window);
    const SIZE templateSize = {window.right - window.left, window.bottom - window.top};
    std::vector<std::pair<int, RECT>> places;
    for (int id : {IDOK, IDCANCEL, IDC_THUMB_FRAME, IDC_THUMB_FAVOURITES, IDC_THUMB_TREE, IDC_THUMB_GRID_GROUP})
        places.push_back({id, ClientRectOf(plain, ::GetDlgItem(plain, id))});
    ::DestroyWindow(plain);

    IniWriteString("Thumb", "TreePath", Pictures("four", 4));
    CThumbDlg dlg;
    OpenPicker<CThumbDlg> open(dlg);
    ASSERT_TRUE(open.Listed(4));
    RECT rect;
    dlg.GetWindowRect(&rect);
    const SIZE expected = ThumbDialogSize({0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)},
                                          2 * (::GetSystemMetrics(SM_CXEDGE) + ::GetSystemMetrics(SM_CXBORDER)),
                                          2 * (::GetSystemMetrics(SM_CYEDGE) + ::GetSystemMetrics(SM_CYBORDER)));
    EXPECT_EQ(expected.cx, rect.right - rect.left);
    EXPECT_EQ(expected.cy, rect.bottom - rect.top);
    // Centred over the tool bar's monitor (the primary one without a tool bar).
    EXPECT_EQ((::GetSystemMetrics(SM_CXSCREEN) - expected.cx) / 2, rect.left);
    for (const auto& place : places)
    {
        const RECT want = ScaleThumbChild(place.second, templateSize, expected, ::GetSystemMetrics(SM_CYCAPTION));
        const RECT got = ClientRectOf(dlg.m_hWnd, ::GetDlgItem(dlg.m_hWnd, place.first));
        EXPECT_EQ(want.left, got.left) << place.first;
        EXPECT_EQ(want.top, got.top) << place.first;
        EXPECT_EQ(want.right, got.right) << place.first;
        if (place.first != IDC_THUMB_FAVOURITES) // a list box keeps whole lines
        {
            EXPECT_EQ(want.bottom, got.bottom) << place.first;
        }
    }
    // The 4 x 4 grid lies over the scaled frame.
    const RECT frame = ClientRectOf(dlg.m_hWnd, ::GetDlgItem(dlg.m_hWnd, IDC_THUMB_FRAME));
    EXPECT_EQ(frame.left, dlg.Grid().GetCell(0).left);
    EXPECT_EQ((frame.right - frame.left) / 4, dlg.Grid().GetCell(0).right - dlg.Grid().GetCell(0).left);
    EXPECT_EQ(1, board_.entered);
}

// Each face: its caption and group texts, the controls it hides, the keys it
// stores when closed and the fit mode it hands on.
TEST_F(PicturePickerTest, OpenDialogModes)
{
    const CString folder = Pictures("modes", 2);
    struct Case
    {
        const char* name;
        std::function<void(CThumbDlg&)> set;
        const char* caption;
        const char* group;
        std::vector<int> hidden, shown;
        const char* storedKey;   // written on close ("" none of the mode's own)
        const char* unstoredKey; // not written
        int fitMode;             // after OK with the fit box checked
    };
    const std::vector<int> folderControls = {IDC_THUMB_FAV_GROUP, IDC_THUMB_FAVOURITES, IDC_THUMB_FAV_ADD,
                                             IDC_THUMB_DIR_GROUP, IDC_THUMB_VIEW_MODE, IDC_THUMB_DIR_LIST,
                                             IDC_THUMB_TREE};
    const Case cases[] = {
        {"pictures", [](CThumbDlg&) {}, "ファイルを開く", "読み込む画像を選択してください",
         {IDC_THUMB_ROTATE, IDC_THUMB_MAJOR_LIST, IDC_THUMB_MINOR_LABEL},
         {IDOK, IDC_THUMB_MULTIPLE, IDC_THUMB_FIT, IDC_THUMB_FAVOURITES, IDC_THUMB_DIR_LIST},
         "PicXY", "PicXYBack", 1},
        {"backgrounds", [](CThumbDlg& d) { d.m_strBackgroundFolder = "C:\\program\\background\\"; }, "ファイルを開く",
         "読み込む背景画像を選択してください", {IDC_THUMB_MULTIPLE, IDC_THUMB_ROTATE},
         {IDOK, IDC_THUMB_FIT, IDC_THUMB_FAVOURITES}, "PicXYBack", "PicXY", 2},
        {"capture load",
         [](CThumbDlg& d) {
             d.m_bStartFromSetting = TRUE;
             d.m_nPurpose = CThumbDlg::PurposeCaptureLoad;
             d.m_bFixedFolder = TRUE;
         },
         "ファイルを開く", "読み込む画像を選択してください", folderControls, {IDOK, IDC_THUMB_FIT}, "m_cmbDirList",
         "PicXY", 0},
        {"picture stamp",
         [](CThumbDlg& d) {
             d.m_bStartFromSetting = TRUE;
             d.m_nPurpose = CThumbDlg::PurposeStamp;
         },
         "ファイルを開く", "読み込む画像を選択してください", {IDC_THUMB_MULTIPLE, IDC_THUMB_FIT, IDC_THUMB_ROTATE},
         {IDOK, IDC_THUMB_FAVOURITES}, "PicXY", "PicXYBack", 1},
        {"favourites editing",
         [](CThumbDlg& d) {
             d.m_bFavouritesOnly = TRUE;
             d.m_nPurpose = CThumbDlg::PurposeStamp;
         },
         "お気に入りの設定", "読み込む画像を選択してください", {IDOK, IDC_THUMB_MULTIPLE, IDC_THUMB_FIT},
         {IDC_THUMB_TREE, IDC_THUMB_FAVOURITES, IDC_THUMB_FAV_ADD}, "PicXY", "PicXYBack", -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (const char* key : {"TreePath", "TreePathBack", "GraphicsFolder", "StampFolder"})
            IniWriteString("Thumb", key, folder);
        for (const char* key : {"PicXY", "PicXYBack", "m_cmbDirList", "FitImage", "FitImageBack"})
            IniWriteString("Thumb", key, "");
        CThumbDlg dlg;
        c.set(dlg);
        OpenPicker<CThumbDlg> open(dlg);
        ASSERT_TRUE(open.Listed(2));
        EXPECT_EQ(c.caption, TextOf(dlg.m_hWnd));
        EXPECT_EQ(c.group, ItemText(dlg, IDC_THUMB_GRID_GROUP));
        for (int id : c.hidden)
            EXPECT_FALSE(Shown(dlg, id)) << id;
        for (int id : c.shown)
            EXPECT_TRUE(Shown(dlg, id)) << id;
        if (c.fitMode >= 0)
        {
            EXPECT_EQ(c.fitMode == 2 ? "画面サイズに合わせる" : "大きな画像を画面サイズに縮小",
                      ItemText(dlg, IDC_THUMB_FIT));
            dlg.CheckDlgButton(IDC_THUMB_FIT, BST_CHECKED);
            open.Click(1);
            open.Command(IDOK);
            EXPECT_FALSE(dlg.IsWindowVisible());
            EXPECT_EQ(c.fitMode, dlg.m_nFitMode);
            EXPECT_STREQ(folder, dlg.m_strFolder);
            ASSERT_EQ(1, dlg.m_chosenNames.GetSize());
            EXPECT_STREQ("pic01.jpg", dlg.m_chosenNames[0]);
        }
        else
        {
            EXPECT_EQ("閉じる", ItemText(dlg, IDCANCEL));
            open.Command(IDOK); // the hidden OK's Enter key: nothing
            EXPECT_TRUE(dlg.IsWindowVisible());
            open.Command(IDCANCEL);
            EXPECT_FALSE(dlg.IsWindowVisible());
        }
        EXPECT_STRNE("", IniGetString("Thumb", c.storedKey, "")) << c.storedKey;
        EXPECT_STREQ("", IniGetString("Thumb", c.unstoredKey, "")) << c.unstoredKey;
    }
}

// Nothing selected at OK asks first; "キャンセル" keeps the dialog open.
TEST_F(PicturePickerTest, OpenDialogAsksBeforeClosingWithNothingChosen)
{
    IniWriteString("Thumb", "TreePath", Pictures("ask", 2));
    CThumbDlg dlg;
    OpenPicker<CThumbDlg> open(dlg);
    ASSERT_TRUE(open.Listed(2));
    prompts_.messageAnswer = IDCANCEL;
    open.Command(IDOK);
    ASSERT_EQ(1u, prompts_.messages.size());
    EXPECT_EQ("何も選択されていません。\nこのまま終了してもよろしいですか？", prompts_.messages[0]);
    EXPECT_TRUE(dlg.IsWindowVisible());
    prompts_.messageAnswer = IDOK;
    open.Command(IDOK);
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_EQ(0, dlg.m_chosenNames.GetSize());
    // A double click confirms a single choice at once.
    CThumbDlg again;
    OpenPicker<CThumbDlg> reopen(again);
    ASSERT_TRUE(reopen.Listed(2));
    reopen.Click(0, true);
    EXPECT_FALSE(again.IsWindowVisible());
    ASSERT_EQ(1, again.m_chosenNames.GetSize());
    EXPECT_STREQ("pic00.jpg", again.m_chosenNames[0]);
}

TEST_F(PicturePickerTest, FolderListIndentsTheWayDownAndClimbsNoHigherThanItsBase)
{
    const CString base = pictures_ / "base";
    for (const char* folder : {"base", "base\\A", "base\\B", "base\\A\\A1", "base\\A\\A2", "base\\A\\A1\\deep"})
        CreateDirectoryA(pictures_ / folder, NULL);
    auto texts = [](const std::vector<ThumbFolderLine>& lines) {
        std::multiset<std::string> t;
        for (const ThumbFolderLine& l : lines)
            t.insert(static_cast<const char*>(l.text));
        return t;
    };
    EXPECT_EQ((std::multiset<std::string>{"A", "B"}), texts(BuildThumbFolderLines(base, base)));
    const std::vector<ThumbFolderLine> deep = BuildThumbFolderLines(base, base + "\\A\\A1");
    EXPECT_EQ((std::multiset<std::string>{"A", "B", "  A1", "  A2", "    deep"}), texts(deep));
    // Each folder's children come right below it, with their full paths.
    for (size_t i = 0; i < deep.size(); ++i)
        if (deep[i].text == "  A1")
        {
            ASSERT_LT(i + 1, deep.size());
            EXPECT_EQ("    deep", std::string(deep[i + 1].text));
            EXPECT_STREQ(base + "\\A\\A1\\deep", deep[i + 1].path);
        }
    // A folder outside the base shows the base's own lines only.
    EXPECT_EQ(2u, BuildThumbFolderLines(base, pictures_.Path()).size());

    // Clicking the current line climbs one level each time, never above the base.
    CString current = ThumbFolderAfterClick(base + "\\A\\A1", base, base);
    EXPECT_STREQ(base + "\\A\\A1", current);
    current = ThumbFolderAfterClick(current, current, base);
    EXPECT_STREQ(base + "\\A", current);
    current = ThumbFolderAfterClick(current, current, base);
    EXPECT_STREQ(base, current);
    current = ThumbFolderAfterClick(base + "\\B", base + "\\B", base + "\\B");
    EXPECT_STREQ(base + "\\B", current) << "the base itself is the top";

    // In the dialog: a line click lists that folder, rebuilds the list and
    // stores it; a second click on it goes back up.
    Pictures("base\\A\\A2", 3);
    IniWriteString("Thumb", "DirListBase", base);
    IniWriteString("Thumb", "DirList", base);
    IniWriteString("Thumb", "m_cmbDirList", "1");
    IniWriteString("Thumb", "TreePath", Pictures("start", 1));
    CThumbDlg dlg;
    OpenPicker<CThumbDlg> open(dlg);
    ASSERT_TRUE(open.Listed(1));
    EXPECT_TRUE(Shown(dlg, IDC_THUMB_DIR_LIST));
    EXPECT_FALSE(Shown(dlg, IDC_THUMB_TREE));
    auto clickLine = [&](const CString& path) {
        const auto& lines = dlg.GetFolderLines();
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].path == path)
            {
                dlg.SendDlgItemMessage(IDC_THUMB_DIR_LIST, LB_SETCURSEL, i);
                open.Command(IDC_THUMB_DIR_LIST, LBN_SELCHANGE);
                return true;
            }
        return false;
    };
    ASSERT_TRUE(clickLine(base + "\\A"));
    ASSERT_TRUE(clickLine(base + "\\A\\A2"));
    ASSERT_TRUE(open.Listed(3));
    EXPECT_STREQ(base + "\\A\\A2", dlg.Grid().GetFolder());
    EXPECT_STREQ(base + "\\A\\A2", IniGetString("Thumb", "DirList", ""));
    ASSERT_TRUE(clickLine(base + "\\A\\A2"));
    EXPECT_STREQ(base + "\\A", dlg.GetListCurrent());
    ASSERT_TRUE(clickLine(base + "\\A"));
    EXPECT_STREQ(base, dlg.GetListCurrent());
    // The base folder button goes back to the factory pictures.
    open.Command(IDC_THUMB_GO_BASE);
    EXPECT_STREQ(GetCommonDataPath("\\Picture"), dlg.GetListBase());
    EXPECT_STREQ(GetCommonDataPath("\\Picture"), IniGetString("Thumb", "DirListBase", ""));
}

// A new grid size writes the box size and purges the cached BMP, JPG and
// PNG entries of this dialog's cache only; fine pictures use no cache.
TEST_F(PicturePickerTest, GridSizeChangePurgesTheCacheAndFinePicturesWriteNone)
{
    IniWriteString("Thumb", "TreePath", Pictures("cache", 3));
    IniWriteString("Thumb", "BeautifullImage", "0");
    const CString catalog = GetDataFolderPath("catalog");
    const CString catalogBack = GetDataFolderPath("catalogBack");
    CreateFolderTree(catalogBack);
    TempFolder::WriteFile(catalogBack + "\\other.jpg", "x");
    {
        CThumbDlg dlg;
        OpenPicker<CThumbDlg> open(dlg);
        ASSERT_TRUE(open.Listed(3));
        ASSERT_TRUE(PumpMessagesUntil([&] { return FilesIn(catalog).size() == 3; }, 120000));
        TempFolder::WriteFile(catalog + "\\keep.gif", "x");
        std::map<std::string, std::string> cached;
        for (const std::string& name : FilesIn(catalog))
            cached[name] = TempFolder::ReadFile(catalog + "\\" + name.c_str());
        EXPECT_EQ(4, dlg.Grid().GetCellsPerPage() / 4);
        const int oldWidth = dlg.Grid().GetBoxWidth();
        EXPECT_EQ(oldWidth, IniGetIntValue("Thumb", "PicW", 0));

        dlg.SendDlgItemMessage(IDC_THUMB_GRID_SIZE, CB_SETCURSEL, 1); // "3*3"
        open.Command(IDC_THUMB_GRID_SIZE, CBN_SELCHANGE);
        EXPECT_EQ(3, dlg.GetGridSize());
        EXPECT_EQ(9, dlg.Grid().GetCellsPerPage());
        EXPECT_GT(dlg.Grid().GetBoxWidth(), oldWidth);
        EXPECT_EQ(dlg.Grid().GetBoxWidth(), IniGetIntValue("Thumb", "PicW", 0));
        EXPECT_EQ(dlg.Grid().GetBoxHeight(), IniGetIntValue("Thumb", "PicH", 0));
        // The entries of the old size are gone; the dialog's worker may
        // already have cached a picture again at the new size, which is
        // other bytes under the same name.
        const std::set<std::string> after = FilesIn(catalog);
        EXPECT_EQ(1u, after.count("keep.gif"));
        for (const std::string& name : after)
        {
            if (name != "keep.gif" && cached.count(name) > 0)
            {
                EXPECT_NE(cached[name], TempFolder::ReadFile(catalog + "\\" + name.c_str())) << name;
            }
        }
        EXPECT_EQ((std::set<std::string>{"other.jpg"}), FilesIn(catalogBack));
        open.Command(IDCANCEL);
    }
    EXPECT_STREQ("3", IniGetString("Thumb", "PicXY", ""));

    DeleteFilesByPattern(catalog, "*.*");
    IniWriteString("Thumb", "BeautifullImage", "1");
    CThumbDlg fine;
    OpenPicker<CThumbDlg> open(fine);
    ASSERT_TRUE(open.Listed(3));
    EXPECT_NE(0, fine.Grid().GetThumbnailSize(0).cx) << "drawn from the picture file";
    PumpMessagesUntil([] { return false; }, 300);
    EXPECT_TRUE(FilesIn(catalog).empty());
}

// The favourites file is written when the dialog closes: a relative folder
// comes back resolved under the common data folder.
TEST_F(PicturePickerTest, FavouritesAreSavedOnCloseWithTheirFoldersResolved)
{
    const CString folder = Pictures("fav", 2);
    const CString file = GetDataFolderPath("THUMB.DAT");
    const std::string kept = TempFolder::ReadFile(file);
    TempFolder::WriteFile(file, std::string("Mine,") + static_cast<const char*>(folder) + "\r\nFactory,Picture\r\n");
    IniWriteString("Thumb", "SelLikeNo", "0");
    {
        CThumbDlg dlg;
        OpenPicker<CThumbDlg> open(dlg);
        ASSERT_TRUE(open.Listed(2)) << "the stored favourite's folder";
        EXPECT_STREQ(folder, dlg.Grid().GetFolder());
        EXPECT_EQ(0, dlg.Favourites().GetSelection());
        // Choosing the other favourite lists its folder.
        dlg.SendDlgItemMessage(IDC_THUMB_FAVOURITES, LB_SETCURSEL, 1);
        open.Command(IDC_THUMB_FAVOURITES, LBN_SELCHANGE);
        EXPECT_STREQ(GetCommonDataPath("\\Picture"), dlg.Grid().GetFolder());
        open.Command(IDCANCEL);
        EXPECT_STREQ("1", IniGetString("Thumb", "SelLikeNo", ""));
    }
    const std::string saved = TempFolder::ReadFile(file);
    TempFolder::WriteFile(file, kept);
    EXPECT_EQ(std::string("Mine,") + static_cast<const char*>(folder) + "\r\nFactory," +
                  static_cast<const char*>(GetCommonDataPath("\\Picture")) + "\r\n",
              saved);
    EXPECT_EQ(1, board_.left);
}

// ---- the simple picture dialog -------------------------------------------------------

TEST_F(PicturePickerTest, SimpleDialogStampsTheSelectedPicturesInARow)
{
    const CString folder = Pictures("simple", 22);
    IniWriteString("Thumb", "TreePath", folder);
    RecordingPlacer placer;
    CThumbSpDlg dlg;
    dlg.m_nColumns = 5;
    dlg.m_nRows = 4;
    dlg.m_bMultiple = TRUE;
    dlg.m_pPlacer = &placer;
    OpenPicker<CThumbSpDlg> open(dlg);
    ASSERT_TRUE(open.Listed(22));
    EXPECT_EQ("- 1/2 -", ItemText(dlg, IDC_THUMB_PAGE));
    EXPECT_FALSE(Shown(dlg, IDC_THUMB_TREE));
    EXPECT_FALSE(Shown(dlg, IDC_THUMB_FAVOURITES));
    EXPECT_FALSE(Shown(dlg, IDOK));
    EXPECT_TRUE(Shown(dlg, IDC_THUMB_LOAD));
    for (int cell : {4, 1, 7})
        open.Click(cell);
    open.Click(7, true); // a double click does nothing in multiple selection
    EXPECT_EQ((std::vector<int>{1, 4, 7}), open.Selected());

    open.Command(IDC_THUMB_LOAD);
    ASSERT_EQ(3u, placer.stamps.size());
    EXPECT_EQ(std::string(folder) + "\\pic01.jpg", placer.stamps[0]);
    EXPECT_EQ(std::string(folder) + "\\pic07.jpg", placer.stamps[2]);
    const int xs[] = {100, 145, 190};
    for (int k = 0; k < 3; ++k)
    {
        EXPECT_EQ(xs[k], placer.places[(size_t)k].x);
        EXPECT_EQ(200, placer.places[(size_t)k].y);
    }
    EXPECT_EQ(1u, board_.deselected.size());
    EXPECT_TRUE(dlg.IsWindowVisible()) << "the dialog stays open";
    EXPECT_EQ((std::vector<int>{1, 4, 7}), open.Selected());

    // "全選択解除" on page 2 clears every page.
    open.Command(IDC_THUMB_NEXT);
    open.Click(0);
    open.Command(IDC_THUMB_CLEAR);
    EXPECT_TRUE(open.Selected().empty());

    open.Command(IDCANCEL);
    EXPECT_EQ((std::vector<std::string>{"Select"}), toolbar_.pressed);
    EXPECT_EQ((std::vector<int>{334}), board_.commands);
    EXPECT_STREQ(folder, IniGetString("Thumb", "TreePath", ""));
}

TEST_F(PicturePickerTest, SimpleBackgroundDialogLoadsOnTheFirstClickOnly)
{
    const CString folder = Pictures("backs", 3);
    RecordingPlacer placer;
    CThumbSpDlg dlg;
    dlg.m_strBackgroundFolder = folder + "\\";
    dlg.m_bLoadOnClick = TRUE;
    dlg.m_pPlacer = &placer;
    OpenPicker<CThumbSpDlg> open(dlg);
    ASSERT_TRUE(open.Listed(3)) << "starts in the opener's folder while TreePathBack is empty";
    EXPECT_EQ("読み込む背景画像を選択してください", ItemText(dlg, IDC_THUMB_GRID_GROUP));
    EXPECT_FALSE(Shown(dlg, IDC_THUMB_LOAD));
    EXPECT_FALSE(Shown(dlg, IDC_THUMB_CLEAR));
    open.Click(2);
    open.Click(2);
    open.Click(0);
    EXPECT_EQ((std::vector<std::string>{std::string(folder) + "\\pic02.jpg", std::string(folder) + "\\pic00.jpg"}),
              placer.backgrounds);
    EXPECT_EQ(2, board_.redraws);
    EXPECT_TRUE(placer.stamps.empty());
    open.Command(IDCANCEL);
    EXPECT_TRUE(toolbar_.pressed.empty()) << "nothing was stamped";
    EXPECT_STREQ("", IniGetString("Thumb", "SelLikeNoBack", "")) << "Cancel stores the folder only";
    EXPECT_STRNE("", IniGetString("Thumb", "TreePathBack", ""));
}

// ---- the picture-stamp browser -------------------------------------------------------

TEST_F(PicturePickerTest, StampBrowserFacesAndSetUp)
{
    const CString first = Pictures("stampsA", 10);
    const CString second = Pictures("stampsB", 2);
    HDC meta = ::CreateEnhMetaFileA(NULL, second + "\\shape.emf", NULL, NULL);
    ::Rectangle(meta, 0, 0, 40, 30);
    ::DeleteEnhMetaFile(::CloseEnhMetaFile(meta));
    IniWriteString("Stamp", "TreePath", first);
    IniWriteString("Stamp", "SelLikeNo", "");
    const CString favourites = GetDataFolderPath("StampGraphic.DAT");
    const std::string kept = TempFolder::ReadFile(favourites);
    TempFolder::WriteFile(favourites, std::string("Other,") + static_cast<const char*>(second) + "\r\n");

    CStampGraphicDlg dlg;
    OpenPicker<CStampGraphicDlg> open(dlg);
    ASSERT_TRUE(open.Listed(10));
    RECT full;
    dlg.GetWindowRect(&full);
    // The choose face: narrowed to the thumbnails, tree and favourites hidden.
    EXPECT_EQ("絵スタンプの設定", TextOf(dlg.m_hWnd));
    EXPECT_TRUE(Shown(dlg, IDC_THUMB_STAMP_SETUP));
    EXPECT_FALSE(Shown(dlg, IDC_THUMB_TREE));
    EXPECT_FALSE(Shown(dlg, IDC_THUMB_FAVOURITES));
    const RECT group = ClientRectOf(dlg.m_hWnd, ::GetDlgItem(dlg.m_hWnd, IDC_THUMB_GRID_GROUP));
    RECT client;
    dlg.GetClientRect(&client);
    EXPECT_GE(client.right, group.right);
    EXPECT_EQ(ClientRectOf(dlg.m_hWnd, ::GetDlgItem(dlg.m_hWnd, IDC_THUMB_TREE)).left - 2, group.left)
        << "moved left to where the tree begins, less 2";
    EXPECT_EQ(8, dlg.Grid().GetCellsPerPage());
    // A double click selects without closing.
    open.Click(3, true);
    EXPECT_TRUE(dlg.IsWindowVisible());
    EXPECT_EQ((std::vector<int>{3}), open.Selected());

    // The set-up face: full width, tree and favourites; choosing the
    // favourite and OK stores its folder and index and goes back.
    open.Command(IDC_THUMB_STAMP_SETUP);
    EXPECT_EQ("絵スタンプファイルの設定", TextOf(dlg.m_hWnd));
    RECT setUp;
    dlg.GetWindowRect(&setUp);
    EXPECT_EQ(setUp.right - setUp.left,
              full.right - full.left + (group.right - group.left) -
                  2 * (::GetSystemMetrics(SM_CXEDGE) + ::GetSystemMetrics(SM_CXFRAME)))
        << "the narrow face is the full width less the thumbnails' group and two frames";
    EXPECT_TRUE(Shown(dlg, IDC_THUMB_TREE));
    EXPECT_TRUE(Shown(dlg, IDC_THUMB_FAV_ADD));
    EXPECT_FALSE(Shown(dlg, IDC_THUMB_STAMP_SETUP));
    dlg.SendDlgItemMessage(IDC_THUMB_FAVOURITES, LB_SETCURSEL, 0);
    open.Command(IDC_THUMB_FAVOURITES, LBN_SELCHANGE);
    ASSERT_TRUE(open.Listed(2)) << "the metafile is not offered";
    open.Command(IDOK);
    EXPECT_TRUE(dlg.IsWindowVisible());
    EXPECT_EQ(CStampGraphicDlg::ModeChoose, dlg.GetMode());
    EXPECT_STREQ(second, IniGetString("Stamp", "TreePath", ""));
    EXPECT_EQ(0, IniGetIntValue("Stamp", "SelLikeNo", -1));
    ASSERT_TRUE(PumpMessagesUntil([&] { return dlg.Grid().GetFolder() == second && dlg.Grid().GetCount() == 2; },
                                  60000))
        << "the choose face lists the favourite";

    // Cancel in set-up goes back without storing.
    open.Command(IDC_THUMB_STAMP_SETUP);
    IniWriteString("Stamp", "TreePath", first);
    open.Command(IDCANCEL);
    EXPECT_TRUE(dlg.IsWindowVisible());
    EXPECT_EQ(CStampGraphicDlg::ModeChoose, dlg.GetMode());
    EXPECT_STREQ(first, IniGetString("Stamp", "TreePath", ""));

    // OK in the choose face closes with the choice.
    ASSERT_TRUE(open.Listed(2));
    open.Click(1);
    open.Command(IDOK);
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_STREQ(second, dlg.m_strFolder);
    ASSERT_EQ(1, dlg.m_chosenNames.GetSize());
    EXPECT_STREQ("pic01.jpg", dlg.m_chosenNames[0]);
    TempFolder::WriteFile(favourites, kept);
}

// ---- the picture gallery's opener ----------------------------------------------------

// The main dialog's seam opens the dialog in the mode its request asks for and
// hands back the folder, the chosen names and the fit mode; the user's part
// is played from a second thread on the running modal dialog.
TEST_F(PicturePickerTest, GalleryOpenerHandsBackTheChoiceOfEachMode)
{
    const CString folder = Pictures("gallery", 2);
    auto run = [](const PictureGalleryRequest& request, PictureGalleryChoice& choice,
                  const std::function<void(HWND)>& act) {
        INT_PTR result = -1;
        {
            OwnWindowDriver driver(DIALOG_WINDOW_CLASS, kStateWaitMs, [&](HWND dialog) {
                ::SendMessageA(dialog, WM_NULL, 0, 0);
                act(dialog);
            });
            result = CDialogPrompts().RunPictureGallery(request, choice);
        }
        return result;
    };
    auto choose = [](int cell, bool* treeShown) {
        return [cell, treeShown](HWND dialog) {
            *treeShown = ::IsWindowVisible(::GetDlgItem(dialog, IDC_THUMB_TREE)) != FALSE;
            EXPECT_TRUE(WaitPickerListed(dialog, 120000));
            ClickPickerCell(dialog, 4, 4, cell);
            PressButton(dialog, IDOK);
        };
    };
    // The capture load: the remembered graphics folder only, unfitted.
    IniWriteString("Thumb", "GraphicsFolder", folder);
    IniWriteString("Thumb", "FitImage", "1");
    PictureGalleryRequest capture;
    capture.remembered = true;
    capture.graphics = true;
    PictureGalleryChoice choice;
    bool treeShown = true;
    EXPECT_EQ(IDOK, run(capture, choice, choose(1, &treeShown)));
    EXPECT_FALSE(treeShown);
    EXPECT_STREQ(folder, choice.folder);
    ASSERT_EQ(1, choice.names.GetSize());
    EXPECT_STREQ("pic01.jpg", choice.names[0]);
    EXPECT_EQ(0, choice.fitMode);
    EXPECT_EQ(0, choice.angle);

    // The background gallery: fitted to the screen by default.
    IniWriteString("Thumb", "TreePathBack", folder);
    IniWriteString("Thumb", "PicXYBack", "4");
    PictureGalleryRequest background;
    background.folder = GetExeFolderPath("background\\");
    PictureGalleryChoice back;
    EXPECT_EQ(IDOK, run(background, back, choose(0, &treeShown)));
    ASSERT_EQ(1, back.names.GetSize());
    EXPECT_STREQ("pic00.jpg", back.names[0]);
    EXPECT_EQ(2, back.fitMode);

    // Cancel hands nothing back.
    IniWriteString("Thumb", "TreePath", folder);
    PictureGalleryChoice untouched;
    EXPECT_EQ(IDCANCEL, run(PictureGalleryRequest(), untouched, [](HWND dialog) {
                  WaitPickerListed(dialog, 120000);
                  PressButton(dialog, IDCANCEL);
              }));
    EXPECT_EQ(0, untouched.names.GetSize());
}

} // namespace
