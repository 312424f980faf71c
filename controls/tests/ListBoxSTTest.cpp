#include "ListsFixture.h"

#include "ListBoxST.h"

namespace {

const UINT kListId = 2001;

class ListBoxSTTest : public ListsDialogTest
{
protected:
    void Make(int width, int height = 300)
    {
        ASSERT_TRUE(m_list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_OWNERDRAWVARIABLE |
                                      LBS_HASSTRINGS | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                                  CRect(10, 10, 10 + width, 10 + height), &m_dlg, kListId));
        m_list.SendMessage(WM_SETFONT, (WPARAM)DialogFont(), TRUE);
    }
    // A list of icons of the given size, each a copy of the icon resource.
    void MakeImages(CImageList& images, int size, UINT nIconId, int count = 1)
    {
        ASSERT_TRUE(images.Create(size, size, ILC_COLOR32 | ILC_MASK, count, 1));
        HICON hIcon =
            (HICON)::LoadImageA(::GetModuleHandleA(NULL), MAKEINTRESOURCEA(nIconId), IMAGE_ICON, size, size, 0);
        ASSERT_NE(hIcon, nullptr);
        for (int i = 0; i < count; ++i)
            images.Add(hIcon);
        ::DestroyIcon(hIcon);
    }
    int LineHeight()
    {
        HDC hdc = ::GetDC(m_list.m_hWnd);
        HGDIOBJ old = ::SelectObject(hdc, DialogFont());
        TEXTMETRICA tm;
        ::GetTextMetricsA(hdc, &tm);
        ::SelectObject(hdc, old);
        ::ReleaseDC(m_list.m_hWnd, hdc);
        return tm.tmHeight;
    }
    int TextWidth(const char* text)
    {
        HDC hdc = ::GetDC(m_list.m_hWnd);
        HGDIOBJ old = ::SelectObject(hdc, DialogFont());
        SIZE size;
        ::GetTextExtentPoint32A(hdc, text, (int)strlen(text), &size);
        ::SelectObject(hdc, old);
        ::ReleaseDC(m_list.m_hWnd, hdc);
        return size.cx;
    }
    int ClientWidth()
    {
        CRect rc;
        m_list.GetClientRect(&rc);
        return rc.Width();
    }
    // Whether some pixel of the client rectangle has the colour.
    bool AreaHas(const RECT& r, COLORREF colour)
    {
        m_list.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        HDC hdc = ::GetDC(m_list.m_hWnd);
        bool found = false;
        for (int y = r.top; y < r.bottom && !found; ++y)
            for (int x = r.left; x < r.right && !found; ++x)
                found = ::GetPixel(hdc, x, y) == colour;
        ::ReleaseDC(m_list.m_hWnd, hdc);
        return found;
    }
    COLORREF Pixel(int x, int y)
    {
        m_list.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        HDC hdc = ::GetDC(m_list.m_hWnd);
        COLORREF c = ::GetPixel(hdc, x, y);
        ::ReleaseDC(m_list.m_hWnd, hdc);
        return c;
    }
    void DoubleClickAt(CPoint ptClient)
    {
        CPoint pt = ptClient;
        m_list.ClientToScreen(&pt);
        ::SetCursorPos(pt.x, pt.y);
        m_list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptClient.x, ptClient.y));
        m_list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptClient.x, ptClient.y));
        m_list.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(ptClient.x, ptClient.y));
        m_list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptClient.x, ptClient.y));
        PumpTranslated();
    }
    int DoubleClicksSeen() { return m_dlg.CountCommand(MAKEWPARAM(kListId, LBN_DBLCLK)); }

    CListBoxST m_list;
};

TEST_F(ListBoxSTTest, ItemHeightsFollowTextLinesAndIcons)
{
    Make(220);
    const int line = LineHeight();

    // No image list: the text's lines plus 4.
    ASSERT_EQ(0, m_list.AddItem("一行", 0));
    EXPECT_EQ(line + 4, m_list.GetItemHeight(0));
    ASSERT_EQ(1, m_list.AddItem("一\r\n二\r\n三", 0));
    EXPECT_EQ(3 * line + 4, m_list.GetItemHeight(1));

    // 32-pixel icons: one line is as high as the icon plus 4, plus 4.
    CImageList* pImages = new CImageList;
    MakeImages(*pImages, 32, IDI_GREEN32);
    m_list.SetImageList(pImages);
    ASSERT_EQ(2, m_list.AddItem("アイコン", 0));
    EXPECT_EQ(40, m_list.GetItemHeight(2));
    m_list.ResetContent();
    delete pImages;
}

TEST_F(ListBoxSTTest, TextWrapsInTheColumnBesideTheIcons)
{
    const int word = TextWidth("WWWW");
    const int space = TextWidth(" ");
    // Wide enough for "WWWW WWWW" across the whole item, not beside a 16-pixel icon.
    const int width = 2 * word + space + 4;
    Make(width);
    m_list.SetWindowPos(NULL, 0, 0, width + (width - ClientWidth()), 300, SWP_NOMOVE | SWP_NOZORDER);
    ASSERT_EQ(width, ClientWidth());

    CImageList images;
    MakeImages(images, 16, IDI_RED16);
    m_list.SetImageList(&images);
    ASSERT_EQ(0, m_list.AddItem("WWWW WWWW", 0));
    EXPECT_EQ(2 * LineHeight() + 4, m_list.GetItemHeight(0));
}

