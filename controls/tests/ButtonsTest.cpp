#include "ControlsFixture.h"

#include "ButtonRadioST.h"
#include "ButtonST.h"
#include "XPStyleButtonST.h"
#include "XpButtonST.h"

#include <string>

namespace {

const COLORREF kActiveBack = RGB(250, 200, 0);
const COLORREF kNormalBack = RGB(10, 120, 10);
const COLORREF kFocusBack = RGB(120, 10, 120);
const COLORREF kNormalText = RGB(255, 0, 255);
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kBlue = RGB(0, 0, 255);
const COLORREF kGreen = RGB(0, 255, 0);

// Binds the visual-styles library of the tests in place of the system's.
class CTestThemeHelper : public CThemeHelperST
{
public:
    explicit CTestThemeHelper(LPCSTR lpszLibrary) : CThemeHelperST(lpszLibrary) {}
};

LPARAM At(int x, int y)
{
    return MAKELPARAM(x, y);
}

// Whether some pixel of the rectangle has the colour.
bool AreaHas(CWnd& wnd, const RECT& r, COLORREF colour)
{
    HDC hdc = ::GetDC(wnd.m_hWnd);
    bool found = false;
    for (int y = r.top; y < r.bottom && !found; ++y)
        for (int x = r.left; x < r.right && !found; ++x)
            found = ::GetPixel(hdc, x, y) == colour;
    ::ReleaseDC(wnd.m_hWnd, hdc);
    return found;
}

class ButtonsTest : public ControlsDialogTest
{
protected:
    void SetUp() override
    {
        OpenDialog([this](CDataExchange* pDX) {
            DDX_Control(pDX, IDC_XP, m_xp);
            DDX_Control(pDX, IDC_XP_TITLED, m_xpTitled);
            DDX_Control(pDX, IDC_XP_CHECK, m_xpCheck);
            DDX_Control(pDX, IDC_XPSTYLE, m_xpStyle);
            DDX_Control(pDX, IDC_ST, m_st);
            DDX_Control(pDX, IDC_RADIO1, m_radio1);
            DDX_Control(pDX, IDC_RADIO2, m_radio2);
            DDX_Control(pDX, IDC_EDIT, m_edit);
        });
        Place(m_xp, 10, 10, 60, 40);
        Place(m_xpTitled, 80, 10, 100, 40);
        Place(m_xpCheck, 190, 10, 60, 40);
        Place(m_xpStyle, 260, 10, 60, 40);
        Place(m_st, 10, 60, 60, 44);
        Place(m_radio1, 80, 60, 60, 44);
        Place(m_radio2, 150, 60, 60, 44);
        Place(m_edit, 220, 60, 100, 24);
        for (CXpButtonST* p : {(CXpButtonST*)&m_xp, &m_xpTitled, &m_xpCheck, (CXpButtonST*)&m_xpStyle})
        {
            p->SetColor(CXpButtonST::ColorBackActive, kActiveBack);
            p->SetColor(CXpButtonST::ColorBackNormal, kNormalBack);
            p->SetColor(CXpButtonST::ColorBackFocus, kFocusBack);
            p->SetColor(CXpButtonST::ColorTextNormal, kNormalText);
        }
        m_edit.SetFocus();
        Pump();
    }

    CXpButtonST m_xp;
    CXpButtonST m_xpTitled;
    CXpButtonST m_xpCheck;
    CXPStyleButtonST m_xpStyle;
    CButtonST m_st;
    CButtonRadioST m_radio1;
    CButtonRadioST m_radio2;
    CEdit m_edit;
};

TEST_F(ButtonsTest, SubclassingMakesEveryButtonOwnerDrawn)
{
    for (CButton* p :
         {(CButton*)&m_xp, (CButton*)&m_xpCheck, (CButton*)&m_xpStyle, (CButton*)&m_st, (CButton*)&m_radio1})
        EXPECT_EQ((UINT)BS_OWNERDRAW, p->GetButtonStyle());
}

TEST_F(ButtonsTest, XpButtonFaceFollowsHoverPressFocusAndLeave)
{
    const COLORREF highlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    EXPECT_EQ(kNormalBack, ClientPixel(m_xp, 30, 20));
    // Flat: no border until the mouse comes.
    EXPECT_EQ(kNormalBack, ClientPixel(m_xp, 0, 0));

    m_xp.SendMessage(WM_MOUSEMOVE, 0, At(30, 20));
    EXPECT_TRUE(m_xp.IsMouseOver());
    EXPECT_EQ(kActiveBack, ClientPixel(m_xp, 30, 20));
    EXPECT_EQ(highlight, ClientPixel(m_xp, 0, 0));
    EXPECT_EQ(shadow, ClientPixel(m_xp, 59, 39));

    m_xp.SendMessage(WM_MOUSELEAVE);
    EXPECT_FALSE(m_xp.IsMouseOver());
    EXPECT_EQ(kNormalBack, ClientPixel(m_xp, 30, 20));

    // Pressed: sunken border over the active colour; the click reaches the dialog.
    m_xp.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(30, 20));
    EXPECT_EQ(kActiveBack, ClientPixel(m_xp, 30, 20));
    EXPECT_EQ(shadow, ClientPixel(m_xp, 0, 0));
    EXPECT_EQ(highlight, ClientPixel(m_xp, 59, 39));
    m_xp.SendMessage(WM_LBUTTONUP, 0, At(30, 20));
    Pump();
    EXPECT_EQ(std::vector<int>{IDC_XP}, m_dlg.m_clicks);

