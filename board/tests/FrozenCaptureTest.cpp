// The frozen screen over the running board: the capture commands lay it over
// the virtual screen, a drag on it copies what it shows, a click copies
// nothing, whole-screen mode copies on the first paint, and another function
// ends it. Also what follows a capture: the captured-picture choice.
#include "BoardFixture.h"

#include "BoardMessages.h"
#include "BoardPaint.h"
#include "CapturedImageAction.h"
#include "ClipboardBytes.h"
#include "FrozenCapture.h"
#include "HeldValues.h"
#include "ImageProcess.h"
#include "RoleFakes.h"

#include <cstring>
#include <vector>

namespace {

void WINAPI NoWait(DWORD) {}

int gnChoices = 0;
int gnChoiceAnswer = CAPTURED_KEEP_ON_CLIPBOARD;
bool gbSheetOffered = false;
int CountChoice(bool offerSheet, bool*)
{
    ++gnChoices;
    gbSheetOffered = offerSheet;
    return gnChoiceAnswer;
}

UINT FrozenMarkFormat()
{
    static const UINT format = RegisterClipboardFormatA("VextrumFrozenTestMark");
    return format;
}

void PutMarker()
{
    ASSERT_TRUE(OpenClipboard(ghAnnWnd));
    EmptyClipboard();
    SetClipboardData(FrozenMarkFormat(), GlobalAlloc(GMEM_MOVEABLE, 4));
    CloseClipboard();
}

// The clipboard's DIB: its size and its first pixel row's bytes.
struct ClipboardPicture
{
    int width = 0, height = 0;
    std::vector<BYTE> bytes;
};
ClipboardPicture ReadClipboardPicture()
{
    ClipboardPicture picture;
    picture.bytes = ReadClipboardBytes(CF_DIB);
    if (picture.bytes.size() >= sizeof(BITMAPINFOHEADER))
    {
        BITMAPINFOHEADER header;
        memcpy(&header, picture.bytes.data(), sizeof header);
        picture.width = header.biWidth;
        picture.height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
    }
    return picture;
}

// A snapshot of a known picture: quarters of four colours.
HBITMAP MakeQuarters(int width, int height)
{
    HDC screen = GetDC(NULL);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const COLORREF colours[4] = {RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200), RGB(200, 200, 0)};
    for (int i = 0; i < 4; ++i)
    {
        RECT quarter = {(i % 2) * width / 2, (i / 2) * height / 2, (i % 2 + 1) * width / 2, (i / 2 + 1) * height / 2};
        HBRUSH brush = CreateSolidBrush(colours[i]);
        FillRect(dc, &quarter, brush);
        DeleteObject(brush);
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    ReleaseDC(NULL, screen);
    return bitmap;
}

} // namespace

class FrozenCaptureTest : public BoardTest
{
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        held_.Hold(gpfnCaptureWait, NoWait);
        gnChoices = 0;
        gnChoiceAnswer = CAPTURED_KEEP_ON_CLIPBOARD;
        held_.Hold(gpfnChooseCapturedImage, CountChoice);
        Settings({{"Mode.Transboard", "1"}});
        EnumerateMonitors();
        StartMainDialog();
        ASSERT_NE(nullptr, gpEraserWnd);
        frozen_ = gpEraserWnd->GetSafeHwnd();
        ASSERT_NE(nullptr, frozen_);
        PutMarker();
    }
    void TearDown() override
    {
        BoardTest::TearDown();
        held_.PutBack();
    }

    void Drag(int x0, int y0, int x1, int y1)
    {
        SendMessageA(frozen_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x0, y0));
        SendMessageA(frozen_, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x1, y1));
        SendMessageA(frozen_, WM_LBUTTONUP, 0, MAKELPARAM(x1, y1));
    }
    // The frozen window over a known snapshot at (300, 200), 200 x 160.
    void FreezeOverQuarters()
    {
        gpEraserWnd->m_hSnapshot = MakeQuarters(200, 160);
        gpEraserWnd->m_rcSnapshot = {0, 0, 200, 160};
        gpEraserWnd->SetWindowPosByCode(-1, 300, 200, 200, 160, SWP_SHOWWINDOW);
        UpdateWindow(frozen_);
    }
    static bool HasMarker() { return IsClipboardFormatAvailable(FrozenMarkFormat()) != FALSE; }

    HWND frozen_ = NULL;
    HeldValues held_;
    Registered<FakePrompts> prompts_;
};

