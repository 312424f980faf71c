#include "VxFramework.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> gEvents;

const UINT WM_BASE_ONLY = WM_APP + 1;
const UINT WM_BOTH = WM_APP + 2;
const UINT WM_NOBODY = WM_APP + 3;
const UINT WM_THROW = WM_APP + 4;
const UINT WM_THROW_OTHER = WM_APP + 5;

class CBaseWnd : public CWnd
{
public:
    afx_msg LRESULT OnBaseOnly(WPARAM, LPARAM) { return 11; }
    afx_msg LRESULT OnBothBase(WPARAM, LPARAM) { return 12; }
    afx_msg void OnTimer(UINT_PTR nIDEvent) override { gEvents.push_back("base timer " + std::to_string(nIDEvent)); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBaseWnd, CWnd)
    ON_MESSAGE(WM_BASE_ONLY, OnBaseOnly)
    ON_MESSAGE(WM_BOTH, OnBothBase)
    ON_WM_TIMER()
END_MESSAGE_MAP()

class CDerivedWnd : public CBaseWnd
{
public:
    afx_msg LRESULT OnBothDerived(WPARAM, LPARAM) { return 22; }
    afx_msg LRESULT OnThrow(WPARAM, LPARAM) { AfxThrowFileException(CFileException::diskFull); }
    afx_msg LRESULT OnThrowOther(WPARAM, LPARAM) { throw 42; }
    afx_msg void OnTimer(UINT_PTR nIDEvent) override
    {
        gEvents.push_back("derived timer " + std::to_string(nIDEvent));
        CBaseWnd::OnTimer(nIDEvent);
    }
    // The text is stored only by the default processing.
    afx_msg LRESULT OnSetText(WPARAM, LPARAM)
    {
        gEvents.push_back("settext");
        return Default();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDerivedWnd, CBaseWnd)
    ON_MESSAGE(WM_BOTH, OnBothDerived)
    ON_MESSAGE(WM_THROW, OnThrow)
    ON_MESSAGE(WM_THROW_OTHER, OnThrowOther)
    ON_MESSAGE(WM_SETTEXT, OnSetText)
END_MESSAGE_MAP()

class WindowTest : public ::testing::Test
{
protected:
    void SetUp() override { gEvents.clear(); }
    void TearDown() override { AfxDeleteTempObjects(); }
};

TEST_F(WindowTest, MessageMapTriesDerivedClassThenBase)
{
    CDerivedWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, NULL, "map", WS_POPUP, 0, 0, 50, 50, NULL, NULL));
    EXPECT_EQ(22, wnd.SendMessage(WM_BOTH));
    EXPECT_EQ(11, wnd.SendMessage(WM_BASE_ONLY));
    EXPECT_EQ(0, wnd.SendMessage(WM_NOBODY));
    wnd.SendMessage(WM_TIMER, 7);
    EXPECT_EQ((std::vector<std::string>{"derived timer 7", "base timer 7"}), gEvents);

    wnd.SetWindowText("abc");
    CString text;
    wnd.GetWindowText(text);
    EXPECT_STREQ("abc", text);
    EXPECT_EQ("settext", gEvents.back());

    // An exception in a handler ends in the window procedure.
    EXPECT_EQ(0, wnd.SendMessage(WM_THROW));
    EXPECT_TRUE(::IsWindow(wnd.m_hWnd));
    EXPECT_EQ(&wnd, CWnd::FromHandlePermanent(wnd.m_hWnd));
}

// The application hears of every exception a window procedure stopped.
class CRecordingApp : public CWinApp
{
public:
    void ProcessWndProcException(const char* what, UINT message) override
    {
        char line[200];
        wsprintfA(line, "%s 0x%04X", what, message);
        m_reports.push_back(line);
    }
    std::vector<std::string> m_reports;
};

