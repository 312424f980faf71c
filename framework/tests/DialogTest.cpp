#include "VxFramework.h"

#include "FrameworkTestRes.h"

#include <gtest/gtest.h>

namespace {

const UINT WM_DRIVE = WM_APP + 10;

// A dialog driven by the messages it posts itself, as a user would.
class CExchangeDlg : public CDialog
{
public:
    enum Script
    {
        ChangeAndOk,
        ChangeAndCancel,
        EndWithCode,
        EscapeKey,
        HideAndEnd
    };

    explicit CExchangeDlg(Script script) : CDialog(IDD_EXCHANGE), m_script(script) {}

    CString m_name = "初期値";
    int m_count = 5;
    int m_check = 1;
    int m_radio = 2;
    int m_combo = 1;
    CWnd m_drawn;
    Script m_script;
    BOOL m_swallowEscape = FALSE;

    // What the controls showed after OnInitDialog.
    CString m_shownName;
    UINT m_shownCheck = 0;
    UINT m_shownRadio3 = 0;
    int m_shownCombo = -1;
    BOOL m_visibleWhileRunning = FALSE;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, IDC_NAME, m_name);
        DDX_Text(pDX, IDC_COUNT, m_count);
        DDX_Check(pDX, IDC_CHECK, m_check);
        DDX_Radio(pDX, IDC_RADIO1, m_radio);
        DDX_CBIndex(pDX, IDC_COMBO, m_combo);
        DDX_Control(pDX, IDC_DRAWN, m_drawn);
    }

    BOOL OnInitDialog() override
    {
        for (const char* item : {"赤", "緑", "青"})
            SendDlgItemMessage(IDC_COMBO, CB_ADDSTRING, 0, (LPARAM)item);
        CDialog::OnInitDialog();
        GetDlgItemText(IDC_NAME, m_shownName);
        m_shownCheck = IsDlgButtonChecked(IDC_CHECK);
        m_shownRadio3 = IsDlgButtonChecked(IDC_RADIO3);
        m_shownCombo = (int)SendDlgItemMessage(IDC_COMBO, CB_GETCURSEL);
        if (m_script == HideAndEnd)
            SetWindowPos(NULL, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
        PostMessage(WM_DRIVE);
        return TRUE;
    }

    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (m_swallowEscape && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE)
        {
            // Swallowed here, so the dialog stays; end it another way.
            PostMessage(WM_COMMAND, IDOK);
            return TRUE;
        }
        return CDialog::PreTranslateMessage(pMsg);
    }

    afx_msg LRESULT OnDrive(WPARAM, LPARAM)
    {
        m_visibleWhileRunning = IsWindowVisible();
        switch (m_script)
        {
        case ChangeAndOk:
        case ChangeAndCancel:
            SetDlgItemText(IDC_NAME, "新しい名前");
            SetDlgItemInt(IDC_COUNT, 42);
            CheckDlgButton(IDC_CHECK, BST_UNCHECKED);
            CheckRadioButton(IDC_RADIO1, IDC_RADIO3, IDC_RADIO1);
            SendDlgItemMessage(IDC_COMBO, CB_SETCURSEL, 2);
            PostMessage(WM_COMMAND, m_script == ChangeAndOk ? IDOK : IDCANCEL);
            break;
        case EndWithCode:
        case HideAndEnd:
            EndDialog(42);
            break;
        case EscapeKey:
            // A key typed into the edit control goes through the modal loop's translation.
            ::PostMessageA(::GetDlgItem(m_hWnd, IDC_NAME), WM_KEYDOWN, VK_ESCAPE, 0x00010001);
            break;
        }
        return 0;
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CExchangeDlg, CDialog)
    ON_MESSAGE(WM_DRIVE, OnDrive)
END_MESSAGE_MAP()

TEST(DialogTest, ModalDialogExchangesDataBothWays)
{
    CExchangeDlg dlg(CExchangeDlg::ChangeAndOk);
    EXPECT_EQ(IDOK, dlg.DoModal());
    // Members to controls.
    EXPECT_STREQ("初期値", dlg.m_shownName);
    EXPECT_EQ((UINT)BST_CHECKED, dlg.m_shownCheck);
    EXPECT_EQ((UINT)BST_CHECKED, dlg.m_shownRadio3);
    EXPECT_EQ(1, dlg.m_shownCombo);
    EXPECT_TRUE(dlg.m_visibleWhileRunning);
    // Controls to members.
    EXPECT_STREQ("新しい名前", dlg.m_name);
    EXPECT_EQ(42, dlg.m_count);
    EXPECT_EQ(0, dlg.m_check);
    EXPECT_EQ(0, dlg.m_radio);
    EXPECT_EQ(2, dlg.m_combo);
    EXPECT_EQ(nullptr, dlg.m_hWnd);
    EXPECT_EQ(nullptr, dlg.m_drawn.m_hWnd) << "the bound control is released with its window";
}

