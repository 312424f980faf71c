#include "EraserDlg.h"

#include "EraserSize.h"
#include "IconButtons.h"
#include "Roles.h"
#include "SectionLoaders.h"
#include "SettingsFile.h"
#include "ToolDialogIds.h"

namespace {

const int kPresetButtons[ERASER_PRESET_COUNT] = {IDC_ERASER_SIZE_20, IDC_ERASER_SIZE_40, IDC_ERASER_SIZE_60,
                                                 IDC_ERASER_SIZE_100};
const int kPresetIcons[ERASER_PRESET_COUNT] = {621, 253, 254, 255};
// The size OK takes when no preset button is chosen: 40 x 40.
const int kFallbackPreset = 1;

} // namespace

BEGIN_MESSAGE_MAP(CEraserDlg, CDialog)
    ON_WM_DESTROY()
    ON_CONTROL_RANGE(BN_CLICKED, IDC_ERASER_SIZE_40, IDC_ERASER_SIZE_20, OnPresetClicked)
END_MESSAGE_MAP()

CEraserDlg::CEraserDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

void CEraserDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_ERASER_SIZE_20, m_nSize);
}

BOOL CEraserDlg::OnInitDialog()
{
    for (int i = 0; i < ERASER_PRESET_COUNT; ++i)
        SetButtonIcon(m_hWnd, kPresetButtons[i], kPresetIcons[i]);
    GetDlgItem(IDC_ERASER_SIZE_OTHER)->ShowWindow(SW_HIDE);
    GetDlgItem(IDC_ERASER_AREA)->ShowWindow(SW_HIDE);
    const EraserSize current = GetEraserSize();
    const int preset = FindEraserPreset(current);
    m_nSize = preset >= 0 ? preset : ERASER_PRESET_COUNT;
    SetEraserSize(current);
    CDialog::OnInitDialog();
    Roles::Board().EnterModalDialogState(m_hWnd);
    return TRUE;
}

void CEraserDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (m_nSize < 0 || m_nSize >= ERASER_PRESET_COUNT)
        m_nSize = kFallbackPreset;
    SetEraserSize(GetEraserPresetSize(m_nSize));
    WriteEraserSize();
    gnAreaEraser = IsDlgButtonChecked(IDC_ERASER_AREA) == BST_CHECKED ? 1 : 0;
    IniWriteInt("Eraser", "AreaEraser", gnAreaEraser);
    Roles::Controller().ExecuteFunctionByName("Eraser");
    EndDialog(IDOK);
}

void CEraserDlg::OnPresetClicked(UINT)
{
    CheckDlgButton(IDC_ERASER_SIZE_OTHER, BST_UNCHECKED);
}

void CEraserDlg::OnDestroy()
{
    Roles::Board().LeaveModalDialogState();
    CDialog::OnDestroy();
}
