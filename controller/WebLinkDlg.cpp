#include "WebLinkDlg.h"

#include "BrowserQuery.h"
#include "ColorHelpers.h"
#include "PageDrawing.h"
#include "PathHelpers.h"
#include "ProgramLaunchers.h"
#include "Roles.h"
#include "SettingsFile.h"
#include "WindowsVersion.h"
#include "res/WebLinkResources.h"

static_assert(CWebListDlg::IDD == IDD_WEB_LIST, "the list dialog's resource");
static_assert(CWebRegistDlg::IDD == IDD_WEB_REGIST, "the registration dialog's resource");

namespace {

const int kWebListItemHeight = 40;
const char kWebChooseMessage[] = "選択してください。";
const char kWebChooseFunctionMessage[] = "選択されていません。機能を選択してください。";

} // namespace

// --- CWebListDlg ---

BEGIN_MESSAGE_MAP(CWebListDlg, CDialog)
    ON_WM_DESTROY()
    ON_LBN_SELCHANGE(IDC_WEB_LIST, OnSelChange)
    ON_BN_CLICKED(IDC_WEB_OPEN, OnOpenLink)
    ON_BN_CLICKED(IDC_WEB_NEW, OnNewLink)
    ON_BN_CLICKED(IDC_WEB_EDIT, OnEditLink)
    ON_BN_CLICKED(IDC_WEB_DELETE, OnDeleteLink)
    ON_BN_CLICKED(IDC_WEB_UP, OnMoveUp)
    ON_BN_CLICKED(IDC_WEB_DOWN, OnMoveDown)
END_MESSAGE_MAP()

CWebListDlg::CWebListDlg(CWnd* pParent) : CDialog(IDD, pParent), m_strFilePath(GetDataFolderPath(kWebLinkFileName)) {}

void CWebListDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_WEB_LIST, m_list);
    DDX_Text(pDX, IDC_WEB_ADDRESS, m_strAddress);
}

BOOL CWebListDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (IsWindows9xOr2000())
    {
        m_btnOpenPlain.SubclassDlgItem(IDC_WEB_OPEN, this);
        m_btnOpenPlain.SetIconIds(IDI_WEB_OPEN, 0, 32, 32);
    }
    else
    {
        m_btnOpenThemed.SubclassDlgItem(IDC_WEB_OPEN, this);
        m_btnOpenThemed.SetThemeHelper(&m_theme);
        m_btnOpenThemed.SetIconIds(IDI_WEB_OPEN, IDI_WEB_OPEN);
        m_btnOpenThemed.SetColor(CXpButtonST::ColorBackActive, GetThemedButtonHoverColor());
    }
    LoadLinks();
    FillList();
    CenterWindow(CWnd::FromHandle(BoardWindowOr(NULL)));
    SetWindowPos(&wndNoTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    return TRUE;
}

void CWebListDlg::LoadLinks()
{
    if (LoadWebLinkFile(m_strFilePath, m_entries))
        return;
    // No list yet (none ships with the program): the user's first list
    // starts empty, without a word; OK makes the file. A file that is there
    // but cannot be read is told.
    const DWORD attributes = ::GetFileAttributesA(m_strFilePath);
    const DWORD error = ::GetLastError();
    if (attributes == INVALID_FILE_ATTRIBUTES && (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND))
        return;
    CString text;
    text.Format("ＷＥＢリンク集の定義ファイル(%s)を読み込めませんでした。", (LPCSTR)GetFileNameOfPath(m_strFilePath));
    PromptMessage(text, MB_OK | MB_ICONEXCLAMATION);
}

void CWebListDlg::FillList()
{
    if (m_listFont.GetSafeHandle() == NULL)
        m_listFont.CreatePointFont(350, "ＭＳ ゴシック");
    m_list.SetFont(&m_listFont);
    RefillList(0);
}

