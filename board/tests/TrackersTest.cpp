// Drag feedback drawn in XOR on a window of the test's own: a second drawing
// gives the pixels back, the lasso stops growing at its limit, figure bands
// take their kind from the record tag, and the standard cursors come from the
// program's own pictures and fail without their resources.
#include "BoardValues.h"
#include "CursorPictures.h"
#include "HeldValues.h"
#include "Trackers.h"
#include "ViewState.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

const int kSide = 160;

// A visible popup filled with stripes, so that XOR drawing changes what it
// crosses; its pixels are read back from its DC.
class StripedWindow
{
public:
    StripedWindow()
    {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(NULL);
        wc.lpszClassName = "VxTrackerTestWindow";
        RegisterClassA(&wc);
        hwnd_ = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, wc.lpszClassName, "", WS_POPUP | WS_VISIBLE, 40, 40,
                                kSide, kSide, NULL, NULL, wc.hInstance, NULL);
        HDC dc = GetDC(hwnd_);
        for (int band = 0; band < kSide; band += 10)
        {
            HBRUSH brush = CreateSolidBrush(band % 20 == 0 ? RGB(255, 255, 255) : RGB(40, 120, 200));
            const RECT r = {0, band, kSide, band + 10};
            FillRect(dc, &r, brush);
            DeleteObject(brush);
        }
        ReleaseDC(hwnd_, dc);
    }
    ~StripedWindow() { DestroyWindow(hwnd_); }
    HWND Get() const { return hwnd_; }

    std::vector<COLORREF> Pixels() const
    {
        std::vector<COLORREF> out;
        HDC dc = GetDC(hwnd_);
        HDC mem = CreateCompatibleDC(dc);
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = kSide;
        bi.bmiHeader.biHeight = -kSide;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        void* bits = NULL;
        HBITMAP bmp = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, NULL, 0);
        HGDIOBJ old = SelectObject(mem, bmp);
        BitBlt(mem, 0, 0, kSide, kSide, dc, 0, 0, SRCCOPY);
        GdiFlush();
        const uint32_t* px = static_cast<const uint32_t*>(bits);
        out.assign(px, px + kSide * kSide);
        SelectObject(mem, old);
        DeleteObject(bmp);
        DeleteDC(mem);
        ReleaseDC(hwnd_, dc);
        return out;
    }

private:
    HWND hwnd_;
};

int CountDifferent(const std::vector<COLORREF>& a, const std::vector<COLORREF>& b)
{
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i)
        n += (a[i] & 0xFFFFFF) != (b[i] & 0xFFFFFF) ? 1 : 0;
    return n;
}

struct DrawCase
{
    const char* name;
    std::function<void(HWND)> draw;
};

class TrackersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        held_.Hold(BoardResizeState).Hold(gnZoomPercent, 100);
        gnLassoCount = 0;
    }
    void TearDown() override
    {
        held_.PutBack();
        gnLassoCount = 0;
    }
    StripedWindow window_;
    HeldValues held_;
};

RubberBand Band(int kind, int tag = 0)
{
    RubberBand band = {};
    if (tag != 0)
        StartFigureRubberBand(&band, static_cast<uint16_t>(tag), 20, 30, 130, 110);
    else
        StartRubberBandRect(&band, kind, 20, 30, 130, 110);
    band.penStyle = PS_SOLID;
    band.penWidth = 3;
    band.colour = RGB(200, 30, 30);
    return band;
}

TEST_F(TrackersTest, EveryShapeDrawnTwiceLeavesThePixelsAsTheyWere)
{
    const DrawCase cases[] = {
        {"line",
         [](HWND w) {
             RubberBand b = Band(BAND_LINE);
             DrawRubberBand(&b, w, NULL);
         }},
        {"ellipse",
         [](HWND w) {
             RubberBand b = Band(BAND_ELLIPSE);
             DrawRubberBand(&b, w, NULL);
         }},
        {"rectangle",
         [](HWND w) {
             RubberBand b = Band(BAND_RECTANGLE);
             DrawRubberBand(&b, w, NULL);
         }},
        {"rectangle of lines",
         [](HWND w) {
             RubberBand b = Band(BAND_LINE_RECTANGLE);
             DrawRubberBand(&b, w, NULL);
         }},
        {"double arrow",
         [](HWND w) {
             RubberBand b = Band(0, 0x2AFF);
             DrawRubberBand(&b, w, NULL);
         }},
        {"lasso",
         [](HWND w) {
             RubberBand b = {};
             BeginRubberBand(&b, BAND_LASSO, 20, 20, PS_SOLID, 2, RGB(0, 0, 0));
             gLassoPoints[1] = {140, 30};
             gLassoPoints[2] = {120, 140};
             gnLassoCount = 3;
             b.endX = 120;
             b.endY = 140;
             DrawRubberBand(&b, w, NULL);
         }},
        {"frame tracker",
         [](HWND w) {
             FrameTracker t = {};
             InitFrameTracker(&t, 2, 15, 25, 140, 120);
             DrawFrameTracker(&t, w);
         }},
        {"shape tracker triangle",
         [](HWND w) {
             ShapeTracker t = {};
             InitShapeTracker(&t, SHAPE_TRIANGLE, 10, 10, PS_SOLID, 2, RGB(0, 0, 0));
             t.x1 = 150;
             t.y1 = 140;
             DrawShapeTracker(&t, w);
         }},
    };
    const std::vector<COLORREF> before = window_.Pixels();
    for (const DrawCase& c : cases)
    {
        c.draw(window_.Get());
        EXPECT_GT(CountDifferent(before, window_.Pixels()), 50) << c.name << " drew nothing";
        c.draw(window_.Get());
        EXPECT_EQ(0, CountDifferent(before, window_.Pixels())) << c.name;
    }
}

