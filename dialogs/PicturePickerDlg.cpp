#include "PicturePickerDlg.h"

#include "ProductFileSet.h"
#include "Roles.h"
#include "SettingsFile.h"
#include "ThumbDialogIds.h"

namespace {

const UINT kPickerListDelayMs = 500;
const UINT kPickerTreeDelayMs = 50;
const UINT kPickerBusyRetryMs = 100;

} // namespace

CString PictureFavouritesPath(bool backgrounds)
{
    ProductFileSet files;
    FillProductFileSet(files);
    CString name = backgrounds ? files.ThumbBackFile : files.ThumbFile;
    if (name.IsEmpty())
        name = backgrounds ? IniGetStringDefault("Thumb", "LikeBackFile", "THUMBBACK.DAT")
                           : IniGetStringDefault("Thumb", "LikeFile", "THUMB.DAT");
    return GetDataFolderPath(name);
}

BEGIN_MESSAGE_MAP(CPicturePickerDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_TIMER()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_THUMB_CELLS_READY, OnThumbCellsReady)
    ON_LBN_SELCHANGE(IDC_THUMB_FAVOURITES, OnFavouriteChosen)
    ON_COMMAND(IDC_THUMB_TREE_CHANGED, OnTreeChanged)
    ON_BN_CLICKED(IDC_THUMB_FAV_ADD, OnFavouriteAdd)
    ON_BN_CLICKED(IDC_THUMB_FAV_EDIT, OnFavouriteEdit)
    ON_BN_CLICKED(IDC_THUMB_FAV_REMOVE, OnFavouriteRemove)
    ON_BN_CLICKED(IDC_THUMB_FAV_UP, OnFavouriteUp)
    ON_BN_CLICKED(IDC_THUMB_FAV_DOWN, OnFavouriteDown)
END_MESSAGE_MAP()

CPicturePickerDlg::CPicturePickerDlg(UINT idd, CWnd* pParent, PicturePicker picker)
    : CDialog(idd, pParent), m_picker(picker), m_grid(picker), m_favourites(picker)
{
}

void CPicturePickerDlg::AttachTree()
{
    if (m_tree.SubclassDlgItem(IDC_THUMB_TREE, this))
    {
        m_tree.SendMessage(WM_SETFONT, (WPARAM)::GetStockObject(DEFAULT_GUI_FONT), FALSE);
        m_tree.Initialize();
        m_bTreeAttached = true;
    }
}

void CPicturePickerDlg::SelectStartFolder(const char* folder)
{
    m_strStartFolder = folder != nullptr ? folder : "";
    m_bTreeFollowed = false;
    if (!m_bTreeAttached || m_strStartFolder.IsEmpty())
        return;
    m_tree.SelectPath(m_strStartFolder);
    m_bTreeFollowed = !m_tree.m_strSelectedPath.IsEmpty() && m_tree.GetSelectedPath() == m_strStartFolder;
}

CString CPicturePickerDlg::TreeFolder() const
{
    if (m_bTreeFollowed && !m_tree.m_strSelectedPath.IsEmpty())
        return m_tree.m_strSelectedPath;
    return m_strStartFolder;
}

CString CPicturePickerDlg::TreeSetting() const
{
    if (m_bTreeFollowed && m_bTreeAttached)
        return m_tree.GetSelectedPath();
    return m_strStartFolder;
}

void CPicturePickerDlg::LoadFavourites(const char* path, FavouriteFolderBase base)
{
    m_strFavouritesFile = path;
    HWND list = ::GetDlgItem(m_hWnd, IDC_THUMB_FAVOURITES);
    if (list != NULL)
    {
        const int height = (int)::SendMessageA(list, LB_GETITEMHEIGHT, 0, 0);
        if (height > 0)
            ::SendMessageA(list, LB_SETITEMHEIGHT, 0, MAKELPARAM(height * 120 / 100, 0));
    }
    m_favourites.AttachListBox(list);
    m_favourites.Load(path, base);
}

void CPicturePickerDlg::RestoreFavourite(int index)
{
    if (index >= 0 && index < m_favourites.GetCount())
    {
        m_favourites.SetSelection(index);
        if (index > 6)
            SendDlgItemMessage(IDC_THUMB_FAVOURITES, LB_SETTOPINDEX, (WPARAM)(index - 5));
        SetTimer(TIMER_THUMB_LIST_FAVOURITE, kPickerListDelayMs, NULL);
    }
    else
    {
        SetTimer(TIMER_THUMB_LIST_TREE, kPickerListDelayMs, NULL);
    }
    if (m_bTreeAttached)
        m_tree.SetSelChangeNotify(this, IDC_THUMB_TREE_CHANGED);
}

