// The tool bar window built from fixture files: where its controls go, what
// its button-state API answers, what its buttons do under the mouse and how
// they draw.
#include "TbDlg.h"

#include "GlobalState.h"
#include "HeldValues.h"
#include "MessagePump.h"
#include "RoleFakes.h"
#include "ShapeCatalog.h"
#include "StaticBtn.h"
#include "TempFolder.h"
#include "ToolbarArea.h"
#include "ToolbarFileFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace {

// The keywords the tool bar ran.
struct TbRunLog : NullMainController
{
    std::vector<std::string> ran;
    void ExecuteFunctionByName(const char* keyword) override { ran.push_back(keyword); }
};

const char* const kTbFixture = "TransBoard for Toolbar\n"
                               "Pen1\n"
                               "Pen2\n"
                               "Eraser\n"
                               "WhiteBoard,W,30,白板の説明\n"
                               "TransBoard,H,30\n"
                               "Bevelline\n"
                               "Undo,N,34,,戻す,B\n"
                               "PageNumber\n"
                               "Pen3\n"
                               "Mode31\n"
                               "-31\n"
                               "Select\n"
                               "WhiteBoard for Toolbar\n"
                               "Undo\n"
                               "Select\n";

class TbDlgTest : public ToolbarFileFixture
{
protected:
    void SetUp() override
    {
        ToolbarFileFixture::SetUp();
        held_.Hold(gToolbarSettings, ToolbarSettings());
        gToolbarSettings.PosX = 100;
        gToolbarSettings.PosY = 100;
        SetBoardMode(TransBoard);
    }
    void TearDown() override
    {
        delete bar_;
        bar_ = nullptr;
        held_.PutBack();
        gbToolbarEnabled = 1;
        ToolbarFileFixture::TearDown();
    }

    // The tool bar on the fixture's transparent-board section.
    CTbDlg& Make(const char* text = kTbFixture)
    {
        const CString path = Fixture("Bar.dat", text);
        bar_ = new CTbDlg();
        EXPECT_TRUE(bar_->CreateToolbar(nullptr, false, true, path));
        bar_->LayoutButtons(0, -1, -1, 0, TransBoard, 0);
        return *bar_;
    }

    static RECT ChildRect(CWnd* child)
    {
        RECT r;
        ::GetWindowRect(child->GetSafeHwnd(), &r);
        ::MapWindowPoints(NULL, ::GetParent(child->GetSafeHwnd()), reinterpret_cast<POINT*>(&r), 2);
        return r;
    }
    static std::string TextOf(CWnd* w)
    {
        char text[200] = "";
        ::GetWindowTextA(w->GetSafeHwnd(), text, sizeof text);
        return text;
    }

    static void PumpUntil(const std::function<bool()>& done, DWORD ms = 60000) { PumpMessagesUntil(done, ms); }

    CTbDlg* bar_ = nullptr;
    HeldValues held_;
};

void ExpectTbRect(const RECT& r, int left, int top, int right, int bottom)
{
    EXPECT_EQ(left, r.left);
    EXPECT_EQ(top, r.top);
    EXPECT_EQ(right, r.right);
    EXPECT_EQ(bottom, r.bottom);
}

} // namespace

