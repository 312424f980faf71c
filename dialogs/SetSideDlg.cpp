#include "SetSideDlg.h"

#include "BoardPaint.h"
#include "CanvasInfoPage.h"
#include "DataExchange.h"
#include "LargeCursor.h"
#include "PathHelpers.h"
#include "Roles.h"
#include "SelectFolder.h"
#include "SettingsFile.h"
#include "SideDlg.h"
#include "StampFontLists.h"
#include "ThumbDlg.h"

#include <cstdlib>

const char* const kSetSideChooserItems[2] = {"フォルダツリー", "リストボックス"};
const char* const kSetSideCellItems[16] = {"50",  "60",  "70",  "80",  "90",  "100", "110", "120",
                                           "130", "140", "150", "160", "170", "180", "190", "200"};
const char* const kSetSidePasteItems[15] = {"元サイズ", "100", "120", "140", "160", "180", "200", "250",
                                            "300",      "400", "500", "600", "700", "900", "1000"};
const char* const kSetSidePasteBackItems[8] = {"元サイズ", "全画面", "90％", "80％", "70％", "60％", "50％", "40％"};
const char* const kSetSideGraphItems[10] = {"なし", "5", "6", "8", "10", "12", "15", "20", "25", "30"};

namespace {

template <size_t N> int SetSideCount(const char* const (&)[N])
{
    return (int)N;
}

// Every control that depends on the tab, hidden before those of the tab are shown.
const int kSetSideTabControls[] = {IDC_SET_SIDE_FOLDER,      IDC_SET_SIDE_BASE_FOLDER, IDC_SET_SIDE_CHOOSER_LABEL,
                                   IDC_SET_SIDE_CHOOSER,     IDC_SET_SIDE_CELL_LABEL,  IDC_SET_SIDE_CELL,
                                   IDC_SET_SIDE_PASTE_LABEL, IDC_SET_SIDE_PASTE,       IDC_SET_SIDE_PASTE_BACK,
                                   IDC_SET_SIDE_SMALL_ACTUAL, IDC_SET_SIDE_STAMP};

void SetSideFill(HWND dialog, int id, const char* const* items, int count)
{
    HWND combo = ::GetDlgItem(dialog, id);
    ::SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    for (int i = 0; i < count; ++i)
        ::SendMessageA(combo, CB_ADDSTRING, 0, (LPARAM)items[i]);
}

} // namespace

int SetSideItemNumber(const char* text)
{
    return text != nullptr ? std::atoi(text) : 0;
}

int SetSideItemOf(const char* const* items, int count, int value)
{
    for (int i = 0; i < count; ++i)
        if (SetSideItemNumber(items[i]) == value)
            return i;
    return 0;
}

void PrepareSetSideFavourites(CThumbDlg& picker, int tab)
{
    picker.m_bFavouritesOnly = TRUE;
    picker.m_nPurpose = CThumbDlg::PurposeStamp;
    // The background tab's favourites are the backgrounds' own file.
    picker.m_strBackgroundFolder = tab == SideTabBackground ? GetExeFolderPath("background\\") : CString();
}

BEGIN_MESSAGE_MAP(CSetSideDlg, CDialog)
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_MOVE()
    ON_CBN_SELCHANGE(IDC_SET_SIDE_CHOOSER, OnChooserChange)
    ON_CBN_SELCHANGE(IDC_SET_SIDE_CELL, OnCellSizeChange)
    ON_CBN_SELCHANGE(IDC_SET_SIDE_PASTE, OnPasteSizeChange)
    ON_CBN_SELCHANGE(IDC_SET_SIDE_PASTE_BACK, OnPasteBackChange)
    ON_CBN_SELCHANGE(IDC_SET_SIDE_GRAPH, OnGraphPaperChange)
    ON_BN_CLICKED(IDC_SET_SIDE_SMALL_ACTUAL, OnSmallActualClicked)
    ON_BN_CLICKED(IDC_SET_SIDE_FOLDER, OnFolderClicked)
    ON_BN_CLICKED(IDC_SET_SIDE_BASE_FOLDER, OnBaseFolderClicked)
    ON_BN_CLICKED(IDC_SET_SIDE_STAMP, OnStampClicked)
