// The designers' preview window on pictures made by the test: where its
// scroll bars come, how far they scroll, and what it shows.
#include "DesignWnd.h"

#include "DibHelpers.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

namespace {

// A picture whose row y is coloured RGB(x % 256, y % 256, y / 256), so that a
// pixel tells where in the picture it came from.
HBITMAP MakeRowPicture(int width, int height)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(NULL, &info, DIB_RGB_COLORS, &bits, NULL, 0);
    DWORD* pixel = static_cast<DWORD*>(bits);
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            pixel[y * width + x] = static_cast<DWORD>(((x % 256) << 16) | ((y % 256) << 8) | (y / 256));
    return bitmap;
}

COLORREF RowColour(int x, int y)
{
    return RGB(x % 256, y % 256, y / 256);
}

class DesignWndTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        parent_.CreateEx(0, AfxRegisterWndClass(0), "preview parent", WS_POPUP | WS_VISIBLE, 0, 0, 400, 400, NULL,
                         NULL);
        ASSERT_TRUE(view_.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 210), &parent_));
    }

    SCROLLINFO Bar(int bar)
    {
        SCROLLINFO info = {};
        info.cbSize = sizeof info;
        info.fMask = SIF_ALL;
        GetScrollInfo(view_.GetSafeHwnd(), bar, &info);
        return info;
    }
    bool BarShown(int bar) const
    {
        return (GetWindowLongA(view_.GetSafeHwnd(), GWL_STYLE) & (bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL)) != 0;
    }
    int Scroll(UINT message, int code, int thumb = 0)
    {
        SendMessageA(view_.GetSafeHwnd(), message, MAKEWPARAM(code, thumb), 0);
        return message == WM_VSCROLL ? view_.GetScrollY() : view_.GetScrollX();
    }
    COLORREF Canvas(int x, int y) const { return GetPixel(view_.GetCanvas(), x, y); }

    CWnd parent_;
    CDesignWnd view_;
};

} // namespace

TEST_F(DesignWndTest, PictureLargerThanTheWindowScrollsWithinItself)
{
    CRect client;
    view_.GetClientRect(&client);
    EXPECT_EQ(CDesignWnd::kFaceColour, Canvas(client.Width() / 2, client.Height() / 2));

    view_.SetBitmap(MakeRowPicture(300, 900));
    const int bar = GetSystemMetrics(SM_CXVSCROLL);
    const CRect viewRect = view_.GetViewRect();
    EXPECT_EQ(client.Width() - bar, viewRect.Width());
    EXPECT_EQ(client.Height() - bar, viewRect.Height());
    ASSERT_TRUE(BarShown(SB_VERT));
    ASSERT_TRUE(BarShown(SB_HORZ));
    const SCROLLINFO vertical = Bar(SB_VERT);
    EXPECT_EQ(0, vertical.nMin);
    EXPECT_EQ(899, vertical.nMax);
    EXPECT_EQ(static_cast<UINT>(viewRect.Height()), vertical.nPage);
    const SCROLLINFO horizontal = Bar(SB_HORZ);
    EXPECT_EQ(299, horizontal.nMax);
    EXPECT_EQ(static_cast<UINT>(viewRect.Width()), horizontal.nPage);

    // Lines by 1, pages by 20, the thumb where it is dragged; never past the
    // picture's end nor before its start.
    const int lastY = 900 - viewRect.Height();
    const int lastX = 300 - viewRect.Width();
    const struct
    {
        UINT message;
        int code, thumb, expected;
    } steps[] = {
        {WM_VSCROLL, SB_PAGEDOWN, 0, 20},    {WM_VSCROLL, SB_LINEDOWN, 0, 21},
        {WM_VSCROLL, SB_LINEUP, 0, 20},      {WM_VSCROLL, SB_PAGEUP, 0, 0},
        {WM_VSCROLL, SB_PAGEUP, 0, 0},       {WM_VSCROLL, SB_THUMBTRACK, 5000, lastY},
        {WM_VSCROLL, SB_PAGEDOWN, 0, lastY}, {WM_VSCROLL, SB_THUMBPOSITION, 333, 333},
        {WM_HSCROLL, SB_PAGEDOWN, 0, 20},    {WM_HSCROLL, SB_THUMBTRACK, 1000, lastX},
        {WM_HSCROLL, SB_LINEDOWN, 0, lastX}, {WM_HSCROLL, SB_LINEUP, 0, lastX - 1},
    };
    for (const auto& s : steps)
    {
        SCOPED_TRACE(testing::Message() << (s.message == WM_VSCROLL ? "vertical " : "horizontal ") << s.code);
        EXPECT_EQ(s.expected, Scroll(s.message, s.code, s.thumb));
        EXPECT_EQ(s.expected, GetScrollPos(view_.GetSafeHwnd(), s.message == WM_VSCROLL ? SB_VERT : SB_HORZ));
    }
    // The canvas shows the picture from the scroll positions.
    EXPECT_EQ(RowColour(lastX - 1, 333), Canvas(0, 0));
    EXPECT_EQ(RowColour(lastX + 4, 343), Canvas(5, 10));

    // A second picture starts at its top left again.
    view_.SetBitmap(MakeRowPicture(300, 901));
    EXPECT_EQ(0, view_.GetScrollX());
    EXPECT_EQ(0, view_.GetScrollY());
    EXPECT_EQ(0, GetScrollPos(view_.GetSafeHwnd(), SB_VERT));
    EXPECT_EQ(RowColour(3, 4), Canvas(3, 4));
}

