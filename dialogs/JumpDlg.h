// The page jump strip: thumbnails of every page at the bottom left of the
// screen; a click turns the board to that page at once and the strip stays.
#pragma once

#include "EditDlg.h"
#include "VxFramework.h"

#include <functional>
#include <vector>

class CJumpDlg : public CDialog
{
public:
    enum
    {
        IDD = 484
    };
    enum
    {
        TimerThumbnails = 10,
        Columns = 4
    };

    // movePage turns the main board to a page (the main dialog's page move).
    explicit CJumpDlg(std::function<void(int)> movePage, CWnd* pParent = NULL);

    bool IsReady() const { return m_bReady; }
    int Selection() const { return m_nSel; }
    int Top() const { return m_nTop; }
    const PageStripGeometry& Geometry() const { return m_geo; }
    // The strip's rectangle in dialog client coordinates.
    CRect StripRect() const;

    BOOL OnInitDialog() override;

protected:
    afx_msg void OnDestroy() override;
    afx_msg void OnTimer(UINT_PTR id) override;
    afx_msg void OnDrawItem(int id, LPDRAWITEMSTRUCT item) override;
    afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar* bar) override;
    afx_msg void OnLButtonDown(UINT flags, CPoint point) override;
    DECLARE_MESSAGE_MAP()

private:
    void DrawStrip();
    void UpdateScrollBar();

    std::function<void(int)> m_movePage;
    std::vector<int> m_pages;
    int m_nSel = 0;
    int m_nTop = 0;
    int m_nSteps = 0;
    bool m_bReady = false;
    PageStripGeometry m_geo;
    HFONT m_hFont = NULL;
    HDC m_memDC = NULL;
    HBITMAP m_memBitmap = NULL;
    HGDIOBJ m_oldBitmap = NULL;
};
