#include "ControlsFixture.h"

#include "BitmapCtrl.h"
#include "Label.h"
#include "RoleFakes.h"
#include "TextLbl.h"
#include "WaitUntil.h"

#include <algorithm>
#include <string>

namespace {

std::string ProgramFolder()
{
    char path[MAX_PATH] = "";
    ::GetModuleFileNameA(NULL, path, MAX_PATH);
    std::string s(path);
    return s.substr(0, s.find_last_of('\\') + 1);
}

class LabelsTest : public ControlsDialogTest
{
protected:
    void SetUp() override
    {
        OpenDialog([this](CDataExchange* pDX) {
            DDX_Control(pDX, IDC_LABEL, m_label);
            DDX_Control(pDX, IDC_TEXTLBL, m_textLbl);
        });
        Place(m_label, 10, 10, 120, 24);
        Place(m_textLbl, 140, 10, 60, 24);
    }
    // The label's pixels, row by row.
    std::vector<COLORREF> Snapshot()
    {
        m_label.RedrawWindow();
        std::vector<COLORREF> pixels;
        HDC hdc = ::GetDC(m_label.m_hWnd);
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 120; ++x)
                pixels.push_back(::GetPixel(hdc, x, y));
        ::ReleaseDC(m_label.m_hWnd, hdc);
        return pixels;
    }

    CLabel m_label;
    CTextLbl m_textLbl;
};

TEST_F(LabelsTest, LabelPaintsItsTextColourOnItsBrush)
{
    std::vector<COLORREF> plain = Snapshot();
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(face, plain[23 * 120 + 119]);
    EXPECT_NE(std::find(plain.begin(), plain.end(), ::GetSysColor(COLOR_WINDOWTEXT)), plain.end());

    m_label.SetTextColor(RGB(255, 0, 0));
    // Redrawn at once.
    HDC hdc = ::GetDC(m_label.m_hWnd);
    bool red = false;
    for (int y = 0; y < 24 && !red; ++y)
        for (int x = 0; x < 120 && !red; ++x)
            red = ::GetPixel(hdc, x, y) == RGB(255, 0, 0);
    ::ReleaseDC(m_label.m_hWnd, hdc);
    EXPECT_TRUE(red);
}

TEST_F(LabelsTest, UnderlineOnThenOffRestoresThePlainFont)
{
    std::vector<COLORREF> plain = Snapshot();
    m_label.SetFontUnderline(TRUE);
    EXPECT_EQ(1, m_label.GetLogFont().lfUnderline);
    EXPECT_NE(plain, Snapshot());
    m_label.SetFontUnderline(FALSE);
    EXPECT_EQ(0, m_label.GetLogFont().lfUnderline);
    EXPECT_EQ(plain, Snapshot());
}

TEST_F(LabelsTest, LinkCursorIsShownOnlyWhenOneIsSet)
{
    LPARAM hit = MAKELPARAM(HTCLIENT, WM_MOUSEMOVE);
    ::SetCursor(NULL);
    EXPECT_FALSE(m_label.SendMessage(WM_SETCURSOR, (WPARAM)m_label.m_hWnd, hit));
    HCURSOR hand = ::LoadCursor(NULL, IDC_HAND);
    ASSERT_NE(nullptr, hand);
    EXPECT_NE(hand, ::GetCursor());
    m_label.SetLinkCursor(hand);
    EXPECT_TRUE(m_label.SendMessage(WM_SETCURSOR, (WPARAM)m_label.m_hWnd, hit));
    EXPECT_EQ(hand, ::GetCursor());
}

TEST_F(LabelsTest, LinkTakesClicksAndOpensItsTarget)
{
    m_label.SetLink(FALSE);
    EXPECT_FALSE(m_label.GetStyle() & SS_NOTIFY);
    m_label.SetLink(TRUE);
    EXPECT_TRUE(m_label.GetStyle() & SS_NOTIFY);

    std::string marker = ProgramFolder() + "LinkProbe.opened";
    ::DeleteFileA(marker.c_str());
    m_label.SetLinkTarget((ProgramFolder() + "LinkProbe.exe").c_str());
    m_label.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    m_label.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(WaitUntil("the linked program's marker file",
                          [&] { return ::GetFileAttributesA(marker.c_str()) != INVALID_FILE_ATTRIBUTES; }));
    ::DeleteFileA(marker.c_str());
}