TEST_F(DesignWndTest, TallNarrowPictureGetsBothBarsWhenTheVerticalOneLeavesTooLittleWidth)
{
    CRect client;
    view_.GetClientRect(&client);
    const int bar = GetSystemMetrics(SM_CXVSCROLL);
    // Narrow enough for the client, too wide once the vertical bar is there.
    const int width = client.Width() - bar / 2;
    view_.SetBitmap(MakeRowPicture(width, 900));
    EXPECT_TRUE(BarShown(SB_VERT));
    EXPECT_TRUE(BarShown(SB_HORZ));
    EXPECT_EQ(width - view_.GetViewRect().Width(), Scroll(WM_HSCROLL, SB_THUMBTRACK, 500));

    // Fitting in the client: no bars, the picture at the top left on grey.
    view_.SetBitmap(MakeRowPicture(40, 50));
    EXPECT_FALSE(BarShown(SB_VERT));
    EXPECT_FALSE(BarShown(SB_HORZ));
    EXPECT_EQ(client, view_.GetViewRect());
    EXPECT_EQ(0, Scroll(WM_VSCROLL, SB_PAGEDOWN));
    EXPECT_EQ(RowColour(39, 49), Canvas(39, 49));
    EXPECT_EQ(CDesignWnd::kMissingColour, Canvas(41, 49));
    EXPECT_EQ(CDesignWnd::kMissingColour, Canvas(20, 51));
}

TEST_F(DesignWndTest, PictureFilesShowAtTheirSizeAndAMissingOneShowsTheText)
{
    TempFolder temp;
    const CString path = temp / "preview.bmp";
    HBITMAP picture = MakeRowPicture(72, 108);
    HDC screen = GetDC(NULL);
    ASSERT_TRUE(SaveBitmapAsBmpFile(path, screen, picture));
    ReleaseDC(NULL, screen);
    DeleteObject(picture);
    view_.SetBitmapFile(path);
    EXPECT_EQ(CSize(72, 108), view_.GetBitmapSize());
    EXPECT_EQ(RowColour(70, 100), Canvas(70, 100));

    view_.SetBitmapFile(temp / "missing.bmp");
    EXPECT_EQ(CSize(0, 0), view_.GetBitmapSize());
    EXPECT_FALSE(BarShown(SB_VERT));
    const CRect client = view_.GetViewRect();
    EXPECT_EQ(CDesignWnd::kMissingColour, Canvas(client.Width() - 1, client.Height() - 1));
    // The text's dark pixels in its first line; grey below it.
    int text = 0;
    for (int y = 0; y < 14; y++)
        for (int x = 0; x < client.Width(); x++)
            text += Canvas(x, y) != CDesignWnd::kMissingColour ? 1 : 0;
    EXPECT_GT(text, 20);
    for (int x = 0; x < client.Width(); x++)
        EXPECT_EQ(CDesignWnd::kMissingColour, Canvas(x, 30)) << x;
}
