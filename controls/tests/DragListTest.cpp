#include "ListsFixture.h"

#include "DragListBoxEx.h"
#include "InterDragListBox.h"
#include "WaitUntil.h"

#include <string>

namespace {

const UINT kDragListId = 2201;
const UINT kOtherId = 2202;
const COLORREF kRed = RGB(255, 0, 0);

LPARAM At(CPoint pt)
{
    return MAKELPARAM((WORD)(short)pt.x, (WORD)(short)pt.y);
}

class DragListTest : public ListsDialogTest
{
protected:
    void SetUp() override
    {
        ListsDialogTest::SetUp();
        // Away from every window, so that the real pointer stirs nothing.
        ::SetCursorPos(1200, 1000);
    }
    void Make(CDragListBoxEx& list, UINT nId, const CRect& rc)
    {
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT |
                                    LBS_HASSTRINGS | LBS_EXTENDEDSEL,
                                rc, &m_dlg, nId));
        list.SendMessage(WM_SETFONT, (WPARAM)DialogFont(), TRUE);
    }
    void Fill(CDragListBoxEx& list, int count, const char* stem)
    {
        for (int i = 0; i < count; ++i)
        {
            CString text;
            text.Format("%4d : %s%d", i + 1, stem, i);
            list.AddString(text);
            list.SetItemData(i, 1000 + i);
        }
    }
    std::vector<std::string> Texts(CDragListBoxEx& list)
    {
        std::vector<std::string> texts;
        for (int i = 0; i < list.GetCount(); ++i)
        {
            CString text;
            list.GetText(i, text);
            texts.push_back((LPCSTR)text);
        }
        return texts;
    }
    // A point in the item, at the fraction of its height, in the list's client coordinates.
    CPoint InItem(CDragListBoxEx& list, int nIndex, double fraction)
    {
        CRect rc;
        list.GetItemRect(nIndex, &rc);
        return CPoint(30, rc.top + (int)(rc.Height() * fraction));
    }
    CPoint ToScreen(CWnd& wnd, CPoint pt)
    {
        wnd.ClientToScreen(&pt);
        return pt;
    }
    // A point given in another window's client coordinates, in the list's.
    CPoint Between(CWnd& from, CPoint pt, CWnd& to)
    {
        from.ClientToScreen(&pt);
        to.ScreenToClient(&pt);
        return pt;
    }
    void Down(CWnd& list, CPoint pt, UINT flags = MK_LBUTTON) { list.SendMessage(WM_LBUTTONDOWN, flags, At(pt)); }
    void Move(CWnd& list, CPoint pt) { list.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(pt)); }
    void Up(CWnd& list, CPoint pt) { list.SendMessage(WM_LBUTTONUP, 0, At(pt)); }
    // Presses, moves past the drag distance and on to the point.
    void StartDrag(CWnd& list, CPoint from, CPoint to)
    {
        Down(list, from);
        Move(list, CPoint(from.x + 2, from.y + 12));
        Move(list, to);
    }
    // Whether some pixel of the row of the window's client area is red.
    bool RowIsRed(CWnd& wnd, int y, int x0, int x1)
    {
        HDC hdc = ::GetDC(wnd.m_hWnd);
        bool red = false;
        for (int x = x0; x < x1 && !red; ++x)
            red = ::GetPixel(hdc, x, y) == kRed;
        ::ReleaseDC(wnd.m_hWnd, hdc);
        return red;
    }
    // The marker line before item nIndex, and the left triangle on the dialog.
    bool MarkerShownAt(CDragListBoxEx& list, int nIndex)
    {
        CRect rc;
        list.GetItemRect(nIndex, &rc);
        CRect frame;
        list.GetWindowRect(&frame);
        list.ScreenToClient(&frame);
        CPoint tip(frame.left - 3, rc.top);
        list.ClientToScreen(&tip);
        m_dlg.ScreenToClient(&tip);
        return RowIsRed(list, rc.top, 5, 60) && RowIsRed(m_dlg, tip.y, tip.x, tip.x + 1);
    }
    bool AnyMarker(CDragListBoxEx& list)
    {
        CRect rc;
        list.GetClientRect(&rc);
        for (int y = rc.top; y < rc.bottom; ++y)
            if (RowIsRed(list, y, 5, 60))
                return true;
        return false;
    }

    CDragListBoxEx m_list;
};

