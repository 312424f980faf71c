// The eraser dialog and the figure dialogs, run modally from their templates
// and driven by control id from a second thread as a user would: presets as
// checked buttons, what OK hands back and writes, the fluorescent rule, the
// hidden controls, and Cancel changing nothing.
#include "DialogPrompts.h"
#include "EraserDlg.h"
#include "EraserSize.h"
#include "FigureDlg.h"
#include "HeldValues.h"
#include "KeptSettingsFile.h"
#include "OwnWindowDriver.h"
#include "RoleFakes.h"
#include "SectionLoaders.h"
#include "SeenButtons.h"
#include "SettingsFile.h"
#include "SharedSettings.h"
#include "TbDlg.h"
#include "TempFolder.h"
#include "ToolDialogIds.h"
#include "VextrumDlg.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

struct Board : NullBoardWindow
{
    std::vector<HWND> entered;
    int leaves = 0;
    void EnterModalDialogState(HWND window) override { entered.push_back(window); }
    void LeaveModalDialogState() override { ++leaves; }
};

struct Controller : NullMainController
{
    std::vector<std::string> functions;
    void ExecuteFunctionByName(const char* keyword) override { functions.push_back(keyword); }
};

// What the driver saw of the dialog before it answered.
struct Seen : SeenButtons
{
    int halfWidth = 0;
    int halfHeight = 0;
};

void Click(HWND dialog, int id)
{
    ::SendMessageA(::GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

// Runs the dialog; `act` gets it once it shows and must end it.
INT_PTR RunDriven(CDialog& dlg, const std::function<void(HWND)>& act, Seen& seen)
{
    OwnWindowDriver driver(DIALOG_WINDOW_CLASS, kStateWaitMs, [&](HWND dialog) {
        seen.found = true;
        seen.dialog = dialog;
        char title[128] = "";
        ::GetWindowTextA(dialog, title, sizeof(title));
        seen.title = title;
        act(dialog);
    });
    return dlg.DoModal();
}

const std::vector<int> kEraserButtons = {IDC_ERASER_SIZE_20, IDC_ERASER_SIZE_40, IDC_ERASER_SIZE_60,
                                         IDC_ERASER_SIZE_100, IDC_ERASER_SIZE_OTHER};
const std::vector<int> kEraserControls = {IDC_ERASER_SIZE_20,  IDC_ERASER_SIZE_40,    IDC_ERASER_SIZE_60,
                                          IDC_ERASER_SIZE_100, IDC_ERASER_SIZE_OTHER, IDC_ERASER_AREA};
const std::vector<int> kKindButtons = {2718, 2719, 2720, 2721, 2722, 2723, 2724, 2725, 2726};
const std::vector<int> kColorButtons = {IDC_FIGURE_RED,     IDC_FIGURE_BLUE,  IDC_FIGURE_GREEN,
                                        IDC_FIGURE_MAGENTA, IDC_FIGURE_CYAN,  IDC_FIGURE_YELLOW,
                                        IDC_FIGURE_WHITE,   IDC_FIGURE_BLACK, IDC_FIGURE_COLOR_NONE};
const std::vector<int> kWidthButtons = {1061, 1062, 1063, 1064, 1065, 1066, 1067, 1068};

std::vector<int> FigureControls()
{
    std::vector<int> ids = kKindButtons;
    ids.insert(ids.end(), kColorButtons.begin(), kColorButtons.end());
    ids.insert(ids.end(), kWidthButtons.begin(), kWidthButtons.end());
    ids.push_back(IDC_FIGURE_FLUORESCENT);
    return ids;
}

class ToolDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        held_.Hold(gnSettingSlots).Hold(gnEraserHalfWidth).Hold(gnEraserHalfHeight).Hold(gnAreaEraser);
        for (int i = 0; i < ERASER_PRESET_COUNT; ++i)
        {
            static const int presets[ERASER_PRESET_COUNT] = {20, 40, 60, 100};
            gnSettingSlots[SLOT_ERASER_PRESETS + 2 * i] = presets[i];
            gnSettingSlots[SLOT_ERASER_PRESETS + 2 * i + 1] = presets[i];
        }
        // A settings file with keys of its own, to show that Cancel leaves
        // it byte for byte.
        IniWriteInt("Eraser", "SizeW", 77);
        IniWriteInt("Eraser", "SizeH", 77);
        IniWriteInt("Eraser", "AreaEraser", 1);
        IniWriteInt("Figure", "Color", 255);
    }
    void TearDown() override { held_.PutBack(); }

    std::string SettingsBytes() { return TempFolder::ReadFile(settings_.Path()); }
    static int FileInt(const char* section, const char* key)
    {
        return static_cast<int>(::GetPrivateProfileIntA(section, key, -12345, GetSettingsFilePath()));
    }

    // The dialog entered the modal state with its own window and left it once.
    void ExpectModalStateAround(const Seen& seen)
    {
        ASSERT_TRUE(seen.found);
        ASSERT_EQ(1u, board_.entered.size());
        EXPECT_EQ(seen.dialog, board_.entered[0]);
        EXPECT_EQ(1, board_.leaves);
    }

    KeptSettingsFile settings_;
    Registered<Board> board_;
    Registered<Controller> controller_;
    HeldValues held_;
};

