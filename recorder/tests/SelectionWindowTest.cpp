// The selection window and the blinking outline, driven with real mouse and
// key input on the display: what their owner receives, the log and the pixels.
#include "CFlashingWnd.h"
#include "CMouseCaptureWnd.h"
#include "PickerTestSupport.h"
#include "RecorderTestSupport.h"
#include "Screenshot.h"

#include <gtest/gtest.h>

#include <memory>

using namespace pickers;

namespace {

const int kCancelKey = VK_F9;

class SelectionWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WriteIniInt("Main", "enable_log", 3);
        log.reset(new CRecorderLog);
        log->SetPath(logFile);
        options.reset(new RecorderOptions(6));
        options->hotKeys.key[2] = kCancelKey;
        picker.reset(new CMouseCaptureWnd(*options, *log));
        ASSERT_TRUE(picker->Create());
        screenWidth = GetSystemMetrics(SM_CXVIRTUALSCREEN);
        screenHeight = GetSystemMetrics(SM_CYVIRTUALSCREEN);
        ReadyToStart = 0;
    }
    void TearDown() override
    {
        picker.reset();
        Pump(20);
    }
    bool Shown() const { return IsWindowVisible(picker->GetSafeHwnd()) != FALSE; }
    std::string LogText() const { return TempFolder::ReadFile(logFile); }
    void ShowFixed(const RECT& frame)
    {
        picker->Show(owner.hWnd, 0, CMouseCaptureWnd::kFixedSize);
        picker->SetFrame(frame);
        Pump();
    }
    void MoveAndPump(int x, int y)
    {
        MouseTo(x, y);
        Pump();
    }

    KeptRecorderIni ini;
    TempFolder folder;
    CString logFile = folder.Path() + "\\picker.log";
    std::unique_ptr<CRecorderLog> log;
    std::unique_ptr<RecorderOptions> options;
    OwnerWindow owner;
    std::unique_ptr<CMouseCaptureWnd> picker;
    int screenWidth = 0;
    int screenHeight = 0;
};

RECT Rect(int l, int t, int r, int b)
{
    return RECT{l, t, r, b};
}

::testing::AssertionResult SameRect(const RECT& expected, const RECT& actual)
{
    if (EqualRect(&expected, &actual))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected (" << expected.left << ", " << expected.top << ", "
                                         << expected.right << ", " << expected.bottom << "), got (" << actual.left
                                         << ", " << actual.top << ", " << actual.right << ", " << actual.bottom << ")";
}

} // namespace

TEST_F(SelectionWindowTest, FixedFrameFollowsTheCursorAndStaysWholeOnTheScreen)
{
    const int w = screenWidth, h = screenHeight;
    ShowFixed(Rect(0, 0, 320, 240));
    struct Case
    {
        POINT cursor;
        RECT frame;
    };
    const Case cases[] = {
        {{w / 2, h / 2}, Rect(w / 2 - 160, h / 2 - 120, w / 2 + 160, h / 2 + 120)},
        {{w - 1, h / 2}, Rect(w - 320, h / 2 - 120, w, h / 2 + 120)},
        {{w / 2, h - 1}, Rect(w / 2 - 160, h - 240, w / 2 + 160, h)},
        {{3, h / 2}, Rect(0, h / 2 - 120, 320, h / 2 + 120)},
        {{w / 2, 2}, Rect(w / 2 - 160, 0, w / 2 + 160, 240)},
        {{w - 1, h - 1}, Rect(w - 320, h - 240, w, h)},
        {{1, 1}, Rect(0, 0, 320, 240)},
    };
    for (const Case& c : cases)
    {
        MoveAndPump(c.cursor.x, c.cursor.y);
        EXPECT_TRUE(SameRect(c.frame, picker->Frame())) << "cursor " << c.cursor.x << ", " << c.cursor.y;
    }
    // A frame larger than the screen becomes the screen.
    picker->SetFrame(Rect(-50, -50, w + 400, 100));
    EXPECT_TRUE(SameRect(Rect(0, 0, w, 150), picker->Frame()));
    picker->SetFrame(Rect(w - 100, h + 140, w + 220, h - 100));
    EXPECT_TRUE(SameRect(Rect(w - 320, h - 240, w, h), picker->Frame()));

    // A click chooses the frame as it is, exactly the size that was set.
    picker->SetFrame(Rect(0, 0, 320, 240));
    MoveAndPump(w / 2, h / 2);
    Buttons(MOUSEEVENTF_LEFTDOWN);
    Buttons(MOUSEEVENTF_LEFTUP);
    Pump();
    EXPECT_EQ(1, owner.recordStarts);
    EXPECT_TRUE(SameRect(Rect(w / 2 - 160, h / 2 - 120, w / 2 + 160, h / 2 + 120), picker->Selected()));
    EXPECT_FALSE(Shown());
}

