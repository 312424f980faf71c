// The text stamp dialog and the text dialog run modally from the program's
// resources and driven by control id from a second thread as a user would;
// the text property dialog over a real page of the board.
#include "BoardStateGuard.h"
#include "FigureRecord.h"
#include "KeptSettingsFile.h"
#include "DrivenDialog.h"
#include "OwnWindowDriver.h"
#include "PageDataManager.h"
#include "PageDrawing.h"
#include "PanelCallLog.h"
#include "PenInputPanelBridge.h"
#include "PromptDialogIds.h"
#include "RoleFakes.h"
#include "SettingsFile.h"
#include "StampDialogIds.h"
#include "StampDlg.h"
#include "StampFontLists.h"
#include "StampList.h"
#include "PageOneBoard.h"
#include "ScreenPixels.h"
#include "TempFolder.h"
#include "TextDlg.h"
#include "TextPropDlg.h"
#include "UndoHistory.h"
#include "ViewState.h"
#include "WaitUntil.h"
#include "WindowsVersion.h"

#include <gtest/gtest.h>
#include <ole2.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

struct ModalBoard : NullBoardWindow
{
    int entered = 0;
    int leaves = 0;
    void EnterModalDialogState(HWND) override { ++entered; }
    void LeaveModalDialogState() override { ++leaves; }
};

// Runs the dialog; `act` gets it once it shows and must end it.
INT_PTR RunDriven(CDialog& dlg, const std::function<void(HWND)>& act)
{
    return RunDialogDriven([&] { return dlg.DoModal(); }, act);
}

// Answers the next dialog other than `owner` (a question, the colour dialog)
// with a button, and tells what its caption was. Returns once that dialog
// is gone: a question asked right after must not find this one still up.
std::string AnswerNested(HWND owner, int button, const std::function<void()>& open)
{
    std::string caption;
    {
        OwnWindowDriver driver(
            DIALOG_WINDOW_CLASS, 60000,
            [&](HWND nested) {
                char text[128] = "";
                ::GetWindowTextA(nested, text, sizeof text);
                caption = text;
                PressButton(nested, button);
                WaitUntil("the answered dialog to close", [&] { return !::IsWindow(nested); });
            },
            owner);
        open();
    }
    return caption;
}

