// The five pen settings dialogs, run modally from their templates and driven
// by control id from a second thread as a user would: presets shown as
// checked buttons, every button's value handed back on OK, Cancel changing
// nothing, the free colour from the colour button, the two-colour pen's face,
// back and sample, the controls hidden by board mode and by dialog, and the
// slot combo over a tool bar whose pen buttons are out of order.
#include "DialogPrompts.h"
#include "EraserSize.h"
#include "GlobalState.h"
#include "HeldValues.h"
#include "KeptSettingsFile.h"
#include "OwnWindowDriver.h"
#include "PenDialogIds.h"
#include "PenSetDialogs.h"
#include "PenTypeInfo.h"
#include "RoleFakes.h"
#include "SeenButtons.h"
#include "SettingsFile.h"
#include "SharedSettings.h"
#include "TbDlg.h"
#include "TempFolder.h"
#include "WaitUntil.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

struct PenBoard : NullBoardWindow
{
    std::vector<HWND> entered;
    int leaves = 0;
    void EnterModalDialogState(HWND window) override { entered.push_back(window); }
    void LeaveModalDialogState() override { ++leaves; }
};

const std::vector<int> kMainPenIds = {2708, 2707, 2706, 2717, 2703, 2701, 2705, 2704,
                                      2702, 1251, 2716, 2715, 2714, 2711, 2713, 2712};
const std::vector<int> kMarkerIds = {2716, 2715, 2714, 2711, 2713, 2712};
const std::vector<int> kFigurePenIds = {2708, 2707, 2706, 2717, 2703, 2701, 2705, 2704};
const std::vector<int> kFaceIds = {2708, 2707, 2706, 2717, 2703, 2701, 2705, 2704, 2702};
const std::vector<int> kBackIds = {1202, 1203, 1204, 1205, 1206, 1207, 1208, 1209, 1210};
const std::vector<int> kWidthIds = {1145, 1146, 1147, 1148, 1149, 1150, 1151, 1152};
const std::vector<int> kEraserIds = {1028, 1025, 1026, 1027};

// What the driver saw of the dialog before it answered.
using PenSeen = SeenButtons;

std::vector<int> AllPenControls()
{
    std::vector<int> ids = kMainPenIds;
    for (const std::vector<int>* more : {&kBackIds, &kWidthIds, &kEraserIds})
        ids.insert(ids.end(), more->begin(), more->end());
    for (int id : {IDC_PEN_GROUP, IDC_MARKER_GROUP, IDC_PEN_FREE_GROUP, IDC_PEN_FREE_LABEL, IDC_PEN_COLOR_BUTTON,
                   IDC_PEN_SLOT_COMBO, IDC_PEN_GROUP_END})
        ids.push_back(id);
    return ids;
}

// The GUI state of the dialog's thread: focus and mouse capture.
GUITHREADINFO ThreadInfo(DWORD thread)
{
    GUITHREADINFO info;
    ZeroMemory(&info, sizeof info);
    info.cbSize = sizeof info;
    if (!::GetGUIThreadInfo(thread, &info))
        ZeroMemory(&info, sizeof info);
    return info;
}

