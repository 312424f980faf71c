// The progress window, the choice dialogs, the file hub, the picture save and
// folder dialogs, the capture settings and the turn choice, run from the
// program's resources. Modal dialogs are answered by control id from a
// second thread; the progress window is driven in place.
#include "CaptureSettingDlg.h"
#include "DialogPrompts.h"
#include "FileDlg.h"
#include "FileSaveDlg.h"
#include "FileSaveQeDlg.h"
#include "GlobalState.h"
#include "HeldValues.h"
#include "HookLibraries.h"
#include "InfoDlg.h"
#include "KeptSettingsFile.h"
#include "MessagePump.h"
#include "MsgDlg.h"
#include "OkMsgDlg.h"
#include "DrivenDialog.h"
#include "OwnWindowDriver.h"
#include "PageDrawing.h"
#include "PromptDialogIds.h"
#include "RoleFakes.h"
#include "RotationDlg.h"
#include "resource.h"
#include "SelDlg.h"
#include "Sel2Dlg.h"
#include "SelFolderDlg.h"
#include "SelQeDlg.h"
#include "SelectFolder.h"
#include "SettingsFile.h"
#include "SheetSlicerDlg.h"
#include "TempFolder.h"
#include "WaitUntil.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <shlobj.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

struct PromptModalBoard : NullBoardWindow
{
    int enters = 0;
    int leaves = 0;
    void EnterModalDialogState(HWND) override { ++enters; }
    void LeaveModalDialogState() override { ++leaves; }
};

struct PromptToolbar : NullToolbarWindow
{
    std::vector<std::string> timed;
    void StartTimedCapture(int area, UINT milliseconds) override
    {
        timed.push_back(std::to_string(area) + " " + std::to_string(milliseconds));
    }
};

std::string TextOf(HWND window)
{
    char text[512] = "";
    ::GetWindowTextA(window, text, sizeof(text));
    return text;
}

std::string ItemText(HWND dialog, int id)
{
    return TextOf(::GetDlgItem(dialog, id));
}

bool Shown(HWND dialog, int id)
{
    HWND control = ::GetDlgItem(dialog, id);
    return control != NULL && (::GetWindowLongPtrA(control, GWL_STYLE) & WS_VISIBLE) != 0;
}

bool Enabled(HWND dialog, int id)
{
    HWND control = ::GetDlgItem(dialog, id);
    return control != NULL && ::IsWindowEnabled(control) != FALSE;
}