void Select(HWND dialog, int listId, int row)
{
    HWND list = ::GetDlgItem(dialog, listId);
    ::SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(listId, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}

void Click(HWND dialog, int id)
{
    ::SendMessageA(::GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

std::vector<std::string> Rows(HWND dialog, int listId)
{
    std::vector<std::string> rows;
    const int count = static_cast<int>(::SendDlgItemMessageA(dialog, listId, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i)
    {
        char text[512] = "";
        ::SendDlgItemMessageA(dialog, listId, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        rows.push_back(text);
    }
    return rows;
}

std::string Text(HWND dialog, int id)
{
    char text[512] = "";
    ::GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

bool Shown(HWND dialog, int id)
{
    return ::IsWindowVisible(::GetDlgItem(dialog, id)) != FALSE;
}

bool Checked(HWND dialog, int id)
{
    return ::IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

int CurSel(HWND dialog, int id)
{
    return static_cast<int>(::SendDlgItemMessageA(dialog, id, LB_GETCURSEL, 0, 0));
}

// Pixels of the window near the colour, read from the screen (the window
// belongs to the dialog's thread).
int PixelsNear(HWND window, COLORREF colour)
{
    RECT rc;
    ::GetWindowRect(window, &rc);
    return CountScreenPixels(rc, [colour](int r, int g, int b) {
        return std::abs(r - GetRValue(colour)) + std::abs(g - GetGValue(colour)) + std::abs(b - GetBValue(colour)) < 60;
    });
}

// The count once it meets the condition, or the last one when the wait runs
// out: the screen shows a window's drawing a moment later.
int PixelsNearWhen(HWND window, COLORREF colour, const std::function<bool(int)>& done)
{
    int n = 0;
    WaitUntil("the window's colour on the screen", [&] { return done(n = PixelsNear(window, colour)); });
    return n;
}

const char kStampFixture[] = "A\r\n a1\r\n  x\r\n  y\r\n a2\r\n  z\r\nB\r\n b1\r\n  w\r\n";

class StampDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        path_ = folder_ / "Stamp.DAT";
        TempFolder::WriteFile(path_, kStampFixture);
        ASSERT_TRUE(ReadStampFile(path_, list_));
        dlg_.m_pList = &list_;
        dlg_.m_strListPath = path_;
    }

    TempFolder folder_;
    CString path_;
    CStringArray list_;
    Registered<ModalBoard> board_;
    Registered<FakePrompts> prompts_;
    CStampDlg dlg_;
};

} // namespace

TEST_F(StampDlgTest, ThreeListsFollowEachChoiceAndTheChoicePutsItsText)
{
    std::vector<std::string> majors, minorsAll, itemsAll, minorsOfA, itemsOfA, itemsOfA2;
    std::string textAfterMajor, textAfterAll;
    const INT_PTR result = RunDriven(dlg_, [&](HWND d) {
        majors = Rows(d, IDC_STAMP_MAJORS);
        minorsAll = Rows(d, IDC_STAMP_MINORS);
        itemsAll = Rows(d, IDC_STAMP_ITEMS);
        Select(d, IDC_STAMP_MAJORS, 1);
        textAfterMajor = Text(d, IDC_STAMP_TEXT);
        minorsOfA = Rows(d, IDC_STAMP_MINORS);
        itemsOfA = Rows(d, IDC_STAMP_ITEMS);
        Select(d, IDC_STAMP_MINORS, 2);
        itemsOfA2 = Rows(d, IDC_STAMP_ITEMS);
        Select(d, IDC_STAMP_MAJORS, 0);
        textAfterAll = Text(d, IDC_STAMP_TEXT);
        Select(d, IDC_STAMP_ITEMS, 3);
        PressButton(d, IDOK);
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ((std::vector<std::string>{"全て選択", "A", "B"}), majors);
    EXPECT_EQ((std::vector<std::string>{"全て選択", "a1", "a2", "b1"}), minorsAll);
    EXPECT_EQ((std::vector<std::string>{"x", "y", "z", "w"}), itemsAll);
    EXPECT_EQ("A", textAfterMajor);
    EXPECT_EQ((std::vector<std::string>{"全て選択", "a1", "a2"}), minorsOfA);
    EXPECT_EQ((std::vector<std::string>{"x", "y", "z"}), itemsOfA);
    EXPECT_EQ((std::vector<std::string>{"z"}), itemsOfA2);
    EXPECT_EQ("全て選択", textAfterAll);
    EXPECT_STREQ("w", dlg_.m_strText);
    EXPECT_EQ(1, board_.entered);
    EXPECT_EQ(1, board_.leaves);
}

TEST_F(StampDlgTest, TypingHistoryIsLimitedAndItsButtonsMoveThroughIt)
{
    bool backAtFirst = true, forwardAtEnd = true, forwardAfterBack = false;
    std::string afterBack, afterForward;
    RunDriven(dlg_, [&](HWND d) {
        HWND edit = ::GetDlgItem(d, IDC_STAMP_TEXT);
        ::SetWindowTextA(edit, "one");
        backAtFirst = ::IsWindowEnabled(::GetDlgItem(d, IDC_STAMP_BACK)) != FALSE;
        ::SetWindowTextA(edit, "two");
        ::SetWindowTextA(edit, "three");
        forwardAtEnd = ::IsWindowEnabled(::GetDlgItem(d, IDC_STAMP_FORWARD)) != FALSE;
        Click(d, IDC_STAMP_BACK);
        afterBack = Text(d, IDC_STAMP_TEXT);
        forwardAfterBack = ::IsWindowEnabled(::GetDlgItem(d, IDC_STAMP_FORWARD)) != FALSE;
        Click(d, IDC_STAMP_FORWARD);
        afterForward = Text(d, IDC_STAMP_TEXT);
        for (int i = 0; i < 101; ++i)
            ::SetWindowTextA(edit, std::to_string(i).c_str());
        Click(d, IDC_STAMP_CLEAR);
        PressButton(d, IDCANCEL);
    });
    EXPECT_FALSE(backAtFirst);
    EXPECT_FALSE(forwardAtEnd);
    EXPECT_EQ("two", afterBack);
    EXPECT_TRUE(forwardAfterBack);
    EXPECT_EQ("three", afterForward);
    const CTypingHistory& history = dlg_.GetHistory();
    ASSERT_EQ(CTypingHistory::MaxEntries, history.Count());
    EXPECT_EQ("", history.At(history.Count() - 1).text) << "the clear is typed too";
}

TEST_F(StampDlgTest, FontSizesComeFromTheStoredHeightAndTheChoiceRebuildsTheFont)
{
    const std::vector<LOGFONTA> faces = ProgramFontFaces();
    ASSERT_FALSE(faces.empty());
    struct Case
    {
        LONG height;
        int row; // -1: none
    } cases[] = {{-9, 0}, {-7, -1}, {-48, 12}, {40, 12}};
    for (const Case& c : cases)
    {
        CStampDlg dlg;
        dlg.m_pList = &list_;
        dlg.m_strListPath = path_;
        dlg.m_logFont = faces[0];
        dlg.m_logFont.lfHeight = c.height;
        dlg.m_logFont.lfWeight = FW_BOLD;
        int row = -2, faceRow = -2;
        bool bold = false;
        RunDriven(dlg, [&](HWND d) {
            row = CurSel(d, IDC_STAMP_SIZE);
            faceRow = CurSel(d, IDC_STAMP_FACE);
            bold = Checked(d, IDC_STAMP_BOLD);
            Select(d, IDC_STAMP_SIZE, 6); // 20
            Click(d, IDC_STAMP_ITALIC);
            PressButton(d, IDOK);
        });
        EXPECT_EQ(c.row, row) << c.height;
        EXPECT_EQ(0, faceRow) << "the stamp font's face is chosen";
        EXPECT_TRUE(bold);
        EXPECT_EQ(-20, dlg.m_logFont.lfHeight);
        EXPECT_EQ(1, dlg.m_logFont.lfItalic);
        EXPECT_EQ(FW_BOLD, dlg.m_logFont.lfWeight);
        EXPECT_STREQ(faces[0].lfFaceName, dlg.m_logFont.lfFaceName);
    }
}

TEST_F(StampDlgTest, ColourRadiosShowThePresetAndAnUnlistedColourIsKept)
{
    struct Case
    {
        COLORREF preset;
        int checked; // radio id, 0 none
        int click;   // radio id, 0 none
        COLORREF result;
    } cases[] = {
        {0xFF0000, IDC_STAMP_BLUE, 0, 0xFF0000},
        {0x00FFFF, IDC_STAMP_YELLOW, IDC_STAMP_GREEN, 0x00FF00},
        // Unlisted: no radio, and the colour is kept rather than lost.
        {0x123456, 0, 0, 0x123456},
    };
    const int radios[8] = {IDC_STAMP_RED,  IDC_STAMP_BLUE,   IDC_STAMP_GREEN, IDC_STAMP_MAGENTA,
                           IDC_STAMP_CYAN, IDC_STAMP_YELLOW, IDC_STAMP_WHITE, IDC_STAMP_BLACK};
    for (const Case& c : cases)
    {
        CStampDlg dlg;
        dlg.m_pList = &list_;
        dlg.m_crColor = c.preset;
        std::vector<int> checked;
        RunDriven(dlg, [&](HWND d) {
            for (int id : radios)
                if (Checked(d, id))
                    checked.push_back(id);
            if (c.click != 0)
                Click(d, c.click);
            PressButton(d, IDOK);
        });
        EXPECT_EQ(c.checked != 0 ? std::vector<int>{c.checked} : std::vector<int>{}, checked) << c.preset;
        EXPECT_EQ(c.result, dlg.m_crColor) << c.preset;
    }
}

TEST_F(StampDlgTest, EditModeEditsTheListAndAsksToSaveWhenItEnds)
{
    bool editShown = false, okHidden = false, stillEditing = false;
    std::string caption, guide;
    std::vector<std::string> majorsInEdit;
    RunDriven(dlg_, [&](HWND d) {
        Click(d, IDC_STAMP_EDIT_MODE);
        editShown = Shown(d, IDC_STAMP_MAJOR_EDIT) && Shown(d, IDC_STAMP_END_EDIT);
        okHidden = !Shown(d, IDOK) && !Shown(d, IDC_STAMP_TEXT);
        guide = Text(d, IDC_STAMP_GUIDE);
        majorsInEdit = Rows(d, IDC_STAMP_MAJORS);
        // A minor needs a major; then it goes to the end of B.
        ::SetDlgItemTextA(d, IDC_STAMP_MINOR_EDIT, "b2");
        Click(d, IDC_STAMP_MINOR_ADD);
        Select(d, IDC_STAMP_MAJORS, 1);
        Click(d, IDC_STAMP_MINOR_ADD);
        // Cancel in the save question stays in edit mode.
        caption = AnswerNested(d, IDC_CHOICE_THIRD, [&] { PressButton(d, IDC_STAMP_EDIT_MODE); });
        stillEditing = Shown(d, IDC_STAMP_MAJOR_EDIT);
        AnswerNested(d, IDC_CHOICE_FIRST, [&] { PressButton(d, IDC_STAMP_END_EDIT); });
        ::SendMessageA(d, WM_NULL, 0, 0);
        PressButton(d, IDCANCEL);
    });
    EXPECT_TRUE(editShown);
    EXPECT_TRUE(okHidden);
    EXPECT_EQ("リストを編集してください。", guide);
    EXPECT_EQ((std::vector<std::string>{"A", "B"}), majorsInEdit) << "no 全て選択 while editing";
    ASSERT_FALSE(prompts_.messages.empty());
    EXPECT_EQ("大分類を選択してください。", prompts_.messages[0]);
    EXPECT_EQ("スタンプリスト編集の終了", caption);
    EXPECT_TRUE(stillEditing);
    EXPECT_FALSE(dlg_.IsEditMode());
    EXPECT_FALSE(dlg_.IsListChanged());
    EXPECT_EQ(std::string(kStampFixture) + " b2\r\n", TempFolder::ReadFile(path_));
}

TEST_F(StampDlgTest, NotSavingReadsTheFileAgainAndAFailedSaveKeepsTheEdits)
{
    // Not saved: the list is the file's again.
    RunDriven(dlg_, [&](HWND d) {
        Click(d, IDC_STAMP_EDIT_MODE);
        Select(d, IDC_STAMP_MAJORS, 1);
        Click(d, IDC_STAMP_MAJOR_UP);
        ::SetDlgItemTextA(d, IDC_STAMP_MAJOR_EDIT, "C");
        Click(d, IDC_STAMP_MAJOR_ADD);
        AnswerNested(d, IDC_CHOICE_SECOND, [&] { PressButton(d, IDC_STAMP_EDIT_MODE); });
        ::SendMessageA(d, WM_NULL, 0, 0);
        PressButton(d, IDCANCEL);
    });
    EXPECT_EQ(9, list_.GetSize());
    EXPECT_STREQ("A", list_[0]);
    EXPECT_EQ(std::string(kStampFixture), TempFolder::ReadFile(path_));

    // A list that cannot be written: the message, and the edits stay.
    CStampDlg dlg;
    dlg.m_pList = &list_;
    dlg.m_strListPath = folder_ / "missing folder\\Stamp.DAT";
    bool editingAfterFailure = false;
    RunDriven(dlg, [&](HWND d) {
        Click(d, IDC_STAMP_EDIT_MODE);
        Select(d, IDC_STAMP_MAJORS, 0);
        Click(d, IDC_STAMP_MAJOR_DOWN);
        AnswerNested(d, IDC_CHOICE_FIRST, [&] { PressButton(d, IDC_STAMP_EDIT_MODE); });
        ::SendMessageA(d, WM_NULL, 0, 0);
        editingAfterFailure = Shown(d, IDC_STAMP_MAJOR_EDIT);
        // Closing in edit mode only asks again; not saving then lets it go.
        AnswerNested(d, IDC_CHOICE_SECOND, [&] { ::PostMessageA(d, WM_CLOSE, 0, 0); });
        ::SendMessageA(d, WM_NULL, 0, 0);
        PressButton(d, IDCANCEL);
    });
    EXPECT_TRUE(editingAfterFailure);
    ASSERT_FALSE(prompts_.messages.empty());
    EXPECT_NE(std::string::npos, prompts_.messages.back().find("missing folder")) << prompts_.messages.back();
}

TEST(TextDlgTest, PreviewShowsTextBackgroundAndFrameAndOkHandsThemBack)
{
    Registered<ModalBoard> board;
    KeptSettingsFile settings;
    const std::vector<LOGFONTA> faces = ProgramFontFaces();
    ASSERT_FALSE(faces.empty());
    CTextDlg dlg;
    dlg.m_crTextColor = 0x0000FF;
    dlg.m_crBackColor = 0x00FFFF;
    dlg.m_nBackTrans = 0;
    dlg.m_nFrameSize = 2;
    dlg.m_logFont = faces[0];
    dlg.m_logFont.lfHeight = -40;
    int redEmpty = -1, redTyped = -1, yellowOpaque = -1, yellowTransparent = -1, frameRow = -1;
    bool redChecked = false;
    RunDriven(dlg, [&](HWND d) {
        HWND preview = ::GetDlgItem(d, IDC_STAMP_PREVIEW);
        redChecked = Checked(d, 1103);
        frameRow = CurSel(d, IDC_TEXT_FRAME);
        yellowOpaque = PixelsNearWhen(preview, 0x00FFFF, [](int n) { return n > 1000; });
        redEmpty = PixelsNear(preview, 0x0000FF);
        // Typed as the keyboard does: a multi-line edit reports no change
        // for a text set whole.
        ::SendDlgItemMessageA(d, IDC_STAMP_TEXT, EM_SETSEL, 0, -1);
        ::SendDlgItemMessageA(d, IDC_STAMP_TEXT, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("■■■"));
        redTyped = PixelsNearWhen(preview, 0x0000FF, [](int n) { return n > 200; });
        Click(d, IDC_TEXT_TRANSPARENT);
        yellowTransparent = PixelsNearWhen(preview, 0x00FFFF, [](int n) { return n == 0; });
        Click(d, 1104); // blue text
        Select(d, IDC_STAMP_SIZE, 16); // 40
        PressButton(d, IDOK);
    });
    EXPECT_TRUE(redChecked);
    EXPECT_EQ(2, frameRow);
    EXPECT_EQ(0, redEmpty);
    EXPECT_GT(redTyped, 200) << "the text in its colour";
    EXPECT_GT(yellowOpaque, 1000) << "the box filled with the background colour";
    EXPECT_EQ(0, yellowTransparent) << "a transparent box shows no background";
    EXPECT_STREQ("■■■", dlg.m_strText);
    EXPECT_EQ(0xFF0000u, dlg.m_crTextColor);
    EXPECT_EQ(1, dlg.m_nBackTrans);
    EXPECT_EQ(2, dlg.m_nFrameSize);
    EXPECT_EQ(-40, dlg.m_logFont.lfHeight);
    EXPECT_EQ(0, IniGetInt("Text", "Rec", -1)) << "the handwriting switch is written when the dialog goes";
}

TEST(TextDlgTest, OwnColourKeepsAnUnlistedColourAndCancellingItsDialogRestoresTheRadio)
{
    Registered<ModalBoard> board;
    KeptSettingsFile settings;
    CTextDlg dlg;
    dlg.m_crTextColor = 0x123456;
    dlg.m_crBackColor = 0xFFFFFF;
    bool ownChecked = false, whiteBack = false, redAfterCancel = false, ownAfterCancel = true;
    RunDriven(dlg, [&](HWND d) {
        ownChecked = Checked(d, IDC_TEXT_OWN_COLOR);
        whiteBack = Checked(d, 1098);
        Click(d, 1103);
        // The colour dialog is answered from here while the text dialog's
        // thread is still inside it: the radios are read once that thread
        // has come back out (the colour dialog gone), not at the next message
        // it handles, which may be inside the colour dialog's own loop.
        auto backFromColourDialog = [&] {
            const DWORD thread = ::GetWindowThreadProcessId(d, NULL);
            WaitUntil("the colour dialog to close", [&] {
                HWND nested = ::FindWindowExA(NULL, NULL, DIALOG_WINDOW_CLASS, NULL);
                bool open = false;
                for (; nested != NULL && !open; nested = ::FindWindowExA(NULL, nested, DIALOG_WINDOW_CLASS, NULL))
                    open = nested != d && ::GetWindowThreadProcessId(nested, NULL) == thread;
                return !open;
            });
            ::SendMessageA(d, WM_NULL, 0, 0);
        };
        AnswerNested(d, IDCANCEL, [&] { ::PostMessageA(::GetDlgItem(d, IDC_TEXT_OWN_COLOR), BM_CLICK, 0, 0); });
        backFromColourDialog();
        redAfterCancel = Checked(d, 1103);
        ownAfterCancel = Checked(d, IDC_TEXT_OWN_COLOR);
        // Back to the own colour: OK in the colour dialog keeps the one it had.
        AnswerNested(d, IDOK, [&] { ::PostMessageA(::GetDlgItem(d, IDC_TEXT_OWN_COLOR), BM_CLICK, 0, 0); });
        backFromColourDialog();
        PressButton(d, IDOK);
    });
    EXPECT_TRUE(ownChecked);
    EXPECT_TRUE(whiteBack);
    EXPECT_TRUE(redAfterCancel);
    EXPECT_FALSE(ownAfterCancel);
    EXPECT_EQ(TEXTDLG_OWN_COLOR, dlg.GetTextColorIndex());
    EXPECT_EQ(0x123456u, dlg.m_crTextColor);
    EXPECT_EQ(0xFFFFFFu, dlg.m_crBackColor);
}

// The handwriting switch through the pen input panel bridge, on the
// recording stand-in of the system's panel that the test prefix registers.
TEST(TextDlgTest, HandwritingSwitchAttachesThePanelToTheText)
{
    ASSERT_TRUE(IsVistaOr7()) << "the prefix reports a system without the panel";
    ASSERT_TRUE(SUCCEEDED(::OleInitialize(nullptr)));
    HMODULE server = ::LoadLibraryA(PANEL_STANDIN_DLL_NAME);
    ASSERT_NE(nullptr, server);
    typedef HRESULT(WINAPI * Registration)();
    auto registerServer = reinterpret_cast<Registration>(reinterpret_cast<void*>(::GetProcAddress(server, "DllRegisterServer")));
    auto unregisterServer =
        reinterpret_cast<Registration>(reinterpret_cast<void*>(::GetProcAddress(server, "DllUnregisterServer")));
    auto logRead = reinterpret_cast<PFN_PanelLogRead>(reinterpret_cast<void*>(::GetProcAddress(server, "PanelLogRead")));
    ASSERT_TRUE(registerServer && unregisterServer && logRead);
    ASSERT_EQ(S_OK, registerServer());
    {
        Registered<ModalBoard> board;
        KeptSettingsFile settings;
        IniWriteInt("Text", "Rec", 1);
        CTextDlg dlg;
        HWND edit = NULL;
        bool shown = false, attachedAtStart = false, detachedByTheSwitch = false, attachedAgain = false;
        RunDriven(dlg, [&](HWND d) {
            edit = ::GetDlgItem(d, IDC_STAMP_TEXT);
            shown = Shown(d, IDC_TEXT_HANDWRITING);
            attachedAtStart = IsPanelAttached(edit) && Checked(d, IDC_TEXT_HANDWRITING);
            Click(d, IDC_TEXT_HANDWRITING);
            detachedByTheSwitch = !IsPanelAttached(edit);
            Click(d, IDC_TEXT_HANDWRITING);
            attachedAgain = IsPanelAttached(edit);
            PressButton(d, IDOK);
        });
        EXPECT_TRUE(shown);
        EXPECT_TRUE(attachedAtStart);
        EXPECT_TRUE(detachedByTheSwitch);
        EXPECT_TRUE(attachedAgain);
        EXPECT_FALSE(IsPanelAttached(edit)) << "detached when the dialog goes";
        EXPECT_EQ(1, IniGetInt("Text", "Rec", 0));
        std::string log(static_cast<size_t>(logRead(nullptr, 0)) + 1, '\0');
        logRead(&log[0], static_cast<int>(log.size()));
        EXPECT_NE(std::string::npos,
                  log.find("put_AttachedEditWindow " + std::to_string(static_cast<LONG32>(reinterpret_cast<LONG_PTR>(edit)))))
            << log;
    }
    UnloadPenInputPanel();
    unregisterServer();
    ::FreeLibrary(server);
    ::OleUninitialize();
}

namespace {

// The text property dialog over page 1 of a board of its own.
class TextPropDlgTest : public ::testing::Test
{
protected:
    void SetUp() override { page_.Open(); }
    void TearDown() override { page_.Close(); }
    int AddText(const char* text, int height, COLORREF colour)
    {
        PageRecord r;
        r.SetTag(FigureTextBox);
        r.SetU32(FIG_COLOUR, colour);
        r.SetS16(FIG_TEXT_LEFT, 20);
        r.SetS16(FIG_TEXT_TOP, 30);
        r.SetS16(FIG_TEXT_RIGHT, 220);
        r.SetS16(FIG_TEXT_BOTTOM, 90);
        r.SetS16(FIG_TEXT_FONT_HEIGHT, height);
        r.SetS32(FIG_TEXT_WEIGHT, 400);
        r.SetU8(FIG_TEXT_BOX_SHAPE, 1);
        r.SetS32(FIG_TEXT_LENGTH, static_cast<int32_t>(std::strlen(text) + 1));
        r.SetU32(FIG_TEXT_PAYLOAD_LENGTH, GetPaddedPayloadLength(static_cast<uint32_t>(std::strlen(text) + 1)));
        r.SetText(FIG_TEXT_FACE, FIG_TEXT_FACE_SIZE, "Arial");
        FigureApplyArgs args;
        args.payload = text;
        args.payloadSize = static_cast<uint32_t>(std::strlen(text) + 1);
        return page_.manager.m_pFigures->AddFigure(1, r, args);
    }

    KeptSettingsFile settings_;
    PageOneBoard page_;
};

int ComboRow(HWND dialog, int id)
{
    return static_cast<int>(::SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0));
}

void ChooseRow(HWND dialog, int id, int row)
{
    ::SendDlgItemMessageA(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
    ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

} // namespace

TEST_F(TextPropDlgTest, FollowsThePickedTextWithOneUndoStepForSeveralChanges)
{
    const int n = AddText("Hello", 17, RGB(255, 0, 0));
    ASSERT_GE(n, 0);
    page_.manager.m_pFigures->SelectFigure(1, n);
    CTextPropDlg dlg;
    HWND h = dlg.GetSafeHwnd();
    ASSERT_NE(nullptr, h);
    EXPECT_FALSE(dlg.LoadFromSelection()) << "a hidden dialog follows nothing";
    dlg.ShowAt(0, 0, 0, 0, SWP_NOSIZE);
    EXPECT_TRUE(IsTextPropOpen());
    ASSERT_TRUE(dlg.LoadFromSelection());
    EXPECT_EQ(CTextPropDlg::LoadLoaded, dlg.GetLoadState());
    EXPECT_TRUE(Checked(h, 1088)) << "red text shows the red radio";
    EXPECT_EQ(8, ComboRow(h, IDC_STAMP_SIZE)) << "height 17 shows size 16";
    EXPECT_EQ(0, ComboRow(h, IDC_TPROP_BACK_SHAPE)) << "no background";

    Click(h, 1090); // blue
    Click(h, IDC_STAMP_BOLD);
    ChooseRow(h, IDC_TPROP_FRAME, 2);
    EXPECT_EQ(CTextPropDlg::LoadChanged, dlg.GetLoadState());
    EXPECT_EQ(1, undoWriteIndex) << "one undo step for the pick";
    const int live = page_.manager.m_pFigures->FindSelected(1, 0);
    ASSERT_GE(live, 0);
    ASSERT_NE(n, live);
    const PageRecord& r = page_.Figure(live)->GetRecord();
    EXPECT_EQ(RGB(0, 0, 255), r.GetU32(FIG_COLOUR));
    EXPECT_EQ(FW_BOLD, r.GetS32(FIG_TEXT_WEIGHT));
    EXPECT_EQ(2, r.GetU8(FIG_TEXT_FRAME_WIDTH));
    EXPECT_EQ(17, r.GetS16(FIG_TEXT_FONT_HEIGHT)) << "the size list was not touched";
    EXPECT_EQ(20, r.GetS16(FIG_TEXT_LEFT));
    EXPECT_STREQ("Hello", GetTextOfFigure(1, live));
    EXPECT_FALSE(page_.Figure(n)->m_bExists);

    ChooseRow(h, IDC_STAMP_SIZE, 16); // 40
    EXPECT_EQ(40, page_.Figure(live)->GetRecord().GetS16(FIG_TEXT_FONT_HEIGHT));
    EXPECT_EQ(1, undoWriteIndex);

    UndoGroup();
    EXPECT_TRUE(page_.Figure(n)->m_bExists);
    EXPECT_FALSE(page_.Figure(live)->m_bExists);
    EXPECT_EQ(RGB(255, 0, 0), page_.Figure(n)->GetRecord().GetU32(FIG_COLOUR));
    EXPECT_STREQ("@@@error@@@", GetTextOfFigure(nullptr));
}

TEST_F(TextPropDlgTest, BackupComesBackAtCloseAndWhenThePickIsGone)
{
    CTextPropDlg dlg;
    HWND h = dlg.GetSafeHwnd();
    dlg.ShowAt(0, 0, 0, 0, SWP_NOSIZE);
    ASSERT_TRUE(Checked(h, 1088)) << "the default colour is red";
    // Changed without a pick: closing puts the backup back.
    Click(h, 1090);
    EXPECT_TRUE(Checked(h, 1090));
    ::SendMessageA(h, WM_CLOSE, 0, 0);
    EXPECT_FALSE(::IsWindowVisible(h));
    EXPECT_FALSE(IsTextPropOpen());
    EXPECT_TRUE(Checked(h, 1088));
    EXPECT_EQ(255u, dlg.GetValues().textColour);

    // A pick followed, then the selection goes: the next tick restores.
    const int n = AddText("x", 24, RGB(0, 0, 0));
    page_.manager.m_pFigures->SelectFigure(1, n);
    dlg.ShowAt(0, 0, 0, 0, SWP_NOSIZE);
    ASSERT_TRUE(dlg.LoadFromSelection());
    EXPECT_TRUE(Checked(h, 1115));
    page_.manager.m_pFigures->ClearSelectionFlags(1);
    ::SendMessageA(h, WM_TIMER, 1, 0);
    EXPECT_EQ(CTextPropDlg::LoadNone, dlg.GetLoadState());
    EXPECT_TRUE(Checked(h, 1088));
    EXPECT_FALSE(::IsWindowVisible(h)) << "no text box selected: the dialog goes";
}

TEST_F(TextPropDlgTest, SettingsAreWrittenWithTheirDefaultsWhenTheDialogGoes)
{
    {
        CTextPropDlg dlg;
        ASSERT_NE(nullptr, dlg.GetSafeHwnd());
        EXPECT_EQ(16, ComboRow(dlg.GetSafeHwnd(), IDC_STAMP_SIZE)) << "the default height 40";
        EXPECT_TRUE(Checked(dlg.GetSafeHwnd(), IDC_STAMP_BOLD)) << "the default weight 700";
    }
    struct Key
    {
        const char* name;
        int value;
    } keys[] = {{"Color", 255},      {"BackColor", 0xFFFFFF}, {"Maker", 0},        {"BackTrans", 1},
                {"FrameSize", 0},    {"DrawerColor", 0x8000}, {"DrawerSize", 0},   {"DrawerSts", 3},
                {"DrawerArrow", 0},  {"FontHeight", 40},      {"FontWeight", 700}, {"FontItalic", 0}};
    for (const Key& k : keys)
        EXPECT_EQ(k.value, IniGetInt("TextProp", k.name, -12345)) << k.name;
    EXPECT_STREQ("ＭＳ ゴシック", IniGetStringDefault("TextProp", "FontFaceName", ""));

    // A negative frame width reads as none.
    IniWriteInt("TextProp", "FrameSize", -3);
    CTextPropDlg again;
    EXPECT_EQ(0, again.GetValues().frameSize);
}