TEST_F(DragListTest, DraggedItemsMoveToTheMarkAndAreNumberedAgain)
{
    Make(m_list, kDragListId, CRect(20, 10, 220, 300));
    Fill(m_list, 10, "item");
    m_list.SetSel(2);
    m_list.SetSel(5);
    StartDrag(m_list, InItem(m_list, 2, 0.5), InItem(m_list, 8, 0.25));
    EXPECT_EQ(m_list.m_hWnd, ::GetCapture());
    EXPECT_TRUE(MarkerShownAt(m_list, 8));
    Up(m_list, InItem(m_list, 8, 0.25));
    PumpTranslated();

    const std::vector<std::string> expected = {
        "   1 : item0", "   2 : item1", "   3 : item3", "   4 : item4", "   5 : item6",
        "   6 : item7", "   7 : item2", "   8 : item5", "   9 : item8", "  10 : item9",
    };
    EXPECT_EQ(expected, Texts(m_list));
    EXPECT_EQ(1, m_dlg.CountCommand(CDragListBoxEx::DLB_DROPPED));
    EXPECT_NE(m_list.m_hWnd, ::GetCapture());
    EXPECT_FALSE(AnyMarker(m_list));
}

TEST_F(DragListTest, DropIndexFollowsTheHalvesOfTheItems)
{
    Make(m_list, kDragListId, CRect(20, 10, 220, 300));
    EXPECT_EQ(0, m_list.DropIndexAt(ToScreen(m_list, CPoint(30, 20))));
    Fill(m_list, 10, "item");
    CRect last;
    m_list.GetItemRect(9, &last);
    struct Case
    {
        int item;
        double fraction;
        int index;
    } cases[] = {{0, 0.2, 0}, {0, 0.8, 1}, {3, 0.3, 3}, {3, 0.7, 4}, {9, 0.3, 9}, {9, 0.7, 10}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.item * 10 + c.fraction);
        EXPECT_EQ(c.index, m_list.DropIndexAt(ToScreen(m_list, InItem(m_list, c.item, c.fraction))));
    }
    EXPECT_EQ(10, m_list.DropIndexAt(ToScreen(m_list, CPoint(30, last.bottom + 30))));
}

TEST_F(DragListTest, ADropBelowTheLastItemAppends)
{
    Make(m_list, kDragListId, CRect(20, 10, 220, 300));
    Fill(m_list, 5, "item");
    m_list.SetSel(1);
    CRect last;
    m_list.GetItemRect(4, &last);
    CPoint below(30, last.bottom + 40);
    StartDrag(m_list, InItem(m_list, 1, 0.5), below);
    Up(m_list, below);
    const std::vector<std::string> expected = {
        "   1 : item0", "   2 : item2", "   3 : item3", "   4 : item4", "   5 : item1",
    };
    EXPECT_EQ(expected, Texts(m_list));
}

TEST_F(DragListTest, AClickOnASelectedItemSelectsOnlyIt)
{
    Make(m_list, kDragListId, CRect(20, 10, 220, 300));
    Fill(m_list, 10, "item");
    for (int i : {2, 5, 6})
        m_list.SetSel(i);
    Down(m_list, InItem(m_list, 5, 0.5));
    // Still selected while the button is down: a drag would take all three.
    EXPECT_EQ(3, m_list.GetSelCount());
    Up(m_list, InItem(m_list, 5, 0.5));
    PumpTranslated();
    EXPECT_EQ(1, m_list.GetSelCount());
    EXPECT_TRUE(m_list.GetSel(5));
    EXPECT_EQ(1, m_dlg.CountCommand(CDragListBoxEx::DLB_SELCHANGED));
    EXPECT_EQ(0, m_dlg.CountCommand(CDragListBoxEx::DLB_DROPPED));

    // A plain click selects as a list box does, and the list is left idle:
    // the pointer passing over it afterwards selects nothing.
    Down(m_list, InItem(m_list, 3, 0.5));
    Up(m_list, InItem(m_list, 3, 0.5));
    m_list.SendMessage(WM_MOUSEMOVE, 0, At(InItem(m_list, 7, 0.5)));
    PumpTranslated();
    EXPECT_EQ(1, m_list.GetSelCount());
    EXPECT_TRUE(m_list.GetSel(3));
    EXPECT_NE(m_list.m_hWnd, ::GetCapture());
}

