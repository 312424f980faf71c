// The shape picker run through the main dialog's real seam and driven by
// control id from a second thread (enabling per kind, the preview's pixels,
// the block handed back), and the shape property dialog on the current
// figure settings.
#include "BoardStateGuard.h"
#include "FigureRecord.h"
#include "FigureRecords.h"
#include "GlobalState.h"
#include "DialogPrompts.h"
#include "HeldValues.h"
#include "PageDataManager.h"
#include "PageDrawing.h"
#include "DrivenDialog.h"
#include "OwnWindowDriver.h"
#include "PageOneBoard.h"
#include "ShapeDialogIds.h"
#include "ShapeDlg.h"
#include "ShapePropDlg.h"
#include "SharedSettings.h"
#include "UndoHistory.h"
#include "VextrumDlg.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

INT_PTR RunPicker(ShapeBlock& block, const std::function<void(HWND)>& act)
{
    return RunDialogDriven([&] { return CDialogPrompts().RunShapeDialog(block); }, act);
}

bool Enabled(HWND dialog, int id)
{
    return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != FALSE;
}

void Click(HWND dialog, int id)
{
    ::SendMessageA(::GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

void Choose(HWND dialog, int id, int item)
{
    ::SendDlgItemMessageA(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
    ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

// Pixels near the colour (channel differences summed below tolerance) in a
// window's client area as painted now, up to `rightGap` short of its right edge.
int PixelsNear(HWND window, COLORREF colour, int tolerance, int rightGap = 0, COLORREF* centre = nullptr)
{
    ::RedrawWindow(window, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    RECT rc;
    ::GetClientRect(window, &rc);
    HDC dc = ::GetDC(window);
    int n = 0;
    for (int y = 0; y < rc.bottom; ++y)
        for (int x = 0; x < rc.right - rightGap; ++x)
        {
            const COLORREF c = ::GetPixel(dc, x, y);
            n += std::abs(GetRValue(c) - GetRValue(colour)) + std::abs(GetGValue(c) - GetGValue(colour)) +
                             std::abs(GetBValue(c) - GetBValue(colour)) <
                         tolerance
                     ? 1
                     : 0;
        }
    if (centre != nullptr)
        *centre = ::GetPixel(dc, rc.right / 2, rc.bottom / 2);
    ::ReleaseDC(window, dc);
    return n;
}

// The shape preview's pixels of the colour; anti-aliased edges count when near it.
int PreviewPixels(HWND dialog, COLORREF colour, COLORREF* centre = nullptr)
{
    return PixelsNear(::GetDlgItem(dialog, IDC_SHAPE_PREVIEW), colour, 90, 0, centre);
}

TEST(ShapePickerTest, KindsEnableTheirControlsThePreviewFollowsAndOkHandsBackTheBlock)
{
    const COLORREF red = RGB(255, 0, 0), green = RGB(0, 255, 0);
    ShapeBlock block = {0x38FF, 101, 0, 0, static_cast<int>(red), 0, 0, static_cast<int>(green), 0, 0, 0};
    bool ellipseChecked = false, shapeMode = false, lineMode = false, squareMode = false;
    int widthShown = -1, redOutline = 0, greenBefore = 0, greenFilled = 0;
    COLORREF opaque = 0, seeThrough = 0;
    const INT_PTR ok = RunPicker(block, [&](HWND dialog) {
        ellipseChecked = ::IsDlgButtonChecked(dialog, 3005) == BST_CHECKED;
        widthShown = static_cast<int>(::SendDlgItemMessageA(dialog, IDC_SHAPE_WIDTH, CB_GETCURSEL, 0, 0));
        shapeMode = !Enabled(dialog, IDC_SHAPE_START_CAP) && Enabled(dialog, IDC_SHAPE_PATTERN);
        redOutline = PreviewPixels(dialog, red);
        greenBefore = PreviewPixels(dialog, green);

        Click(dialog, 3001); // a straight line
        lineMode = Enabled(dialog, IDC_SHAPE_START_CAP) && Enabled(dialog, IDC_SHAPE_END_CAP) &&
                   !Enabled(dialog, IDC_SHAPE_LINE_TYPE) && !Enabled(dialog, IDC_SHAPE_FILL_COLOR) &&
                   !Enabled(dialog, IDC_SHAPE_PATTERN) && !Enabled(dialog, IDC_SHAPE_HATCH_COLOR) &&
                   !Enabled(dialog, IDC_SHAPE_TRANS_SLIDER) && !Enabled(dialog, IDC_SHAPE_TRANS_EDIT);
        Click(dialog, 3004); // the rectangle
        squareMode = !Enabled(dialog, IDC_SHAPE_START_CAP) && Enabled(dialog, IDC_SHAPE_LINE_TYPE) &&
                     Enabled(dialog, IDC_SHAPE_TRANS_EDIT);

        Choose(dialog, IDC_SHAPE_PATTERN, 1); // solid fill
        Choose(dialog, IDC_SHAPE_WIDTH, 4);   // width 5
        greenFilled = PreviewPixels(dialog, green, &opaque);
        ::SendMessageA(dialog, WM_USER, IDC_SHAPE_TRANS_SLIDER, 50);
        PreviewPixels(dialog, green, &seeThrough);
        ::SetDlgItemTextA(dialog, IDC_SHAPE_TRANS_EDIT, "50");
        PressButton(dialog, IDOK);
    });
    EXPECT_EQ(IDOK, ok);
    EXPECT_TRUE(ellipseChecked);
    EXPECT_EQ(0, widthShown) << "width 0 shows the first width";
    EXPECT_TRUE(shapeMode);
    EXPECT_TRUE(lineMode);
    EXPECT_TRUE(squareMode);
    EXPECT_GT(redOutline, 20) << "the ellipse's outline";
    EXPECT_EQ(0, greenBefore) << "no fill without a pattern";
    EXPECT_GT(greenFilled, 200) << "the solid fill";
    EXPECT_EQ(green, opaque);
    EXPECT_NE(green, seeThrough) << "half transparent over white";
    EXPECT_EQ(255, GetGValue(seeThrough));
    EXPECT_GT(GetRValue(seeThrough), 100);
    const ShapeBlock expected = {0x38FF, 100, 0, 5, static_cast<int>(red), 0, 0, static_cast<int>(green), 1, 0, 50};
    EXPECT_EQ(std::vector<int>(std::begin(expected), std::end(expected)),
              std::vector<int>(std::begin(block), std::end(block)));
}

// The code texts a line-style combo hands its drawing, item by item ("" where
// an item carries none).
std::string ComboCodes(HWND dialog, int id)
{
    std::string codes;
    const int count = static_cast<int>(::SendDlgItemMessageA(dialog, id, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i)
    {
        const LRESULT data = ::SendDlgItemMessageA(dialog, id, CB_GETITEMDATA, static_cast<WPARAM>(i), 0);
        codes +=
            (i > 0 ? " " : "") + std::string(data != 0 && data != CB_ERR ? reinterpret_cast<const char*>(data) : "");
    }
    return codes;
}

std::string CodeRange(int first, int count)
{
    std::string codes;
    for (int i = 0; i < count; ++i)
        codes += (i > 0 ? " " : "") + std::to_string(first + i);
    return codes;
}

// Pixels of the colour on a closed combo's face, left of its drop-down arrow.
int FacePixels(HWND dialog, int id, COLORREF colour)
{
    return PixelsNear(::GetDlgItem(dialog, id), colour, 40, ::GetSystemMetrics(SM_CXVSCROLL));
}

TEST(ShapePickerTest, TheLineStyleListsShowTheirCodesAndSamples)
{
    // Width 6 shows the sixth width's grey line on the closed list.
    ShapeBlock block = {0x38FF, 101, 2, 6, 0, 3, 4, 0, 5, 0, 0};
    std::string lineTypes, widths, patterns, startCaps, endCaps;
    int greyOnWidth = 0, blackOnType = 0;
    RunPicker(block, [&](HWND dialog) {
        lineTypes = ComboCodes(dialog, IDC_SHAPE_LINE_TYPE);
        widths = ComboCodes(dialog, IDC_SHAPE_WIDTH);
        patterns = ComboCodes(dialog, IDC_SHAPE_PATTERN);
        startCaps = ComboCodes(dialog, IDC_SHAPE_START_CAP);
        endCaps = ComboCodes(dialog, IDC_SHAPE_END_CAP);
        greyOnWidth = FacePixels(dialog, IDC_SHAPE_WIDTH, RGB(0x8C, 0x8C, 0x8C));
        blackOnType = FacePixels(dialog, IDC_SHAPE_LINE_TYPE, RGB(0, 0, 0));
        PressButton(dialog, IDCANCEL);
    });
    EXPECT_EQ(CodeRange(0, 5), lineTypes);
    EXPECT_EQ(CodeRange(1, 17), widths);
    EXPECT_EQ(CodeRange(0, 55), patterns);
    EXPECT_EQ(CodeRange(0, 8), startCaps);
    EXPECT_EQ(CodeRange(0, 8), endCaps);
    EXPECT_GT(greyOnWidth, 30) << "the width's sample line";
    EXPECT_GT(blackOnType, 20) << "the dashed line and its code";
}

TEST(ShapePickerTest, CancelLeavesTheBlockAndAnUnknownShapeComesBackAsItWas)
{
    const ShapeBlock given = {0x38FF, 99, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    for (int button : {IDCANCEL, IDOK})
    {
        ShapeBlock block;
        std::copy(std::begin(given), std::end(given), block);
        bool noneChecked = true;
        bool starIs1083 = false;
        RunPicker(block, [&](HWND dialog) {
            for (int id = 3000; id <= 3046; ++id)
                noneChecked = noneChecked && ::IsDlgButtonChecked(dialog, id) != BST_CHECKED;
            starIs1083 = ::GetDlgItem(dialog, 1083) != NULL;
            if (button == IDCANCEL)
                Click(dialog, 1083);
            PressButton(dialog, button);
        });
        EXPECT_TRUE(noneChecked);
        EXPECT_TRUE(starIs1083);
        EXPECT_EQ(std::vector<int>(std::begin(given), std::end(given)),
                  std::vector<int>(std::begin(block), std::end(block)))
            << button;
    }
}

class ShapePropTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        held_.Hold(gpMainDlg, &main_);
        gnSettingSlots[SLOT_FIGURE_COLOR] = RGB(255, 0, 0);
        gnSettingSlots[SLOT_FIGURE_SIZE] = 4;
        gnSettingSlots[SLOT_FIGURE_FILL] = 0;
        gnSettingSlots[SLOT_FIGURE_FILL_COLOR] = RGB(1, 2, 3);
        main_.m_nFigureFillHatch = 0;
        main_.m_nFigureTrance = 0;
    }
    void TearDown() override { held_.PutBack(); }

    CVextrumDlg main_;
    HeldValues held_;
};

TEST_F(ShapePropTest, ControlsEditTheCurrentFigureSettingsWithTheirRules)
{
    CShapePropDlg dlg;
    ASSERT_NE(nullptr, dlg.m_hWnd);
    HWND h = dlg.m_hWnd;
    // A red line colour shows the first radio; an unlisted one the custom radio.
    EXPECT_EQ(BST_CHECKED, ::IsDlgButtonChecked(h, 1088));
    EXPECT_EQ(0, dlg.GetColorIndex());
    EXPECT_EQ(4, static_cast<int>(::SendDlgItemMessageA(h, IDC_SPROP_WIDTH, LB_GETCURSEL, 0, 0)));
    EXPECT_EQ(21, static_cast<int>(::SendDlgItemMessageA(h, IDC_SPROP_WIDTH, LB_GETCOUNT, 0, 0)));
    EXPECT_EQ(10, static_cast<int>(::SendDlgItemMessageA(h, IDC_SPROP_TRANS, CB_GETCOUNT, 0, 0)));
    EXPECT_EQ(CodeRange(0, 5), ComboCodes(h, IDC_SPROP_LINE_TYPE));
    EXPECT_EQ(CodeRange(0, 55), ComboCodes(h, IDC_SPROP_PATTERN));

    Click(h, 1090); // blue
    EXPECT_EQ(static_cast<int>(RGB(0, 0, 255)), gnSettingSlots[SLOT_FIGURE_COLOR]);
    ::SendDlgItemMessageA(h, IDC_SPROP_WIDTH, LB_SETCURSEL, 7, 0);
    ::SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_SPROP_WIDTH, LBN_SELCHANGE), 0);
    EXPECT_EQ(7, gnSettingSlots[SLOT_FIGURE_SIZE]);
    EXPECT_EQ(7, CShapePropDlg::CurrentLineWidth());
    Choose(h, IDC_SPROP_TRANS, 3);
    EXPECT_EQ(30, main_.m_nFigureTrance);

    // "単色塗りつぶし" fills with the line colour and disables the pattern controls.
    Click(h, IDC_SPROP_FILL);
    EXPECT_EQ(1, gnSettingSlots[SLOT_FIGURE_FILL]);
    EXPECT_EQ(static_cast<int>(RGB(0, 0, 255)), gnSettingSlots[SLOT_FIGURE_FILL_COLOR]);
    EXPECT_FALSE(Enabled(h, IDC_SPROP_PATTERN));
    EXPECT_FALSE(Enabled(h, IDC_SPROP_FILL_COLOR));
    // "線のみ" clears it and draws no pattern.
    Choose(h, IDC_SPROP_PATTERN, 5);
    EXPECT_EQ(5, main_.m_nFigureFillHatch);
    Click(h, IDC_SPROP_LINE_ONLY);
    EXPECT_EQ(BST_UNCHECKED, ::IsDlgButtonChecked(h, IDC_SPROP_FILL));
    EXPECT_EQ(0, gnSettingSlots[SLOT_FIGURE_FILL]);
    EXPECT_EQ(0, main_.m_nFigureFillHatch);
    EXPECT_TRUE(Enabled(h, IDC_SPROP_PATTERN));

    // A fill colour chosen while nothing is filled switches to the first
    // pattern; the default entry switches back to no fill.
    Choose(h, IDC_SPROP_PATTERN, 0);
    ::SendMessageA(h, WM_COLOUR_CLOSEUP, RGB(9, 9, 9), IDC_SPROP_FILL_COLOR);
    EXPECT_EQ(1, static_cast<int>(::SendDlgItemMessageA(h, IDC_SPROP_PATTERN, CB_GETCURSEL, 0, 0)));
    EXPECT_EQ(1, main_.m_nFigureFillHatch);
    ::SendMessageA(h, WM_COLOUR_NO_FILL, 0, IDC_SPROP_FILL_COLOR);
    EXPECT_EQ(0, static_cast<int>(::SendDlgItemMessageA(h, IDC_SPROP_PATTERN, CB_GETCURSEL, 0, 0)));
    EXPECT_EQ(0, main_.m_nFigureFillHatch);

    gnSettingSlots[SLOT_FIGURE_COLOR] = RGB(1, 2, 3);
    dlg.LoadValues(false);
    EXPECT_EQ(SHAPE_COLOR_CUSTOM, dlg.GetColorIndex());
    EXPECT_EQ(BST_CHECKED, ::IsDlgButtonChecked(h, IDC_SPROP_CUSTOM));
}

TEST_F(ShapePropTest, SavedValuesComeBackExactly)
{
    CShapePropDlg dlg;
    gnSettingSlots[SLOT_FIGURE_SIZE] = 9;
    gnSettingSlots[SLOT_FIGURE_FILL_COLOR] = RGB(7, 8, 9);
    main_.m_nFigureTrance = 40;
    main_.m_nFigureStartCap = 3;
    dlg.LoadValues(false);
    dlg.SaveOrRestoreValues(true);
    const ShapeSettingsValues saved = dlg.GetValues();
    gnSettingSlots[SLOT_FIGURE_SIZE] = 1;
    main_.m_nFigureTrance = 0;
    main_.m_nFigureStartCap = 0;
    dlg.LoadValues(false);
    dlg.SaveOrRestoreValues(false);
    const ShapeSettingsValues back = dlg.GetValues();
    EXPECT_EQ(saved.width, back.width);
    EXPECT_EQ(saved.fillColour, back.fillColour);
    EXPECT_EQ(saved.transparency, back.transparency);
    EXPECT_EQ(saved.startCap, back.startCap);
    EXPECT_EQ(9, static_cast<int>(::SendDlgItemMessageA(dlg.m_hWnd, IDC_SPROP_WIDTH, LB_GETCURSEL, 0, 0)));
    EXPECT_EQ(4, static_cast<int>(::SendDlgItemMessageA(dlg.m_hWnd, IDC_SPROP_TRANS, CB_GETCURSEL, 0, 0)));
}

} // namespace

// The dialog following a picked figure of the board's page 1.
class ShapePropFollowTest : public ShapePropTest
{
protected:
    void SetUp() override
    {
        ShapePropTest::SetUp();
        page_.Open();
    }
    void TearDown() override
    {
        page_.Close();
        ShapePropTest::TearDown();
    }
    int AddLine(COLORREF colour, int width)
    {
        PageRecord line = LineRecord(DbsCIDLine, 10, 20, 200, 120, width, R2_COPYPEN);
        line.SetU32(FIG_COLOUR, colour);
        return page_.manager.m_pFigures->AddFigure(1, line, FigureApplyArgs{});
    }

    PageOneBoard page_;
};

TEST_F(ShapePropFollowTest, SeveralChangesOfOnePickAreOneUndoStep)
{
    const int n = AddLine(RGB(255, 0, 0), 3);
    ASSERT_GE(n, 0);
    page_.manager.m_pFigures->SelectFigure(1, n);
    CShapePropDlg dlg;
    HWND h = dlg.m_hWnd;
    dlg.ShowAt(0, 0, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    ASSERT_TRUE(dlg.FollowSelection());
    EXPECT_EQ(CShapePropDlg::FollowPicked, dlg.GetFollowState());
    EXPECT_EQ(BST_CHECKED, ::IsDlgButtonChecked(h, 1088)) << "a red line shows the red radio";
    EXPECT_EQ(3, static_cast<int>(::SendDlgItemMessageA(h, IDC_SPROP_WIDTH, LB_GETCURSEL, 0, 0)));

    Click(h, 1090); // blue
    ::SendDlgItemMessageA(h, IDC_SPROP_WIDTH, LB_SETCURSEL, 7, 0);
    ::SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_SPROP_WIDTH, LBN_SELCHANGE), 0);
    Choose(h, IDC_SPROP_TRANS, 2);
    EXPECT_EQ(CShapePropDlg::FollowChanged, dlg.GetFollowState());
    EXPECT_EQ(1, undoWriteIndex) << "one undo step for the pick";

    const int live = page_.manager.m_pFigures->FindSelected(1, 0);
    ASSERT_GE(live, 0);
    ASSERT_NE(n, live) << "the first change puts a changed copy in the figure's place";
    const PageRecord& r = page_.Figure(live)->GetRecord();
    EXPECT_EQ(RGB(0, 0, 255), r.GetU32(FIG_COLOUR));
    EXPECT_EQ(7, r.GetS16(FIG_LINE_WIDTH));
    EXPECT_EQ(20, r.GetS16(FIG_LINE_TRANSPARENCY));
    EXPECT_EQ(200, r.GetS16(FIG_LINE_X2)) << "the end points stay";
    EXPECT_FALSE(page_.Figure(n)->m_bExists);
    EXPECT_EQ(static_cast<int>(RGB(255, 0, 0)), gnSettingSlots[SLOT_FIGURE_COLOR]) << "the settings stay";

    UndoGroup();
    EXPECT_TRUE(page_.Figure(n)->m_bExists);
    EXPECT_FALSE(page_.Figure(live)->m_bExists);
    EXPECT_EQ(RGB(255, 0, 0), page_.Figure(n)->GetRecord().GetU32(FIG_COLOUR));
    EXPECT_EQ(3, page_.Figure(n)->GetRecord().GetS16(FIG_LINE_WIDTH));

    // A line of a colour not in the table shows the custom radio; a lost pick
    // goes back to the settings at the next tick.
    page_.manager.m_pFigures->ClearSelectionFlags(1);
    const int other = AddLine(RGB(1, 2, 3), 2);
    page_.manager.m_pFigures->SelectFigure(1, other);
    ASSERT_TRUE(dlg.FollowSelection());
    EXPECT_EQ(SHAPE_COLOR_CUSTOM, dlg.GetColorIndex());
    page_.manager.m_pFigures->ClearSelectionFlags(1);
    ::SendMessageA(h, WM_TIMER, 1, 0);
    EXPECT_EQ(CShapePropDlg::FollowNone, dlg.GetFollowState());
    EXPECT_EQ(0, dlg.GetColorIndex());
}
