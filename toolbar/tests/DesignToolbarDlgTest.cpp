// The tool-bar designer in this process, driven by control id on data files
// beside the test: the lists of each bar kind, adding, deleting and moving
// items and pairs, spacers, launch items with their registration dialog, the
// preview picture, and what Apply, OK, Cancel and the reset leave in the
// files and on a floating tool bar made from the live file.
#include "DesignToolbarDlg.h"

#include "BoardRole.h"
#include "CutTexts.h"
#include "DesignerTestSupport.h"
#include "DialogPrompts.h"
#include "GlobalState.h"
#include "HeldValues.h"
#include "LauncherDialogIds.h"
#include "MessagePump.h"
#include "ModalDialog.h"
#include "PageDrawing.h"
#include "ProductFileSet.h"
#include "SettingsFile.h"
#include "TbDlg.h"
#include "ToolbarFileFixture.h"
#include "WaitUntil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

typedef std::vector<std::string> Texts;

const char kFunctionList[] = "TransBoard for Toolbar\r\n"
                             "MouseMode,W,34,MouseMode\r\n"
                             "Pen1,N,34,Pen1\r\nPenSet1,N,34,PenSet1\r\n"
                             "Pen2,N,34,Pen2\r\nPenSet2,N,34,PenSet2\r\n"
                             "Pen3,N,34,Pen3\r\nPenSet3,N,34,PenSet3\r\n"
                             "PenComSetting,N,34,PenComSetting\r\n"
                             "Eraser,N,34,Eraser\r\nEraserSet,N,34,EraserSet\r\n"
                             "Undo,N,34,Undo\r\nRedo,N,34,Redo\r\n"
                             "app1,N,34,app1\r\n"
                             "Bevelline\r\nSpace\r\nBitmap\r\n"
                             "Mode31,W,10,Mode31\r\n"
                             "-31\r\n"
                             "Clear,N,34,Clear\r\nSelect,N,34,Select\r\n"
                             "WhiteBoard for Toolbar\r\n"
                             "Undo,N,34,Undo\r\n";

const char kLiveFile[] = "TransBoard for Toolbar\r\n"
                         "Bitmap,W,10,logo.bmp\r\n"
                         "Pen1,N,34,Pen1\r\nPenSet1,N,34,PenSet1\r\n"
                         "Undo,N,34,Undo\r\n"
                         "Mode31,W,10,Mode31\r\n"
                         "-31\r\n"
                         "Clear,N,34,Clear\r\n"
                         "WhiteBoard for Toolbar\r\n"
                         "Undo,N,34,Undo\r\n";

const char kFactoryFile[] = "TransBoard for Toolbar\r\n"
                            "Redo,N,34,Redo\r\nSelect,N,34,Select\r\n";

const Texts kOpeningBar = {"", "Pen1", "PenSet1", "Undo", "Mode31"};
const Texts kOpeningAvailable = {"MouseMode",     "Pen2",   "PenSet2",   "Pen3", "PenSet3",
                                 "PenComSetting", "Eraser", "EraserSet", "Redo", "指定アプリの起動"};

std::string ReadAll(const char* path)
{
    return TempFolder::ReadFile(path);
}

class DesignToolbarDlgTest : public ToolbarFileFixture
{
protected:
    void SetUp() override
    {
        ToolbarFileFixture::SetUp();
        ProductFileSet files;
        FillProductFileSet(files);
        live_ = GetDataFolderPath(files.ToolbarFile);
        factory_ = GetDataFolderPath(files.ToolbarDefaultFile);
        list_ = GetDataFolderPath(files.ToolbarListFile);
        preview_ = GetDataFolderPath(CDesignToolbarDlg::kPreviewFile);
        TempFolder::WriteFile(live_, kLiveFile);
        TempFolder::WriteFile(factory_, kFactoryFile);
        TempFolder::WriteFile(list_, kFunctionList);
        char folder[MAX_PATH] = "";
        GetDataFolderFile(folder, "", MAX_PATH, FALSE);
        // The preview's file has a Japanese name.
        ASSERT_TRUE(CanWriteJapaneseFileNames(folder)) << "no Japanese file names here: scripts/install-deps.sh "
                                                          "generates the ja_JP.UTF-8 locale";
        held_.HoldThrough([] { return IniGetInt("Toolbar", "OneLine", 0); },
                          [](int oneLine) { IniWriteInt("Toolbar", "OneLine", oneLine); });
        IniWriteInt("Toolbar", "OneLine", 0);
        held_.Hold(gToolbarSettings, ToolbarSettings());
        gToolbarSettings.PosX = 100;
        gToolbarSettings.PosY = 100;
        SetBoardMode(TransBoard);
        SetToolType(ToolMouseMode);
    }
    void TearDown() override
    {
        delete bar_;
        bar_ = nullptr;
        held_.PutBack();
        DeleteFileA(preview_);
        ToolbarFileFixture::TearDown();
    }

    // The floating tool bar, made from the live file.
    CTbDlg& MakeToolbar()
    {
        bar_ = new CTbDlg();
        EXPECT_TRUE(bar_->CreateToolbar(nullptr, false, true, live_));
        bar_->LayoutButtons(0, -1, -1, 0, TransBoard, 0);
        prompts_.messages.clear();
        return *bar_;
    }

    CString live_, factory_, list_, preview_;
    CTbDlg* bar_ = nullptr;
    HeldValues held_;
};

std::vector<char> WidthKinds(const ToolbarItemList& items)
{
    std::vector<char> kinds;
    for (const ToolbarItem& item : items)
        kinds.push_back(static_cast<char>(item.widthKind));
    return kinds;
}

CToolbarDesignLists DesignerBar(const Texts& keywords)
{
    CToolbarDesignLists lists;
    for (const std::string& keyword : keywords)
    {
        ToolbarItem item = {};
        CopyTextField(item.keyword, keyword.c_str());
        lists.bar.push_back(item);
    }
    return lists;
}

Texts Keywords(const ToolbarItemList& items)
{
    Texts keywords;
    for (const ToolbarItem& item : items)
        keywords.push_back(item.keyword);
    return keywords;
}

} // namespace

