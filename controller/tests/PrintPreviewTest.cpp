// The choice over the clipboard's picture run modally from the program's
// resources and answered from a second thread: each button's number, Escape,
// hidden and disabled buttons, the check box kept in [Cut] TransClr; and the
// captured-picture choice on the real board, the choices it offers by board
// mode and what they do.
#include "CommandsFixture.h"

#include "BoardStartup.h"
#include "CapturedImageAction.h"
#include "ClearCommands.h"
#include "CurrentPage.h"
#include "DibHelpers.h"
#include "HeldValues.h"
#include "OwnWindowDriver.h"
#include "PrintPreview.h"
#include "PrintPreviewIds.h"

#include <algorithm>
#include <functional>
#include <map>

namespace {

const int kPreviewButtons[6] = {IDC_PREVIEW_CHOICE1, IDC_PREVIEW_CHOICE2, IDC_PREVIEW_CHOICE3,
                                IDC_PREVIEW_CHOICE4, IDC_PREVIEW_CHOICE5, IDC_PREVIEW_CHOICE6};

struct PreviewSeen
{
    std::string title;
    std::string message;
    std::map<int, bool> visible;
    std::map<int, bool> enabled;
};

void LookAtPreview(HWND dialog, PreviewSeen& seen)
{
    char text[512] = "";
    ::GetWindowTextA(dialog, text, sizeof(text));
    seen.title = text;
    ::GetDlgItemTextA(dialog, IDC_PREVIEW_MESSAGE, text, sizeof(text));
    seen.message = text;
    std::vector<int> ids(kPreviewButtons, kPreviewButtons + 6);
    ids.push_back(IDC_PREVIEW_CLEAR_SHEET);
    for (int id : ids)
    {
        HWND control = ::GetDlgItem(dialog, id);
        seen.visible[id] = control != NULL && ::IsWindowVisible(control) != FALSE;
        seen.enabled[id] = control != NULL && ::IsWindowEnabled(control) != FALSE;
    }
}

// Runs the dialog; act answers it once it shows.
void RunPreview(CPrintPreview& dlg, PreviewSeen& seen, const std::function<void(HWND)>& act)
{
    OwnWindowDriver driver(DIALOG_WINDOW_CLASS, kStateWaitMs, [&](HWND dialog) {
        LookAtPreview(dialog, seen);
        act(dialog);
    });
    dlg.DoModal();
}

void FillLabels(CPrintPreview& dlg)
{
    const char* labels[6] = {"one", "two", "three", "four", "five", "six"};
    for (int i = 0; i < 6; ++i)
        dlg.m_strLabel[i] = labels[i];
}

} // namespace

class PrintPreviewTest : public CommandsTest
{
protected:
    void SetUp() override
    {
        CommandsTest::SetUp();
        held_.Hold(gnCutTransClr);
    }
};

TEST_F(PrintPreviewTest, EachButtonAnswersItsNumberAndEscapeCancels)
{
    StartOn("1");
    for (int i = 0; i < 6; ++i)
    {
        CPrintPreview dlg;
        FillLabels(dlg);
        dlg.m_nMode = 1;
        dlg.m_strCaption = "caption";
        dlg.m_strMessage = "message";
        PreviewSeen seen;
        RunPreview(dlg, seen, [&](HWND dialog) { PressButton(dialog, kPreviewButtons[i]); });
        EXPECT_EQ(i + 1, dlg.m_nResult) << i;
        EXPECT_EQ("caption", seen.title);
        EXPECT_EQ("message", seen.message);
    }
    CPrintPreview dlg;
    FillLabels(dlg);
    dlg.m_nMode = 1;
    PreviewSeen seen;
    RunPreview(dlg, seen, [](HWND dialog) { ::PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0); });
    EXPECT_EQ(3, dlg.m_nResult);
}

TEST_F(PrintPreviewTest, EmptyLabelsHideTheirButtonsAndThePlainModeLimitsTheChoices)
{
    StartOn("1");
    {
        CPrintPreview dlg;
        FillLabels(dlg);
        dlg.m_strLabel[4] = "";
        dlg.m_nMode = 1;
        PreviewSeen seen;
        RunPreview(dlg, seen, [](HWND dialog) { PressButton(dialog, IDC_PREVIEW_CHOICE3); });
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(i != 4, seen.visible[kPreviewButtons[i]]) << i;
    }
    // Plain: no fourth choice, and no clipboard choice without a picture there.
    for (bool picture : {false, true})
    {
        if (picture)
        {
            RECT area = {0, 0, 40, 30};
            ASSERT_EQ(1, gpImageProcess->CopyWindowRectToClipboard(ghAnnWnd, area));
        }
        else
            gpImageProcess->ClearClipboard();
        CPrintPreview dlg;
        FillLabels(dlg);
        PreviewSeen seen;
        RunPreview(dlg, seen, [](HWND dialog) { PressButton(dialog, IDC_PREVIEW_CHOICE3); });
        EXPECT_FALSE(seen.visible[IDC_PREVIEW_CHOICE4]) << picture;
        EXPECT_EQ(picture, seen.enabled[IDC_PREVIEW_CHOICE2]) << picture;
    }
}