TEST_F(WindowTest, StoppedExceptionsReachTheApplication)
{
    CRecordingApp app;
    ASSERT_EQ(&app, AfxGetApp());
    CDerivedWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, NULL, "throws", WS_POPUP, 0, 0, 50, 50, NULL, NULL));
    EXPECT_EQ(0, wnd.SendMessage(WM_THROW));
    EXPECT_EQ(0, wnd.SendMessage(WM_THROW_OTHER));
    EXPECT_EQ(22, wnd.SendMessage(WM_BOTH));
    char fileError[64];
    wsprintfA(fileError, ": file error %d 0x%04X", CFileException::diskFull, WM_THROW);
    char other[64];
    wsprintfA(other, "exception 0x%04X", WM_THROW_OTHER);
    EXPECT_EQ((std::vector<std::string>{fileError, other}), app.m_reports);
}

// A push button that handles its own click; the parent hears only the rest.
class CReflectButton : public CWnd
{
public:
    explicit CReflectButton(bool passOn) : m_passOn(passOn) {}
    afx_msg BOOL OnClicked()
    {
        gEvents.push_back("child click");
        return !m_passOn;
    }
    void DrawItem(LPDRAWITEMSTRUCT lpDIS)
    {
        gEvents.push_back("child draw");
        CDC* pDC = CDC::FromHandle(lpDIS->hDC);
        pDC->FillSolidRect(&lpDIS->rcItem, RGB(255, 0, 0));
    }
    void PreSubclassWindow() override { ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW); }
    bool m_passOn;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReflectButton, CWnd)
    ON_CONTROL_REFLECT_EX(BN_CLICKED, OnClicked)
    ON_WM_DRAWITEM_REFLECT()
END_MESSAGE_MAP()

class CParentWnd : public CWnd
{
public:
    afx_msg void OnClick1() { gEvents.push_back("parent click 1"); }
    afx_msg void OnClick2() { gEvents.push_back("parent click 2"); }
    afx_msg void OnClick3() { gEvents.push_back("parent click 3"); }
    afx_msg void OnDrawItem(int, LPDRAWITEMSTRUCT) override { gEvents.push_back("parent draw"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CParentWnd, CWnd)
    ON_BN_CLICKED(1, OnClick1)
    ON_BN_CLICKED(2, OnClick2)
    ON_BN_CLICKED(3, OnClick3)
    ON_WM_DRAWITEM()
END_MESSAGE_MAP()

TEST_F(WindowTest, ChildControlHandlesItsNotificationsFirst)
{
    CParentWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, NULL, "parent", WS_POPUP, 0, 0, 300, 100, NULL, NULL));
    CReflectButton own(false), shared(true);
    CWnd plain;
    ASSERT_TRUE(own.Create("BUTTON", "1", WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 40, 20), &parent, 1));
    ASSERT_TRUE(shared.Create("BUTTON", "2", WS_VISIBLE | BS_PUSHBUTTON, CRect(50, 0, 90, 20), &parent, 2));
    ASSERT_TRUE(plain.Create("BUTTON", "3", WS_VISIBLE | BS_PUSHBUTTON, CRect(100, 0, 140, 20), &parent, 3));

    gEvents.clear();
    own.SendMessage(BM_CLICK);
    shared.SendMessage(BM_CLICK);
    plain.SendMessage(BM_CLICK);
    EXPECT_EQ((std::vector<std::string>{"child click", "child click", "parent click 2", "parent click 3"}), gEvents);
}

TEST_F(WindowTest, OwnerDrawnButtonDrawsItselfThroughReflection)
{
    CParentWnd parent;
    ASSERT_TRUE(parent.CreateEx(WS_EX_TOPMOST, NULL, "parent", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, NULL, NULL));
    // Created as a plain push button: subclassing turns it owner-drawn.
    HWND hButton = ::CreateWindowExA(0, "BUTTON", "x", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 60, 30,
                                     parent.m_hWnd, (HMENU)5, ::GetModuleHandleA(NULL), NULL);
    ASSERT_NE(nullptr, hButton);
    CReflectButton button(false);
    ASSERT_TRUE(button.SubclassDlgItem(5, &parent));
    EXPECT_EQ((DWORD)BS_OWNERDRAW, button.GetStyle() & BS_TYPEMASK);

    gEvents.clear();
    button.Invalidate();
    button.UpdateWindow();
    ASSERT_FALSE(gEvents.empty());
    EXPECT_EQ("child draw", gEvents.front());
    for (const std::string& e : gEvents)
        EXPECT_NE("parent draw", e);
    CClientDC dc(&button);
    EXPECT_EQ(RGB(255, 0, 0), dc.GetPixel(5, 5));
}