TEST_F(ToolDialogsTest, EraserShowsTheCurrentPresetAndCancelChangesNothing)
{
    struct Case
    {
        EraserSize size;
        int checked; // 0: no button
    };
    const Case cases[] = {
        {{20, 20}, IDC_ERASER_SIZE_20},
        {{40, 40}, IDC_ERASER_SIZE_40},
        {{60, 60}, IDC_ERASER_SIZE_60},
        {{100, 100}, IDC_ERASER_SIZE_100},
        {{50, 50}, 0},
        {{40, 60}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.size.width << "x" << c.size.height);
        board_.entered.clear();
        board_.leaves = 0;
        SetEraserSize(c.size);
        gnEraserHalfWidth = gnEraserHalfHeight = 1;
        gnAreaEraser = 1;
        const std::string before = SettingsBytes();
        CEraserDlg dlg;
        Seen seen;
        const INT_PTR result = RunDriven(
            dlg,
            [&](HWND h) {
                LookAtButtons(h, kEraserControls, seen);
                seen.halfWidth = gnEraserHalfWidth;
                seen.halfHeight = gnEraserHalfHeight;
                PressButton(h, IDCANCEL);
            },
            seen);
        EXPECT_EQ(IDCANCEL, result);
        ExpectModalStateAround(seen);
        EXPECT_EQ("消しゴムの設定", seen.title);
        // A size that is no preset has a button of its own, which is hidden.
        EXPECT_EQ(c.checked != 0 ? c.checked : IDC_ERASER_SIZE_OTHER, seen.CheckedOf(kEraserButtons));
        EXPECT_FALSE(seen.visible[IDC_ERASER_SIZE_OTHER]);
        EXPECT_FALSE(seen.visible[IDC_ERASER_AREA]);
        EXPECT_FALSE(seen.checked[IDC_ERASER_AREA]);
        EXPECT_TRUE(seen.visible[IDC_ERASER_SIZE_20]);
        // The board's eraser follows the current size while the dialog is up.
        EXPECT_EQ(c.size.width / 2, seen.halfWidth);
        EXPECT_EQ(c.size.height / 2, seen.halfHeight);

        EXPECT_EQ(before, SettingsBytes());
        EXPECT_EQ(c.size.width, GetEraserSize().width);
        EXPECT_EQ(c.size.height, GetEraserSize().height);
        EXPECT_EQ(1, gnAreaEraser);
        EXPECT_TRUE(controller_.functions.empty());
    }
}