TEST_F(SelectionWindowTest, DragInEachDirectionChoosesTheRectangleWithItsLastRowAndColumn)
{
    struct Case
    {
        POINT from, to;
        RECT chosen;
    };
    const Case cases[] = {
        {{500, 400}, {100, 100}, Rect(100, 100, 501, 401)},
        {{100, 100}, {300, 250}, Rect(100, 100, 301, 251)},
        {{300, 100}, {100, 250}, Rect(100, 100, 301, 251)},
        {{100, 250}, {300, 100}, Rect(100, 100, 301, 251)},
    };
    int starts = 0;
    for (const Case& c : cases)
    {
        picker->Show(owner.hWnd, 0, CMouseCaptureWnd::kDrag);
        Pump();
        ASSERT_TRUE(Shown());
        Drag(c.from, c.to, [] { Pump(); });
        Pump();
        EXPECT_EQ(++starts, owner.recordStarts) << c.from.x << ", " << c.from.y;
        EXPECT_TRUE(SameRect(c.chosen, picker->Selected())) << c.from.x << ", " << c.from.y;
        EXPECT_FALSE(Shown());
    }
    EXPECT_NE(std::string::npos, LogText().find("INFO - 選択された領域: 100, 100 401 x 301"));
    EXPECT_NE(std::string::npos, LogText().find("INFO - 選択された領域: 100, 100 201 x 151"));
    EXPECT_EQ(0, ReadyToStart) << "a chosen area leaves the start to the recorder";
}

TEST_F(SelectionWindowTest, ClickWithoutDragChoosesNothingAndHides)
{
    picker->Show(owner.hWnd, 0, CMouseCaptureWnd::kDrag);
    Pump();
    Drag({400, 300}, {400, 300}, [] { Pump(); });
    EXPECT_FALSE(Shown());
    EXPECT_EQ(0, owner.recordStarts);
    EXPECT_EQ(1, ReadyToStart) << "no start follows, so the record key is ready again";
    // A drag along one line has no area either.
    ReadyToStart = 0;
    picker->Show(owner.hWnd, 0, CMouseCaptureWnd::kDrag);
    Pump();
    Drag({400, 300}, {600, 300}, [] { Pump(); });
    EXPECT_EQ(0, owner.recordStarts);
    EXPECT_EQ(1, ReadyToStart);
    EXPECT_EQ(std::string::npos, LogText().find("選択された領域"));
}

TEST_F(SelectionWindowTest, RightClickAndTheCancelKeyHideAndMakeTheRecorderReady)
{
    struct Case
    {
        const char* name;
        int mode;
        bool key; // else right click
        bool cancels;
    };
    const Case cases[] = {
        {"right click, fixed", CMouseCaptureWnd::kFixedSize, false, true},
        {"cancel key, fixed", CMouseCaptureWnd::kFixedSize, true, true},
        {"cancel key, dragging", CMouseCaptureWnd::kDrag, true, true},
        {"right click, drag mode", CMouseCaptureWnd::kDrag, false, false},
    };
    int expectedStarts = 0;
    for (const Case& c : cases)
    {
        ReadyToStart = 0;
        picker->Show(owner.hWnd, 0, c.mode);
        if (c.mode == CMouseCaptureWnd::kFixedSize)
            picker->SetFrame(Rect(0, 0, 200, 150));
        Pump();
        MoveAndPump(300, 300);
        if (c.mode == CMouseCaptureWnd::kDrag)
        {
            Buttons(MOUSEEVENTF_LEFTDOWN);
            MoveAndPump(500, 450);
        }
        if (c.key)
            TypeKey(kCancelKey);
        else
        {
            Buttons(MOUSEEVENTF_RIGHTDOWN);
            Buttons(MOUSEEVENTF_RIGHTUP);
        }
        Pump(100);
        EXPECT_EQ(!c.cancels, Shown()) << c.name;
        EXPECT_EQ(c.cancels ? 1 : 0, ReadyToStart) << c.name;
        if (c.mode == CMouseCaptureWnd::kDrag)
        {
            // A button let go after a cancel starts nothing; without one
            // it ends the drag.
            Buttons(MOUSEEVENTF_LEFTUP);
            Pump();
            expectedStarts += c.cancels ? 0 : 1;
        }
        EXPECT_EQ(expectedStarts, owner.recordStarts) << c.name;
        picker->Show(owner.hWnd, 0, CMouseCaptureWnd::kDrag);
        TypeKey(kCancelKey);
        Pump();
    }
    // Other keys do nothing.
    picker->Show(owner.hWnd, 0, CMouseCaptureWnd::kDrag);
    Pump();
    TypeKey(VK_F8);
    Pump();
    EXPECT_TRUE(Shown());
}