TEST_F(ListBoxSTTest, DisabledItemsAreGreyAndKeepTheirDoubleClicks)
{
    Make(220, 200);
    CImageList* pImages = new CImageList;
    MakeImages(*pImages, 16, IDI_RED16, 1);
    m_list.SetImageList(pImages);
    ASSERT_EQ(0, m_list.AddItem("有効", 0));
    ASSERT_EQ(1, m_list.AddItem("無効", 0));
    ASSERT_NE(LB_ERR, m_list.SetItemRecord(1, 0, NULL, 0, CListBoxST::ST_ITEM_DISABLED, CListBoxST::ST_MASK_FLAGS));
    EXPECT_TRUE(m_list.IsItemEnabled(0));
    EXPECT_FALSE(m_list.IsItemEnabled(1));
    EXPECT_TRUE(m_list.IsItemEnabled(5));

    const COLORREF window = ::GetSysColor(COLOR_WINDOW);
    const COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT);
    const COLORREF grey = ::GetSysColor(COLOR_GRAYTEXT);
    const COLORREF red = RGB(255, 0, 0);
    CRect rc0, rc1;
    m_list.GetItemRect(0, &rc0);
    m_list.GetItemRect(1, &rc1);
    const int iconColumn = 16 + 6;

    // The enabled item selected: highlighted, with its red icon.
    m_list.SetFocus();
    m_list.SetCurSel(0);
    EXPECT_EQ(highlight, Pixel(rc0.right - 3, rc0.top + rc0.Height() / 2));
    EXPECT_EQ(highlight, Pixel(2, rc0.top + rc0.Height() / 2));
    EXPECT_TRUE(AreaHas(CRect(0, rc0.top, iconColumn, rc0.bottom), red));

    // The disabled item selected and focused: grey text on the window colour,
    // a greyed icon, no highlight and no focus rectangle.
    m_list.SetCurSel(1);
    EXPECT_EQ(window, Pixel(rc1.right - 3, rc1.top + rc1.Height() / 2));
    EXPECT_EQ(window, Pixel(rc1.left, rc1.top));
    EXPECT_EQ(window, Pixel(rc1.right - 1, rc1.bottom - 1));
    EXPECT_TRUE(AreaHas(CRect(iconColumn, rc1.top, rc1.right, rc1.bottom), grey));
    EXPECT_FALSE(AreaHas(CRect(0, rc1.top, iconColumn, rc1.bottom), red));
    EXPECT_FALSE(AreaHas(rc1, highlight));

    // Double-clicks: the disabled item's stay in the list; the enabled
    // item's and those below the last item reach the dialog.
    DoubleClickAt(rc1.CenterPoint());
    EXPECT_EQ(0, DoubleClicksSeen());
    DoubleClickAt(rc0.CenterPoint());
    EXPECT_EQ(1, DoubleClicksSeen());
    DoubleClickAt(CPoint(20, rc1.bottom + 30));
    EXPECT_EQ(2, DoubleClicksSeen());

    // Resetting destroys the attached list: icons need a new one.
    m_list.ResetContent();
    EXPECT_EQ(0, m_list.GetCount());
    EXPECT_EQ(nullptr, pImages->GetSafeHandle());
    delete pImages;
}

TEST_F(ListBoxSTTest, HighlightModesChooseTheHighlightedArea)
{
    Make(220, 200);
    CImageList images;
    MakeImages(images, 16, IDI_BLUE16);
    m_list.SetImageList(&images);
    ASSERT_EQ(0, m_list.AddItem("文字", 0));
    m_list.SetCurSel(0);
    CRect rc;
    m_list.GetItemRect(0, &rc);
    const COLORREF window = ::GetSysColor(COLOR_WINDOW);
    const COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT);
    const int yMid = rc.top + rc.Height() / 2;

    // 0: the icon column too; 1: the text column only.
    EXPECT_EQ(highlight, Pixel(1, yMid));
    m_list.SetHighlightMode(CListBoxST::ST_HIGHLIGHT_TEXT);
    EXPECT_EQ(window, Pixel(1, yMid));
    EXPECT_EQ(highlight, Pixel(rc.right - 3, yMid));
    // 2: only the text's own rectangle.
    m_list.SetHighlightMode(CListBoxST::ST_HIGHLIGHT_LABEL);
    EXPECT_EQ(window, Pixel(rc.right - 3, yMid));
    EXPECT_TRUE(AreaHas(CRect(22, rc.top, rc.right, rc.bottom), highlight));
    // Out of range: ignored.
    m_list.SetHighlightMode(7);
    EXPECT_EQ(window, Pixel(rc.right - 3, yMid));
}

} // namespace
