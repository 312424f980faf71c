#include "VxFramework.h"

#include "ControlsTestRes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

std::vector<std::string> gLog;

void Pump()
{
    MSG msg;
    while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
    {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

// Each control notes its reflected notification and lets the parent see it too.
class CLogButton : public CButton
{
public:
    int m_drawn = 0;
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override
    {
        ++m_drawn;
        ::FillRect(lpDIS->hDC, &lpDIS->rcItem, (HBRUSH)::GetStockObject(GRAY_BRUSH));
    }
    afx_msg BOOL OnClicked()
    {
        gLog.push_back("button");
        return FALSE;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CLogButton, CButton)
    ON_CONTROL_REFLECT_EX(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

class CLogStatic : public CStatic
{
public:
    afx_msg BOOL OnClicked()
    {
        gLog.push_back("label");
        return FALSE;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CLogStatic, CStatic)
    ON_CONTROL_REFLECT_EX(STN_CLICKED, OnClicked)
END_MESSAGE_MAP()

class CLogEdit : public CEdit
{
public:
    afx_msg BOOL OnChange()
    {
        gLog.push_back("edit");
        return FALSE;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CLogEdit, CEdit)
    ON_CONTROL_REFLECT_EX(EN_CHANGE, OnChange)
END_MESSAGE_MAP()

// Owner-drawn without strings: the item data is the caller's pointer.
class CLogCombo : public CComboBox
{
public:
    std::vector<void*> m_drawnData;
    std::vector<void*> m_deletedData;
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override
    {
        if (lpDIS->itemID != (UINT)-1)
            m_drawnData.push_back((void*)lpDIS->itemData);
    }
    void DeleteItem(LPDELETEITEMSTRUCT lpDIS) override { m_deletedData.push_back((void*)lpDIS->itemData); }
};

class CLogList : public CListBox
{
public:
    int m_drawn = 0;
    void DrawItem(LPDRAWITEMSTRUCT) override { ++m_drawn; }
    afx_msg BOOL OnSelChange()
    {
        gLog.push_back("list");
        return FALSE;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CLogList, CListBox)
    ON_CONTROL_REFLECT_EX(LBN_SELCHANGE, OnSelChange)
END_MESSAGE_MAP()

class CLogListCtrl : public CListCtrl
{
public:
    CString m_endText;
    afx_msg BOOL OnItemChanged(NMHDR*, LRESULT*)
    {
        gLog.push_back("listview");
        return FALSE;
    }
    afx_msg void OnBeginLabelEdit(NMHDR*, LRESULT* pResult)
    {
        gLog.push_back("begin edit");
        *pResult = FALSE;
    }
    afx_msg void OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult)
    {
        NMLVDISPINFOA* pInfo = (NMLVDISPINFOA*)pNMHDR;
        m_endText = pInfo->item.pszText;
        // TRUE takes the new label.
        *pResult = pInfo->item.pszText != NULL;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CLogListCtrl, CListCtrl)
    ON_NOTIFY_REFLECT_EX(LVN_ITEMCHANGED, OnItemChanged)
    ON_NOTIFY_REFLECT(LVN_BEGINLABELEDITA, OnBeginLabelEdit)
    ON_NOTIFY_REFLECT(LVN_ENDLABELEDITA, OnEndLabelEdit)
END_MESSAGE_MAP()

class CLogTree : public CTreeCtrl
{
public:
    afx_msg BOOL OnExpanding(NMHDR*, LRESULT*)
    {
        gLog.push_back("tree");
        return FALSE;
    }
    afx_msg void OnSelChanged(NMHDR*, LRESULT*) { gLog.push_back("tree selected"); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CLogTree, CTreeCtrl)
    ON_NOTIFY_REFLECT_EX(TVN_ITEMEXPANDINGA, OnExpanding)
    ON_NOTIFY_REFLECT(TVN_SELCHANGEDA, OnSelChanged)
END_MESSAGE_MAP()

// Takes its own scroll messages: the parent never sees them.
class CLogSlider : public CSliderCtrl
{
public:
    afx_msg void HScroll(UINT nSBCode, UINT) { gLog.push_back("slider " + std::to_string(nSBCode)); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CLogSlider, CSliderCtrl)
    ON_WM_HSCROLL_REFLECT()
END_MESSAGE_MAP()

class CLogSpin : public CSpinButtonCtrl
{
public:
    afx_msg BOOL OnDeltaPos(NMHDR*, LRESULT*)
    {
        gLog.push_back("spin");
        return FALSE;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CLogSpin, CSpinButtonCtrl)
    ON_NOTIFY_REFLECT_EX(UDN_DELTAPOS, OnDeltaPos)
END_MESSAGE_MAP()

class CControlsDlg : public CDialog
{
public:
    CControlsDlg() : CDialog(IDD_CONTROLS) {}

    CLogButton m_button;
    CLogStatic m_label;
    CLogEdit m_edit;
    CLogCombo m_combo;
    CLogList m_list;
    CLogListCtrl m_listView;
    CLogTree m_tree;
    CLogSlider m_slider;
    CLogSpin m_spin;
    CProgressCtrl m_progress;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Control(pDX, IDC_DRAWN, m_button);
        DDX_Control(pDX, IDC_LABEL, m_label);
        DDX_Control(pDX, IDC_EDIT, m_edit);
        DDX_Control(pDX, IDC_COMBO, m_combo);
        DDX_Control(pDX, IDC_LIST, m_list);
        DDX_Control(pDX, IDC_LISTVIEW, m_listView);
        DDX_Control(pDX, IDC_TREE, m_tree);
        DDX_Control(pDX, IDC_SLIDER, m_slider);
        DDX_Control(pDX, IDC_SPIN, m_spin);
        DDX_Control(pDX, IDC_PROGRESS, m_progress);
    }
    afx_msg void OnButton() { gLog.push_back("dlg:button"); }
    afx_msg void OnLabel() { gLog.push_back("dlg:label"); }
    afx_msg void OnEdit() { gLog.push_back("dlg:edit"); }
    afx_msg void OnList() { gLog.push_back("dlg:list"); }
    afx_msg void OnListView(NMHDR*, LRESULT*) { gLog.push_back("dlg:listview"); }
    afx_msg void OnTree(NMHDR*, LRESULT*) { gLog.push_back("dlg:tree"); }
    afx_msg void OnSpin(NMHDR*, LRESULT*) { gLog.push_back("dlg:spin"); }
    afx_msg void OnHScroll(UINT, UINT, CScrollBar*) override { gLog.push_back("dlg:hscroll"); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CControlsDlg, CDialog)
    ON_BN_CLICKED(IDC_DRAWN, OnButton)
    ON_CONTROL(STN_CLICKED, IDC_LABEL, OnLabel)
    ON_EN_CHANGE(IDC_EDIT, OnEdit)
    ON_LBN_SELCHANGE(IDC_LIST, OnList)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_LISTVIEW, OnListView)
    ON_NOTIFY(TVN_ITEMEXPANDINGA, IDC_TREE, OnTree)
    ON_NOTIFY(UDN_DELTAPOS, IDC_SPIN, OnSpin)
    ON_WM_HSCROLL()
END_MESSAGE_MAP()

struct Swatch
{
    COLORREF colour;
};
Swatch gRed = {RGB(255, 0, 0)};
Swatch gGreen = {RGB(0, 255, 0)};

class ControlsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gLog.clear();
        ASSERT_TRUE(m_dlg.Create(IDD_CONTROLS));
        for (const char* text : {"一", "二", "三", "四", "五"})
            m_dlg.m_list.AddString(text);
        m_dlg.m_combo.AddString((LPCSTR)&gRed);
        m_dlg.m_combo.AddString((LPCSTR)&gGreen);
        m_dlg.m_combo.SetCurSel(1);
        CListCtrl& lv = m_dlg.m_listView;
        lv.InsertColumn(0, "キー", LVCFMT_LEFT, 60);
        lv.InsertColumn(1, "機能", LVCFMT_LEFT, 80);
        lv.InsertItem(0, "F1");
        lv.SetItemText(0, 1, "ペン");
        lv.InsertItem(1, "F2");
        lv.SetItemText(1, 1, "消しゴム");
        m_root = InsertFolder("ルート", TVI_ROOT);
        m_dlg.ShowWindow(SW_SHOW);
        m_dlg.UpdateWindow();
        Pump();
        gLog.clear();
    }
    void TearDown() override
    {
        m_dlg.DestroyWindow();
        AfxDeleteTempObjects();
    }

    // An item that shows an expand button before it has children.
    HTREEITEM InsertFolder(LPCSTR text, HTREEITEM hParent)
    {
        TVINSERTSTRUCTA tvis = {};
        tvis.hParent = hParent;
        tvis.hInsertAfter = TVI_LAST;
        tvis.item.mask = TVIF_TEXT | TVIF_CHILDREN | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
        tvis.item.pszText = const_cast<LPSTR>(text);
        tvis.item.cChildren = 1;
        tvis.item.iImage = 3;
        tvis.item.iSelectedImage = 4;
        return m_dlg.m_tree.InsertItem(&tvis);
    }

    CControlsDlg m_dlg;
    HTREEITEM m_root = NULL;
};

TEST_F(ControlsTest, ReflectedNotificationReachesTheControlBeforeTheParent)
{
    struct Case
    {
        const char* control;
        std::function<void(CControlsDlg&)> act;
    };
    const std::vector<Case> cases = {
        {"button", [](CControlsDlg& d) { d.m_button.SendMessage(BM_CLICK); }},
        {"label", [](CControlsDlg& d) { d.m_label.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2)); }},
        {"edit", [](CControlsDlg& d) { d.m_edit.SetWindowText("abc"); }},
        {"list",
         [](CControlsDlg& d) {
             CRect r;
             d.m_list.GetItemRect(2, &r);
             d.m_list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.left + 2, r.top + 2));
             d.m_list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(r.left + 2, r.top + 2));
         }},
        {"listview", [](CControlsDlg& d) { d.m_listView.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED); }},
        {"tree", [this](CControlsDlg& d) { d.m_tree.Expand(m_root, TVE_EXPAND); }},
        {"spin",
         [](CControlsDlg& d) {
             CRect r;
             d.m_spin.GetClientRect(&r);
             d.m_spin.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.Width() / 2, 2));
             d.m_spin.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(r.Width() / 2, 2));
         }},
    };
    for (const Case& c : cases)
    {
        gLog.clear();
        c.act(m_dlg);
        Pump();
        ASSERT_GE(gLog.size(), 2u) << c.control;
        EXPECT_EQ(gLog[0], c.control);
        EXPECT_EQ(gLog[1], std::string("dlg:") + c.control);
    }
}

