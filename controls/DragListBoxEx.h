// A list box whose items the user reorders by dragging: the selected items
// are picked up, a red marker shows where they will go, the list scrolls by
// itself near its top and bottom edges, and on release the items move there.
// Afterwards every item is numbered again as "%4d : name".
//
// Notifications to the parent, as WM_COMMAND with lParam 0:
//   DLB_SELCHANGED (100)  the list changed its selection itself
//   DLB_DROPPED (101)     a drag ended with a drop
#pragma once

#include "VxFramework.h"

class CDragListBoxEx : public CListBox
{
public:
    CDragListBoxEx();

    enum
    {
        DLB_SELCHANGED = 100,
        DLB_DROPPED = 101
    };
    // The auto-scroll timer and its period.
    enum
    {
        DLB_SCROLL_TIMER = 150,
        DLB_SCROLL_MS = 50
    };
    // The program's drag cursor.
    enum
    {
        DLB_DRAG_CURSOR = 426
    };

    // Item texts without their number prefix (CollectItemNames fills it).
    CStringArray m_strNames;
    // For the owner's use beside the names; the list never fills it.
    CUIntArray m_nNumbers;

    void CollectItemNames();
    // Numbers every item by its position; item data and selection are lost.
    void Renumber();
    // The index before which a drop at the screen point inserts.
    int DropIndexAt(CPoint ptScreen);
    // The selected items' texts and data, last removed first; with bDelete
    // they leave the list and nDropIndex follows the removal.
    void TakeSelection(CStringArray& texts, CDWordArray& data, int& nDropIndex, BOOL bDelete);
    // Inserts the items at the index (a sorted list adds them) and selects them.
    void InsertItems(const CStringArray& texts, const CDWordArray& data, int nIndex);

    BOOL PreTranslateMessage(MSG* pMsg) override;

    virtual BOOL PickUpItems(CPoint ptScreen);
    virtual void AbortDrag(CPoint ptScreen);
    virtual void TrackDrag(CPoint ptScreen);
    virtual void DropItems(CPoint ptScreen);
    virtual void FinishDrag();
    virtual void ShowDropMarker(int nIndex, BOOL bShow);

protected:
    // Hides the marker and stops the auto-scroll (also for another list
    // that showed the marker of this drag).
    void ClearDropMarker();
    void NotifyParent(int nCode);
    BOOL IsSorted() const { return (GetStyle() & LBS_SORT) != 0; }
    BOOL IsMultiSelect() const { return (GetStyle() & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point) override;
    afx_msg void OnMouseMove(UINT nFlags, CPoint point) override;
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point) override;
    afx_msg void OnTimer(UINT_PTR nIDEvent) override;
    afx_msg void OnDestroy() override;
    DECLARE_MESSAGE_MAP()

    // 0 idle, 1 button down, 2 drag being started, 3 dragging.
    enum
    {
        DRAG_IDLE = 0,
        DRAG_PENDING = 1,
        DRAG_STARTING = 2,
        DRAG_MOVING = 3
    };
    int m_nDragState;
    CPoint m_ptDown;
    int m_nScrollDir;
    UINT_PTR m_nTimerId;
    BOOL m_bDeferredSel;
    int m_nMarkerIndex;
    int m_nLastTop;
};
