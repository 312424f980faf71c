#include "ListsFixture.h"

#include "LinkSlider.h"
#include "SmartEdit.h"

namespace {

const UINT kSliderId = 2101;
const UINT kEditId = 2102;

TEST(SmartEditClasses, CharacterClassesAndTheMasksThatAcceptThem)
{
    struct Case
    {
        UINT ch;
        int classes;
        bool digitsOnly;   // mask 1
        bool signedDigits; // mask 17
    };
    const Case cases[] = {
        {'\b', 0xFF, true, true},  {'\r', 0xFF, true, true},   {'0', 0x55, true, true},   {'9', 0x55, true, true},
        {'a', 0x42, false, false}, {'D', 0x42, false, false},  {'f', 0x42, false, false}, {'X', 0x42, false, false},
        {'e', 0x46, false, false}, {'E', 0x46, false, false},  {'g', 0x02, false, false}, {'Z', 0x02, false, false},
        {'-', 0x14, false, true},  {'.', 0x04, false, false},  {'_', 0x28, false, false}, {'+', 0x08, false, false},
        {' ', 0x08, false, false}, {0x82, 0x08, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.ch);
        EXPECT_EQ(c.classes, CSmartEdit::CharacterClasses(c.ch));
        EXPECT_EQ(c.digitsOnly, (CSmartEdit::CharacterClasses(c.ch) & CSmartEdit::SE_DIGITS) != 0);
        EXPECT_EQ(c.signedDigits, (CSmartEdit::CharacterClasses(c.ch) & CSmartEdit::SE_SIGNED_DIGITS) != 0);
    }
}

class SmartEditTest : public ListsDialogTest
{
protected:
    void Make(DWORD sliderStyle, int nMin, int nMax, int nStep)
    {
        CRect rcSlider = (sliderStyle & TBS_VERT) ? CRect(20, 20, 60, 240) : CRect(20, 20, 260, 60);
        ASSERT_TRUE(m_slider.Create(WS_CHILD | WS_VISIBLE | sliderStyle, rcSlider, &m_dlg, kSliderId));
        ASSERT_TRUE(m_edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(300, 20, 380, 44), &m_dlg,
                                  kEditId));
        m_edit.LinkSlider(&m_dlg, kSliderId);
        m_edit.SetIntRange(nMin, nMax, nStep);
        PumpTranslated();
        m_dlg.m_values.clear();
    }
    void Type(const char* text)
    {
        m_edit.SetFocus();
        TypeText(m_edit.m_hWnd, text);
        PumpTranslated();
    }
    void Clear()
    {
        m_edit.SetWindowText("");
        PumpTranslated();
        m_dlg.m_values.clear();
    }
    // What the dialog heard last: (slider id, value).
    std::pair<WPARAM, LPARAM> LastValue()
    {
        return m_dlg.m_values.empty() ? std::pair<WPARAM, LPARAM>(0, -9999) : m_dlg.m_values.back();
    }
    std::pair<WPARAM, LPARAM> Value(int v) { return {kSliderId, v}; }

    CLinkSlider m_slider;
    CSmartEdit m_edit;
};

TEST_F(SmartEditTest, RangeGoesToTheSlider)
{
    Make(TBS_HORZ | TBS_AUTOTICKS, 0, 100, 10);
    EXPECT_EQ(0, m_slider.GetRangeMin());
    EXPECT_EQ(100, m_slider.GetRangeMax());
    // Ticks every range / step positions.
    EXPECT_EQ(11, (int)m_slider.SendMessage(TBM_GETNUMTICS));
}

TEST_F(SmartEditTest, TheMaskRefusesCharacters)
{
    Make(TBS_HORZ, 0, 100, 10);
    Clear();
    Type("a-5.x7");
    EXPECT_STREQ("57", WindowText(m_edit.m_hWnd));
    Type("\b");
    EXPECT_STREQ("5", WindowText(m_edit.m_hWnd));

    // A negative minimum lets the minus sign in.
    CSmartEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(300, 60, 380, 84), &m_dlg, kEditId + 1));
    edit.SetIntRange(-50, 50, 10);
    edit.SetFocus();
    TypeText(edit.m_hWnd, "-1e2");
    EXPECT_STREQ("-12", WindowText(edit.m_hWnd));
}

TEST_F(SmartEditTest, TypedValuesMoveTheSliderAndAreReported)
{
    Make(TBS_HORZ, 0, 100, 10);
    Clear();
    Type("42");
    EXPECT_STREQ("42", WindowText(m_edit.m_hWnd));
    EXPECT_EQ(42, m_slider.GetPos());
    EXPECT_EQ(Value(42), LastValue());
    // The same value again is not reported again.
    size_t heard = m_dlg.m_values.size();
    m_edit.SetWindowText("042");
    PumpTranslated();
    EXPECT_EQ(heard, m_dlg.m_values.size());
}

