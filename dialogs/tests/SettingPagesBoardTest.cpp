// The settings pages "ツールバー", "虫めがね", "ホワイトボード", "透明シート" and
// "キャプチャ" in the program's own sheet, run modally from the program's
// resources and driven from a second thread, over a real tool bar window:
// each page loading the values in force and writing only what changed (all
// of it after the sibling query), the tool bar moved, turned and laid out
// again, the tool-bar type's file swaps in each direction, undone when a copy
// fails, and the forced reset of every type; the magnifier's radios, arrows
// and size messages; the whiteboard's grid, graph-paper and Cancel rules;
// the frames and the capture folder.
#include "BoardMessages.h"
#include "BoardStateGuard.h"
#include "ColourPopup.h"
#include "GlobalState.h"
#include "HeldValues.h"
#include "KeptSettingsFile.h"
#include "MainToolbar.h"
#include "OwnWindowDriver.h"
#include "PageDataManager.h"
#include "ProductFileSet.h"
#include "RoleFakes.h"
#include "SectionLoaders.h"
#include "SectionReader.h"
#include "SettingPages.h"
#include "SettingsFile.h"
#include "SharedSettings.h"
#include "TbDlg.h"
#include "TempFolder.h"
#include "VextrumDlg.h"
#include "res/MagnifierResources.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// The board as the pages see it: the colour in force, and what they asked
// of it.
struct PagesBoard : NullBoardWindow
{
    int redraws = 0;
    std::vector<int> commands;
    int SendAnnCommand(int command, int, int) override
    {
        commands.push_back(command);
        return 0;
    }
    void RedrawBoard(int) override { ++redraws; }
    COLORREF GetBoardBackgroundColor() override { return gWhiteboardColor; }
    void EnterModalDialogState(HWND) override {}
    void LeaveModalDialogState() override {}
};

int FileInt(const char* section, const char* key)
{
    return static_cast<int>(::GetPrivateProfileIntA(section, key, -12345, GetSettingsFilePath()));
}

std::string FileText(const char* section, const char* key)
{
    char text[MAX_PATH] = "";
    ::GetPrivateProfileStringA(section, key, "<none>", text, sizeof(text), GetSettingsFilePath());
    return text;
}

bool Checked(HWND page, int id)
{
    return ::IsDlgButtonChecked(page, id) == BST_CHECKED;
}

bool Enabled(HWND page, int id)
{
    return ::IsWindowEnabled(::GetDlgItem(page, id)) != FALSE;
}

void Click(HWND page, int id)
{
    ::SendMessageA(::GetDlgItem(page, id), BM_CLICK, 0, 0);
}

int EditInt(HWND page, int id)
{
    return static_cast<int>(::GetDlgItemInt(page, id, NULL, TRUE));
}

// A colour chosen in the background button's pop-up, as the pop-up tells
// the button.
void PickBackground(HWND page, COLORREF colour)
{
    ::SendMessageA(::GetDlgItem(page, IDC_WB_BACKGROUND), WM_COLOUR_CHOSEN, colour, 0);
}

// A radio of a hidden group checked as its group's only one.
void CheckOnly(HWND page, std::initializer_list<int> ids, int id)
{
    for (int each : ids)
        ::CheckDlgButton(page, each, each == id ? BST_CHECKED : BST_UNCHECKED);
}

// The globals the pages read and write, put back after each test. The last
// listed comes back first: the tool-bar settings and the board mode before the
// grid, the paper and the frames, the tool before the board size.
struct BoardPageValues
{
    BoardPageValues()
    {
        held.Hold(gnBoardHeight).Hold(gnBoardWidth).HoldThrough(GetToolType, SetToolType);
        held.Hold(gTranceBoardFrame).Hold(gWhiteBoardFrame2).Hold(gWhiteBoardFrame);
        held.Hold(gWhiteboardColorDefault).Hold(gWhiteboardColor).Hold(gnGraphPaperAttach).Hold(gnGraphPaper);
        held.Hold(gnGridVertSpaceDefault).Hold(gnGridVertSpace).Hold(gnGridHoriSpaceDefault).Hold(gnGridHoriSpace);
        held.Hold(gnGridVertDefault).Hold(gnGridVert).Hold(gnGridHoriDefault).Hold(gnGridHori);
        held.HoldThrough(GetBoardMode, SetBoardMode).Hold(gToolbarSettings);
    }
    HeldValues held;
};

// Data files as they were (or their absence) come back when the keeper goes.
class KeptDataFiles
{
public:
    explicit KeptDataFiles(std::initializer_list<CString> names)
    {
        for (const CString& name : names)
        {
            const CString path = GetDataFolderPath(name);
            kept_.push_back({path, TempFolder::IsFile(path), TempFolder::ReadFile(path)});
        }
    }
    ~KeptDataFiles()
    {
        for (const Kept& k : kept_)
        {
            if (k.existed)
                TempFolder::WriteFile(k.path, k.bytes);
            else
                ::DeleteFileA(k.path);
        }
    }
    KeptDataFiles(const KeptDataFiles&) = delete;
    KeptDataFiles& operator=(const KeptDataFiles&) = delete;

private:
    struct Kept
    {
        CString path;
        bool existed;
        std::string bytes;
    };
    std::vector<Kept> kept_;
};

std::string DataBytes(const CString& name)
{
    const CString path = GetDataFolderPath(name);
    return TempFolder::IsFile(path) ? TempFolder::ReadFile(path) : std::string("<none>");
}

