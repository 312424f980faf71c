// The main dialog's pen slots: keywords to slots, the pen pushed to the
// board, and the pen settings dialogs' write-back, with the board commands
// and the dialogs answered by the test.
#include "VextrumDlg.h"

#include "BoardMessages.h"
#include "BoardValues.h"
#include "CommandExecutor.h"
#include "CurrentFolder.h"
#include "DialogPrompts.h"
#include "GlobalState.h"
#include "HeldValues.h"
#include "KeptSettingsFile.h"
#include "MainDialogSeamRecorder.h"
#include "MessageDialogs.h"
#include "MouseWnd.h"
#include "PenSetDialogs.h"
#include "RoleFakes.h"
#include "SettingsFile.h"
#include "TbDlg.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Sent = MainDialogSeamRecorder::Sent;

class FakePenDialogs
{
public:
    INT_PTR answer = IDOK;
    // What OK hands back.
    PenDialogValues chosen;
    std::vector<PenDialogKind> runs;
    PenDialogValues given;
    int eraserRuns = 0;

    INT_PTR RunPenDialog(PenDialogKind which, PenDialogValues& values)
    {
        runs.push_back(which);
        given = values;
        if (answer == IDOK)
        {
            values.slot = chosen.slot;
            values.color = chosen.color;
            values.kind = chosen.kind;
            values.width = chosen.width;
            values.backColor = chosen.backColor;
        }
        return answer;
    }
    INT_PTR RunEraserDialog()
    {
        ++eraserRuns;
        return answer;
    }
};

class PenSlotsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dlg_.m_pTbDlg = new CTbDlg();
        prompts_.penDialog = [this](PenDialogKind which, PenDialogValues& values) {
            return dialogs_.RunPenDialog(which, values);
        };
        prompts_.eraserDialog = [this] { return dialogs_.RunEraserDialog(); };
        dlg_.m_pSeam = &seam_;
        held_.Hold(gnSettingSlots);
        for (int i = 0; i < CVextrumDlg::PEN_SLOT_COUNT; ++i)
        {
            dlg_.PenKind(i) = 0;
            dlg_.PenColor(i) = 0x100 + i;
            dlg_.PenBackColor(i) = 0x200 + i;
            dlg_.PenWidthOf(i) = 3;
        }
        held_.Hold(BoardCurrentPen.type);
        SetToolType(0);
    }
    void TearDown() override { held_.PutBack(); }

    int FileInt(const char* section, int pen)
    {
        const std::string key = "Pen" + std::to_string(pen);
        return static_cast<int>(::GetPrivateProfileIntA(section, key.c_str(), -12345, GetSettingsFilePath()));
    }

    KeptSettingsFile settings_;
    MainDialogSeamRecorder seam_;
    Registered<FakePrompts> prompts_;
    CVextrumDlg dlg_;
    FakePenDialogs dialogs_;
    HeldValues held_;
};

