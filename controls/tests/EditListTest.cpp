#include "ListsFixture.h"

#include "EditList.h"

#include <string>

namespace {

const UINT kEditListId = 2002;

// Column 0 is not edited, column 1 is chosen, column 2 is typed.
int HotKeyColumns(int nSubItem)
{
    return nSubItem == 0 ? 2 : nSubItem == 1 ? CEditList::COLUMN_CHOICE : CEditList::COLUMN_TEXT;
}

class EditListTest : public ListsDialogTest
{
protected:
    void SetUp() override
    {
        ListsDialogTest::SetUp();
        ASSERT_TRUE(m_list.Create(WS_VISIBLE | WS_BORDER, CRect(10, 10, 400, 250), &m_dlg, kEditListId));
        m_list.SendMessage(WM_SETFONT, (WPARAM)DialogFont(), TRUE);
        m_list.InsertColumn(0, "キー", LVCFMT_LEFT, 120);
        m_list.InsertColumn(1, "修飾", LVCFMT_LEFT, 80);
        m_list.InsertColumn(2, "動作", LVCFMT_RIGHT, 120);
        m_list.InsertItem(0, "F1");
        m_list.SetItemText(0, 1, "Ctrl");
        m_list.SetItemText(0, 2, "ペン");
        m_list.InsertItem(1, "F2");
        m_list.SetItemText(1, 1, "");
        m_list.SetItemText(1, 2, "消しゴム");
        m_list.m_pfnColumnKind = HotKeyColumns;
        for (const char* choice : {"なし", "Ctrl", "Shift", "Alt"})
            m_list.m_strChoices.Add(choice);
        m_list.SetFocus();
        PumpTranslated();
    }
    // The click notification the list sends its owner.
    void Click(int nItem, int nSubItem)
    {
        NMITEMACTIVATE nm = {};
        nm.hdr.hwndFrom = m_list.m_hWnd;
        nm.hdr.idFrom = kEditListId;
        nm.hdr.code = NM_CLICK;
        nm.iItem = nItem;
        nm.iSubItem = nSubItem;
        m_dlg.SendMessage(WM_NOTIFY, kEditListId, (LPARAM)&nm);
        PumpTranslated();
    }
    HWND TextEditor() { return ::GetDlgItem(m_list.m_hWnd, CEditList::IDC_EDIT_ITEM); }
    HWND ChoiceEditor() { return ::GetDlgItem(m_list.m_hWnd, CEditList::IDC_COMBO_ITEM); }
    CRect RectInList(HWND hWnd)
    {
        CRect rc;
        ::GetWindowRect(hWnd, &rc);
        m_list.ScreenToClient(&rc);
        return rc;
    }
    CString Cell(int nItem, int nSubItem) { return m_list.GetItemText(nItem, nSubItem); }
    void ReplaceText(HWND hEdit, const char* text)
    {
        ::SendMessageA(hEdit, EM_SETSEL, 0, -1);
        TypeText(hEdit, text);
    }
    // Some other control takes the focus.
    void FocusElsewhere()
    {
        CWnd* pEdit = m_dlg.GetDlgItem(IDC_EDIT);
        pEdit->ShowWindow(SW_SHOW);
        pEdit->SetFocus();
        PumpTranslated();
    }

