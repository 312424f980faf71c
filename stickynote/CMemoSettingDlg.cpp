#include "CMemoSettingDlg.h"

#include "CMemoWnd.h"
#include "resource.h"

BEGIN_MESSAGE_MAP(CMemoSettingDlg, CDialog)
    ON_MESSAGE(CSmartEdit::WM_SMARTEDIT_VALUE, OnEditValue)
    ON_BN_CLICKED(IDC_MEMO_COLOUR, OnColour)
    ON_BN_CLICKED(IDC_MEMO_MONO, OnMono)
END_MESSAGE_MAP()

namespace {

// The memo never gets less than 20 percent opaque through the dialog.
const int kMaxTrance = 80;

} // namespace

CMemoSettingDlg::CMemoSettingDlg(CMemoWnd* pMemo)
    : CDialog(IDD_MEMO_SETTING, pMemo), m_nTopMost(0), m_nMono(0), m_nTrancePercent(0), m_crBackColor(0),
      m_pMemo(pMemo), m_nOpeningTrance(0)
{
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_BAR_CLASSES | ICC_UPDOWN_CLASS};
    ::InitCommonControlsEx(&icc);
}

void CMemoSettingDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MEMO_SLIDER, m_slider);
    DDX_Control(pDX, IDC_MEMO_TRANCE, m_edit);
    DDX_Control(pDX, IDC_MEMO_BACKCOLOR, m_colour);
    DDX_Check(pDX, IDC_MEMO_TOPMOST, m_nTopMost);
    DDX_Radio(pDX, IDC_MEMO_COLOUR, m_nMono);
    DDX_Text(pDX, IDC_MEMO_TITLE, m_strTitle);
}

BOOL CMemoSettingDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_nTrancePercent < 0)
        m_nTrancePercent = 0;
    if (m_nTrancePercent > kMaxTrance)
        m_nTrancePercent = kMaxTrance;
    m_edit.LinkSlider(this, IDC_MEMO_SLIDER);
    m_edit.SetIntRange(0, kMaxTrance, 10);
    m_edit.SetIntValue(m_nTrancePercent);
    m_nOpeningTrance = m_nTrancePercent;
    m_colour.SetColor(m_crBackColor);
    m_colour.EnableWindow(m_nMono != 1);
    // Windows 95, 98 and Me have no translucent windows.
    if (::GetVersion() & 0x80000000)
    {
        for (int id : {IDC_MEMO_SLIDER, IDC_MEMO_TRANCE, IDC_MEMO_SPIN, IDC_MEMO_TRANCE_LABEL, IDC_MEMO_PERCENT})
            ::ShowWindow(::GetDlgItem(m_hWnd, id), SW_HIDE);
    }
    return TRUE;
}

void CMemoSettingDlg::OnOK()
{
    int value = m_edit.GetIntValue();
    m_nTrancePercent = value < 0 ? 0 : (value > kMaxTrance ? kMaxTrance : value);
    m_crBackColor = m_colour.GetColor();
    CDialog::OnOK();
}

void CMemoSettingDlg::OnCancel()
{
    m_nTrancePercent = m_nOpeningTrance;
    if (m_pMemo != NULL)
        m_pMemo->ShowTransparency(m_nOpeningTrance);
    CDialog::OnCancel();
}

LRESULT CMemoSettingDlg::OnEditValue(WPARAM wParam, LPARAM lParam)
{
    if (wParam == IDC_MEMO_SLIDER && m_pMemo != NULL)
        m_pMemo->ShowTransparency(static_cast<int>(lParam));
    return 0;
}

void CMemoSettingDlg::OnColour()
{
    m_colour.EnableWindow(TRUE);
}

void CMemoSettingDlg::OnMono()
{
    m_colour.EnableWindow(FALSE);
}