TEST_F(TbDlgTest, LaysTheSectionOutOnItsControls)
{
    CTbDlg& bar = Make();
    ASSERT_NE(nullptr, bar.GetSafeHwnd());
    EXPECT_TRUE(::IsWindowVisible(bar.GetSafeHwnd()));

    // Pens and the eraser pair up; the wide whiteboard button takes a row of
    // its own and the hidden transparent-board button its place.
    CPenSelBtn* pen1 = bar.m_apToolBtn[0];
    EXPECT_EQ(CString("Pen1"), pen1->GetName());
    ExpectTbRect(ChildRect(pen1), 2, 2, 40, 36);
    ExpectTbRect(ChildRect(bar.m_apToolBtn[1]), 40, 2, 78, 36);
    ExpectTbRect(ChildRect(bar.m_apToolBtn[2]), 2, 36, 40, 70);
    CNomalBtn* white = bar.m_apCmdBtn[0];
    CNomalBtn* trans = bar.m_apCmdBtn[1];
    EXPECT_EQ(CString("WhiteBoard"), white->GetName());
    ExpectTbRect(ChildRect(white), 2, 70, 78, 100);
    EXPECT_EQ("白板の説明", TextOf(white));
    ExpectTbRect(ChildRect(trans), 2, 70, 78, 100);
    EXPECT_TRUE(::IsWindowVisible(white->GetSafeHwnd()));
    EXPECT_FALSE(::IsWindowVisible(trans->GetSafeHwnd()));
    // The separator, then Undo with its caption below the icon.
    EXPECT_TRUE(::IsWindowVisible(bar.m_pSeparators[0].GetSafeHwnd()));
    EXPECT_FALSE(::IsWindowVisible(bar.m_pSeparators[1].GetSafeHwnd()));
    EXPECT_EQ(3, bar.m_apCmdBtn[2]->m_nCaptionPos);
    EXPECT_EQ(CString("戻す"), bar.m_apCmdBtn[2]->m_strCaption);
    // The page label sits beside Undo; the unused buttons are hidden and
    // nameless; the extension bar's Select is not shown on the main bar.
    EXPECT_TRUE(::IsWindowVisible(bar.m_lblPage.GetSafeHwnd()));
    EXPECT_EQ(40, ChildRect(&bar.m_lblPage).left);
    CString page;
    page.Format("%d/%d", GetShownPageNumber(), GetPageCount());
    EXPECT_EQ(std::string(page), TextOf(&bar.m_lblPage));
    EXPECT_FALSE(bar.HasButton("Select"));
    EXPECT_TRUE(bar.m_apCmdBtn[5]->GetName().IsEmpty());
    EXPECT_FALSE(::IsWindowVisible(bar.m_apCmdBtn[5]->GetSafeHwnd()));

    // The window's size from the frame metrics around the laid-out area.
    const ToolbarLayout layout = bar.ComputeLayout();
    const ToolbarFrameMetrics m = GetToolbarFrameMetrics();
    RECT window;
    ::GetWindowRect(bar.GetSafeHwnd(), &window);
    EXPECT_EQ(2 * m.frameX + layout.largestEdge + 2, window.right - window.left);
    EXPECT_EQ(m.caption + 2 * m.frameX + layout.endY + 2, window.bottom - window.top);

    // The first pen is pressed and remembered.
    EXPECT_EQ(CString("Pen1"), bar.GetPressedButtonName());
    EXPECT_EQ(0, bar.m_anPenButton[1]);
    EXPECT_EQ(1, bar.GetRememberedPenButton());
}

TEST_F(TbDlgTest, SectionsGroupsAndSizeSettingsRelayTheBar)
{
    CTbDlg& bar = Make();
    // The extension group shows Select; a group nobody has falls back to 1.
    bar.SetModeGroup(31);
    bar.LayoutButtons(0, -1, -1, 0, -1, 0);
    EXPECT_TRUE(bar.HasLatchingButton("Select"));
    bar.SetModeGroup(7);
    bar.LayoutButtons(0, -1, -1, 0, -1, 0);
    EXPECT_EQ(1, bar.m_nModeGroup);
    EXPECT_FALSE(bar.HasLatchingButton("Select"));

    // The whiteboard's section.
    bar.LayoutButtons(0, -1, -1, 0, WhiteBoard, 0);
    EXPECT_TRUE(bar.HasButton("Undo"));
    EXPECT_FALSE(bar.HasButton("Pen1"));
    EXPECT_FALSE(::IsWindowVisible(bar.m_lblPage.GetSafeHwnd()));
    EXPECT_FALSE(::IsWindowVisible(bar.m_pSeparators[0].GetSafeHwnd()));

    // Horizontal and mini: rotated captions, "n" page label, halved sizes.
    bar.LayoutButtons(0, -1, -1, 0, TransBoard, 0);
    gToolbarSettings.Vertical = 0;
    bar.SetMiniLayout(1);
    EXPECT_TRUE(bar.m_apToolBtn[0]->m_bRotated);
    EXPECT_EQ(16, bar.m_apToolBtn[0]->m_cxIcon);
    ExpectTbRect(ChildRect(bar.m_apToolBtn[0]), 2, 2, 21, 21);
    bar.ShowPageNumber(3);
    EXPECT_EQ("3", TextOf(&bar.m_lblPage));
}

