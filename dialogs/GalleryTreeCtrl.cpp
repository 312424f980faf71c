#include "GalleryTreeCtrl.h"

#include "ErrorReport.h"

BEGIN_MESSAGE_MAP(CGalleryTreeCtrl, CTreeCtrl)
    ON_NOTIFY_REFLECT(TVN_ITEMEXPANDEDA, OnItemExpanded)
    ON_NOTIFY_REFLECT(TVN_ITEMEXPANDEDW, OnItemExpanded)
END_MESSAGE_MAP()

void CGalleryTreeCtrl::PreSubclassWindow()
{
    CTreeCtrl::PreSubclassWindow();
    if (m_images.GetSafeHandle() == NULL && m_images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 2, 1))
    {
        for (int id : {GALLERY_TREE_ICON_CLOSED, GALLERY_TREE_ICON_OPEN})
        {
            HICON icon = static_cast<HICON>(
                ::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(id), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
            if (icon == NULL)
            {
                CString line;
                line.Format("The gallery tree's folder icon %d is missing", id);
                WriteErrorLogLine(line);
            }
            m_images.Add(icon);
            if (icon != NULL)
                ::DestroyIcon(icon);
        }
    }
    SetImageList(&m_images, TVSIL_NORMAL);
}

void CGalleryTreeCtrl::OnItemExpanded(NMHDR* pNMHDR, LRESULT*)
{
    // The A and W forms of the notice have the item at the same place.
    const NMTREEVIEWA* tree = reinterpret_cast<const NMTREEVIEWA*>(pNMHDR);
    const int image = tree->action == TVE_EXPAND ? GALLERY_TREE_IMAGE_OPEN : GALLERY_TREE_IMAGE_CLOSED;
    if (tree->action == TVE_EXPAND || tree->action == TVE_COLLAPSE)
        SetItemImage(tree->itemNew.hItem, image, image);
}