void WriteData(const CString& name, const std::string& bytes)
{
    TempFolder::WriteFile(GetDataFolderPath(name), bytes);
}

enum
{
    kToolbarPage = 0,
    kGlassPage = 1,
    kWhiteboardPage = 2,
    kTransboardPage = 3,
    kCapturePage = 4
};

// Tool-bar files of each type: the keyword of their own last button tells
// which file the bar was laid out from.
const char* const kTypeButtons[3] = {"Undo", "Redo", "Eraser"};
std::string ToolbarFileWith(const char* button)
{
    return std::string("TransBoard for Toolbar\r\nPen1\r\nPen2\r\nPen3\r\nPen4\r\nPen5\r\n") + button + "\r\n";
}

// A type's factory copy, a tool bar of its own (one without items would be
// taken for a damaged file when the bar is laid out from it).
std::string FactoryBar(int type)
{
    return ToolbarFileWith(("Factory" + std::to_string(type)).c_str());
}

class SettingPagesBoardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnumerateMonitors();
        TempFolder::WriteFile(settings_.Path(), "[Own]\r\nKey=1\r\n");
        // The board of the tool-bar files' section.
        SetBoardMode(TransBoard);
        SetToolType(ToolPen);
        gToolbarSettings.PosTb = 1;
        gToolbarSettings.Vertical = 1;
        gToolbarSettings.Mini = 0;
        gToolbarSettings.Tooltip = 1;
        gToolbarSettings.Type = 0;
        gToolbarSettings.OneLine = 0;
        gToolbarSettings.NormalIcon = 0;
        gnGridHori = gnGridVert = 1;
        gnGridHoriSpace = gnGridVertSpace = 10;
        gnGraphPaper = 0;
        gnGraphPaperAttach = 0;
        gWhiteboardColor = gWhiteboardColorDefault = 0xE7E7E7;
        gWhiteBoardFrame = {1, 0x00FFFF, 2, R2_COPYPEN};
        gWhiteBoardFrame2 = {0, 0x7D7D7D, 7, R2_COPYPEN};
        gTranceBoardFrame = {0, 0xFF0000, 7, R2_MASKPEN};
        gToolbarSettings.ClearMouseModePaste = gToolbarSettings.ClearMouseModeClear = 0;
        held_.Hold(gpMainDlg, &main_);
    }
    void TearDown() override
    {
        held_.PutBack();
        // The bar is the test's, not the main dialog's to delete.
        main_.m_pTbDlg = nullptr;
        if (bar_ != nullptr)
        {
            bar_->DestroyWindow();
            delete bar_;
        }
    }

    // A real tool bar window laid out from the live tool-bar file.
    CTbDlg& MakeToolbar()
    {
        bar_ = new CTbDlg();
        EXPECT_TRUE(bar_->CreateToolbar(nullptr, false, true));
        bar_->LayoutButtons(0, -1, -1, 0, TransBoard, 0);
        main_.m_pTbDlg = bar_;
        return *bar_;
    }

    // Runs the program's sheet over the five pages, shown on `page`;
    // `act` gets the page's window and ends the sheet.
    void RunPage(int page, const std::function<void(HWND sheet, HWND page)>& act)
    {
        CPropertyPageToolbar toolbar;
        CPropertyPageGlass glass;
        CPropertyPageWhiteboard whiteboard;
        CPropertyPageTransboard transboard;
        CPropertyPageCapture capture;
        CVextrumPropertySheet sheet("設定");
        for (CPropertyPage* p :
             std::initializer_list<CPropertyPage*>{&toolbar, &glass, &whiteboard, &transboard, &capture})
            sheet.AddPage(p);
        sheet.SetActivePage(page);
        bool found = false;
        OwnWindowDriver driver(DIALOG_WINDOW_CLASS, kStateWaitMs, [&](HWND sheetWnd) {
            found = true;
            act(sheetWnd, reinterpret_cast<HWND>(::SendMessageA(sheetWnd, PSM_GETCURRENTPAGEHWND, 0, 0)));
        });
        sheet.DoModal();
        EXPECT_TRUE(found);
    }

    static void Apply(HWND sheet) { ::SendMessageA(sheet, PSM_APPLY, 0, 0); }
    // The page's write-all flag raised as the reset raises it, then Apply.
    static void ApplyAll(HWND sheet, HWND page)
    {
        ::SendMessageA(sheet, PSM_QUERYSIBLINGS, 0, reinterpret_cast<LPARAM>(CWnd::FromHandlePermanent(page)));
        Apply(sheet);
    }

    std::string SettingsBytes() { return TempFolder::ReadFile(settings_.Path()); }

    KeptSettingsFile settings_;
    BoardPageValues values_;
    Registered<PagesBoard> board_;
    Registered<FakePrompts> prompts_;
    CVextrumDlg main_;
    HeldValues held_;
    CTbDlg* bar_ = nullptr;
};