TEST_F(ToolDialogsTest, EraserOkSetsWritesAndChoosesTheEraser)
{
    struct Case
    {
        EraserSize start;
        int click; // 0: none
        int expected;
    };
    const Case cases[] = {
        {{50, 50}, 0, 40},                    // no preset chosen: 40 x 40
        {{20, 20}, 0, 20},                    // the preset shown stays
        {{20, 20}, IDC_ERASER_SIZE_100, 100}, // a click chooses another
        {{33, 90}, IDC_ERASER_SIZE_60, 60},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.start.width << "x" << c.start.height << " click " << c.click);
        controller_.functions.clear();
        SetEraserSize(c.start);
        gnAreaEraser = 1;
        CEraserDlg dlg;
        Seen seen;
        const INT_PTR result = RunDriven(
            dlg,
            [&](HWND h) {
                if (c.click != 0)
                    Click(h, c.click);
                PressButton(h, IDOK);
            },
            seen);
        EXPECT_EQ(IDOK, result);
        EXPECT_EQ(c.expected, GetEraserSize().width);
        EXPECT_EQ(c.expected, GetEraserSize().height);
        EXPECT_EQ(c.expected / 2, gnEraserHalfWidth);
        EXPECT_EQ(c.expected / 2, gnEraserHalfHeight);
        EXPECT_EQ(c.expected, FileInt("Eraser", "SizeW"));
        EXPECT_EQ(c.expected, FileInt("Eraser", "SizeH"));
        // OK always turns the area eraser off.
        EXPECT_EQ(0, gnAreaEraser);
        EXPECT_EQ(0, FileInt("Eraser", "AreaEraser"));
        EXPECT_EQ(std::vector<std::string>{"Eraser"}, controller_.functions);
    }
}

TEST_F(ToolDialogsTest, FigureSetShowsItsPresetsOrNoButton)
{
    struct Case
    {
        int tag;
        COLORREF color;
        int width;
        int marker;
        int kindButton, colorButton, widthButton; // 0: none checked
    };
    const Case cases[] = {
        {0x2AFF, 0xFF0000, 10, 0, 2726, IDC_FIGURE_BLUE, 1066},
        {0x04FF, 0x000000, 1, 0, 2718, IDC_FIGURE_BLACK, 1061},
        {0x2BFF, 0x00FFFF, 20, 1, 2725, IDC_FIGURE_YELLOW, 1068},
        {0x1234, 0x123456, 7, 0, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::hex << c.tag << " " << c.color << std::dec << " " << c.width);
        board_.entered.clear();
        board_.leaves = 0;
        CFigureSetDlg dlg;
        dlg.SetFigureKind(c.tag);
        dlg.SetColor(c.color);
        dlg.SetWidth(c.width);
        dlg.m_nMarker = c.marker;
        Seen seen;
        const INT_PTR result = RunDriven(
            dlg,
            [&](HWND h) {
                LookAtButtons(h, FigureControls(), seen);
                PressButton(h, IDOK);
            },
            seen);
        EXPECT_EQ(IDOK, result);
        ExpectModalStateAround(seen);
        EXPECT_EQ("図形の設定", seen.title);
        EXPECT_EQ(c.kindButton, seen.CheckedOf(kKindButtons));
        EXPECT_EQ(c.colorButton, seen.CheckedOf(kColorButtons));
        EXPECT_EQ(c.widthButton, seen.CheckedOf(kWidthButtons));
        EXPECT_EQ(c.marker != 0, seen.checked[IDC_FIGURE_FLUORESCENT]);
        EXPECT_FALSE(seen.visible[IDC_FIGURE_COLOR_NONE]);
        // OK without a choice: the ellipse, colour 0, width 1.
        EXPECT_EQ(c.kindButton != 0 ? c.tag : 0x04FF, dlg.GetFigureKind());
        EXPECT_EQ(c.colorButton != 0 ? c.color : 0u, dlg.GetColor());
        EXPECT_EQ(c.widthButton != 0 ? c.width : 1, dlg.GetWidth());
        EXPECT_EQ(c.marker, dlg.m_nMarker);
    }
}

