// Screen-region capture to the clipboard, against a window that paints a
// known pattern: sizes, corner orders, the DIB's header and masks, appending,
// and the failures that must leave the clipboard alone.
#include "ImageProcess.h"

#include "BoardStateGuard.h"
#include "BoardValues.h"
#include "ClipboardBytes.h"
#include "GlobalState.h"
#include "HeldValues.h"
#include "PageDataManager.h"
#include "PageDrawing.h"
#include "PageTurning.h"
#include "RoleFakes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

const int kPatternLeft = 60, kPatternTop = 70, kPatternWidth = 200, kPatternHeight = 150;

COLORREF PatternAt(int x, int y)
{
    return RGB(x & 0xFF, y & 0xFF, (x * 3 + y * 5) & 0xFF);
}

LRESULT CALLBACK PatternProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT)
    {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        std::vector<uint32_t> bits(kPatternWidth * kPatternHeight);
        for (int y = 0; y < kPatternHeight; ++y)
            for (int x = 0; x < kPatternWidth; ++x)
            {
                const COLORREF c = PatternAt(x, y);
                bits[y * kPatternWidth + x] = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
            }
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = kPatternWidth;
        info.bmiHeader.biHeight = -kPatternHeight;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        SetDIBitsToDevice(dc, 0, 0, kPatternWidth, kPatternHeight, 0, 0, 0, kPatternHeight, bits.data(), &info,
                          DIB_RGB_COLORS);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

// A topmost window of this program showing the pattern.
class PatternWindow
{
public:
    PatternWindow()
    {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = PatternProc;
        wc.hInstance = GetModuleHandleA(NULL);
        wc.lpszClassName = "CapturePattern";
        RegisterClassA(&wc);
        hwnd_ = CreateWindowExA(WS_EX_TOPMOST, "CapturePattern", "", WS_POPUP | WS_VISIBLE, kPatternLeft, kPatternTop,
                                kPatternWidth, kPatternHeight, NULL, NULL, GetModuleHandleA(NULL), NULL);
        UpdateWindow(hwnd_);
    }
    ~PatternWindow() { DestroyWindow(hwnd_); }
    PatternWindow(const PatternWindow&) = delete;
    PatternWindow& operator=(const PatternWindow&) = delete;
    HWND Get() const { return hwnd_; }

private:
    HWND hwnd_;
};

UINT MarkFormat()
{
    static const UINT format = RegisterClipboardFormatA("VextrumCaptureTestMark");
    return format;
}

// The clipboard holds only a marker of an earlier copy.
void PutMarker(HWND owner)
{
    ASSERT_TRUE(OpenClipboard(owner));
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4);
    SetClipboardData(MarkFormat(), block);
    CloseClipboard();
}

bool HasFormat(UINT format)
{
    return IsClipboardFormatAvailable(format) != FALSE;
}

// A pixel of a packed 32-bit DIB (bottom-up unless the height is negative).
COLORREF DibPixel(const std::vector<BYTE>& dib, int x, int y)
{
    BITMAPINFOHEADER header;
    memcpy(&header, dib.data(), sizeof header);
    const size_t table = header.biCompression == BI_BITFIELDS ? 12 : 0;
    const int height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
    const int row = header.biHeight < 0 ? y : height - 1 - y;
    const BYTE* p = dib.data() + header.biSize + table + (static_cast<size_t>(row) * header.biWidth + x) * 4;
    return RGB(p[2], p[1], p[0]);
}

int gnWaits = 0;
void WINAPI CountWait(DWORD)
{
    ++gnWaits;
}

int gnReadsLeftWhole = 0;
int WINAPI ShortRead(HDC dc, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits, LPBITMAPINFO info, UINT usage)
{
    // The header query passes; the read of the lines comes one short.
    if (bits == NULL || gnReadsLeftWhole-- > 0)
        return GetDIBits(dc, bitmap, start, lines, bits, info, usage);
    return GetDIBits(dc, bitmap, start, lines - 1, bits, info, usage);
}

HGLOBAL WINAPI NoMemory(UINT, SIZE_T)
{
    return NULL;
}

class CaptureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gnWaits = 0;
        gpfnCaptureWait = CountWait;
        PutMarker(pattern_.Get());
    }
    void TearDown() override
    {
        gpfnCaptureWait = ::Sleep;
        gpfnCaptureGetDIBits = ::GetDIBits;
        gpfnCaptureAlloc = ::GlobalAlloc;
    }

    int Capture(RECT rect, BOOL append = FALSE) { return process_.CaptureToClipboard(pattern_.Get(), rect, append, 0); }

    PatternWindow pattern_;
    CImageProcess process_;
    Registered<FakePrompts> prompts_;
};

} // namespace

