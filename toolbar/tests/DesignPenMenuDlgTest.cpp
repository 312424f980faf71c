// The pen-menu designer in this process, driven by control id on pen-menu
// files beside the test: the shown and hidden lists of both screen modes,
// the edits, the icons of pen slots, and what OK, Cancel and the reset leave
// in the file.
#include "DesignPenMenuDlg.h"

#include "CutTexts.h"
#include "DesignerTestSupport.h"
#include "HeldValues.h"
#include "ModalDialog.h"
#include "PenTypeInfo.h"
#include "ProductFileSet.h"
#include "SettingsFile.h"
#include "SharedSettings.h"
#include "ToolbarFileFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

typedef std::vector<std::string> Texts;

const char kMenuFile[] = "TransBoard for Toolbar\r\n"
                         "MouseMode,マウス\r\n"
                         "Pen1,ペン1\r\n"
                         "Separator,\r\n"
                         "Undo,戻す\r\n"
                         "Undoo,綴り違い\r\n"
                         "WhiteBoard for Toolbar\r\n"
                         "Pen2,ペン2\r\n"
                         "NextPage,送る\r\n"
                         "Capture for Toolbar\r\n"
                         "Undo,戻す\r\n";

const char kFactoryMenuFile[] = "TransBoard for Toolbar\r\n"
                                "MouseMode,マウス\r\n"
                                "Pen1,ペン1\r\n"
                                "Pen2,ペン2\r\n"
                                "Separator,区切り線\r\n"
                                "Undo,戻す\r\n"
                                "Redo,やり直す\r\n"
                                "PenSize2,太さ2\r\n"
                                "WhiteBoard for Toolbar\r\n"
                                "Pen2,ペン2\r\n"
                                "NextPage,送る\r\n"
                                "PreviousPage,戻る\r\n";

class DesignPenMenuDlgTest : public ToolbarFileFixture
{
protected:
    void SetUp() override
    {
        ToolbarFileFixture::SetUp();
        ProductFileSet files;
        FillProductFileSet(files);
        menu_ = GetDataFolderPath(files.ContextMenuFile);
        factory_ = GetDataFolderPath(files.ContextMenuDefaultFile);
        preview_ = GetDataFolderPath(CDesignPenMenuDlg::kPreviewFile);
        TempFolder::WriteFile(menu_, kMenuFile);
        TempFolder::WriteFile(factory_, kFactoryMenuFile);
        held_.Hold(gnSettingSlots);
        char folder[MAX_PATH] = "";
        GetDataFolderFile(folder, "", MAX_PATH, FALSE);
        // The preview's file has a Japanese name.
        ASSERT_TRUE(CanWriteJapaneseFileNames(folder)) << "no Japanese file names here: scripts/install-deps.sh "
                                                          "generates the ja_JP.UTF-8 locale";
    }
    void TearDown() override
    {
        held_.PutBack();
        DeleteFileA(preview_);
        ToolbarFileFixture::TearDown();
    }

    CString menu_, factory_, preview_;
    HeldValues held_;
};

} // namespace