TEST_F(ToolDialogsTest, FigureSetOkHandsBackTheClickedChoice)
{
    CFigureSetDlg dlg;
    dlg.SetFigureKind(0x04FF);
    dlg.SetColor(0x0000FF);
    dlg.SetWidth(1);
    const std::string before = SettingsBytes();
    Seen seen;
    const INT_PTR result = RunDriven(
        dlg,
        [&](HWND h) {
            Click(h, 2722);
            Click(h, IDC_FIGURE_MAGENTA);
            Click(h, 1067);
            Click(h, IDC_FIGURE_FLUORESCENT);
            PressButton(h, IDOK);
        },
        seen);
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(0x01FF, dlg.GetFigureKind());
    EXPECT_EQ(0xFF00FFu, dlg.GetColor());
    EXPECT_EQ(15, dlg.GetWidth());
    EXPECT_EQ(1, dlg.m_nMarker);
    // The caller writes the figure keys, not the dialog.
    EXPECT_EQ(before, SettingsBytes());
}

TEST_F(ToolDialogsTest, FluorescentHidesWhiteAndBlackAndMovesTheirChoiceToRed)
{
    struct Step
    {
        int click;
        int colorButton; // checked after the click
        bool whiteAndBlackShown;
    };
    struct Case
    {
        const char* what;
        COLORREF preset;
        int marker;
        std::vector<Step> steps;
        COLORREF result;
    };
    const Case cases[] = {
        {"white becomes red, clearing shows them again without a change",
         0xFFFFFF,
         0,
         {{0, IDC_FIGURE_WHITE, true},
          {IDC_FIGURE_FLUORESCENT, IDC_FIGURE_RED, false},
          {IDC_FIGURE_FLUORESCENT, IDC_FIGURE_RED, true}},
         0x0000FF},
        {"black becomes red", 0x000000, 0, {{IDC_FIGURE_FLUORESCENT, IDC_FIGURE_RED, false}}, 0x0000FF},
        {"another colour stays", 0xFFFF00, 0, {{IDC_FIGURE_FLUORESCENT, IDC_FIGURE_CYAN, false}}, 0xFFFF00},
        // Preset with the box checked: white stays chosen though hidden.
        {"a hidden preset stays chosen", 0xFFFFFF, 1, {{0, IDC_FIGURE_WHITE, false}}, 0xFFFFFF},
        {"a colour clicked replaces a hidden choice",
         0xFFFFFF,
         1,
         {{IDC_FIGURE_BLUE, IDC_FIGURE_BLUE, false}},
         0xFF0000},
        {"clearing the box shows a hidden choice",
         0x000000,
         1,
         {{IDC_FIGURE_FLUORESCENT, IDC_FIGURE_BLACK, true}},
         0x000000},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        for (int which = 0; which < 2; ++which)
        {
            CFigureSetDlg setDlg;
            CFigureDlg colourDlg;
            CFigureAttributesDlg& dlg = which == 0 ? static_cast<CFigureAttributesDlg&>(setDlg) : colourDlg;
            dlg.SetColor(c.preset);
            dlg.SetWidth(3);
            dlg.m_nMarker = c.marker;
            std::vector<Seen> after(c.steps.size());
            Seen seen;
            RunDriven(
                dlg,
                [&](HWND h) {
                    for (size_t i = 0; i < c.steps.size(); ++i)
                    {
                        if (c.steps[i].click != 0)
                            Click(h, c.steps[i].click);
                        LookAtButtons(h, kColorButtons, after[i]);
                    }
                    PressButton(h, IDOK);
                },
                seen);
            for (size_t i = 0; i < c.steps.size(); ++i)
            {
                SCOPED_TRACE(testing::Message() << "dialog " << which << " step " << i);
                EXPECT_EQ(c.steps[i].colorButton, after[i].CheckedOf(kColorButtons));
                EXPECT_EQ(c.steps[i].whiteAndBlackShown, after[i].visible[IDC_FIGURE_WHITE]);
                EXPECT_EQ(c.steps[i].whiteAndBlackShown, after[i].visible[IDC_FIGURE_BLACK]);
                EXPECT_TRUE(after[i].visible[IDC_FIGURE_RED]);
            }
            EXPECT_EQ(c.result, dlg.GetColor()) << "dialog " << which;
            EXPECT_EQ(3, dlg.GetWidth());
        }
    }
}