int CPicturePickerDlg::PictureAt(CPoint point) const
{
    for (int cell = 0; cell < m_grid.GetCellsPerPage(); ++cell)
    {
        const RECT& r = m_grid.GetCell(cell);
        if (point.x > r.left && point.x < r.right && point.y > r.top && point.y < r.bottom)
        {
            const int index = m_grid.GetPage() * m_grid.GetCellsPerPage() + cell;
            return index < m_grid.GetCount() ? index : -1;
        }
    }
    return -1;
}

void CPicturePickerDlg::ShowItem(int id, bool show)
{
    if (HWND item = ::GetDlgItem(m_hWnd, id))
        ::ShowWindow(item, show ? SW_SHOW : SW_HIDE);
}

bool CPicturePickerDlg::ItemShown(int id) const
{
    HWND item = ::GetDlgItem(m_hWnd, id);
    return item != NULL && (::GetWindowLongPtrA(item, GWL_STYLE) & WS_VISIBLE) != 0;
}

void CPicturePickerDlg::OnPaint()
{
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    m_grid.OnPaint(dc);
    ::EndPaint(m_hWnd, &ps);
}

void CPicturePickerDlg::ListTreeFolder()
{
    const CString folder = TreeFolder();
    if (folder.IsEmpty())
        return;
    m_grid.StartListing(folder);
    const int favourite = m_favourites.FindFolder(folder);
    m_favourites.SetSelection(favourite);
    OnTreeFolderListed(folder, favourite);
}

void CPicturePickerDlg::ListChosenFavourite()
{
    const int chosen = m_favourites.GetSelection();
    if (chosen < 0)
        return;
    if (m_grid.ListFavourite(m_favourites))
        OnFavouriteListed(chosen);
}

void CPicturePickerDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != TIMER_THUMB_LIST_TREE && nIDEvent != TIMER_THUMB_LIST_FAVOURITE)
    {
        if (!m_grid.OnTimer(nIDEvent))
            CDialog::OnTimer(nIDEvent);
        return;
    }
    KillTimer(nIDEvent);
    const bool busyPicker = TraitsOf(m_picker).busyFlag;
    if (busyPicker && m_grid.IsBusy() && !m_bFirstStep)
    {
        SetTimer(nIDEvent, kPickerBusyRetryMs, NULL);
        return;
    }
    m_bFirstStep = false;
    if (busyPicker)
        m_grid.SetBusy(true);
    if (nIDEvent == TIMER_THUMB_LIST_TREE)
        ListTreeFolder();
    else
        ListChosenFavourite();
    if (busyPicker)
        m_grid.SetBusy(false);
}

LRESULT CPicturePickerDlg::OnThumbCellsReady(WPARAM, LPARAM)
{
    m_grid.OnCellsReady();
    return 0;
}

void CPicturePickerDlg::OnLButtonDown(UINT nFlags, CPoint point)
{
    m_grid.HitTest(nFlags, point, false);
}

void CPicturePickerDlg::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    m_grid.HitTest(nFlags, point, true);
}

void CPicturePickerDlg::OnFavouriteChosen()
{
    if (m_grid.ListFavourite(m_favourites))
        OnFavouriteListed(m_favourites.GetSelection());
}

void CPicturePickerDlg::OnTreeChanged()
{
    // The tree reports focus as well as selection changes; either way its
    // folder is listed again shortly.
    if (m_bTreeAttached && !m_tree.m_strSelectedPath.IsEmpty())
        m_bTreeFollowed = true;
    SetTimer(TIMER_THUMB_LIST_TREE, kPickerTreeDelayMs, NULL);
}

void CPicturePickerDlg::OnFavouriteAdd()
{
    m_favourites.Add(CurrentFolder(), m_titlePrompt, this);
}

void CPicturePickerDlg::OnFavouriteEdit()
{
    m_favourites.Edit(m_titlePrompt, this);
}

void CPicturePickerDlg::OnFavouriteRemove()
{
    m_favourites.Remove();
}

void CPicturePickerDlg::OnFavouriteUp()
{
    m_favourites.MoveUp();
}

void CPicturePickerDlg::OnFavouriteDown()
{
    m_favourites.MoveDown();
}

void CPicturePickerDlg::OnDestroy()
{
    KillTimer(TIMER_THUMB_LIST_TREE);
    KillTimer(TIMER_THUMB_LIST_FAVOURITE);
    m_grid.OnDestroy();
    if (!m_strFavouritesFile.IsEmpty())
        m_favourites.Save(m_strFavouritesFile);
    if (m_bTreeAttached)
        m_tree.SetSelChangeNotify(NULL, 0);
    Roles::Board().LeaveModalDialogState();
    CDialog::OnDestroy();
}