TEST_F(DesignPenMenuDlgTest, OpensOnTheTransparentSheetAndListsEachMode)
{
    CDesignPenMenuDlg dialog;
    Texts shown, hidden, modes, whiteShown, whiteHidden, cut;
    int mode = -1;
    CSize picture;
    COLORREF ground = 0;
    bool modal = true, keysLeaveOpen = false;
    RunDesigner(dialog, [&](HWND h) {
        shown = ListTexts(h, IDC_DESIGN_BAR);
        hidden = ListTexts(h, IDC_DESIGN_AVAILABLE);
        mode = static_cast<int>(SendDlgItemMessageA(h, IDC_DESIGN_KIND, CB_GETCURSEL, 0, 0));
        for (int i = 0; i < 2; i++)
        {
            char text[100] = "";
            SendDlgItemMessageA(h, IDC_DESIGN_KIND, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
            modes.push_back(text);
        }
        keysLeaveOpen = KeysLeaveDialogOpen(h, IDC_DESIGN_BAR);
        modal = IsModalDialogActive() != 0;
        cut = CutTexts(h);
        picture = dialog.m_wndPreview.GetBitmapSize();
        ground = GetPixel(dialog.m_wndPreview.GetCanvas(), 71, 143);
        ChooseComboRow(h, IDC_DESIGN_KIND, 0);
        whiteShown = ListTexts(h, IDC_DESIGN_BAR);
        whiteHidden = ListTexts(h, IDC_DESIGN_AVAILABLE);
        Click(h, IDCANCEL);
    });
    EXPECT_EQ((Texts{"マウス", "ペン1", "区切り線", "戻す"}), shown);
    EXPECT_EQ((Texts{"ペン2", "やり直す", "太さ2"}), hidden);
    EXPECT_EQ(1, mode);
    EXPECT_EQ((Texts{"ホワイトボード", "透明シート"}), modes);
    EXPECT_TRUE(keysLeaveOpen) << "Enter and Escape close nothing";
    EXPECT_FALSE(modal) << "the pen-menu designer leaves the board's state to its opener";
    EXPECT_TRUE(cut.empty()) << testing::PrintToString(cut);
    EXPECT_EQ(CSize(72, 144), picture);
    EXPECT_EQ(RGB(236, 233, 216), ground);
    EXPECT_EQ((Texts{"ペン2", "送る"}), whiteShown);
    EXPECT_EQ(Texts{"戻る"}, whiteHidden);
    EXPECT_EQ(kMenuFile, TempFolder::ReadFile(menu_)) << "Cancel saves nothing";
    EXPECT_FALSE(TempFolder::IsFile(preview_));
    EXPECT_TRUE(prompts_.messages.empty());
}

TEST_F(DesignPenMenuDlgTest, EditsAndOkWriteTheMenuOfBothModesAndDropTheRest)
{
    CDesignPenMenuDlg dialog;
    Texts afterAdd, hiddenAfterAdd, afterDelete, hiddenAfterDelete, afterMoves;
    int shownSelection = -1, hiddenSelection = -1, movedSelection = -1;
    std::vector<std::string> messages;
    const INT_PTR result = RunDesigner(dialog, [&](HWND h) {
        SelectRow(h, IDC_DESIGN_AVAILABLE, 1);
        SelectRow(h, IDC_DESIGN_BAR, 2);
        Click(h, IDC_DESIGN_ADD_DOUBLE);
        afterAdd = ListTexts(h, IDC_DESIGN_BAR);
        hiddenAfterAdd = ListTexts(h, IDC_DESIGN_AVAILABLE);
        shownSelection = SelectedRow(h, IDC_DESIGN_BAR);
        hiddenSelection = SelectedRow(h, IDC_DESIGN_AVAILABLE);
        // A separator leaves without going to the hidden list; "ペン1" goes
        // back at the hidden list's selection.
        SelectRow(h, IDC_DESIGN_BAR, 3);
        Click(h, IDC_DESIGN_DELETE);
        SelectRow(h, IDC_DESIGN_AVAILABLE, 1);
        SelectRow(h, IDC_DESIGN_BAR, 1);
        Click(h, IDC_DESIGN_DELETE);
        afterDelete = ListTexts(h, IDC_DESIGN_BAR);
        hiddenAfterDelete = ListTexts(h, IDC_DESIGN_AVAILABLE);
        // Separators as often as asked; moves trade places.
        SelectRow(h, IDC_DESIGN_BAR, 0);
        Click(h, IDC_DESIGN_SEPARATOR);
        Click(h, IDC_DESIGN_SEPARATOR);
        SelectRow(h, IDC_DESIGN_BAR, 3);
        Click(h, IDC_DESIGN_UP);
        Click(h, IDC_DESIGN_UP);
        SelectRow(h, IDC_DESIGN_BAR, 4);
        Click(h, IDC_DESIGN_DOWN);
        afterMoves = ListTexts(h, IDC_DESIGN_BAR);
        movedSelection = SelectedRow(h, IDC_DESIGN_BAR);
        SelectRow(h, IDC_DESIGN_BAR, -1);
        SelectRow(h, IDC_DESIGN_AVAILABLE, -1);
        Click(h, IDC_DESIGN_ADD_DOUBLE);
        Click(h, IDC_DESIGN_DELETE);
        Click(h, IDC_DESIGN_DOWN);
        messages = prompts_.messages;
        Click(h, IDOK);
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ((Texts{"マウス", "ペン1", "やり直す", "区切り線", "戻す"}), afterAdd);
    EXPECT_EQ((Texts{"ペン2", "太さ2"}), hiddenAfterAdd);
    EXPECT_EQ(2, shownSelection);
    EXPECT_EQ(0, hiddenSelection);
    EXPECT_EQ((Texts{"マウス", "やり直す", "戻す"}), afterDelete);
    EXPECT_EQ((Texts{"ペン2", "ペン1", "太さ2"}), hiddenAfterDelete);
    EXPECT_EQ((Texts{"区切り線", "やり直す", "区切り線", "マウス", "戻す"}), afterMoves);
    EXPECT_EQ(4, movedSelection);
    EXPECT_EQ(
        (Texts{"選択されていません。追加機能を選択してください。", "選択されていません。追加機能を選択してください。",
               "選択されていません。機能を選択してください。"}),
        messages);
    EXPECT_EQ("TransBoard for Toolbar\r\n"
              "Separator           ,区切り線\r\n"
              "Redo                ,やり直す\r\n"
              "Separator           ,区切り線\r\n"
              "MouseMode           ,マウス\r\n"
              "Undo                ,戻す\r\n"
              "\r\n\r\n"
              "WhiteBoard for Toolbar\r\n"
              "Pen2                ,ペン2\r\n"
              "NextPage            ,送る\r\n"
              "\r\n\r\n"
              "Capture for Toolbar\r\n\r\n\r\n"
              "PowerPoint for Toolbar\r\n\r\n\r\n"
              "MovieSheet for Toolbar\r\n\r\n\r\n",
              TempFolder::ReadFile(menu_));
    EXPECT_FALSE(TempFolder::IsFile(preview_));
}

TEST_F(DesignPenMenuDlgTest, PenSlotItemsShowThePenInTheirSlotOfAnyKind)
{
    const COLORREF red = RGB(255, 0, 0);
    const struct
    {
        int slot, kind;
        COLORREF colour;
    } pens[] = {{0, PEN_KIND_PEN, red}, {1, PEN_KIND_MARKER, RGB(255, 255, 0)}, {2, PEN_KIND_TWO_COLOR, red}};
    for (const auto& p : pens)
    {
        SCOPED_TRACE(p.slot);
        gnSettingSlots[SLOT_PEN_KIND + p.slot] = p.kind;
        gnSettingSlots[SLOT_PEN_COLOR + p.slot] = static_cast<int>(p.colour);
        PenMenuItem item = {};
        const std::string keyword = "Pen" + std::to_string(p.slot + 1);
        CopyTextField(item.keyword, keyword.c_str());
        item.iconId = PenMenuCatalog[FindPenMenuFunction(item.keyword)].iconId;
        const int icon = CDesignPenMenuDlg::GetIconId(item);
        EXPECT_NE(0, icon);
        EXPECT_EQ(GetPenSmallIconId(p.kind, p.colour), icon);
    }
    EXPECT_NE(CDesignPenMenuDlg::GetIconId(PenMenuItem{"Pen1", "", 0, 0, 1, 1, 3, 1}),
              CDesignPenMenuDlg::GetIconId(PenMenuItem{"Pen2", "", 0, 1, 1, 1, 3, 1}));
    PenMenuItem size = {"PenSize2", "", 1039, 156, 2, 1, 3, 1};
    EXPECT_EQ(156, CDesignPenMenuDlg::GetIconId(size));
}

TEST_F(DesignPenMenuDlgTest, ResetCopiesTheFactoryMenuAndAMissingOneLeavesNothingToOffer)
{
    {
        CDesignPenMenuDlg dialog;
        Texts reset;
        int mode = -1;
        RunDesigner(dialog, [&](HWND h) {
            ChooseComboRow(h, IDC_DESIGN_KIND, 0);
            Click(h, IDC_DESIGN_DEFAULT);
            reset = ListTexts(h, IDC_DESIGN_BAR);
            mode = static_cast<int>(SendDlgItemMessageA(h, IDC_DESIGN_KIND, CB_GETCURSEL, 0, 0));
            Click(h, IDCANCEL);
        });
        EXPECT_EQ((Texts{"マウス", "ペン1", "ペン2", "区切り線", "戻す", "やり直す", "太さ2"}), reset);
        EXPECT_EQ(1, mode);
        EXPECT_EQ(kFactoryMenuFile, TempFolder::ReadFile(menu_));
        EXPECT_EQ(Texts{"右クリックメニューの設定を初期の状態に戻してもよろしいですか？"}, prompts_.messages);
    }
    prompts_.messages.clear();
    TempFolder::WriteFile(menu_, kMenuFile);
    DeleteFileA(factory_);
    CDesignPenMenuDlg dialog;
    Texts hidden, shown;
    RunDesigner(dialog, [&](HWND h) {
        hidden = ListTexts(h, IDC_DESIGN_AVAILABLE);
        Click(h, IDC_DESIGN_DEFAULT);
        shown = ListTexts(h, IDC_DESIGN_BAR);
        Click(h, IDCANCEL);
    });
    EXPECT_TRUE(hidden.empty());
    EXPECT_EQ((Texts{"マウス", "ペン1", "区切り線", "戻す"}), shown);
    EXPECT_EQ((Texts{"ペンメニュー用のデータファイル(VextrumProMenu.dor)が存在しません。",
                     "右クリックメニューの設定を初期の状態に戻してもよろしいですか？", "初期値はありません。"}),
              prompts_.messages);
    EXPECT_EQ(kMenuFile, TempFolder::ReadFile(menu_));
}