TEST_F(DesignToolbarDlgTest, OpensOnTheTransparentSheetBarAndListsEachKind)
{
    CDesignToolbarDlg dialog(&MakeToolbar());
    Texts bar, available, kinds, separatorBar, separatorAvailable, extensionBar, extensionAvailable, cut;
    int kindRow = -1;
    bool resetShown = false, modal = false, keysLeaveOpen = false;
    CSize picture, file;
    COLORREF ground = 0, corner = 0, fileGround = 0;
    RunDesigner(dialog, [&](HWND h) {
        bar = ListTexts(h, IDC_DESIGN_BAR);
        available = ListTexts(h, IDC_DESIGN_AVAILABLE);
        kindRow = static_cast<int>(SendDlgItemMessageA(h, IDC_DESIGN_KIND, CB_GETCURSEL, 0, 0));
        for (int i = 0; i < 16; i++)
        {
            char text[200] = "";
            SendDlgItemMessageA(h, IDC_DESIGN_KIND, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
            kinds.push_back(text);
        }
        keysLeaveOpen = KeysLeaveDialogOpen(h, IDC_DESIGN_BAR);
        resetShown = IsWindowVisible(GetDlgItem(h, IDC_DESIGN_DEFAULT)) != FALSE;
        cut = CutTexts(h);
        modal = IsModalDialogActive() != 0;
        // Logo and Mode31 take rows of their own, the pen pair shares one,
        // Undo's half row is closed by Mode31: four rows.
        picture = dialog.m_wndPreview.GetBitmapSize();
        ground = GetPixel(dialog.m_wndPreview.GetCanvas(), 0, 0);
        corner = GetPixel(dialog.m_wndPreview.GetCanvas(), 71, 143);
        ReadBmpFile(preview_, reinterpret_cast<int*>(&file.cx), reinterpret_cast<int*>(&file.cy), 0, 0, &fileGround);

        ChooseComboRow(h, IDC_DESIGN_KIND, 0);
        separatorBar = ListTexts(h, IDC_DESIGN_BAR);
        separatorAvailable = ListTexts(h, IDC_DESIGN_AVAILABLE);
        ChooseComboRow(h, IDC_DESIGN_KIND, 2);
        extensionBar = ListTexts(h, IDC_DESIGN_BAR);
        extensionAvailable = ListTexts(h, IDC_DESIGN_AVAILABLE);
        Click(h, IDCANCEL);
    });
    EXPECT_EQ(kOpeningBar, bar);
    EXPECT_EQ(kOpeningAvailable, available);
    EXPECT_EQ(1, kindRow);
    EXPECT_EQ("透明シートツールバー", kinds[1]);
    EXPECT_EQ("動画シートツールバー", kinds[14]);
    EXPECT_EQ(std::string(48, '-'), kinds[0]);
    EXPECT_EQ(std::string(48, '-'), kinds[15]);
    EXPECT_TRUE(keysLeaveOpen) << "Enter and Escape close nothing";
    EXPECT_TRUE(resetShown);
    EXPECT_TRUE(cut.empty()) << testing::PrintToString(cut);
    EXPECT_TRUE(modal);
    EXPECT_FALSE(IsModalDialogActive()) << "the board's state comes back when the designer goes";
    EXPECT_EQ(CSize(72, 144), picture);
    EXPECT_EQ(RGB(236, 233, 216), ground);
    EXPECT_EQ(RGB(236, 233, 216), corner);
    EXPECT_EQ(CSize(72, 144), file);
    EXPECT_EQ(RGB(236, 233, 216), fileGround);
    EXPECT_TRUE(separatorBar.empty());
    EXPECT_TRUE(separatorAvailable.empty());
    EXPECT_EQ(Texts{"Clear"}, extensionBar);
    EXPECT_EQ(Texts{"Select"}, extensionAvailable);
    EXPECT_FALSE(TempFolder::IsFile(preview_)) << "Cancel deletes the preview picture";
    EXPECT_TRUE(prompts_.messages.empty());
}

TEST_F(DesignToolbarDlgTest, AddsPairsTogetherAndSinglesAloneThenApplyRewritesTheFileAndTheToolbar)
{
    CTbDlg& toolbar = MakeToolbar();
    EXPECT_FALSE(toolbar.HasButton("Pen3"));
    CDesignToolbarDlg dialog(&toolbar);
    Texts afterPen3, availableAfterPen3, afterPenSet2, afterSingle, emptyKindBar;
    int barSelection = -1, availableSelection = -1;
    std::vector<char> widths;
    std::vector<std::string> messages;
    RunDesigner(dialog, [&](HWND h) {
        // "Pen3" at double width before "Pen1": its tail comes along.
        SelectRow(h, IDC_DESIGN_AVAILABLE, 3);
        SelectRow(h, IDC_DESIGN_BAR, 1);
        Click(h, IDC_DESIGN_ADD_DOUBLE);
        afterPen3 = ListTexts(h, IDC_DESIGN_BAR);
        availableAfterPen3 = ListTexts(h, IDC_DESIGN_AVAILABLE);
        barSelection = SelectedRow(h, IDC_DESIGN_BAR);
        availableSelection = SelectedRow(h, IDC_DESIGN_AVAILABLE);
        widths = WidthKinds(dialog.GetLists().bar);
        // The tail brings its head before it.
        SelectRow(h, IDC_DESIGN_AVAILABLE, 2);
        SelectRow(h, IDC_DESIGN_BAR, 0);
        Click(h, IDC_DESIGN_ADD);
        afterPenSet2 = ListTexts(h, IDC_DESIGN_BAR);
        // A pen keyword with no tail after it comes alone.
        SelectRow(h, IDC_DESIGN_AVAILABLE, 1);
        SelectRow(h, IDC_DESIGN_BAR, -1);
        Click(h, IDC_DESIGN_ADD);
        afterSingle = ListTexts(h, IDC_DESIGN_BAR);
        // No selection: a message; an empty list: nothing.
        SelectRow(h, IDC_DESIGN_AVAILABLE, -1);
        Click(h, IDC_DESIGN_ADD_DOUBLE);
        messages = prompts_.messages;
        ChooseComboRow(h, IDC_DESIGN_KIND, 5);
        Click(h, IDC_DESIGN_ADD);
        Click(h, IDC_DESIGN_SEPARATOR);
        ChooseComboRow(h, IDC_DESIGN_KIND, 5);
        emptyKindBar = ListTexts(h, IDC_DESIGN_BAR);
        ChooseComboRow(h, IDC_DESIGN_KIND, 1);
        Click(h, IDC_DESIGN_APPLY);
        Click(h, IDCANCEL);
    });
    EXPECT_EQ((Texts{"", "Pen3", "PenSet3", "Pen1", "PenSet1", "Undo", "Mode31"}), afterPen3);
    EXPECT_EQ(
        (Texts{"MouseMode", "Pen2", "PenSet2", "PenComSetting", "Eraser", "EraserSet", "Redo", "指定アプリの起動"}),
        availableAfterPen3);
    EXPECT_EQ(1, barSelection);
    EXPECT_EQ(-1, availableSelection) << "no other function is chosen in the added one's place";
    EXPECT_EQ((std::vector<char>{'W', 'W', 'W', 'N', 'N', 'N', 'W'}), widths);
    EXPECT_EQ((Texts{"Pen2", "PenSet2", "", "Pen3", "PenSet3", "Pen1", "PenSet1", "Undo", "Mode31"}), afterPenSet2);
    EXPECT_EQ((Texts{"PenComSetting", "Pen2", "PenSet2", "", "Pen3", "PenSet3", "Pen1", "PenSet1", "Undo", "Mode31"}),
              afterSingle);
    EXPECT_EQ(Texts{"選択されていません。項目を選択してください。"}, messages);
    EXPECT_TRUE(emptyKindBar.empty()) << "nothing put on a separator row stays";

    // Apply wrote the live file through the writer, the extension bar kept,
    // and the tool bar laid the new file out.
    const std::string written = ReadAll(live_);
    EXPECT_NE(std::string::npos, written.find("PenComSetting       ,N,34,PenComSetting,,T\r\n"
                                              "Pen2                ,N,34,Pen2,,T\r\n"
                                              "PenSet2             ,N,34,PenSet2,,T\r\n"))
        << written;
    EXPECT_NE(std::string::npos, written.find("Pen3                ,W,34,Pen3,,T\r\n"
                                              "PenSet3             ,W,34,PenSet3,,T\r\n"))
        << written;
    EXPECT_NE(std::string::npos, written.find("-31\r\nClear               ,N,34,Clear,,T\r\n")) << written;
    EXPECT_TRUE(toolbar.HasButton("Pen3"));
    EXPECT_TRUE(toolbar.HasButton("PenComSetting"));
}

TEST_F(DesignToolbarDlgTest, DeleteReturnsFunctionsWithTheirPartnerAndRefusesTheLogo)
{
    CDesignToolbarDlg dialog(&MakeToolbar());
    Texts bar, available, afterSpace, availableAfterSpace;
    int barSelection = -1, availableSelection = -1;
    std::vector<std::string> messages;
    RunDesigner(dialog, [&](HWND h) {
        SelectRow(h, IDC_DESIGN_BAR, 0);
        Click(h, IDC_DESIGN_DELETE);
        // "PenSet1" goes back with "Pen1" before it, at the available
        // list's selection.
        SelectRow(h, IDC_DESIGN_BAR, 2);
        SelectRow(h, IDC_DESIGN_AVAILABLE, 1);
        Click(h, IDC_DESIGN_DELETE);
        bar = ListTexts(h, IDC_DESIGN_BAR);
        available = ListTexts(h, IDC_DESIGN_AVAILABLE);
        barSelection = SelectedRow(h, IDC_DESIGN_BAR);
        availableSelection = SelectedRow(h, IDC_DESIGN_AVAILABLE);
        // A space simply goes.
        SelectRow(h, IDC_DESIGN_BAR, 1);
        Click(h, IDC_DESIGN_SPACE);
        Click(h, IDC_DESIGN_DELETE);
        afterSpace = ListTexts(h, IDC_DESIGN_BAR);
        availableAfterSpace = ListTexts(h, IDC_DESIGN_AVAILABLE);
        SelectRow(h, IDC_DESIGN_BAR, -1);
        Click(h, IDC_DESIGN_DELETE);
        Click(h, IDC_DESIGN_UP);
        messages = prompts_.messages;
        Click(h, IDCANCEL);
    });
    EXPECT_EQ((Texts{"", "Undo", "Mode31"}), bar);
    EXPECT_EQ((Texts{"MouseMode", "Pen1", "PenSet1", "Pen2", "PenSet2", "Pen3", "PenSet3", "PenComSetting", "Eraser",
                     "EraserSet", "Redo", "指定アプリの起動"}),
              available);
    EXPECT_EQ(1, barSelection) << "the entry above the one deleted";
    EXPECT_EQ(3, availableSelection) << "the function selected before, below the two returned";
    EXPECT_EQ(bar, afterSpace);
    EXPECT_EQ(available, availableAfterSpace);
    EXPECT_EQ((Texts{"Logoは削除することはできません。", "選択されていません。項目を選択してください。",
                     "選択されていません。機能を選択してください。"}),
              messages);
    EXPECT_EQ(kLiveFile, ReadAll(live_)) << "Cancel saves nothing";
}

// When an add or a delete returns, both lists show their new rows and at most
// one selected row each, before the designer's thread takes another message:
// the user sees no older rows, and no second highlight, meanwhile.
TEST_F(DesignToolbarDlgTest, ListsShowTheirNewRowsAndOneSelectionAsSoonAsAnAddOrDeleteReturns)
{
    CDesignToolbarDlg dialog;
    // Modeless on this thread, so that no message is taken between a
    // click's return and the looks after it.
    ASSERT_TRUE(dialog.Create(CDesignToolbarDlg::IDD));
    HWND h = dialog.m_hWnd;
    ShowWindow(h, SW_SHOW);
    const int listIds[] = {IDC_DESIGN_AVAILABLE, IDC_DESIGN_BAR};
    auto listsShowTheirState = [&] {
        for (int id : listIds)
            if (!ShowsItsState(GetDlgItem(h, id)))
                return false;
        return true;
    };
    struct Step
    {
        const char* what;
        int availableRow;
        int barRow;
        int button;
        Texts available;
        Texts bar;
        int availableSelection;
        int barSelection;
    };
    const Step steps[] = {
        {"add \"Pen3\" before \"Pen1\"",
         3,
         1,
         IDC_DESIGN_ADD,
         {"MouseMode", "Pen2", "PenSet2", "PenComSetting", "Eraser", "EraserSet", "Redo", "指定アプリの起動"},
         {"", "Pen3", "PenSet3", "Pen1", "PenSet1", "Undo", "Mode31"},
         -1,
         1},
        {"delete \"PenSet3\"",
         1,
         2,
         IDC_DESIGN_DELETE,
         {"MouseMode", "Pen3", "PenSet3", "Pen2", "PenSet2", "PenComSetting", "Eraser", "EraserSet", "Redo",
          "指定アプリの起動"},
         {"", "Pen1", "PenSet1", "Undo", "Mode31"},
         3,
         1},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        SelectRow(h, IDC_DESIGN_AVAILABLE, step.availableRow);
        SelectRow(h, IDC_DESIGN_BAR, step.barRow);
        ASSERT_TRUE(PumpMessagesUntil(listsShowTheirState, kStateWaitMs, "the designer's lists to be painted"));
        Click(h, step.button);

        EXPECT_EQ(step.available, ListTexts(h, IDC_DESIGN_AVAILABLE));
        EXPECT_EQ(step.bar, ListTexts(h, IDC_DESIGN_BAR));
        EXPECT_EQ(step.availableSelection, SelectedRow(h, IDC_DESIGN_AVAILABLE));
        EXPECT_EQ(step.barSelection, SelectedRow(h, IDC_DESIGN_BAR));
        for (int id : listIds)
        {
            HWND list = GetDlgItem(h, id);
            EXPECT_TRUE(ShowsItsState(list)) << "list " << id;
            const LRESULT row = SendMessageA(list, LB_GETCURSEL, 0, 0);
            std::vector<std::pair<int, int>> bands;
            RECT selected = {};
            if (row >= 0 && SendMessageA(list, LB_GETITEMRECT, row, reinterpret_cast<LPARAM>(&selected)) != LB_ERR)
                bands.push_back({selected.top, selected.bottom});
            EXPECT_EQ(bands, HighlightedBands(list)) << "list " << id;
        }
    }
    dialog.DestroyWindow();
}

namespace {

// A bar kind with more functions than its list shows at once, among them the
// figure presets, which share one label in the catalogue.
const char kLongFunctionList[] = "TransBoard for Toolbar\r\n"
                                 "Undo\r\nRedo\r\nClear\r\nClearSet\r\nClearAll\r\nClearPage\r\nClearInk\r\n"
                                 "Copy\r\nPaste\r\nMagnifyGlass\r\nSpotlight\r\nCurtain\r\nLaserPointer\r\n"
                                 "Clock\r\nCaptureArea\r\nCaptureAll\r\nWhiteBoard\r\nGallery\r\nWebLink\r\n"
                                 "Recorder\r\nKeyBoard\r\nText\r\nStamp\r\nStampFile\r\nStampFileSet\r\n"
                                 "Label\r\nFusen\r\nShape1\r\nShape2\r\nShape3\r\nShapeSetting\r\n";
const char kShortLiveFile[] = "TransBoard for Toolbar\r\nBitmap,W,10,logo.bmp\r\nPen1,N,34,Pen1\r\n";

std::string AvailableKeyword(const CDesignToolbarDlg& dialog, int row)
{
    const ToolbarItemList& available = dialog.GetLists().available;
    return row >= 0 && row < static_cast<int>(available.size()) ? available[row].keyword : "";
}

} // namespace

// An add or a delete leaves the list of functions where it was scrolled, with
// the function chosen there still chosen: none after an add (the function
// went to the bar), so that a second press adds no neighbour unasked.
TEST_F(DesignToolbarDlgTest, TheFunctionsListKeepsItsScrollAndItsChoiceThroughAddsAndDeletes)
{
    TempFolder::WriteFile(list_, kLongFunctionList);
    TempFolder::WriteFile(live_, kShortLiveFile);
    CDesignToolbarDlg dialog(&MakeToolbar());
    const int top = 12;
    int topAfterAdd = -1, selectionAfterAdd = -2, topAfterDelete = -1;
    std::string chosen, added, chosenAfterDelete, secondChosen;
    Texts barAfterAdd, barAfterDelete;
    std::vector<std::string> messages;
    RunDesigner(dialog, [&](HWND h) {
        HWND list = GetDlgItem(h, IDC_DESIGN_AVAILABLE);
        SendMessageA(list, LB_SETTOPINDEX, top, 0);
        ASSERT_EQ(top, static_cast<int>(SendMessageA(list, LB_GETTOPINDEX, 0, 0))) << "the list scrolls";
        SelectRow(h, IDC_DESIGN_AVAILABLE, top + 2);
        chosen = AvailableKeyword(dialog, top + 2);
        SelectRow(h, IDC_DESIGN_BAR, 1);
        Click(h, IDC_DESIGN_ADD);
        topAfterAdd = static_cast<int>(SendMessageA(list, LB_GETTOPINDEX, 0, 0));
        selectionAfterAdd = SelectedRow(h, IDC_DESIGN_AVAILABLE);
        barAfterAdd = ListTexts(h, IDC_DESIGN_BAR);
        added = dialog.GetLists().bar.size() == 3 ? dialog.GetLists().bar[1].keyword : "";
        // A second press asks for a choice.
        Click(h, IDC_DESIGN_ADD);
        messages = prompts_.messages;

        SelectRow(h, IDC_DESIGN_AVAILABLE, top + 3);
        secondChosen = AvailableKeyword(dialog, top + 3);
        SelectRow(h, IDC_DESIGN_BAR, 1);
        Click(h, IDC_DESIGN_DELETE);
        topAfterDelete = static_cast<int>(SendMessageA(list, LB_GETTOPINDEX, 0, 0));
        chosenAfterDelete = AvailableKeyword(dialog, SelectedRow(h, IDC_DESIGN_AVAILABLE));
        barAfterDelete = ListTexts(h, IDC_DESIGN_BAR);
        Click(h, IDCANCEL);
    });
    EXPECT_EQ(top, topAfterAdd);
    EXPECT_EQ(-1, selectionAfterAdd);
    EXPECT_EQ(3u, barAfterAdd.size());
    EXPECT_EQ(chosen, added);
    EXPECT_EQ(Texts{"選択されていません。項目を選択してください。"}, messages);
    EXPECT_EQ(top, topAfterDelete);
    EXPECT_EQ(secondChosen, chosenAfterDelete);
    EXPECT_EQ((Texts{"", "Pen1"}), barAfterDelete);
}

// The figure presets' rows are told apart by the figure each holds (its name
// and its picture), or by their own number while they hold none, in both lists.
TEST_F(DesignToolbarDlgTest, FigurePresetRowsNameTheFigureTheyHold)
{
    TempFolder::WriteFile(list_, kLongFunctionList);
    TempFolder::WriteFile(live_, "TransBoard for Toolbar\r\nShape3,N,34,図形\r\n");
    held_.Hold(gnSettingSlots);
    gnSettingSlots[SLOT_SHAPE_ID + 0] = 100;
    gnSettingSlots[SLOT_SHAPE_ID + 1] = 101;
    gnSettingSlots[SLOT_SHAPE_ID + 2] = 100;
    CDesignToolbarDlg dialog(&MakeToolbar());
    Texts available, bar;
    RunDesigner(dialog, [&](HWND h) {
        available = ListTexts(h, IDC_DESIGN_AVAILABLE);
        bar = ListTexts(h, IDC_DESIGN_BAR);
        Click(h, IDCANCEL);
    });
    const Texts figures(available.end() - 3, available.end() - 1);
    EXPECT_EQ((Texts{"図形1（四角）", "図形2（楕円）"}), figures);
    EXPECT_EQ("図形の設定", available.back());
    EXPECT_EQ(Texts{"図形3（四角）"}, bar);

    gnSettingSlots[SLOT_SHAPE_ID + 1] = 0;
    CDesignToolbarDlg empty(&MakeToolbar());
    RunDesigner(empty, [&](HWND h) {
        available = ListTexts(h, IDC_DESIGN_AVAILABLE);
        Click(h, IDCANCEL);
    });
    EXPECT_EQ("図形2", available[available.size() - 2]);
}

// The preview keeps a pen or the eraser beside its settings button, as the
// tool bar lays them out, after any number of items of either width.
TEST(DesignerEditsTest, PreviewKeepsPairsInOneRow)
{
    auto bar = [](std::initializer_list<std::pair<const char*, char>> items) {
        ToolbarItemList list;
        for (const auto& entry : items)
        {
            ToolbarItem item = {};
            CopyTextField(item.keyword, entry.first);
            item.widthKind = entry.second;
            list.push_back(item);
        }
        return list;
    };
    struct Place
    {
        int left, top, width;
    };
    const struct
    {
        const char* what;
        ToolbarItemList items;
        bool oneLine;
        std::vector<Place> places;
        int height;
    } cases[] = {
        {"one normal item before the pair",
         bar({{"Undo", 'N'}, {"Pen1", 'N'}, {"PenSet1", 'N'}, {"Redo", 'N'}}),
         false,
         {{0, 0, 36}, {0, 36, 36}, {36, 36, 36}, {0, 72, 36}},
         108},
        {"two before the pair",
         bar({{"Undo", 'N'}, {"Redo", 'N'}, {"Eraser", 'N'}, {"EraserSet", 'N'}}),
         false,
         {{0, 0, 36}, {36, 0, 36}, {0, 36, 36}, {36, 36, 36}},
         72},
        {"a wide item closes the row",
         bar({{"Undo", 'N'}, {"MouseMode", 'W'}, {"Pen2", 'N'}, {"PenSet2", 'N'}}),
         false,
         {{0, 0, 36}, {0, 36, 72}, {0, 72, 36}, {36, 72, 36}},
         108},
        {"a wide pair takes two rows",
         bar({{"Undo", 'N'}, {"Pen3", 'W'}, {"PenSet3", 'W'}}),
         false,
         {{0, 0, 36}, {0, 36, 72}, {0, 72, 72}},
         108},
        {"one line", bar({{"Undo", 'N'}, {"Pen1", 'N'}}), true, {{0, 0, 72}, {0, 36, 72}}, 72},
        {"empty", bar({}), false, {}, 36},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        int height = 0;
        const std::vector<DesignerPreviewPlace> places = LayOutDesignerPreview(c.items, c.oneLine, &height);
        ASSERT_EQ(c.places.size(), places.size());
        for (size_t i = 0; i < places.size(); i++)
        {
            EXPECT_EQ(c.places[i].left, places[i].left) << i;
            EXPECT_EQ(c.places[i].top, places[i].top) << i;
            EXPECT_EQ(c.places[i].width, places[i].width) << i;
        }
        EXPECT_EQ(c.height, height);
    }
}

TEST(DesignerEditsTest, MovesSinglesOnePlaceAndPairsAsUnitsPassingWholePairs)
{
    const Texts start = {"Undo", "Pen1", "PenSet1", "Pen2", "PenSet2", "PenComSetting", "Eraser", "EraserSet", "Redo"};
    const struct
    {
        const char* what;
        int index, direction;
        Texts expected;
        int selection;
    } cases[] = {
        {"pair up past a pair",
         3,
         -1,
         {"Undo", "Pen2", "PenSet2", "Pen1", "PenSet1", "PenComSetting", "Eraser", "EraserSet", "Redo"},
         1},
        {"tail moves its pair",
         4,
         -1,
         {"Undo", "Pen2", "PenSet2", "Pen1", "PenSet1", "PenComSetting", "Eraser", "EraserSet", "Redo"},
         2},
        {"pair down past a pair",
         1,
         1,
         {"Undo", "Pen2", "PenSet2", "Pen1", "PenSet1", "PenComSetting", "Eraser", "EraserSet", "Redo"},
         3},
        {"pair up past a single",
         1,
         -1,
         {"Pen1", "PenSet1", "Undo", "Pen2", "PenSet2", "PenComSetting", "Eraser", "EraserSet", "Redo"},
         0},
        {"eraser pair up",
         6,
         -1,
         {"Undo", "Pen1", "PenSet1", "Pen2", "PenSet2", "Eraser", "EraserSet", "PenComSetting", "Redo"},
         5},
        {"eraser tail down",
         7,
         1,
         {"Undo", "Pen1", "PenSet1", "Pen2", "PenSet2", "PenComSetting", "Redo", "Eraser", "EraserSet"},
         8},
        {"a pen without partner stays", 5, -1, start, 4},
        {"the first stays", 0, -1, start, -1},
        {"the last stays", 8, 1, start, 9},
        {"a single may part a pair",
         8,
         -1,
         {"Undo", "Pen1", "PenSet1", "Pen2", "PenSet2", "PenComSetting", "Eraser", "Redo", "EraserSet"},
         7},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CToolbarDesignLists lists = DesignerBar(start);
        const DesignerEditResult result = lists.Move(c.index, c.direction);
        const Texts moved = Keywords(lists.bar);
        EXPECT_EQ(c.expected, moved);
        EXPECT_EQ(c.selection, result.barSelection);
        EXPECT_EQ(moved != start, result.changed);
    }
    // A pair passes a whole pair of the other kind too: no pair is parted.
    CToolbarDesignLists kinds = DesignerBar({"Eraser", "EraserSet", "Pen1", "PenSet1"});
    EXPECT_EQ(0, kinds.Move(2, -1).barSelection);
    EXPECT_EQ((Texts{"Pen1", "PenSet1", "Eraser", "EraserSet"}), Keywords(kinds.bar));
    EXPECT_EQ(3, kinds.Move(1, 1).barSelection);
    EXPECT_EQ((Texts{"Eraser", "EraserSet", "Pen1", "PenSet1"}), Keywords(kinds.bar));
    // A pair at the top does not move up.
    CToolbarDesignLists top = DesignerBar({"Pen1", "PenSet1", "Undo"});
    EXPECT_FALSE(top.Move(1, -1).changed);
    EXPECT_EQ((Texts{"Pen1", "PenSet1", "Undo"}), Keywords(top.bar));
}

TEST_F(DesignToolbarDlgTest, SpacersAndMovesShowInTheListsAndTheWrittenFile)
{
    CDesignToolbarDlg dialog(&MakeToolbar());
    Texts bar;
    int selection = -1;
    RunDesigner(dialog, [&](HWND h) {
        SelectRow(h, IDC_DESIGN_BAR, 3);
        Click(h, IDC_DESIGN_SEPARATOR);
        Click(h, IDC_DESIGN_SPACE);
        // The pen pair passes the two spacers one by one.
        SelectRow(h, IDC_DESIGN_BAR, 2);
        Click(h, IDC_DESIGN_DOWN);
        Click(h, IDC_DESIGN_DOWN);
        bar = ListTexts(h, IDC_DESIGN_BAR);
        selection = SelectedRow(h, IDC_DESIGN_BAR);
        Click(h, IDC_DESIGN_APPLY);
        Click(h, IDCANCEL);
    });
    EXPECT_EQ((Texts{"", "スペース", "区切り線", "Pen1", "PenSet1", "Undo", "Mode31"}), bar);
    EXPECT_EQ(4, selection);
    EXPECT_NE(std::string::npos, ReadAll(live_).find("Space               ,W,4,スペース,,\r\n"
                                                     "Bevelline           ,W,10,区切り線,,\r\n"
                                                     "Pen1                ,N,34,Pen1,,T\r\n"))
        << ReadAll(live_);
}

TEST_F(DesignToolbarDlgTest, LaunchItemTakesTheProgramOfTheRegistrationDialog)
{
    CDesignToolbarDlg dialog(&MakeToolbar());
    Texts cancelled, added;
    RunDesigner(dialog, [&](HWND h) {
        for (int answer : {IDCANCEL, IDOK})
        {
            SelectRow(h, IDC_DESIGN_AVAILABLE, 9);
            SelectRow(h, IDC_DESIGN_BAR, 1);
            PostMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_DESIGN_ADD, BN_CLICKED), 0);
            HWND registration = NULL;
            WaitUntil("the program registration dialog",
                      [&] { return (registration = FindOwnWindow(DIALOG_WINDOW_CLASS, h)) != NULL; });
            ASSERT_NE(nullptr, registration);
            SetDlgItemTextA(registration, IDC_APP_SELECT_NAME, "エディタ");
            SetDlgItemTextA(registration, IDC_APP_SELECT_PATH, "C:\\Tools\\edit.exe");
            PressButton(registration, answer);
            WaitUntil("the registration dialog to close", [&] { return !IsWindow(registration); });
            // Reading the lists waits for the add to finish.
            (answer == IDOK ? added : cancelled) = ListTexts(h, IDC_DESIGN_BAR);
        }
        Click(h, IDC_DESIGN_APPLY);
        Click(h, IDCANCEL);
    });
    EXPECT_EQ(kOpeningBar, cancelled);
    EXPECT_EQ((Texts{"", "エディタ", "Pen1", "PenSet1", "Undo", "Mode31"}), added);
    EXPECT_NE(std::string::npos, ReadAll(live_).find("app1                ,N,34,エディタ,C:\\Tools\\edit.exe,F\r\n"))
        << ReadAll(live_);
}