TEST(PenIndexTest, KeywordsAndFlagsGiveTheSlotOrNone)
{
    struct Case
    {
        const char* keyword;
        int setFlag;
        int index;
    };
    const Case cases[] = {
        {"Pen1", 0, 0},          {"Pen8", 0, 7},
        {"Pen30", 0, 29},        {"Pen31", 0, -1},
        {"Pen50", 0, -1},        {"Pen99999999999", 0, -1},
        {"Pen", 0, 0},           {"Pen0", 0, 0},
        {"Pen3", 1, -1},         {"PenSet30", 1, 29},
        {"PenSet30", 0, -1},     {"PenSet1", 1, 0},
        {"PenSet", 1, 0},        {"PenSet31", 1, -1},
        {"PenComSetting", 0, 0}, {"PenComSetting", 1, -1},
        {"Eraser", 0, -1},       {"Eraser", 1, -1},
        {"pen3", 0, -1},         {"Shape3", 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.index, CVextrumDlg::ParsePenIndex(c.keyword, c.setFlag)) << c.keyword << " " << c.setFlag;
}

TEST_F(PenSlotsTest, SelectingByNameChangesTheCurrentPenOnlyForASlot)
{
    dlg_.m_nCurrentPenIndex = 4;
    EXPECT_EQ(-1, dlg_.SelectPenByName("PenSet30", 0));
    EXPECT_EQ(-1, dlg_.SelectPenByName("Pen45", 0));
    EXPECT_EQ(4, dlg_.m_nCurrentPenIndex);
    EXPECT_EQ(29, dlg_.SelectPenByName("PenSet30", 1));
    EXPECT_EQ(29, dlg_.m_nCurrentPenIndex);
}

TEST_F(PenSlotsTest, PensBeyondTheSlotsFromOutsideLeaveTheCurrentPen)
{
    dlg_.m_nCurrentPenIndex = 4;
    dlg_.ExecuteFunctionByName("Pen45");
    EXPECT_EQ(4, dlg_.m_nCurrentPenIndex);
    EXPECT_TRUE(seam_.commands.empty());
    dlg_.ExecuteFunctionByName("Pen7");
    EXPECT_EQ(6, dlg_.m_nCurrentPenIndex);
    EXPECT_EQ(3u, seam_.commands.size());

    // The board's pen-kind command names the slot in its notify code.
    held_.Hold(gpMainDlg, &dlg_);
    ExecuteFunction(NULL, ID_FN_PEN_KIND, 2, 40);
    EXPECT_EQ(6, dlg_.m_nCurrentPenIndex);
    ExecuteFunction(NULL, ID_FN_PEN_KIND, 2, 29);
    EXPECT_EQ(29, dlg_.m_nCurrentPenIndex);
}

TEST_F(PenSlotsTest, ApplyingSendsKindOutlineAndPenInOrderOnlyInToolbarStatesOneAndTwo)
{
    dlg_.m_nCurrentPenIndex = 6;
    dlg_.PenKind(6) = 9;
    dlg_.PenWidthOf(6) = 0x30005; // only the low 16 bits travel
    for (int state : {1, 2})
    {
        seam_.commands.clear();
        dlg_.m_pTbDlg->m_nToolbarState = state;
        dlg_.m_pTbDlg->m_nPenActive = 0;
        BoardCurrentPen.type = 0;
        dlg_.ApplyCurrentPen();
        const std::vector<Sent> expected = {Sent(ID_FN_PEN_KIND, 6, 9), Sent(ID_FN_PEN_OUTLINE, 5, 0x206),
                                            Sent(ID_FN_PEN, 5, 0x106)};
        EXPECT_EQ(expected, seam_.commands) << "state " << state;
        EXPECT_EQ(1, dlg_.m_pTbDlg->m_nPenActive);
        EXPECT_EQ(9, BoardCurrentPen.type);
    }
    for (int state : {0, 3})
    {
        seam_.commands.clear();
        dlg_.m_pTbDlg->m_nToolbarState = state;
        dlg_.m_pTbDlg->m_nPenActive = 0;
        dlg_.ApplyCurrentPen();
        EXPECT_TRUE(seam_.commands.empty()) << "state " << state;
        EXPECT_EQ(0, dlg_.m_pTbDlg->m_nPenActive);
    }
}

TEST_F(PenSlotsTest, EachRunnerOnOkStoresTheSlotAndWritesItsKeys)
{
    struct Case
    {
        const char* name;
        std::function<void(CVextrumDlg&)> run;
        PenDialogKind dialog;
        bool switches;
        bool writesBack;
    };
    const Case cases[] = {
        {"one slot", [](CVextrumDlg& d) { d.OpenToolSettingDialog(0); }, PenDialogSet2, false, false},
        {"common", [](CVextrumDlg& d) { d.OpenPenCommonDialog(); }, PenDialogSet3, true, false},
        {"quick", [](CVextrumDlg& d) { d.OpenPenCommonQeDialog(); }, PenDialogQe, true, false},
        {"double", [](CVextrumDlg& d) { d.OpenPenDoubleDialog(); }, PenDialogDouble, true, true},
        {"figure", [](CVextrumDlg& d) { d.OpenPenFgDialog(); }, PenDialogFigure, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ::DeleteFileA(GetSettingsFilePath());
        dlg_.m_nCurrentPenIndex = 2;
        dialogs_.runs.clear();
        dialogs_.chosen.slot = 11;
        dialogs_.chosen.color = 0x123456;
        dialogs_.chosen.kind = 10;
        dialogs_.chosen.width = 7;
        dialogs_.chosen.backColor = 0x654321;
        // Each case starts from slot 3 as the fixture made it.
        dlg_.PenKind(2) = 0;
        dlg_.PenColor(2) = 0x102;
        c.run(dlg_);
        ASSERT_EQ(std::vector<PenDialogKind>{c.dialog}, dialogs_.runs);
        EXPECT_EQ(2, dialogs_.given.slot);
        EXPECT_EQ(0x102u, dialogs_.given.color);
        EXPECT_EQ(c.switches, dialogs_.given.kinds == &gnSettingSlots[SLOT_PEN_KIND]);

        const int slot = c.switches ? 11 : 2;
        EXPECT_EQ(slot, dlg_.m_nCurrentPenIndex);
        EXPECT_EQ(0x123456, dlg_.PenColor(slot));
        EXPECT_EQ(10, dlg_.PenKind(slot));
        EXPECT_EQ(7, dlg_.PenWidthOf(slot));
        EXPECT_EQ(c.writesBack ? 0x654321 : 0x200 + slot, dlg_.PenBackColor(slot));
        EXPECT_EQ(10, BoardCurrentPen.type);
        EXPECT_EQ(0x123456, FileInt("Color", slot + 1));
        EXPECT_EQ(7, FileInt("Size", slot + 1));
        EXPECT_EQ(10, FileInt("Pen", slot + 1));
        EXPECT_EQ(c.writesBack ? 0x654321 : -12345, FileInt("ColorBack", slot + 1));
        if (c.switches)
        {
            EXPECT_EQ(0x102, dlg_.PenColor(2)) << "the slot left keeps its values";
        }
    }
}

TEST_F(PenSlotsTest, ASlotHandedBackBeyondTheTableIsStoredInTheCurrentOne)
{
    dlg_.m_nCurrentPenIndex = 2;
    dialogs_.chosen.slot = 30;
    dialogs_.chosen.color = 0x777777;
    dialogs_.chosen.kind = 1;
    dialogs_.chosen.width = 4;
    const std::vector<int> before(std::begin(gnSettingSlots), std::end(gnSettingSlots));
    dlg_.OpenPenCommonDialog();
    EXPECT_EQ(2, dlg_.m_nCurrentPenIndex);
    EXPECT_EQ(0x777777, dlg_.PenColor(2));
    // Nothing beyond the slot itself moved.
    std::vector<int> after(std::begin(gnSettingSlots), std::end(gnSettingSlots));
    after[SLOT_PEN_COLOR + 2] = before[SLOT_PEN_COLOR + 2];
    after[SLOT_PEN_KIND + 2] = before[SLOT_PEN_KIND + 2];
    after[SLOT_PEN_WIDTH + 2] = before[SLOT_PEN_WIDTH + 2];
    EXPECT_EQ(before, after);
}

TEST_F(PenSlotsTest, CancelLeavesSlotPenKindAndSettingsFileAsTheyWere)
{
    IniWriteInt("Color", "Pen3", 0x102);
    const std::string fileBefore = TempFolder::ReadFile(GetSettingsFilePath());
    void (CVextrumDlg::*runners[])() = {&CVextrumDlg::OpenPenCommonDialog, &CVextrumDlg::OpenPenCommonQeDialog,
                                        &CVextrumDlg::OpenPenDoubleDialog, &CVextrumDlg::OpenPenFgDialog};
    dialogs_.answer = IDCANCEL;
    dialogs_.chosen.slot = 5;
    dialogs_.chosen.kind = 4;
    dlg_.PenKind(2) = 9;
    for (auto run : runners)
    {
        dlg_.m_nCurrentPenIndex = 2;
        BoardCurrentPen.type = 9;
        const std::vector<int> before(std::begin(gnSettingSlots), std::end(gnSettingSlots));
        (dlg_.*run)();
        EXPECT_EQ(before, std::vector<int>(std::begin(gnSettingSlots), std::end(gnSettingSlots)));
        EXPECT_EQ(2, dlg_.m_nCurrentPenIndex);
        EXPECT_EQ(9, BoardCurrentPen.type);
        EXPECT_EQ(fileBefore, TempFolder::ReadFile(GetSettingsFilePath()));
    }
    ASSERT_EQ(4u, dialogs_.runs.size());
}

TEST_F(PenSlotsTest, QuickAndDoubleDialogsReapplyThePenAfterCancelButQuickNotInMouseMode)
{
    dialogs_.answer = IDCANCEL;
    dlg_.m_nCurrentPenIndex = 1;
    dlg_.OpenPenDoubleDialog();
    EXPECT_EQ(3u, seam_.commands.size());
    seam_.commands.clear();
    dlg_.OpenPenCommonQeDialog();
    EXPECT_EQ(3u, seam_.commands.size());
    seam_.commands.clear();
    SetToolType(ToolMouseMode);
    dlg_.OpenPenCommonQeDialog();
    EXPECT_TRUE(seam_.commands.empty());
    seam_.commands.clear();
    dlg_.OpenPenCommonDialog();
    EXPECT_TRUE(seam_.commands.empty()) << "the common dialog applies only after OK";
    SetToolType(0);
}

TEST_F(PenSlotsTest, ToolSettingDialogFollowsTheToolAndTheSlotKind)
{
    dialogs_.answer = IDCANCEL;
    struct Case
    {
        int icon;
        int flag;
        int kind;
        std::vector<PenDialogKind> pens;
        int eraserRuns;
    };
    const Case cases[] = {
        {154, 0, 3, {PenDialogSet2}, 0},
        {154, 0, 9, {PenDialogDouble}, 0},
        {154, 0, 10, {PenDialogDouble}, 0},
        {154, 0, 14, {PenDialogFigure}, 0},
        {146, 0, 3, {}, 1},
        {146, 1, 3, {}, 0},
        {154, 1, 3, {}, 0},
        {173, 0, 3, {}, 0},
    };
    for (const Case& c : cases)
    {
        dialogs_.runs.clear();
        dialogs_.eraserRuns = 0;
        dlg_.m_nCurrentToolIcon = c.icon;
        dlg_.m_nCurrentPenIndex = 0;
        dlg_.PenKind(0) = c.kind;
        dlg_.OpenToolSettingDialog(c.flag);
        EXPECT_EQ(c.pens, dialogs_.runs) << c.icon << " " << c.flag << " " << c.kind;
        EXPECT_EQ(c.eraserRuns, dialogs_.eraserRuns) << c.icon << " " << c.flag;
    }
}

TEST_F(PenSlotsTest, EraserDialogOkChangesNoPenSlot)
{
    dlg_.m_nCurrentToolIcon = 146;
    dialogs_.answer = IDOK;
    dialogs_.chosen.color = 0xABCDEF;
    const std::string fileBefore = TempFolder::ReadFile(GetSettingsFilePath());
    const std::vector<int> before(std::begin(gnSettingSlots), std::end(gnSettingSlots));
    dlg_.OpenToolSettingDialog(0);
    EXPECT_EQ(1, dialogs_.eraserRuns);
    EXPECT_TRUE(dialogs_.runs.empty());
    EXPECT_EQ(before, std::vector<int>(std::begin(gnSettingSlots), std::end(gnSettingSlots)));
    EXPECT_EQ(fileBefore, TempFolder::ReadFile(GetSettingsFilePath()));
}

TEST_F(PenSlotsTest, MouseModeSendsItsCommandAndDropsThePen)
{
    for (void (CVextrumDlg::*enter)() : {&CVextrumDlg::EnterMouseMode, &CVextrumDlg::EnterMouseModeMini})
    {
        seam_.commands.clear();
        dlg_.m_pTbDlg->m_nPenActive = 1;
        (dlg_.*enter)();
        EXPECT_EQ(std::vector<Sent>{Sent(ID_FN_MOUSE_MODE, 0, 0)}, seam_.commands);
        EXPECT_EQ(0, dlg_.m_pTbDlg->m_nPenActive);
    }
}

TEST_F(PenSlotsTest, ShapePresetsTakeTheirNumberWithinTheTwelve)
{
    const std::pair<const char*, int> cases[] = {{"Shape1", 0},  {"Shape12", 11}, {"Shape13", 11},
                                                 {"Shape0", 11}, {"Shape", 11},   {"Shape5", 4}};
    dlg_.m_nShapePresetIndex = 0;
    for (const auto& c : cases)
    {
        dlg_.SelectShapePreset(c.first);
        EXPECT_EQ(c.second, dlg_.m_nShapePresetIndex) << c.first;
    }
}

TEST_F(PenSlotsTest, TextInputToolTriesBothProgramsFromTheProgramFolderThenTellsTheUser)
{
    Registered<FakePrompts> prompts;
    held_.Hold(gbMessageBoxesEnabled, 1);
    char folder[MAX_PATH];
    ::GetModuleFileNameA(NULL, folder, MAX_PATH);
    *strrchr(folder, '\\') = '\0';

    seam_.started.clear();
    seam_.startAnswer = HRESULT(0x80070002);
    dlg_.StartTextInputTool();
    EXPECT_EQ(
        (std::vector<std::string>{std::string(folder) + "\\YondraJr.exe", std::string(folder) + "\\YondraSe.exe"}),
        seam_.started);
    ASSERT_EQ(1u, prompts.messages.size());
    EXPECT_NE(std::string::npos, prompts.messages[0].find("文字入力ソフトが動作しません。"));
    EXPECT_TRUE(seam_.commands.empty()) << "no mouse mode after the failure";

    seam_.started.clear();
    seam_.startAnswer = 0;
    IniWriteInt("Toolbar", "Type", 0);
    dlg_.StartTextInputTool();
    EXPECT_EQ(1u, seam_.started.size());
    EXPECT_EQ(std::vector<Sent>{Sent(ID_FN_MOUSE_MODE, 0, 0)}, seam_.commands);
}

// An office program without a known window is opened by the full path it is
// registered under, never by its bare name: a file of that name in the
// current folder must not be what runs.
TEST_F(PenSlotsTest, OfficeProgramIsOpenedByItsRegisteredPathOnly)
{
    const char kName[] = "VxOfficeCheck.exe"; // of this test alone
    const std::string key = std::string("Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\") + kName;
    TempFolder here, installed;
    TempFolder::WriteFile(here / kName, "MZ");
    TempFolder::WriteFile(installed / kName, "MZ");
    HeldValues folder;
    folder.HoldThrough(GetCurrentFolder, SetCurrentFolder);
    ASSERT_TRUE(SetCurrentDirectoryA(here.Path()));

    auto Register = [&](const std::string& value) {
        HKEY h;
        ASSERT_EQ(ERROR_SUCCESS,
                  RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, NULL, 0, KEY_ALL_ACCESS, NULL, &h, NULL));
        RegSetValueExA(h, NULL, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                       static_cast<DWORD>(value.size() + 1));
        RegCloseKey(h);
    };
    struct Case
    {
        std::string registered; // empty: no registration
        std::string opened;     // empty: nothing opened
    } cases[] = {
        {"", ""},
        {std::string(installed / "missing.exe"), ""},
        {kName, ""}, // a bare name is no registration
        {"\"" + std::string(installed / kName) + "\"", std::string(installed / kName)},
    };
    for (const Case& c : cases)
    {
        RegDeleteKeyA(HKEY_CURRENT_USER, key.c_str());
        if (!c.registered.empty())
            Register(c.registered);
        seam_.opened.clear();
        dlg_.StartOfficeProgram(kName, "Word");
        EXPECT_EQ(c.opened.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.opened}, seam_.opened)
            << c.registered;
    }
    RegDeleteKeyA(HKEY_CURRENT_USER, key.c_str());
    folder.PutBack();
    // The tool bar has no "MouseMode" button to press, so the board stays.
    EXPECT_TRUE(seam_.commands.empty());
}

} // namespace

