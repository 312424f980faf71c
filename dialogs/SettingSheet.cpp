#include "SettingSheet.h"

#include "BoardMessages.h"
#include "DialogPlacement.h"
#include "DisplayArea.h"
#include "DisplaySelection.h"
#include "ErrorReport.h"
#include "GlobalState.h"
#include "KeyAssignFile.h"
#include "MessageDialogs.h"
#include "PageDrawing.h"
#include "ProductFileSet.h"
#include "RectFitting.h"
#include "Roles.h"
#include "SectionLoaders.h"
#include "SettingPages.h"
#include "SettingSheetIds.h"
#include "SettingsFile.h"

int gnSettingsSheetPage = 0;
DWORD gnSettingsResetPauseMs = 1000;

namespace {

// Every step of the reset, so that the bar fills once and the texts count
// against the real end.
const int kSettingsResetSteps = 13;

// The reset's progress: step k of all steps.
void SettingsResetStep(int step)
{
    Roles::Prompts().ShowProgress(step, kSettingsResetSteps, 0, "");
}

// Ends a reset that cannot go on: its notice, and the progress closed.
void SettingsResetFails(const char* text)
{
    ShowOkMessage(text, "");
    Roles::Prompts().CloseProgress();
}

} // namespace

// ---- The page protocol ---------------------------------------------------------

BEGIN_MESSAGE_MAP(CSettingPage, CPropertyPage)
    ON_MESSAGE(PSM_QUERYSIBLINGS, OnQuerySiblings)
END_MESSAGE_MAP()

CSettingPage::CSettingPage(UINT nIDTemplate, const char* title) : CPropertyPage(nIDTemplate)
{
    m_psp.dwFlags &= ~(DWORD)PSP_HASHELP;
    m_psp.dwFlags |= PSP_USETITLE;
    m_psp.pszTitle = title;
}

BOOL CSettingPage::OnInitDialog()
{
    m_bControlsLoaded = FALSE;
    return CPropertyPage::OnInitDialog();
}

BOOL CSettingPage::OnSetActive()
{
    if (!m_bControlsLoaded)
    {
        LoadControls();
        m_bControlsLoaded = TRUE;
    }
    SetModified(TRUE);
    return CPropertyPage::OnSetActive();
}

LRESULT CSettingPage::OnQuerySiblings(WPARAM, LPARAM lParam)
{
    if (lParam == reinterpret_cast<LPARAM>(this))
        m_bWriteAll = 1;
    // 0 lets the sheet ask every other page as well.
    return 0;
}

int CSettingPage::GetRadioIndex(std::initializer_list<int> ids) const
{
    int index = 0;
    for (int id : ids)
    {
        if (::IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED)
            return index;
        ++index;
    }
    return -1;
}

void CSettingPage::SetRadioIndex(std::initializer_list<int> ids, int index)
{
    int i = 0;
    for (int id : ids)
        ::CheckDlgButton(m_hWnd, id, i++ == index ? BST_CHECKED : BST_UNCHECKED);
}

int CSettingPage::GetCheckValue(int id) const
{
    return ::IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED ? 1 : 0;
}

void CSettingPage::SetCheckValue(int id, int value)
{
    ::CheckDlgButton(m_hWnd, id, value != 0 ? BST_CHECKED : BST_UNCHECKED);
}

void CSettingPage::ShowItem(int id, BOOL show)
{
    if (HWND item = ::GetDlgItem(m_hWnd, id))
        ::ShowWindow(item, show ? SW_SHOW : SW_HIDE);
}

void CSettingPage::EnableItem(int id, BOOL enable)
{
    if (HWND item = ::GetDlgItem(m_hWnd, id))
        ::EnableWindow(item, enable);
}

// ---- The sheet -------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CVextrumPropertySheet, CPropertySheet)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CVextrumPropertySheet::CVextrumPropertySheet(LPCSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(pszCaption, pParentWnd, iSelectPage)
{
    m_psh.dwFlags &= ~(DWORD)PSH_HASHELP;
}

BOOL CVextrumPropertySheet::OnInitDialog()
{
    BOOL result = CPropertySheet::OnInitDialog();

    // "既定値" beside OK: as wide, as high and in the same font, 20 pixels in
    // from the sheet's left edge.
    HWND ok = ::GetDlgItem(m_hWnd, IDOK);
    CRect rcSheet;
    GetWindowRect(&rcSheet);
    CRect rcOk;
    if (ok != NULL)
        ::GetWindowRect(ok, &rcOk);
    CRect rcDefaults(rcSheet.left + 20, rcOk.top, rcSheet.left + 20 + rcOk.Width(), rcOk.bottom);
    ScreenToClient(&rcDefaults);
    if (m_btnDefaults.Create("既定値", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, rcDefaults, this,
                             IDC_SHEET_DEFAULTS))
    {
        HFONT font = ok != NULL ? (HFONT)::SendMessageA(ok, WM_GETFONT, 0, 0) : NULL;
        m_btnDefaults.SendMessage(WM_SETFONT, (WPARAM)font, TRUE);
    }
    else
        WriteErrorLogLine("The settings sheet's default button could not be made");

    CenterWindowOnToolbar(this);
    Roles::Board().EnterModalDialogState(m_hWnd);
    return result;
}

BOOL CVextrumPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) <= 1)
    {
        if (LOWORD(wParam) == IDOK)
            m_nOkIndex = GetActiveIndex();
        else if (LOWORD(wParam) == IDC_SHEET_DEFAULTS)
        {
            OnResetDefaults();
            return TRUE;
        }
    }
    return CPropertySheet::OnCommand(wParam, lParam);
}