TEST_F(DragListTest, EscapeEndsTheDragWithoutADrop)
{
    Make(m_list, kDragListId, CRect(20, 10, 220, 300));
    Fill(m_list, 10, "item");
    const std::vector<std::string> before = Texts(m_list);
    m_list.SetFocus();
    m_list.SetSel(1);
    CPoint target = InItem(m_list, 6, 0.25);
    CPoint screen = ToScreen(m_list, target);
    ::SetCursorPos(screen.x, screen.y);
    StartDrag(m_list, InItem(m_list, 1, 0.5), target);
    ASSERT_TRUE(MarkerShownAt(m_list, 6));

    PostKey(m_list.m_hWnd, VK_ESCAPE);
    EXPECT_FALSE(AnyMarker(m_list));
    EXPECT_FALSE(MarkerShownAt(m_list, 6));
    EXPECT_NE(m_list.m_hWnd, ::GetCapture());
    Up(m_list, target);
    PumpTranslated();
    EXPECT_EQ(before, Texts(m_list));
    EXPECT_EQ(0, m_dlg.CountCommand(CDragListBoxEx::DLB_DROPPED));
}

TEST_F(DragListTest, EnterNeverReachesTheDialogAndArrowsNotify)
{
    Make(m_list, kDragListId, CRect(20, 10, 220, 300));
    Fill(m_list, 5, "item");
    m_list.SetFocus();
    m_list.SetSel(1);
    PostKey(m_list.m_hWnd, VK_RETURN);
    EXPECT_EQ(0, m_dlg.m_nOK);
    PostKey(m_list.m_hWnd, VK_DOWN);
    PostKey(m_list.m_hWnd, VK_UP);
    EXPECT_EQ(2, m_dlg.CountCommand(CDragListBoxEx::DLB_SELCHANGED));
}

TEST_F(DragListTest, NearTheTopTheListScrollsOneRowPerTimerStep)
{
    Make(m_list, kDragListId, CRect(20, 10, 220, 130));
    Fill(m_list, 30, "item");
    m_list.SetTopIndex(5);
    ASSERT_EQ(5, m_list.GetTopIndex());
    m_list.SetSel(7);
    CPoint top(30, 2);
    CPoint screen = ToScreen(m_list, top);
    ::SetCursorPos(screen.x, screen.y);
    StartDrag(m_list, InItem(m_list, 7, 0.5), top);

    m_list.SendMessage(WM_TIMER, CDragListBoxEx::DLB_SCROLL_TIMER);
    EXPECT_EQ(4, m_list.GetTopIndex());
    m_list.SendMessage(WM_TIMER, CDragListBoxEx::DLB_SCROLL_TIMER);
    EXPECT_EQ(3, m_list.GetTopIndex());
    // The running timer goes on to the top, and stops there.
    WaitUntil("the scroll timer to reach the top", [&] {
        PumpTranslated();
        return m_list.GetTopIndex() == 0;
    });
    EXPECT_EQ(0, m_list.GetTopIndex());
    PumpFor(120);
    EXPECT_EQ(0, m_list.GetTopIndex());

    PostKey(m_list.m_hWnd, VK_ESCAPE);
    // Idle again: a timer step scrolls nothing.
    m_list.SetTopIndex(5);
    m_list.SendMessage(WM_TIMER, CDragListBoxEx::DLB_SCROLL_TIMER);
    EXPECT_EQ(5, m_list.GetTopIndex());
}

