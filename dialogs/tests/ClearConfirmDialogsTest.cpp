// The two clear confirmations run modally from the program's resources and
// answered by control id from a second thread: hidden buttons for empty
// texts, the choices the transparent board cannot take, cancel giving 0
// although the dialogs end with OK, the radio dialog's preset face, the icon
// of each clear choice, and light button faces.
#include "ClearConfirmIds.h"
#include "ColorHelpers.h"
#include "Confirm6Dlg.h"
#include "ConfirmRadioDlg.h"
#include "GlobalState.h"
#include "HeldValues.h"
#include "OwnWindowDriver.h"
#include "RoleFakes.h"
#include "WindowsVersion.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

struct ModalBoard : NullBoardWindow
{
    int enters = 0;
    int leaves = 0;
    void EnterModalDialogState(HWND) override { ++enters; }
    void LeaveModalDialogState() override { ++leaves; }
};

const int kChoiceIds[5] = {IDC_CONFIRM_CHOICE1, IDC_CONFIRM_CHOICE2, IDC_CONFIRM_CHOICE3, IDC_CONFIRM_CHOICE4,
                           IDC_CONFIRM_CHOICE5};

// What the driver saw of a control before it answered.
struct ControlSeen
{
    bool visible = false;
    bool enabled = false;
};

struct DialogSeen
{
    bool found = false;
    std::string title;
    std::string message;
    std::map<int, ControlSeen> controls;
};

void Look(HWND dialog, DialogSeen& seen)
{
    seen.found = true;
    char text[256] = "";
    ::GetWindowTextA(dialog, text, sizeof(text));
    seen.title = text;
    ::GetDlgItemTextA(dialog, IDC_CONFIRM_MESSAGE, text, sizeof(text));
    seen.message = text;
    for (int id : {IDC_CONFIRM_CHOICE1, IDC_CONFIRM_CHOICE2, IDC_CONFIRM_CHOICE3, IDC_CONFIRM_CHOICE4,
                   IDC_CONFIRM_CHOICE5, IDC_CONFIRM_CANCEL, IDOK})
    {
        HWND control = ::GetDlgItem(dialog, id);
        seen.controls[id] = {control != NULL && ::IsWindowVisible(control) != FALSE,
                             control != NULL && ::IsWindowEnabled(control) != FALSE};
    }
}

// Runs the dialog; `act` gets it once it shows (after Look) and ends it.
INT_PTR RunDriven(CDialog& dlg, DialogSeen& seen, const std::function<void(HWND)>& act)
{
    OwnWindowDriver driver(DIALOG_WINDOW_CLASS, kStateWaitMs, [&](HWND dialog) {
        Look(dialog, seen);
        act(dialog);
    });
    return dlg.DoModal();
}

void Click(HWND dialog, int id)
{
    ::SendMessageA(::GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

class ClearConfirmDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override { held_.HoldThrough(GetBoardMode, SetBoardMode); }
    void TearDown() override { held_.PutBack(); }

    Registered<ModalBoard> board_;
    HeldValues held_;
};

} // namespace

// Three texts give three buttons; the third answers 3. The dialog takes the
// board's modal state for as long as it is open.
TEST_F(ClearConfirmDialogsTest, ChoiceDialogShowsTheGivenChoicesAndAnswersThePressedOne)
{
    SetBoardMode(WhiteBoard);
    CConfirm6Dlg dlg;
    dlg.m_strCaption = "クリア";
    dlg.m_strMessage = "データをクリアします。";
    dlg.m_strChoice[0] = "一";
    dlg.m_strChoice[1] = "二";
    dlg.m_strChoice[2] = "三";
    DialogSeen seen;
    const INT_PTR answer = RunDriven(dlg, seen, [](HWND dialog) { Click(dialog, IDC_CONFIRM_CHOICE3); });

    ASSERT_TRUE(seen.found);
    EXPECT_EQ("クリア", seen.title);
    EXPECT_EQ("データをクリアします。", seen.message);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(i < 3, seen.controls[kChoiceIds[i]].visible) << i;
    EXPECT_FALSE(seen.controls[IDC_CONFIRM_CANCEL].visible); // no cancel text
    EXPECT_EQ(IDOK, answer);
    EXPECT_EQ(3, dlg.m_nResult);
    EXPECT_EQ(1, board_.enters);
    EXPECT_EQ(1, board_.leaves);

    // Without a caption of the caller's, the default one.
    CConfirm6Dlg plain;
    plain.m_strChoice[0] = "一";
    DialogSeen plainSeen;
    RunDriven(plain, plainSeen, [](HWND dialog) { Click(dialog, IDC_CONFIRM_CHOICE1); });
    EXPECT_EQ("選択", plainSeen.title);
    EXPECT_EQ(1, plain.m_nResult);
}

// Every page and the background picture are whiteboard clears: on the
// transparent boards their buttons cannot be pressed.
TEST_F(ClearConfirmDialogsTest, TransparentBoardsDisableTheFirstAndFifthChoice)
{
    for (int mode : {TransBoard, TransCapture, WhiteBoard})
    {
        SCOPED_TRACE(mode);
        SetBoardMode(mode);
        CConfirm6Dlg dlg;
        for (CString& text : dlg.m_strChoice)
            text = "x";
        dlg.m_strCancel = "キャンセル";
        DialogSeen seen;
        RunDriven(dlg, seen, [](HWND dialog) { Click(dialog, IDC_CONFIRM_CANCEL); });
        const bool glass = mode != WhiteBoard;
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(!glass || (i != 0 && i != 4), seen.controls[kChoiceIds[i]].enabled) << i;
        EXPECT_TRUE(seen.controls[IDC_CONFIRM_CANCEL].visible);
    }
}