TEST_F(TbDlgTest, ShapePresetButtonsShowTheirShapesNameAndIcon)
{
    CTbDlg& bar = Make("TransBoard for Toolbar\nShape1\nShape2\nPen1\n");
    const ShapeCatalogRow* star = FindShapeByIndex(100);
    ASSERT_NE(nullptr, star);
    int* presets = &gnSettingSlots[SLOT_SHAPE_ID];
    HeldValues held;
    held.Hold(presets[0], 100);
    held.Hold(presets[1], 99); // no shape of the catalogue
    bar.UpdateShapeButtons();
    CPenSelBtn* first = bar.m_apToolBtn[bar.FindButtonIndex("Shape1")];
    CPenSelBtn* second = bar.m_apToolBtn[bar.FindButtonIndex("Shape2")];
    EXPECT_EQ(std::string(star->name), TextOf(first));
    EXPECT_EQ(star->iconId, first->m_nIconId);
    EXPECT_EQ("", TextOf(second));
    EXPECT_EQ(1106, second->m_nIconId);
}

TEST_F(TbDlgTest, ButtonStateAnswers)
{
    CTbDlg& bar = Make("TransBoard for Toolbar\nPen1\nSelect\nPen2\nSelect\nPen3\nUndo\n");
    EXPECT_EQ(-1, bar.PressButtonByName(""));
    EXPECT_EQ(-1, bar.PressButtonByName("NoSuchButton"));
    EXPECT_EQ(CString("Pen1"), bar.GetPressedButtonName());

    // Both Select buttons latch; the last one's index comes back.
    EXPECT_EQ(3, bar.PressButtonByName("Select"));
    EXPECT_TRUE(bar.m_apToolBtn[1]->m_bLatched);
    EXPECT_TRUE(bar.m_apToolBtn[3]->m_bLatched);
    EXPECT_FALSE(bar.m_apToolBtn[0]->m_bLatched);
    EXPECT_EQ(1, bar.GetPressedIndex());
    EXPECT_FALSE(bar.IsNotSelectOrMoveTool());

    EXPECT_EQ(0, bar.PressButtonByIndex(50));
    EXPECT_EQ(1, bar.GetPressedIndex());
    EXPECT_EQ(4, bar.PressButtonByIndex(4));
    EXPECT_TRUE(bar.IsPenButtonPressed());
    EXPECT_EQ(0, bar.PressButtonByIndex(-1));
    EXPECT_EQ(-1, bar.GetPressedIndex());
    EXPECT_EQ(CString(""), bar.GetPressedButtonName());

    EXPECT_EQ(CString("Pen3"), bar.GetNameOfNthPenButton(5));
    EXPECT_EQ(CString("Pen2"), bar.GetNameOfNthPenButton(2));
    EXPECT_EQ(1, bar.GetPenIndexOfNthPenButton(2));
    EXPECT_EQ(CString("Pen3"), bar.GetPenButtonNameByNumber(3));
    EXPECT_EQ(CString(""), bar.GetPenButtonNameByNumber(9));
    EXPECT_TRUE(bar.HasButton("Undo"));
    EXPECT_FALSE(bar.HasLatchingButton("Undo"));
    EXPECT_EQ(-1, bar.FindButtonIndex("Undo"));

    // Pressing a pen remembers it; a non-pen leaves the memory alone.
    bar.PressButtonByIndex(2);
    bar.SaveCurrentPenButton();
    bar.PressButtonByName("Select");
    bar.SaveCurrentPenButton();
    EXPECT_EQ(2, bar.m_anPenButton[1]);
    EXPECT_EQ(2, bar.GetRememberedPenButton());

    // The replay buttons stay usable when the others are disabled.
    bar.EnableButtons(FALSE);
    EXPECT_FALSE(::IsWindowEnabled(bar.m_apCmdBtn[0]->GetSafeHwnd()));
    EXPECT_FALSE(::IsWindowEnabled(bar.m_apToolBtn[0]->GetSafeHwnd()));
    bar.EnableAllButtons();
    EXPECT_TRUE(::IsWindowEnabled(bar.m_apToolBtn[0]->GetSafeHwnd()));

    // Show and hide only while the tool bar is enabled.
    gbToolbarEnabled = 0;
    bar.ShowButtonByName("Undo", SW_HIDE);
    EXPECT_TRUE(::IsWindowVisible(bar.m_apCmdBtn[0]->GetSafeHwnd()));
    gbToolbarEnabled = 1;
    bar.ShowButtonByName("Undo", SW_HIDE);
    EXPECT_FALSE(::IsWindowVisible(bar.m_apCmdBtn[0]->GetSafeHwnd()));
}