TEST_F(ToolDialogsTest, FigureColourDialogHasNoKindsAndCancelKeepsThePresets)
{
    CFigureDlg dlg;
    dlg.SetColor(0x00FF00);
    dlg.SetWidth(4);
    dlg.m_nMarker = 0;
    Seen seen;
    std::vector<int> ids = FigureControls();
    ids.push_back(IDC_FIGURE_NOTE);
    const INT_PTR result = RunDriven(
        dlg,
        [&](HWND h) {
            LookAtButtons(h, ids, seen);
            Click(h, IDC_FIGURE_YELLOW);
            Click(h, 1068);
            Click(h, IDC_FIGURE_FLUORESCENT);
            PressButton(h, IDCANCEL);
        },
        seen);
    EXPECT_EQ(IDCANCEL, result);
    ExpectModalStateAround(seen);
    EXPECT_EQ("図形の色と線の太さの設定", seen.title);
    EXPECT_TRUE(seen.visible[IDC_FIGURE_NOTE]);
    EXPECT_EQ(0, seen.CheckedOf(kKindButtons));
    EXPECT_FALSE(seen.visible[2718]);
    EXPECT_FALSE(seen.visible[IDC_FIGURE_COLOR_NONE]);
    EXPECT_EQ(IDC_FIGURE_GREEN, seen.CheckedOf(kColorButtons));
    EXPECT_EQ(1064, seen.CheckedOf(kWidthButtons));
    // Cancel reads nothing back.
    EXPECT_EQ(0x00FF00u, dlg.GetColor());
    EXPECT_EQ(4, dlg.GetWidth());
    EXPECT_EQ(0, dlg.m_nMarker);
}

// The main dialog's side: the figure defaults ("FigureSet") are stored and
// written on OK only; "EraserSet" makes the eraser the tool, and its dialog
// opens with the board and the tool bar disabled.
struct Toolbar : NullToolbarWindow
{
    std::vector<BOOL> enables;
    void Enable(BOOL enable) override { enables.push_back(enable); }
};

TEST_F(ToolDialogsTest, FigureDefaultsAreStoredAndWrittenOnOkOnly)
{
    // The main dialog runs its dialogs through the program's prompts.
    Registered<CDialogPrompts> prompts;
    gnSettingSlots[SLOT_FIGURE_TYPE] = 0x06FF;
    gnSettingSlots[SLOT_FIGURE_COLOR] = 0xFF0000;
    gnSettingSlots[SLOT_FIGURE_SIZE] = 5;
    gnSettingSlots[SLOT_FIGURE_MAKER] = 0;
    CVextrumDlg main;
    const std::string before = SettingsBytes();
    {
        Seen seen;
        OwnWindowDriver driver(DIALOG_WINDOW_CLASS, kStateWaitMs, [&](HWND h) {
            seen.found = true;
            Click(h, 2724);
            Click(h, IDC_FIGURE_GREEN);
            PressButton(h, IDCANCEL);
        });
        EXPECT_FALSE(main.EditFigureDefaults());
    }
    EXPECT_EQ(before, SettingsBytes());
    EXPECT_EQ(0x06FF, gnSettingSlots[SLOT_FIGURE_TYPE]);
    EXPECT_EQ(0xFF0000, gnSettingSlots[SLOT_FIGURE_COLOR]);

    Seen seen;
    {
        OwnWindowDriver driver(DIALOG_WINDOW_CLASS, kStateWaitMs, [&](HWND h) {
            seen.found = true;
            LookAtButtons(h, FigureControls(), seen);
            Click(h, 2724);
            Click(h, IDC_FIGURE_GREEN);
            Click(h, 1068);
            Click(h, IDC_FIGURE_FLUORESCENT);
            PressButton(h, IDOK);
        });
        EXPECT_TRUE(main.EditFigureDefaults());
    }
    ASSERT_TRUE(seen.found);
    EXPECT_EQ(2720, seen.CheckedOf(kKindButtons));
    EXPECT_EQ(IDC_FIGURE_BLUE, seen.CheckedOf(kColorButtons));
    EXPECT_EQ(1065, seen.CheckedOf(kWidthButtons));
    const int stored[] = {gnSettingSlots[SLOT_FIGURE_TYPE], gnSettingSlots[SLOT_FIGURE_COLOR],
                          gnSettingSlots[SLOT_FIGURE_SIZE], gnSettingSlots[SLOT_FIGURE_MAKER]};
    const int expected[] = {0x28FF, 0x00FF00, 20, 1};
    const char* const keys[] = {"Type", "Color", "Size", "Maker"};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(expected[i], stored[i]) << keys[i];
        EXPECT_EQ(expected[i], FileInt("Figure", keys[i])) << keys[i];
    }
}

