// A tool bar of the common controls, its buttons read from a tool-bar
// resource (version, button width and height, count, then the command ids,
// 0 for a separator) and the bitmap strip of the same id. Tips come from the
// frame: the string resource of the command, the part after '\n' when it has one.
// The strip's button-face grey (192, 192, 192) is left out of the pictures;
// a disabled button shows its picture's shape in grey.
#pragma once

#include "CControlBar.h"

#include <vector>

// The resource type of tool-bar resources.
#define RT_TOOLBAR MAKEINTRESOURCEA(241)

class CToolBar : public CControlBar
{
public:
    ~CToolBar() override;

    // dwCtrlStyle: TBSTYLE_* of the control; dwStyle: window and bar styles.
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                  DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect rcBorders = CRect(0, 0, 0, 0),
                  UINT nID = AFX_IDW_TOOLBAR);
    // FALSE when the resource or its bitmap is missing or malformed.
    BOOL LoadToolBar(UINT nIDResource);

    int GetCount() const { return (int)m_ids.size(); }
    // The command of the item; 0 for a separator.
    UINT GetItemID(int nIndex) const { return nIndex >= 0 && nIndex < GetCount() ? m_ids[nIndex] : 0; }

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget) override;

private:
    void FreeImageLists();

    std::vector<UINT> m_ids;
    CRect m_borders;
    // The pictures, and their greyed shapes for disabled buttons; the bar
    // shows them but does not own them.
    HIMAGELIST m_hImages = NULL;
    HIMAGELIST m_hDisabledImages = NULL;
};
