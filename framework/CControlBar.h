// A bar docked to an edge of its frame (a tool bar). The frame places its
// bars in RecalcLayout and runs their items' update handlers when the
// application goes idle.
#pragma once

#include "CWnd.h"

class CCmdUI;
class CFrameWnd;

// Child ids of a frame's tool bar and of its view.
#define AFX_IDW_TOOLBAR 0xE800
#define AFX_IDW_PANE_FIRST 0xE900

// Bar styles: the low word and the gripper bit of a bar's style are the bar's
// own, the rest are window styles.
#define CBRS_ALIGN_LEFT 0x1000L
#define CBRS_ALIGN_TOP 0x2000L
#define CBRS_ALIGN_RIGHT 0x4000L
#define CBRS_ALIGN_BOTTOM 0x8000L
#define CBRS_ALIGN_ANY 0xF000L
#define CBRS_TOOLTIPS 0x0010L
#define CBRS_FLYBY 0x0020L
#define CBRS_SIZE_DYNAMIC 0x0080L
#define CBRS_GRIPPER 0x00400000L
#define CBRS_TOP (CBRS_ALIGN_TOP)
#define CBRS_ALL 0x0040FFFFL

class CControlBar : public CWnd
{
public:
    DWORD GetBarStyle() const { return m_dwStyle; }
    void SetBarStyle(DWORD dwStyle) { m_dwStyle = dwStyle & CBRS_ALL; }
    // The edges the bar may be docked to (CBRS_ALIGN_*).
    void EnableDocking(DWORD dwDockStyle) { m_dwDockStyle = dwDockStyle & CBRS_ALIGN_ANY; }
    DWORD GetDockStyle() const { return m_dwDockStyle; }

    // The bar's size when docked along a horizontal (bHorz) or vertical edge.
    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) = 0;
    // Offers each of the bar's items to the target's update handlers.
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget) = 0;

protected:
    DWORD m_dwStyle = 0;
    DWORD m_dwDockStyle = 0;
};