TEST_F(ToolDialogsTest, EraserSetCommandOpensTheEraserDialogWithTheToolBarDisabled)
{
    // The main dialog runs its dialogs through the program's prompts.
    Registered<CDialogPrompts> prompts;
    // The keyword runs in the tool bar's normal state; the fake after it
    // takes the tool bar's role.
    CVextrumDlg main;
    main.m_pTbDlg = new CTbDlg;
    main.m_pTbDlg->m_nToolbarState = 1;
    Registered<Toolbar> toolbar;
    main.m_nCurrentToolIcon = 154;
    main.ExecuteFunctionByName("EraserSet");
    EXPECT_EQ(146, main.m_nCurrentToolIcon);

    // What the command's timer runs.
    SetEraserSize({60, 60});
    Seen seen;
    std::vector<BOOL> enablesWhileOpen;
    {
        OwnWindowDriver driver(DIALOG_WINDOW_CLASS, kStateWaitMs, [&](HWND h) {
            seen.found = true;
            char title[64] = "";
            ::GetWindowTextA(h, title, sizeof(title));
            seen.title = title;
            enablesWhileOpen = toolbar.enables;
            Click(h, IDC_ERASER_SIZE_20);
            PressButton(h, IDOK);
        });
        main.OpenToolSettingDialog(0);
    }
    ASSERT_TRUE(seen.found);
    EXPECT_EQ("消しゴムの設定", seen.title);
    EXPECT_EQ(std::vector<BOOL>{FALSE}, enablesWhileOpen);
    EXPECT_EQ((std::vector<BOOL>{FALSE, TRUE}), toolbar.enables);
    EXPECT_EQ(20, GetEraserSize().width);
    EXPECT_EQ(20, FileInt("Eraser", "SizeH"));
}