TEST_F(TbDlgTest, ButtonsRunAfterTheReleaseAndDragAfterHalfASecond)
{
    Registered<TbRunLog> controller;
    CTbDlg& bar = Make("TransBoard for Toolbar\nPen1\nEraser\nUndo\n");
    CPenSelBtn* eraser = bar.m_apToolBtn[1];
    CNomalBtn* undo = bar.m_apCmdBtn[0];
    const LPARAM inside = MAKELPARAM(5, 5);

    // A click: the eraser latches alone, then its function runs.
    eraser->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, inside);
    eraser->SendMessage(WM_LBUTTONUP, 0, inside);
    PumpUntil([&] { return !controller.ran.empty(); });
    ASSERT_EQ(std::vector<std::string>{"Eraser"}, controller.ran);
    EXPECT_EQ(CString("Eraser"), bar.GetPressedButtonName());

    // Released outside: nothing runs.
    controller.ran.clear();
    undo->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, inside);
    undo->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(-20, 5));
    PumpUntil([] { return false; }, 100);
    EXPECT_TRUE(controller.ran.empty());

    // Held longer than half a second and moved: the tool bar follows the
    // pointer and the release runs nothing.
    RECT before;
    ::GetWindowRect(bar.GetSafeHwnd(), &before);
    RECT button;
    ::GetWindowRect(undo->GetSafeHwnd(), &button);
    ::SetCursorPos(button.left + 5, button.top + 5);
    undo->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, inside);
    CNomalBtn::s_dwPressTick -= 600;
    ::SetCursorPos(button.left + 25, button.top + 15);
    undo->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(25, 15));
    undo->SendMessage(WM_LBUTTONUP, 0, inside);
    PumpUntil([] { return false; }, 100);
    RECT after;
    ::GetWindowRect(bar.GetSafeHwnd(), &after);
    EXPECT_EQ(before.left + 20, after.left);
    EXPECT_EQ(before.top + 10, after.top);
    EXPECT_TRUE(controller.ran.empty());

    // Within half a second a move only takes the hot look away.
    undo->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, inside);
    undo->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(6, 6));
    EXPECT_EQ(0, undo->m_bHot);
    undo->SendMessage(WM_LBUTTONUP, 0, inside);
    PumpUntil([&] { return !controller.ran.empty(); });
    EXPECT_EQ(std::vector<std::string>{"Undo"}, controller.ran);
    RECT still;
    ::GetWindowRect(bar.GetSafeHwnd(), &still);
    EXPECT_EQ(after.left, still.left);
}

namespace {

// Draws a button into a bitmap of its size and answers the pixels.
struct TbDrawn
{
    int w, h;
    std::vector<COLORREF> pixels;
    COLORREF At(int x, int y) const { return pixels[y * w + x]; }
};

TbDrawn DrawTbButton(CToolbarButton& button, int w, int h)
{
    TbDrawn drawn{w, h, {}};
    HDC screen = ::GetDC(NULL);
    HDC dc = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, w, h);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    DRAWITEMSTRUCT dis = {};
    dis.CtlType = ODT_BUTTON;
    dis.hDC = dc;
    dis.rcItem = {0, 0, w, h};
    button.DrawItem(&dis);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            drawn.pixels.push_back(::GetPixel(dc, x, y));
    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    ::ReleaseDC(NULL, screen);
    return drawn;
}