END_MESSAGE_MAP()

CSetSideDlg::CSetSideDlg(CSideDlg* panel) : CDialog(IDD, NULL), m_pPanel(panel)
{
    Create(IDD, NULL);
}

BOOL CSetSideDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetSideFill(m_hWnd, IDC_SET_SIDE_CELL, kSetSideCellItems, SetSideCount(kSetSideCellItems));
    SetSideFill(m_hWnd, IDC_SET_SIDE_PASTE, kSetSidePasteItems, SetSideCount(kSetSidePasteItems));
    SetSideFill(m_hWnd, IDC_SET_SIDE_PASTE_BACK, kSetSidePasteBackItems, SetSideCount(kSetSidePasteBackItems));
    SetSideFill(m_hWnd, IDC_SET_SIDE_GRAPH, kSetSideGraphItems, SetSideCount(kSetSideGraphItems));
    // The whiteboard settings page keeps the same graph-paper value.
    SetGraphPaperSpacing(IniGetInt("Background", "GraphPaper", 0));
    int graph = 0;
    for (int i = 1; i < SetSideCount(kSetSideGraphItems); ++i)
        if (SetSideItemNumber(kSetSideGraphItems[i]) == GetGraphPaperSpacing())
            graph = i;
    ::SendDlgItemMessageA(m_hWnd, IDC_SET_SIDE_GRAPH, CB_SETCURSEL, graph, 0);
    for (int id : {IDC_SET_SIDE_GRAPH_LABEL, IDC_SET_SIDE_GRAPH, IDC_SET_SIDE_STAMP})
        ShowControl(id, false);
    return TRUE;
}

void CSetSideDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_CBIndex(pDX, IDC_SET_SIDE_CHOOSER, m_nChooser);
    DDX_Check(pDX, IDC_SET_SIDE_SMALL_ACTUAL, m_bSmallAtActualSize);
}