TEST_F(SelectionWindowTest, FrameAndLabelAreDrawnByInversionAndErasedToTheScreenAsBefore)
{
    picker->Show(owner.hWnd, 0, CMouseCaptureWnd::kFixedSize);
    Pump(200);
    const RECT whole = Rect(0, 0, screenWidth, screenHeight);
    const ScreenPixels before = ScreenPixels::Read(whole);

    // The frame at (400, 300)-(720, 540): its label stands above it.
    picker->SetFrame(Rect(0, 0, 320, 240));
    MoveAndPump(560, 420);
    ASSERT_TRUE(SameRect(Rect(400, 300, 720, 540), picker->Frame()));
    const ScreenPixels drawn = ScreenPixels::Read(whole);
    for (int x = 400; x < 720; x++)
    {
        for (int y : {300, 302, 537, 539})
            ASSERT_NE(before.At(x, y), drawn.At(x, y)) << "band pixel " << x << ", " << y;
    }
    for (int x = 403; x < 717; x++)
        ASSERT_EQ(before.At(x, 310), drawn.At(x, 310)) << "inside the frame " << x;
    for (int y = 303; y < 537; y++)
    {
        for (int x : {400, 402, 717, 719})
            ASSERT_NE(before.At(x, y), drawn.At(x, y)) << "band pixel " << x << ", " << y;
    }
    ASSERT_EQ(before.At(399, 420), drawn.At(399, 420));
    ASSERT_EQ(before.At(720, 420), drawn.At(720, 420));

    HDC screen = GetDC(NULL);
    HGDIOBJ oldFont = SelectObject(screen, GetStockObject(SYSTEM_FONT));
    const CString text = CMouseCaptureWnd::LabelText(picker->Frame());
    SIZE size = {};
    GetTextExtentPoint32A(screen, text, text.GetLength(), &size);
    SelectObject(screen, oldFont);
    ReleaseDC(NULL, screen);
    EXPECT_STREQ("左 : 400  上 : 300  幅 : 320  高さ : 240", (LPCSTR)text);
    const POINT above = CMouseCaptureWnd::LabelPosition(picker->Frame(), size.cy);
    EXPECT_EQ(410, above.x);
    EXPECT_EQ(300 - size.cy - 5, above.y);
    EXPECT_EQ(0xFFFFFFu, drawn.At(above.x - 2, above.y + size.cy / 2)) << "the label's white box";
    // The mark stands inverted in the frame's bottom-left corner.
    bool markDrawn = false;
    for (int y = 540 - 42; y < 540 - 10; y++)
        for (int x = 410; x < 440; x++)
            markDrawn = markDrawn || before.At(x, y) != drawn.At(x, y);
    EXPECT_TRUE(markDrawn);

    // Moved to the top: the label goes below the frame, and the old frame
    // with its label and mark is erased to the screen as it was.
    MoveAndPump(560, 5);
    ASSERT_TRUE(SameRect(Rect(400, 0, 720, 240), picker->Frame()));
    const ScreenPixels moved = ScreenPixels::Read(whole);
    for (int y = 270; y < 545; y++)
        for (int x = 380; x < 1000; x++)
            ASSERT_EQ(before.At(x, y), moved.At(x, y)) << "erased " << x << ", " << y;
    const POINT below = CMouseCaptureWnd::LabelPosition(picker->Frame(), size.cy);
    EXPECT_EQ(245, below.y);
    EXPECT_EQ(0xFFFFFFu, moved.At(below.x - 2, below.y + size.cy / 2));

    // Cancelled, the window shows the screen as before it was drawn on.
    TypeKey(kCancelKey);
    Pump();
    picker->Show(owner.hWnd, 0, CMouseCaptureWnd::kFixedSize);
    Pump(100);
    const ScreenPixels after = ScreenPixels::Read(Rect(380, 0, 1000, 300));
    for (int y = 0; y < 300; y++)
        for (int x = 380; x < 1000; x++)
            ASSERT_EQ(before.At(x, y), after.At(x, y)) << "erased " << x << ", " << y;
    SaveScreenshot(std::string(folder.Path()) + "\\selection.bmp");
}