// A change on each page stays while every other tab is visited, and OK,
// pressed on yet another page, saves every one of them.
TEST_F(SettingPagesBoardTest, ChangesStayWhileOtherTabsAreShownAndOkSavesEveryPage)
{
    gToolbarSettings.GlassZoom = 200;
    gToolbarSettings.GlassShape = 1;
    gToolbarSettings.GlassPos = 0;
    struct Change
    {
        int page;
        int clicked;
        bool checkedAfter;
    };
    const Change changes[] = {{kToolbarPage, IDC_TOOLBAR_TIPS_SHOW, true},
                              {kGlassPage, IDC_GLASS_LEFT, true},
                              {kWhiteboardPage, IDC_WB_GRID_HORI, false},
                              {kTransboardPage, IDC_TS_CLEAR_MOUSE_MODE, true},
                              {kCapturePage, IDC_CAP_FRAME_USED, false}};
    std::vector<int> keptPages;
    RunPage(kToolbarPage, [&](HWND sheet, HWND) {
        auto show = [sheet](int index) {
            ::SendMessageA(sheet, PSM_SETCURSEL, static_cast<WPARAM>(index), 0);
            return reinterpret_cast<HWND>(::SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
        };
        for (const Change& c : changes)
            Click(show(c.page), c.clicked);
        for (int i = kToolbarPage; i <= kCapturePage; ++i)
            show(i);
        for (const Change& c : changes)
        {
            if (Checked(show(c.page), c.clicked) == c.checkedAfter)
                keptPages.push_back(c.page);
        }
        show(kGlassPage);
        PressButton(sheet, IDOK);
    });
    EXPECT_EQ((std::vector<int>{kToolbarPage, kGlassPage, kWhiteboardPage, kTransboardPage, kCapturePage}), keptPages);

    EXPECT_EQ(0, FileInt("Toolbar", "Tooltip"));
    EXPECT_EQ(0, gToolbarSettings.Tooltip);
    EXPECT_EQ(2, FileInt("Glass", "Pos"));
    EXPECT_EQ(2, gToolbarSettings.GlassPos);
    EXPECT_EQ(0, FileInt("Background", "GridHori"));
    EXPECT_EQ(0, gnGridHori);
    EXPECT_EQ(1, FileInt("TransSheet", "ClearMouseMode"));
    EXPECT_EQ(1, gToolbarSettings.ClearMouseModePaste);
    EXPECT_EQ(0, FileInt("WhiteBoardFrame", "Used"));
    EXPECT_EQ(0, gWhiteBoardFrame.Used);
}

// ---- "ツールバー" --------------------------------------------------------------------

TEST_F(SettingPagesBoardTest, CornerAndDirectionMoveAndTurnTheToolbarAtOnce)
{
    WriteData("VextrumPro.dat", ToolbarFileWith("Undo"));
    CTbDlg& bar = MakeToolbar();
    bar.PlaceAtCorner(1, 0);
    RECT before = bar.GetWindowRectOnScreen();
    ASSERT_GT(before.bottom - before.top, before.right - before.left) << "a vertical bar to start from";
    std::map<int, bool> shown;
    RECT after = {};
    RunPage(kToolbarPage, [&](HWND sheet, HWND page) {
        for (int id : {IDC_TOOLBAR_UPPER_RIGHT, IDC_TOOLBAR_VERTICAL, IDC_TOOLBAR_ICON_NORMAL, IDC_TOOLBAR_TIPS_HIDE,
                       IDC_TOOLBAR_TYPE_STANDARD})
            shown[id] = Checked(page, id);
        shown[IDC_TOOLBAR_TYPE_GROUP] = ::IsWindowVisible(::GetDlgItem(page, IDC_TOOLBAR_TYPE_GROUP)) != FALSE;
        Click(page, IDC_TOOLBAR_LOWER_LEFT);
        Click(page, IDC_TOOLBAR_HORIZONTAL);
        Apply(sheet);
        after = bar.GetWindowRectOnScreen();
        PressButton(sheet, IDCANCEL);
    });
    EXPECT_TRUE(shown[IDC_TOOLBAR_UPPER_RIGHT] && shown[IDC_TOOLBAR_VERTICAL] && shown[IDC_TOOLBAR_ICON_NORMAL] &&
                shown[IDC_TOOLBAR_TIPS_HIDE] && shown[IDC_TOOLBAR_TYPE_STANDARD]);
    EXPECT_FALSE(shown[IDC_TOOLBAR_TYPE_GROUP]);

    // Laid out across, in the lower left corner, lifted by the task bar's
    // height (at most 50).
    RECT screen, work;
    ::GetWindowRect(::GetDesktopWindow(), &screen);
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    const int gap = std::min(50L, std::labs(screen.bottom - work.bottom));
    EXPECT_GT(after.right - after.left, after.bottom - after.top);
    EXPECT_EQ(screen.left, after.left);
    EXPECT_EQ(screen.bottom - gap, after.bottom);
    EXPECT_EQ(2, FileInt("Toolbar", "PosTb"));
    EXPECT_EQ(after.left, FileInt("Toolbar", "PosX"));
    EXPECT_EQ(after.top, FileInt("Toolbar", "PosY"));
    EXPECT_EQ(after.top, gToolbarSettings.PosY);
    EXPECT_EQ(0, FileInt("Toolbar", "Vertical"));
    EXPECT_EQ(0, FileInt("Toolbar", "Mini"));
    EXPECT_EQ(-12345, FileInt("Toolbar", "Tooltip"));
    EXPECT_EQ(-12345, FileInt("Toolbar", "Type"));
    EXPECT_EQ(0, gToolbarSettings.Vertical);
}

TEST_F(SettingPagesBoardTest, ToolbarComesBackWhereItWasAfterCornerAndDirectionChangedTogether)
{
    WriteData("VextrumPro.dat", ToolbarFileWith("Undo"));
    struct Case
    {
        int corner, direction;
    } cases[] = {{IDC_TOOLBAR_LOWER_LEFT, IDC_TOOLBAR_HORIZONTAL}, {IDC_TOOLBAR_LOWER_RIGHT, IDC_TOOLBAR_HORIZONTAL}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.corner);
        gToolbarSettings.PosTb = 1;
        gToolbarSettings.Vertical = 1;
        CTbDlg& bar = MakeToolbar();
        bar.PlaceAtCorner(1, 0);
        RECT applied = {};
        RunPage(kToolbarPage, [&](HWND sheet, HWND page) {
            Click(page, c.corner);
            Click(page, c.direction);
            Apply(sheet);
            applied = bar.GetWindowRectOnScreen();
            PressButton(sheet, IDCANCEL);
        });

        // The next start: the tool bar's settings read from the file, the bar
        // made and laid out from them.
        bar_->DestroyWindow();
        delete bar_;
        bar_ = nullptr;
        main_.m_pTbDlg = nullptr;
        gToolbarSettings.PosX = gToolbarSettings.PosY = 0;
        {
            HeldValues firstLoad;
            firstLoad.Hold(gnSectionFirstLoad[LOADER_TOOLBAR], 0);
            LoadToolbarSettings();
        }
        const RECT restarted = MakeToolbar().GetWindowRectOnScreen();
        EXPECT_EQ(applied.left, restarted.left);
        EXPECT_EQ(applied.top, restarted.top);
        EXPECT_EQ(applied.bottom, restarted.bottom);
        bar_->DestroyWindow();
        delete bar_;
        bar_ = nullptr;
        main_.m_pTbDlg = nullptr;
    }
}