BOOL CSetSideDlg::PreTranslateMessage(MSG* pMsg)
{
    // Esc does not close the dialog.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && pMsg->wParam == VK_ESCAPE)
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

// ---- the companion family ------------------------------------------------------------

bool CSetSideDlg::IsOpen() const
{
    return m_bOpen && m_hWnd != NULL && ::IsWindowVisible(m_hWnd);
}

void CSetSideDlg::ShowAt(int x, int y, UINT flags)
{
    if (m_hWnd == NULL)
        return;
    m_bOpen = true;
    StopLargeCursor();
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, x, y, 0, 0, flags | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
    ShowTabControls();
    RestartLargeCursorTimer(100);
}

void CSetSideDlg::ShowIfOpen(int show)
{
    if (m_hWnd != NULL)
        ::ShowWindow(m_hWnd, m_bOpen ? show : SW_HIDE);
}

void CSetSideDlg::RaiseTopmost()
{
    if (!m_bOpen || m_hWnd == NULL || ::IsWindowVisible(m_hWnd))
        return;
    StopLargeCursor();
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
    RestartLargeCursorTimer(100);
}

void CSetSideDlg::LowerTopmost()
{
    if (!m_bOpen || m_hWnd == NULL)
        return;
    StopLargeCursor();
    ::SetWindowPos(m_hWnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
    RestartLargeCursorTimer(100);
}

void CSetSideDlg::CloseHidden()
{
    m_bOpen = false;
    if (m_hWnd != NULL)
        ::ShowWindow(m_hWnd, SW_HIDE);
}

// ---- the tab's controls ----------------------------------------------------------------

void CSetSideDlg::ShowControl(int id, bool show)
{
    ::ShowWindow(::GetDlgItem(m_hWnd, id), show ? SW_SHOWNA : SW_HIDE);
}

void CSetSideDlg::ShowTabControls()
{
    if (!IsOpen() || m_pPanel == nullptr)
        return;
    const int tab = m_pPanel->GetTab();
    const SidePanelSettings& s = m_pPanel->Settings();
    for (int id : kSetSideTabControls)
        ShowControl(id, false);
    if (tab >= SideTabPicture1 && tab <= SideTabBackground)
    {
        ShowControl(IDC_SET_SIDE_CHOOSER_LABEL, true);
        ShowControl(IDC_SET_SIDE_CHOOSER, true);
        m_nChooser = s.listType[tab];
    }
    if (tab != SideTabText && tab >= 0 && tab < SIDE_TAB_COUNT)
    {
        ShowControl(IDC_SET_SIDE_CELL_LABEL, true);
        ShowControl(IDC_SET_SIDE_CELL, true);
        ::SendDlgItemMessageA(m_hWnd, IDC_SET_SIDE_CELL, CB_SETCURSEL,
                              SetSideItemOf(kSetSideCellItems, SetSideCount(kSetSideCellItems), s.cellSize[tab]), 0);
    }
    if (tab == SideTabBackground)
    {
        ShowControl(IDC_SET_SIDE_PASTE_LABEL, true);
        ShowControl(IDC_SET_SIDE_PASTE_BACK, true);
        ::SendDlgItemMessageA(m_hWnd, IDC_SET_SIDE_PASTE_BACK, CB_SETCURSEL, s.pasteBack, 0);
    }
    else if (tab == SideTabPicture1 || tab == SideTabPicture2 || tab == SideTabShape)
    {
        ShowControl(IDC_SET_SIDE_PASTE_LABEL, true);
        ShowControl(IDC_SET_SIDE_PASTE, true);
        ::SendDlgItemMessageA(m_hWnd, IDC_SET_SIDE_PASTE, CB_SETCURSEL,
                              SetSideItemOf(kSetSidePasteItems, SetSideCount(kSetSidePasteItems), s.pasteSize[tab]),
                              0);
        if (tab != SideTabShape)
            ShowControl(IDC_SET_SIDE_SMALL_ACTUAL, true);
    }
    SetSideFill(m_hWnd, IDC_SET_SIDE_CHOOSER, kSetSideChooserItems, SetSideCount(kSetSideChooserItems));
    UpdateData(FALSE);
    UpdateFolderButtons();
}

void CSetSideDlg::ReadControls()
{
    // A chooser kind the combo box does not offer (the favourites list or
    // the gallery tree, set in the settings file) shows no selection; it is
    // kept rather than read back as none.
    const int kept = m_nChooser;
    UpdateData(TRUE);
    if (m_nChooser < 0)
        m_nChooser = kept;
}

void CSetSideDlg::UpdateFolderButtons()
{
    if (!IsOpen() || m_pPanel == nullptr)
        return;
    ReadControls();
    const int tab = m_pPanel->GetTab();
    HWND folder = ::GetDlgItem(m_hWnd, IDC_SET_SIDE_FOLDER);
    if (tab >= SideTabPicture1 && tab <= SideTabBackground)
    {
        if (m_nChooser == SideListTree)
        {
            ShowControl(IDC_SET_SIDE_FOLDER, false);
            ShowControl(IDC_SET_SIDE_BASE_FOLDER, false);
        }
        else if (m_nChooser == SideListFolders || m_nChooser == SideListFavourites)
        {
            ::SetWindowTextA(folder, m_nChooser == SideListFolders ? "フォルダ設定" : "お気に入り設定");
            ShowControl(IDC_SET_SIDE_FOLDER, true);
            ShowControl(IDC_SET_SIDE_BASE_FOLDER, true);
        }
    }
    else if (tab == SideTabShape || tab == SideTabText)
    {
        ::SetWindowTextA(folder, "フォルダ設定");
        ShowControl(IDC_SET_SIDE_FOLDER, true);
        ShowControl(IDC_SET_SIDE_BASE_FOLDER, true);
        m_nChooser = SideListFolders;
    }
}

int CSetSideDlg::SelectedNumber(int id) const
{
    HWND combo = ::GetDlgItem(m_hWnd, id);
    const int index = (int)::SendMessageA(combo, CB_GETCURSEL, 0, 0);
    if (index < 0)
        return 0;
    char text[64] = "";
    if ((int)::SendMessageA(combo, CB_GETLBTEXTLEN, index, 0) >= (int)sizeof text)
        return 0;
    ::SendMessageA(combo, CB_GETLBTEXT, index, (LPARAM)text);
    return SetSideItemNumber(text);
}

// ---- handlers ----------------------------------------------------------------------

void CSetSideDlg::OnChooserChange()
{
    if (!IsOpen())
        return;
    UpdateFolderButtons();
    m_pPanel->ApplySetting(1, m_nChooser, nullptr);
}

void CSetSideDlg::OnCellSizeChange()
{
    if (IsOpen())
        m_pPanel->ApplySetting(2, SelectedNumber(IDC_SET_SIDE_CELL), nullptr);
}

void CSetSideDlg::OnPasteSizeChange()
{
    if (IsOpen())
        m_pPanel->ApplySetting(3, SelectedNumber(IDC_SET_SIDE_PASTE), nullptr);
}

void CSetSideDlg::OnPasteBackChange()
{
    if (IsOpen())
        m_pPanel->ApplySetting(7, (int)::SendDlgItemMessageA(m_hWnd, IDC_SET_SIDE_PASTE_BACK, CB_GETCURSEL, 0, 0),
                               nullptr);
}

void CSetSideDlg::OnSmallActualClicked()
{
    if (!IsOpen())
        return;
    ReadControls();
    m_pPanel->ApplySetting(6, m_bSmallAtActualSize, nullptr);
}

void CSetSideDlg::OnGraphPaperChange()
{
    if (!IsOpen())
        return;
    SetGraphPaperSpacing(SelectedNumber(IDC_SET_SIDE_GRAPH));
    Roles::Board().RedrawBoard(0);
}

bool CSetSideDlg::BrowseFolder(CString& folder)
{
    return CSelectFolder::Browse(folder, "フォルダを選択してください", m_hWnd) != 0;
}

void CSetSideDlg::RunFavouritesEditor(CThumbDlg& picker)
{
    picker.DoModal();
}

void CSetSideDlg::OnFolderClicked()
{
    if (!IsOpen())
        return;
    if (m_nChooser == SideListFolders)
    {
        CString folder = m_pPanel->GetBaseFolder();
        if (BrowseFolder(folder) && !folder.IsEmpty())
            m_pPanel->ApplySetting(4, 0, folder);
    }
    else if (m_nChooser == SideListFavourites)
    {
        CThumbDlg picker(this);
        PrepareSetSideFavourites(picker, m_pPanel->GetTab());
        RunFavouritesEditor(picker);
        m_pPanel->ApplySetting(5, 0, nullptr);
    }
}

void CSetSideDlg::OnBaseFolderClicked()
{
    if (IsOpen())
        m_pPanel->ApplySetting(4, 0, m_pPanel->TabDefaultFolder(m_pPanel->GetTab()));
}

void CSetSideDlg::OnStampClicked()
{
    if (IsOpen())
        Roles::Controller().ExecuteFunctionByName("Stamp");
}

// ---- closing ----------------------------------------------------------------------

void CSetSideDlg::OnCancel()
{
    CloseHidden();
}

void CSetSideDlg::OnClose()
{
    m_bOpen = false;
    RestartToolbarRaise();
    CloseHidden();
}

void CSetSideDlg::OnDestroy()
{
    m_bOpen = false;
    CDialog::OnDestroy();
}

void CSetSideDlg::OnMove(int x, int y)
{
    CDialog::OnMove(x, y);
    // The board paints everything again once the dialog has moved.
    SetBoardPaintEnabled(1);
}
