#include "JumpDlg.h"

#include "CellPictures.h"
#include "DialogOnDestroy.h"
#include "FileHelpers.h"
#include "GlobalState.h"
#include "JumpDlgIds.h"
#include "PageDataManager.h"
#include "PageDrawing.h"
#include "PageThumbnails.h"
#include "Roles.h"
#include "WorkFolders.h"

#include <gdiplus.h>

#include <algorithm>
#include <memory>

static_assert(CJumpDlg::IDD == IDD_JUMP_DLG, "the page jump strip's resource");

namespace {

// What one tick may spend drawing missing thumbnails on the window's thread
// (at least one page is drawn).
const ULONGLONG kMissingThumbnailsMsPerTick = 30;

// One cell's picture: the page's thumbnail file scaled to the cell's picture
// size on the worker, as a bitmap the window draws.
class JumpCellJob : public CellJob
{
public:
    CString path;
    int width = 0, height = 0;
    HBITMAP picture = NULL;

    ~JumpCellJob() override
    {
        if (picture != NULL)
            ::DeleteObject(picture);
    }
    void Run() override
    {
        std::unique_ptr<Gdiplus::Bitmap> bitmap =
            MakeCellPicture(path, [this](int, int) { return SIZE{width, height}; });
        if (bitmap && bitmap->GetHBITMAP(Gdiplus::Color(255, 255, 255, 255), &picture) != Gdiplus::Ok)
            picture = NULL;
    }
};

} // namespace

