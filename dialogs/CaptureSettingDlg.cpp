#include "CaptureSettingDlg.h"

#include "DialogOnDestroy.h"
#include "HookLibraries.h"
#include "MainToolbar.h"
#include "PromptDialogIds.h"
#include "Roles.h"
#include "SettingsFile.h"

#include <commctrl.h>

#include <cstring>

static_assert(CCaptureSettingDlg::IDD == IDD_CAPTURE_SETTING_DLG, "the capture settings' resource");

namespace {

const int kCaptureModeIds[4] = {IDC_CAPTURE_AREA, IDC_CAPTURE_WINDOW, IDC_CAPTURE_SCREEN, IDC_CAPTURE_CLIENT};
const int kCaptureSecondsMin = 1;
const int kCaptureSecondsMax = 50;

} // namespace

BEGIN_MESSAGE_MAP(CCaptureSettingDlg, CDialog)
    ON_WM_DESTROY()
    ON_BN_CLICKED(IDC_CAPTURE_START, OnStart)
    ON_BN_CLICKED(IDC_CAPTURE_BY_KEY, OnTrigger)
    ON_BN_CLICKED(IDC_CAPTURE_BY_TIME, OnTrigger)
END_MESSAGE_MAP()

CCaptureSettingDlg::CCaptureSettingDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

int CCaptureSettingDlg::FunctionKeyOf(const char* name)
{
    if (name == NULL)
        return 0;
    for (int n = 1; n <= 12; ++n)
    {
        char key[4];
        wsprintfA(key, "F%d", n);
        if (std::strcmp(name, key) == 0)
            return VK_F1 + n - 1;
    }
    return 0;
}

void CCaptureSettingDlg::LoadSettings()
{
    m_nMode = IniGetInt("Capture", "Mode", 0);
    m_nExeType = IniGetInt("Capture", "ExeType", 0);
    m_strHotKey = IniGetStringDefault("Capture", "HotKey", "F11");
    m_nTimer = IniGetInt("Capture", "Timer", 2);
    if (m_hWnd == NULL)
        return;
    for (int i = 0; i < 4; ++i)
        CheckDlgButton(kCaptureModeIds[i], i == m_nMode ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_CAPTURE_BY_KEY, m_nExeType == 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_CAPTURE_BY_TIME, m_nExeType == 1 ? BST_CHECKED : BST_UNCHECKED);
    // The entry of the key when listed; the text stands in any case.
    const LRESULT entry =
        SendDlgItemMessage(IDC_CAPTURE_HOTKEY, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)(const char*)m_strHotKey);
    SendDlgItemMessage(IDC_CAPTURE_HOTKEY, CB_SETCURSEL, entry != CB_ERR ? (WPARAM)entry : (WPARAM)-1, 0);
    SetDlgItemText(IDC_CAPTURE_HOTKEY, m_strHotKey);
    SendDlgItemMessage(IDC_CAPTURE_SPIN, UDM_SETRANGE32, kCaptureSecondsMin, kCaptureSecondsMax);
    SendDlgItemMessage(IDC_CAPTURE_SPIN, UDM_SETPOS32, 0, m_nTimer);
    SetDlgItemInt(IDC_CAPTURE_SECONDS, (UINT)m_nTimer, TRUE);
}

void CCaptureSettingDlg::SaveSettings()
{
    if (m_hWnd != NULL)
    {
        for (int i = 0; i < 4; ++i)
            if (IsDlgButtonChecked(kCaptureModeIds[i]) == BST_CHECKED)
                m_nMode = i;
        m_nExeType = IsDlgButtonChecked(IDC_CAPTURE_BY_TIME) == BST_CHECKED ? 1 : 0;
        GetDlgItemText(IDC_CAPTURE_HOTKEY, m_strHotKey);
        BOOL valid = FALSE;
        const int seconds = (int)::GetDlgItemInt(m_hWnd, IDC_CAPTURE_SECONDS, &valid, TRUE);
        // The spin's range holds for a typed number as well.
        if (valid)
            m_nTimer = seconds < kCaptureSecondsMin ? kCaptureSecondsMin
                                                    : (seconds > kCaptureSecondsMax ? kCaptureSecondsMax : seconds);
    }
    IniWriteInt("Capture", "Mode", m_nMode);
    IniWriteInt("Capture", "ExeType", m_nExeType);
    IniWriteInt("Capture", "Timer", m_nTimer);
    IniWriteString("Capture", "HotKey", m_strHotKey);
}

void CCaptureSettingDlg::UpdateTriggerControls()
{
    const bool byKey = IsDlgButtonChecked(IDC_CAPTURE_BY_TIME) != BST_CHECKED;
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_CAPTURE_HOTKEY), byKey ? TRUE : FALSE);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_CAPTURE_SECONDS), byKey ? FALSE : TRUE);
}

void CCaptureSettingDlg::StartCapture()
{
    if (m_nExeType == 1)
    {
        Roles::Toolbar().StartTimedCapture(m_nMode, (UINT)m_nTimer * 1000u);
        return;
    }
    Roles::Toolbar().SetCaptureArea(m_nMode);
    // A key outside F1 to F12 arms nothing.
    if (const int key = FunctionKeyOf(m_strHotKey))
        SetKeySelectHookMode(key);
}

BOOL CCaptureSettingDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (int n = 1; n <= 12; ++n)
    {
        char key[4];
        wsprintfA(key, "F%d", n);
        SendDlgItemMessage(IDC_CAPTURE_HOTKEY, CB_ADDSTRING, 0, (LPARAM)key);
    }
    LoadSettings();
    UpdateTriggerControls();
    Result = RESULT_CANCEL;
    Roles::Board().EnterModalDialogState(m_hWnd);
    return TRUE;
}

void CCaptureSettingDlg::OnTrigger()
{
    UpdateTriggerControls();
}

void CCaptureSettingDlg::OnOK()
{
    Result = RESULT_OK;
    SaveSettings();
    CDialog::OnOK();
}

void CCaptureSettingDlg::OnStart()
{
    Result = RESULT_START;
    SaveSettings();
    StartCapture();
    EndDialog(IDOK);
}

void CCaptureSettingDlg::OnCancel()
{
    Result = RESULT_CANCEL;
    CDialog::OnCancel();
}

void CCaptureSettingDlg::OnDestroy()
{
    DialogOnDestroy(this);
}