TEST_F(ControlsTest, ControlThatTakesItsNotificationKeepsItFromTheParent)
{
    m_dlg.m_slider.SetRange(0, 10);
    m_dlg.m_slider.SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
    Pump();
    EXPECT_EQ(gLog, (std::vector<std::string>{"slider " + std::to_string(TB_LINEDOWN)}));
    EXPECT_EQ(m_dlg.m_slider.GetPos(), 1);
}

TEST_F(ControlsTest, OwnerDrawnControlsDrawAndDeleteTheirOwnItems)
{
    EXPECT_GT(m_dlg.m_button.m_drawn, 0);
    EXPECT_GT(m_dlg.m_list.m_drawn, 0);
    // The combo's selection field shows the chosen item's pointer, whole.
    ASSERT_FALSE(m_dlg.m_combo.m_drawnData.empty());
    EXPECT_EQ(m_dlg.m_combo.m_drawnData.back(), &gGreen);
    EXPECT_EQ(m_dlg.m_combo.GetItemDataPtr(0), &gRed);

    m_dlg.m_combo.ResetContent();
    std::vector<void*> deleted = m_dlg.m_combo.m_deletedData;
    std::sort(deleted.begin(), deleted.end());
    std::vector<void*> expected = {&gRed, &gGreen};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(deleted, expected);
}

