// The gallery panel's tree chooser: a tree control whose items show a closed
// folder, and an open one while they are expanded.
#pragma once

#include "VxFramework.h"

// The icons of the tree's image list, in the order of their images.
enum
{
    GALLERY_TREE_ICON_CLOSED = 843,
    GALLERY_TREE_ICON_OPEN = 844,
    GALLERY_TREE_IMAGE_CLOSED = 0,
    GALLERY_TREE_IMAGE_OPEN = 1
};

class CGalleryTreeCtrl : public CTreeCtrl
{
public:
    CGalleryTreeCtrl() = default;

    const CImageList& Images() const { return m_images; }

protected:
    // The image list of the two folder icons becomes the tree's own.
    void PreSubclassWindow() override;
    afx_msg void OnItemExpanded(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    CImageList m_images;
};