TEST_F(TrackersTest, MovesEraseTheLastFrameAndStopErasesWhenAsked)
{
    const std::vector<COLORREF> before = window_.Pixels();
    RubberBand band = {};
    BeginRubberBand(&band, BAND_RECTANGLE, 10, 10, PS_DOT, 1, RGB(0, 0, 0));
    EXPECT_EQ(0, band.shown);
    for (int i = 0; i < 5; ++i)
        MoveRubberBandEnd(window_.Get(), &band, 60 + i * 15, 50 + i * 12);
    EXPECT_EQ(1, band.shown);

    // Only the last frame is on the window: it is what one more drawing takes away.
    RubberBand last = band;
    DrawRubberBand(&last, window_.Get(), NULL);
    EXPECT_EQ(0, CountDifferent(before, window_.Pixels()));
    DrawRubberBand(&last, window_.Get(), NULL);

    StopRubberBand(window_.Get(), &band, TRUE);
    EXPECT_EQ(0, band.shown);
    EXPECT_EQ(0, CountDifferent(before, window_.Pixels()));

    // Without erase the frame stays.
    FrameTracker frame = {};
    InitFrameTracker(&frame, 2, 0, 0, 0, 0);
    MoveFrameTracker(&frame, window_.Get(), 20, 20, 90, 90);
    MoveFrameTracker(&frame, window_.Get(), 30, 30, 100, 100);
    EndRubberBand(&frame, window_.Get(), FALSE);
    EXPECT_EQ(0, frame.shown);
    EXPECT_GT(CountDifferent(before, window_.Pixels()), 50);
}

TEST_F(TrackersTest, LassoAppendsMovedPointsUpToItsLimit)
{
    const std::vector<COLORREF> before = window_.Pixels();
    RubberBand lasso = {};
    BeginRubberBand(&lasso, BAND_LASSO, 80, 80, PS_SOLID, 1, RGB(0, 0, 0));
    ASSERT_EQ(1, gnLassoCount);

    // A pointer resting on one pixel appends nothing, and one point has no area.
    for (int i = 0; i < 3; ++i)
        MoveRubberBandEnd(window_.Get(), &lasso, 80, 80);
    EXPECT_EQ(1, gnLassoCount);
    HRGN region = GetLassoRegion();
    RECT box;
    EXPECT_EQ(NULLREGION, GetRgnBox(region, &box));
    DeleteObject(region);

    StopRubberBand(window_.Get(), &lasso, TRUE);
    EXPECT_EQ(0, CountDifferent(before, window_.Pixels()));

    // Many points: drawn into a bitmap, each drawing appends the new end.
    HDC mem = CreateCompatibleDC(NULL);
    HBITMAP bmp = CreateBitmap(kSide, kSide, 1, 32, NULL);
    HGDIOBJ old = SelectObject(mem, bmp);
    for (int i = 1; i <= kLassoMaxAppended + 100; ++i)
    {
        lasso.endX = 10 + i % 140;
        lasso.endY = 10 + (i / 140) * 9;
        DrawRubberBand(&lasso, NULL, mem);
    }
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
    EXPECT_EQ(kLassoMaxAppended + 1, gnLassoCount);
    EXPECT_EQ(80, gLassoPoints[0].x);
    EXPECT_EQ(10 + kLassoMaxAppended % 140, gLassoPoints[kLassoMaxAppended].x);
}

TEST_F(TrackersTest, LassoRegionIsInPageCoordinates)
{
    held_.Hold(gnScrollX, 100).Hold(gnScrollY, 50);
    RubberBand lasso = {};
    BeginRubberBand(&lasso, BAND_LASSO, 10, 10, PS_SOLID, 1, 0);
    const POINT corners[] = {{60, 10}, {60, 40}, {10, 40}};
    for (const POINT& p : corners)
    {
        lasso.endX = p.x;
        lasso.endY = p.y;
        DrawRubberBand(&lasso, window_.Get(), NULL);
    }
    DrawRubberBand(&lasso, window_.Get(), NULL); // the last point again: erase, no append
    ASSERT_EQ(4, gnLassoCount);
    HRGN region = GetLassoRegion();
    RECT box;
    GetRgnBox(region, &box);
    DeleteObject(region);
    EXPECT_EQ(110, box.left);
    EXPECT_EQ(60, box.top);
    EXPECT_EQ(160, box.right);
    EXPECT_EQ(90, box.bottom);
    EXPECT_EQ(10, gLassoPoints[0].x) << "the points keep their window coordinates";
}

