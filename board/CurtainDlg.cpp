#include "CurtainDlg.h"

#include "SpotlightSettingDlg.h"
#include "res/CoverResources.h"

static_assert(CCurtainDlg::IDD == IDD_CURTAIN_SETTING, "the dialog's resource");

CCurtainDlg::CCurtainDlg() : CDialog(IDD, NULL) {}

BOOL CCurtainDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    PlaceCoverSettingDialog(*this);
    return TRUE;
}

void CCurtainDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_COVER_LEVEL0, m_nLevel);
}