TEST_F(SettingPagesBoardTest, IconSizeAloneLaysTheBarOutAgainAndWritesMiniAndVertical)
{
    WriteData("VextrumPro.dat", ToolbarFileWith("Undo"));
    CTbDlg& bar = MakeToolbar();
    const RECT before = bar.GetWindowRectOnScreen();
    // On the transparent board (its own sheet, page 0) the label tells the
    // whiteboard's page it goes back to.
    BoardStateGuard pages;
    HeldValues savedPage;
    savedPage.HoldThrough(GetSavedPageNumber, SetSavedPageNumber);
    SetPageCount(3);
    SetSavedPageNumber(2);
    SetPageNumber(0);
    RECT after = {};
    RunPage(kToolbarPage, [&](HWND sheet, HWND page) {
        Click(page, IDC_TOOLBAR_ICON_SMALL);
        Apply(sheet);
        after = bar.GetWindowRectOnScreen();
        PressButton(sheet, IDCANCEL);
    });
    EXPECT_LT(after.right - after.left, before.right - before.left);
    char label[16] = "";
    ::GetWindowTextA(bar.m_lblPage.GetSafeHwnd(), label, sizeof label);
    EXPECT_STREQ("2", label);
    savedPage.PutBack();
    EXPECT_EQ(1, FileInt("Toolbar", "Mini"));
    EXPECT_EQ(1, FileInt("Toolbar", "Vertical"));
    EXPECT_EQ(-12345, FileInt("Toolbar", "PosTb"));
    EXPECT_EQ(1, gToolbarSettings.Mini);
}

class ToolbarTypeTest : public SettingPagesBoardTest
{
protected:
    void SetUp() override
    {
        SettingPagesBoardTest::SetUp();
        FillProductFileSet(files_);
        // Each type's bar, factory copy and function list, told apart by
        // their bytes; the live files hold the standard type's.
        for (int type = 0; type < 3; ++type)
        {
            WriteData(Bar(type), ToolbarFileWith(kTypeButtons[type]));
            WriteData(Factory(type), FactoryBar(type));
            WriteData(List(type), "functions " + std::to_string(type));
        }
        WriteData(files_.ToolbarFile, ToolbarFileWith("Undo") + "Pen2\r\n");
        WriteData(files_.ToolbarDefaultFile, FactoryBar(0));
        WriteData(files_.ToolbarListFile, "functions 0");
    }

    const CString& Bar(int type) const
    {
        return type == 0   ? files_.AdvanceToolbarFile
               : type == 1 ? files_.BeginnerToolbarFile
                           : files_.Level3ToolbarFile;
    }
    const CString& Factory(int type) const
    {
        return type == 0   ? files_.AdvanceToolbarDefaultFile
               : type == 1 ? files_.BeginnerToolbarDefaultFile
                           : files_.Level3ToolbarDefaultFile;
    }
    const CString& List(int type) const
    {
        return type == 0 ? files_.AdvanceListFile : type == 1 ? files_.BeginnerListFile : files_.Level3ListFile;
    }
    // Switches from the type in force to `type` on the page.
    void SwitchTo(int type, bool all = false)
    {
        RunPage(kToolbarPage, [&](HWND sheet, HWND page) {
            CheckOnly(page, {IDC_TOOLBAR_TYPE_STANDARD, IDC_TOOLBAR_TYPE_BEGINNER, IDC_TOOLBAR_TYPE_VER3},
                      type == 0   ? IDC_TOOLBAR_TYPE_STANDARD
                      : type == 1 ? IDC_TOOLBAR_TYPE_BEGINNER
                                  : IDC_TOOLBAR_TYPE_VER3);
            if (all)
                ApplyAll(sheet, page);
            else
                Apply(sheet);
            PressButton(sheet, IDCANCEL);
        });
    }

    ProductFileSet files_;
    KeptDataFiles kept_{"VextrumPro.dat",      "VextrumPro.dor",      "VextrumProList.dat",
                        "VextrumAdvance.dat",  "VextrumAdvance.dor",  "VextrumAdvanceList.dat",
                        "VextrumBeginner.dat", "VextrumBeginner.dor", "VextrumBeginnerList.dat",
                        "Vextrum3.dat",        "Vextrum3.dor",        "Vextrum3List.dat"};
};

