#include "InterDragListBox.h"

CInterDragListBox::CInterDragListBox() : m_hWndMarker(NULL) {}

CInterDragListBox* CInterDragListBox::TargetAt(CPoint ptScreen)
{
    return dynamic_cast<CInterDragListBox*>(CWnd::FromHandlePermanent(::WindowFromPoint(ptScreen)));
}

void CInterDragListBox::ForgetMarkerList()
{
    // By handle: the other list may be gone by now.
    CInterDragListBox* pList = dynamic_cast<CInterDragListBox*>(CWnd::FromHandlePermanent(m_hWndMarker));
    if (pList != NULL)
        pList->ClearDropMarker();
    m_hWndMarker = NULL;
}

void CInterDragListBox::TrackDrag(CPoint ptScreen)
{
    CInterDragListBox* pTarget = TargetAt(ptScreen);
    if (pTarget == this)
        CDragListBoxEx::TrackDrag(ptScreen);
    else if (pTarget != NULL)
        pTarget->CDragListBoxEx::TrackDrag(ptScreen);
    else
        ::SetCursor(::LoadCursorA(NULL, IDC_NO));
    HWND hWndTarget = pTarget != NULL ? pTarget->m_hWnd : NULL;
    if (hWndTarget != m_hWndMarker)
    {
        ForgetMarkerList();
        m_hWndMarker = hWndTarget;
    }
}

void CInterDragListBox::DropItems(CPoint ptScreen)
{
    CInterDragListBox* pTarget = TargetAt(ptScreen);
    if (pTarget == this)
    {
        CDragListBoxEx::DropItems(ptScreen);
        return;
    }
    if (pTarget == NULL)
        return;
    int nTop = GetTopIndex();
    int nIndex = pTarget->DropIndexAt(ptScreen);
    CStringArray texts;
    CDWordArray data;
    int nOwnDrop = GetCount();
    TakeSelection(texts, data, nOwnDrop, TRUE);
    pTarget->InsertItems(texts, data, nIndex);
    SetTopIndex(nTop);
}

void CInterDragListBox::FinishDrag()
{
    CDragListBoxEx::FinishDrag();
    ForgetMarkerList();
}