void ClickControl(HWND dialog, int id)
{
    ::SendMessageA(::GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

std::string ItemText(HWND dialog, int id)
{
    char text[256] = "";
    ::GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

// Runs the dialog; `act` gets it once it shows, after the driver looked at
// every pen control, and must end it.
INT_PTR RunPenDriven(CDialog& dlg, const std::function<void(HWND)>& act, PenSeen& seen)
{
    OwnWindowDriver driver(DIALOG_WINDOW_CLASS, kStateWaitMs, [&](HWND dialog) {
        seen.found = true;
        seen.dialog = dialog;
        char title[128] = "";
        ::GetWindowTextA(dialog, title, sizeof(title));
        seen.title = title;
        LookAtButtons(dialog, AllPenControls(), seen);
        act(dialog);
    });
    return dlg.DoModal();
}

std::unique_ptr<CPenChoiceDialog> MakePenDialog(PenDialogKind which)
{
    switch (which)
    {
    case PenDialogSet2:
        return std::make_unique<CPenSet2Dlg>();
    case PenDialogSet3:
        return std::make_unique<CPenSet3Dlg>();
    case PenDialogQe:
        return std::make_unique<CPenSetQeDlg>();
    default:
        return std::make_unique<CPenSetFgDlg>();
    }
}

const char* PenDialogName(PenDialogKind which)
{
    static const char* const names[] = {"Set2", "Set3", "Qe", "Double", "Figure"};
    return names[which];
}

class PenSetDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        held_.Hold(gnSettingSlots).HoldThrough(GetFreePenColor, SetFreePenColor);
        held_.HoldThrough(GetBoardMode, SetBoardMode);
        SetBoardMode(WhiteBoard);
        for (int i = 0; i < ERASER_PRESET_COUNT; ++i)
        {
            static const int presets[ERASER_PRESET_COUNT] = {20, 40, 60, 100};
            gnSettingSlots[SLOT_ERASER_PRESETS + 2 * i] = presets[i];
            gnSettingSlots[SLOT_ERASER_PRESETS + 2 * i + 1] = presets[i];
        }
        SetEraserSize({40, 40});
        SetFreePenColor(0x32CD32);
        // Keys of its own, to show that Cancel leaves the file byte for byte.
        IniWriteInt("Eraser", "SizeW", 77);
        IniWriteInt("Eraser", "SizeH", 77);
        IniWriteInt("Color", "Pen1", 255);
    }
    void TearDown() override
    {
        delete bar_;
        held_.PutBack();
        EXPECT_EQ(NULL, OpenPenDialogWindow());
        EXPECT_TRUE(prompts_.messages.empty()) << prompts_.messages[0];
    }

    std::string SettingsBytes() { return TempFolder::ReadFile(settings_.Path()); }
    static int FileInt(const char* section, const char* key)
    {
        return static_cast<int>(::GetPrivateProfileIntA(section, key, -12345, GetSettingsFilePath()));
    }

    // The dialog entered the modal state and left it once.
    void ExpectModalStateAround(const PenSeen& seen)
    {
        ASSERT_TRUE(seen.found);
        EXPECT_EQ(1u, board_.entered.size());
        EXPECT_EQ(1, board_.leaves);
        board_.entered.clear();
        board_.leaves = 0;
    }

    // A tool bar window over a tool-bar file of these lines.
    CTbDlg& MakeToolbar(const char* lines)
    {
        const CString path = temp_ / "Bar.dat";
        TempFolder::WriteFile(path, lines);
        bar_ = new CTbDlg();
        EXPECT_TRUE(bar_->CreateToolbar(nullptr, false, true, path));
        bar_->LayoutButtons(0, -1, -1, 0, TransBoard, 0);
        return *bar_;
    }

    KeptSettingsFile settings_;
    TempFolder temp_;
    Registered<PenBoard> board_;
    Registered<FakePrompts> prompts_;
    CTbDlg* bar_ = nullptr;
    HeldValues held_;
};

TEST_F(PenSetDialogsTest, PresetsShowAsCheckedButtonsAndComeBackOnOk)
{
    struct Case
    {
        PenDialogKind which;
        int kind;
        COLORREF color;
        int width;
        int penButton, widthButton; // 0: none checked
        COLORREF backColor;
        int backKind;
        int backWidth;
    };
    const Case cases[] = {
        {PenDialogSet2, 0, 0x0000FF, 5, 2707, 1149, 0x0000FF, 0, 5},
        {PenDialogSet2, 1, 0xFFFF00, 20, 2713, 1152, 0xFFFF00, 1, 20},
        // A pen colour no fixed pen has is the free colour's.
        {PenDialogSet2, 0, 0x123456, 3, 1251, 1147, 0x123456, 0, 3},
        // A marker colour no marker has: no button, and the marker stays
        // one; a width without a row comes back as 1.
        {PenDialogSet2, 1, 0x123456, 7, 0, 0, 0x123456, 1, 1},
        // No free-colour button here: none is shown chosen, yet the colour
        // comes back as the free colour's pen.
        {PenDialogSet3, 0, 0x123456, 2, 0, 1146, 0x123456, 0, 2},
        {PenDialogSet3, 1, 0x00FFFF, 10, 2714, 1150, 0x00FFFF, 1, 10},
        {PenDialogQe, 0, 0x000000, 15, 2702, 1151, 0x000000, 0, 15},
        {PenDialogFigure, 14, 0x00FF00, 4, 2706, 1148, 0x00FF00, 14, 4},
        {PenDialogFigure, 14, 0x123456, 1, 0, 1145, 0x123456, 14, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << PenDialogName(c.which) << " " << c.kind << " " << std::hex << c.color
                                        << std::dec << " " << c.width);
        std::unique_ptr<CPenChoiceDialog> dlg = MakePenDialog(c.which);
        dlg->SetPen(c.color, c.kind);
        dlg->SetWidth(c.width);
        PenSeen seen;
        const INT_PTR result = RunPenDriven(
            *dlg, [&](HWND h) { PressButton(h, IDOK); }, seen);
        EXPECT_EQ(IDOK, result);
        ExpectModalStateAround(seen);
        const std::vector<int>& pens = c.which == PenDialogFigure ? kFigurePenIds : kMainPenIds;
        EXPECT_EQ(c.penButton, seen.CheckedOf(pens));
        EXPECT_EQ(c.widthButton, seen.CheckedOf(kWidthIds));
        COLORREF color = 0xABCDEF;
        int kind = -5;
        dlg->GetPen(color, kind);
        EXPECT_EQ(c.backColor, color);
        EXPECT_EQ(c.backKind, kind);
        EXPECT_EQ(c.backWidth, dlg->GetWidth());
        if (c.penButton == 1251)
        {
            EXPECT_EQ(c.color, dlg->m_btnColor.GetColor());
            EXPECT_EQ(c.color, GetFreePenColor());
        }
    }
}

TEST_F(PenSetDialogsTest, EveryButtonHandsItsRowBackOnOk)
{
    struct Case
    {
        PenDialogKind which;
        std::vector<int> buttons;
        std::vector<int> rows;
    };
    const Case cases[] = {
        {PenDialogSet2, kMainPenIds, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        {PenDialogSet3,
         {2708, 2707, 2706, 2717, 2703, 2701, 2705, 2704, 2702, 2716, 2715, 2714, 2711, 2713, 2712},
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15}},
        {PenDialogFigure, kFigurePenIds, {0, 1, 2, 3, 4, 5, 6, 7}},
    };
    for (const Case& c : cases)
    {
        for (size_t i = 0; i < c.buttons.size(); ++i)
        {
            SCOPED_TRACE(testing::Message() << PenDialogName(c.which) << " button " << c.buttons[i]);
            const int widthRow = static_cast<int>(i % kWidthIds.size());
            std::unique_ptr<CPenChoiceDialog> dlg = MakePenDialog(c.which);
            // Preset to another pen, so that the click is what chooses.
            dlg->SetPen(0xFFFFFF, c.which == PenDialogFigure ? 14 : 0);
            dlg->SetWidth(i == 0 ? 20 : 1);
            PenSeen seen;
            const INT_PTR result = RunPenDriven(
                *dlg,
                [&](HWND h) {
                    ClickControl(h, c.buttons[i]);
                    ClickControl(h, kWidthIds[widthRow]);
                    PressButton(h, IDOK);
                },
                seen);
            ASSERT_EQ(IDOK, result);
            board_.entered.clear();
            board_.leaves = 0;
            int kind = -5, rowKind = -6;
            COLORREF color = 0xABCDEF, rowColor = 0xFEDCBA;
            dlg->GetPen(color, kind);
            if (c.which == PenDialogFigure)
                GetFigurePenByNumber(c.rows[i], &rowKind, &rowColor);
            else
                GetPenByNumber(c.rows[i], &rowKind, &rowColor);
            EXPECT_EQ(rowColor, color);
            EXPECT_EQ(rowKind, kind);
            EXPECT_EQ(PenWidthFromIndex(widthRow), dlg->GetWidth());
        }
    }
}

TEST_F(PenSetDialogsTest, CancelLeavesTheSlotTheFileTheEraserAndTheFreeColour)
{
    const PenDialogKind kinds[] = {PenDialogSet2, PenDialogSet3, PenDialogQe, PenDialogDouble, PenDialogFigure};
    for (PenDialogKind which : kinds)
    {
        SCOPED_TRACE(PenDialogName(which));
        SetEraserSize({50, 50});
        const std::string before = SettingsBytes();
        int kinds30[30] = {}, colors30[30] = {}, widths30[30] = {};
        PenDialogValues values;
        values.slot = 0;
        values.kind = which == PenDialogDouble ? 10 : which == PenDialogFigure ? 14 : 0;
        values.color = 0x0000FF;
        values.backColor = 0xFFFF00;
        values.width = 3;
        values.kinds = kinds30;
        values.colors = colors30;
        values.widths = widths30;
        const PenDialogValues given = values;
        PenSeen seen;
        OwnWindowDriver driver(DIALOG_WINDOW_CLASS, kStateWaitMs, [&](HWND h) {
            seen.found = true;
            ClickControl(h, 2701);
            ClickControl(h, 1152);
            ClickControl(h, 1027);
            PressButton(h, IDCANCEL);
        });
        EXPECT_EQ(IDCANCEL, CDialogPrompts().RunPenDialog(which, values));
        EXPECT_TRUE(seen.found);
        EXPECT_EQ(given.slot, values.slot);
        EXPECT_EQ(given.kind, values.kind);
        EXPECT_EQ(given.color, values.color);
        EXPECT_EQ(given.backColor, values.backColor);
        EXPECT_EQ(given.width, values.width);
        EXPECT_EQ(before, SettingsBytes());
        EXPECT_EQ(50, GetEraserSize().width);
        EXPECT_EQ(50, GetEraserSize().height);
        EXPECT_EQ(0x32CD32u, GetFreePenColor());
        board_.entered.clear();
        board_.leaves = 0;
    }
}

TEST_F(PenSetDialogsTest, ColourChosenWithTheColourButtonBecomesTheFreePen)
{
    CPenSet2Dlg dlg;
    dlg.SetPen(0x0000FF, 0);
    dlg.SetWidth(3);
    PenSeen seen;
    PenSeen afterChoice;
    const INT_PTR result = RunPenDriven(
        dlg,
        [&](HWND h) {
            const DWORD thread = ::GetWindowThreadProcessId(h, NULL);
            ClickControl(h, IDC_PEN_COLOR_BUTTON);
            // The pop-up holds the mouse while it is open.
            HWND popup = NULL;
            WaitUntil("the colour pop-up to hold the mouse", [&] {
                const GUITHREADINFO info = ThreadInfo(thread);
                if (info.hwndCapture != NULL && info.hwndCapture != ::GetDlgItem(h, IDC_PEN_COLOR_BUTTON))
                    popup = info.hwndCapture;
                return popup != NULL;
            });
            if (popup != NULL)
            {
                // Onto the palette, one row down, and chosen.
                ::SendMessageA(popup, WM_KEYDOWN, VK_DOWN, 1);
                ::SendMessageA(popup, WM_KEYDOWN, VK_DOWN, 1);
                ::SendMessageA(popup, WM_KEYDOWN, VK_RETURN, 1);
            }
            LookAtButtons(h, kMainPenIds, afterChoice);
            PressButton(h, IDOK);
        },
        seen);
    ASSERT_EQ(IDOK, result);
    board_.entered.clear();
    board_.leaves = 0;
    EXPECT_EQ(2707, seen.CheckedOf(kMainPenIds));
    EXPECT_EQ(1251, afterChoice.CheckedOf(kMainPenIds));
    const COLORREF chosen = dlg.m_btnColor.GetColor();
    EXPECT_NE(0x32CD32u, chosen);
    EXPECT_EQ(chosen, GetFreePenColor());
    COLORREF color = 0;
    int kind = -1;
    dlg.GetPen(color, kind);
    EXPECT_EQ(chosen, color);
    EXPECT_EQ(0, kind);
}

TEST_F(PenSetDialogsTest, MarkersAreHiddenOnTheMovieBoardOnly)
{
    for (int mode : {int(TransBoard), int(WhiteBoard), int(MovieBoard)})
    {
        SCOPED_TRACE(mode);
        SetBoardMode(mode);
        // A marker slot: on the movie board its button is hidden, yet
        // chosen until a pen is clicked.
        CPenSet2Dlg dlg;
        dlg.SetPen(0x00FFFF, 1);
        PenSeen seen;
        const INT_PTR result = RunPenDriven(
            dlg,
            [&](HWND h) {
                ClickControl(h, 2701);
                PressButton(h, IDOK);
            },
            seen);
        EXPECT_EQ(IDOK, result);
        ExpectModalStateAround(seen);
        EXPECT_EQ("ペンの設定", seen.title);
        const bool shown = mode != MovieBoard;
        EXPECT_EQ(shown, seen.visible[IDC_MARKER_GROUP]);
        for (int id : kMarkerIds)
            EXPECT_EQ(shown, seen.visible[id]) << id;
        for (int id : {2708, 2702, 1251, IDC_PEN_COLOR_BUTTON, IDC_PEN_FREE_GROUP, 1145})
            EXPECT_TRUE(seen.visible[id]) << id;
        EXPECT_FALSE(seen.visible[IDC_PEN_GROUP_END]);
        EXPECT_EQ(2714, seen.CheckedOf(kMainPenIds));
        // The clicked pen, not the hidden marker.
        COLORREF color = 0;
        int kind = -1;
        dlg.GetPen(color, kind);
        EXPECT_EQ(0xFF0000u, color);
        EXPECT_EQ(0, kind);
    }
}

TEST_F(PenSetDialogsTest, EachDialogShowsItsOwnGroups)
{
    struct Case
    {
        PenDialogKind which;
        const char* title;
        std::vector<int> shown;
        std::vector<int> hiddenOrMissing;
    };
    const Case cases[] = {
        {PenDialogSet3,
         "ペンの設定",
         {IDC_PEN_SLOT_COMBO, 2716, 1028, 1027, IDC_MARKER_GROUP},
         {1251, IDC_PEN_COLOR_BUTTON, IDC_PEN_FREE_GROUP, IDC_PEN_GROUP_END, 1202}},
        // The quick edition: no combo, and the free-colour pen only in the
        // editions that have it.
        {PenDialogQe,
         "設定",
         {2716, 1028, 1027, IDC_MARKER_GROUP},
         {IDC_PEN_SLOT_COMBO, 1251, IDC_PEN_COLOR_BUTTON, IDC_PEN_FREE_GROUP, IDC_PEN_FREE_LABEL, IDC_PEN_GROUP_END}},
        {PenDialogFigure,
         "図形ペンの設定",
         {2708, 2704, 1145},
         {2702, 2716, 1251, IDC_PEN_COLOR_BUTTON, IDC_PEN_SLOT_COMBO, 1028}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(PenDialogName(c.which));
        std::unique_ptr<CPenChoiceDialog> dlg = MakePenDialog(c.which);
        dlg->SetPen(0x0000FF, c.which == PenDialogFigure ? 14 : 0);
        PenSeen seen;
        std::string eraserGroup, penGroup;
        RunPenDriven(
            *dlg,
            [&](HWND h) {
                eraserGroup = ItemText(h, IDC_PEN_ERASER_GROUP);
                penGroup = ItemText(h, IDC_PEN_GROUP);
                PressButton(h, IDCANCEL);
            },
            seen);
        ExpectModalStateAround(seen);
        EXPECT_EQ(c.title, seen.title);
        for (int id : c.shown)
            EXPECT_TRUE(seen.visible[id]) << id;
        for (int id : c.hiddenOrMissing)
            EXPECT_FALSE(seen.visible[id]) << id;
        if (c.which == PenDialogSet3)
        {
            EXPECT_EQ("消しゴムサイズの変更（すべてのペンに適用されます）", eraserGroup);
        }
        if (c.which == PenDialogQe)
        {
            EXPECT_EQ("消しゴムのサイズ", eraserGroup);
        }
        EXPECT_EQ(c.which == PenDialogFigure ? "図形ペン" : "ペン", penGroup);
    }
}

TEST_F(PenSetDialogsTest, TwoColourPenShowsFaceBackAndSampleOfTheChoice)
{
    struct Look
    {
        int face, back, width;
        COLORREF sampleFace, sampleBack;
        int sampleWidth, sampleBackWidth;
        COLORREF centre, belowFace;
        bool sampleShown;
    };
    CPenSetDoDlg dlg;
    dlg.m_nKind = 10;
    dlg.SetFaceColor(0xFFFF00, 10);
    dlg.SetBackColor(0x000000, 10);
    dlg.SetWidth(5);
    std::vector<Look> looks;
    auto look = [&](HWND h) {
        PenSeen seen;
        LookAtButtons(h, AllPenControls(), seen);
        HWND sample = dlg.m_wndSample.GetSafeHwnd();
        Look l = {seen.CheckedOf(kFaceIds),
                  seen.CheckedOf(kBackIds),
                  seen.CheckedOf(kWidthIds),
                  dlg.m_wndSample.m_crFace,
                  dlg.m_wndSample.m_crBack,
                  dlg.m_wndSample.m_nWidth,
                  dlg.m_wndSample.m_nBackWidth,
                  CLR_INVALID,
                  CLR_INVALID,
                  sample != NULL && ::IsWindowVisible(sample)};
        if (sample != NULL)
        {
            ::RedrawWindow(sample, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
            // The stroke runs across the middle of the sample's window.
            const int x = dlg.m_wndSample.m_rcWindow.Width() / 2;
            const int y = dlg.m_wndSample.m_rcWindow.Height() / 2;
            HDC dc = ::GetDC(sample);
            l.centre = ::GetPixel(dc, x, y);
            l.belowFace = ::GetPixel(dc, x, y + l.sampleWidth / 2 + 1);
            ::ReleaseDC(sample, dc);
        }
        looks.push_back(l);
    };
    PenSeen seen;
    const INT_PTR result = RunPenDriven(
        dlg,
        [&](HWND h) {
            look(h);
            ClickControl(h, 1210); // back: blue
            look(h);
            ClickControl(h, 1152); // width 20
            look(h);
            ClickControl(h, 2708); // face: black
            look(h);
            PressButton(h, IDOK);
        },
        seen);
    ASSERT_EQ(IDOK, result);
    ExpectModalStateAround(seen);
    EXPECT_EQ("ペンの設定", seen.title);
    ASSERT_EQ(4u, looks.size());
    // Face 0xFFFF00 is row 6 of kind 10's table; the back's black row 0.
    const Look expected[] = {
        {2705, 1202, 1149, 0xFFFF00, 0x000000, 5, 9, 0xFFFF00, 0x000000, true},
        {2705, 1210, 1149, 0xFFFF00, 0xFF0000, 5, 9, 0xFFFF00, 0xFF0000, true},
        {2705, 1210, 1152, 0xFFFF00, 0xFF0000, 20, 31, 0xFFFF00, 0xFF0000, true},
        {2708, 1210, 1152, 0x000000, 0xFF0000, 20, 31, 0x000000, 0xFF0000, true},
    };
    for (size_t i = 0; i < looks.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(expected[i].face, looks[i].face);
        EXPECT_EQ(expected[i].back, looks[i].back);
        EXPECT_EQ(expected[i].width, looks[i].width);
        EXPECT_EQ(expected[i].sampleFace, looks[i].sampleFace);
        EXPECT_EQ(expected[i].sampleBack, looks[i].sampleBack);
        EXPECT_EQ(expected[i].sampleWidth, looks[i].sampleWidth);
        EXPECT_EQ(expected[i].sampleBackWidth, looks[i].sampleBackWidth);
        EXPECT_EQ(expected[i].centre, looks[i].centre);
        EXPECT_EQ(expected[i].belowFace, looks[i].belowFace);
        EXPECT_TRUE(looks[i].sampleShown);
    }
    COLORREF face = 0x123456, back = 0x123456;
    dlg.GetFaceColor(face);
    dlg.GetBackColor(back);
    EXPECT_EQ(0x000000u, face);
    EXPECT_EQ(0xFF0000u, back);
    EXPECT_EQ(20, dlg.GetWidth());
    EXPECT_EQ(10, dlg.m_nKind);
}

TEST_F(PenSetDialogsTest, TwoColourRowsOfBothKindsComeBackOnOk)
{
    // Every row of kind 9; kind 10's rows have the same colours.
    const struct
    {
        int kind, row;
    } cases[] = {{9, 0}, {9, 1}, {9, 2}, {9, 3}, {9, 4}, {9, 5}, {9, 6}, {9, 7}, {9, 8}, {10, 6}, {10, 8}};
    for (const auto& c : cases)
    {
        const int kind = c.kind, row = c.row;
        SCOPED_TRACE(testing::Message() << "kind " << kind << " row " << row);
        CPenSetDoDlg dlg;
        dlg.m_nKind = kind;
        // Colours no row has: the clicks alone choose.
        dlg.SetFaceColor(0x123456, kind);
        dlg.SetBackColor(0x123456, kind);
        dlg.SetWidth(3);
        PenSeen seen;
        RunPenDriven(
            dlg,
            [&](HWND h) {
                ClickControl(h, kFaceIds[row]);
                ClickControl(h, kBackIds[8 - row]);
                PressButton(h, IDOK);
            },
            seen);
        board_.entered.clear();
        board_.leaves = 0;
        EXPECT_EQ(0, seen.CheckedOf(kFaceIds));
        COLORREF face = 0xABCDEF, back = 0xABCDEF, rowFace = 1, rowBack = 2;
        dlg.GetFaceColor(face);
        dlg.GetBackColor(back);
        GetFaceColorByIndex(row, kind, &rowFace);
        GetBackColorByIndex(8 - row, kind, &rowBack);
        EXPECT_EQ(rowFace, face);
        EXPECT_EQ(rowBack, back);
    }
}

TEST_F(PenSetDialogsTest, SlotComboFollowsTheToolbarsPenButtonsAndOkPressesTheSlotsButton)
{
    // The tool bar's pen buttons out of the slots' order: the second pen
    // button is pen 1, the first pen 3.
    CTbDlg& bar = MakeToolbar("TransBoard for Toolbar\nPen3\nPen1\nPen2\nUndo\n");
    int kinds[30] = {}, colors[30] = {}, widths[30] = {};
    kinds[0] = 0, colors[0] = 0x0000FF, widths[0] = 3;
    kinds[1] = 1, colors[1] = 0x00FFFF, widths[1] = 10;
    kinds[2] = 0, colors[2] = 0xFF0000, widths[2] = 5;
    SetEraserSize({50, 50});

    CPenSet3Dlg dlg;
    dlg.m_nPenIndex = 0;
    dlg.m_pKinds = kinds;
    dlg.m_pColors = colors;
    dlg.m_pWidths = widths;
    dlg.m_pToolbar = &bar;
    dlg.SetPen(colors[0], kinds[0]);
    dlg.SetWidth(widths[0]);
    PenSeen seen, switched;
    int entryAtStart = -2;
    std::vector<std::string> entries;
    bool registered = false;
    bool focusOnOk = false;
    const INT_PTR result = RunPenDriven(
        dlg,
        [&](HWND h) {
            registered = OpenPenDialogWindow() == h;
            HWND combo = ::GetDlgItem(h, IDC_PEN_SLOT_COMBO);
            entryAtStart = static_cast<int>(::SendMessageA(combo, CB_GETCURSEL, 0, 0));
            for (int i = 0; i < ::SendMessageA(combo, CB_GETCOUNT, 0, 0); ++i)
            {
                char text[32] = "";
                ::SendMessageA(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
                entries.push_back(text);
            }
            // The focus goes to OK a moment after the start.
            const DWORD thread = ::GetWindowThreadProcessId(h, NULL);
            WaitUntil("the focus on OK",
                      [&] { return (focusOnOk = ThreadInfo(thread).hwndFocus == ::GetDlgItem(h, IDOK)); });
            // The first entry is the first pen button: pen 3.
            ::SendMessageA(combo, CB_SETCURSEL, 0, 0);
            ::SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_PEN_SLOT_COMBO, CBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(combo));
            LookAtButtons(h, AllPenControls(), switched);
            PressButton(h, IDOK);
        },
        seen);
    ASSERT_EQ(IDOK, result);
    ExpectModalStateAround(seen);
    EXPECT_TRUE(registered);
    EXPECT_TRUE(focusOnOk);
    EXPECT_EQ((std::vector<std::string>{"ペン１", "ペン２", "ペン３"}), entries);
    EXPECT_EQ(1, entryAtStart);
    EXPECT_EQ(2707, seen.CheckedOf(kMainPenIds));
    EXPECT_EQ(1147, seen.CheckedOf(kWidthIds));
    // 50 x 50 is no preset.
    EXPECT_EQ(0, seen.CheckedOf(kEraserIds));
    EXPECT_EQ(2701, switched.CheckedOf(kMainPenIds));
    EXPECT_EQ(1149, switched.CheckedOf(kWidthIds));

    EXPECT_EQ(2, dlg.m_nPenIndex);
    COLORREF color = 0;
    int kind = -1;
    dlg.GetPen(color, kind);
    EXPECT_EQ(0xFF0000u, color);
    EXPECT_EQ(0, kind);
    EXPECT_EQ(5, dlg.GetWidth());
    // The button of pen 3 is pressed, not the third pen button (pen 2).
    EXPECT_EQ(CString("Pen3"), bar.GetPressedButtonName());
    // No preset chosen: 40 x 40, written.
    EXPECT_EQ(40, GetEraserSize().width);
    EXPECT_EQ(40, FileInt("Eraser", "SizeW"));
    EXPECT_EQ(40, FileInt("Eraser", "SizeH"));
}

TEST_F(PenSetDialogsTest, EraserPresetOfTheCommonDialogsAndClosingFromOutside)
{
    for (PenDialogKind which : {PenDialogSet3, PenDialogQe})
    {
        SCOPED_TRACE(PenDialogName(which));
        SetEraserSize({60, 60});
        std::unique_ptr<CPenChoiceDialog> dlg = MakePenDialog(which);
        dlg->SetPen(0x0000FF, 0);
        PenSeen seen;
        const INT_PTR result = RunPenDriven(
            *dlg,
            [&](HWND h) {
                ClickControl(h, 1027);
                PressButton(h, IDOK);
            },
            seen);
        ASSERT_EQ(IDOK, result);
        ExpectModalStateAround(seen);
        EXPECT_EQ(1026, seen.CheckedOf(kEraserIds));
        EXPECT_EQ(100, GetEraserSize().width);
        EXPECT_EQ(50, gnEraserHalfWidth);
        EXPECT_EQ(100, FileInt("Eraser", "SizeW"));
        EXPECT_EQ(100, FileInt("Eraser", "SizeH"));

        // Showing or hiding the board closes an open dialog as a Cancel.
        SetEraserSize({60, 60});
        const std::string before = SettingsBytes();
        std::unique_ptr<CPenChoiceDialog> again = MakePenDialog(which);
        PenSeen closed;
        const INT_PTR closedResult = RunPenDriven(
            *again, [&](HWND) { ::SendMessageA(OpenPenDialogWindow(), WM_CLOSE, 0, 0); }, closed);
        EXPECT_EQ(IDCANCEL, closedResult);
        ExpectModalStateAround(closed);
        EXPECT_EQ(before, SettingsBytes());
        EXPECT_EQ(60, GetEraserSize().width);
    }
}

TEST_F(PenSetDialogsTest, QuickEditionOkKeepsTheFreeColourItWasNotAskedToChange)
{
    SetFreePenColor(0x445566);
    CPenSetQeDlg dlg;
    dlg.SetPen(0x0000FF, 0);
    PenSeen seen;
    RunPenDriven(
        dlg, [&](HWND h) { PressButton(h, IDOK); }, seen);
    ExpectModalStateAround(seen);
    EXPECT_EQ(0x445566u, dlg.m_btnColor.GetColor());
    EXPECT_EQ(0x445566u, GetFreePenColor());
}

} // namespace