TEST_F(ToolbarTypeTest, SwitchSavesTheLiveBarAsTheOldTypeAndMakesTheNewTypeLive)
{
    const int steps[][2] = {{0, 1}, {1, 2}, {2, 0}};
    CTbDlg& bar = MakeToolbar();
    for (const auto& step : steps)
    {
        const int from = step[0], to = step[1];
        SCOPED_TRACE(std::to_string(from) + " to " + std::to_string(to));
        gToolbarSettings.Type = from;
        const std::string live = DataBytes(files_.ToolbarFile);
        const std::string next = DataBytes(Bar(to));
        SwitchTo(to);
        EXPECT_EQ(live, DataBytes(Bar(from)));
        EXPECT_EQ(next, DataBytes(files_.ToolbarFile));
        EXPECT_EQ(DataBytes(Factory(to)), DataBytes(files_.ToolbarDefaultFile));
        EXPECT_EQ(DataBytes(List(to)), DataBytes(files_.ToolbarListFile));
        EXPECT_EQ(to, gToolbarSettings.Type);
        EXPECT_EQ(to, FileInt("Toolbar", "Type"));
        EXPECT_TRUE(bar.HasButton(kTypeButtons[to])) << "the bar was laid out from the new type's file";
    }
    EXPECT_TRUE(prompts_.messages.empty());
}

TEST_F(ToolbarTypeTest, FailedCopyIsReportedAndPutsTheLiveFilesBack)
{
    MakeToolbar();
    ::DeleteFileA(GetDataFolderPath(files_.BeginnerToolbarDefaultFile));
    const std::string live = DataBytes(files_.ToolbarFile);
    SwitchTo(1);
    ASSERT_EQ(1u, prompts_.messages.size());
    EXPECT_EQ("CPropertyPageToolbar::OnApply Can't open  新しいツールバーオリジナル 初級", prompts_.messages[0]);
    EXPECT_EQ(live, DataBytes(files_.ToolbarFile));
    EXPECT_EQ(FactoryBar(0), DataBytes(files_.ToolbarDefaultFile));
    EXPECT_EQ("functions 0", DataBytes(files_.ToolbarListFile));
    EXPECT_EQ(0, gToolbarSettings.Type);
    EXPECT_EQ(-12345, FileInt("Toolbar", "Type"));
}

TEST_F(ToolbarTypeTest, ForcedResetRestoresEveryTypeAndMakesTheStandardBarLive)
{
    CTbDlg& bar = MakeToolbar();
    // The reset loaded another type than standard: the level still becomes
    // the standard bar's that goes live.
    gToolbarSettings.Type = 2;
    SwitchTo(2, true);
    for (int type = 0; type < 3; ++type)
        EXPECT_EQ(FactoryBar(type), DataBytes(Bar(type))) << type;
    EXPECT_EQ(FactoryBar(0), DataBytes(files_.ToolbarDefaultFile));
    EXPECT_EQ(FactoryBar(0), DataBytes(files_.ToolbarFile));
    EXPECT_EQ("functions 0", DataBytes(files_.ToolbarListFile));
    EXPECT_EQ(0, gToolbarSettings.Type);
    EXPECT_EQ(0, FileInt("Toolbar", "Type"));
    // Forced: every other value written too.
    EXPECT_EQ(1, FileInt("Toolbar", "PosTb"));
    EXPECT_EQ(1, FileInt("Toolbar", "Tooltip"));
    EXPECT_EQ(1, FileInt("Toolbar", "Vertical"));
    EXPECT_TRUE(prompts_.messages.empty());
    (void)bar;
}

TEST_F(ToolbarTypeTest, ForcedResetStopsAtAMissingFactoryCopy)
{
    MakeToolbar();
    ::DeleteFileA(GetDataFolderPath(files_.BeginnerToolbarDefaultFile));
    SwitchTo(0, true);
    ASSERT_EQ(1u, prompts_.messages.size());
    EXPECT_EQ("CPropertyPageToolbar::OnApply Can't open 初級者ツールバー", prompts_.messages[0]);
    EXPECT_EQ(ToolbarFileWith(kTypeButtons[1]), DataBytes(files_.BeginnerToolbarFile));
    EXPECT_EQ(-12345, FileInt("Toolbar", "Type"));
    EXPECT_EQ(-12345, FileInt("Toolbar", "PosTb"));
}

// ---- "虫めがね" ----------------------------------------------------------------------

