#include "ThumbSpDlg.h"

#include "GlobalState.h"
#include "PathHelpers.h"
#include "PictureLoaders.h"
#include "Roles.h"
#include "SettingsFile.h"
#include "ShellHelpers.h"
#include "ThumbDialogIds.h"

namespace {

// The board's select tool.
const int kThumbSimpleSelectCommand = 334;

} // namespace

BEGIN_MESSAGE_MAP(CThumbSpDlg, CPicturePickerDlg)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_BN_CLICKED(IDC_THUMB_LOAD, OnLoad)
    ON_BN_CLICKED(IDC_THUMB_CLEAR, OnClearSelection)
    ON_BN_CLICKED(IDC_THUMB_PREVIOUS, OnPrevious)
    ON_BN_CLICKED(IDC_THUMB_NEXT, OnNext)
END_MESSAGE_MAP()

bool PagePicturePlacer::PlaceStamp(const char* path, int x, int y)
{
    return LoadImageFileAsStamp(path, x, y);
}

bool PagePicturePlacer::PlaceBackground(const char* path)
{
    return LoadImageFileToPage(path, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0);
}

CThumbSpDlg::CThumbSpDlg(CWnd* pParent)
    : CPicturePickerDlg(IDD, pParent, PicturePicker::SimplePicture), m_pPlacer(&m_pagePlacer)
{
}

void CThumbSpDlg::RunBackgrounds(CWnd* pParent)
{
    CThumbSpDlg dlg(pParent);
    dlg.m_strBackgroundFolder = GetExeFolderPath("background\\");
    dlg.m_nColumns = 2;
    dlg.m_nRows = 2;
    dlg.m_bLoadOnClick = TRUE;
    dlg.DoModal();
}

void CThumbSpDlg::RunPictures(CWnd* pParent)
{
    CThumbSpDlg dlg(pParent);
    dlg.m_nColumns = 5;
    dlg.m_nRows = 4;
    dlg.m_bMultiple = TRUE;
    dlg.DoModal();
}

BOOL CThumbSpDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_grid.SetBusy(true);
    const bool back = IsBackgroundMode();
    AttachTree();
    CString start = IniGetStringDefault("Thumb", back ? "TreePathBack" : "TreePath", "");
    if (start.IsEmpty())
    {
        // Backgrounds start where the opener points (the program's own
        // "background" folder); pictures at the tree's My Computer.
        if (back)
        {
            start = m_strBackgroundFolder;
            while (start.GetLength() > 3 && start[start.GetLength() - 1] == '\\')
                start = start.Left(start.GetLength() - 1);
        }
        else
        {
            start = GetDesktopMyComputerPath();
        }
    }
    SelectStartFolder(start);

    HINSTANCE instance = ::GetModuleHandleA(NULL);
    SendDlgItemMessage(IDC_THUMB_PREVIOUS, BM_SETIMAGE, IMAGE_ICON,
                       (LPARAM)::LoadIconA(instance, MAKEINTRESOURCEA(187)));
    SendDlgItemMessage(IDC_THUMB_NEXT, BM_SETIMAGE, IMAGE_ICON, (LPARAM)::LoadIconA(instance, MAKEINTRESOURCEA(188)));

    m_catalog.SetFolder(ThumbnailCatalog::FolderOf(back));
    m_catalog.CreateFolder();
    m_grid.Attach(m_hWnd, this, &m_catalog);
    m_grid.Layout(m_nColumns, m_nRows);

    LoadFavourites(PictureFavouritesPath(back), FavouriteFolderBase::ProgramFolder);
    CheckDlgButton(IDC_THUMB_MULTIPLE, m_bMultiple ? BST_CHECKED : BST_UNCHECKED);
    if (back)
    {
        RestoreFavourite(IniGetIntValue("Thumb", "SelLikeNoBack", -1));
        SetDlgItemText(IDC_THUMB_GRID_GROUP, "読み込む背景画像を選択してください");
        ShowItem(IDC_THUMB_MULTIPLE, false);
        m_grid.SetBusy(false);
    }
    else
    {
        RestoreFavourite(IniGetIntValue("Thumb", "SelLikeNo", -1));
    }
    if (m_bLoadOnClick)
    {
        ShowItem(IDC_THUMB_LOAD, false);
        ShowItem(IDC_THUMB_CLEAR, false);
    }
    Roles::Board().EnterModalDialogState(m_hWnd);
    return TRUE;
}

void CThumbSpDlg::Click(UINT nFlags, CPoint point, bool doubleClick)
{
    const int index = m_grid.IsBusy() ? -1 : PictureAt(point);
    const bool wasSelected = index >= 0 && m_grid.IsSelected(index);
    m_grid.HitTest(nFlags, point, doubleClick);
    // The dialog may have closed on a double click.
    if (!::IsWindow(m_hWnd) || !m_bLoadOnClick || MultipleSelection() || index < 0 || wasSelected ||
        (nFlags & MK_LBUTTON) == 0 || !m_grid.IsSelected(index))
        return;
    CString path;
    path.Format("%s\\%s", (const char*)m_grid.GetFolder(), (const char*)m_grid.GetName(index));
    m_pPlacer->PlaceBackground(path);
    Roles::Board().RedrawBoard(1);
}

void CThumbSpDlg::OnLButtonDown(UINT nFlags, CPoint point)
{
    Click(nFlags, point, false);
}

void CThumbSpDlg::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    Click(nFlags, point, true);
}

void CThumbSpDlg::OnLoad()
{
    int k = 0;
    for (int i = 0; i < m_grid.GetCount(); ++i)
    {
        if (!m_grid.IsSelected(i))
            continue;
        CString path;
        path.Format("%s\\%s", (const char*)m_grid.GetFolder(), (const char*)m_grid.GetName(i));
        const POINT at = StampPlace(k++);
        // A picture the loader refuses still takes its place in the row.
        m_pPlacer->PlaceStamp(path, at.x, at.y);
        m_bLoaded = true;
    }
    Roles::Board().DeselectAllInWindow(GetPageNumber());
    Roles::Board().RedrawBoard(1);
}

void CThumbSpDlg::OnClearSelection()
{
    m_grid.ClearSelection();
}

void CThumbSpDlg::OnPrevious()
{
    m_grid.ShowPage(-1);
}

void CThumbSpDlg::OnNext()
{
    m_grid.ShowPage(+1);
}

void CThumbSpDlg::StoreFolder(bool withFavourite)
{
    IniWriteString("Thumb", IsBackgroundMode() ? "TreePathBack" : "TreePath", TreeSetting());
    if (withFavourite)
        IniWriteInt("Thumb", IsBackgroundMode() ? "SelLikeNoBack" : "SelLikeNo", m_favourites.GetSelection());
}

void CThumbSpDlg::OnOK()
{
    if (m_grid.IsBusy())
        return;
    StoreFolder(true);
    CDialog::OnOK();
}

void CThumbSpDlg::OnCancel()
{
    if (m_grid.IsBusy())
        return;
    StoreFolder(!IsBackgroundMode());
    if (m_bLoaded && Roles::Toolbar().PressButtonByName("Select") >= 0)
        Roles::Board().SendAnnCommand(kThumbSimpleSelectCommand, 0, 0);
    CDialog::OnCancel();
}
