// The settings sheet run modally from the program's resources and driven from
// a second thread as a user would: its pages per board mode, the default
// button beside OK, start page and OK index, each page loading the values in
// force and writing only what changed (all after the sibling query), the
// hot-key list edited in place inside the modal sheet, the reset with and
// without each factory file, and the pen property dialog's exchange.
#include "BoardStartup.h"
#include "BoardValues.h"
#include "CutTexts.h"
#include "DisplaySelection.h"
#include "EditList.h"
#include "GlobalState.h"
#include "HeldValues.h"
#include "HotKeys.h"
#include "KeptSettingsFile.h"
#include "KeyAssignFile.h"
#include "OwnWindowDriver.h"
#include "ProductFileSet.h"
#include "PropertyDlg.h"
#include "RoleFakes.h"
#include "SectionLoaders.h"
#include "SectionReader.h"
#include "SettingPages.h"
#include "SettingsFile.h"
#include "SharedSettings.h"
#include "TabletButtons.h"
#include "TempFolder.h"
#include "WaitUntil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

struct ModalBoard : NullBoardWindow
{
    std::vector<HWND> entered;
    int leaves = 0;
    void EnterModalDialogState(HWND window) override { entered.push_back(window); }
    void LeaveModalDialogState() override { ++leaves; }
};

// A file of the data folder as it was (or its absence) comes back when the
// keeper goes.
class KeptDataFile
{
public:
    explicit KeptDataFile(const char* name) : path_(GetDataFolderPath(name))
    {
        existed_ = TempFolder::IsFile(path_);
        saved_ = TempFolder::ReadFile(path_);
    }
    ~KeptDataFile()
    {
        if (existed_)
            TempFolder::WriteFile(path_, saved_);
        else
            ::DeleteFileA(path_);
    }
    KeptDataFile(const KeptDataFile&) = delete;
    KeptDataFile& operator=(const KeptDataFile&) = delete;
    const CString& Path() const { return path_; }

private:
    CString path_;
    bool existed_ = false;
    std::string saved_;
};

// The texts of the boxes shown, for a failure's message.
std::string Joined(const std::vector<std::string>& texts)
{
    std::string all;
    for (const std::string& text : texts)
        all += text + "\n";
    return all;
}

int FileInt(const char* section, const char* key)
{
    return static_cast<int>(::GetPrivateProfileIntA(section, key, -12345, GetSettingsFilePath()));
}