TEST_F(SettingPagesBoardTest, GlassPageShowsTheBarsValuesAndTheCircleLocksItsHeightAndViewPoint)
{
    gToolbarSettings.GlassZoom = 250;
    gToolbarSettings.GlassWidth = 300;
    gToolbarSettings.GlassHeight = 222;
    gToolbarSettings.GlassShape = 0;
    gToolbarSettings.GlassPos = 2;
    bool zoom200 = false, centre = false, heightShown = false;
    std::map<int, bool> enabled;
    RunPage(kGlassPage, [&](HWND sheet, HWND page) {
        zoom200 = Checked(page, IDC_GLASS_ZOOM200);
        centre = Checked(page, IDC_GLASS_CENTRE) && !Checked(page, IDC_GLASS_LEFT);
        heightShown = EditInt(page, IDC_GLASS_HEIGHT) == 222 && EditInt(page, IDC_GLASS_WIDTH) == 300;
        for (int id : {IDC_GLASS_ABOVE, IDC_GLASS_LEFT, IDC_GLASS_HEIGHT, IDC_GLASS_HEIGHT_LESS10,
                       IDC_GLASS_HEIGHT_MORE10, IDC_GLASS_HEIGHT_LESS100, IDC_GLASS_HEIGHT_MORE100, IDC_GLASS_WIDTH})
            enabled[id] = Enabled(page, id);
        Apply(sheet);
        // "四角" gives the height and the view point back.
        Click(page, IDC_GLASS_SQUARE);
        enabled[0] = Enabled(page, IDC_GLASS_HEIGHT) && Enabled(page, IDC_GLASS_LEFT);
        PressButton(sheet, IDCANCEL);
    });
    EXPECT_TRUE(zoom200);
    EXPECT_TRUE(centre);
    EXPECT_TRUE(heightShown);
    for (int id : {IDC_GLASS_ABOVE, IDC_GLASS_LEFT, IDC_GLASS_HEIGHT, IDC_GLASS_HEIGHT_LESS10, IDC_GLASS_HEIGHT_MORE10,
                   IDC_GLASS_HEIGHT_LESS100, IDC_GLASS_HEIGHT_MORE100})
        EXPECT_FALSE(enabled[id]) << id;
    EXPECT_TRUE(enabled[IDC_GLASS_WIDTH]);
    EXPECT_TRUE(enabled[0]);
    EXPECT_EQ(200, FileInt("Glass", "Zoom"));
    EXPECT_EQ(0, FileInt("Glass", "Pos"));
    EXPECT_EQ(-12345, FileInt("Glass", "Height"));
    EXPECT_EQ(-12345, FileInt("Glass", "Shape"));
    EXPECT_EQ(222, gToolbarSettings.GlassHeight);
}

TEST_F(SettingPagesBoardTest, GlassArrowsStopAtTheirLimitsAndTooLargeSizesAreCut)
{
    const int screenWidth = ::GetSystemMetrics(SM_CXVIRTUALSCREEN);
    // No size message while the arrows are tried.
    gnBoardWidth = gnBoardHeight = 1 << 20;
    gToolbarSettings.GlassShape = 1;
    struct Case
    {
        int start;
        int button;
        int expected;
    };
    const Case cases[] = {
        {105, IDC_GLASS_WIDTH_LESS100, 5},
        {100, IDC_GLASS_WIDTH_LESS100, 100},
        {10, IDC_GLASS_WIDTH_LESS10, 10},
        {11, IDC_GLASS_WIDTH_LESS10, 1},
        {screenWidth - 100, IDC_GLASS_WIDTH_MORE100, screenWidth - 100},
        {screenWidth - 101, IDC_GLASS_WIDTH_MORE100, screenWidth - 1},
        {screenWidth - 10, IDC_GLASS_WIDTH_MORE10, screenWidth - 10},
    };
    std::vector<int> seen;
    int height = 0, typedWidth = 0, typedHeight = 0;
    RunPage(kGlassPage, [&](HWND sheet, HWND page) {
        for (const Case& c : cases)
        {
            ::SetDlgItemInt(page, IDC_GLASS_WIDTH, static_cast<UINT>(c.start), TRUE);
            Click(page, c.button);
            seen.push_back(EditInt(page, IDC_GLASS_WIDTH));
        }
        ::SetDlgItemInt(page, IDC_GLASS_HEIGHT, 50, TRUE);
        Click(page, IDC_GLASS_HEIGHT_LESS100);
        Click(page, IDC_GLASS_HEIGHT_MORE10);
        height = EditInt(page, IDC_GLASS_HEIGHT);
        gnBoardWidth = 900;
        gnBoardHeight = 700;
        ::SetDlgItemTextA(page, IDC_GLASS_WIDTH, "901");
        typedWidth = EditInt(page, IDC_GLASS_WIDTH);
        ::SetDlgItemTextA(page, IDC_GLASS_HEIGHT, "701");
        typedHeight = EditInt(page, IDC_GLASS_HEIGHT);
        Apply(sheet);
        PressButton(sheet, IDCANCEL);
    });
    ASSERT_EQ(std::size(cases), seen.size());
    for (size_t i = 0; i < seen.size(); ++i)
        EXPECT_EQ(cases[i].expected, seen[i]) << "case " << i;
    EXPECT_EQ(60, height);
    EXPECT_EQ(900, typedWidth);
    EXPECT_EQ(700, typedHeight);
    EXPECT_EQ((std::vector<std::string>{"最大の幅(900)を超えました。\n最大の幅に設定します。",
                                        "最大の高さ(700)を超えました。\n最大の高さに設定します。"}),
              prompts_.messages);
    EXPECT_EQ(900, FileInt("Glass", "Width"));
    EXPECT_EQ(700, FileInt("Glass", "Height"));
    EXPECT_EQ(900, gToolbarSettings.GlassWidth);
}

// ---- "ホワイトボード" ---------------------------------------------------------------