TEST_F(DesignToolbarDlgTest, OkAppliesAfterTheWarningAndCancelPutsTheOneLineValueBack)
{
    CTbDlg& toolbar = MakeToolbar();
    {
        // Cancel: the ticked one line was in force while open and goes back.
        CDesignToolbarDlg dialog(&toolbar);
        int whileOpen = -1;
        const INT_PTR result = RunDesigner(dialog, [&](HWND h) {
            CheckDlgButton(h, IDC_DESIGN_ONE_LINE, BST_CHECKED);
            Click(h, IDC_DESIGN_ONE_LINE);
            whileOpen = gToolbarSettings.OneLine;
            SelectRow(h, IDC_DESIGN_AVAILABLE, 0);
            Click(h, IDC_DESIGN_ADD);
            Click(h, IDCANCEL);
        });
        EXPECT_EQ(IDCANCEL, result);
        EXPECT_EQ(1, whileOpen);
        EXPECT_EQ(0, gToolbarSettings.OneLine);
        EXPECT_EQ(0, IniGetInt("Toolbar", "OneLine", 0));
        EXPECT_EQ(kLiveFile, ReadAll(live_));
        EXPECT_FALSE(TempFolder::IsFile(preview_));
    }
    {
        // OK asks first; a refusal keeps the designer open with nothing saved.
        CDesignToolbarDlg dialog(&toolbar);
        bool stayed = false;
        std::string afterRefusal;
        CSize oneLine;
        const INT_PTR result = RunDesigner(dialog, [&](HWND h) {
            CheckDlgButton(h, IDC_DESIGN_ONE_LINE, BST_CHECKED);
            Click(h, IDC_DESIGN_ONE_LINE);
            // One line: each of the five items takes a row.
            oneLine = dialog.m_wndPreview.GetBitmapSize();
            SelectRow(h, IDC_DESIGN_AVAILABLE, 0);
            SelectRow(h, IDC_DESIGN_BAR, 4);
            Click(h, IDC_DESIGN_ADD);
            prompts_.messageAnswer = IDCANCEL;
            Click(h, IDOK);
            stayed = IsWindow(h) != FALSE;
            afterRefusal = ReadAll(live_);
            prompts_.messageAnswer = IDOK;
            Click(h, IDOK);
        });
        EXPECT_EQ(IDOK, result);
        EXPECT_TRUE(stayed);
        EXPECT_EQ(kLiveFile, afterRefusal);
        EXPECT_EQ(CSize(72, 180), oneLine);
        ASSERT_EQ(2u, prompts_.messages.size());
        EXPECT_EQ(0u, prompts_.messages[0].find("ツールバーのアイコンの数が多くなり"));
        EXPECT_NE(std::string::npos, ReadAll(live_).find("Undo                ,N,34,Undo,,T\r\n"
                                                         "MouseMode           ,N,34,MouseMode,,T\r\n"
                                                         "Mode31"));
        EXPECT_TRUE(toolbar.HasButton("MouseMode"));
        EXPECT_EQ(1, gToolbarSettings.OneLine);
        EXPECT_EQ(1, IniGetInt("Toolbar", "OneLine", 0));
        EXPECT_TRUE(TempFolder::IsFile(preview_)) << "only Cancel deletes the preview";
    }
}