// Cancel, the close box and Escape all answer 0, while the dialog ends with
// IDOK; a choice pressed before does not survive the cancel.
TEST_F(ClearConfirmDialogsTest, CancelAnswersZeroThoughBothDialogsEndWithOk)
{
    const struct
    {
        const char* how;
        std::function<void(HWND)> cancel;
    } ways[] = {
        {"cancel button", [](HWND d) { Click(d, IDC_CONFIRM_CANCEL); }},
        {"close box", [](HWND d) { ::PostMessageA(d, WM_CLOSE, 0, 0); }},
        {"escape", [](HWND d) { PressButton(d, IDCANCEL); }},
    };
    for (const auto& way : ways)
    {
        SCOPED_TRACE(way.how);
        CConfirm6Dlg choice;
        choice.m_strChoice[0] = "一";
        choice.m_strCancel = "キャンセル";
        choice.m_nResult = 4;
        DialogSeen seen;
        EXPECT_EQ(IDOK, RunDriven(choice, seen, way.cancel));
        EXPECT_EQ(0, choice.m_nResult);

        CConfirmRadioDlg radio;
        radio.m_nChoice = 2;
        DialogSeen radioSeen;
        EXPECT_EQ(IDOK, RunDriven(radio, radioSeen, [&](HWND d) {
                      Click(d, IDC_CONFIRM_CHOICE4);
                      way.cancel(d);
                  }));
        EXPECT_EQ(0, radio.m_nChoice);
    }
}

// The preset choice's face shows pressed and only it; pressing another face
// moves the press, and OK answers it.
TEST_F(ClearConfirmDialogsTest, RadioDialogShowsThePresetFaceAndAnswersTheLastPressedWithOk)
{
    CConfirmRadioDlg dlg;
    dlg.m_strMessage = "データをクリアします。";
    for (int i = 0; i < CConfirmRadioDlg::CHOICE_COUNT; ++i)
    {
        dlg.m_strChoice[i] = "x";
        dlg.m_nIcon[i] = ClearChoiceIcon(i + 1);
    }
    dlg.m_nChoice = 3;
    BOOL preset[4] = {};
    BOOL afterFirst[4] = {};
    DialogSeen seen;
    const INT_PTR answer = RunDriven(dlg, seen, [&](HWND d) {
        for (int i = 0; i < 4; ++i)
            preset[i] = dlg.m_faces[i].IsChecked();
        Click(d, IDC_CONFIRM_CHOICE1);
        for (int i = 0; i < 4; ++i)
            afterFirst[i] = dlg.m_faces[i].IsChecked();
        PressButton(d, IDOK);
    });

    EXPECT_EQ("クリアの設定", seen.title);
    EXPECT_EQ("データをクリアします。", seen.message);
    EXPECT_FALSE(seen.controls[IDC_CONFIRM_CHOICE5].visible);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(i == 2, preset[i] != FALSE) << i;
        EXPECT_EQ(i == 0, afterFirst[i] != FALSE) << i;
    }
    EXPECT_EQ(IDOK, answer);
    EXPECT_EQ(1, dlg.m_nChoice);

    // Preset 0: no face pressed.
    CConfirmRadioDlg none;
    BOOL anyPressed = FALSE;
    DialogSeen noneSeen;
    RunDriven(none, noneSeen, [&](HWND d) {
        for (CButtonRadioST& face : none.m_faces)
            anyPressed |= face.IsChecked();
        PressButton(d, IDOK);
    });
    EXPECT_FALSE(anyPressed);
    EXPECT_EQ(0, none.m_nChoice);
}

TEST(ClearChoiceIconTest, EachChoiceHasItsIconAndAnyOtherTheDot)
{
    const int expected[][2] = {{1, 151}, {2, 158}, {3, 578}, {4, 521}, {0, 201}, {5, 201}, {-1, 201}};
    for (const auto& c : expected)
        EXPECT_EQ(c[1], ClearChoiceIcon(c[0])) << c[0];
}

// The themed faces are lighter than the button face in every channel: the
// sum stops at white instead of carrying into the next channel.
TEST_F(ClearConfirmDialogsTest, ThemedChoiceFacesAreLighterThanTheButtonFace)
{
    CConfirm6Dlg dlg;
    dlg.m_strChoice[0] = "一";
    dlg.m_nIcon[0] = 580;
    COLORREF faces[CConfirm6Dlg::CHOICE_COUNT + 1] = {};
    DialogSeen seen;
    RunDriven(dlg, seen, [&](HWND d) {
        for (int i = 0; i <= CConfirm6Dlg::CHOICE_COUNT; ++i)
            faces[i] = dlg.m_faces.ThemedFace(i).GetColor(CXpButtonST::ColorBackActive);
        Click(d, IDC_CONFIRM_CHOICE1);
    });
    ASSERT_EQ(!IsWindows9xOr2000(), dlg.UsesThemedFaces());
    if (!dlg.UsesThemedFaces())
        GTEST_SKIP() << "plain faces on this system";
    const COLORREF system = ::GetSysColor(COLOR_BTNFACE);
    for (COLORREF face : faces)
    {
        EXPECT_EQ(AddColorClamped(system, 0x1E1E1E), face);
        for (int shift : {0, 8, 16})
            EXPECT_GE((face >> shift) & 0xFF, (system >> shift) & 0xFF) << shift;
    }
}