void CWebListDlg::RefillList(int index)
{
    m_list.ResetContent();
    for (const tagToolData& entry : m_entries)
    {
        const int added = m_list.AddItem(entry.title, 0);
        if (added >= 0)
            m_list.SetItemHeight(added, kWebListItemHeight);
    }
    const bool inList = index >= 0 && index < static_cast<int>(m_entries.size());
    m_list.SetCurSel(inList ? index : -1);
    ShowAddress(inList ? index : -1);
}

void CWebListDlg::ShowAddress(int index)
{
    m_strAddress = index >= 0 && index < static_cast<int>(m_entries.size()) ? m_entries[index].address : "";
    SetDlgItemText(IDC_WEB_ADDRESS, m_strAddress);
}

void CWebListDlg::OnSelChange()
{
    ShowAddress(m_list.GetCurSel());
}

int CWebListDlg::SelectedOrTell(const char* message)
{
    const int index = m_list.GetCurSel();
    if (index < 0 || index >= static_cast<int>(m_entries.size()))
    {
        PromptMessage(message, MB_OK | MB_ICONINFORMATION);
        return -1;
    }
    return index;
}

void CWebListDlg::OnOpenLink()
{
    const int index = SelectedOrTell(kWebChooseMessage);
    if (index >= 0)
        OpenWebLinkAddress(m_hWnd, m_entries[index].address);
}

void CWebListDlg::OnNewLink()
{
    CWebRegistDlg dlg(this);
    dlg.m_strCaption = "ＷＥＢリンク情報の新規登録";
    if (dlg.DoModal() != IDOK || !IsAcceptableWebLink(dlg.m_strTitle, dlg.m_strAddress))
        return;
    m_entries.push_back(MakeWebLink(dlg.m_strTitle, dlg.m_strAddress));
    RefillList(static_cast<int>(m_entries.size()) - 1);
}

void CWebListDlg::OnEditLink()
{
    const int index = SelectedOrTell(kWebChooseMessage);
    if (index < 0)
        return;
    CWebRegistDlg dlg(this);
    dlg.m_strCaption = "ＷＥＢリンク情報の編集";
    dlg.m_strTitle = m_entries[index].title;
    dlg.m_strAddress = m_entries[index].address;
    if (dlg.DoModal() != IDOK || !IsAcceptableWebLink(dlg.m_strTitle, dlg.m_strAddress))
        return;
    m_entries[index] = MakeWebLink(dlg.m_strTitle, dlg.m_strAddress);
    RefillList(index);
}

void CWebListDlg::OnDeleteLink()
{
    const int index = SelectedOrTell(kWebChooseMessage);
    if (index < 0)
        return;
    m_entries.erase(m_entries.begin() + index);
    RefillList(index > 0 ? index - 1 : 0);
}

void CWebListDlg::MoveSelected(int step)
{
    const int index = SelectedOrTell(kWebChooseFunctionMessage);
    if (index < 0)
        return;
    const int moved = MoveWebLink(m_entries, index, step);
    if (moved != index)
        RefillList(moved);
}

void CWebListDlg::OnMoveUp()
{
    MoveSelected(-1);
}

void CWebListDlg::OnMoveDown()
{
    MoveSelected(+1);
}