void CVextrumPropertySheet::OnDestroy()
{
    Default();
    Roles::Board().LeaveModalDialogState();
}

bool CVextrumPropertySheet::CopyFactoryFile(const CString& factoryName, const CString& liveName)
{
    return ::CopyFileA(GetDataFolderPath(factoryName), GetDataFolderPath(liveName), FALSE) != FALSE;
}

void CVextrumPropertySheet::OnResetDefaults()
{
    if (AskMessage("初期化してもよろしいですか？", "確認", 0) != IDOK)
        return;

    ProductFileSet files;
    FillProductFileSet(files);
    IPrompts& prompts = Roles::Prompts();
    prompts.ShowProgress(0, kSettingsResetSteps, 1, "初期化の準備中");

    // Without the factory settings nothing would be reset: say so and stop,
    // rather than write the values in force back as if they were the factory's.
    if (!CopyFactoryFile(files.SettingsDefaultFile, files.SettingsFile))
    {
        SettingsResetFails("設定ファイルがありません。");
        return;
    }
    LoadPenSettings();
    LoadEraserSettings();
    LoadShapeSettings();
    LoadFigureSettings();
    LoadTabletSettings();
    SettingsResetStep(1);
    LoadHistorySettings();
    LoadModeSettings();
    SettingsResetStep(2);
    LoadToolbarSettings();
    SettingsResetStep(3);
    LoadCursorSettings();
    SettingsResetStep(4);
    LoadMenuSettings();

    if (!CopyFactoryFile(files.ContextMenuDefaultFile, files.ContextMenuFile))
    {
        SettingsResetFails("ペンメニュー設定ファイルがありません。");
        return;
    }
    SettingsResetStep(5);
    LoadTranceBoardFrameSettings();
    SettingsResetStep(6);
    LoadWhiteBoardFrame2Settings();
    SettingsResetStep(7);
    LoadBackgroundSettings();
    SettingsResetStep(8);
    LoadWhiteBoardFrameSettings();
    SettingsResetStep(9);
    LoadHookSettings();

    if (!CopyFactoryFile(files.KeyAssignDefaultFile, files.KeyAssignFile))
    {
        SettingsResetFails("キーフック設定ファイルがありません。");
        return;
    }
    LoadKeyAssignFile();
    LoadGlassSettings();
    SettingsResetStep(10);
    LoadDisplaySettings();
    SettingsResetStep(11);

    switch (gDisplaySettings.Selection)
    {
    case 0:
        SelectVirtualScreenDisplay();
        ApplyDisplaySelection();
        break;
    case 1:
        SelectDisplayMonitor(gDisplaySettings.Number);
        ApplyDisplaySelection();
        break;
    case 2:
        // The board applies a custom rectangle itself, once it is back.
        if (ghAnnWnd != NULL)
            ::SetTimer(ghAnnWnd, TIMER_ANN_SHOW_REGION, 100, NULL);
        break;
    default:
        break;
    }

    LoadSelectorSettings();
    SettingsResetStep(12);
    SettingsResetStep(13);
    if (gnSettingsResetPauseMs > 0)
        ::Sleep(gnSettingsResetPauseMs);

    ApplyEveryPageAgain();

    prompts.CloseProgress();
    SetActivePage(m_nOkIndex);
    // Leaving and entering again puts the tool bar, its companions and the
    // sheet back into their topmost order.
    Roles::Board().LeaveModalDialogState();
    Roles::Board().EnterModalDialogState(m_hWnd);
}

void CVextrumPropertySheet::ApplyEveryPageAgain()
{
    for (int i = 0; i < GetPageCount(); ++i)
    {
        CPropertyPage* page = GetPage(i);
        if (page->m_hWnd != NULL)
        {
            // A page already shown holds what the user left on it: it takes
            // the values now in force instead.
            if (CSettingPage* settingPage = dynamic_cast<CSettingPage*>(page))
                settingPage->LoadControlsAgain();
            page->OnSetActive();
        }
        else
        {
            // Showing the page makes it and loads it.
            SetActivePage(i);
            if (page->m_hWnd == NULL)
                continue;
        }
        SendMessage(PSM_QUERYSIBLINGS, 0, reinterpret_cast<LPARAM>(page));
        page->OnApply();
    }
}

// ---- Running it --------------------------------------------------------------------

int RunSettingsSheet()
{
    CPropertyPageCommon common;
    CPropertyPageWhiteboard whiteboard;
    CPropertyPageTransboard transboard;
    CPropertyPageCursol cursol;
    CPropertyPageMenu menu;
    CPropertyPageToolbar toolbar;
    CPropertyPageCapture capture;
    CPropertyPageHotkey hotkey;
    CPropertyPageGlass glass;
    CPropertyPagePowerPoint powerPoint;
    CVextrumPropertySheet sheet("設定");

    sheet.AddPage(&common);
    const int mode = GetBoardMode();
    if (mode == WhiteBoard)
        sheet.AddPage(&whiteboard);
    else if (mode == TransBoard)
        sheet.AddPage(&transboard);
    sheet.AddPage(&cursol);
    sheet.AddPage(&menu);
    sheet.AddPage(&toolbar);
    sheet.AddPage(&capture);
    sheet.AddPage(&hotkey);
    sheet.AddPage(&glass);
    sheet.AddPage(&powerPoint);

    // A page remembered from a sheet of another board mode may not be there.
    const int start = gnSettingsSheetPage >= 0 && gnSettingsSheetPage < sheet.GetPageCount() ? gnSettingsSheetPage : 0;
    sheet.SetActivePage(start);
    if (sheet.DoModal() != IDOK)
        return 2;
    gnSettingsSheetPage = sheet.m_nOkIndex;
    return 1;
}