TEST_F(DragListTest, CursorShowsWhereADropIsPossible)
{
    Make(m_list, kDragListId, CRect(20, 10, 220, 300));
    Fill(m_list, 5, "item");
    m_list.SetSel(0);
    StartDrag(m_list, InItem(m_list, 0, 0.5), InItem(m_list, 3, 0.5));
    const HCURSOR no = ::LoadCursorA(NULL, IDC_NO);
    EXPECT_NE(no, ::GetCursor());
    Move(m_list, Between(m_dlg, CPoint(400, 100), m_list));
    EXPECT_EQ(no, ::GetCursor());
    PostKey(m_list.m_hWnd, VK_ESCAPE);
}

TEST_F(DragListTest, NamesLeaveTheirNumbersOut)
{
    Make(m_list, kDragListId, CRect(20, 10, 220, 300));
    for (const char* text : {"   1 : 写真.jpg", "   2 : b.png", "short", "1234567"})
        m_list.AddString(text);
    m_list.CollectItemNames();
    ASSERT_EQ(4, m_list.m_strNames.GetSize());
    EXPECT_STREQ("写真.jpg", m_list.m_strNames[0]);
    EXPECT_STREQ("b.png", m_list.m_strNames[1]);
    EXPECT_STREQ("", m_list.m_strNames[2]);
    EXPECT_STREQ("", m_list.m_strNames[3]);
    for (int i = 0; i < 8; ++i)
        m_list.AddString("   0 : x");
    m_list.Renumber();
    std::vector<std::string> texts = Texts(m_list);
    ASSERT_EQ(12u, texts.size());
    EXPECT_EQ("   1 : 写真.jpg", texts[0]);
    EXPECT_EQ("   3 : ", texts[2]);
    EXPECT_EQ("  12 : x", texts[11]);
    EXPECT_EQ(0, m_list.m_nNumbers.GetSize());
}

class InterDragListTest : public DragListTest
{
protected:
    void SetUp() override
    {
        DragListTest::SetUp();
        Make(m_a, kDragListId, CRect(20, 10, 220, 300));
        Make(m_b, kOtherId, CRect(300, 10, 500, 300));
        Fill(m_a, 5, "a");
        Fill(m_b, 5, "b");
    }
    CInterDragListBox m_a;
    CInterDragListBox m_b;
};

TEST_F(InterDragListTest, ItemsMoveIntoTheOtherListWithTheirData)
{
    m_a.SetSel(1);
    CPoint inB = Between(m_b, InItem(m_b, 2, 0.25), m_a);
    StartDrag(m_a, InItem(m_a, 1, 0.5), inB);
    EXPECT_TRUE(MarkerShownAt(m_b, 2));
    EXPECT_FALSE(AnyMarker(m_a));

    // Back over its own list: the other list's marker goes.
    Move(m_a, InItem(m_a, 4, 0.25));
    EXPECT_FALSE(AnyMarker(m_b));
    EXPECT_TRUE(MarkerShownAt(m_a, 4));

    Move(m_a, inB);
    Up(m_a, inB);
    PumpTranslated();
    EXPECT_FALSE(AnyMarker(m_a));
    EXPECT_FALSE(AnyMarker(m_b));
    const std::vector<std::string> a = {"   1 : a0", "   3 : a2", "   4 : a3", "   5 : a4"};
    const std::vector<std::string> b = {"   1 : b0", "   2 : b1", "   2 : a1", "   3 : b2", "   4 : b3", "   5 : b4"};
    EXPECT_EQ(a, Texts(m_a));
    EXPECT_EQ(b, Texts(m_b));
    EXPECT_EQ(1001u, m_b.GetItemData(2));
    EXPECT_TRUE(m_b.GetSel(2));
    EXPECT_EQ(1, m_b.GetSelCount());
}

TEST_F(InterDragListTest, ADropOutsideEveryListChangesNothing)
{
    const std::vector<std::string> a = Texts(m_a);
    const std::vector<std::string> b = Texts(m_b);
    m_a.SetSel(0);
    CPoint outside = Between(m_dlg, CPoint(600, 380), m_a);
    StartDrag(m_a, InItem(m_a, 0, 0.5), outside);
    EXPECT_EQ(::LoadCursorA(NULL, IDC_NO), ::GetCursor());
    Up(m_a, outside);
    EXPECT_EQ(a, Texts(m_a));
    EXPECT_EQ(b, Texts(m_b));
}

} // namespace