    // The click left the focus on it.
    m_xp.SendMessage(WM_MOUSELEAVE);
    EXPECT_EQ(m_xp.m_hWnd, ::GetFocus());
    EXPECT_EQ(kFocusBack, ClientPixel(m_xp, 30, 20));

    // A point outside the button cancels the hover.
    m_xp.SendMessage(WM_MOUSEMOVE, 0, At(30, 20));
    EXPECT_TRUE(m_xp.IsMouseOver());
    m_xp.SendMessage(WM_MOUSEMOVE, 0, At(200, 20));
    EXPECT_FALSE(m_xp.IsMouseOver());
}

TEST_F(ButtonsTest, DisabledXpButtonEmbossesItsCaption)
{
    CRect caption(10, 5, 90, 35);
    EXPECT_TRUE(AreaHas(m_xpTitled, caption, kNormalText));
    m_xpTitled.EnableWindow(FALSE);
    m_xpTitled.RedrawWindow();
    EXPECT_FALSE(AreaHas(m_xpTitled, caption, kNormalText));
    EXPECT_TRUE(AreaHas(m_xpTitled, caption, ::GetSysColor(COLOR_3DSHADOW)));
    EXPECT_TRUE(AreaHas(m_xpTitled, caption, ::GetSysColor(COLOR_3DHILIGHT)));
}

TEST_F(ButtonsTest, DisablingMovesTheFocusOnlyFromTheButtonItself)
{
    // The focus elsewhere stays where the user put it.
    m_xpTitled.EnableWindow(FALSE);
    EXPECT_EQ(m_edit.m_hWnd, ::GetFocus());

    m_xp.SetFocus();
    m_xp.SendMessage(WM_MOUSEMOVE, 0, At(30, 20));
    ASSERT_TRUE(m_xp.IsMouseOver());
    m_xp.EnableWindow(FALSE);
    EXPECT_NE(m_xp.m_hWnd, ::GetFocus());
    EXPECT_TRUE(::GetFocus() == m_dlg.m_hWnd || ::IsChild(m_dlg.m_hWnd, ::GetFocus()));
    EXPECT_FALSE(m_xp.IsMouseOver());
}

TEST_F(ButtonsTest, CheckBoxButtonTogglesAndShowsItsFirstIconWhileChecked)
{
    ASSERT_EQ(0u, m_xpCheck.SetIconIds(IDI_RED16, IDI_BLUE16));
    EXPECT_EQ(kBlue, ClientPixel(m_xpCheck, 30, 20));

    m_xpCheck.SendMessage(BM_CLICK);
    Pump();
    EXPECT_EQ(1, m_xpCheck.GetToggleCheck());
    m_xpCheck.SendMessage(WM_MOUSELEAVE);
    EXPECT_EQ(kRed, ClientPixel(m_xpCheck, 30, 20));
    // Checked draws as pressed.
    EXPECT_EQ(kActiveBack, ClientPixel(m_xpCheck, 3, 3));

    m_xpCheck.SendMessage(BM_CLICK);
    Pump();
    EXPECT_EQ(0, m_xpCheck.GetToggleCheck());
    EXPECT_EQ(kBlue, ClientPixel(m_xpCheck, 30, 20));
    EXPECT_EQ((std::vector<int>{IDC_XP_CHECK, IDC_XP_CHECK}), m_dlg.m_clicks);
}