int TbCountNot(const TbDrawn& drawn, COLORREF colour)
{
    int n = 0;
    for (COLORREF c : drawn.pixels)
        n += c != colour;
    return n;
}

} // namespace

TEST(ToolbarButtonDrawing, SmallCaptionsAreNotDrawnAndBordersStepOut)
{
    const COLORREF face = RGB(200, 220, 240);
    CNomalBtn button(0);
    button.SetFaceColour(face, TRUE, TRUE);
    button.SetCaption("ABC");
    button.SetTextColour(RGB(0, 0, 0));

    // 14 pixels high: half of it is too small a point size; 60 high is not.
    const TbDrawn small = DrawTbButton(button, 60, 14);
    const TbDrawn tall = DrawTbButton(button, 60, 60);
    // The flat idle edge is drawn in the face colour: only text differs.
    EXPECT_EQ(0, TbCountNot(small, face));
    EXPECT_GT(TbCountNot(tall, face), 10);

    // Borders at insets 0, 1, 3: the pixels between them keep the face.
    button.SetCaption("");
    button.SetBorderWidth(3);
    button.SetBorderColour(RGB(255, 0, 0));
    const TbDrawn bordered = DrawTbButton(button, 40, 40);
    const int y = 20;
    EXPECT_EQ(RGB(255, 0, 0), bordered.At(0, y));
    EXPECT_EQ(RGB(255, 0, 0), bordered.At(1, y));
    EXPECT_EQ(face, bordered.At(2, y));
    EXPECT_EQ(RGB(255, 0, 0), bordered.At(3, y));
    EXPECT_EQ(face, bordered.At(4, y));
    EXPECT_EQ(RGB(255, 0, 0), bordered.At(39, y));
    EXPECT_EQ(RGB(255, 0, 0), bordered.At(36, y));
    EXPECT_EQ(face, bordered.At(37, y));
}

TEST(ToolbarButtonColours, CommandFaceIsTheButtonFaceLessTheColour)
{
    const COLORREF system = ::GetSysColor(COLOR_BTNFACE);
    CNomalBtn command(0);
    command.SetFaceColour(RGB(10, 20, 255), TRUE, FALSE);
    EXPECT_EQ(RGB(std::max(0, GetRValue(system) - 10), std::max(0, GetGValue(system) - 20), 0), command.m_crFaceIdle);
    command.SetFaceColour(RGB(10, 20, 255), FALSE, FALSE);
    EXPECT_EQ(system, command.m_crFaceIdle);

    CPenSelBtn tool(0);
    EXPECT_EQ(::GetSysColor(COLOR_BTNHIGHLIGHT), tool.m_crFaceDown);
    tool.SetFaceColour(RGB(1, 2, 3), TRUE, FALSE);
    EXPECT_EQ(RGB(1, 2, 3), tool.m_crFaceDown);
    EXPECT_EQ(RGB(1, 2, 3), tool.m_crFaceIdle);

    // Caption places by letter, case-blind.
    const struct
    {
        int letter, position;
    } places[] = {{'b', 3}, {'R', 2}, {'t', 1}, {'x', 0}, {0, 0}};
    for (const auto& c : places)
    {
        tool.SetCaptionPosition(c.letter);
        EXPECT_EQ(c.position, tool.m_nCaptionPos) << c.letter;
    }
}

TEST(ToolbarPlacement, ClampKeepsTheBarOnTheVirtualScreen)
{
    // A screen left of the primary one: negative places are kept.
    EXPECT_EQ(-1200, ClampToolbarCoordinate(-1200, 80, -1280, 1280));
    EXPECT_EQ(-1280, ClampToolbarCoordinate(-2000, 80, -1280, 1280));
    EXPECT_EQ(1200, ClampToolbarCoordinate(1250, 80, -1280, 1280));
    EXPECT_EQ(0, ClampToolbarCoordinate(-5, 80, 0, 1024));
}