TEST_F(ControlsTest, ButtonStyleAndCreationThroughTheFramework)
{
    // Made by Create: the class turns it owner-drawn before it first paints.
    class COwnerDrawn : public CButton
    {
    public:
        int m_drawn = 0;
        void PreSubclassWindow() override { ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW); }
        void DrawItem(LPDRAWITEMSTRUCT) override { ++m_drawn; }
    } made;
    ASSERT_TRUE(made.Create("作成", WS_VISIBLE | BS_PUSHBUTTON, CRect(5, 150, 80, 175), &m_dlg, 2000));
    EXPECT_EQ(made.GetButtonStyle(), (UINT)BS_OWNERDRAW);
    made.UpdateWindow();
    EXPECT_GT(made.m_drawn, 0);

    made.SetButtonStyle(BS_DEFPUSHBUTTON);
    EXPECT_EQ(made.GetButtonStyle(), (UINT)BS_DEFPUSHBUTTON);
}

TEST_F(ControlsTest, ListBoxMultipleSelectionAndItemFromPoint)
{
    CListBox& list = m_dlg.m_list;
    list.SetSel(-1, FALSE);
    list.SelItemRange(TRUE, 1, 3);
    ASSERT_EQ(list.GetSelCount(), 3);
    int selected[8] = {};
    ASSERT_EQ(list.GetSelItems(8, selected), 3);
    EXPECT_EQ((std::vector<int>(selected, selected + 3)), (std::vector<int>{1, 2, 3}));

    CRect r;
    list.GetItemRect(2, &r);
    BOOL outside = TRUE;
    EXPECT_EQ(list.ItemFromPoint(r.CenterPoint(), outside), 2u);
    EXPECT_FALSE(outside);
    list.GetItemRect(4, &r);
    list.ItemFromPoint(CPoint(r.left + 2, r.bottom + 3 * r.Height()), outside);
    EXPECT_TRUE(outside);

    CString text;
    list.GetText(4, text);
    EXPECT_EQ(text, CString("五"));
    list.GetText(99, text);
    EXPECT_TRUE(text.IsEmpty());
}