TEST_F(DesignToolbarDlgTest, ResetCopiesTheFactoryBarOrSaysThereIsNone)
{
    CTbDlg& toolbar = MakeToolbar();
    IniWriteInt("Toolbar", "OneLine", 1);
    CDesignToolbarDlg dialog(&toolbar);
    Texts refused, reset, missing;
    int kindRow = -1;
    UINT oneLine = 0;
    RunDesigner(dialog, [&](HWND h) {
        prompts_.messageAnswer = IDCANCEL;
        Click(h, IDC_DESIGN_DEFAULT);
        refused = ListTexts(h, IDC_DESIGN_BAR);
        prompts_.messageAnswer = IDOK;
        ChooseComboRow(h, IDC_DESIGN_KIND, 6);
        Click(h, IDC_DESIGN_DEFAULT);
        reset = ListTexts(h, IDC_DESIGN_BAR);
        kindRow = static_cast<int>(SendDlgItemMessageA(h, IDC_DESIGN_KIND, CB_GETCURSEL, 0, 0));
        oneLine = IsDlgButtonChecked(h, IDC_DESIGN_ONE_LINE);
        DeleteFileA(factory_);
        TempFolder::WriteFile(live_, kLiveFile);
        Click(h, IDC_DESIGN_DEFAULT);
        missing = ListTexts(h, IDC_DESIGN_BAR);
        Click(h, IDCANCEL);
    });
    EXPECT_EQ(kOpeningBar, refused);
    EXPECT_EQ((Texts{"Redo", "Select"}), reset);
    EXPECT_EQ(1, kindRow);
    EXPECT_EQ(static_cast<UINT>(BST_CHECKED), oneLine);
    EXPECT_TRUE(toolbar.HasButton("Select")) << "the tool bar shows the factory bar";
    EXPECT_FALSE(toolbar.HasButton("Pen1"));
    EXPECT_EQ(reset, missing) << "without a factory copy nothing changes";
    EXPECT_EQ(kLiveFile, ReadAll(live_));
    ASSERT_EQ(4u, prompts_.messages.size());
    EXPECT_EQ("ツールバーの設定を初期の状態に戻してもよろしいですか？", prompts_.messages[0]);
    EXPECT_EQ("初期値はありません。", prompts_.messages[3]);
}

