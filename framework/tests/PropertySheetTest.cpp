#include "VxFramework.h"

#include "ControlsTestRes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

std::vector<std::string> gSheetLog;
const UINT WM_STEP = WM_APP + 1;

class CLogPage : public CPropertyPage
{
public:
    CLogPage(UINT nIDTemplate, const char* name, UINT nIDCaption = 0)
        : CPropertyPage(nIDTemplate, nIDCaption), m_name(name)
    {
    }

    std::string m_name;
    BOOL m_refuseLeave = FALSE;
    BOOL m_writeAll = FALSE;
    CString m_text;

    BOOL OnSetActive() override
    {
        gSheetLog.push_back(m_name + " active");
        return CPropertyPage::OnSetActive();
    }
    BOOL OnKillActive() override
    {
        gSheetLog.push_back(m_name + " leave");
        return !m_refuseLeave && CPropertyPage::OnKillActive();
    }
    BOOL OnApply() override
    {
        gSheetLog.push_back(m_name + " apply");
        return CPropertyPage::OnApply();
    }
    void OnReset() override { gSheetLog.push_back(m_name + " reset"); }

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        if (GetDlgItem(IDC_PAGE_EDIT) != NULL)
            DDX_Text(pDX, IDC_PAGE_EDIT, m_text);
    }
    // Only the page the message names takes it; the others answer 0 so it goes on.
    afx_msg LRESULT OnQuerySiblings(WPARAM, LPARAM lParam)
    {
        if (lParam == (LPARAM)this)
            m_writeAll = TRUE;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CLogPage, CPropertyPage)
    ON_MESSAGE(PSM_QUERYSIBLINGS, OnQuerySiblings)
END_MESSAGE_MAP()

// Runs its script one posted step at a time, as a user's clicks would come.
class CScriptSheet : public CPropertySheet
{
public:
    CScriptSheet() : CPropertySheet("設定") {}

    std::vector<std::function<void(CScriptSheet&)>> m_steps;
    int m_okIndex = -1;

    void Click(int id) { PostMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)::GetDlgItem(m_hWnd, id)); }
    BOOL ButtonEnabled(int id) const { return ::IsWindowEnabled(::GetDlgItem(m_hWnd, id)); }

    BOOL OnInitDialog() override
    {
        BOOL result = CPropertySheet::OnInitDialog();
        PostMessage(WM_STEP);
        return result;
    }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (LOWORD(wParam) == IDOK)
            m_okIndex = GetActiveIndex();
        return CPropertySheet::OnCommand(wParam, lParam);
    }
    afx_msg LRESULT OnStep(WPARAM, LPARAM)
    {
        if (m_next < m_steps.size())
        {
            m_steps[m_next++](*this);
            PostMessage(WM_STEP);
        }
        return 0;
    }
    DECLARE_MESSAGE_MAP()

private:
    size_t m_next = 0;
};
BEGIN_MESSAGE_MAP(CScriptSheet, CPropertySheet)
    ON_MESSAGE(WM_STEP, OnStep)
END_MESSAGE_MAP()

const int kApplyButton = 0x3021;

class PropertySheetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gSheetLog.clear();
        m_sheet.AddPage(&m_first);
        m_sheet.AddPage(&m_second);
    }
    void TearDown() override { AfxDeleteTempObjects(); }

    CLogPage m_first{IDD_PAGE1, "1"};
    CLogPage m_second{IDD_PAGE2, "2", IDS_PAGE2_TITLE};
    CScriptSheet m_sheet;
};

TEST_F(PropertySheetTest, SwitchesPagesAndAppliesBothOnOk)
{
    BOOL applyEnabledBefore = TRUE, applyEnabledAfter = FALSE, switched = FALSE;
    int indexAfterSwitch = -1;
    char tabTitle[64] = "";
    m_sheet.m_steps = {
        [&](CScriptSheet& s) {
            applyEnabledBefore = s.ButtonEnabled(kApplyButton);
            m_first.SetDlgItemText(IDC_PAGE_EDIT, "新しい値");
            m_first.SetModified(TRUE);
            applyEnabledAfter = s.ButtonEnabled(kApplyButton);
        },
        [&](CScriptSheet& s) {
            switched = s.SetActivePage(&m_second);
            indexAfterSwitch = s.GetActiveIndex();
            TCITEMA item = {};
            item.mask = TCIF_TEXT;
            item.pszText = tabTitle;
            item.cchTextMax = sizeof(tabTitle);
            ::SendMessageA((HWND)s.SendMessage(PSM_GETTABCONTROL), TCM_GETITEMA, 1, (LPARAM)&item);
        },
        [](CScriptSheet& s) { s.Click(IDOK); },
    };
    EXPECT_EQ(m_sheet.DoModal(), IDOK);

    EXPECT_FALSE(applyEnabledBefore);
    EXPECT_TRUE(applyEnabledAfter);
    EXPECT_TRUE(switched);
    EXPECT_EQ(indexAfterSwitch, 1);
    EXPECT_STREQ(tabTitle, "ページ二");
    EXPECT_EQ(m_sheet.m_okIndex, 1);
    EXPECT_EQ(gSheetLog,
              (std::vector<std::string>{"1 active", "1 leave", "2 active", "2 leave", "1 apply", "2 apply"}));
    // Leaving the first page took its control's value.
    EXPECT_EQ(m_first.m_text, CString("新しい値"));
    // The pages went with the sheet.
    EXPECT_EQ(m_first.m_hWnd, nullptr);
    EXPECT_EQ(m_second.m_hWnd, nullptr);
    EXPECT_EQ(m_sheet.m_hWnd, nullptr);
}

TEST_F(PropertySheetTest, StartPageRefusedSwitchSiblingQueryApplyThenCancel)
{
    ASSERT_TRUE(m_sheet.SetActivePage(1));
    BOOL refused = TRUE;
    int indexAfterRefusal = -1;
    m_sheet.m_steps = {
        [&](CScriptSheet& s) {
            m_second.m_refuseLeave = TRUE;
            refused = !s.SetActivePage(0);
            indexAfterRefusal = s.GetActiveIndex();
            m_second.m_refuseLeave = FALSE;
        },
        [&](CScriptSheet& s) {
            s.SetActivePage(0);
            m_second.QuerySiblings(0, (LPARAM)&m_first);
            m_first.SetModified(TRUE);
            s.Click(kApplyButton);
        },
        [](CScriptSheet& s) { s.Click(IDCANCEL); },
    };
    EXPECT_EQ(m_sheet.DoModal(), IDCANCEL);

    EXPECT_TRUE(refused);
    EXPECT_EQ(indexAfterRefusal, 1);
    EXPECT_TRUE(m_first.m_writeAll);
    EXPECT_FALSE(m_second.m_writeAll);
    // After Apply the shown page is activated again (it reloads what is in force).
    EXPECT_EQ(gSheetLog, (std::vector<std::string>{"2 active", "2 leave", "2 leave", "1 active", "1 leave", "1 apply",
                                                   "2 apply", "1 active", "1 reset", "2 reset"}));
    EXPECT_EQ(m_sheet.m_okIndex, -1);
}

} // namespace