TEST_F(CaptureTest, CopiesTheRectangleAsADibWithItsHeaderAndMasks)
{
    ASSERT_EQ(1, Capture({10, 20, 74, 68}));
    const std::vector<BYTE> dib = ReadClipboardBytes(CF_DIB);
    ASSERT_GE(dib.size(), sizeof(BITMAPINFOHEADER));
    BITMAPINFOHEADER header;
    memcpy(&header, dib.data(), sizeof header);
    EXPECT_EQ(40u, header.biSize);
    EXPECT_EQ(64, header.biWidth);
    EXPECT_EQ(48, header.biHeight < 0 ? -header.biHeight : header.biHeight);
    EXPECT_EQ(1, header.biPlanes);
    ASSERT_EQ(32, header.biBitCount);
    // A 32-bit screen bitmap comes with its three colour masks.
    ASSERT_EQ(static_cast<DWORD>(BI_BITFIELDS), header.biCompression);
    ASSERT_GE(dib.size(), 40u + 12u + 64u * 48u * 4u);
    uint32_t masks[3];
    memcpy(masks, dib.data() + 40, sizeof masks);
    EXPECT_EQ(0xFF0000u, masks[0]);
    EXPECT_EQ(0x00FF00u, masks[1]);
    EXPECT_EQ(0x0000FFu, masks[2]);
    for (const POINT pt : {POINT{0, 0}, POINT{63, 0}, POINT{0, 47}, POINT{63, 47}, POINT{30, 17}})
        EXPECT_EQ(PatternAt(10 + pt.x, 20 + pt.y), DibPixel(dib, pt.x, pt.y)) << pt.x << "," << pt.y;
    // The earlier copy gave way; the tool bar was out of the way for a while.
    EXPECT_FALSE(HasFormat(MarkFormat()));
    EXPECT_GE(gnWaits, 1);
}

TEST_F(CaptureTest, EveryCornerOrderGivesTheSamePicture)
{
    ASSERT_EQ(1, Capture({30, 40, 90, 100}));
    const std::vector<BYTE> reference = ReadClipboardBytes(CF_DIB);
    const RECT orders[] = {{90, 100, 30, 40}, {90, 40, 30, 100}, {30, 100, 90, 40}};
    for (const RECT& rect : orders)
    {
        ASSERT_EQ(1, Capture(rect));
        EXPECT_EQ(reference, ReadClipboardBytes(CF_DIB))
            << rect.left << "," << rect.top << "," << rect.right << "," << rect.bottom;
    }
}

TEST_F(CaptureTest, RectanglesUnderTheMinimumCopyNothing)
{
    struct Case
    {
        RECT rect;
        int copied;
    } cases[] = {
        {{0, 0, 14, 100}, 0}, {{0, 0, 100, 14}, 0}, {{20, 20, 6, 40}, 0}, {{5, 5, 5, 5}, 0}, {{0, 0, 15, 15}, 1},
    };
    for (const Case& c : cases)
    {
        PutMarker(pattern_.Get());
        EXPECT_EQ(c.copied, Capture(c.rect)) << c.rect.right - c.rect.left << " x " << c.rect.bottom - c.rect.top;
        EXPECT_EQ(c.copied == 0, HasFormat(MarkFormat()));
        EXPECT_EQ(c.copied == 1, HasFormat(CF_DIB));
    }
    // Nothing else happens for a refused rectangle: the tool bar stays.
    gnWaits = 0;
    Capture({0, 0, 14, 14});
    EXPECT_EQ(0, gnWaits);
}

TEST_F(CaptureTest, AppendKeepsWhatTheClipboardHeld)
{
    ASSERT_EQ(1, Capture({0, 0, 40, 40}, TRUE));
    EXPECT_TRUE(HasFormat(MarkFormat()));
    EXPECT_TRUE(HasFormat(CF_DIB));

    PutMarker(pattern_.Get());
    ASSERT_EQ(1, Capture({0, 0, 40, 40}, FALSE));
    EXPECT_FALSE(HasFormat(MarkFormat()));
}

TEST_F(CaptureTest, AShortReadTellsTheLinesAndLeavesTheClipboard)
{
    gpfnCaptureGetDIBits = ShortRead;
    gnReadsLeftWhole = 0;
    EXPECT_EQ(0, Capture({0, 0, 50, 48}));
    ASSERT_EQ(1u, prompts_.messages.size());
    EXPECT_EQ("取り込みエラー発生 L=47(48)", prompts_.messages[0]);
    EXPECT_TRUE(HasFormat(MarkFormat()));
    EXPECT_FALSE(HasFormat(CF_DIB));
}

TEST_F(CaptureTest, NoMemoryCopiesNothingAndAnswersFailure)
{
    gpfnCaptureAlloc = NoMemory;
    EXPECT_EQ(0, Capture({0, 0, 50, 50}));
    EXPECT_EQ(0, process_.CopyWindowRectToClipboard(pattern_.Get(), {0, 0, 50, 50}));
    EXPECT_TRUE(HasFormat(MarkFormat()));
    EXPECT_TRUE(prompts_.messages.empty());
}