// The colour dialog of the current figure kind: the kind's (or, for a path
// shape, the shape's) remembered values and keys take the choice.
TEST_F(ToolDialogsTest, FigureAttributesAreRememberedPerKind)
{
    // The main dialog runs its dialogs through the program's prompts.
    Registered<CDialogPrompts> prompts;
    struct Case
    {
        const char* what;
        int type, shape;
        const char* prefix; // NULL: no kind row, nothing stored
        int colorSlot;
        const char* backKey;
        int fillColor, fill; // the current fill values after OK
    };
    const int path = 0x38FF;
    const Case cases[] = {
        {"line", 0x01FF, 0, "Line", SLOT_FIGURE_KINDS + 15, NULL, 0x111111, 1},
        {"filled rectangle", 0x26FF, 0, "RectangleFill", SLOT_FIGURE_KINDS + 9, NULL, 0x111111, 1},
        {"ellipse path", path, 0x04FF, "Ellips", SLOT_FIGURE_KINDS + 0, NULL, 0x111111, 0},
        {"filled right train", path, 0xE1FF, "TrainRightFill", SLOT_FIGURE_KINDS + 36, "TrainRightFillBackColor",
         0x00FF00, 1},
        {"filled left right triangle", path, 0xE7FF, "TriRigLfill", SLOT_FIGURE_KINDS + 58, "TriRigLfillBackColor",
         0x00FF00, 1},
        {"a kind without a row", 0x1234, 0, NULL, 0, NULL, 0x111111, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        gnSettingSlots[SLOT_FIGURE_TYPE] = c.type;
        gnSettingSlots[SLOT_FIGURE_SHAPE_ID] = c.shape;
        gnSettingSlots[SLOT_FIGURE_COLOR] = 0x0000FF;
        gnSettingSlots[SLOT_FIGURE_SIZE] = 2;
        gnSettingSlots[SLOT_FIGURE_MAKER] = 0;
        gnSettingSlots[SLOT_FIGURE_FILL_COLOR] = 0x111111;
        gnSettingSlots[SLOT_FIGURE_FILL] = 1;
        const std::string before = SettingsBytes();
        CVextrumDlg main;
        Seen seen;
        {
            OwnWindowDriver driver(DIALOG_WINDOW_CLASS, kStateWaitMs, [&](HWND h) {
                seen.found = true;
                LookAtButtons(h, kColorButtons, seen);
                Click(h, IDC_FIGURE_GREEN);
                Click(h, 1067);
                Click(h, IDC_FIGURE_FLUORESCENT);
                PressButton(h, IDOK);
            });
            EXPECT_TRUE(main.EditFigureAttributes());
        }
        ASSERT_TRUE(seen.found);
        EXPECT_EQ(IDC_FIGURE_RED, seen.CheckedOf(kColorButtons));
        EXPECT_EQ(c.fillColor, gnSettingSlots[SLOT_FIGURE_FILL_COLOR]);
        EXPECT_EQ(c.fill, gnSettingSlots[SLOT_FIGURE_FILL]);
        if (c.prefix == NULL)
        {
            EXPECT_EQ(before, SettingsBytes());
            EXPECT_EQ(0x0000FF, gnSettingSlots[SLOT_FIGURE_COLOR]);
            continue;
        }
        EXPECT_EQ(0x00FF00, gnSettingSlots[SLOT_FIGURE_COLOR]);
        EXPECT_EQ(15, gnSettingSlots[SLOT_FIGURE_SIZE]);
        EXPECT_EQ(1, gnSettingSlots[SLOT_FIGURE_MAKER]);
        EXPECT_EQ(0x00FF00, gnSettingSlots[c.colorSlot]);
        const std::string prefix = c.prefix;
        EXPECT_EQ(0x00FF00, FileInt("Figure", (prefix + "Color").c_str()));
        EXPECT_EQ(15, FileInt("Figure", (prefix + "Size").c_str()));
        EXPECT_EQ(1, FileInt("Figure", (prefix + "Maker").c_str()));
        if (c.backKey != NULL)
        {
            EXPECT_EQ(0x00FF00, FileInt("Figure", c.backKey));
        }
    }

    // Cancel stores nothing.
    gnSettingSlots[SLOT_FIGURE_TYPE] = 0x01FF;
    const std::string before = SettingsBytes();
    CVextrumDlg main;
    {
        OwnWindowDriver driver(DIALOG_WINDOW_CLASS, kStateWaitMs, [&](HWND h) {
            Click(h, IDC_FIGURE_BLUE);
            PressButton(h, IDCANCEL);
        });
        EXPECT_FALSE(main.EditFigureAttributes());
    }
    EXPECT_EQ(before, SettingsBytes());
    EXPECT_EQ(0x00FF00, gnSettingSlots[SLOT_FIGURE_KINDS + 15]);
}

TEST(FigureKindIconTest, TagsGiveTheirKindIconsAndOneBasedBecomesZeroBased)
{
    const std::pair<int, int> icons[] = {{0x04FF, 189}, {0x25FF, 195}, {0x06FF, 190}, {0x26FF, 194},
                                         {0x01FF, 186}, {0x27FF, 303}, {0x28FF, 191}, {0x2BFF, 192},
                                         {0x2AFF, 321}, {0x29FF, 189}, {0, 189},      {0x38FF, 189}};
    for (const auto& [tag, icon] : icons)
        EXPECT_EQ(icon, GetFigureKindIconId(tag)) << std::hex << tag;
    const std::pair<int, int> indexes[] = {{0, 0}, {1, 0}, {2, 1}, {5, 4}, {-7, 0}};
    for (const auto& [n, index] : indexes)
        EXPECT_EQ(index, ToZeroBasedIndex(n)) << n;
}

} // namespace
