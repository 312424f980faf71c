#include "StampGraphicDlg.h"

#include "PathHelpers.h"
#include "Roles.h"
#include "SettingsFile.h"
#include "ThumbDialogIds.h"

namespace {

// The controls the two faces move, in the order of the initial rectangles.
const int kStampBrowserMoved[] = {IDC_THUMB_GRID_GROUP, IDC_THUMB_FRAME, IDC_THUMB_STAMP_SETUP, IDOK, IDCANCEL,
                                  IDC_THUMB_TREE};
const int kStampBrowserSetUpOnly[] = {IDC_THUMB_FAV_ADD, IDC_THUMB_FAV_EDIT, IDC_THUMB_FAV_REMOVE, IDC_THUMB_FAV_UP,
                                      IDC_THUMB_FAV_DOWN, IDC_THUMB_FAV_GROUP, IDC_THUMB_FAVOURITES, IDC_THUMB_TREE};
const int kStampBrowserColumns = 2;
const int kStampBrowserRows = 4;

int StampBrowserWidth(const RECT& r)
{
    return r.right - r.left;
}

} // namespace

BEGIN_MESSAGE_MAP(CStampGraphicDlg, CPicturePickerDlg)
    ON_BN_CLICKED(IDC_THUMB_STAMP_SETUP, OnSetUp)
END_MESSAGE_MAP()

CStampGraphicDlg::CStampGraphicDlg(CWnd* pParent) : CPicturePickerDlg(IDD, pParent, PicturePicker::StampBrowser) {}

BOOL CStampGraphicDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    Roles::Board().EnterModalDialogState(m_hWnd);
    GetWindowRect(&m_initialWindow);
    for (int i = 0; i < 6; ++i)
    {
        RECT r = {0, 0, 0, 0};
        if (HWND item = ::GetDlgItem(m_hWnd, kStampBrowserMoved[i]))
        {
            ::GetWindowRect(item, &r);
            ::MapWindowPoints(NULL, m_hWnd, (POINT*)&r, 2);
        }
        m_initial[i] = r;
    }
    AttachTree();
    SelectStartFolder(StoredFolder());
    m_strRemembered = m_strStartFolder;

    m_catalog.SetFolder(ThumbnailCatalog::FolderOf(false));
    m_catalog.CreateFolder();
    m_grid.Attach(m_hWnd, this, &m_catalog);
    m_grid.Layout(kStampBrowserColumns, kStampBrowserRows);
    LoadFavourites(GetDataFolderPath(IniGetStringDefault("Stamp", "LikeFile", "StampGraphic.DAT")),
                   FavouriteFolderBase::None);
    // The layout below restores the stored favourite and arms the listing.
    m_nMode = ModeChoose;
    LayOut();
    return TRUE;
}

void CStampGraphicDlg::LayOut()
{
    SetWindowText(m_nMode == ModeChoose ? "絵スタンプの設定" : "絵スタンプファイルの設定");
    m_grid.OnDestroy();

    SelectStartFolder(StoredFolder());
    m_strRemembered = m_strStartFolder;
    m_nRememberedFavourite = IniGetIntValue("Stamp", "SelLikeNo", -1);

    const RECT& group = m_initial[0];
    const RECT& tree = m_initial[5];
    const int shift = m_nMode == ModeChoose ? group.left - tree.left + 2 : 0;
    for (int i = 0; i < 5; ++i)
    {
        const RECT& r = m_initial[i];
        if (HWND item = ::GetDlgItem(m_hWnd, kStampBrowserMoved[i]))
            ::MoveWindow(item, r.left - shift, r.top, r.right - r.left, r.bottom - r.top, TRUE);
    }
    int width = StampBrowserWidth(m_initialWindow);
    if (m_nMode == ModeChoose)
        width = width - StampBrowserWidth(group) +
                2 * (::GetSystemMetrics(SM_CXEDGE) + ::GetSystemMetrics(SM_CXFRAME));
    SetWindowPos(NULL, m_initialWindow.left, m_initialWindow.top, width, m_initialWindow.bottom - m_initialWindow.top,
                 SWP_NOZORDER);

    m_grid.Layout(kStampBrowserColumns, kStampBrowserRows);
    ShowItem(IDC_THUMB_STAMP_SETUP, m_nMode == ModeChoose);
    for (int id : kStampBrowserSetUpOnly)
        ShowItem(id, m_nMode == ModeSetUp);
    RestoreFavourite(m_nRememberedFavourite);
    Invalidate();
}

CString CStampGraphicDlg::StoredFolder() const
{
    CString folder = IniGetStringDefault("Stamp", "TreePath", "");
    if (folder.IsEmpty())
        folder = GetCommonDataPath("\\Stamp");
    return folder;
}

// A folder picked in the tree is what set-up's OK stores.
void CStampGraphicDlg::OnTreeFolderListed(const CString& folder, int favourite)
{
    m_strRemembered = m_bTreeFollowed ? TreeSetting() : folder;
    m_nRememberedFavourite = favourite;
}

void CStampGraphicDlg::OnFavouriteListed(int index)
{
    m_strRemembered = m_favourites.GetFolder(index);
    m_nRememberedFavourite = index;
}

void CStampGraphicDlg::OnSetUp()
{
    m_nMode = ModeSetUp;
    LayOut();
}

void CStampGraphicDlg::OnOK()
{
    if (m_nMode == ModeSetUp)
    {
        if (!m_strRemembered.IsEmpty())
        {
            IniWriteString("Stamp", "TreePath", m_strRemembered);
            IniWriteInt("Stamp", "SelLikeNo", m_nRememberedFavourite);
        }
        else
        {
            IniWriteString("Stamp", "TreePath", TreeSetting());
            IniWriteInt("Stamp", "SelLikeNo", m_favourites.GetSelection());
        }
        m_nMode = ModeChoose;
        LayOut();
        return;
    }
    m_strFolder = m_grid.GetFolder();
    m_chosenNames.RemoveAll();
    for (int i = 0; i < m_grid.GetCount(); ++i)
        if (m_grid.IsSelected(i))
            m_chosenNames.Add(m_grid.GetName(i));
    CDialog::OnOK();
}

void CStampGraphicDlg::OnCancel()
{
    if (m_nMode == ModeSetUp)
    {
        m_nMode = ModeChoose;
        LayOut();
        return;
    }
    CDialog::OnCancel();
}
