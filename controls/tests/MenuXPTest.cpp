#include "VxFramework.h"
#include "MenuKeyDriver.h"

#include "CBCGKeyHelper.h"
#include "MenuXP.h"
#include "TestSurface.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

const COLORREF kBack = RGB(0xEF, 0xEF, 0xDE);
const COLORREF kHighlight = RGB(0x66, 0x99, 0xFF);
const COLORREF kIconArea = RGB(200, 220, 240);
const COLORREF kText = RGB(0, 0, 0);
const COLORREF kIconRed = RGB(255, 0, 0);

// A 16 x 16 icon, red all over.
HICON MakeRedIcon()
{
    HDC screen = ::GetDC(NULL);
    HBITMAP colour = ::CreateCompatibleBitmap(screen, 16, 16);
    HDC mem = ::CreateCompatibleDC(screen);
    HGDIOBJ old = ::SelectObject(mem, colour);
    HBRUSH red = ::CreateSolidBrush(kIconRed);
    RECT all = {0, 0, 16, 16};
    ::FillRect(mem, &all, red);
    ::DeleteObject(red);
    ::SelectObject(mem, old);
    ::DeleteDC(mem);
    ::ReleaseDC(NULL, screen);
    std::vector<BYTE> maskBits(2 * 16, 0);
    HBITMAP mask = ::CreateBitmap(16, 16, 1, 1, maskBits.data());
    ICONINFO ii = {TRUE, 0, 0, mask, colour};
    HICON icon = ::CreateIconIndirect(&ii);
    ::DeleteObject(mask);
    ::DeleteObject(colour);
    return icon;
}

// A 32-bit picture to draw menu items into, grey where nothing is drawn.
class Canvas : public Surface
{
public:
    Canvas(int cx, int cy) : Surface(cx, cy, RGB(128, 128, 128)) {}
    // Columns of the rows top..bottom holding a pixel of the colour: first and last, -1 when none.
    std::pair<int, int> ColumnsWith(COLORREF colour, int x0, int x1, int top, int bottom) const
    {
        int first = -1, last = -1;
        for (int x = x0; x < x1; ++x)
            for (int y = top; y < bottom; ++y)
                if (At(x, y) == colour)
                {
                    if (first < 0)
                        first = x;
                    last = x;
                    break;
                }
        return {first, last};
    }
    bool Has(COLORREF colour, const RECT& r) const
    {
        return ColumnsWith(colour, r.left, r.right, r.top, r.bottom).first >= 0;
    }
};

void Draw(CMenuXP& menu, CMenuXPItem* item, Canvas& canvas, UINT state, int height = 24)
{
    DRAWITEMSTRUCT dis = {};
    dis.CtlType = ODT_MENU;
    dis.itemID = (UINT)item->m_nID;
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = state;
    dis.hwndItem = (HWND)menu.m_hMenu;
    dis.hDC = canvas.dc();
    dis.rcItem = {0, 0, canvas.width(), height};
    dis.itemData = (ULONG_PTR)item;
    menu.DrawItem(&dis);
}

MEASUREITEMSTRUCT Measure(CMenuXP& menu, CMenuXPItem* item)
{
    MEASUREITEMSTRUCT mis = {};
    mis.CtlType = ODT_MENU;
    mis.itemID = (UINT)item->m_nID;
    mis.itemData = (ULONG_PTR)item;
    menu.MeasureItem(&mis);
    return mis;
}

class MenuXPDrawTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_menu.m_clrBackGround = kBack;
        m_menu.m_clrSelectedBar = kHighlight;
        m_menu.m_clrIconArea = kIconArea;
        m_menu.m_clrText = kText;
        m_menu.m_clrSelectedText = RGB(255, 255, 255);
        m_menu.m_clrDisabledText = RGB(128, 128, 128);
    }
    CMenuXP m_menu;
};

TEST(CBCGKeyHelperTest, FormatsModifiersAndKeyNames)
{
    struct Case
    {
        BYTE flags;
        WORD key;
        const char* text;
    };
    const Case cases[] = {
        {FVIRTKEY | FCONTROL, 'S', "Ctrl+S"},
        {FVIRTKEY | FALT | FSHIFT | FCONTROL, VK_F5, "Ctrl+Shift+Alt+F5"},
        {FVIRTKEY | FALT, VK_F4, "Alt+F4"},
        {FALT, 'a', "Alt+a"},
        {FSHIFT, 'Q', "Shift+Q"},
        {FCONTROL, VK_ESCAPE, "Ctrl+"},
        {0, VK_ESCAPE, ""},
    };
    for (const Case& c : cases)
    {
        ACCEL accel = {c.flags, c.key, 100};
        CString text = "previous";
        CBCGKeyHelper(&accel).FormatKeyText(text);
        EXPECT_STREQ(text, c.text);
    }
    CString text = "previous";
    CBCGKeyHelper(NULL).FormatKeyText(text);
    EXPECT_STREQ(text, "");
}