TEST_F(SmartEditTest, OutOfRangeValuesAreClampedAndReported)
{
    Make(TBS_HORZ, 0, 100, 10);
    Clear();
    Type("150");
    EXPECT_STREQ("100", WindowText(m_edit.m_hWnd));
    EXPECT_EQ(100, m_slider.GetPos());
    EXPECT_EQ(Value(100), LastValue());

    // Clamped to the value reported last: the text is still rewritten.
    Type("7");
    EXPECT_STREQ("100", WindowText(m_edit.m_hWnd));
    EXPECT_EQ(Value(100), LastValue());

    // Below the minimum of a range that starts above 0.
    CLinkSlider slider;
    CSmartEdit edit;
    ASSERT_TRUE(slider.Create(WS_CHILD | WS_VISIBLE, CRect(20, 100, 260, 140), &m_dlg, kSliderId + 10));
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(300, 100, 380, 124), &m_dlg, kEditId + 10));
    edit.LinkSlider(&m_dlg, kSliderId + 10);
    edit.SetIntRange(10, 90, 10);
    m_dlg.m_values.clear();
    edit.SetFocus();
    TypeText(edit.m_hWnd, "5");
    PumpTranslated();
    EXPECT_STREQ("10", WindowText(edit.m_hWnd));
    EXPECT_EQ(10, slider.GetPos());
    ASSERT_FALSE(m_dlg.m_values.empty());
    EXPECT_EQ((std::pair<WPARAM, LPARAM>(kSliderId + 10, 10)), m_dlg.m_values.back());
}

TEST_F(SmartEditTest, SetIntValueShowsOnlyValuesInRange)
{
    Make(TBS_HORZ, 0, 100, 10);
    EXPECT_TRUE(m_edit.SetIntValue(30));
    EXPECT_STREQ("30", WindowText(m_edit.m_hWnd));
    EXPECT_EQ(30, m_slider.GetPos());
    EXPECT_FALSE(m_edit.SetIntValue(101));
    EXPECT_FALSE(m_edit.SetIntValue(-1));
    EXPECT_STREQ("30", WindowText(m_edit.m_hWnd));
    m_edit.SetFormat("%03d");
    EXPECT_TRUE(m_edit.SetIntValue(7));
    EXPECT_STREQ("007", WindowText(m_edit.m_hWnd));
    EXPECT_EQ(7, m_edit.GetIntValue());
    // An overlong number counts as very large, not as whatever overflowed.
    m_edit.SetWindowText("99999999999999");
    PumpTranslated();
    EXPECT_STREQ("100", WindowText(m_edit.m_hWnd));
    EXPECT_EQ(100, m_slider.GetPos());
}

TEST_F(SmartEditTest, MovingTheThumbRewritesTheEditOnce)
{
    Make(TBS_HORZ, 0, 100, 10);
    // The trackbar's own report of a thumb drag.
    m_slider.SendMessage(TBM_SETPOS, TRUE, 30);
    m_dlg.SendMessage(WM_HSCROLL, MAKEWPARAM(TB_THUMBTRACK, 30), (LPARAM)m_slider.m_hWnd);
    PumpTranslated();
    EXPECT_STREQ("30", WindowText(m_edit.m_hWnd));
    EXPECT_EQ(Value(30), LastValue());
    size_t heard = m_dlg.m_values.size();
    m_dlg.SendMessage(WM_HSCROLL, MAKEWPARAM(TB_THUMBTRACK, 30), (LPARAM)m_slider.m_hWnd);
    PumpTranslated();
    EXPECT_EQ(heard, m_dlg.m_values.size());
}

TEST_F(SmartEditTest, KeysOnTheSliderUpdateTheEdit)
{
    Make(TBS_HORZ, 0, 100, 10);
    EXPECT_TRUE(m_edit.SetIntValue(50));
    PumpTranslated();
    m_slider.SetFocus();
    struct Step
    {
        UINT vk;
        int value;
    } steps[] = {{VK_RIGHT, 51}, {VK_LEFT, 50}, {VK_NEXT, 70}, {VK_END, 100}, {VK_HOME, 0}};
    m_slider.SetPageSize(20);
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.vk);
        PostKey(m_slider.m_hWnd, s.vk);
        EXPECT_EQ(s.value, m_slider.GetPos());
        EXPECT_EQ(s.value, m_edit.GetIntValue());
        EXPECT_EQ(Value(s.value), LastValue());
    }
}

TEST_F(SmartEditTest, AVerticalSliderStandsForItsMaximumAtTheTop)
{
    Make(TBS_VERT, 0, 100, 10);
    m_slider.SendMessage(TBM_SETPOS, TRUE, 0);
    m_dlg.SendMessage(WM_VSCROLL, MAKEWPARAM(TB_THUMBTRACK, 0), (LPARAM)m_slider.m_hWnd);
    PumpTranslated();
    EXPECT_STREQ("100", WindowText(m_edit.m_hWnd));
    EXPECT_EQ(Value(100), LastValue());

    Clear();
    Type("25");
    EXPECT_EQ(75, m_slider.GetPos());
    EXPECT_EQ(Value(25), LastValue());
}

} // namespace