TEST_F(ButtonsTest, IconsKeepTheirSizeAndSitLeftOfTheCaption)
{
    ASSERT_EQ(0u, m_xp.SetIconIds(IDI_GREEN32, IDI_RED16));
    // Away from the mouse the second icon, 16 x 16 in the centre.
    EXPECT_EQ(kRed, ClientPixel(m_xp, 30, 20));
    EXPECT_EQ(kNormalBack, ClientPixel(m_xp, 30 - 10, 20));
    // Under the mouse the first, 32 x 32.
    m_xp.SendMessage(WM_MOUSEMOVE, 0, At(30, 20));
    EXPECT_EQ(kGreen, ClientPixel(m_xp, 30 - 14, 20 - 14));
    EXPECT_EQ(kGreen, ClientPixel(m_xp, 30 + 15, 20 + 15));
    EXPECT_EQ(kActiveBack, ClientPixel(m_xp, 30 + 17, 20));

    // With a caption the icon sits 3 pixels from the left.
    ASSERT_EQ(0u, m_xpTitled.SetIconIds(IDI_RED16, 0));
    EXPECT_EQ(kNormalBack, ClientPixel(m_xpTitled, 2, 20));
    EXPECT_EQ(kRed, ClientPixel(m_xpTitled, 3, 20));
    EXPECT_EQ(kRed, ClientPixel(m_xpTitled, 18, 20));
}

TEST_F(ButtonsTest, UnreadableIconDropsAllIcons)
{
    ASSERT_EQ(0u, m_xp.SetIconIds(IDI_RED16, IDI_BLUE16));
    EXPECT_EQ(1u, m_xp.SetIconIds(IDI_RED16, IDI_MISSING));
    EXPECT_EQ(kNormalBack, ClientPixel(m_xp, 30, 20));
}

TEST_F(ButtonsTest, SetColorRefusesSlotsAboveFive)
{
    for (BYTE slot = 0; slot < 6; ++slot)
        EXPECT_EQ(0u, m_xp.SetColor(slot, RGB(slot, 1, 2), FALSE)) << (int)slot;
    EXPECT_EQ(3u, m_xp.SetColor(6, RGB(9, 9, 9)));
    for (BYTE slot = 0; slot < 6; ++slot)
        EXPECT_EQ(RGB(slot, 1, 2), m_xp.GetColor(slot));
}

TEST_F(ButtonsTest, DoubleClickCountsAsTwoClicks)
{
    m_xp.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(30, 20));
    m_xp.SendMessage(WM_LBUTTONUP, 0, At(30, 20));
    m_xp.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, At(30, 20));
    m_xp.SendMessage(WM_LBUTTONUP, 0, At(30, 20));
    Pump();
    EXPECT_EQ((std::vector<int>{IDC_XP, IDC_XP}), m_dlg.m_clicks);
}