TEST_F(TrackersTest, FigureBandsTakeTheirKindFromTheTag)
{
    const struct
    {
        int tag, handle, kind;
    } cases[] = {
        {0x01FF, 0, BAND_LINE},      {0x27FF, 0, BAND_LINE},        {0x2AFF, 0, BAND_LINE},
        {0x2BFF, 0, BAND_LINE},      {0x04FF, 0, BAND_ELLIPSE},     {0x25FF, 0, BAND_ELLIPSE},
        {0x0BFF, 0, BAND_NOTHING},   {0x12FF, 0, BAND_RECTANGLE},   {0x12FF, 111, BAND_ROTATED},
        {0x38FF, 114, BAND_ROTATED}, {0x38FF, 115, BAND_RECTANGLE}, {0x99FF, 0, BAND_SELECTION_OUTLINE},
        {0x0DFF, 0, BAND_RECTANGLE},
    };
    for (const auto& c : cases)
    {
        BoardResizeState.currentHandle = c.handle;
        RubberBand band = {};
        band.colour = RGB(1, 2, 3);
        StartFigureRubberBand(&band, static_cast<uint16_t>(c.tag), 1, 2, 3, 4);
        EXPECT_EQ(c.kind, band.kind) << std::hex << c.tag << " handle " << std::dec << c.handle;
        EXPECT_EQ(c.tag, band.figureTag);
        EXPECT_EQ(PS_DOT, band.penStyle);
        EXPECT_EQ(RGB(0, 0, 0), band.colour);
    }
}

TEST_F(TrackersTest, InkBandDrawsNothingAndArrowsDrawTheirHeads)
{
    const std::vector<COLORREF> before = window_.Pixels();
    auto changedBy = [&](int tag) {
        RubberBand b = Band(0, tag);
        DrawRubberBand(&b, window_.Get(), NULL);
        const int n = CountDifferent(before, window_.Pixels());
        DrawRubberBand(&b, window_.Get(), NULL);
        return n;
    };
    EXPECT_EQ(0, changedBy(0x0BFF));
    const int plain = changedBy(0x01FF);
    const int oneHead = changedBy(0x28FF);
    const int twoHeads = changedBy(0x2AFF);
    EXPECT_GT(oneHead, plain);
    EXPECT_GT(twoHeads, oneHead);
}

TEST(StandardCursors, LoadFromTheProgramAndFailWithoutItsLeaderCursor)
{
    HMODULE self = GetModuleHandleA(NULL);
    EXPECT_TRUE(LoadStandardCursors(self));
    EXPECT_NE(nullptr, ghStandardCursors[STD_CURSOR_SIZE_NWSE]);
    // The program's three, each its own cursor resource; 630 and 253 are also
    // icons of other things.
    const struct
    {
        int slot, id;
        bool alsoIcon;
    } own[] = {{STD_CURSOR_LEADER, 630, true}, {STD_CURSOR_TURN, 1179, false}, {STD_CURSOR_STEP, 253, true}};
    for (const auto& o : own)
    {
        const CursorPicture shown = PictureOfCursor(ghStandardCursors[o.slot]);
        ASSERT_FALSE(shown.Empty()) << o.id;
        EXPECT_TRUE(shown == PictureOfResource(self, o.id, true, shown.width)) << o.id;
        const CursorPicture icon = PictureOfResource(self, o.id, false, shown.width);
        EXPECT_EQ(o.alsoIcon, !icon.Empty()) << o.id;
        EXPECT_TRUE(icon != shown) << o.id;
    }
    // The turned frame's handles show the turning and the quarter-step cursors.
    EXPECT_EQ(ghStandardCursors[STD_CURSOR_TURN], BoardDrawState.rotateCursor);
    EXPECT_EQ(ghStandardCursors[STD_CURSOR_STEP], BoardDrawState.stepCursor);
    // A module without the program's cursors.
    EXPECT_FALSE(LoadStandardCursors(GetModuleHandleA("kernel32.dll")));
    EXPECT_EQ(nullptr, ghStandardCursors[STD_CURSOR_LEADER]);
    FreeStandardCursors();
    EXPECT_EQ(nullptr, ghStandardCursors[STD_CURSOR_ARROW]);
    EXPECT_EQ(nullptr, BoardDrawState.stepCursor) << "no handle left that was destroyed";
    EXPECT_EQ(nullptr, BoardDrawState.rotateCursor);
}

} // namespace