TEST_F(FrozenCaptureTest, TheAreaCommandFreezesTheScreenUnderATopmostWindow)
{
    RECT rect;
    GetWindowRect(frozen_, &rect);
    EXPECT_TRUE(IsRectEmpty(&rect));
    EXPECT_EQ(0, gpEraserWnd->m_bAreaSet);
    EXPECT_TRUE(GetWindowLongPtrA(frozen_, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);

    SendAnnCommand(ID_FN_CAPTURE_AREA, 0, 1);
    EXPECT_EQ(1, gpEraserWnd->m_bAreaSet);
    EXPECT_EQ(1, gpEraserWnd->m_nCaptureMode);
    EXPECT_EQ(0, gpEraserWnd->m_bClipboardOnly);
    EXPECT_NE(nullptr, gpEraserWnd->m_hSnapshot);
    EXPECT_TRUE(GetWindowLongPtrA(frozen_, GWL_EXSTYLE) & WS_EX_TOPMOST);
    RECT virtualScreen;
    GetVirtualScreenRect(virtualScreen);
    GetWindowRect(frozen_, &rect);
    EXPECT_TRUE(EqualRect(&virtualScreen, &rect));
}

TEST_F(FrozenCaptureTest, ADragCopiesWhatTheFrozenWindowShowsInEitherDirection)
{
    FreezeOverQuarters();
    Drag(90, 70, 130, 100);
    EXPECT_EQ(1, gnChoices);
    EXPECT_EQ(0, gpEraserWnd->m_bAreaSet);
    EXPECT_FALSE(HasMarker());
    const ClipboardPicture forward = ReadClipboardPicture();
    EXPECT_EQ(40, forward.width);
    EXPECT_EQ(30, forward.height);

    PutMarker();
    FreezeOverQuarters();
    Drag(130, 100, 90, 70);
    const ClipboardPicture backward = ReadClipboardPicture();
    EXPECT_EQ(forward.bytes, backward.bytes);

    // The corner of four quarters lies in the picture's middle: bottom-up
    // rows, so the first row is the lower quarters'.
    ASSERT_GE(forward.bytes.size(), 40u + 12u + 40u * 30u * 4u);
    BITMAPINFOHEADER header;
    memcpy(&header, forward.bytes.data(), sizeof header);
    const BYTE* bits = forward.bytes.data() + 40 + (header.biCompression == BI_BITFIELDS ? 12 : 0);
    const BYTE* lowerLeft = bits;
    const BYTE* lowerRight = bits + 39 * 4;
    EXPECT_EQ(200, lowerLeft[0]);  // blue quarter
    EXPECT_EQ(200, lowerRight[1]); // yellow quarter
    EXPECT_EQ(200, lowerRight[2]);
}

TEST_F(FrozenCaptureTest, AClickCopiesNothingAndOffersNoChoice)
{
    SendAnnCommand(ID_FN_CAPTURE_AREA, 0, 0);
    Drag(400, 300, 400, 300);
    EXPECT_TRUE(HasMarker());
    EXPECT_EQ(0, gnChoices);
    EXPECT_EQ(0, gpEraserWnd->m_bAreaSet);

    // To the clipboard only: the screen stays frozen for another drag.
    SendAnnCommand(ID_FN_CAPTURE_AREA, 1, 0);
    EXPECT_EQ(1, gpEraserWnd->m_bClipboardOnly);
    Drag(400, 300, 410, 305);
    EXPECT_TRUE(HasMarker());
    EXPECT_EQ(0, gnChoices);
    EXPECT_EQ(1, gpEraserWnd->m_bAreaSet);
}

TEST_F(FrozenCaptureTest, WholeScreenCopiesTheDisplayAreaOnceOnTheFirstPaint)
{
    SendAnnCommand(ID_FN_CAPTURE_ALL, 0, 0);
    Pump();
    EXPECT_EQ(1, gnChoices);
    EXPECT_EQ(0, gpEraserWnd->m_bWholeScreen);
    EXPECT_EQ(0, gpEraserWnd->m_bAreaSet);
    const CRect display = GetDisplaySizeInSheet(GetDrawingAreaScreenRect());
    const ClipboardPicture picture = ReadClipboardPicture();
    EXPECT_EQ(display.Width(), picture.width);
    EXPECT_EQ(display.Height(), picture.height);

    // Painted again: no second capture.
    InvalidateRect(frozen_, NULL, FALSE);
    Pump();
    EXPECT_EQ(1, gnChoices);
}

TEST_F(FrozenCaptureTest, AnotherFunctionEndsTheFrozenScreen)
{
    struct Case
    {
        const char* keyword;
        int stillFrozen;
    } cases[] = {{"CaptureArea", 1}, {"Cut", 1}, {"WhiteBoard", 0}, {"TransBoard", 0}};
    for (const Case& c : cases)
    {
        SendAnnCommand(ID_FN_CAPTURE_AREA, 0, 0);
        ASSERT_EQ(1, gpEraserWnd->m_bAreaSet);
        dlg_->ExecuteFunctionByName(c.keyword);
        EXPECT_EQ(c.stillFrozen, gpEraserWnd->m_bAreaSet) << c.keyword;
        gpEraserWnd->Deactivate();
    }
}

TEST_F(FrozenCaptureTest, TheCapturedPictureChoice)
{
    struct Case
    {
        int boardMode;
        int movieSheet;
        bool offered;
    } offers[] = {{TransBoard, 0, true}, {WhiteBoard, 0, false}, {TransBoard, 1, false}, {TransCapture, 0, false}};
    for (const Case& c : offers)
    {
        SetBoardMode(c.boardMode);
        gbMovieSheet = c.movieSheet;
        EXPECT_EQ(c.offered, OffersPasteOnSheet()) << c.boardMode << " " << c.movieSheet;
    }
    gbMovieSheet = 0;

    gnChoiceAnswer = CAPTURED_KEEP_ON_CLIPBOARD;
    EXPECT_TRUE(ChooseCapturedImageAction());
    EXPECT_TRUE(HasMarker());
    gnChoiceAnswer = CAPTURED_CANCEL;
    EXPECT_FALSE(ChooseCapturedImageAction());
    EXPECT_FALSE(HasMarker());
}