void Click(HWND dialog, int id)
{
    ::SendMessageA(::GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

// Runs the dialog; `act` gets it once it shows and ends it.
INT_PTR RunDriven(CDialog& dlg, const std::function<void(HWND)>& act)
{
    return RunDialogDriven([&] { return dlg.DoModal(); }, act);
}

class PromptDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override { heldMode_.HoldThrough(GetBoardMode, SetBoardMode); }
    void TearDown() override { heldMode_.PutBack(); }

    Registered<PromptModalBoard> m_board;
    HeldValues heldMode_;
};

// ---- progress ----------------------------------------------------------

class ProgressTest : public PromptDialogsTest
{
protected:
    void SetUp() override
    {
        PromptDialogsTest::SetUp();
        ASSERT_TRUE(m_info.CreateHidden(NULL));
    }
    void TearDown() override
    {
        m_info.DestroyWindow();
        PromptDialogsTest::TearDown();
    }
    std::string Text() { return ItemText(m_info.m_hWnd, IDC_INFO_TEXT); }
    int Position() { return (int)m_info.SendDlgItemMessage(IDC_INFO_PROGRESS, PBM_GETPOS, 0, 0); }
    int Upper() { return (int)m_info.SendDlgItemMessage(IDC_INFO_PROGRESS, PBM_GETRANGE, FALSE, 0); }

    CInfoDlg m_info;
};

TEST(ProgressWithoutWindowTest, AnswersZeroAndDoesNothing)
{
    ASSERT_EQ(nullptr, CInfoDlg::Current());
    EXPECT_EQ(0, ShowProgress(0, 10, 1, "x"));
    EXPECT_EQ(0, ShowProgress(0, 10, 0, ""));
    CloseProgress();
}

TEST_F(ProgressTest, TextsAndBarForPositiveNegativeAndZeroTotals)
{
    EXPECT_EQ(&m_info, CInfoDlg::Current());
    EXPECT_FALSE(m_info.IsWindowVisible());

    EXPECT_EQ(1, ShowProgress(0, 10, 1, "保存中"));
    EXPECT_TRUE(m_info.IsWindowVisible());
    EXPECT_NE(0, m_info.GetExStyle() & WS_EX_TOPMOST);
    EXPECT_EQ("保存中", Text());
    EXPECT_EQ(10, Upper());
    EXPECT_EQ(0, Position());

    // Step 0 counts on from the start.
    EXPECT_EQ(1, ShowProgress(0, 10, 0, ""));
    EXPECT_EQ("保存中 (1/10)", Text());
    EXPECT_EQ(1, Position());
    EXPECT_EQ(1, ShowProgress(0, 10, 0, ""));
    EXPECT_EQ("保存中 (2/10)", Text());
    EXPECT_EQ(2, Position());
    // A given step and a new caption.
    EXPECT_EQ(1, ShowProgress(7, 10, 0, "読み込み中"));
    EXPECT_EQ("読み込み中 (7/10)", Text());
    EXPECT_EQ(7, Position());

    // A negative total: the step alone; a total of 0: the caption alone.
    EXPECT_EQ(1, ShowProgress(3, -1, 0, ""));
    EXPECT_EQ("読み込み中 (3)", Text());
    EXPECT_EQ(1, ShowProgress(0, 0, 0, ""));
    EXPECT_EQ("読み込み中", Text());

    // A run with a total of 0 shows only its text, an empty bar.
    EXPECT_EQ(1, ShowProgress(0, 0, 1, "準備中です。"));
    EXPECT_EQ("準備中です。", Text());
    EXPECT_EQ(0, Upper());
}

// The close box is seen while the work goes on, without a message loop of
// the caller's: the next call answers 0. Keys do not end the run.
TEST_F(ProgressTest, CloseBoxClearsTheRunningFlagKeysDoNot)
{
    ASSERT_EQ(1, ShowProgress(0, 5, 1, "変換中"));
    m_info.PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    m_info.PostMessage(WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ(1, ShowProgress(0, 5, 0, ""));
    EXPECT_TRUE(m_info.IsWindowVisible());

    m_info.PostMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(0, ShowProgress(0, 5, 0, ""));
    EXPECT_FALSE(m_info.IsWindowVisible());
    EXPECT_EQ(0, ShowProgress(0, 5, 0, ""));

    // A new run starts running again.
    EXPECT_EQ(1, ShowProgress(0, 5, 1, ""));
    EXPECT_EQ("変換中", Text());
}

TEST_F(ProgressTest, CloseProgressHidesTheWindowAndEndsTheRun)
{
    ASSERT_EQ(1, ShowProgress(0, 3, 1, "印刷中"));
    CloseProgress();
    PumpMessagesUntil([&] { return !m_info.IsWindowVisible(); }, 60000);
    EXPECT_FALSE(m_info.IsWindowVisible());
    EXPECT_EQ(0, m_info.m_nRunning);
    // The window stays for the next run.
    EXPECT_EQ(&m_info, CInfoDlg::Current());
}

// ---- choices -----------------------------------------------------------

struct ChoiceCase
{
    const char* name;
    std::function<CDialog*()> make;
    std::function<int(CDialog*)> result;
    int press; // a control id, or 0 to close the dialog
    int expected;
};

TEST_F(PromptDialogsTest, EveryChoiceAnswersItsResultCode)
{
    auto sel = [] {
        auto* d = new CSelDlg;
        d->m_strChoice[0] = "前へ挿入";
        d->m_strChoice[1] = "後へ挿入";
        d->m_strChoice[2] = "キャンセル";
        return d;
    };
    auto selResult = [](CDialog* d) { return static_cast<CSelDlg*>(d)->Result; };
    auto sel2 = [] { return new CSel2Dlg; };
    auto sel2Result = [](CDialog* d) { return static_cast<CSel2Dlg*>(d)->Result; };
    auto qe = [] { return new CSelQeDlg; };
    auto qeResult = [](CDialog* d) { return static_cast<CSelQeDlg*>(d)->Result; };
    auto slicer = [] { return new CSheetSlicerDlg; };
    auto slicerResult = [](CDialog* d) { return static_cast<CSheetSlicerDlg*>(d)->Result; };
    const std::vector<ChoiceCase> cases = {
        {"CSelDlg first", sel, selResult, IDC_CHOICE_FIRST, 1},
        {"CSelDlg second", sel, selResult, IDC_CHOICE_SECOND, 2},
        {"CSelDlg third", sel, selResult, IDC_CHOICE_THIRD, 3},
        {"CSelDlg closed", sel, selResult, 0, 3},
        {"CSel2Dlg yes", sel2, sel2Result, IDC_CHOICE_FIRST, 1},
        {"CSel2Dlg no", sel2, sel2Result, IDC_CHOICE_SECOND, 2},
        {"CSel2Dlg cancel", sel2, sel2Result, IDC_CHOICE_THIRD, 3},
        {"CSel2Dlg closed", sel2, sel2Result, 0, 3},
        {"CSelQeDlg save", qe, qeResult, IDC_CHOICE_FIRST, 1},
        {"CSelQeDlg print", qe, qeResult, IDC_CHOICE_SECOND, 2},
        {"CSelQeDlg both", qe, qeResult, IDC_CHOICE_THIRD, 3},
        {"CSelQeDlg cancel", qe, qeResult, IDCANCEL, 0},
        {"CSheetSlicerDlg display 1", slicer, slicerResult, IDC_SLICER_DISPLAY1, 1},
        {"CSheetSlicerDlg area", slicer, slicerResult, IDC_SLICER_AREA, 2},
        {"CSheetSlicerDlg display 2", slicer, slicerResult, IDC_SLICER_DISPLAY2, 3},
        {"CSheetSlicerDlg cancel", slicer, slicerResult, IDCANCEL, 0},
    };
    for (const ChoiceCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CDialog* dlg = c.make();
        RunDriven(*dlg, [&](HWND dialog) {
            if (c.press != 0)
                Click(dialog, c.press);
            else
                ::PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
        });
        EXPECT_EQ(c.expected, c.result(dlg));
        delete dlg;
    }
    // Each took the board's modal state and gave it back.
    EXPECT_EQ((int)cases.size(), m_board.enters);
    EXPECT_EQ((int)cases.size(), m_board.leaves);
}

TEST_F(PromptDialogsTest, ChoiceTextsAndHiddenButtons)
{
    // The insert question: an empty third caption hides the third button.
    CSelDlg sel;
    sel.m_strTitle = "ページ挿入";
    sel.m_strMessage = "ページを挿入する位置を指定します。";
    sel.m_strChoice[0] = "前へ挿入";
    sel.m_strChoice[1] = "後へ挿入";
    std::map<std::string, std::string> seen;
    bool thirdShown = true;
    RunDriven(sel, [&](HWND dialog) {
        seen["title"] = TextOf(dialog);
        seen["message"] = ItemText(dialog, IDC_CHOICE_MESSAGE);
        seen["second"] = ItemText(dialog, IDC_CHOICE_SECOND);
        thirdShown = Shown(dialog, IDC_CHOICE_THIRD);
        ::PostMessageA(dialog, WM_CLOSE, 0, 0);
    });
    EXPECT_EQ("ページ挿入", seen["title"]);
    EXPECT_EQ("ページを挿入する位置を指定します。", seen["message"]);
    EXPECT_EQ("後へ挿入", seen["second"]);
    EXPECT_FALSE(thirdShown);
    EXPECT_EQ(3, sel.Result);

    // The save question keeps its own texts unless the caller gives some.
    CSel2Dlg plain;
    RunDriven(plain, [&](HWND dialog) {
        seen["title"] = TextOf(dialog);
        seen["message"] = ItemText(dialog, IDC_CHOICE_MESSAGE);
        seen["captions"] = ItemText(dialog, IDC_CHOICE_FIRST) + "/" + ItemText(dialog, IDC_CHOICE_SECOND) + "/" +
                           ItemText(dialog, IDC_CHOICE_THIRD);
        Click(dialog, IDC_CHOICE_THIRD);
    });
    EXPECT_EQ("保存の確認", seen["title"]);
    EXPECT_EQ("保存しますか？", seen["message"]);
    EXPECT_EQ("はい/いいえ/キャンセル", seen["captions"]);

    CSel2Dlg exiting;
    exiting.m_strTitle = "終了の確認";
    exiting.m_strChoice[0] = "保存して終了する";
    exiting.m_strChoice[1] = "終了する";
    exiting.m_strChoice[2] = "キャンセル";
    RunDriven(exiting, [&](HWND dialog) {
        seen["title"] = TextOf(dialog);
        seen["message"] = ItemText(dialog, IDC_CHOICE_MESSAGE);
        seen["first"] = ItemText(dialog, IDC_CHOICE_FIRST);
        Click(dialog, IDC_CHOICE_FIRST);
    });
    EXPECT_EQ("終了の確認", seen["title"]);
    EXPECT_EQ("保存しますか？", seen["message"]);
    EXPECT_EQ("保存して終了する", seen["first"]);
    EXPECT_EQ(1, exiting.Result);

    // Without the tool bar's signature button the check box is hidden and
    // the message says only what the dialog does.
    CSelQeDlg qe;
    qe.m_strMessage = "デスクトップ画面の保存と印刷を行います。\n\n登録済みのサインを付加して保存や印刷が可能です。";
    qe.m_bSign = TRUE;
    bool signShown = true;
    RunDriven(qe, [&](HWND dialog) {
        signShown = Shown(dialog, IDC_SELQE_SIGN);
        seen["message"] = ItemText(dialog, IDC_CHOICE_MESSAGE);
        Click(dialog, IDC_CHOICE_FIRST);
    });
    EXPECT_FALSE(signShown);
    EXPECT_EQ("デスクトップ画面の保存と印刷を行います。", seen["message"]);
    EXPECT_EQ(1, qe.Result);
}

TEST_F(PromptDialogsTest, MessageDialogsTextsAndAnswers)
{
    CMsgDlg ask;
    ask.m_strText = "削除してよろしいですか？";
    ask.m_bYesNo = TRUE;
    std::string captions, title;
    const INT_PTR no = RunDriven(ask, [&](HWND dialog) {
        title = TextOf(dialog);
        captions = ItemText(dialog, IDOK) + "/" + ItemText(dialog, IDCANCEL);
        Click(dialog, IDCANCEL);
    });
    EXPECT_EQ("確認", title);
    EXPECT_EQ("はい/いいえ", captions);
    EXPECT_EQ(IDCANCEL, no);

    CMsgDlg plain;
    plain.m_strCaption = "終了";
    const INT_PTR ok = RunDriven(plain, [&](HWND dialog) {
        title = TextOf(dialog);
        captions = ItemText(dialog, IDOK) + "/" + ItemText(dialog, IDCANCEL);
        Click(dialog, IDOK);
    });
    EXPECT_EQ("終了", title);
    EXPECT_EQ("OK/キャンセル", captions);
    EXPECT_EQ(IDOK, ok);

    // A notice given an empty caption (the stamp tools' "nothing to stamp")
    // keeps the dialog's own.
    COkMsgDlg notice;
    notice.m_strText = "スタンプする絵がありません。";
    std::string text;
    RunDriven(notice, [&](HWND dialog) {
        title = TextOf(dialog);
        text = ItemText(dialog, IDC_MSG_TEXT);
        Click(dialog, IDOK);
    });
    EXPECT_EQ("確認", title);
    EXPECT_EQ("スタンプする絵がありません。", text);
}

// The prompts role puts the model's save question and file menu to these
// dialogs and hands their answers back.
TEST_F(PromptDialogsTest, PromptsRoleAsksWithTheProgramsDialogs)
{
    CDialogPrompts prompts;
    const char* const choices[3] = {"保存して終了する", "終了する", "キャンセル"};
    const int icons[3] = {204, 523, 148};
    std::string title, second;
    {
        OwnWindowDriver driver(DIALOG_WINDOW_CLASS, 90000, [&](HWND dialog) {
            ::SendMessageA(dialog, WM_NULL, 0, 0);
            title = TextOf(dialog);
            second = ItemText(dialog, IDC_CHOICE_SECOND);
            Click(dialog, IDC_CHOICE_SECOND);
        });
        EXPECT_EQ(2, prompts.ChooseSave("終了の確認", choices, icons));
    }
    EXPECT_EQ("終了の確認", title);
    EXPECT_EQ("終了する", second);

    SetBoardMode(WhiteBoard);
    {
        OwnWindowDriver driver(DIALOG_WINDOW_CLASS, 90000, [&](HWND dialog) {
            ::SendMessageA(dialog, WM_NULL, 0, 0);
            title = TextOf(dialog);
            // The click's own notification: a BM_CLICK through this
            // button's face reached no choice when the test ran alone.
            PressButton(dialog, IDC_FILE_PICTURE_PER_PAGE);
        });
        EXPECT_EQ(9, prompts.RunFileMenuDialog());
    }
    EXPECT_EQ("ファイルの読み込みと保存", title);
    {
        OwnWindowDriver driver(DIALOG_WINDOW_CLASS, 90000, [&](HWND dialog) { PressButton(dialog, IDCANCEL); });
        EXPECT_EQ(0, prompts.RunFileMenuDialog());
    }
}

// ---- the file hub ------------------------------------------------------

void PutDibOnClipboard(bool withPicture)
{
    ASSERT_TRUE(::OpenClipboard(NULL));
    ::EmptyClipboard();
    if (withPicture)
    {
        HGLOBAL block = ::GlobalAlloc(GHND, sizeof(BITMAPINFOHEADER) + 4 * 4);
        auto* info = static_cast<BITMAPINFOHEADER*>(::GlobalLock(block));
        info->biSize = sizeof(BITMAPINFOHEADER);
        info->biWidth = 2;
        info->biHeight = 2;
        info->biPlanes = 1;
        info->biBitCount = 24;
        ::GlobalUnlock(block);
        ::SetClipboardData(CF_DIB, block);
    }
    else
    {
        // Some text, so that the clipboard is ours and holds no picture.
        HGLOBAL text = ::GlobalAlloc(GHND, 2);
        static_cast<char*>(::GlobalLock(text))[0] = 'x';
        ::GlobalUnlock(text);
        ::SetClipboardData(CF_TEXT, text);
    }
    ::CloseClipboard();
}

TEST_F(PromptDialogsTest, FileHubEnablesItsButtonsByBoardModeAndClipboard)
{
    struct HubCase
    {
        int mode;
        bool picture;
    };
    for (const HubCase& c : {HubCase{WhiteBoard, true}, HubCase{TransBoard, true}, HubCase{WhiteBoard, false}})
    {
        SCOPED_TRACE(std::to_string(c.mode) + (c.picture ? " with a picture" : " without a picture"));
        SetBoardMode(c.mode);
        PutDibOnClipboard(c.picture);
        CFileDlg dlg;
        std::map<int, bool> enabled;
        const INT_PTR answer = RunDriven(dlg, [&](HWND dialog) {
            for (int choice = 1; choice <= CFileDlg::CHOICE_COUNT; ++choice)
                enabled[choice] = Enabled(dialog, CFileDlg::ButtonOf(choice));
            Click(dialog, IDCANCEL);
        });
        EXPECT_EQ(IDCANCEL, answer);
        EXPECT_EQ(0, dlg.Result);
        const bool glass = c.mode == TransBoard;
        for (int choice = 1; choice <= CFileDlg::CHOICE_COUNT; ++choice)
        {
            bool expected = true;
            if (choice == 3 || choice == 7 || choice == 8)
                expected = !glass;
            if (choice == 5)
                expected = c.picture;
            EXPECT_EQ(expected, enabled[choice]) << "choice " << choice;
        }
    }
    PutDibOnClipboard(false);
}

TEST_F(PromptDialogsTest, FileHubAnswersTheChoiceOfEachButton)
{
    SetBoardMode(WhiteBoard);
    PutDibOnClipboard(true);
    for (int choice = 1; choice <= CFileDlg::CHOICE_COUNT; ++choice)
    {
        CFileDlg dlg;
        const INT_PTR answer = RunDriven(dlg, [&](HWND dialog) { Click(dialog, CFileDlg::ButtonOf(choice)); });
        EXPECT_EQ(IDOK, answer) << choice;
        EXPECT_EQ(choice, dlg.Result);
    }
    PutDibOnClipboard(false);
    EXPECT_EQ(0, CFileDlg::ButtonOf(0));
    EXPECT_EQ(0, CFileDlg::ButtonOf(11));
}

// ---- picture save and folder dialogs -----------------------------------

class SaveDialogsTest : public PromptDialogsTest
{
protected:
    std::string SettingsBytes() { return TempFolder::ReadFile(GetSettingsFilePath()); }
    KeptSettingsFile m_settings;
};

// The same combo position stands for different picture types in the two
// dialogs; only the quick one keeps its folder.
TEST_F(SaveDialogsTest, TypeCodesAndWhichDialogKeepsTheFolder)
{
    IniWriteString("Thumb", "GraphicsFolder", "C:\\before");
    struct SaveCase
    {
        int position;
        int plainType;
        int quickType;
    };
    for (const SaveCase& c : {SaveCase{0, CFileSaveDlg::TYPE_BMP, CFileSaveQeDlg::TYPE_JPEG},
                              SaveCase{1, CFileSaveDlg::TYPE_JPEG, CFileSaveQeDlg::TYPE_BMP},
                              SaveCase{2, CFileSaveDlg::TYPE_PNG, CFileSaveQeDlg::TYPE_PNG}})
    {
        SCOPED_TRACE(c.position);
        CFileSaveDlg plain;
        plain.m_strFolder = "C:\\plain";
        plain.m_strFileName = "20261215";
        std::string shownFolder, firstType;
        RunDriven(plain, [&](HWND dialog) {
            shownFolder = ItemText(dialog, IDC_SAVE_FOLDER);
            char text[64] = "";
            ::SendDlgItemMessageA(dialog, IDC_SAVE_TYPE, CB_GETLBTEXT, 0, (LPARAM)text);
            firstType = text;
            ::SetDlgItemTextA(dialog, IDC_SAVE_NAME, "board");
            ::SendDlgItemMessageA(dialog, IDC_SAVE_TYPE, CB_SETCURSEL, c.position, 0);
            Click(dialog, IDOK);
        });
        EXPECT_EQ("C:\\plain", shownFolder);
        EXPECT_EQ("ビットマップ(*.bmp)", firstType);
        EXPECT_EQ(c.plainType, plain.TypeIndex);
        EXPECT_STREQ("board", plain.m_strFileName);
        EXPECT_STREQ("C:\\before", IniGetStringDefault("Thumb", "GraphicsFolder", ""));

        CFileSaveQeDlg quick;
        quick.m_strFolder = "C:\\quick";
        quick.m_strFileName = "20261215";
        bool topmost = false;
        RunDriven(quick, [&](HWND dialog) {
            char text[64] = "";
            ::SendDlgItemMessageA(dialog, IDC_SAVE_TYPE, CB_GETLBTEXT, 0, (LPARAM)text);
            firstType = text;
            topmost = (::GetWindowLongPtrA(dialog, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
            ::SendDlgItemMessageA(dialog, IDC_SAVE_TYPE, CB_SETCURSEL, c.position, 0);
            ::SetDlgItemTextA(dialog, IDC_SAVE_FOLDER, "C:\\chosen");
            Click(dialog, IDOK);
        });
        EXPECT_EQ("JPEG (*.jpg,*.jpeg)", firstType);
        EXPECT_TRUE(topmost);
        EXPECT_EQ(c.quickType, quick.TypeIndex);
        EXPECT_STREQ("C:\\chosen", quick.m_strFolder);
        EXPECT_STREQ("C:\\chosen", IniGetStringDefault("Thumb", "GraphicsFolder", ""));
        IniWriteString("Thumb", "GraphicsFolder", "C:\\before");
    }

    // Cancelled, the quick dialog keeps nothing.
    const std::string before = SettingsBytes();
    CFileSaveQeDlg cancelled;
    cancelled.m_strFolder = "C:\\other";
    EXPECT_EQ(IDCANCEL, RunDriven(cancelled, [&](HWND dialog) { Click(dialog, IDCANCEL); }));
    EXPECT_EQ(before, SettingsBytes());
}

// The folder browser opens at the given folder (its callback selects it)
// and answers it when closed with OK; cancelled, the path is emptied.
TEST_F(SaveDialogsTest, FolderBrowserSelectsTheGivenFolderThroughItsCallback)
{
    char windows[MAX_PATH] = "";
    ::GetWindowsDirectoryA(windows, MAX_PATH);
    CString path = windows;
    int chosen = -1;
    {
        OwnWindowDriver driver(DIALOG_WINDOW_CLASS, 90000, [](HWND dialog) {
            ::SendMessageA(dialog, WM_NULL, 0, 0);
            ::PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        });
        chosen = CSelectFolder::Browse(path, "フォルダを選択してください", NULL);
    }
    EXPECT_EQ(1, chosen);
    EXPECT_STRCASEEQ(windows, path);

    path = windows;
    {
        OwnWindowDriver driver(DIALOG_WINDOW_CLASS, 90000,
                               [](HWND dialog) { ::PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0); });
        chosen = CSelectFolder::Browse(path, "フォルダを選択してください", NULL);
    }
    EXPECT_EQ(0, chosen);
    EXPECT_TRUE(path.IsEmpty());

    EXPECT_EQ((UINT)(BIF_RETURNONLYFSDIRS | BIF_STATUSTEXT), CSelectFolder::FlagsFor(windows));
    EXPECT_EQ((UINT)(BIF_RETURNONLYFSDIRS | BIF_STATUSTEXT | BIF_NEWDIALOGSTYLE), CSelectFolder::FlagsFor(""));
}

// What the callback asks of the browser window, seen by a window of our
// own: the initial selection on start, the folder's path as status text.
LRESULT CALLBACK BrowserStandInProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* log = reinterpret_cast<std::vector<std::string>*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
    if (log != nullptr && (message == BFFM_SETSELECTIONA || message == BFFM_SETSTATUSTEXTA))
    {
        log->push_back(std::string(message == BFFM_SETSELECTIONA ? "select " : "status ") +
                       (lParam != 0 ? (const char*)lParam : "") + (wParam ? " path" : ""));
        return 0;
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
}

TEST(SelectFolderCallbackTest, SelectsTheStartFolderAndShowsEachSelectedPath)
{
    WNDCLASSA cls = {};
    cls.lpfnWndProc = BrowserStandInProc;
    cls.hInstance = ::GetModuleHandleA(NULL);
    cls.lpszClassName = "PromptBrowserStandIn";
    ::RegisterClassA(&cls);
    HWND window = ::CreateWindowA("PromptBrowserStandIn", "", WS_POPUP, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
    ASSERT_NE(nullptr, window);
    std::vector<std::string> log;
    ::SetWindowLongPtrA(window, GWLP_USERDATA, (LONG_PTR)&log);

    char windows[MAX_PATH] = "";
    ::GetWindowsDirectoryA(windows, MAX_PATH);
    CSelectFolder::BrowseCallback(window, BFFM_INITIALIZED, 0, (LPARAM)windows);
    CSelectFolder::BrowseCallback(window, BFFM_INITIALIZED, 0, (LPARAM) "");
    PIDLIST_ABSOLUTE list = ::ILCreateFromPathA(windows);
    ASSERT_NE(nullptr, list);
    CSelectFolder::BrowseCallback(window, BFFM_SELCHANGED, (LPARAM)list, 0);
    ::ILFree(list);
    ::DestroyWindow(window);

    ASSERT_EQ(2u, log.size());
    EXPECT_EQ(std::string("select ") + windows + " path", log[0]);
    EXPECT_EQ(std::string("status ") + windows, log[1]);
}

// The folder choice keeps a folder only when one was chosen in the browser.
TEST_F(SaveDialogsTest, FolderChoiceKeepsABrowsedFolderOnly)
{
    IniWriteString("Thumb", "GraphicsFolder", "C:\\before");
    CSelFolderDlg typed;
    typed.m_strMessage = "保存用フォルダ C:\\gone が存在しません。\n保存するフォルダを指定してください。";
    std::string message;
    RunDriven(typed, [&](HWND dialog) {
        message = ItemText(dialog, IDC_SELFOLDER_MESSAGE);
        ::SetDlgItemTextA(dialog, IDC_SELFOLDER_FOLDER, "C:\\typed");
        Click(dialog, IDOK);
    });
    EXPECT_EQ("保存用フォルダ C:\\gone が存在しません。\n保存するフォルダを指定してください。", message);
    EXPECT_STREQ("C:\\typed", typed.m_strFolder);
    EXPECT_STREQ("C:\\before", IniGetStringDefault("Thumb", "GraphicsFolder", ""));

    // Browsed: the browser opens on the typed folder and OK takes it.
    char windows[MAX_PATH] = "";
    ::GetWindowsDirectoryA(windows, MAX_PATH);
    CSelFolderDlg browsed;
    browsed.m_strFolder = windows;
    HWND first = NULL;
    {
        OwnWindowDriver driver(DIALOG_WINDOW_CLASS, 90000, [&](HWND dialog) {
            first = dialog;
            ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_SELFOLDER_BROWSE, BN_CLICKED),
                           (LPARAM)::GetDlgItem(dialog, IDC_SELFOLDER_BROWSE));
            HWND browser = NULL;
            WaitUntil("the folder browser",
                      [&] { return (browser = FindOwnWindow(DIALOG_WINDOW_CLASS, dialog)) != NULL; });
            // Answered once the browser's start (and its callback) ran.
            ::SendMessageA(browser, WM_NULL, 0, 0);
            ::SendMessageA(browser, WM_COMMAND, IDOK, 0);
            WaitUntil("the folder browser to close", [&] { return !::IsWindow(browser); });
            // The dialog takes the browser's answer after the browser has
            // gone: each round trip through its thread lets it get there.
            WaitUntil("the dialog to take the browser's answer", [&] {
                DWORD_PTR result = 0;
                ::SendMessageTimeoutA(dialog, WM_NULL, 0, 0, SMTO_NORMAL, 90000, &result);
                return browsed.m_bChanged != FALSE;
            });
            EXPECT_TRUE(browsed.m_bChanged);
            PressButton(dialog, IDOK);
        });
        browsed.DoModal();
    }
    ASSERT_NE(nullptr, first);
    EXPECT_STRCASEEQ(windows, browsed.m_strFolder);
    EXPECT_STRCASEEQ(windows, IniGetStringDefault("Thumb", "GraphicsFolder", ""));
    EXPECT_FALSE(browsed.m_bChanged);
}

// ---- capture settings --------------------------------------------------

class CaptureSettingsTest : public SaveDialogsTest
{
protected:
    void SetUp() override
    {
        SaveDialogsTest::SetUp();
        m_log = m_tmp.Slashed() + "hooks.log";
        ::SetEnvironmentVariableA("VX_STANDIN_LOG", m_log.c_str());
        // The key hook posts to the board window.
        heldBoard_.Hold(ghAnnWnd, ::CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 10, 10, NULL, NULL, NULL, NULL));
        ASSERT_EQ(1, LoadKeyboardHookLibrary());
    }
    void TearDown() override
    {
        FreeKeyboardHookLibrary();
        ::DestroyWindow(ghAnnWnd);
        heldBoard_.PutBack();
        ::SetEnvironmentVariableA("VX_STANDIN_LOG", NULL);
        SaveDialogsTest::TearDown();
    }
    bool KeyArmed(int virtualKey)
    {
        return TempFolder::ReadFile(m_log.c_str()).find("SetKeySelectHook(" + std::to_string(virtualKey) + ")") !=
               std::string::npos;
    }
    bool AnyKeyArmed() { return TempFolder::ReadFile(m_log.c_str()).find("SetKeySelectHook(") != std::string::npos; }
    void Write(int mode, int trigger, const char* key, int seconds)
    {
        IniWriteInt("Capture", "Mode", mode);
        IniWriteInt("Capture", "ExeType", trigger);
        IniWriteString("Capture", "HotKey", key);
        IniWriteInt("Capture", "Timer", seconds);
    }

    struct Seen
    {
        int selected = -2;
        std::string keyText;
        bool keyEnabled = false;
        bool secondsEnabled = false;
        std::string seconds;
        int checkedMode = -1;
    };
    Seen Look(HWND dialog)
    {
        Seen seen;
        seen.selected = (int)::SendDlgItemMessageA(dialog, IDC_CAPTURE_HOTKEY, CB_GETCURSEL, 0, 0);
        seen.keyText = ItemText(dialog, IDC_CAPTURE_HOTKEY);
        seen.keyEnabled = Enabled(dialog, IDC_CAPTURE_HOTKEY);
        seen.secondsEnabled = Enabled(dialog, IDC_CAPTURE_SECONDS);
        seen.seconds = ItemText(dialog, IDC_CAPTURE_SECONDS);
        const int ids[4] = {IDC_CAPTURE_AREA, IDC_CAPTURE_WINDOW, IDC_CAPTURE_SCREEN, IDC_CAPTURE_CLIENT};
        for (int i = 0; i < 4; ++i)
            if (::IsDlgButtonChecked(dialog, ids[i]) == BST_CHECKED)
                seen.checkedMode = i;
        return seen;
    }

    TempFolder m_tmp;
    std::string m_log;
    HeldValues heldBoard_;
    Registered<PromptToolbar> m_toolbar;
};

TEST_F(CaptureSettingsTest, ListedHotKeyIsSelectedAndArmedByStart)
{
    Write(2, 0, "F7", 2);
    CCaptureSettingDlg dlg;
    Seen seen;
    const INT_PTR answer = RunDriven(dlg, [&](HWND dialog) {
        seen = Look(dialog);
        Click(dialog, IDC_CAPTURE_START);
    });
    EXPECT_EQ(6, seen.selected);
    EXPECT_EQ("F7", seen.keyText);
    EXPECT_TRUE(seen.keyEnabled);
    EXPECT_FALSE(seen.secondsEnabled);
    EXPECT_EQ(2, seen.checkedMode);
    EXPECT_EQ(IDOK, answer);
    EXPECT_EQ(CCaptureSettingDlg::RESULT_START, dlg.Result);
    EXPECT_TRUE(KeyArmed(VK_F7));
    EXPECT_TRUE(m_toolbar.timed.empty());
}

TEST_F(CaptureSettingsTest, UnlistedHotKeyStandsAsTextIsWrittenBackAndArmsNothing)
{
    Write(0, 0, "Ctrl+Q", 2);
    CCaptureSettingDlg ok;
    Seen seen;
    RunDriven(ok, [&](HWND dialog) {
        seen = Look(dialog);
        Click(dialog, IDOK);
    });
    EXPECT_EQ(CB_ERR, seen.selected);
    EXPECT_EQ("Ctrl+Q", seen.keyText);
    EXPECT_EQ(CCaptureSettingDlg::RESULT_OK, ok.Result);
    EXPECT_STREQ("Ctrl+Q", IniGetStringDefault("Capture", "HotKey", ""));
    EXPECT_FALSE(AnyKeyArmed());

    CCaptureSettingDlg start;
    RunDriven(start, [&](HWND dialog) { Click(dialog, IDC_CAPTURE_START); });
    EXPECT_EQ(CCaptureSettingDlg::RESULT_START, start.Result);
    EXPECT_FALSE(AnyKeyArmed());
}

TEST_F(CaptureSettingsTest, DelayTriggerArmsTheToolbarTimerAndTheTriggerButtonsSwitchTheFields)
{
    Write(1, 1, "F11", 5);
    CCaptureSettingDlg dlg;
    Seen before, after;
    RunDriven(dlg, [&](HWND dialog) {
        before = Look(dialog);
        Click(dialog, IDC_CAPTURE_BY_KEY);
        after = Look(dialog);
        Click(dialog, IDC_CAPTURE_BY_TIME);
        Click(dialog, IDC_CAPTURE_START);
    });
    EXPECT_FALSE(before.keyEnabled);
    EXPECT_TRUE(before.secondsEnabled);
    EXPECT_EQ("5", before.seconds);
    EXPECT_TRUE(after.keyEnabled);
    EXPECT_FALSE(after.secondsEnabled);
    ASSERT_EQ(1u, m_toolbar.timed.size());
    EXPECT_EQ("1 5000", m_toolbar.timed[0]);
    EXPECT_FALSE(AnyKeyArmed());
    EXPECT_EQ(1, IniGetInt("Capture", "ExeType", -1));

    // Built without a window, the class arms the saved trigger again.
    CCaptureSettingDlg again;
    again.LoadSettings();
    again.StartCapture();
    ASSERT_EQ(2u, m_toolbar.timed.size());
    EXPECT_EQ("1 5000", m_toolbar.timed[1]);
}

TEST_F(CaptureSettingsTest, CancelWritesNothingAndArmsNothing)
{
    Write(0, 0, "F3", 9);
    const std::string before = SettingsBytes();
    CCaptureSettingDlg dlg;
    const INT_PTR answer = RunDriven(dlg, [&](HWND dialog) {
        Click(dialog, IDC_CAPTURE_SCREEN);
        Click(dialog, IDC_CAPTURE_BY_TIME);
        ::SetDlgItemTextA(dialog, IDC_CAPTURE_HOTKEY, "F5");
        Click(dialog, IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, answer);
    EXPECT_EQ(CCaptureSettingDlg::RESULT_CANCEL, dlg.Result);
    EXPECT_EQ(before, SettingsBytes());
    EXPECT_FALSE(AnyKeyArmed());
    EXPECT_TRUE(m_toolbar.timed.empty());
}

// ---- turn choice -------------------------------------------------------

TEST_F(PromptDialogsTest, TurnChoiceShowsThePresetAndAnswersThePicked)
{
    CRotationDlg dlg;
    dlg.Choice = CRotationDlg::LEFT_90;
    int preset = 0;
    bool angleShown = true;
    const INT_PTR answer = RunDriven(dlg, [&](HWND dialog) {
        preset = ::IsDlgButtonChecked(dialog, IDC_ROTATE_LEFT90);
        angleShown = Shown(dialog, IDC_ROTATE_ANGLE) || Shown(dialog, IDC_ROTATE_ANGLE_CHOICE);
        Click(dialog, IDC_ROTATE_FLIP_H);
        Click(dialog, IDOK);
    });
    EXPECT_EQ(BST_CHECKED, preset);
    EXPECT_FALSE(angleShown);
    EXPECT_EQ(IDOK, answer);
    EXPECT_EQ(CRotationDlg::FLIP_HORIZONTAL, dlg.Choice);
}

} // namespace