void CWebListDlg::OnOK()
{
    if (!SaveWebLinkFile(m_strFilePath, m_entries))
    {
        // The entries stay in the dialog, so that nothing typed is lost.
        CString text;
        text.Format("ＷＥＢリンク集の定義ファイル(%s)に保存できませんでした。", (LPCSTR)m_strFilePath);
        PromptMessage(text, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    EndDialog(IDOK);
}

void CWebListDlg::OnDestroy()
{
    m_entries.clear();
    m_list.ResetContent();
    CDialog::OnDestroy();
}

// --- CWebAddressEdit ---

BEGIN_MESSAGE_MAP(CWebAddressEdit, CEdit)
    ON_WM_SETFOCUS()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
END_MESSAGE_MAP()

void CWebAddressEdit::OnSetFocus(CWnd*)
{
    Default();
    SetSel(0, -1);
}

void CWebAddressEdit::OnLButtonDown(UINT, CPoint)
{
    m_bFocusedByClick = ::GetFocus() != m_hWnd;
    Default();
}

void CWebAddressEdit::OnLButtonUp(UINT, CPoint)
{
    Default();
    // The click that brought the focus put the caret where it fell; unless
    // it dragged a selection of its own, the whole text is selected.
    int start = 0, end = 0;
    GetSel(start, end);
    if (m_bFocusedByClick && start == end)
        SetSel(0, -1);
    m_bFocusedByClick = false;
}

void CWebAddressEdit::OnKeyDown(UINT nChar, UINT, UINT)
{
    if (nChar == 'A' && ::GetKeyState(VK_CONTROL) < 0 && ::GetKeyState(VK_MENU) >= 0)
    {
        SetSel(0, -1);
        return;
    }
    Default();
}

void CWebAddressEdit::OnChar(UINT nChar, UINT, UINT)
{
    // Ctrl+A's character: the selection is made on its key.
    if (nChar == 1)
        return;
    Default();
}

// --- CWebRegistDlg ---

BEGIN_MESSAGE_MAP(CWebRegistDlg, CDialog)
    ON_BN_CLICKED(IDC_WEB_BROWSER_QUERY, OnQueryBrowsers)
    ON_MESSAGE(WM_WEB_BROWSER_INFO, OnWebBrowserInfo)
END_MESSAGE_MAP()

CWebRegistDlg::CWebRegistDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

void CWebRegistDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_WEB_ADDRESS, m_editAddress);
    DDX_Text(pDX, IDC_WEB_TITLE, m_strTitle);
    DDX_Text(pDX, IDC_WEB_ADDRESS, m_strAddress);
    if (pDX->m_bSaveAndValidate)
        m_strAddress = WebLinkAddressAsTyped(m_strAddress);
}

BOOL CWebRegistDlg::OnInitDialog()
{
    SetWindowText(m_strCaption);
    if (m_strAddress.IsEmpty())
        m_strAddress = kWebLinkAddressDefault;
    CDialog::OnInitDialog();
    return TRUE;
}

void CWebRegistDlg::OnQueryBrowsers()
{
    QueryBrowserWindows(m_hWnd, WM_WEB_BROWSER_INFO);
}

LRESULT CWebRegistDlg::OnWebBrowserInfo(WPARAM wParam, LPARAM lParam)
{
    // The number is the dialog manager's DM_SETDEFID as well: only the
    // browser's answer (wParam 0 and a text) is taken here.
    if (wParam != 0 || lParam == 0)
        return Default();
    const BrowserWindowInfo info = ParseBrowserWindowInfo(reinterpret_cast<const char*>(lParam));
    m_strAddress = info.address;
    m_strTitle = info.title;
    SetDlgItemText(IDC_WEB_ADDRESS, m_strAddress);
    SetDlgItemText(IDC_WEB_TITLE, m_strTitle);
    UpdateWindow();
    return 0;
}

// --- opening and the command ---

bool OpenWebLinkAddress(HWND owner, const char* address)
{
    if (address == nullptr || *address == '\0')
    {
        PromptMessage("アドレスが登録されていません。", MB_OK | MB_ICONINFORMATION);
        return false;
    }
    if (!IsWebAddress(address))
    {
        // The list file and the browsers' answers come from outside: what is
        // not a web page is started only when the user agrees.
        CString question;
        question.Format("次の項目はWEBページではありません。開きますか？\n\n%s", address);
        if (PromptMessage(question, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
            return false;
    }
    gpfnShellExecute(owner, NULL, address, NULL, NULL, SW_SHOWNORMAL);
    return true;
}

void RunWebLinkCommand(HWND board)
{
    const CString pressed = Roles::Toolbar().GetPressedButtonName();
    Roles::Controller().SwitchToMouseMode();
    CWebListDlg dlg(CWnd::FromHandle(board));
    dlg.DoModal();
    // The board goes on as it was: the pen (or other tool) in use before the
    // list takes the board again.
    if (pressed.IsEmpty() || pressed == "MouseMode")
        return;
    Roles::Controller().ExecuteFunctionByName(pressed);
    Roles::Toolbar().PressButtonByName(pressed);
}