TEST_F(LabelsTest, TextLabelHidesTheLargeCursorImage)
{
    // Without a board nothing is hidden and nothing breaks.
    m_textLbl.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    struct Board : NullBoardWindow
    {
        int hides = 0;
        void HideLargeCursorImage() override { ++hides; }
    };
    Registered<Board> board;
    m_textLbl.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    m_textLbl.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(6, 5));
    EXPECT_EQ(2, board.hides);
}

// A 24-bit bitmap file of four coloured quarters.
std::string WriteQuarterBitmap(int size)
{
    std::string path = ProgramFolder() + "quarters.bmp";
    int stride = (size * 3 + 3) & ~3;
    BITMAPFILEHEADER fh = {};
    BITMAPINFOHEADER ih = {sizeof(ih), size, size, 1, 24, BI_RGB, (DWORD)(stride * size), 0, 0, 0, 0};
    fh.bfType = 0x4D42;
    fh.bfOffBits = sizeof(fh) + sizeof(ih);
    fh.bfSize = fh.bfOffBits + ih.biSizeImage;
    std::vector<BYTE> bits((size_t)stride * size);
    for (int row = 0; row < size; ++row)
    {
        int y = size - 1 - row; // bottom-up
        for (int x = 0; x < size; ++x)
        {
            COLORREF c = y < size / 2 ? (x < size / 2 ? RGB(255, 0, 0) : RGB(0, 0, 255))
                                      : (x < size / 2 ? RGB(0, 255, 0) : RGB(255, 255, 0));
            BYTE* p = &bits[(size_t)row * stride + (size_t)x * 3];
            p[0] = GetBValue(c);
            p[1] = GetGValue(c);
            p[2] = GetRValue(c);
        }
    }
    HANDLE h = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    DWORD written = 0;
    ::WriteFile(h, &fh, sizeof(fh), &written, NULL);
    ::WriteFile(h, &ih, sizeof(ih), &written, NULL);
    ::WriteFile(h, bits.data(), (DWORD)bits.size(), &written, NULL);
    ::CloseHandle(h);
    return path;
}

TEST_F(LabelsTest, BitmapPaneSqueezesTheWholeBitmapIntoItsClientArea)
{
    CBitmapCtrl pane;
    ASSERT_TRUE(pane.Create(WS_CHILD | WS_VISIBLE, CRect(10, 60, 110, 110), &m_dlg));
    EXPECT_EQ(0, pane.GetDlgCtrlID());
    std::string path = WriteQuarterBitmap(200);
    ASSERT_TRUE(pane.LoadBitmapFile(path.c_str()));
    EXPECT_EQ(CSize(200, 200), pane.GetBitmapSize());
    EXPECT_EQ(RGB(255, 0, 0), ClientPixel(pane, 10, 5));
    EXPECT_EQ(RGB(0, 0, 255), ClientPixel(pane, 90, 5));
    EXPECT_EQ(RGB(0, 255, 0), ClientPixel(pane, 10, 45));
    EXPECT_EQ(RGB(255, 255, 0), ClientPixel(pane, 90, 45));
    EXPECT_EQ(RGB(255, 0, 0), ClientPixel(pane, 45, 22));
    EXPECT_EQ(RGB(255, 255, 0), ClientPixel(pane, 55, 27));

    // A file that cannot be read leaves the pane without a bitmap.
    EXPECT_FALSE(pane.LoadBitmapFile((ProgramFolder() + "no-such.bmp").c_str()));
    EXPECT_EQ(CSize(0, 0), pane.GetBitmapSize());
    EXPECT_EQ(nullptr, pane.GetBitmap());

    // A null bitmap is ignored; a given one is taken over with its size.
    pane.SetBitmap(NULL);
    EXPECT_EQ(nullptr, pane.GetBitmap());
    HBITMAP hBmp = ::CreateBitmap(30, 20, 1, 32, NULL);
    pane.SetBitmap(hBmp);
    EXPECT_EQ(CSize(30, 20), pane.GetBitmapSize());
    pane.DestroyWindow();
    ::DeleteFileA(path.c_str());
}

} // namespace