TEST_F(MenuXPDrawTest, MeasuresItemsSeparatorsAndSideBars)
{
    const int cxCheck = ::GetSystemMetrics(SM_CXMENUCHECK);
    CMenuXPText text(100, "開く\tCtrl+O");
    CMenuXPSeparator separator;
    CMenuXPItem sideBar;
    sideBar.m_bSideBar = true;
    sideBar.m_nSize = 24;
    CMenuXPText buttonOnly(101, "絵");
    buttonOnly.m_bButtonOnly = true;

    CClientDC dc(NULL);
    CFont* pOld = dc.SelectObject(&m_menu.m_fontMenu);
    CRect rcText(0, 0, 0, 0);
    dc.DrawText(text.m_strText, &rcText, DT_CALCRECT | DT_SINGLELINE | DT_VCENTER);
    dc.SelectObject(pOld);
    const int textHeight = std::max(20, rcText.Height());

    MEASUREITEMSTRUCT mis = Measure(m_menu, &text);
    EXPECT_EQ((int)mis.itemHeight, textHeight);
    EXPECT_EQ((int)mis.itemWidth, 2 * 16 + rcText.Width() + 12 + 1 - cxCheck);

    mis = Measure(m_menu, &separator);
    EXPECT_EQ((int)mis.itemHeight, ::GetSystemMetrics(SM_CYMENUCHECK) / 2);
    EXPECT_EQ((int)mis.itemWidth, 1 - cxCheck);

    mis = Measure(m_menu, &sideBar);
    EXPECT_EQ((int)mis.itemHeight, 0);
    EXPECT_EQ((int)mis.itemWidth, 24 + 1 - cxCheck);

    mis = Measure(m_menu, &buttonOnly);
    EXPECT_EQ((int)mis.itemWidth, (int)mis.itemHeight + 1 - cxCheck);

    // Data that is not an item record is left alone.
    BYTE foreign[64] = {};
    MEASUREITEMSTRUCT untouched = {};
    untouched.CtlType = ODT_MENU;
    untouched.itemData = (ULONG_PTR)foreign;
    untouched.itemWidth = 7;
    m_menu.MeasureItem(&untouched);
    EXPECT_EQ(untouched.itemWidth, 7u);
}