TEST_F(SettingPagesBoardTest, WhiteboardGridSpacingsAreClampedAndTheEraserIsToldOncePerGroup)
{
    gnGridHori = 0;
    SetToolType(ToolEraser);
    bool spacingOff = true, spacingOn = false;
    RunPage(kWhiteboardPage, [&](HWND sheet, HWND page) {
        spacingOff = !Enabled(page, IDC_WB_GRID_HORI_SPACE) && !Enabled(page, IDC_WB_GRID_HORI_LABEL) &&
                     Enabled(page, IDC_WB_GRID_VERT_SPACE);
        Click(page, IDC_WB_GRID_HORI);
        spacingOn = Enabled(page, IDC_WB_GRID_HORI_SPACE);
        ::SetDlgItemTextA(page, IDC_WB_GRID_VERT_SPACE, "");
        ::SetDlgItemTextA(page, IDC_WB_GRID_HORI_SPACE, "250");
        board_.redraws = 0;
        Apply(sheet);
        PressButton(sheet, IDCANCEL);
    });
    EXPECT_TRUE(spacingOff);
    EXPECT_TRUE(spacingOn);
    EXPECT_EQ(1, FileInt("Background", "GridHori"));
    EXPECT_EQ(1, FileInt("Background", "GridVert"));
    // The vertical lines' spacing edit holds [GridHoriSpace].
    EXPECT_EQ(1, FileInt("Background", "GridHoriSpace"));
    EXPECT_EQ(100, FileInt("Background", "GridVertSpace"));
    EXPECT_EQ(1, gnGridHoriSpace);
    EXPECT_EQ(100, gnGridVertSpace);
    EXPECT_EQ((std::vector<int>{ANN_CMD_REENTER_ERASER, ANN_CMD_REENTER_ERASER}), board_.commands);
    EXPECT_EQ(1, board_.redraws);
    // No colour picked: neither the colour nor the frame was written.
    EXPECT_EQ(-12345, FileInt("Background", "Color"));
    EXPECT_EQ(-12345, FileInt("WhiteBoardFrame_2", "Used"));
}