namespace {

// This process's shown window captioned "確認" (the program's question
// box), waited for; NULL when none showed.
HWND AwaitQuestionBox()
{
    std::vector<HWND> found;
    WaitUntil("the question box", [&] { return !(found = ShownWindowsTitled(GetCurrentProcessId(), "確認")).empty(); });
    return found.empty() ? NULL : found[0];
}

// The designer over a window standing in for the board, with the board's own
// modal protocol and the program's own question box.
class DesignToolbarOverBoardTest : public DesignToolbarDlgTest
{
protected:
    void SetUp() override
    {
        DesignToolbarDlgTest::SetUp();
        standIn_ = CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 60, 40, NULL, NULL,
                                   GetModuleHandleA(NULL), NULL);
        ASSERT_NE(nullptr, standIn_);
        boardWindow_.Hold(ghAnnWnd, standIn_);
    }
    void TearDown() override
    {
        boardWindow_.PutBack();
        if (standIn_ != NULL)
            DestroyWindow(standIn_);
        DesignToolbarDlgTest::TearDown();
    }

    Registered<CBoardRole> board_;
    Registered<CDialogPrompts> questions_;
    HWND standIn_ = NULL;
    HeldValues boardWindow_;
};

} // namespace

TEST_F(DesignToolbarOverBoardTest, TheBoardStaysDisabledUntilTheDesignerClosesAlsoAfterItsQuestions)
{
    CDesignToolbarDlg dialog(&MakeToolbar());
    bool disabledWhileOpen = false;
    struct Seen
    {
        std::string question;
        bool designerOpen = false, boardDisabled = false, stateHeld = false;
    } seen[2];
    RunDesigner(dialog, [&](HWND h) {
        disabledWhileOpen = !IsWindowEnabled(standIn_);
        // OK's warning and the reset's question, each answered with Cancel.
        const int buttons[2] = {IDOK, IDC_DESIGN_DEFAULT};
        for (int i = 0; i < 2; ++i)
        {
            PressButton(h, buttons[i]);
            HWND box = AwaitQuestionBox();
            if (box == NULL)
                continue;
            seen[i].question = LongestStaticText(box);
            PressButton(box, IDCANCEL);
            WaitUntil("the question box to close", [&] { return !IsWindow(box); });
            // Handled once the designer's own loop takes messages again.
            SendMessageA(h, WM_NULL, 0, 0);
            seen[i].designerOpen = IsWindowVisible(h) != FALSE;
            seen[i].boardDisabled = !IsWindowEnabled(standIn_);
            seen[i].stateHeld = IsModalDialogActive() != 0;
        }
        Click(h, IDCANCEL);
    });
    const bool enabledAfter = IsWindowEnabled(standIn_) != FALSE;
    const bool stateAfter = IsModalDialogActive() != 0;

    EXPECT_TRUE(disabledWhileOpen);
    for (const Seen& s : seen)
    {
        SCOPED_TRACE(s.question);
        EXPECT_FALSE(s.question.empty()) << "no question showed";
        EXPECT_TRUE(s.designerOpen);
        EXPECT_TRUE(s.boardDisabled) << "the board came back while the designer was open";
        EXPECT_TRUE(s.stateHeld);
    }
    EXPECT_EQ(0u, seen[0].question.find("ツールバーのアイコンの数が多くなり"));
    EXPECT_EQ("ツールバーの設定を初期の状態に戻してもよろしいですか？", seen[1].question);
    EXPECT_TRUE(enabledAfter) << "the board comes back when the designer closes";
    EXPECT_FALSE(stateAfter);
}

