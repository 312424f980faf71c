// A top-level frame window. It owns itself: made with new, the object goes
// with its window (also when its creation fails).
// Closing the application's main frame ends the message loop.
//
// A frame holds control bars docked to its edges and a view, the child with
// id AFX_IDW_PANE_FIRST, that fills the rest of its client area. Commands go
// to the view first, then to the frame, then to the application; the bars'
// items are updated from their handlers when the application goes idle, and a
// menu's items when it opens.
#pragma once

#include "CControlBar.h"
#include "CWnd.h"

#include <string>
#include <vector>

class CFrameWnd : public CWnd
{
public:
    CFrameWnd() = default;

    // lpszMenuName names a menu resource, or NULL for none.
    BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                const RECT& rect = rectDefault, CWnd* pParentWnd = NULL, LPCSTR lpszMenuName = NULL,
                DWORD dwExStyle = 0);
    // Creates the frame from the resources of nIDResource: its title from the
    // string (the part before '\n'; else the application's title), the icon
    // of its window class and its menu, when each exists. PreCreateWindow
    // may change all of them.
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW, CWnd* pParentWnd = NULL);

    // Bars may be docked to the frame's edges given (CBRS_ALIGN_*).
    void EnableDocking(DWORD dwDockStyle) { m_dwDockStyle = dwDockStyle & CBRS_ALIGN_ANY; }
    // Docks the bar to the first edge that the bar and the frame both allow,
    // top before bottom; FALSE when they share none.
    BOOL DockControlBar(CControlBar* pBar);
    // Places the docked bars along their edges and the view in what is left.
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    // The view: the permanent object of the child AFX_IDW_PANE_FIRST.
    CWnd* GetActiveView() const;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // The system's default position and size.
    static const CRect rectDefault;

protected:
    afx_msg void OnClose() override;
    afx_msg void OnSize(UINT nType, int cx, int cy) override;
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnInitMenuPopup(WPARAM wParam, LPARAM lParam);
    // Tool tips of the bars' buttons come from the commands' strings.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void PostNcDestroy() override;

    DECLARE_MESSAGE_MAP()

private:
    struct DockedBar
    {
        CControlBar* bar;
        DWORD edge;
    };
    std::vector<DockedBar> m_bars;
    DWORD m_dwDockStyle = 0;
    CString m_tipText;
    std::wstring m_tipTextW;
};
