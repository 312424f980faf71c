#include "SpotlightSettingDlg.h"

#include "PageDrawing.h"
#include "res/CoverResources.h"

static_assert(CSpotlightSettingDlg::IDD == IDD_SPOTLIGHT_SETTING, "the dialog's resource");

CSpotlightSettingDlg::CSpotlightSettingDlg() : CDialog(IDD, NULL) {}

BOOL CSpotlightSettingDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    PlaceCoverSettingDialog(*this);
    return TRUE;
}

void CSpotlightSettingDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_COVER_ELLIPSE, m_nShape);
    DDX_Radio(pDX, IDC_COVER_LEVEL0, m_nLevel);
}

void PlaceCoverSettingDialog(CDialog& dlg)
{
    dlg.CenterWindow(CWnd::FromHandle(ghAnnWnd));
    dlg.SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}