TEST_F(DesignToolbarOverBoardTest, OkAsksOnceAboveTheDesignerThatTakesNoInputUntilAnswered)
{
    // As "SelectApp" opens it: with the board as its parent. With no tool
    // bar shown the designer goes into the topmost band.
    CDesignToolbarDlg dialog(&MakeToolbar(), CWnd::FromHandle(standIn_));
    size_t asked = 0;
    HWND designer = NULL, owner = NULL;
    bool above = false, designerEnabled = true;
    std::string question;
    const INT_PTR result = RunDesigner(dialog, [&](HWND h) {
        designer = h;
        SelectRow(h, IDC_DESIGN_AVAILABLE, 0);
        Click(h, IDC_DESIGN_ADD);
        // A fast double press: the second reaches the designer after the
        // question came up.
        PressButton(h, IDOK);
        PressButton(h, IDOK);
        WaitForEarlierPosts(h, IDC_DESIGN_BAR);
        const std::vector<HWND> boxes = ShownWindowsTitled(GetCurrentProcessId(), "確認");
        asked = boxes.size();
        if (asked == 0)
            return;
        HWND box = boxes[0];
        question = LongestStaticText(box);
        owner = GetWindow(box, GW_OWNER);
        designerEnabled = IsWindowEnabled(h) != FALSE;
        // The designer raised, as a click on it or a window brought forward
        // under load raises it: the question stays above.
        SetWindowPos(h, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        above = LiesAbove(box, h);
        for (HWND extra : boxes)
            if (extra != box)
                PressButton(extra, IDCANCEL);
        PressButton(box, IDOK);
        WaitUntil("the designer to close", [&] { return !IsWindow(h); });
    });
    // Read on this thread: it takes no messages between the designer's close
    // and the driver's end.
    const size_t leftAfter = ShownWindowsTitled(GetCurrentProcessId(), "確認").size();

    EXPECT_EQ(1u, asked) << "one OK, one question";
    EXPECT_EQ(0u, question.find("ツールバーのアイコンの数が多くなり")) << question;
    EXPECT_EQ(designer, owner) << "the question belongs to the designer";
    EXPECT_TRUE(above) << "the question lies above the designer, also when the designer is raised";
    EXPECT_FALSE(designerEnabled) << "a press of the designer's OK while the question is open asks again";
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(0u, leftAfter);
    EXPECT_NE(std::string::npos, ReadAll(live_).find("MouseMode           ,N,34,MouseMode,,T\r\n")) << ReadAll(live_);
}

namespace {

struct DesignerRunLog : NullMainController
{
    CallLog calls;
    void SwitchToMouseMode() override { calls.Add("SwitchToMouseMode"); }
    void ExecuteFunctionByName(const char* keyword) override { calls.Add("Execute %s", keyword); }
};

struct DesignerPressedToolbar : NullToolbarWindow
{
    CallLog calls;
    CString GetPressedButtonName() override { return "Pen2"; }
    int PressButtonByName(const char* keyword) override
    {
        calls.Add("Press %s", keyword);
        return 0;
    }
};

} // namespace

TEST_F(DesignToolbarDlgTest, SelectAppHidesTheResetAndPressesThePressedFunctionAgainAfterwards)
{
    Registered<DesignerRunLog> controller;
    Registered<DesignerPressedToolbar> toolbar;
    bool resetShown = true;
    std::thread driver([&] {
        HWND shown = NULL;
        if (!WaitUntil("the designer dialog", [&] { return (shown = FindOwnWindow(DIALOG_WINDOW_CLASS)) != NULL; }))
            return;
        SendMessageA(shown, WM_NULL, 0, 0);
        resetShown = IsWindowVisible(GetDlgItem(shown, IDC_DESIGN_DEFAULT)) != FALSE;
        EXPECT_TRUE(controller.calls.Lines() == std::vector<std::string>{"SwitchToMouseMode"});
        Click(shown, IDCANCEL);
    });
    RunToolbarDesignerForFunction(NULL);
    driver.join();
    EXPECT_FALSE(resetShown);
    EXPECT_EQ((std::vector<std::string>{"SwitchToMouseMode", "Execute Pen2"}), controller.calls.Lines());
    EXPECT_EQ(std::vector<std::string>{"Press Pen2"}, toolbar.calls.Lines());
}