// The outline's corner marks and its drag.
class OutlineTest : public SelectionWindowTest
{
protected:
    std::unique_ptr<CFlashingWnd> Outline(const RECT& screenRect)
    {
        std::unique_ptr<CFlashingWnd> outline(new CFlashingWnd(*options, owner.hWnd));
        EXPECT_TRUE(outline->Create("録画中"));
        outline->SetRect(screenRect);
        ShowWindow(outline->GetSafeHwnd(), SW_SHOWNOACTIVATE);
        Pump(100);
        outline->Paint(kGreen);
        Pump(50);
        return outline;
    }
    // Whether each point shows the colour.
    static void ExpectColour(const ScreenPixels& shot, COLORREF colour, const std::vector<POINT>& points, bool shows)
    {
        for (const POINT& p : points)
            EXPECT_EQ(shows, shot.At(p.x, p.y) == Rgb(colour)) << p.x << ", " << p.y;
    }
    static std::vector<POINT> CornerPoints(const RECT& r)
    {
        return {{r.left - 8, r.top - 8},    {r.left - 1, r.top + 15},    {r.left + 15, r.top - 1},
                {r.right + 7, r.top - 8},   {r.right - 12, r.top - 1},   {r.right, r.top + 15},
                {r.left - 8, r.bottom + 7}, {r.left - 1, r.bottom - 12}, {r.right + 7, r.bottom + 7},
                {r.right - 12, r.bottom},   {r.right, r.bottom - 12}};
    }
    static std::vector<POINT> GapPoints(const RECT& r)
    {
        const int mx = (r.left + r.right) / 2, my = (r.top + r.bottom) / 2;
        return {{mx, r.top - 4},
                {mx, r.bottom + 4},
                {r.left - 4, my},
                {r.right + 4, my},
                {r.left, r.top},
                {r.left + 1, r.top + 1},
                {mx, my},
                {r.right - 1, r.bottom - 1},
                {r.left - 9, r.top - 9},
                {r.left + 24, r.top - 4},
                {r.left - 4, r.top + 24}};
    }

    const COLORREF kGreen = RGB(0, 255, 80);
};

TEST_F(OutlineTest, ShowsOnlyFourCornerMarksOutsideTheRectangleInThePaintedColour)
{
    const RECT marked = Rect(300, 200, 700, 500);
    auto outline = Outline(marked);
    EXPECT_TRUE(SameRect(marked, outline->Rect()));
    const ScreenPixels shot = ScreenPixels::Read(Rect(0, 0, screenWidth, screenHeight));
    ExpectColour(shot, kGreen, CornerPoints(marked), true);
    ExpectColour(shot, kGreen, GapPoints(marked), false);
    SaveScreenshot(std::string(folder.Path()) + "\\outline.bmp");

    const COLORREF pale = RGB(255, 255, 180);
    outline->Paint(pale);
    Pump(50);
    const ScreenPixels blink = ScreenPixels::Read(Rect(0, 0, screenWidth, screenHeight));
    ExpectColour(blink, pale, CornerPoints(marked), true);
    ExpectColour(blink, pale, GapPoints(marked), false);
}

TEST_F(OutlineTest, DragMovesTheOutlineKeptOnTheScreenAndSendsTheRectangle)
{
    options->supportMouseDrag = 1;
    options->mouseCaptureMode = 1;
    auto outline = Outline(Rect(300, 200, 700, 500));
    ASSERT_TRUE(outline->Movable());
    auto pump = [] { Pump(40); };

    Drag({296, 196}, {346, 226}, pump);
    ASSERT_EQ(1u, owner.outlineMoves.size());
    EXPECT_TRUE(SameRect(Rect(350, 230, 750, 530), owner.outlineMoves.back()));
    EXPECT_TRUE(SameRect(Rect(350, 230, 750, 530), outline->Rect()));
    Pump(50);
    ExpectColour(ScreenPixels::Read(Rect(0, 0, screenWidth, screenHeight)), kGreen, {{346, 226}, {753, 533}}, true);

    // Past the top-left corner (taken by the bottom-right mark): stops at the
    // screen's origin.
    Drag({753, 533}, {10, 10}, pump);
    ASSERT_EQ(2u, owner.outlineMoves.size());
    EXPECT_TRUE(SameRect(Rect(0, 0, 400, 300), owner.outlineMoves.back()));

    // Past the right edge: stops there.
    Drag({385, 303}, {screenWidth - 1, 303}, pump);
    ASSERT_EQ(3u, owner.outlineMoves.size());
    EXPECT_TRUE(SameRect(Rect(screenWidth - 400, 0, screenWidth, 300), owner.outlineMoves.back()));
}

TEST_F(OutlineTest, StaysInPlaceWhenNotMovable)
{
    struct Case
    {
        int supportMouseDrag;
        int areaMode;
    };
    for (const Case& c : {Case{0, 1}, Case{1, 2}})
    {
        options->supportMouseDrag = c.supportMouseDrag;
        options->mouseCaptureMode = c.areaMode;
        auto outline = Outline(Rect(300, 200, 700, 500));
        EXPECT_FALSE(outline->Movable());
        Drag({296, 196}, {346, 226}, [] { Pump(40); });
        EXPECT_TRUE(owner.outlineMoves.empty());
        EXPECT_TRUE(SameRect(Rect(300, 200, 700, 500), outline->Rect()));
    }
}
