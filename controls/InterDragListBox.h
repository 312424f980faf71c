// A drag-and-drop list box whose items can also be dragged into another
// CInterDragListBox. Items moved between lists keep their texts and data and
// are not numbered again.
#pragma once

#include "DragListBoxEx.h"

class CInterDragListBox : public CDragListBoxEx
{
public:
    CInterDragListBox();

    void TrackDrag(CPoint ptScreen) override;
    void DropItems(CPoint ptScreen) override;
    void FinishDrag() override;

private:
    // The list box under the screen point, when it is one of ours.
    static CInterDragListBox* TargetAt(CPoint ptScreen);
    void ForgetMarkerList();

    // The list box that shows the marker of this drag, NULL when none.
    HWND m_hWndMarker;
};
