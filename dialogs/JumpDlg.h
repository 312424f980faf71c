// The page jump strip: thumbnails of every page at the bottom left of the
// screen; a click turns the board to that page at once and the strip stays.
// The strip shows at once; the pictures of the cells in view come from the
// pages' thumbnail files, decoded on a worker thread, and a page without a
// thumbnail file gets one drawn on the window's thread, a few pages a tick.
#pragma once

#include "CellWorker.h"
#include "EditDlg.h"
#include "VxFramework.h"

#include <functional>
#include <map>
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
    // Cells in view still waiting for their picture (neither shown nor
    // found impossible to make).
    int CellsWaiting() const;
    // Whether the cell of index (0-based in the page list) shows its picture.
    bool ShowsPicture(int index) const;
    // A pixel of the strip as drawn (strip coordinates).
    COLORREF StripPixel(int x, int y) const;

    BOOL OnInitDialog() override;

protected:
    afx_msg void OnDestroy() override;
    afx_msg void OnTimer(UINT_PTR id) override;
    afx_msg void OnDrawItem(int id, LPDRAWITEMSTRUCT item) override;
    afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar* bar) override;
    afx_msg void OnLButtonDown(UINT flags, CPoint point) override;
    afx_msg LRESULT OnCellsReady(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    enum CellState : char
    {
        CellWaiting, // its picture is awaited
        CellShown,   // its picture is held
        CellFailed,  // no picture could be made: the cell stays empty
    };

    void DrawStrip();
    void UpdateScrollBar();
    // The cells in view asked for: decodes of the thumbnail files to the
    // worker, the pages without one to the timer; pictures out of view let go.
    void QueuePictures();
    // Thumbnails of pages in view that have none, drawn until the tick's
    // share of time is spent; the current page back on the board after them.
    void DrawMissingThumbnails();
    bool InView(int index) const;

    std::function<void(int)> m_movePage;
    std::vector<int> m_pages;
    std::vector<char> m_state;    // a CellState per entry of m_pages
    std::vector<char> m_drawnNew; // thumbnail file drawn (or tried) while open
    std::map<int, HBITMAP> m_pictures;
    CellWorker m_worker;
    int m_nSel = 0;
    int m_nTop = 0;
    bool m_bReady = false;
    bool m_bTimerArmed = false;
    PageStripGeometry m_geo;
    HFONT m_hFont = NULL;
    HDC m_memDC = NULL;
    HBITMAP m_memBitmap = NULL;
    HGDIOBJ m_oldBitmap = NULL;
};