int gDeleted = 0;

class CSelfDeletingWnd : public CWnd
{
public:
    ~CSelfDeletingWnd() override { ++gDeleted; }

protected:
    void PostNcDestroy() override
    {
        EXPECT_EQ(nullptr, m_hWnd) << "unbound before PostNcDestroy";
        delete this;
    }
};

TEST_F(WindowTest, SelfDeletingWindowIsDeletedOnceOnDestruction)
{
    gDeleted = 0;
    CSelfDeletingWnd* pWnd = new CSelfDeletingWnd;
    ASSERT_TRUE(pWnd->CreateEx(0, NULL, "self", WS_POPUP, 0, 0, 10, 10, NULL, NULL));
    HWND hWnd = pWnd->m_hWnd;
    EXPECT_TRUE(pWnd->DestroyWindow());
    EXPECT_EQ(1, gDeleted);
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWnd));

    // A child that owns itself goes with its parent, once.
    gDeleted = 0;
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, NULL, "parent", WS_POPUP, 0, 0, 10, 10, NULL, NULL));
    CSelfDeletingWnd* pChild = new CSelfDeletingWnd;
    ASSERT_TRUE(pChild->Create(NULL, "child", WS_VISIBLE, CRect(0, 0, 5, 5), &parent, 9));
    HWND hChild = pChild->m_hWnd;
    ::DestroyWindow(parent.m_hWnd);
    EXPECT_EQ(1, gDeleted);
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hChild));
    EXPECT_EQ(nullptr, parent.m_hWnd);
}

TEST_F(WindowTest, ObjectDestroyedFirstTakesItsWindowAlong)
{
    HWND hWnd;
    {
        CBaseWnd wnd;
        ASSERT_TRUE(wnd.CreateEx(0, NULL, "scoped", WS_POPUP, 0, 0, 10, 10, NULL, NULL));
        hWnd = wnd.m_hWnd;
    }
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWnd));
}

class CFailingWnd : public CWnd
{
public:
    afx_msg int OnCreate(LPCREATESTRUCT) override { AfxThrowMemoryException(); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CFailingWnd, CWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

TEST_F(WindowTest, CreationFailsWhenOnCreateThrows)
{
    CFailingWnd wnd;
    EXPECT_FALSE(wnd.CreateEx(0, NULL, "fails", WS_POPUP, 0, 0, 10, 10, NULL, NULL));
    EXPECT_EQ(nullptr, wnd.m_hWnd);
}

TEST_F(WindowTest, ForeignHandlesGetTemporaryObjects)
{
    HWND hWnd = ::CreateWindowExA(0, "STATIC", "foreign", WS_POPUP, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
    ASSERT_NE(nullptr, hWnd);
    CWnd* pTemp = CWnd::FromHandle(hWnd);
    ASSERT_NE(nullptr, pTemp);
    EXPECT_EQ(hWnd, pTemp->m_hWnd);
    EXPECT_EQ(pTemp, CWnd::FromHandle(hWnd));
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWnd));
    EXPECT_EQ(nullptr, CWnd::FromHandle(NULL));
    AfxDeleteTempObjects();
    EXPECT_TRUE(::IsWindow(hWnd)) << "a temporary object never destroys its window";

    CWnd owner;
    ASSERT_TRUE(owner.SubclassWindow(hWnd));
    EXPECT_EQ(&owner, CWnd::FromHandle(hWnd));
    EXPECT_EQ(hWnd, owner.UnsubclassWindow());
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWnd));
    ::DestroyWindow(hWnd);
}

} // namespace