TEST_F(ButtonsTest, DefaultButtonStyleStaysOwnerDrawn)
{
    m_xp.SendMessage(BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    EXPECT_EQ((UINT)BS_OWNERDRAW, m_xp.GetButtonStyle());
    EXPECT_TRUE(m_xp.SendMessage(WM_GETDLGCODE) & DLGC_DEFPUSHBUTTON);
    m_xp.SendMessage(BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    EXPECT_EQ((UINT)BS_OWNERDRAW, m_xp.GetButtonStyle());
    EXPECT_TRUE(m_xp.SendMessage(WM_GETDLGCODE) & DLGC_UNDEFPUSHBUTTON);
    EXPECT_FALSE(m_xp.SendMessage(WM_GETDLGCODE) & DLGC_DEFPUSHBUTTON);
}

TEST_F(ButtonsTest, ThemedButtonAsksTheThemeForItsState)
{
    CTestThemeHelper theme("VxFakeTheme.dll");
    HMODULE hFake = ::GetModuleHandleA("VxFakeTheme.dll");
    ASSERT_NE(nullptr, hFake);
    auto stateColour =
        reinterpret_cast<COLORREF (*)(int)>(reinterpret_cast<void*>(::GetProcAddress(hFake, "FakeThemeStateColour")));
    auto log = reinterpret_cast<void (*)(int*, int*, int*, int*)>(
        reinterpret_cast<void*>(::GetProcAddress(hFake, "FakeThemeLog")));
    ASSERT_TRUE(stateColour != nullptr && log != nullptr);
    m_xpStyle.SetThemeHelper(&theme);

    struct Case
    {
        const char* name;
        std::function<void()> act;
        int state;
    };
    const std::vector<Case> cases = {
        {"normal", [] {}, 1},
        {"hover", [this] { m_xpStyle.SendMessage(WM_MOUSEMOVE, 0, At(30, 20)); }, 2},
        {"pressed", [this] { m_xpStyle.SendMessage(BM_SETSTATE, TRUE); }, 3},
        {"default",
         [this] {
             m_xpStyle.SendMessage(BM_SETSTATE, FALSE);
             m_xpStyle.SendMessage(WM_MOUSELEAVE);
             m_xpStyle.SendMessage(BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
         },
         5},
        {"disabled", [this] { m_xpStyle.EnableWindow(FALSE); }, 4},
    };
    for (const Case& c : cases)
    {
        c.act();
        EXPECT_EQ(stateColour(c.state), ClientPixel(m_xpStyle, 30, 20)) << c.name;
        int part = 0, state = 0, opened = 0, closed = 0;
        log(&part, &state, &opened, &closed);
        EXPECT_EQ(1, part) << c.name;
        EXPECT_EQ(c.state, state) << c.name;
        EXPECT_EQ(opened, closed) << c.name;
    }
}

TEST_F(ButtonsTest, ThemedButtonWithoutTheLibraryDrawsPlain)
{
    CTestThemeHelper theme("VxNoSuchTheme.dll");
    EXPECT_FALSE(theme.IsAppThemed());
    EXPECT_EQ(nullptr, theme.OpenThemeData(m_xpStyle.m_hWnd, L"BUTTON"));
    EXPECT_EQ(E_FAIL, theme.CloseThemeData(NULL));
    m_xpStyle.SetThemeHelper(&theme);
    EXPECT_EQ(kNormalBack, ClientPixel(m_xpStyle, 30, 20));
    m_xpStyle.SendMessage(WM_MOUSEMOVE, 0, At(30, 20));
    EXPECT_EQ(kActiveBack, ClientPixel(m_xpStyle, 30, 20));
    // The plain border comes back with the plain face.
    EXPECT_EQ(::GetSysColor(COLOR_BTNHIGHLIGHT), ClientPixel(m_xpStyle, 0, 0));
}

TEST_F(ButtonsTest, PlainButtonDoubleClickLeavesItChecked)
{
    ASSERT_EQ(0u, m_st.SetIconIds(IDI_RED16, IDI_BLUE16, 16, 16));
    const COLORREF highlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    // Unchecked: the second icon in the centre of a raised face.
    EXPECT_EQ(kBlue, ClientPixel(m_st, 30, 22));
    EXPECT_EQ(highlight, ClientPixel(m_st, 0, 0));
    EXPECT_EQ(::GetSysColor(COLOR_3DDKSHADOW), ClientPixel(m_st, 59, 43));

    m_st.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, At(30, 22));
    EXPECT_TRUE(m_st.IsChecked());
    EXPECT_TRUE(m_st.IsMouseOver());
    EXPECT_EQ(m_st.m_hWnd, ::GetCapture());
    m_st.SendMessage(WM_LBUTTONUP, 0, At(30, 22));
    EXPECT_TRUE(m_st.IsChecked());
    // Checked: the first icon, one pixel down and right.
    EXPECT_EQ(kRed, ClientPixel(m_st, 22 + 1, 14 + 1));
    EXPECT_NE(kRed, ClientPixel(m_st, 22, 14));

    // Leaving the button ends the hover and the capture.
    m_st.SendMessage(WM_MOUSEMOVE, 0, At(100, 22));
    EXPECT_FALSE(m_st.IsMouseOver());
    EXPECT_NE(m_st.m_hWnd, ::GetCapture());
}

TEST_F(ButtonsTest, PlainButtonPressedShowsShadowFrame)
{
    m_st.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(30, 22));
    // Focused: black frame; pressed: the shadow frame inside it.
    EXPECT_EQ(RGB(0, 0, 0), ClientPixel(m_st, 0, 0));
    EXPECT_EQ(::GetSysColor(COLOR_BTNSHADOW), ClientPixel(m_st, 1, 1));
    m_st.SendMessage(WM_LBUTTONUP, 0, At(30, 22));
    Pump();
    EXPECT_EQ(std::vector<int>{IDC_ST}, m_dlg.m_clicks);
    EXPECT_FALSE(m_st.IsChecked());
}

TEST_F(ButtonsTest, RadioFaceIsSunkenWhileCheckedAndWhiteWhileFocused)
{
    ASSERT_EQ(0u, m_radio1.SetIconIds(IDI_RED16, 0, 16, 16));
    const COLORREF dark = ::GetSysColor(COLOR_3DDKSHADOW);
    const COLORREF highlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    // The same icon in both states.
    EXPECT_EQ(kRed, ClientPixel(m_radio1, 30, 22));
    EXPECT_EQ(highlight, ClientPixel(m_radio1, 0, 0));
    EXPECT_EQ(dark, ClientPixel(m_radio1, 59, 43));

    m_radio1.SetChecked(TRUE);
    EXPECT_EQ(kRed, ClientPixel(m_radio1, 30, 22));
    EXPECT_EQ(dark, ClientPixel(m_radio1, 0, 0));
    EXPECT_EQ(highlight, ClientPixel(m_radio1, 59, 43));
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), ClientPixel(m_radio1, 10, 10));

    // The focused face is white inside a black frame.
    m_radio2.SetFocus();
    EXPECT_EQ(RGB(0, 0, 0), ClientPixel(m_radio2, 0, 0));
    EXPECT_EQ(highlight, ClientPixel(m_radio2, 10, 10));
    EXPECT_EQ(highlight, ClientPixel(m_radio2, 1, 1));
}

} // namespace