BEGIN_MESSAGE_MAP(CJumpDlg, CDialog)
    ON_WM_DESTROY()
    ON_WM_TIMER()
    ON_WM_DRAWITEM()
    ON_WM_HSCROLL()
    ON_WM_LBUTTONDOWN()
    ON_MESSAGE(WM_JUMP_CELLS_READY, OnCellsReady)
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

    // The current page's thumbnail is made anew; the other pages' are drawn
    // on the board as their cells come into view, so a page that could not
    // be written must not be loaded over (the user was told).
    if (CPageDataManager* board = gpPageDataManager)
    {
        SavePageThumbnail(ghAnnWnd, current);
        if (!board->SaveBeforeLeaving(current))
        {
            EndDialog(IDCANCEL);
            return TRUE;
        }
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
    m_state.assign(m_pages.size(), CellWaiting);
    m_drawnNew.assign(m_pages.size(), 0);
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

    // The strip is usable at once; the pictures follow.
    m_worker.Notify(m_hWnd, WM_JUMP_CELLS_READY);
    m_bReady = true;
    UpdateScrollBar();
    DrawStrip();
    QueuePictures();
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

bool CJumpDlg::InView(int index) const
{
    return index >= m_nTop && index < m_nTop + Columns && index < static_cast<int>(m_pages.size());
}

int CJumpDlg::CellsWaiting() const
{
    int waiting = 0;
    for (int i = m_nTop; InView(i); ++i)
        waiting += m_state[i] == CellWaiting ? 1 : 0;
    return waiting;
}

bool CJumpDlg::ShowsPicture(int index) const
{
    return InView(index) && m_state[index] == CellShown;
}

COLORREF CJumpDlg::StripPixel(int x, int y) const
{
    return m_memDC != NULL ? ::GetPixel(m_memDC, x, y) : CLR_INVALID;
}

void CJumpDlg::QueuePictures()
{
    // Pictures out of view are let go (a thousand pages' would be held
    // otherwise) and made again when their cells come back.
    for (auto it = m_pictures.begin(); it != m_pictures.end();)
    {
        if (InView(it->first))
        {
            ++it;
            continue;
        }
        ::DeleteObject(it->second);
        m_state[it->first] = CellWaiting;
        it = m_pictures.erase(it);
    }
    std::vector<int> decodes;
    bool missing = false;
    for (int i = m_nTop; InView(i); ++i)
    {
        if (m_state[i] != CellWaiting)
            continue;
        if (FileExists(GetPageBmpPath(m_pages[i])))
            decodes.push_back(i);
        else if (m_drawnNew[i])
            m_state[i] = CellFailed; // drawn once already and still none
        else
            missing = true;
    }
    const int width = m_geo.thumbWidth, height = m_geo.thumbHeight;
    m_worker.Want(decodes, [&](int index) {
        auto job = std::make_unique<JumpCellJob>();
        job->path = GetPageBmpPath(m_pages[index]);
        job->width = width;
        job->height = height;
        return job;
    });
    if (missing && !m_bTimerArmed)
        m_bTimerArmed = SetTimer(TimerThumbnails, 10, NULL) != 0;
}

void CJumpDlg::DrawMissingThumbnails()
{
    CPageDataManager* board = gpPageDataManager;
    const int current = std::max(1, GetPageNumber());
    // Pages are drawn on the board: never over a page that could not be
    // written (the user was told); the cells stay empty then.
    const bool mayLoad = board != nullptr && board->SaveBeforeLeaving(current);
    const ULONGLONG start = ::GetTickCount64();
    bool loaded = false;
    for (int i = m_nTop; InView(i); ++i)
    {
        if (m_state[i] != CellWaiting || m_drawnNew[i] || FileExists(GetPageBmpPath(m_pages[i])))
            continue;
        if (loaded && ::GetTickCount64() - start >= kMissingThumbnailsMsPerTick)
            break;
        m_drawnNew[i] = 1;
        if (!mayLoad)
            continue;
        board->LoadSelectionPage(m_pages[i], "", nullptr, 0, 0, 0);
        loaded = true;
        SavePageThumbnail(ghAnnWnd, m_pages[i]);
    }
    if (loaded)
        board->LoadSelectionPage(current, "", nullptr, 0, 0, 0);
}

void CJumpDlg::OnTimer(UINT_PTR id)
{
    if (id != TimerThumbnails)
    {
        CDialog::OnTimer(id);
        return;
    }
    KillTimer(TimerThumbnails);
    m_bTimerArmed = false;
    DrawMissingThumbnails();
    QueuePictures();
    DrawStrip();
}

LRESULT CJumpDlg::OnCellsReady(WPARAM, LPARAM)
{
    bool changed = false;
    for (auto& done : m_worker.TakeFinished())
    {
        auto& job = static_cast<JumpCellJob&>(*done);
        const int index = job.item;
        // A cell scrolled away meanwhile, or a picture of another size.
        if (!InView(index) || m_state[index] != CellWaiting || job.width != m_geo.thumbWidth ||
            job.height != m_geo.thumbHeight)
            continue;
        if (job.picture != NULL)
        {
            m_pictures[index] = job.picture;
            job.picture = NULL;
            m_state[index] = CellShown;
        }
        else
            m_state[index] = CellFailed;
        changed = true;
    }
    if (changed)
        DrawStrip();
    QueuePictures();
    return 0;
}

void CJumpDlg::DrawStrip()
{
    if (m_memDC == NULL || !m_bReady)
        return;
    const CRect r = StripRect();
    RECT all = {0, 0, r.Width(), r.Height()};
    ::FillRect(m_memDC, &all, ::GetSysColorBrush(COLOR_BTNFACE));
    HDC src = ::CreateCompatibleDC(m_memDC);
    for (int j = 0; j < Columns; ++j)
    {
        const int index = m_nTop + j;
        if (index >= static_cast<int>(m_pages.size()))
            break;
        RECT cell = {j * m_geo.cellWidth, 0, (j + 1) * m_geo.cellWidth, m_geo.cellHeight};
        CString label;
        label.Format("Page.%d", index + 1);
        // The cell with its label and an empty picture area; the picture,
        // once made, where the cell puts it.
        DrawPageStripCell(m_memDC, cell, m_geo, nullptr, label, index == m_nSel, m_hFont);
        const auto picture = m_pictures.find(index);
        if (picture != m_pictures.end() && src != NULL)
        {
            const int x = cell.left + m_geo.thumbWidth / 20;
            const int y = cell.top + (m_geo.cellHeight - m_geo.thumbHeight) / 4;
            HGDIOBJ old = ::SelectObject(src, picture->second);
            ::BitBlt(m_memDC, x, y, m_geo.thumbWidth, m_geo.thumbHeight, src, 0, 0, SRCCOPY);
            ::SelectObject(src, old);
        }
    }
    if (src != NULL)
        ::DeleteDC(src);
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
    QueuePictures();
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
    m_bTimerArmed = false;
    // The worker goes before the pictures and the window it posts to.
    m_worker.Stop();
    for (auto& picture : m_pictures)
        ::DeleteObject(picture.second);
    m_pictures.clear();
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