TEST_F(CaptureTest, WindowCopyAndClearing)
{
    EXPECT_EQ(0, process_.CopyWindowRectToClipboard(pattern_.Get(), {0, 0, 14, 60}));
    EXPECT_TRUE(HasFormat(MarkFormat()));
    ASSERT_EQ(1, process_.CopyWindowRectToClipboard(pattern_.Get(), {100, 50, 20, 10}));
    EXPECT_FALSE(HasFormat(MarkFormat()));
    const std::vector<BYTE> dib = ReadClipboardBytes(CF_DIB);
    ASSERT_FALSE(dib.empty());
    EXPECT_EQ(PatternAt(20, 10), DibPixel(dib, 0, 0));
    EXPECT_EQ(PatternAt(99, 49), DibPixel(dib, 79, 39));

    process_.ClearClipboard();
    EXPECT_FALSE(HasFormat(CF_DIB));
}

namespace {

// The main and the slide-show board with a wide white line across page 1 at
// height 40, from x 10 to 190; the board lies over the pattern window.
class CaptureInkTest : public CaptureTest
{
protected:
    void SetUp() override
    {
        CaptureTest::SetUp();
        BoardStateGuard::Reset();
        held_.Hold(gpPageDataManager, &page_).Hold(gpSlidePageDataManager, &slides_).Hold(gnSlidePageNumber, 1);
        // Ink is drawn while the board is shown.
        held_.Hold(gbBoardVisible, 1);
        gnBoardLeft = kPatternLeft;
        gnBoardTop = kPatternTop;
        HeldValues pen;
        pen.Hold(BoardCurrentPen,
                 BoardPenValues{PS_SOLID, 0, 12, kInk, R2_COPYPEN, 0, 0, R2_COPYPEN, 0, 255, 0, 0, 0, 0, 0});
        for (CPageDataManager* board : {&page_, &slides_})
        {
            board->m_pInk->AddStroke(1, nullptr, 10, 40, 0, 0, 0, 1, 0);
            board->m_pInk->AddStroke(1, nullptr, 100, 40, 1, 0, 0, 1, 0);
            board->m_pInk->AddStroke(1, nullptr, 190, 40, 0, 1, 0, 1, 0);
        }
        pen.PutBack();
    }
    void TearDown() override
    {
        held_.PutBack();
        CaptureTest::TearDown();
    }

    static constexpr COLORREF kInk = RGB(250, 250, 250);
    BoardStateGuard guard_;
    CPageDataManager page_, slides_;
    HeldValues held_;
};

} // namespace

TEST_F(CaptureInkTest, ComposeDrawsTheCurrentPageWhereTheBoardLies)
{
    ASSERT_EQ(1, page_.m_pInk->GetCount(1));
    const RECT rect = {20, 10, 180, 90};
    ASSERT_EQ(1, process_.CaptureToClipboard(pattern_.Get(), rect, FALSE, TRUE));
    const std::vector<BYTE> composed = ReadClipboardBytes(CF_DIB);
    ASSERT_EQ(1, process_.CaptureToClipboard(pattern_.Get(), rect, FALSE, FALSE));
    const std::vector<BYTE> plain = ReadClipboardBytes(CF_DIB);
    ASSERT_FALSE(composed.empty());
    ASSERT_FALSE(plain.empty());

    // Row 30 of the picture is the page's row 40; row 60 is below the line.
    EXPECT_EQ(kInk, DibPixel(composed, 60, 30));
    EXPECT_EQ(PatternAt(80, 40), DibPixel(plain, 60, 30));
    EXPECT_EQ(PatternAt(80, 70), DibPixel(composed, 60, 60));
}

struct CaptureDuringSlideShow : NullMainController
{
    bool IsSlideShowActive() override { return true; }
};

TEST_F(CaptureInkTest, ComposeDuringASlideShowDrawsTheBoardsInkWhereTheBoardLies)
{
    Registered<CaptureDuringSlideShow> show;
    const RECT rect = {20, 10, 180, 90};
    ASSERT_EQ(1, process_.CaptureToClipboard(pattern_.Get(), rect, FALSE, TRUE));
    const std::vector<BYTE> dib = ReadClipboardBytes(CF_DIB);
    ASSERT_FALSE(dib.empty());
    // The normal tool bar's ink: the page's line at the board's row 40.
    EXPECT_EQ(kInk, DibPixel(dib, 60, 30));
    EXPECT_EQ(PatternAt(80, 70), DibPixel(dib, 60, 60));
}

TEST_F(CaptureInkTest, SlideShowCaptureDrawsTheSlideInkAtPageCoordinates)
{
    EXPECT_EQ(0, process_.CaptureSlideShowToClipboard(pattern_.Get(), {0, 0, 14, 90}));
    EXPECT_TRUE(HasFormat(MarkFormat()));
    ASSERT_EQ(1, process_.CaptureSlideShowToClipboard(pattern_.Get(), {20, 10, 180, 90}));
    EXPECT_FALSE(HasFormat(MarkFormat()));
    const std::vector<BYTE> dib = ReadClipboardBytes(CF_DIB);
    ASSERT_FALSE(dib.empty());
    // The ink lands at its page point in the picture, not where the board
    // lies: row 40, with the pattern above it.
    EXPECT_EQ(kInk, DibPixel(dib, 60, 40));
    EXPECT_EQ(PatternAt(80, 40), DibPixel(dib, 60, 30));
}