TEST_F(SettingPagesBoardTest, WhiteboardAttachChoosesPaperAndCancelPutsColourAndPaperBack)
{
    IniWriteInt("Background", "Color", 0x123456);
    gWhiteboardColor = 0x222222;
    int sizeShown = -1;
    bool nothingShown = false;
    COLORREF picked = 0;
    int redrawsAfterPick = 0;
    RunPage(kWhiteboardPage, [&](HWND sheet, HWND page) {
        nothingShown = ::SendDlgItemMessageA(page, IDC_WB_GRAPH_PAPER, CB_GETCURSEL, 0, 0) == 0;
        board_.redraws = 0;
        Click(page, IDC_WB_GRAPH_ATTACH);
        char text[16] = "";
        ::GetDlgItemTextA(page, IDC_WB_GRAPH_PAPER, text, sizeof(text));
        sizeShown = atoi(text);
        PickBackground(page, 0x00AA00);
        picked = gWhiteboardColor;
        redrawsAfterPick = board_.redraws;
        PressButton(sheet, IDCANCEL);
    });
    EXPECT_TRUE(nothingShown);
    EXPECT_EQ(20, sizeShown);
    EXPECT_EQ(0x00AA00u, picked);
    EXPECT_EQ(2, redrawsAfterPick);
    EXPECT_EQ(0x123456u, gWhiteboardColor);
    EXPECT_EQ(0, gnGraphPaper);
    EXPECT_EQ(0, gnGraphPaperAttach);
    EXPECT_EQ(-12345, FileInt("Background", "GraphPaper"));

    // After an Apply, Cancel puts back what was applied, not what the page
    // showed when it opened.
    RunPage(kWhiteboardPage, [&](HWND sheet, HWND page) {
        Click(page, IDC_WB_GRAPH_ATTACH);
        Apply(sheet);
        ::SendDlgItemMessageA(page, IDC_WB_GRAPH_PAPER, CB_SETCURSEL, 0, 0);
        ::SendMessageA(page, WM_COMMAND, MAKEWPARAM(IDC_WB_GRAPH_PAPER, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(::GetDlgItem(page, IDC_WB_GRAPH_PAPER)));
        PressButton(sheet, IDCANCEL);
    });
    EXPECT_EQ(20, FileInt("Background", "GraphPaper"));
    EXPECT_EQ(20, gnGraphPaper);
    EXPECT_EQ(1, gnGraphPaperAttach);
}

TEST_F(SettingPagesBoardTest, WhiteboardForcedApplyWritesColourAndFrameButOnlyChangedGrids)
{
    gnGraphPaper = 25;
    RunPage(kWhiteboardPage, [&](HWND sheet, HWND page) {
        char text[16] = "";
        ::GetDlgItemTextA(page, IDC_WB_GRAPH_PAPER, text, sizeof(text));
        EXPECT_STREQ("25", text);
        ApplyAll(sheet, page);
        PressButton(sheet, IDCANCEL);
    });
    EXPECT_EQ(0xE7E7E7, FileInt("Background", "Color"));
    EXPECT_EQ(25, FileInt("Background", "GraphPaper"));
    EXPECT_EQ(0, FileInt("Background", "GraphPaperAttach"));
    EXPECT_EQ(-12345, FileInt("Background", "GridHori"));
    EXPECT_EQ(-12345, FileInt("Background", "GridHoriSpace"));
    EXPECT_EQ(0, FileInt("WhiteBoardFrame_2", "Used"));
    EXPECT_EQ(0x7D7D7D, FileInt("WhiteBoardFrame_2", "Color"));
    EXPECT_EQ(7, FileInt("WhiteBoardFrame_2", "Size"));
    EXPECT_EQ(13, FileInt("WhiteBoardFrame_2", "DrawStyle"));
}

TEST_F(SettingPagesBoardTest, WhiteboardGivesTheCurrentPageItsGridsAndTheColourOnlyWhenItChanged)
{
    CPageDataManager pages;
    HeldValues held;
    held.Hold(gpPageDataManager, &pages);
    const int page = GetPageNumber();
    // The page's own colour is the colour in force while it is shown.
    pages.m_pCanvas->SetPageInfo(page, 1, 1, 10, 10, 0x111111);
    struct Seen
    {
        int gridH, gridV, spaceH, spaceV;
        COLORREF colour;
    };
    auto seen = [&] {
        Seen s = {};
        pages.m_pCanvas->GetPageInfo(page, s.gridH, s.gridV, s.spaceH, s.spaceV, s.colour);
        return s;
    };
    Seen afterGrid = {}, afterColour = {};
    int colourAfterGrid = 0;
    RunPage(kWhiteboardPage, [&](HWND sheet, HWND page) {
        Click(page, IDC_WB_GRID_VERT);
        Apply(sheet);
        afterGrid = seen();
        colourAfterGrid = FileInt("Background", "Color");
        PickBackground(page, 0x00AA00);
        Apply(sheet);
        afterColour = seen();
        PressButton(sheet, IDCANCEL);
    });
    held.PutBack();
    // A grid change keeps the page's own colour; a colour picked is the
    // page's colour too.
    EXPECT_EQ(0, afterGrid.gridV);
    EXPECT_EQ(1, afterGrid.gridH);
    EXPECT_EQ(0x111111u, afterGrid.colour);
    EXPECT_EQ(-12345, colourAfterGrid);
    EXPECT_EQ(0, afterColour.gridV);
    EXPECT_EQ(0x00AA00u, afterColour.colour);
    EXPECT_EQ(0x00AA00, FileInt("Background", "Color"));
    EXPECT_EQ(0x00AA00u, gWhiteboardColorDefault);
}

// ---- "透明シート" and "キャプチャ" ------------------------------------------------------

TEST_F(SettingPagesBoardTest, TransparentPageWritesAndRedrawsNothingUnchangedAndOnlyItsFrameWhenForced)
{
    gToolbarSettings.ClearMouseModePaste = 1;
    const std::string before = SettingsBytes();
    bool frameOff = false, clearShown = false;
    std::string afterPlain;
    int redrawsPlain = -1;
    RunPage(kTransboardPage, [&](HWND sheet, HWND page) {
        clearShown = Checked(page, IDC_TS_CLEAR_MOUSE_MODE);
        frameOff = !Enabled(page, IDC_TS_FRAME_COLOUR) && !Enabled(page, IDC_TS_FRAME_WIDTH) &&
                   !Enabled(page, IDC_TS_FRAME_FLUORESCENT);
        board_.redraws = 0;
        Apply(sheet);
        afterPlain = SettingsBytes();
        redrawsPlain = board_.redraws;
        Click(page, IDC_TS_FRAME_USED);
        Click(page, IDC_TS_FRAME_FLUORESCENT);
        ApplyAll(sheet, page);
        PressButton(sheet, IDCANCEL);
    });
    EXPECT_TRUE(clearShown);
    EXPECT_TRUE(frameOff);
    EXPECT_EQ(before, afterPlain);
    EXPECT_EQ(0, redrawsPlain);
    EXPECT_EQ(1, board_.redraws);
    EXPECT_EQ(1, FileInt("TranceBoardFrame", "Used"));
    EXPECT_EQ(13, FileInt("TranceBoardFrame", "DrawStyle"));
    EXPECT_EQ(0xFF0000, FileInt("TranceBoardFrame", "Color"));
    EXPECT_EQ(7, FileInt("TranceBoardFrame", "Size"));
    EXPECT_EQ(-12345, FileInt("TransSheet", "ClearMouseMode"));
    EXPECT_EQ(R2_COPYPEN, gTranceBoardFrame.DrawStyle);
}

TEST_F(SettingPagesBoardTest, CaptureWidthIsClampedAndOnlyAChosenFolderIsSaved)
{
    std::string chosen;
    IniWriteString("Thumb", "GraphicsFolder", "");
    std::string shownFolder;
    std::vector<int> widths;
    RunPage(kCapturePage, [&](HWND sheet, HWND page) {
        char text[MAX_PATH] = "";
        ::GetDlgItemTextA(page, IDC_CAP_FOLDER, text, sizeof(text));
        shownFolder = text;
        for (const char* typed : {"0", "250", ""})
        {
            ::SetDlgItemTextA(page, IDC_CAP_FRAME_WIDTH, typed);
            Apply(sheet);
            widths.push_back(FileInt("WhiteBoardFrame", "Size"));
        }
        // Typed without the button: not saved.
        ::SetDlgItemTextA(page, IDC_CAP_FOLDER, "C:\\typed");
        Apply(sheet);
        widths.push_back(FileText("Thumb", "GraphicsFolder") == "" ? 1 : 0);
        // Chosen with the button: the folder the browser answered.
        {
            OwnWindowDriver browser(
                DIALOG_WINDOW_CLASS, kStateWaitMs, [](HWND dialog) { PressButton(dialog, IDOK); }, sheet);
            Click(page, IDC_CAP_CHOOSE_FOLDER);
        }
        ::GetDlgItemTextA(page, IDC_CAP_FOLDER, text, sizeof(text));
        chosen = text;
        Apply(sheet);
        PressButton(sheet, IDCANCEL);
    });
    EXPECT_EQ(std::string(GetMyPicturesFolder()), shownFolder);
    EXPECT_EQ((std::vector<int>{1, 100, 1, 1}), widths);
    EXPECT_NE("", chosen);
    EXPECT_NE("C:\\typed", chosen);
    EXPECT_EQ(chosen, FileText("Thumb", "GraphicsFolder"));
}

} // namespace