namespace {

// Answers the first dialog of this thread with the given caption.
struct DialogAnswer
{
    const char* caption;
    int button;
    bool found;
};
DialogAnswer gAnswer;

void CALLBACK AnswerDialog(HWND, UINT, UINT_PTR id, DWORD)
{
    HWND dialog = ::FindWindowA("#32770", gAnswer.caption);
    if (dialog == NULL)
        return;
    ::KillTimer(NULL, id);
    gAnswer.found = true;
    ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(gAnswer.button, BN_CLICKED), 0);
}

TEST(PenSetDialogsTest, TheDialogsOpenFromTheirTemplatesAndHandTheirValuesBack)
{
    struct Case
    {
        PenDialogKind which;
        const char* caption;
    };
    const Case cases[] = {{PenDialogSet2, "ペンの設定"},
                          {PenDialogSet3, "ペンの設定"},
                          {PenDialogQe, "設定"},
                          {PenDialogDouble, "ペンの設定"},
                          {PenDialogFigure, "図形ペンの設定"}};
    for (const Case& c : cases)
    {
        for (int button : {IDOK, IDCANCEL})
        {
            gAnswer = {c.caption, button, false};
            const UINT_PTR timer = ::SetTimer(NULL, 0, 20, AnswerDialog);
            PenDialogValues values;
            values.slot = 3;
            values.color = 0x00FF00;
            values.kind = 9;
            values.width = 5;
            values.backColor = 0x0000FF;
            EXPECT_EQ(button, CDialogPrompts().RunPenDialog(c.which, values)) << c.caption;
            ::KillTimer(NULL, timer);
            EXPECT_TRUE(gAnswer.found) << c.caption;
            EXPECT_EQ(3, values.slot);
            EXPECT_EQ(0x00FF00u, values.color);
            EXPECT_EQ(9, values.kind);
            EXPECT_EQ(5, values.width);
            EXPECT_EQ(0x0000FFu, values.backColor);
        }
    }
    // The eraser dialog's OK writes its size.
    KeptSettingsFile settings;
    gAnswer = {"消しゴムの設定", IDOK, false};
    const UINT_PTR timer = ::SetTimer(NULL, 0, 20, AnswerDialog);
    EXPECT_EQ(IDOK, CDialogPrompts().RunEraserDialog());
    ::KillTimer(NULL, timer);
    EXPECT_TRUE(gAnswer.found);
}

} // namespace