TEST_F(ControlsTest, ListCtrlReportViewCheckBoxesRectanglesAndLabelEditing)
{
    CLogListCtrl& lv = m_dlg.m_listView;
    EXPECT_EQ(lv.GetColumnCount(), 2);
    EXPECT_EQ(lv.GetItemText(1, 1), CString("消しゴム"));
    EXPECT_EQ(lv.GetItemText(1, 0), CString("F2"));

    lv.SetExtendedStyle(lv.GetExtendedStyle() | LVS_EX_CHECKBOXES);
    EXPECT_FALSE(lv.GetCheck(0));
    lv.SetCheck(0, TRUE);
    EXPECT_TRUE(lv.GetCheck(0));
    EXPECT_FALSE(lv.GetCheck(1));

    // The second column starts where the first ends.
    CRect second;
    ASSERT_TRUE(lv.GetSubItemRect(0, 1, LVIR_BOUNDS, second));
    CRect bounds;
    lv.GetItemRect(0, &bounds, LVIR_BOUNDS);
    EXPECT_EQ(second.left - bounds.left, lv.GetColumnWidth(0));
    EXPECT_EQ(second.Width(), lv.GetColumnWidth(1));

    lv.SetFocus();
    gLog.clear();
    CEdit* pEdit = lv.EditLabel(0);
    ASSERT_NE(pEdit, nullptr);
    EXPECT_NE(std::find(gLog.begin(), gLog.end(), "begin edit"), gLog.end());
    pEdit->SetWindowText("F9");
    pEdit->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    Pump();
    EXPECT_EQ(lv.m_endText, CString("F9"));
    EXPECT_EQ(lv.GetItemText(0, 0), CString("F9"));
}

int CALLBACK ByData(LPARAM lParam1, LPARAM lParam2, LPARAM)
{
    return (int)(lParam1 - lParam2);
}

TEST_F(ControlsTest, TreeCtrlInsertsSortsAndExpands)
{
    CTreeCtrl& tree = m_dlg.m_tree;
    int image = -1, selected = -1;
    ASSERT_TRUE(tree.GetItemImage(m_root, image, selected));
    EXPECT_EQ(image, 3);
    EXPECT_EQ(selected, 4);
    EXPECT_TRUE(tree.ItemHasChildren(m_root));
    EXPECT_EQ(tree.GetChildItem(m_root), nullptr);

    const char* names[] = {"丙", "甲", "乙"};
    const LPARAM order[] = {3, 1, 2};
    for (int i = 0; i < 3; ++i)
    {
        HTREEITEM h = tree.InsertItem(names[i], 1, 2, m_root);
        tree.SetItemData(h, (DWORD_PTR)order[i]);
    }
    TVSORTCB sort = {m_root, ByData, 0};
    ASSERT_TRUE(tree.SortChildrenCB(&sort));
    std::vector<CString> sorted;
    for (HTREEITEM h = tree.GetChildItem(m_root); h != NULL; h = tree.GetNextSiblingItem(h))
        sorted.push_back(tree.GetItemText(h));
    EXPECT_EQ(sorted, (std::vector<CString>{"甲", "乙", "丙"}));
    EXPECT_EQ(tree.GetParentItem(tree.GetChildItem(m_root)), m_root);

    EXPECT_EQ(tree.GetItemState(m_root, TVIS_EXPANDED | TVIS_EXPANDEDONCE), 0u);
    tree.Expand(m_root, TVE_EXPAND);
    EXPECT_EQ(tree.GetItemState(m_root, TVIS_EXPANDED | TVIS_EXPANDEDONCE), (UINT)(TVIS_EXPANDED | TVIS_EXPANDEDONCE));
    tree.Expand(m_root, TVE_COLLAPSE);
    EXPECT_EQ(tree.GetItemState(m_root, TVIS_EXPANDED | TVIS_EXPANDEDONCE), (UINT)TVIS_EXPANDEDONCE);

    gLog.clear();
    HTREEITEM hLast = tree.GetNextSiblingItem(tree.GetNextSiblingItem(tree.GetChildItem(m_root)));
    ASSERT_TRUE(tree.SelectItem(hLast));
    EXPECT_EQ(tree.GetSelectedItem(), hLast);
    EXPECT_NE(std::find(gLog.begin(), gLog.end(), "tree selected"), gLog.end());
}