    CEditList m_list;
};

TEST_F(EditListTest, ListIsAReportWithCheckBoxes)
{
    DWORD style = m_list.GetStyle();
    EXPECT_EQ((DWORD)LVS_REPORT, style & LVS_TYPEMASK);
    EXPECT_TRUE(style & LVS_SINGLESEL);
    EXPECT_TRUE(style & LVS_SHOWSELALWAYS);
    EXPECT_TRUE(m_list.GetExtendedStyle() & LVS_EX_CHECKBOXES);
}

TEST_F(EditListTest, OwnerDrawnRowsAreAsHighAsTheFont)
{
    CEditList list;
    ASSERT_TRUE(
        list.Create(WS_VISIBLE | WS_BORDER | LVS_OWNERDRAWFIXED, CRect(10, 260, 400, 400), &m_dlg, kEditListId + 1));
    list.InsertColumn(0, "キー", LVCFMT_LEFT, 120);
    list.InsertItem(0, "F1");
    for (int height : {20, 31})
    {
        LOGFONTA lf = {};
        lf.lfHeight = -height;
        lf.lfCharSet = SHIFTJIS_CHARSET;
        HFONT hFont = ::CreateFontIndirectA(&lf);
        list.SendMessage(WM_SETFONT, (WPARAM)hFont, TRUE);
        CRect rc;
        ASSERT_TRUE(list.GetItemRect(0, &rc, LVIR_BOUNDS));
        EXPECT_EQ(height, rc.Height());
        list.SendMessage(WM_SETFONT, (WPARAM)DialogFont(), FALSE);
        ::DeleteObject(hFont);
    }
}

TEST_F(EditListTest, TextEditorOpensOverTheCellAndCommitsWithEnter)
{
    Click(0, 2);
    HWND hEdit = TextEditor();
    ASSERT_NE(nullptr, hEdit);
    EXPECT_EQ(hEdit, ::GetFocus());
    EXPECT_STREQ("ペン", WindowText(hEdit));
    EXPECT_TRUE(::GetWindowLongPtrA(hEdit, GWL_STYLE) & ES_RIGHT);
    DWORD start = 1, end = 1;
    ::SendMessageA(hEdit, EM_GETSEL, (WPARAM)&start, (LPARAM)&end);
    EXPECT_EQ(0u, start);
    EXPECT_EQ(0u, end);
    CRect cell;
    ASSERT_TRUE(m_list.GetSubItemRect(0, 2, LVIR_BOUNDS, cell));
    CRect rc = RectInList(hEdit);
    EXPECT_EQ(cell.left, rc.left);
    EXPECT_EQ(cell.top, rc.top);
    EXPECT_EQ(cell.bottom, rc.bottom);
    EXPECT_EQ(cell.left + 120, rc.right);

    ReplaceText(hEdit, "Marker");
    PostKey(hEdit, VK_RETURN);
    EXPECT_STREQ("Marker", Cell(0, 2));
    EXPECT_EQ(nullptr, TextEditor());
    EXPECT_EQ(m_list.m_hWnd, ::GetFocus());
    // The dialog's default button never saw the Enter.
    EXPECT_EQ(0, m_dlg.m_nOK);
}

TEST_F(EditListTest, TextEditorCommitsWhenItLosesTheFocus)
{
    Click(1, 2);
    HWND hEdit = TextEditor();
    ASSERT_NE(nullptr, hEdit);
    TypeText(hEdit, "X");
    FocusElsewhere();
    EXPECT_STREQ("X消しゴム", Cell(1, 2));
    EXPECT_EQ(nullptr, TextEditor());
}

TEST_F(EditListTest, EscapeLeavesTheCellAsItWas)
{
    Click(0, 2);
    HWND hEdit = TextEditor();
    ASSERT_NE(nullptr, hEdit);
    ReplaceText(hEdit, "zzz");
    PostKey(hEdit, VK_ESCAPE);
    EXPECT_STREQ("ペン", Cell(0, 2));
    EXPECT_EQ(nullptr, TextEditor());

    Click(0, 1);
    HWND hCombo = ChoiceEditor();
    ASSERT_NE(nullptr, hCombo);
    ::SendMessageA(hCombo, CB_SETCURSEL, 3, 0);
    PostKey(hCombo, VK_ESCAPE);
    EXPECT_STREQ("Ctrl", Cell(0, 1));
    EXPECT_EQ(nullptr, ChoiceEditor());
}

TEST_F(EditListTest, ColumnsThatAreNotEditedOpenNothing)
{
    Click(0, 0);
    EXPECT_EQ(nullptr, TextEditor());
    EXPECT_EQ(nullptr, ChoiceEditor());
    m_list.m_pfnColumnKind = NULL;
    Click(0, 2);
    Click(0, 1);
    EXPECT_EQ(nullptr, TextEditor());
    EXPECT_EQ(nullptr, ChoiceEditor());
    // A click beside every item opens nothing either.
    m_list.m_pfnColumnKind = HotKeyColumns;
    Click(-1, 2);
    EXPECT_EQ(nullptr, TextEditor());
}

TEST_F(EditListTest, ChoiceEditorOffersTheChoicesAndNoneEmptiesTheCell)
{
    Click(0, 1);
    HWND hCombo = ChoiceEditor();
    ASSERT_NE(nullptr, hCombo);
    EXPECT_EQ(hCombo, ::GetFocus());
    EXPECT_EQ(4, (int)::SendMessageA(hCombo, CB_GETCOUNT, 0, 0));
    EXPECT_TRUE(::SendMessageA(hCombo, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(1, (int)::SendMessageA(hCombo, CB_GETCURSEL, 0, 0));
    EXPECT_TRUE(::GetWindowLongPtrA(hCombo, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);

    ::SendMessageA(hCombo, CB_SETCURSEL, 0, 0);
    PostKey(hCombo, VK_RETURN);
    EXPECT_STREQ("", Cell(0, 1));
    EXPECT_EQ(nullptr, ChoiceEditor());

    // An empty cell opens with nothing chosen; a choice fills it.
    Click(1, 1);
    hCombo = ChoiceEditor();
    ASSERT_NE(nullptr, hCombo);
    EXPECT_EQ(CB_ERR, (int)::SendMessageA(hCombo, CB_GETCURSEL, 0, 0));
    ::SendMessageA(hCombo, CB_SETCURSEL, 2, 0);
    PostKey(hCombo, VK_RETURN);
    EXPECT_STREQ("Shift", Cell(1, 1));
    EXPECT_EQ(nullptr, ChoiceEditor());
}

TEST_F(EditListTest, EditingACellKeepsTheWholeFirstColumn)
{
    // More than 15 bytes, double-byte characters throughout.
    const char* name = "ファンクションキー一番の長い名前";
    m_list.SetItemText(0, 0, name);
    Click(0, 2);
    ASSERT_NE(nullptr, TextEditor());
    ReplaceText(TextEditor(), "Pen");
    PostKey(TextEditor(), VK_RETURN);
    EXPECT_STREQ("Pen", Cell(0, 2));
    EXPECT_STREQ(name, Cell(0, 0));

    Click(0, 1);
    ASSERT_NE(nullptr, ChoiceEditor());
    ::SendMessageA(ChoiceEditor(), CB_SETCURSEL, 3, 0);
    PostKey(ChoiceEditor(), VK_RETURN);
    EXPECT_STREQ("Alt", Cell(0, 1));
    EXPECT_STREQ(name, Cell(0, 0));
}

TEST_F(EditListTest, TextEditorWidensToItsTextUpToTheListEdge)
{
    Click(0, 2);
    HWND hEdit = TextEditor();
    ASSERT_NE(nullptr, hEdit);
    const int left = RectInList(hEdit).left;
    CRect client;
    m_list.GetClientRect(&client);
    // A text wider than the column that still fits in the list.
    std::string text;
    int width = 0;
    HDC hdc = ::GetDC(hEdit);
    HGDIOBJ old = ::SelectObject(hdc, DialogFont());
    while (width + 5 <= 150)
    {
        text += 'W';
        SIZE size;
        ::GetTextExtentPoint32A(hdc, text.c_str(), (int)text.size(), &size);
        width = size.cx;
    }
    ::SelectObject(hdc, old);
    ::ReleaseDC(hEdit, hdc);
    ASSERT_LT(left + width + 5, client.right);
    ReplaceText(hEdit, text.c_str());
    EXPECT_EQ(left + width + 5, RectInList(hEdit).right);

    TypeText(hEdit, std::string(80, 'W').c_str());
    EXPECT_EQ(client.right, RectInList(hEdit).right);
    PostKey(hEdit, VK_ESCAPE);
}

TEST_F(EditListTest, ACellPartlyOutOfViewIsScrolledInBeforeTheEditorOpens)
{
    // Narrower than its columns, scrolled so that column 1 starts left of the view.
    m_list.SetWindowPos(NULL, 0, 0, 150, 240, SWP_NOMOVE | SWP_NOZORDER);
    m_list.Scroll(CSize(150, 0));
    PumpTranslated();
    CRect cell;
    ASSERT_TRUE(m_list.GetSubItemRect(0, 1, LVIR_BOUNDS, cell));
    ASSERT_LT(cell.left, 0);

    Click(0, 1);
    HWND hCombo = ChoiceEditor();
    ASSERT_NE(nullptr, hCombo);
    EXPECT_EQ(0, RectInList(hCombo).left);
    ASSERT_TRUE(m_list.GetSubItemRect(0, 1, LVIR_BOUNDS, cell));
    EXPECT_EQ(0, cell.left);
    PostKey(hCombo, VK_ESCAPE);
}

TEST_F(EditListTest, AClickOnACellOpensItsEditor)
{
    CRect cell;
    ASSERT_TRUE(m_list.GetSubItemRect(1, 2, LVIR_BOUNDS, cell));
    CPoint pt = cell.CenterPoint();
    m_list.ClientToScreen(&pt);
    ::SetCursorPos(pt.x, pt.y);
    PumpTranslated();
    mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
    mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
    PumpFor(300);
    HWND hEdit = TextEditor();
    ASSERT_NE(nullptr, hEdit);
    EXPECT_STREQ("消しゴム", WindowText(hEdit));
    PostKey(hEdit, VK_ESCAPE);
}

} // namespace