TEST(DialogTest, CancelLeavesMembersAlone)
{
    CExchangeDlg dlg(CExchangeDlg::ChangeAndCancel);
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_STREQ("初期値", dlg.m_name);
    EXPECT_EQ(5, dlg.m_count);
}

TEST(DialogTest, EndDialogCodeIsTheResult)
{
    CExchangeDlg dlg(CExchangeDlg::EndWithCode);
    EXPECT_EQ(42, dlg.DoModal());
    EXPECT_STREQ("初期値", dlg.m_name);
}

TEST(DialogTest, DialogHiddenByOnInitDialogStaysHidden)
{
    CExchangeDlg dlg(CExchangeDlg::HideAndEnd);
    EXPECT_EQ(42, dlg.DoModal());
    EXPECT_FALSE(dlg.m_visibleWhileRunning);
}

TEST(DialogTest, ModalLoopOffersKeysToPreTranslateMessage)
{
    CExchangeDlg escape(CExchangeDlg::EscapeKey);
    EXPECT_EQ(IDCANCEL, escape.DoModal()) << "Escape in the edit control cancels";

    CExchangeDlg swallowed(CExchangeDlg::EscapeKey);
    swallowed.m_swallowEscape = TRUE;
    EXPECT_EQ(IDOK, swallowed.DoModal());
}

TEST(DialogTest, OwnerIsDisabledWhileModal)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, NULL, "owner", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, NULL, NULL));
    class CProbeDlg : public CExchangeDlg
    {
    public:
        CProbeDlg(CWnd* pOwner) : CExchangeDlg(EndWithCode) { m_pParentWnd = pOwner; }
        BOOL OnInitDialog() override
        {
            m_ownerEnabled = m_pParentWnd->IsWindowEnabled();
            m_ownerOfDialog = ::GetWindow(m_hWnd, GW_OWNER);
            return CExchangeDlg::OnInitDialog();
        }
        BOOL m_ownerEnabled = TRUE;
        HWND m_ownerOfDialog = NULL;
    } dlg(&owner);
    EXPECT_EQ(42, dlg.DoModal());
    EXPECT_FALSE(dlg.m_ownerEnabled);
    EXPECT_EQ(owner.m_hWnd, dlg.m_ownerOfDialog);
    EXPECT_TRUE(owner.IsWindowEnabled());
}

TEST(DialogTest, DialogWithoutParentBelongsToTheInnermostModalDialog)
{
    // The outer dialog runs over a window that is not the main window, as
    // a dialog opened over the board does.
    CWnd outside;
    ASSERT_TRUE(outside.CreateEx(0, NULL, "outside", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, NULL, NULL));
    class CInnerDlg : public CExchangeDlg
    {
    public:
        CInnerDlg() : CExchangeDlg(EndWithCode) {}
        BOOL OnInitDialog() override
        {
            m_owner = ::GetWindow(m_hWnd, GW_OWNER);
            m_ownerEnabled = ::IsWindowEnabled(m_owner);
            return CExchangeDlg::OnInitDialog();
        }
        HWND m_owner = NULL;
        BOOL m_ownerEnabled = TRUE;
    };
    class COuterDlg : public CExchangeDlg
    {
    public:
        explicit COuterDlg(CWnd* pParent) : CExchangeDlg(EndWithCode) { m_pParentWnd = pParent; }
        BOOL OnInitDialog() override
        {
            m_self = m_hWnd;
            m_inner.DoModal();
            return CExchangeDlg::OnInitDialog();
        }
        HWND m_self = NULL;
        CInnerDlg m_inner;
    } outer(&outside);
    EXPECT_EQ(42, outer.DoModal());
    EXPECT_EQ(outer.m_self, outer.m_inner.m_owner);
    EXPECT_FALSE(outer.m_inner.m_ownerEnabled) << "the outer dialog takes no input while the inner one runs";
    EXPECT_TRUE(outside.IsWindowEnabled());
    CInnerDlg after;
    EXPECT_EQ(42, after.DoModal());
    EXPECT_NE(outer.m_self, after.m_owner) << "a dialog that ended owns nothing more";
    outside.DestroyWindow();
}

TEST(DialogTest, ModelessDialogFromTemplate)
{
    CDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_EXCHANGE));
    EXPECT_FALSE(dlg.IsWindowVisible()) << "no WS_VISIBLE in the template";
    CWnd* pEdit = dlg.GetDlgItem(IDC_NAME);
    ASSERT_NE(nullptr, pEdit);
    EXPECT_EQ(IDC_NAME, pEdit->GetDlgCtrlID());
    CWnd* pNext = dlg.GetNextDlgTabItem(pEdit);
    ASSERT_NE(nullptr, pNext);
    EXPECT_EQ(IDC_COUNT, pNext->GetDlgCtrlID());
    EXPECT_TRUE(dlg.DestroyWindow());
    EXPECT_EQ(nullptr, dlg.m_hWnd);
    CDialog missing(4242);
    EXPECT_EQ(-1, missing.DoModal());
    AfxDeleteTempObjects();
}

} // namespace