TEST_F(PrintPreviewTest, CheckBoxShowsOverTheTransparentBoardAndIsKeptInTheBoardOption)
{
    StartOn("1");
    for (int start : {0, 1})
    {
        gnCutTransClr = start;
        CPrintPreview dlg;
        FillLabels(dlg);
        dlg.m_nMode = 1;
        PreviewSeen seen;
        RunPreview(dlg, seen, [](HWND dialog) {
            ::SendMessageA(::GetDlgItem(dialog, IDC_PREVIEW_CLEAR_SHEET), BM_CLICK, 0, 0);
            PressButton(dialog, IDC_PREVIEW_CHOICE6);
        });
        EXPECT_TRUE(seen.visible[IDC_PREVIEW_CLEAR_SHEET]) << start;
        EXPECT_EQ(1 - start, gnCutTransClr) << start;
        EXPECT_EQ(1 - start, dlg.m_bClearSheet) << start;
    }
    Command(ID_FN_BOARD_MODE, WhiteBoard);
    CPrintPreview dlg;
    FillLabels(dlg);
    PreviewSeen seen;
    RunPreview(dlg, seen, [](HWND dialog) { PressButton(dialog, IDC_PREVIEW_CHOICE3); });
    EXPECT_FALSE(seen.visible[IDC_PREVIEW_CLEAR_SHEET]);
}

TEST_F(PrintPreviewTest, CapturedPictureChoiceOffersTheSheetOnlyOverTheTransparentBoard)
{
    StartOn("1");
    RECT area = {0, 0, 40, 30};
    struct Case
    {
        int mode;
        bool sheetOffered;
    } cases[] = {{TransBoard, true}, {WhiteBoard, false}};
    for (const Case& c : cases)
    {
        Command(ID_FN_BOARD_MODE, c.mode);
        ASSERT_EQ(1, gpImageProcess->CopyWindowRectToClipboard(ghAnnWnd, area));
        PreviewSeen seen;
        bool kept = true;
        {
            OwnWindowDriver driver(DIALOG_WINDOW_CLASS, kStateWaitMs, [&](HWND dialog) {
                LookAtPreview(dialog, seen);
                PressButton(dialog, IDC_PREVIEW_CHOICE3);
            });
            kept = ChooseCapturedImageAction();
        }
        EXPECT_FALSE(kept) << c.mode;
        EXPECT_EQ("取り込んだイメージの貼り付け・保存", seen.title);
        EXPECT_EQ(c.sheetOffered, seen.visible[IDC_PREVIEW_CHOICE6]) << c.mode;
        EXPECT_TRUE(seen.visible[IDC_PREVIEW_CHOICE4]) << c.mode;
        // Cancelled: the picture is gone from the clipboard.
        EXPECT_FALSE(HasClipboardDib()) << c.mode;
    }

    // A new page with the picture on the whiteboard.
    ASSERT_EQ(1, gpImageProcess->CopyWindowRectToClipboard(ghAnnWnd, area));
    const int pages = GetPageCount();
    {
        OwnWindowDriver driver(DIALOG_WINDOW_CLASS, kStateWaitMs,
                               [](HWND dialog) { PressButton(dialog, IDC_PREVIEW_CHOICE4); });
        EXPECT_TRUE(ChooseCapturedImageAction());
    }
    EXPECT_EQ(WhiteBoard, GetBoardMode());
    EXPECT_EQ(pages + 1, GetPageNumber());
    EXPECT_EQ(1, MainImages()->GetCount(GetPageNumber()));
    EXPECT_FALSE(HasClipboardDib());
}

TEST_F(PrintPreviewTest, EachCapturedPictureChoiceDoesItsOwnThing)
{
    StartOn("1");
    RECT area = {0, 0, 40, 30};
    auto drawInk = [] {
        SendPointer(WM_LBUTTONDOWN, MK_LBUTTON, {300, 300});
        SendPointer(WM_MOUSEMOVE, MK_LBUTTON, {320, 330});
        SendPointer(WM_LBUTTONUP, 0, {340, 360});
    };
    struct Case
    {
        int button;
        int clearSheet;
        int modeAfter;
        bool pictureOnClipboard;
        int inkLeft;
    } cases[] = {
        // The picture stays on the clipboard; the sheet keeps its ink.
        {IDC_PREVIEW_CHOICE2, 0, TransBoard, true, 1},
        // Onto the sheet, with and without clearing it first.
        {IDC_PREVIEW_CHOICE6, 0, TransBoard, false, 1},
        {IDC_PREVIEW_CHOICE6, 1, TransBoard, false, 0},
        // Onto the whiteboard's current page.
        {IDC_PREVIEW_CHOICE1, 0, WhiteBoard, false, 0},
    };
    for (const Case& c : cases)
    {
        Command(ID_FN_BOARD_MODE, TransBoard);
        ClearAllData(0, ghAnnWnd, 0, 0, 1, 1);
        SetToolType(ToolPen);
        drawInk();
        ASSERT_EQ(1, CountLiveStrokes(MainInk(), 0));
        gnCutTransClr = c.clearSheet;
        ASSERT_EQ(1, gpImageProcess->CopyWindowRectToClipboard(ghAnnWnd, area));
        const int page = GetSavedPageNumber();
        const int picturesBefore = c.modeAfter == WhiteBoard ? MainImages()->GetCount(page) : 0;
        {
            OwnWindowDriver driver(DIALOG_WINDOW_CLASS, kStateWaitMs,
                                   [&](HWND dialog) { PressButton(dialog, c.button); });
            EXPECT_TRUE(ChooseCapturedImageAction()) << c.button;
        }
        EXPECT_EQ(c.modeAfter, GetBoardMode()) << c.button;
        EXPECT_EQ(c.pictureOnClipboard, HasClipboardDib()) << c.button;
        if (c.modeAfter == TransBoard)
        {
            EXPECT_EQ(c.inkLeft, CountLiveStrokes(MainInk(), 0)) << c.button << c.clearSheet;
            EXPECT_EQ(c.pictureOnClipboard, MainImages()->IsEmpty(0)) << c.button;
        }
        else
        {
            EXPECT_EQ(page, GetPageNumber());
            EXPECT_EQ(std::max(0, picturesBefore) + 1, MainImages()->GetCount(GetPageNumber()));
        }
    }
}