TEST_F(ControlsTest, RangeControlsKeepTheirPositions)
{
    m_dlg.m_slider.SetRange(10, 20);
    m_dlg.m_slider.SetPos(25);
    EXPECT_EQ(m_dlg.m_slider.GetPos(), 20);
    EXPECT_EQ(m_dlg.m_slider.GetRangeMin(), 10);

    m_dlg.m_spin.SetRange32(1, 100);
    m_dlg.m_spin.SetPos32(42);
    EXPECT_EQ(m_dlg.m_spin.GetPos32(), 42);
    int lower = 0, upper = 0;
    m_dlg.m_spin.GetRange32(lower, upper);
    EXPECT_EQ(lower, 1);
    EXPECT_EQ(upper, 100);

    m_dlg.m_progress.SetRange32(0, 11);
    m_dlg.m_progress.SetStep(1);
    m_dlg.m_progress.StepIt();
    m_dlg.m_progress.StepIt();
    EXPECT_EQ(m_dlg.m_progress.GetPos(), 2);
    m_dlg.m_progress.SetPos(50);
    EXPECT_EQ(m_dlg.m_progress.GetPos(), 11);
}

TEST_F(ControlsTest, ToolTipToolsAreAddedAndRemoved)
{
    CToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(&m_dlg));
    EXPECT_TRUE(tip.AddTool(&m_dlg.m_button, "ボタン"));
    CRect cell(0, 0, 20, 20);
    EXPECT_TRUE(tip.AddTool(&m_dlg, "セル", &cell, 1));
    EXPECT_FALSE(tip.AddTool(&m_dlg, "矩形なし", NULL, 2));
    EXPECT_EQ(tip.GetToolCount(), 2);

    tip.UpdateTipText("新しい", &m_dlg, 1);
    TOOLINFOA ti = {};
    ti.cbSize = TTTOOLINFOA_V2_SIZE;
    ti.hwnd = m_dlg.m_hWnd;
    ti.uId = 1;
    char text[80] = "";
    ti.lpszText = text;
    tip.SendMessage(TTM_GETTEXTA, sizeof(text), (LPARAM)&ti);
    EXPECT_STREQ(text, "新しい");

    tip.Activate(FALSE);
    MSG msg = {m_dlg.m_button.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(3, 3), 0, {0, 0}};
    tip.RelayEvent(&msg);
    tip.DelTool(&m_dlg, 1);
    EXPECT_EQ(tip.GetToolCount(), 1);
}

TEST(ImageListTest, OwnedListGoesWithItsObjectSharedSystemListStays)
{
    HIMAGELIST hOwned = NULL;
    {
        CImageList owned;
        ASSERT_TRUE(owned.Create(16, 16, ILC_COLOR32 | ILC_MASK, 2, 2));
        EXPECT_EQ(owned.Add(::LoadIcon(NULL, IDI_APPLICATION)), 0);
        EXPECT_EQ(owned.GetImageCount(), 1);
        hOwned = owned.m_hImageList;
    }
    EXPECT_EQ(ImageList_GetImageCount(hOwned), 0);

    SHFILEINFOA sfi = {};
    HIMAGELIST hSystem =
        (HIMAGELIST)::SHGetFileInfoA("C:\\", 0, &sfi, sizeof(sfi), SHGFI_SYSICONINDEX | SHGFI_SMALLICON);
    ASSERT_NE(hSystem, nullptr);
    int count = ImageList_GetImageCount(hSystem);
    ASSERT_GT(count, 0);
    {
        CImageList shared;
        ASSERT_TRUE(shared.Attach(hSystem));
        EXPECT_TRUE(CImageList::IsSystemImageList(hSystem));
    }
    EXPECT_EQ(ImageList_GetImageCount(hSystem), count);
    // A temporary wrapper never destroys what it wraps either.
    CImageList::FromHandle(hSystem);
    AfxDeleteTempObjects();
    EXPECT_EQ(ImageList_GetImageCount(hSystem), count);
}

} // namespace
