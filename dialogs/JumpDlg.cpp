#include "JumpDlg.h"

#include "DialogOnDestroy.h"
#include "FileHelpers.h"
#include "GlobalState.h"
#include "JumpDlgIds.h"
#include "PageDataManager.h"
#include "PageDrawing.h"
#include "PageThumbnails.h"
#include "Roles.h"
#include "WorkFolders.h"

#include <algorithm>

static_assert(CJumpDlg::IDD == IDD_JUMP_DLG, "the page jump strip's resource");

BEGIN_MESSAGE_MAP(CJumpDlg, CDialog)
    ON_WM_DESTROY()
    ON_WM_TIMER()
    ON_WM_DRAWITEM()
    ON_WM_HSCROLL()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CJumpDlg::CJumpDlg(std::function<void(int)> movePage, CWnd* pParent)
    : CDialog(IDD, pParent), m_movePage(std::move(movePage))
{
}

BOOL CJumpDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const int current = std::max(1, GetPageNumber());
    const int count = std::max(1, GetPageCount());

    // Every page needs its thumbnail; the current one is made anew.
    if (CPageDataManager* board = gpPageDataManager)
    {
        SavePageThumbnail(ghAnnWnd, current);
        // The other pages' thumbnails are drawn on the board: a page that
        // could not be written must not be loaded over (the user was told).
        if (!board->SaveBeforeLeaving(current))
        {
            EndDialog(IDCANCEL);
            return TRUE;
        }
        bool loadedOther = false;
        for (int p = 1; p <= count; ++p)
        {
            if (p == current || FileExists(GetPageBmpPath(p)))
                continue;
            board->LoadSelectionPage(p, "", nullptr, 0, 0, 0);
            SavePageThumbnail(ghAnnWnd, p);
            loadedOther = true;
        }
        if (loadedOther)
            board->LoadSelectionPage(current, "", nullptr, 0, 0, 0);
    }

    // Bottom left of the desktop's work area.
    RECT work;
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    RECT own;
    GetWindowRect(&own);
    SetWindowPos(NULL, work.left, work.bottom - (own.bottom - own.top), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

    m_pages.clear();
    for (int p = 1; p <= count; ++p)
        m_pages.push_back(p);
    m_nSel = std::min(current, count) - 1;
    m_nTop = m_nSel < Columns ? 0 : std::min(m_nSel, count - 1);
    if (count <= Columns)
        m_nTop = 0;

    const CRect strip = StripRect();
    m_geo = MakePageStripGeometry(strip.Width(), strip.Height(), Columns, 1);
    m_hFont = CreatePageStripFont();
    HDC screen = ::GetDC(m_hWnd);
    m_memDC = ::CreateCompatibleDC(screen);
    m_memBitmap = ::CreateCompatibleBitmap(screen, std::max(1, strip.Width()), std::max(1, strip.Height()));
    m_oldBitmap = ::SelectObject(m_memDC, m_memBitmap);
    ::ReleaseDC(m_hWnd, screen);

    m_nSteps = 0;
    m_bReady = false;
    SetTimer(TimerThumbnails, 50, NULL);
    UpdateScrollBar();
    Roles::Board().EnterModalDialogState(m_hWnd);
    return TRUE;
}

CRect CJumpDlg::StripRect() const
{
    RECT r = {0, 0, 0, 0};
    if (HWND pane = ::GetDlgItem(m_hWnd, IDC_JUMP_STRIP))
    {
        ::GetWindowRect(pane, &r);
        ::MapWindowPoints(NULL, m_hWnd, reinterpret_cast<POINT*>(&r), 2);
    }
    return r;
}

void CJumpDlg::OnTimer(UINT_PTR id)
{
    if (id != TimerThumbnails)
    {
        CDialog::OnTimer(id);
        return;
    }
    // One step per page before the strip shows.
    if (++m_nSteps == 1)
    {
        KillTimer(TimerThumbnails);
        SetTimer(TimerThumbnails, 10, NULL);
    }
    if (m_nSteps < static_cast<int>(m_pages.size()))
        return;
    KillTimer(TimerThumbnails);
    m_bReady = true;
    DrawStrip();
}

void CJumpDlg::DrawStrip()
{
    if (m_memDC == NULL || !m_bReady)
        return;
    const CRect r = StripRect();
    RECT all = {0, 0, r.Width(), r.Height()};
    ::FillRect(m_memDC, &all, ::GetSysColorBrush(COLOR_BTNFACE));
    for (int j = 0; j < Columns; ++j)
    {
        const int index = m_nTop + j;
        if (index >= static_cast<int>(m_pages.size()))
            break;
        RECT cell = {j * m_geo.cellWidth, 0, (j + 1) * m_geo.cellWidth, m_geo.cellHeight};
        CString label;
        label.Format("Page.%d", index + 1);
        DrawPageStripCell(m_memDC, cell, m_geo, GetPageBmpPath(m_pages[index]), label, index == m_nSel, m_hFont);
    }
    ::InvalidateRect(::GetDlgItem(m_hWnd, IDC_JUMP_STRIP), NULL, FALSE);
}

void CJumpDlg::UpdateScrollBar()
{
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    si.fMask = SIF_RANGE | SIF_POS | SIF_DISABLENOSCROLL;
    si.nMax = std::max(0, static_cast<int>(m_pages.size()) - Columns);
    si.nPos = m_nTop;
    ::SetScrollInfo(::GetDlgItem(m_hWnd, IDC_JUMP_SCROLL), SB_CTL, &si, TRUE);
}

void CJumpDlg::OnDrawItem(int id, LPDRAWITEMSTRUCT item)
{
    if (id != IDC_JUMP_STRIP)
    {
        CDialog::OnDrawItem(id, item);
        return;
    }
    const RECT& r = item->rcItem;
    if (m_bReady && m_memDC != NULL)
        ::BitBlt(item->hDC, r.left, r.top, r.right - r.left, r.bottom - r.top, m_memDC, 0, 0, SRCCOPY);
    else
        ::FillRect(item->hDC, &r, ::GetSysColorBrush(COLOR_BTNFACE));
}

void CJumpDlg::OnHScroll(UINT code, UINT pos, CScrollBar* bar)
{
    (void)bar;
    if (!m_bReady)
        return;
    m_nTop = ScrollPageStrip(code, static_cast<int>(pos), m_nTop, static_cast<int>(m_pages.size()), Columns, Columns);
    UpdateScrollBar();
    DrawStrip();
}

void CJumpDlg::OnLButtonDown(UINT flags, CPoint point)
{
    (void)flags;
    if (!m_bReady)
        return;
    const CRect r = StripRect();
    if (!::PtInRect(&r, point))
        return;
    const int index = m_nTop + (point.x - r.left) / m_geo.cellWidth;
    if (index >= static_cast<int>(m_pages.size()) || point.y - r.top >= m_geo.cellHeight)
        return;
    m_nSel = index;
    DrawStrip();
    if (m_pages[index] != GetPageNumber())
        m_movePage(m_pages[index]);
}

void CJumpDlg::OnDestroy()
{
    KillTimer(TimerThumbnails);
    if (m_memDC != NULL)
    {
        ::SelectObject(m_memDC, m_oldBitmap);
        ::DeleteObject(m_memBitmap);
        ::DeleteDC(m_memDC);
        m_memDC = NULL;
    }
    if (m_hFont != NULL)
        ::DeleteObject(m_hFont);
    m_hFont = NULL;
    DialogOnDestroy(this);
}
