#include "VxFramework.h"
#include "MenuKeyDriver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

std::vector<std::string> gMenuLog;

struct ItemTag
{
    const char* name;
};
ItemTag gFirst = {"first"};
ItemTag gSecond = {"second"};
ItemTag gBranch = {"branch"};
ItemTag gLeaf = {"leaf"};

// Notes which object measured and drew which item.
class CTestMenu : public CMenu
{
public:
    explicit CTestMenu(const char* name) : m_name(name) {}
    void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) override
    {
        gMenuLog.push_back(m_name + " measures " + reinterpret_cast<ItemTag*>(lpMIS->itemData)->name);
        lpMIS->itemWidth = 80;
        lpMIS->itemHeight = 20;
    }
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override
    {
        gMenuLog.push_back(m_name + " draws " + reinterpret_cast<ItemTag*>(lpDIS->itemData)->name);
        ::FillRect(lpDIS->hDC, &lpDIS->rcItem, (HBRUSH)::GetStockObject(WHITE_BRUSH));
    }
    std::string m_name;
};

class COwnerWnd : public CWnd
{
public:
    BOOL CreateOwner()
    {
        return CreateEx(0, AfxRegisterWndClass(0), "メニュー", WS_POPUP | WS_VISIBLE, 50, 50, 200, 200, NULL, NULL);
    }
};

// An owner whose own map sees the items first and then hands them on.
class CMappedOwnerWnd : public COwnerWnd
{
protected:
    afx_msg void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMIS) override
    {
        gMenuLog.push_back("window measures");
        CWnd::OnMeasureItem(nIDCtl, lpMIS);
    }
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDIS) override
    {
        gMenuLog.push_back("window draws");
        CWnd::OnDrawItem(nIDCtl, lpDIS);
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CMappedOwnerWnd, COwnerWnd)
    ON_WM_MEASUREITEM()
    ON_WM_DRAWITEM()
END_MESSAGE_MAP()

bool Logged(const std::string& entry)
{
    for (const std::string& e : gMenuLog)
    {
        if (e == entry)
            return true;
    }
    return false;
}

class MenuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gMenuLog.clear();
        ASSERT_TRUE(m_top.CreatePopupMenu());
        ASSERT_TRUE(m_sub.CreatePopupMenu());
        m_top.AppendMenu(MF_OWNERDRAW, 101, (LPCSTR)&gFirst);
        m_top.AppendMenu(MF_OWNERDRAW, 102, (LPCSTR)&gSecond);
        m_top.AppendMenu(MF_OWNERDRAW | MF_POPUP, (UINT_PTR)m_sub.m_hMenu, (LPCSTR)&gBranch);
        m_sub.AppendMenu(MF_OWNERDRAW, 201, (LPCSTR)&gLeaf);
    }
    void TearDown() override { AfxDeleteTempObjects(); }

    CTestMenu m_top{"top"};
    // Owned by the top menu's handle once appended: destroyed with it.
    CTestMenu m_sub{"sub"};
};

TEST_F(MenuTest, OwnerDrawnItemsAreMeasuredAndDrawnByTheMenuThatHoldsThem)
{
    struct Case
    {
        bool mappedOwner;
        std::vector<WPARAM> keys;
        UINT command;
    };
    const std::vector<Case> cases = {
        {false, {VK_DOWN, VK_RETURN}, 101},
        {false, {VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT, VK_RETURN}, 201},
        {true, {VK_DOWN, VK_DOWN, VK_RETURN}, 102},
    };
    for (const Case& c : cases)
    {
        gMenuLog.clear();
        COwnerWnd plain;
        CMappedOwnerWnd mapped;
        COwnerWnd& owner = c.mappedOwner ? mapped : plain;
        ASSERT_TRUE(owner.CreateOwner());
        owner.SetForegroundWindow();
        UINT command;
        {
            MenuKeyDriver driver(c.keys);
            command = (UINT)m_top.TrackPopupMenu(TPM_RETURNCMD | TPM_NONOTIFY | TPM_LEFTALIGN, 80, 80, &owner);
        }
        EXPECT_EQ(command, c.command);
        for (const char* item : {"first", "second", "branch"})
        {
            EXPECT_TRUE(Logged(std::string("top measures ") + item)) << item;
            EXPECT_FALSE(Logged(std::string("sub measures ") + item)) << item;
        }
        EXPECT_TRUE(Logged("top draws first"));
        EXPECT_EQ(Logged("sub measures leaf"), c.command == 201);
        EXPECT_EQ(Logged("sub draws leaf"), c.command == 201);
        EXPECT_EQ(Logged("window measures"), c.mappedOwner);
        EXPECT_EQ(Logged("window draws"), c.mappedOwner);
        owner.DestroyWindow();
    }
}

TEST_F(MenuTest, SubMenuHandleLeadsBackToItsObject)
{
    EXPECT_EQ(CMenu::FromHandlePermanent(::GetSubMenu(m_top.m_hMenu, 2)), &m_sub);
    EXPECT_EQ(m_top.GetSubMenu(2), &m_sub);
    EXPECT_EQ(m_top.GetSubMenu(0), nullptr);

    MENUITEMINFOA mii = {};
    mii.cbSize = sizeof(mii);
    mii.fMask = MIIM_DATA | MIIM_FTYPE | MIIM_ID;
    ASSERT_TRUE(m_top.GetMenuItemInfo(1, &mii, TRUE));
    EXPECT_EQ(mii.dwItemData, (ULONG_PTR)&gSecond);
    EXPECT_EQ(mii.wID, 102u);
    EXPECT_TRUE(mii.fType & MFT_OWNERDRAW);

    // A sub-menu without an object of its own gets a temporary one that
    // leaves the menu alone when it goes.
    HMENU hPlain = ::CreatePopupMenu();
    m_sub.AppendMenu(MF_POPUP | MF_STRING, (UINT_PTR)hPlain, "平");
    CMenu* pTemp = m_sub.GetSubMenu(1);
    ASSERT_NE(pTemp, nullptr);
    EXPECT_EQ(pTemp->m_hMenu, hPlain);
    EXPECT_EQ(CMenu::FromHandlePermanent(hPlain), nullptr);
    AfxDeleteTempObjects();
    EXPECT_TRUE(::IsMenu(hPlain));
}

TEST_F(MenuTest, ObjectDestroysItsMenuUnlessDetached)
{
    HMENU hKept = NULL;
    HMENU hGone = NULL;
    {
        CMenu kept;
        CMenu gone;
        ASSERT_TRUE(kept.CreatePopupMenu());
        ASSERT_TRUE(gone.CreatePopupMenu());
        hKept = kept.m_hMenu;
        hGone = gone.m_hMenu;
        // One object per menu.
        CMenu second;
        EXPECT_FALSE(second.Attach(hKept));
        EXPECT_EQ(kept.Detach(), hKept);
        EXPECT_EQ(CMenu::FromHandlePermanent(hKept), nullptr);
    }
    EXPECT_TRUE(::IsMenu(hKept));
    EXPECT_FALSE(::IsMenu(hGone));
    EXPECT_EQ(CMenu::FromHandlePermanent(hGone), nullptr);
    ::DestroyMenu(hKept);
}

} // namespace
