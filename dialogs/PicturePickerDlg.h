// What the three picture picker dialogs share: the grid with its messages,
// the folder tree, the favourite folders with their buttons, and the two
// timers that start a listing.
#pragma once

#include "DirTreeCtrl.h"
#include "FavouriteFolderList.h"
#include "ThumbnailCatalog.h"
#include "ThumbnailGrid.h"

// The picture favourites file of the pickers as a full path in the data
// folder: the edition's own name when its file set has one, else [Thumb]
// LikeFile ("THUMB.DAT") or, for backgrounds, LikeBackFile ("THUMBBACK.DAT").
CString PictureFavouritesPath(bool backgrounds);

// A picker dialog: its thumbnail grid with the grid's messages forwarded, the
// folder tree, the favourite folders with their list box and editing buttons,
// and the two listing timers (the tree's folder, the chosen favourite).
class CPicturePickerDlg : public CDialog, public IThumbnailGridHost
{
public:
    const ThumbnailGrid& Grid() const { return m_grid; }
    const FavouriteFolderList& Favourites() const { return m_favourites; }
    // The folder the tree stands for: its selection once the tree has one
    // that is a folder, else the folder the picker started in.
    CString TreeFolder() const;
    // The tree's selection as [Thumb] TreePath keeps it (the tree's own path
    // of item texts), or the start folder while the tree has none.
    CString TreeSetting() const;

    // IThumbnailGridHost
    void ReadGridControls() override {}
    bool MultipleSelection() const override { return false; }
    void ConfirmGridChoice() override { OnOK(); }

    afx_msg void OnPaint() override;
    afx_msg void OnTimer(UINT_PTR nIDEvent) override;
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point) override;
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    afx_msg void OnDestroy() override;
    afx_msg LRESULT OnThumbCellsReady(WPARAM, LPARAM);
    afx_msg void OnFavouriteChosen();
    afx_msg void OnTreeChanged();
    afx_msg void OnFavouriteAdd();
    afx_msg void OnFavouriteEdit();
    afx_msg void OnFavouriteRemove();
    afx_msg void OnFavouriteUp();
    afx_msg void OnFavouriteDown();

protected:
    CPicturePickerDlg(UINT idd, CWnd* pParent, PicturePicker picker);

    // The tree on control 1020 with the GUI font, filled.
    void AttachTree();
    // Selects the folder in the tree (a path of item texts, or a folder
    // path the tree cannot show, which is then listed by itself).
    void SelectStartFolder(const char* folder);
    // The favourites on control 1052 with lines 20 % taller, read from path.
    void LoadFavourites(const char* path, FavouriteFolderBase base);
    // Selects a stored favourite and lists it after 500 ms; without a valid
    // one the tree's folder is listed after 500 ms. The tree is told to
    // report its selection changes.
    void RestoreFavourite(int index);
    // The picture under a point of the client area, -1 for none.
    int PictureAt(CPoint point) const;
    // A shown or hidden control.
    void ShowItem(int id, bool show);
    bool ItemShown(int id) const;
    // The folder the favourites' "追加" takes.
    virtual CString CurrentFolder() const { return TreeFolder(); }
    // A favourite's folder was listed.
    virtual void OnFavouriteListed(int index) { (void)index; }
    // The tree's folder was listed; favourite is the one of the same folder
    // (-1 for none).
    virtual void OnTreeFolderListed(const CString& folder, int favourite)
    {
        (void)folder;
        (void)favourite;
    }

    PicturePicker m_picker;
    ThumbnailGrid m_grid;
    ThumbnailCatalog m_catalog;
    FavouriteFolderList m_favourites;
    CDirTreeCtrl m_tree;
    FavouriteTitleDialogPrompt m_titlePrompt;
    CString m_strFavouritesFile;
    CString m_strStartFolder;
    // The tree holds the folder (its selection matched the start folder or
    // the user chose one in it).
    bool m_bTreeFollowed = false;
    // The timer steps wait while the busy flag is set, except the first one
    // after initialisation, which clears the flag that initialisation set.
    bool m_bFirstStep = true;
    bool m_bTreeAttached = false;
    DECLARE_MESSAGE_MAP()

private:
    void ListTreeFolder();
    void ListChosenFavourite();
};
