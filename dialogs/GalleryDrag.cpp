// The gallery panel's pointer over its cells: pressing picks an item, moving
// out of it (on the shape tab only past the move threshold as well) makes
// its object on the board through command 432 and then carries it, and the
// release either drops it or, for a click, arms the board's tool.
#include "SideDlg.h"

#include "BoardMessages.h"
#include "GalleryPlacement.h"
#include "GlobalState.h"
#include "MeasDlg.h"
#include "Roles.h"
#include "SharedSettings.h"
#include "ShapePropDlg.h"
#include "ShapeTemplates.h"
#include "VextrumDlg.h"

namespace {

// The press states of a cell whose item is carried onto the board.
bool GalleryCarriesItem(int press)
{
    return press == SideTabPicture1 || press == SideTabPicture2 || press == SideTabText || press == SideTabShape;
}

void GallerySendAction()
{
    Roles::Board().SendAnnCommand(ID_FN_GALLERY_ACTION, 0, 0);
}

void GalleryArrowCursor()
{
    ::SetCursor(::LoadCursor(NULL, IDC_ARROW));
}

} // namespace

int CSideDlg::HitTestCell(POINT point) const
{
    for (size_t cell = 0; cell < m_grid.cells.size(); ++cell)
    {
        const int item = m_nScrollTop + (int)cell;
        if (item < (int)m_items.size() && ::PtInRect(&m_grid.cells[cell], point))
            return item;
    }
    return -1;
}

void CSideDlg::PressCell(CPoint point)
{
    GallerySelection& s = GalleryState();
    s.press = point;
    s.moved = false;
    const int item = HitTestCell(point);
    if (item < 0)
    {
        m_nPress = -1;
        GalleryArrowCursor();
        return;
    }
    s.item = item;
    s.path.Format("%s\\%s", (const char*)m_strShownFolder, (const char*)m_items[(size_t)item]);
    s.name = m_items[(size_t)item];

    switch (m_nTab)
    {
    case SideTabShape:
        if (gpMainDlg != NULL)
        {
            gpMainDlg->HideShownMeasureDialogSoon();
            if (CShapePropDlg* shape = gpMainDlg->ShownShapePropDlg())
            {
                shape->RestoreSavedProperties();
                shape->ApplyProperties(true);
            }
        }
        gnSettingSlots[SLOT_FIGURE_TYPE] = SelectShapeTemplate(item);
        MarkItem(item);
        break;
    case SideTabPages:
        if (GetBoardMode() != WhiteBoard)
            Roles::Controller().ExecuteFunctionByName("WhiteBoard");
        if (gpMainDlg != NULL)
            gpMainDlg->VextrumMovePage(item + 1);
        RefreshPageList(false);
        break;
    default:
        MarkItem(item);
        break;
    }
    SetCapture();
    m_nPress = m_nTab;
}

void CSideDlg::DragCell(UINT flags, CPoint point)
{
    if (m_nPress < 0)
    {
        if (ShowsChooserBand() && ::PtInRect(&m_splitter, point))
            ::SetCursor(::LoadCursor(NULL, IDC_SIZENS));
        return;
    }
    if ((flags & MK_LBUTTON) == 0)
        return;
    GalleryArrowCursor();
    GallerySelection& s = GalleryState();
    if (GalleryMovedPastThreshold(s.press, point))
        s.moved = true;
    if (!GalleryCarriesItem(m_nPress))
        return;
    if (s.item < 0)
    {
        TrackGalleryDrag(Roles::Board().GetBoardWindow(), point.x, point.y, false, GalleryDragMove, GalleryFromPanel);
        return;
    }
    if (m_nPress == SideTabShape && !s.moved)
        return;
    if (HitTestCell(point) == s.item)
        return;
    if (m_nPress == SideTabShape)
        ReplayShapeTemplate(s.item);
    s.item = -1;
    GallerySendAction();
}

void CSideDlg::ReleaseCell(CPoint point)
{
    if (m_nPress < 0)
        return;
    GallerySelection& s = GalleryState();
    if (GalleryCarriesItem(m_nPress))
    {
        if (s.item < 0)
            TrackGalleryDrag(Roles::Board().GetBoardWindow(), point.x, point.y, false, GalleryDragRelease,
                             GalleryFromPanel);
        else
        {
            if (m_nPress == SideTabShape)
                ReplayShapeTemplate(s.item);
            GallerySendAction();
        }
    }
    else if (m_nPress == SideTabBackground && s.item >= 0)
        GallerySendAction();
    m_nPress = -1;
    ReleaseCapture();
    GalleryArrowCursor();
}