void Click(HWND dialog, int id)
{
    ::SendMessageA(::GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

bool Checked(HWND dialog, int id)
{
    return ::IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

bool Visible(HWND dialog, int id)
{
    return (::GetWindowLongPtrA(::GetDlgItem(dialog, id), GWL_STYLE) & WS_VISIBLE) != 0;
}

bool Enabled(HWND dialog, int id)
{
    return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != FALSE;
}

HWND CurrentPage(HWND sheet)
{
    return reinterpret_cast<HWND>(::SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
}

HWND ShowPage(HWND sheet, int index)
{
    ::SendMessageA(sheet, PSM_SETCURSEL, static_cast<WPARAM>(index), 0);
    return CurrentPage(sheet);
}

int ActiveTab(HWND sheet)
{
    HWND tab = reinterpret_cast<HWND>(::SendMessageA(sheet, PSM_GETTABCONTROL, 0, 0));
    return static_cast<int>(::SendMessageA(tab, TCM_GETCURSEL, 0, 0));
}

std::vector<std::string> TabTitles(HWND sheet)
{
    HWND tab = reinterpret_cast<HWND>(::SendMessageA(sheet, PSM_GETTABCONTROL, 0, 0));
    std::vector<std::string> titles;
    const int count = static_cast<int>(::SendMessageA(tab, TCM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i)
    {
        char text[64] = "";
        TCITEMA item = {};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = sizeof(text);
        ::SendMessageA(tab, TCM_GETITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        titles.push_back(text);
    }
    return titles;
}

void Apply(HWND sheet)
{
    ::SendMessageA(sheet, PSM_APPLY, 0, 0);
}

// Waits (in the driver's thread) until the window is gone.
bool AwaitGone(HWND hWnd)
{
    return WaitUntil("the window to go", [&] { return !::IsWindow(hWnd); });
}

// Runs the sheet; `act` gets its window once it shows and must end it.
template <class Run> auto RunDriven(Run run, const std::function<void(HWND)>& act)
{
    bool found = false;
    OwnWindowDriver driver(DIALOG_WINDOW_CLASS, kStateWaitMs, [&](HWND sheet) {
        found = true;
        act(sheet);
    });
    auto result = run();
    EXPECT_TRUE(found);
    return result;
}

// The globals the pages read and write, put back after each test.
struct SettingValues
{
    // The last listed comes back first: the plain values before the hot keys,
    // the board mode and the loaders' flags.
    SettingValues()
    {
        held.Hold(gnSectionFirstLoad).HoldThrough(GetBoardMode, SetBoardMode).Hold(HotKeyTable);
        held.Hold(gnFunctionKeyHook).Hold(gnSlideWhiteBoardUsed).Hold(gnSlideShowToolbar).Hold(gnSlideShowType);
        held.Hold(gnHideBtnMenu).Hold(gnHideSelectMenu).Hold(gnHidePenMenu);
        held.Hold(gnCursorBitmap).Hold(gnCursorDirection).Hold(gnCursorShowAlways);
        held.Hold(gnCursorNormal).Hold(gnCursorBig).Hold(gnCursorHide);
        held.Hold(gnRemoteTerminate).Hold(gnInputDeviceType);
        held.Hold(BoardDrawState).Hold(gBoardStart).Hold(gToolbarSettings);
    }
    ~SettingValues()
    {
        held.PutBack();
        ResetTabletButtons();
    }
    HeldValues held;
};

// The pages of the transparent board's sheet, owned by the test so that it
// can name them; the sheet is the program's own.
struct OwnSheet
{
    CPropertyPageCommon common;
    CPropertyPageTransboard transboard;
    CPropertyPageCursol cursol;
    CPropertyPageMenu menu;
    CPropertyPageToolbar toolbar;
    CPropertyPageCapture capture;
    CPropertyPageHotkey hotkey;
    CPropertyPageGlass glass;
    CPropertyPagePowerPoint powerPoint;
    CVextrumPropertySheet sheet{"設定"};

    explicit OwnSheet(int startPage = 0)
    {
        for (CPropertyPage* page : std::initializer_list<CPropertyPage*>{&common, &transboard, &cursol, &menu, &toolbar,
                                                                         &capture, &hotkey, &glass, &powerPoint})
            sheet.AddPage(page);
        sheet.SetActivePage(startPage);
    }
};

enum
{
    kCommonPage = 0,
    kCursolPage = 2,
    kMenuPage = 3,
    kHotkeyPage = 6,
    kPowerPointPage = 8
};

class SettingSheetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gnSettingsSheetPage = 0;
        gnSettingsResetPauseMs = 0;
        // As at the program's start: the sheet is centred on the tool bar's monitor.
        EnumerateMonitors();
        SetBoardMode(TransBoard);
        // A settings file of one key of its own, to show what a run wrote.
        TempFolder::WriteFile(settings_.Path(), "[Own]\r\nKey=1\r\n");
        gToolbarSettings.ModeTransboard = 1;
        gBoardStart.antiAliasType = 1;
        BoardDrawState.antiAliasType = 1;
        gnInputDeviceType = 1;
        gnRemoteTerminate = 0;
        gnCursorHide = gnCursorNormal = gnCursorShowAlways = gnCursorDirection = gnCursorBitmap = 0;
        gnHidePenMenu = gnHideSelectMenu = gnHideBtnMenu = 0;
        gnSlideShowToolbar = 1;
        gnSlideWhiteBoardUsed = 0;
        gnFunctionKeyHook = 1;
        for (HotKeyRow& row : HotKeyTable)
            row.functionName[0] = row.extraValue[0] = '\0';
    }

    std::string SettingsBytes() { return TempFolder::ReadFile(settings_.Path()); }

    KeptSettingsFile settings_;
    SettingValues values_;
    Registered<ModalBoard> board_;
    Registered<FakePrompts> prompts_;
};

// ---- The sheet ------------------------------------------------------------------

TEST_F(SettingSheetTest, PagesFollowTheBoardModeWithoutHelpAndCancelAnswersTwo)
{
    const std::vector<std::string> tail = {"カーソル",   "メニュー", "ツールバー",    "キャプチャ",
                                           "ホットキー", "虫めがね", "パワーポイント"};
    struct Case
    {
        int mode;
        const char* second; // nullptr: no board page
    };
    const Case cases[] = {
        {WhiteBoard, "ホワイトボード"}, {TransBoard, "透明シート"}, {TransCapture, nullptr}, {MovieBoard, nullptr}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        SetBoardMode(c.mode);
        std::vector<std::string> expected = {"一般"};
        if (c.second != nullptr)
            expected.push_back(c.second);
        expected.insert(expected.end(), tail.begin(), tail.end());
        std::vector<std::string> titles;
        std::string caption;
        bool helpShown = true;
        const int result = RunDriven(RunSettingsSheet, [&](HWND sheet) {
            titles = TabTitles(sheet);
            char text[64] = "";
            ::GetWindowTextA(sheet, text, sizeof(text));
            caption = text;
            HWND help = ::GetDlgItem(sheet, IDHELP);
            helpShown = help != NULL && ::IsWindowVisible(help);
            PressButton(sheet, IDCANCEL);
        });
        EXPECT_EQ(2, result);
        EXPECT_EQ(expected, titles);
        EXPECT_EQ("設定", caption);
        EXPECT_FALSE(helpShown);
    }
}

// Every page shows its texts whole with the values in force, in both board
// modes that have a board page of their own.
TEST_F(SettingSheetTest, EveryPageShowsItsTextsWhole)
{
    for (int mode : {WhiteBoard, TransBoard})
    {
        SCOPED_TRACE(mode);
        SetBoardMode(mode);
        std::vector<std::string> cut;
        size_t pages = 0;
        RunDriven(RunSettingsSheet, [&](HWND sheet) {
            const std::vector<std::string> titles = TabTitles(sheet);
            pages = titles.size();
            for (size_t i = 0; i < titles.size(); ++i)
            {
                ::SendMessageA(sheet, PSM_SETCURSEL, i, 0);
                for (const std::string& text : CutTexts(sheet))
                    cut.push_back(titles[i] + ": " + text);
            }
            PressButton(sheet, IDCANCEL);
        });
        EXPECT_EQ(9u, pages);
        EXPECT_TRUE(cut.empty()) << testing::PrintToString(cut);
    }
}

TEST_F(SettingSheetTest, DefaultsButtonSitsBesideOkWithItsSizeAndFont)
{
    CRect sheetRect, okRect, defaultsRect;
    HFONT okFont = NULL, defaultsFont = NULL;
    char text[32] = "";
    HWND sheetWnd = NULL;
    bool shown = false;
    RunDriven(RunSettingsSheet, [&](HWND sheet) {
        sheetWnd = sheet;
        HWND ok = ::GetDlgItem(sheet, IDOK);
        HWND defaults = ::GetDlgItem(sheet, IDC_SHEET_DEFAULTS);
        ::GetWindowRect(sheet, &sheetRect);
        ::GetWindowRect(ok, &okRect);
        ::GetWindowRect(defaults, &defaultsRect);
        okFont = reinterpret_cast<HFONT>(::SendMessageA(ok, WM_GETFONT, 0, 0));
        defaultsFont = reinterpret_cast<HFONT>(::SendMessageA(defaults, WM_GETFONT, 0, 0));
        ::GetWindowTextA(defaults, text, sizeof(text));
        shown = ::IsWindowVisible(defaults) != FALSE;
        PressButton(sheet, IDCANCEL);
    });
    EXPECT_STREQ("既定値", text);
    EXPECT_TRUE(shown);
    EXPECT_EQ(sheetRect.left + 20, defaultsRect.left);
    EXPECT_EQ(okRect.Width(), defaultsRect.Width());
    EXPECT_EQ(okRect.top, defaultsRect.top);
    EXPECT_EQ(okRect.bottom, defaultsRect.bottom);
    EXPECT_EQ(okFont, defaultsFont);
    // The sheet entered the modal-dialog state with its own window and left it.
    ASSERT_EQ(1u, board_.entered.size());
    EXPECT_EQ(sheetWnd, board_.entered[0]);
    EXPECT_EQ(1, board_.leaves);
}

TEST_F(SettingSheetTest, OpensOnTheRememberedPageWhichOnlyOkMoves)
{
    gnSettingsSheetPage = 3;
    int opened = -1;
    EXPECT_EQ(1, RunDriven(RunSettingsSheet, [&](HWND sheet) {
                  opened = ActiveTab(sheet);
                  ShowPage(sheet, 5);
                  PressButton(sheet, IDOK);
              }));
    EXPECT_EQ(3, opened);
    EXPECT_EQ(5, gnSettingsSheetPage);

    EXPECT_EQ(2, RunDriven(RunSettingsSheet, [&](HWND sheet) {
                  opened = ActiveTab(sheet);
                  ShowPage(sheet, 1);
                  PressButton(sheet, IDCANCEL);
              }));
    EXPECT_EQ(5, opened);
    EXPECT_EQ(5, gnSettingsSheetPage);

    // Remembered from a nine-page sheet, beyond the eight of the movie sheet.
    gnSettingsSheetPage = 8;
    SetBoardMode(MovieBoard);
    RunDriven(RunSettingsSheet, [&](HWND sheet) {
        opened = ActiveTab(sheet);
        PressButton(sheet, IDCANCEL);
    });
    EXPECT_EQ(0, opened);
}

// ---- The page protocol ----------------------------------------------------------------

TEST_F(SettingSheetTest, GeneralPageLoadsValuesInForceAndWritesOnlyWhatChanged)
{
    gToolbarSettings.ModeTransboard = 2;
    gBoardStart.antiAliasType = 0;
    gnInputDeviceType = 0;
    gnRemoteTerminate = 1;
    const std::string before = SettingsBytes();
    OwnSheet own;
    bool startChecked = false, exitChecked = false, deviceChecked = false, smoothNone = false, logHidden = false;
    std::string afterIdleApply;
    RunDriven([&] { return own.sheet.DoModal(); },
              [&](HWND sheet) {
                  HWND page = CurrentPage(sheet);
                  startChecked = Checked(page, IDC_COMMON_START_MOVIE);
                  exitChecked = Checked(page, IDC_COMMON_EXIT_FORCE);
                  deviceChecked = Checked(page, IDC_COMMON_DEVICE_MOUSE);
                  smoothNone = !Checked(page, IDC_COMMON_SMOOTH_WHILE) && !Checked(page, IDC_COMMON_SMOOTH_AFTER);
                  logHidden = !Visible(page, IDC_COMMON_LOG_SAVE) && !Visible(page, IDC_COMMON_LOG_GROUP);
                  Apply(sheet);
                  afterIdleApply = SettingsBytes();
                  Click(page, IDC_COMMON_SMOOTH_AFTER);
                  Click(page, IDC_COMMON_DEVICE_TOUCH);
                  PressButton(sheet, IDOK);
              });
    EXPECT_TRUE(startChecked);
    EXPECT_TRUE(exitChecked);
    EXPECT_TRUE(deviceChecked);
    EXPECT_TRUE(smoothNone);
    EXPECT_TRUE(logHidden);
    EXPECT_EQ(before, afterIdleApply);

    EXPECT_EQ(1, FileInt("AntiAlias", "Yes"));
    EXPECT_EQ(2, FileInt("AntiAlias", "Type"));
    EXPECT_EQ(2, FileInt("Tablet", "InputDeviceType"));
    EXPECT_EQ(2, BoardDrawState.antiAliasType);
    EXPECT_EQ(2, gnInputDeviceType);
    for (const auto& key : {std::make_pair("Mode", "Transboard"), std::make_pair("Vextrum", "RemoteTerminate"),
                            std::make_pair("Vextrum", "History")})
        EXPECT_EQ(-12345, FileInt(key.first, key.second)) << key.first << " " << key.second;
    ASSERT_EQ(1u, prompts_.messages.size()) << Joined(prompts_.messages);
    EXPECT_NE(std::string::npos, prompts_.messages[0].find("入力モードがタッチパネルに切り替わります。"));
}

TEST_F(SettingSheetTest, SiblingQueryMakesOnlyThatPageWriteEverythingOnce)
{
    gBoardStart.antiAliasType = 0;
    OwnSheet own;
    std::string afterFirstApply, afterSecondApply;
    RunDriven([&] { return own.sheet.DoModal(); },
              [&](HWND sheet) {
                  ShowPage(sheet, kCursolPage);
                  ShowPage(sheet, kCommonPage);
                  ::SendMessageA(sheet, PSM_QUERYSIBLINGS, 0, reinterpret_cast<LPARAM>(&own.common));
                  Apply(sheet);
                  afterFirstApply = SettingsBytes();
                  TempFolder::WriteFile(GetSettingsFilePath(), "");
                  Apply(sheet);
                  afterSecondApply = SettingsBytes();
                  PressButton(sheet, IDCANCEL);
              });
    // The flag is spent by the apply it forced.
    EXPECT_EQ("", afterSecondApply);
    // That apply wrote every key of the general page, none of another page.
    TempFolder::WriteFile(GetSettingsFilePath(), afterFirstApply);
    EXPECT_EQ(1, FileInt("Mode", "Transboard"));
    EXPECT_EQ(0, FileInt("Vextrum", "RemoteTerminate"));
    EXPECT_EQ(0, FileInt("AntiAlias", "Yes"));
    EXPECT_EQ(0, FileInt("AntiAlias", "Type"));
    EXPECT_EQ(0, FileInt("Vextrum", "History"));
    EXPECT_EQ(1, FileInt("Tablet", "InputDeviceType"));
    EXPECT_EQ(-12345, FileInt("Cursor", "Hide"));
    EXPECT_TRUE(prompts_.messages.empty()) << Joined(prompts_.messages);
}

TEST_F(SettingSheetTest, CursorMenuAndSlidePagesLoadAndWriteTheirKeys)
{
    gnCursorHide = 1;
    gnCursorDirection = 1;
    gnHideSelectMenu = 1;
    gnSlideShowToolbar = 0;
    gnSlideWhiteBoardUsed = 1;
    OwnSheet own(kCursolPage);
    bool hideChecked = false, tipUpperChecked = false, whenDisabled = false, whenEnabledAfterShow = false;
    bool selectHideChecked = false, linkHidden = false, linkDisabled = false, linkEnabledAfterClick = false;
    RunDriven([&] { return own.sheet.DoModal(); },
              [&](HWND sheet) {
                  HWND page = CurrentPage(sheet);
                  hideChecked = Checked(page, IDC_CURSOL_HIDE);
                  tipUpperChecked = Checked(page, IDC_CURSOL_TIP_UPPER_LEFT);
                  whenDisabled = !Enabled(page, IDC_CURSOL_WHEN_ALWAYS) && !Enabled(page, IDC_CURSOL_TIP_GROUP);
                  Click(page, IDC_CURSOL_SHOW);
                  whenEnabledAfterShow = Enabled(page, IDC_CURSOL_WHEN_ALWAYS) && Enabled(page, IDC_CURSOL_TIP_GROUP);
                  Click(page, IDC_CURSOL_WHEN_ALWAYS);

                  page = ShowPage(sheet, kMenuPage);
                  selectHideChecked = Checked(page, IDC_MENU_SELECT_HIDE) && Checked(page, IDC_MENU_PEN_SHOW);
                  Click(page, IDC_MENU_BUTTON_HIDE);

                  page = ShowPage(sheet, kPowerPointPage);
                  linkHidden = !Visible(page, IDC_SLIDE_WB_USED) && !Visible(page, IDC_SLIDE_WB_GROUP);
                  linkDisabled = !Enabled(page, IDC_SLIDE_WB_USED);
                  Click(page, IDC_SLIDE_TOOLBAR);
                  linkEnabledAfterClick = Enabled(page, IDC_SLIDE_WB_USED) && Enabled(page, IDC_SLIDE_WB_GROUP);
                  PressButton(sheet, IDOK);
              });
    EXPECT_TRUE(hideChecked);
    EXPECT_TRUE(tipUpperChecked);
    EXPECT_TRUE(whenDisabled);
    EXPECT_TRUE(whenEnabledAfterShow);
    EXPECT_TRUE(selectHideChecked);
    EXPECT_TRUE(linkHidden);
    EXPECT_TRUE(linkDisabled);
    EXPECT_TRUE(linkEnabledAfterClick);

    struct Key
    {
        const char* section;
        const char* key;
        int file;  // -12345: not written
        int value; // in force after OK
        const int* global;
    };
    const Key keys[] = {
        {"Cursor", "Hide", 0, 0, &gnCursorHide},
        {"Cursor", "ShowAlways", 1, 1, &gnCursorShowAlways},
        {"Cursor", "Direction", -12345, 1, &gnCursorDirection},
        {"Cursor", "Normal", -12345, 0, &gnCursorNormal},
        {"Menu", "HideBtnMenu", 1, 1, &gnHideBtnMenu},
        {"Menu", "HideSelectMenu", -12345, 1, &gnHideSelectMenu},
        {"PowerPointSlide", "ShideShowToolbar", 1, 1, &gnSlideShowToolbar},
        {"PowerPointSlide", "WhiteBoardUsed", -12345, 1, &gnSlideWhiteBoardUsed},
    };
    for (const Key& k : keys)
    {
        SCOPED_TRACE(std::string(k.section) + " " + k.key);
        EXPECT_EQ(k.file, FileInt(k.section, k.key));
        EXPECT_EQ(k.value, *k.global);
    }
}

// A change on each page stays while every other tab is visited, and OK,
// pressed on yet another page, saves every one of them.
TEST_F(SettingSheetTest, ChangesStayWhileOtherTabsAreShownAndOkSavesEveryPage)
{
    KeptDataFile keyFile("VextrumProKey.dat");
    auto hotkeyCell = [](HWND page) {
        char text[64] = "";
        LVITEMA item = {};
        item.iSubItem = 1;
        item.pszText = text;
        item.cchTextMax = sizeof(text);
        ::SendMessageA(::GetDlgItem(page, IDC_HOTKEY_LIST), LVM_GETITEMTEXTA, 0, reinterpret_cast<LPARAM>(&item));
        return std::string(text);
    };
    struct Change
    {
        int page;
        std::function<void(HWND)> make;
        std::function<bool(HWND)> shown;
    };
    const Change changes[] = {
        {kCommonPage, [](HWND p) { Click(p, IDC_COMMON_START_WHITEBOARD); },
         [](HWND p) { return Checked(p, IDC_COMMON_START_WHITEBOARD) && !Checked(p, IDC_COMMON_START_TRANSBOARD); }},
        {kCursolPage, [](HWND p) { Click(p, IDC_CURSOL_HIDE); }, [](HWND p) { return Checked(p, IDC_CURSOL_HIDE); }},
        {kMenuPage, [](HWND p) { Click(p, IDC_MENU_PEN_HIDE); }, [](HWND p) { return Checked(p, IDC_MENU_PEN_HIDE); }},
        {kHotkeyPage,
         [](HWND p) {
             LVITEMA item = {};
             item.iSubItem = 1;
             item.pszText = const_cast<char*>("ペン2");
             ::SendDlgItemMessageA(p, IDC_HOTKEY_LIST, LVM_SETITEMTEXTA, 0, reinterpret_cast<LPARAM>(&item));
         },
         [&](HWND p) { return hotkeyCell(p) == "ペン2"; }},
        {kPowerPointPage, [](HWND p) { Click(p, IDC_SLIDE_TOOLBAR); },
         [](HWND p) { return !Checked(p, IDC_SLIDE_TOOLBAR); }},
    };
    OwnSheet own;
    std::vector<int> keptPages;
    RunDriven([&] { return own.sheet.DoModal(); },
              [&](HWND sheet) {
                  for (const Change& c : changes)
                      c.make(ShowPage(sheet, c.page));
                  for (int i = 0; i < own.sheet.GetPageCount(); ++i)
                      ShowPage(sheet, i);
                  for (const Change& c : changes)
                  {
                      if (c.shown(ShowPage(sheet, c.page)))
                          keptPages.push_back(c.page);
                  }
                  ShowPage(sheet, 1);
                  PressButton(sheet, IDOK);
              });
    EXPECT_EQ((std::vector<int>{kCommonPage, kCursolPage, kMenuPage, kHotkeyPage, kPowerPointPage}), keptPages);

    EXPECT_EQ(0, FileInt("Mode", "Transboard"));
    EXPECT_EQ(0, gToolbarSettings.ModeTransboard);
    EXPECT_EQ(1, FileInt("Cursor", "Hide"));
    EXPECT_EQ(1, gnCursorHide);
    EXPECT_EQ(1, FileInt("Menu", "HidePenMenu"));
    EXPECT_EQ(1, gnHidePenMenu);
    EXPECT_STREQ("ペン2", HotKeyTable[0].functionName);
    EXPECT_EQ("F1,ペン2\r\n", TempFolder::ReadFile(keyFile.Path()));
    EXPECT_EQ(0, FileInt("PowerPointSlide", "ShideShowToolbar"));
    EXPECT_EQ(0, gnSlideShowToolbar);

    // The same pages in the sheet's next run load the values now in force.
    bool loadedAgain = false;
    RunDriven([&] { return own.sheet.DoModal(); },
              [&](HWND sheet) {
                  loadedAgain = Checked(ShowPage(sheet, kCommonPage), IDC_COMMON_START_WHITEBOARD) &&
                                Checked(ShowPage(sheet, kCursolPage), IDC_CURSOL_HIDE);
                  PressButton(sheet, IDCANCEL);
              });
    EXPECT_TRUE(loadedAgain);
}

TEST_F(SettingSheetTest, MenuPageButtonOpensThePenMenuDesigner)
{
    OwnSheet own(kMenuPage);
    std::string designer;
    RunDriven([&] { return own.sheet.DoModal(); },
              [&](HWND sheet) {
                  {
                      OwnWindowDriver inner(
                          DIALOG_WINDOW_CLASS, kStateWaitMs,
                          [&](HWND dialog) {
                              char text[128] = "";
                              ::GetWindowTextA(dialog, text, sizeof(text));
                              designer = text;
                              PressButton(dialog, IDCANCEL);
                              AwaitGone(dialog);
                          },
                          sheet);
                      PressButton(CurrentPage(sheet), IDC_MENU_DESIGN_PEN_MENU);
                  }
                  PressButton(sheet, IDCANCEL);
              });
    EXPECT_EQ("右クリックで表示されるペンメニューの設定", designer);
}

// ---- The hot-key page -------------------------------------------------------------

class HotkeyPageTest : public SettingSheetTest
{
protected:
    // A dropped choice list follows the pointer: where the display's pointer
    // (its centre, at first) lay over the list, a stray move chose the item
    // under it before Enter. The pointer waits in a corner the sheet leaves free.
    void SetUp() override
    {
        SettingSheetTest::SetUp();
        ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1);
    }
    static std::string Cell(HWND list, int row, int column)
    {
        char text[128] = "";
        LVITEMA item = {};
        item.iSubItem = column;
        item.pszText = text;
        item.cchTextMax = sizeof(text);
        ::SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
        return text;
    }
    static int Columns(HWND list)
    {
        HWND header = reinterpret_cast<HWND>(::SendMessageA(list, LVM_GETHEADER, 0, 0));
        return static_cast<int>(::SendMessageA(header, HDM_GETITEMCOUNT, 0, 0));
    }
    static int Rows(HWND list) { return static_cast<int>(::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)); }
    // A click on a cell, as the list reports it to the page; the choice list
    // that it opens, or NULL.
    static HWND ClickCell(HWND page, int row, int column)
    {
        HWND list = ::GetDlgItem(page, IDC_HOTKEY_LIST);
        NMITEMACTIVATE nm = {};
        nm.hdr.hwndFrom = list;
        nm.hdr.idFrom = IDC_HOTKEY_LIST;
        nm.hdr.code = NM_CLICK;
        nm.iItem = row;
        nm.iSubItem = column;
        ::SendMessageA(page, WM_NOTIFY, IDC_HOTKEY_LIST, reinterpret_cast<LPARAM>(&nm));
        return ::GetDlgItem(list, CEditList::IDC_COMBO_ITEM);
    }
    // The key goes through the sheet's own message loop, as typed.
    static bool TypeKey(HWND editor, WPARAM key)
    {
        ::PostMessageA(editor, WM_KEYDOWN, key, 1);
        ::PostMessageA(editor, WM_KEYUP, key, 0xC0000001);
        return AwaitGone(editor);
    }
};

TEST_F(HotkeyPageTest, ListShowsTheTableAndEditsCellsInPlaceWithEnterAndEsc)
{
    std::strcpy(HotKeyTable[1].functionName, "消しゴム");
    KeptDataFile keyFile("VextrumProKey.dat");
    OwnSheet own(kHotkeyPage);
    int columns = 0, rows = 0, columnsAgain = 0, rowsAgain = 0, keyWidth = 0, functionWidth = 0;
    std::vector<std::string> choices;
    std::string first, last, second, afterEnter, afterEsc, afterNone, keyAfterKeyClick;
    bool sheetStayed = false, keyCellHasNoEditor = false, fullRow = false;
    RunDriven([&] { return own.sheet.DoModal(); },
              [&](HWND sheet) {
                  HWND page = CurrentPage(sheet);
                  HWND list = ::GetDlgItem(page, IDC_HOTKEY_LIST);
                  columns = Columns(list);
                  rows = Rows(list);
                  keyWidth = static_cast<int>(::SendMessageA(list, LVM_GETCOLUMNWIDTH, 0, 0));
                  functionWidth = static_cast<int>(::SendMessageA(list, LVM_GETCOLUMNWIDTH, 1, 0));
                  const DWORD extended = static_cast<DWORD>(::SendMessageA(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
                  fullRow = (extended & LVS_EX_FULLROWSELECT) && (extended & LVS_EX_GRIDLINES);
                  first = Cell(list, 0, 0);
                  last = Cell(list, rows - 1, 0);
                  second = Cell(list, 1, 1);

                  // Another page and back: the list is built once more, not twice.
                  ShowPage(sheet, kCommonPage);
                  page = ShowPage(sheet, kHotkeyPage);
                  list = ::GetDlgItem(page, IDC_HOTKEY_LIST);
                  columnsAgain = Columns(list);
                  rowsAgain = Rows(list);

                  keyCellHasNoEditor = ClickCell(page, 0, 0) == NULL;
                  HWND combo = ClickCell(page, 0, 1);
                  if (combo != NULL)
                  {
                      const int count = static_cast<int>(::SendMessageA(combo, CB_GETCOUNT, 0, 0));
                      for (int i = 0; i < count; ++i)
                      {
                          char text[64] = "";
                          ::SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
                          choices.push_back(text);
                      }
                      ::SendMessageA(combo, CB_SETCURSEL, 2, 0);
                      TypeKey(combo, VK_RETURN);
                  }
                  sheetStayed = ::IsWindowVisible(sheet) != FALSE;
                  afterEnter = Cell(list, 0, 1);

                  if (HWND cancelled = ClickCell(page, 1, 1))
                  {
                      ::SendMessageA(cancelled, CB_SETCURSEL, 5, 0);
                      TypeKey(cancelled, VK_ESCAPE);
                  }
                  afterEsc = Cell(list, 1, 1);
                  if (HWND none = ClickCell(page, 1, 1))
                  {
                      ::SendMessageA(none, CB_SETCURSEL, 0, 0);
                      TypeKey(none, VK_RETURN);
                  }
                  afterNone = Cell(list, 1, 1);
                  PressButton(sheet, IDOK);
              });
    EXPECT_TRUE(sheetStayed);
    EXPECT_EQ(2, columns);
    EXPECT_EQ(HOT_KEY_COUNT, rows);
    EXPECT_EQ(150, keyWidth);
    EXPECT_EQ(250, functionWidth);
    EXPECT_TRUE(fullRow);
    EXPECT_EQ("F1", first);
    EXPECT_EQ("Alt+Z", last);
    EXPECT_EQ("消しゴム", second);
    EXPECT_TRUE(keyCellHasNoEditor);
    ASSERT_EQ(static_cast<size_t>(HOT_KEY_FUNCTION_COUNT), choices.size());
    EXPECT_EQ("なし", choices.front());
    EXPECT_EQ("アプリケーション終了", choices.back());
    EXPECT_EQ("ペン1", afterEnter);
    EXPECT_EQ("消しゴム", afterEsc);
    EXPECT_EQ("", afterNone);
    EXPECT_EQ(2, columnsAgain);
    EXPECT_EQ(HOT_KEY_COUNT, rowsAgain);

    // OK wrote the table, the key file and the watch flag.
    EXPECT_STREQ("ペン1", HotKeyTable[0].functionName);
    EXPECT_STREQ("", HotKeyTable[1].functionName);
    EXPECT_EQ("F1,ペン1\r\n", TempFolder::ReadFile(keyFile.Path()));
    EXPECT_EQ(1, FileInt("Hook", "FunctionKey"));
}

TEST_F(HotkeyPageTest, UseBoxSwitchesTheWatchAtOnceAndTheFileOnlyOnApplyAndCancelPutsItBack)
{
    KeptDataFile keyFile("VextrumProKey.dat");
    OwnSheet own(kHotkeyPage);
    bool listShownBefore = false, listHiddenAfter = false, textShownAfter = false;
    int flagAfterClick = -1;
    RunDriven([&] { return own.sheet.DoModal(); },
              [&](HWND sheet) {
                  HWND page = CurrentPage(sheet);
                  listShownBefore = Visible(page, IDC_HOTKEY_LIST) && !Visible(page, IDC_HOTKEY_OFF_TEXT);
                  Click(page, IDC_HOTKEY_USE);
                  listHiddenAfter = !Visible(page, IDC_HOTKEY_LIST);
                  textShownAfter = Visible(page, IDC_HOTKEY_OFF_TEXT);
                  flagAfterClick = gnFunctionKeyHook;
                  PressButton(sheet, IDCANCEL);
              });
    EXPECT_TRUE(listShownBefore);
    EXPECT_TRUE(listHiddenAfter);
    EXPECT_TRUE(textShownAfter);
    EXPECT_EQ(0, flagAfterClick);
    EXPECT_EQ(1, gnFunctionKeyHook) << "Cancel puts the watch back";
    EXPECT_EQ(-12345, FileInt("Hook", "FunctionKey"));

    // The sheet opened again shows the watch in force; an Apply makes the
    // choice stay through a later Cancel.
    OwnSheet reopened(kHotkeyPage);
    bool checkedAgain = false;
    int flagAfterSecondClick = -1;
    RunDriven([&] { return reopened.sheet.DoModal(); },
              [&](HWND sheet) {
                  HWND page = CurrentPage(sheet);
                  checkedAgain = ::IsDlgButtonChecked(page, IDC_HOTKEY_USE) == BST_CHECKED;
                  Click(page, IDC_HOTKEY_USE);
                  Apply(sheet);
                  Click(page, IDC_HOTKEY_USE);
                  flagAfterSecondClick = gnFunctionKeyHook;
                  PressButton(sheet, IDCANCEL);
              });
    EXPECT_TRUE(checkedAgain);
    EXPECT_EQ(1, flagAfterSecondClick);
    EXPECT_EQ(0, gnFunctionKeyHook);
    EXPECT_EQ(0, FileInt("Hook", "FunctionKey"));

    // A name too long for the table is cut to its 49 characters on Apply.
    const std::string longName(60, 'x');
    OwnSheet again(kHotkeyPage);
    RunDriven([&] { return again.sheet.DoModal(); },
              [&](HWND sheet) {
                  HWND list = ::GetDlgItem(CurrentPage(sheet), IDC_HOTKEY_LIST);
                  LVITEMA item = {};
                  item.iSubItem = 1;
                  item.pszText = const_cast<char*>(longName.c_str());
                  ::SendMessageA(list, LVM_SETITEMTEXTA, 2, reinterpret_cast<LPARAM>(&item));
                  Apply(sheet);
                  PressButton(sheet, IDCANCEL);
              });
    EXPECT_EQ(longName.substr(0, HOT_KEY_TEXT_SIZE - 1), HotKeyTable[2].functionName);
    EXPECT_EQ(0, FileInt("Hook", "FunctionKey"));
}

TEST_F(HotkeyPageTest, OkKeepsTheTabletButtonsOfTheKeyFile)
{
    // The tablet's express keys are assigned in the hot keys' file.
    KeptDataFile keyFile("VextrumProKey.dat");
    TempFolder::WriteFile(keyFile.Path(), "F1,ペン1\r\nボタン2,消しゴム\r\nF3,ペン3\r\nボタン5,Pen3\r\n");
    ASSERT_EQ(1, LoadKeyAssignFile());
    ASSERT_STREQ("消しゴム", TabletButtonTable[1].keyword);
    OwnSheet own(kHotkeyPage);
    RunDriven([&] { return own.sheet.DoModal(); }, [&](HWND sheet) { PressButton(sheet, IDOK); });
    EXPECT_EQ("F1,ペン1\r\nF3,ペン3\r\nボタン2,消しゴム\r\nボタン5,Pen3\r\n", TempFolder::ReadFile(keyFile.Path()));

    // Read again, as the next start reads it: the buttons keep their functions.
    ResetTabletButtons();
    ASSERT_EQ(1, LoadKeyAssignFile());
    EXPECT_STREQ("なし", TabletButtonTable[0].keyword);
    EXPECT_STREQ("消しゴム", TabletButtonTable[1].keyword);
    EXPECT_STREQ("Pen3", TabletButtonTable[4].keyword);
    EXPECT_STREQ("ペン3", HotKeyTable[2].functionName);
}

// ---- The reset -----------------------------------------------------------------------

class SettingResetTest : public SettingSheetTest
{
protected:
    void SetUp() override
    {
        SettingSheetTest::SetUp();
        // Every loader has run once: the reset reads the file.
        std::fill(std::begin(gnSectionFirstLoad), std::end(gnSectionFirstLoad), 0);
        TempFolder::WriteFile(settings_.Path(), "[Cursor]\r\nHide=0\r\n[PowerPointSlide]\r\nWhiteBoardUsed=1\r\n");
        gnSlideWhiteBoardUsed = 1;
        gBoardStart.antiAliasType = 2;
        TempFolder::WriteFile(factorySettings_.Path(),
                              "[Cursor]\r\nHide=1\r\n[Menu]\r\nHidePenMenu=1\r\n[Tablet]\r\nInputDeviceType=2\r\n"
                              "[Display]\r\nSelection=3\r\n");
        TempFolder::WriteFile(factoryMenu_.Path(), "factory pen menu\r\n");
        TempFolder::WriteFile(liveMenu_.Path(), "live pen menu\r\n");
        TempFolder::WriteFile(factoryKeys_.Path(), "F3,ペン2\n");
        TempFolder::WriteFile(liveKeys_.Path(), "F4,ペン3\n");
        // The tool-bar page's reset puts each type's factory bar in place.
        for (const KeptDataFile& bar : toolbarFiles_)
            TempFolder::WriteFile(bar.Path(), "factory or live tool bar\r\n");
    }

    // Opens the sheet on the cursor page, presses "既定値" and ends the sheet.
    int RunReset()
    {
        OwnSheet own(kCursolPage);
        RunDriven([&] { return own.sheet.DoModal(); },
                  [&](HWND sheet) {
                      ::SendMessageA(sheet, WM_COMMAND, MAKEWPARAM(IDC_SHEET_DEFAULTS, BN_CLICKED), 0);
                      shownAfter_ = ActiveTab(sheet);
                      PressButton(sheet, IDCANCEL);
                  });
        return shownAfter_;
    }

    std::vector<std::string> ProgressCalls() const { return prompts_.calls.Lines(); }

    KeptDataFile factorySettings_{"VextrumPro.ior"};
    KeptDataFile factoryMenu_{"VextrumProMenu.dor"};
    KeptDataFile liveMenu_{"VextrumProMenu.dat"};
    KeptDataFile factoryKeys_{"VextrumProKey.dor"};
    KeptDataFile liveKeys_{"VextrumProKey.dat"};
    KeptDataFile toolbarFiles_[12] = {KeptDataFile("VextrumPro.dat"),
                                      KeptDataFile("VextrumPro.dor"),
                                      KeptDataFile("VextrumProList.dat"),
                                      KeptDataFile("VextrumAdvance.dat"),
                                      KeptDataFile("VextrumAdvance.dor"),
                                      KeptDataFile("VextrumAdvanceList.dat"),
                                      KeptDataFile("VextrumBeginner.dat"),
                                      KeptDataFile("VextrumBeginner.dor"),
                                      KeptDataFile("VextrumBeginnerList.dat"),
                                      KeptDataFile("Vextrum3.dat"),
                                      KeptDataFile("Vextrum3.dor"),
                                      KeptDataFile("Vextrum3List.dat")};
    int shownAfter_ = -1;
};

TEST_F(SettingResetTest, PutsTheFactoryFilesInForceAndAppliesEveryPageAgain)
{
    EXPECT_EQ(0, RunReset());

    EXPECT_EQ(1, gnCursorHide);
    EXPECT_EQ(1, gnHidePenMenu);
    EXPECT_EQ("factory pen menu\r\n", TempFolder::ReadFile(liveMenu_.Path()));
    EXPECT_STREQ("ペン2", FindHotKeyRow("F3")->functionName);
    EXPECT_STREQ("", FindHotKeyRow("F4")->functionName);
    EXPECT_EQ("F3,ペン2\r\n", TempFolder::ReadFile(liveKeys_.Path()));
    // Every page wrote its values: the factory ones, and the kept sections
    // as they were in force.
    EXPECT_EQ(1, FileInt("Cursor", "Hide"));
    EXPECT_EQ(0, FileInt("Cursor", "Bitmap"));
    EXPECT_EQ(1, FileInt("Menu", "HidePenMenu"));
    EXPECT_EQ(1, FileInt("PowerPointSlide", "WhiteBoardUsed"));
    EXPECT_EQ(2, FileInt("AntiAlias", "Type"));
    EXPECT_EQ(0, FileInt("Hook", "FunctionKey"));
    // The factory touch-panel mode asks for a restart.
    ASSERT_EQ(2u, prompts_.messages.size()) << Joined(prompts_.messages);
    EXPECT_EQ("初期化してもよろしいですか？", prompts_.messages[0]);
    EXPECT_NE(std::string::npos, prompts_.messages[1].find("ソフトウェア再起動のお願い。"));

    std::vector<std::string> expected = {"ShowProgress 0 13 1 初期化の準備中"};
    for (int step = 1; step <= 13; ++step)
        expected.push_back("ShowProgress " + std::to_string(step) + " 13 0 ");
    expected.push_back("CloseProgress");
    EXPECT_EQ(expected, ProgressCalls());
    // Left and entered again once, around the sheet's own run.
    EXPECT_EQ(2u, board_.entered.size());
    EXPECT_EQ(2, board_.leaves);
}

TEST_F(SettingResetTest, AMissingFactoryFileIsReportedAndEndsTheReset)
{
    struct Case
    {
        const char* missing;
        const char* message;
        int cursorHide; // in force afterwards
    };
    const Case cases[] = {{"VextrumPro.ior", "設定ファイルがありません。", 0},
                          {"VextrumProMenu.dor", "ペンメニュー設定ファイルがありません。", 1},
                          {"VextrumProKey.dor", "キーフック設定ファイルがありません。", 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.missing);
        SetUp();
        prompts_.messages.clear();
        ::DeleteFileA(GetDataFolderPath(c.missing));
        const std::string liveSettings = SettingsBytes();
        const std::string liveKeys = TempFolder::ReadFile(liveKeys_.Path());

        EXPECT_EQ(kCursolPage, RunReset());
        ASSERT_EQ(2u, prompts_.messages.size()) << Joined(prompts_.messages);
        EXPECT_EQ(c.message, prompts_.messages[1]);
        EXPECT_EQ("CloseProgress", ProgressCalls().back());
        EXPECT_EQ(c.cursorHide, gnCursorHide);
        // No page was applied again: the file is the live one or the factory
        // copy, never the two merged.
        if (c.cursorHide == 0)
            EXPECT_EQ(liveSettings, SettingsBytes());
        else
            EXPECT_EQ(-12345, FileInt("PowerPointSlide", "WhiteBoardUsed"));
        EXPECT_EQ(liveKeys, TempFolder::ReadFile(liveKeys_.Path()));
        prompts_.calls = CallLog();
    }
}

TEST_F(SettingResetTest, CancelledQuestionResetsNothing)
{
    prompts_.messageAnswer = IDCANCEL;
    const std::string before = SettingsBytes();
    EXPECT_EQ(kCursolPage, RunReset());
    EXPECT_EQ(before, SettingsBytes());
    EXPECT_TRUE(ProgressCalls().empty());
    EXPECT_EQ(0, gnCursorHide);
}

// ---- The pen property dialog -------------------------------------------------------------

TEST_F(SettingSheetTest, PropertyDialogShowsAndTakesWidthColourAndFluorescence)
{
    struct Case
    {
        const char* typed; // nullptr: the width left as shown
        int width;
    };
    const Case cases[] = {{nullptr, 7}, {"12", 12}, {"", 0}, {"-3", -3}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed != nullptr ? c.typed : "(as shown)");
        CPropertyDlg dlg;
        dlg.m_nWidth = 7;
        dlg.m_crColor = RGB(255, 0, 0);
        dlg.m_nFluorescent = 1;
        std::string shownWidth;
        bool fluorescentShown = false;
        int spinLow = 0, spinHigh = 0;
        const INT_PTR result =
            RunDriven([&] { return dlg.DoModal(); },
                      [&](HWND dialog) {
                          char text[32] = "";
                          ::GetDlgItemTextA(dialog, IDC_PROPERTY_WIDTH, text, sizeof(text));
                          shownWidth = text;
                          fluorescentShown = Checked(dialog, IDC_PROPERTY_FLUORESCENT);
                          ::SendMessageA(::GetDlgItem(dialog, IDC_PROPERTY_WIDTH_SPIN), UDM_GETRANGE32,
                                         reinterpret_cast<WPARAM>(&spinLow), reinterpret_cast<LPARAM>(&spinHigh));
                          if (c.typed != nullptr)
                              ::SetDlgItemTextA(dialog, IDC_PROPERTY_WIDTH, c.typed);
                          Click(dialog, IDC_PROPERTY_FLUORESCENT);
                          PressButton(dialog, IDOK);
                      });
        EXPECT_EQ(IDOK, result);
        EXPECT_EQ("7", shownWidth);
        EXPECT_TRUE(fluorescentShown);
        EXPECT_EQ(1, spinLow);
        EXPECT_EQ(100, spinHigh);
        EXPECT_EQ(c.width, dlg.m_nWidth);
        EXPECT_EQ(RGB(255, 0, 0), dlg.m_crColor);
        EXPECT_EQ(0, dlg.m_nFluorescent);
    }

    CPropertyDlg cancelled;
    EXPECT_EQ(static_cast<COLORREF>(::GetSysColor(COLOR_BTNFACE)), cancelled.m_crColor);
    EXPECT_EQ(1, cancelled.m_nWidth);
    EXPECT_EQ(IDCANCEL, RunDriven([&] { return cancelled.DoModal(); },
                                  [&](HWND dialog) {
                                      ::SetDlgItemTextA(dialog, IDC_PROPERTY_WIDTH, "9");
                                      PressButton(dialog, IDCANCEL);
                                  }));
    EXPECT_EQ(1, cancelled.m_nWidth);
}

} // namespace