TEST_F(MenuXPDrawTest, KeyTextStandsAtTheRightEdgeOfTheText)
{
    const int h = 24;
    const int textLeft = h + 2;
    const int textRight = 240 - 16;
    struct Case
    {
        const char* text;
        bool left;
        bool right;
    };
    const Case cases[] = {
        {"開く\tCtrl+O", true, true},
        {"開く", true, false},
        {"\tCtrl+O", false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        Canvas canvas(240, h);
        CMenuXPText item(100, c.text);
        Draw(m_menu, &item, canvas, 0, h);
        auto cols = canvas.ColumnsWith(kText, 0, canvas.width(), 0, h);
        ASSERT_GE(cols.first, 0);
        if (c.left)
            EXPECT_NEAR(cols.first, textLeft, 3);
        else
            EXPECT_GT(cols.first, textLeft + 60);
        if (c.right)
            EXPECT_NEAR(cols.second, textRight - 1, 3);
        else
            EXPECT_LT(cols.second, textRight - 60);
        EXPECT_EQ(canvas.At(textRight + 5, h / 2), kBack);
    }
}

TEST_F(MenuXPDrawTest, IconColumnAndFramedHighlightInStyleTwo)
{
    m_menu.m_nMenuStyle = CMenuXP::StyleIconArea;
    const int h = 24;
    CMenuXPText item(100, "", MakeRedIcon());

    Canvas plain(200, h);
    Draw(m_menu, &item, plain, 0, h);
    EXPECT_EQ(plain.At(1, 1), kIconArea);
    EXPECT_EQ(plain.At(h / 2, h / 2), kIconRed);
    EXPECT_EQ(plain.At(150, 2), kBack);

    Canvas selected(200, h);
    Draw(m_menu, &item, selected, ODS_SELECTED, h);
    EXPECT_EQ(selected.At(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(selected.At(199, h - 1), RGB(0, 0, 0));
    EXPECT_EQ(selected.At(150, 2), kHighlight);
    EXPECT_EQ(selected.At(h / 2, h / 2), kIconRed);

    // A checked item's button is highlighted and framed under its icon.
    Canvas checked(200, h);
    Draw(m_menu, &item, checked, ODS_CHECKED, h);
    EXPECT_EQ(checked.At(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(checked.At(1, 1), kHighlight);
    EXPECT_EQ(checked.At(150, 2), kBack);

    // A separator keeps the icon column and draws an etched line across its middle.
    CMenuXPSeparator separator;
    const int sh = ::GetSystemMetrics(SM_CYMENUCHECK) / 2;
    Canvas line(200, 20);
    Draw(m_menu, &separator, line, 0, sh);
    EXPECT_EQ(line.At(1, 1), kIconArea);
    EXPECT_EQ(line.At(100, sh / 2), ::GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(line.At(100, 0), kBack);
}

TEST_F(MenuXPDrawTest, DisabledItemsAreEmbossedAndCheckedOnesShowTheirMark)
{
    const int h = 24;
    const CRect iconSquare(2, 2, h - 2, h - 2);
    CMenuXPText item(100, "閉じる", MakeRedIcon());

    Canvas disabled(200, h);
    Draw(m_menu, &item, disabled, ODS_GRAYED, h);
    EXPECT_FALSE(disabled.Has(kIconRed, iconSquare));
    EXPECT_TRUE(disabled.Has(::GetSysColor(COLOR_BTNSHADOW), iconSquare));
    // The light copy of the text one pixel down and right, under the grey text.
    const CRect textArea(h + 2, 0, 200 - 16, h);
    EXPECT_TRUE(disabled.Has(RGB(128, 128, 128), textArea));
    EXPECT_TRUE(disabled.Has(RGB(255, 255, 255), textArea));

    // Selected in style 0 there is no light copy.
    Canvas selected(200, h);
    Draw(m_menu, &item, selected, ODS_GRAYED | ODS_SELECTED, h);
    EXPECT_TRUE(selected.Has(RGB(128, 128, 128), textArea));
    EXPECT_FALSE(selected.Has(RGB(255, 255, 255), textArea));

    // A checked item without an icon: a slightly darker sunken button holding the system's check mark.
    CMenuXPText plain(101, "表示");
    Canvas checked(200, h);
    Draw(m_menu, &plain, checked, ODS_CHECKED, h);
    const COLORREF button = RGB(0xF1, 0xF1, 0xE0);
    // Between the sunken edge and the mark's square.
    EXPECT_EQ(checked.At(1, h / 2), button);
    EXPECT_TRUE(checked.Has(RGB(0, 0, 0), iconSquare));
    EXPECT_EQ(checked.At(150, 2), kBack);
}

TEST_F(MenuXPDrawTest, SideBarRunsFromTheStartColourAtTheBottom)
{
    CMenuXPItem bar;
    bar.m_bSideBar = true;
    bar.m_strText = "V";
    Canvas canvas(40, 256);
    DRAWITEMSTRUCT dis = {};
    dis.CtlType = ODT_MENU;
    dis.hDC = canvas.dc();
    dis.rcItem = {0, 0, 16, 10};
    dis.itemData = (ULONG_PTR)&bar;
    m_menu.DrawItem(&dis);
    // Widened to the whole clip box and 3 pixels to the right.
    EXPECT_EQ(canvas.At(18, 255), RGB(0, 0, 192));
    EXPECT_EQ(canvas.At(18, 0), RGB(0, 0, 0));
    const COLORREF middle = canvas.At(18, 128);
    EXPECT_EQ(GetRValue(middle) + GetGValue(middle), 0);
    EXPECT_NEAR(GetBValue(middle), 96, 2);
    EXPECT_EQ(canvas.At(20, 128), ::GetPixel(canvas.dc(), 39, 128));
}

// ---- Menus shown on the screen ----

std::vector<std::string> gLog;

bool Logged(const std::string& entry)
{
    return std::find(gLog.begin(), gLog.end(), entry) != gLog.end();
}

std::string Describe(ULONG_PTR data)
{
    const CMenuXPItem* item = reinterpret_cast<const CMenuXPItem*>(data);
    return item->m_bSeparator ? std::string("separator") : std::string((LPCSTR)item->m_strText);
}

// Notes which menu object measured and drew which item, and which texts it painted.
class CLoggingMenu : public CMenuXP
{
public:
    explicit CLoggingMenu(const char* name) : m_name(name) {}
    void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) override
    {
        gLog.push_back(m_name + " measures " + Describe(lpMIS->itemData));
        CMenuXP::MeasureItem(lpMIS);
    }
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override
    {
        gLog.push_back(m_name + " draws " + Describe(lpDIS->itemData));
        CMenuXP::DrawItem(lpDIS);
    }
    void PaintTabbedText(CDC* pDC, CRect rect, const CString& text, COLORREF crText) override
    {
        gLog.push_back(m_name + " paints " + (LPCSTR)text);
        CMenuXP::PaintTabbedText(pDC, rect, text, crText);
    }
    std::string m_name;
};

std::map<int, int> gRecordsFreed;
int gMenusFreed = 0;

class CCountedText : public CMenuXPText
{
public:
    CCountedText(int id, LPCSTR text) : CMenuXPText(id, text, MakeRedIcon()) {}
    ~CCountedText() override { ++gRecordsFreed[m_nID]; }
};

class CCountedMenu : public CMenuXP
{
public:
    ~CCountedMenu() override { ++gMenusFreed; }
};

TEST(MenuXPTest, ShownTreeIsMeasuredAndDrawnByItsOwnMenus)
{
    gLog.clear();
    CLoggingMenu top("top");
    ASSERT_TRUE(top.CreatePopupMenu());
    CLoggingMenu* sub = new CLoggingMenu("sub");
    ASSERT_TRUE(sub->CreatePopupMenu());
    for (CMenuXP* m : {(CMenuXP*)&top, (CMenuXP*)sub})
    {
        m->m_clrBackGround = m->m_clrIconArea = RGB(0xEF, 0xEF, 0xDE);
        m->m_clrSelectedBar = RGB(0x66, 0x99, 0xFF);
        m->m_nMenuStyle = CMenuXP::StyleIconArea;
    }
    ACCEL open = {FVIRTKEY | FCONTROL, 'O', 101};
    ACCEL close = {FVIRTKEY | FALT, VK_F4, 201};
    ASSERT_TRUE(top.AppendItemWithKey(MF_STRING, new CMenuXPText(101, "開く", MakeRedIcon()), &open));
    ASSERT_TRUE(top.AppendSeparator());
    ASSERT_TRUE(top.AppendPopup(MF_STRING, sub, new CMenuXPText(0, "その他")));
    ASSERT_TRUE(sub->AppendItemWithKey(MF_STRING, new CMenuXPText(201, "閉じる"), &close));

    CWnd owner;
    ASSERT_TRUE(
        owner.CreateEx(0, AfxRegisterWndClass(0), "メニュー", WS_POPUP | WS_VISIBLE, 50, 50, 200, 200, NULL, NULL));
    owner.SetForegroundWindow();
    // Keep the display's pointer off the menu: hovering would move its selection.
    ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1);
    UINT command;
    {
        MenuKeyDriver keys({VK_DOWN, VK_DOWN, VK_RIGHT, VK_RETURN});
        command = (UINT)top.TrackPopupMenu(TPM_RETURNCMD | TPM_NONOTIFY | TPM_LEFTALIGN, 80, 80, &owner);
    }
    owner.DestroyWindow();
    EXPECT_EQ(command, 201u);

    for (const char* entry :
         {"top measures 開く\tCtrl+O", "top measures separator", "top measures その他", "sub measures 閉じる\tAlt+F4",
          "top draws 開く\tCtrl+O", "top draws separator", "top draws その他", "top paints 開く\tCtrl+O",
          "sub draws 閉じる\tAlt+F4", "sub paints 閉じる\tAlt+F4"})
        EXPECT_TRUE(Logged(entry)) << entry;
    for (const char* entry : {"sub measures 開く\tCtrl+O", "top measures 閉じる\tAlt+F4", "sub draws その他"})
        EXPECT_FALSE(Logged(entry)) << entry;
    AfxDeleteTempObjects();
}

TEST(MenuXPTest, AppendingSetsOwnerDrawIdsDataAndPendingBreaks)
{
    CMenuXP menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    CMenuXPText* first = new CMenuXPText(11, "一");
    CMenuXPText* second = new CMenuXPText(12, "二");
    CMenuXPText* third = new CMenuXPText(13, "三");
    ACCEL none = {0, VK_ESCAPE, 11};
    ASSERT_TRUE(menu.AppendItemWithKey(MF_STRING, first, &none));
    menu.m_bBreak = TRUE;
    ASSERT_TRUE(menu.AppendItemWithKey(MF_STRING, second));
    menu.m_bBreakBar = TRUE;
    ASSERT_TRUE(menu.AppendItemWithKey(MF_GRAYED, third));
    menu.m_bBreak = TRUE;
    ASSERT_TRUE(menu.AppendSeparator());
    EXPECT_FALSE(menu.m_bBreak);

    struct Expected
    {
        UINT id;
        CMenuXPItem* data;
        UINT type;
    };
    const Expected expected[] = {
        {11, first, MFT_OWNERDRAW},
        {12, second, MFT_OWNERDRAW | MFT_MENUBREAK},
        {13, third, MFT_OWNERDRAW | MFT_MENUBARBREAK},
        {0, NULL, MFT_OWNERDRAW | MFT_SEPARATOR},
    };
    ASSERT_EQ(menu.GetMenuItemCount(), 4);
    for (int i = 0; i < 4; ++i)
    {
        MENUITEMINFOA mii = {};
        mii.cbSize = sizeof(mii);
        mii.fMask = MIIM_ID | MIIM_DATA | MIIM_FTYPE | MIIM_STATE;
        ASSERT_TRUE(menu.GetMenuItemInfo((UINT)i, &mii, TRUE));
        EXPECT_EQ(mii.wID, expected[i].id) << i;
        EXPECT_EQ(mii.fType, expected[i].type) << i;
        if (expected[i].data != NULL)
            EXPECT_EQ(mii.dwItemData, (ULONG_PTR)expected[i].data) << i;
        else
            EXPECT_TRUE(reinterpret_cast<CMenuXPItem*>(mii.dwItemData)->m_bSeparator);
    }
    // An accelerator without a key text leaves the text alone.
    EXPECT_STREQ(first->m_strText, "一");
    EXPECT_TRUE(menu.GetMenuState(13, MF_BYCOMMAND) & MF_GRAYED);
}

TEST(MenuXPTest, DeletingTheTopMenuFreesEveryRecordAndSubMenuOnce)
{
    gRecordsFreed.clear();
    gMenusFreed = 0;
    CMenuXP* top = new CMenuXP;
    CCountedMenu* sub = new CCountedMenu;
    CCountedMenu* subSub = new CCountedMenu;
    ASSERT_TRUE(top->CreatePopupMenu());
    ASSERT_TRUE(sub->CreatePopupMenu());
    ASSERT_TRUE(subSub->CreatePopupMenu());
    const HMENU handles[] = {top->m_hMenu, sub->m_hMenu, subSub->m_hMenu};

    // Data that is no record of ours stays untouched.
    static BYTE foreign[64] = {};
    top->AppendMenu(MF_OWNERDRAW, 99, reinterpret_cast<LPCSTR>(foreign));
    top->AppendItemWithKey(MF_STRING, new CCountedText(1, "一"));
    top->AppendSeparator();
    top->AppendPopup(MF_STRING, sub, new CCountedText(2, "下へ"));
    top->AppendItemWithKey(MF_STRING, new CCountedText(3, "三"));
    sub->AppendItemWithKey(MF_STRING, new CCountedText(11, "十一"));
    sub->AppendPopup(MF_STRING, subSub, new CCountedText(12, "さらに下へ"));
    subSub->AppendItemWithKey(MF_STRING, new CCountedText(21, "二十一"));
    subSub->AppendSeparator();

    delete top;

    const std::map<int, int> once = {{1, 1}, {2, 1}, {3, 1}, {11, 1}, {12, 1}, {21, 1}};
    EXPECT_EQ(gRecordsFreed, once);
    EXPECT_EQ(gMenusFreed, 2);
    for (HMENU h : handles)
    {
        EXPECT_FALSE(::IsMenu(h));
        EXPECT_EQ(CMenu::FromHandlePermanent(h), nullptr);
    }
    for (BYTE b : foreign)
        ASSERT_EQ(b, 0);
}

} // namespace
