#include "PrnPreview.h"

#include "BoardLayers.h"
#include "BoardPaint.h"
#include "GlobalState.h"
#include "PageDrawing.h"
#include "PageToDC.h"
#include "PrintDialogIds.h"
#include "PrintLayout.h"

static_assert(CPrnPreview::IDD == IDD_PRN_PREVIEW, "the print preview's template");

namespace {

const UINT_PTR kPreviewPaintTimer = 1;

int PreviewComboNumber(const CComboBox* combo)
{
    if (combo == nullptr || combo->m_hWnd == NULL)
        return 0;
    char text[31] = {};
    ::GetWindowTextA(combo->m_hWnd, text, sizeof text);
    return atoi(text);
}

} // namespace

BEGIN_MESSAGE_MAP(CPrnPreview, CDialog)
    ON_WM_PAINT()
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_BN_CLICKED(IDC_PREVIEW_BACK, OnBack)
    ON_BN_CLICKED(IDC_PREVIEW_NEXT, OnNext)
END_MESSAGE_MAP()

CPrnPreview::CPrnPreview(CWnd* pParent) : CDialog(IDD, pParent) {}

BOOL CPrnPreview::OnInitDialog()
{
    CDialog::OnInitDialog();
    RECT window;
    ::GetWindowRect(m_hWnd, &window);
    HDC screen = ::GetDC(m_hWnd);
    m_memDC = ::CreateCompatibleDC(screen);
    m_layer = CreateLayerBitmap(screen, window.right - window.left, window.bottom - window.top);
    ::ReleaseDC(m_hWnd, screen);
    if (m_memDC != NULL && m_layer != NULL)
        m_oldLayer = ::SelectObject(m_memDC, m_layer);

    HINSTANCE res = AfxGetResourceHandle();
    HANDLE back = ::LoadImageA(res, MAKEINTRESOURCEA(285), IMAGE_ICON, 16, 16, LR_SHARED);
    HANDLE next = ::LoadImageA(res, MAKEINTRESOURCEA(284), IMAGE_ICON, 16, 16, LR_SHARED);
    ::SendDlgItemMessageA(m_hWnd, IDC_PREVIEW_BACK, BM_SETIMAGE, IMAGE_ICON, (LPARAM)back);
    ::SendDlgItemMessageA(m_hWnd, IDC_PREVIEW_NEXT, BM_SETIMAGE, IMAGE_ICON, (LPARAM)next);
    if (ghAnnWnd != NULL)
        CenterWindow(CWnd::FromHandle(ghAnnWnd));

    if (GetBoardMode() == WhiteBoard)
    {
        if (m_nRange == 2)
        {
            m_nFirstPage = m_nLowestPage = m_nLastPage = GetPageNumber();
        }
        else if (m_nRange == 1)
        {
            m_nFirstPage = m_nLowestPage = PreviewComboNumber(m_pFromCombo);
            m_nLastPage = PreviewComboNumber(m_pToCombo);
        }
        else
        {
            m_nFirstPage = m_nLowestPage = 1;
            m_nLastPage = GetPageCount();
        }
    }
    int columns, rows;
    PreviewGrid(m_nLayout, columns, rows);
    m_nPagesPerSheet = columns * rows;
    SetTimer(kPreviewPaintTimer, 500);
    return TRUE;
}

void CPrnPreview::DrawCellDecorations(HDC dc, int page, int x, int y, int width, int height, int, int)
{
    const int saved = ::SaveDC(dc);
    ::SetMapMode(dc, MM_ANISOTROPIC);
    ::SetWindowExtEx(dc, width, height, nullptr);
    ::SetViewportExtEx(dc, width, height, nullptr);
    ::SetViewportOrgEx(dc, x, y, nullptr);
    ::IntersectClipRect(dc, 0, 0, width, height);
    const int l = 0, t = 0, r = width, b = height;
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, RGB(0, 0, 0));
    if (m_nFrame)
        DrawPenRectangle(dc, PS_SOLID, 1, RGB(0, 0, 0), l, t + 10, r, b - 20);
    if (m_nDate && (m_nPagesPerSheet == 1 || page % m_nPagesPerSheet == 1))
    {
        LOGFONTA lf = {};
        ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
        lf.lfHeight = 8;
        HFONT font = ::CreateFontIndirectA(&lf);
        HGDIOBJ old = ::SelectObject(dc, font);
        SYSTEMTIME now;
        ::GetLocalTime(&now);
        CString stamp = FormatPrintDateStamp(&now);
        RECT band = {l, t, r, t + 8};
        ::DrawTextA(dc, stamp, -1, &band, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        ::SelectObject(dc, old);
        ::DeleteObject(font);
    }
    if (m_nPageNumber)
    {
        TEXTMETRICA tm = {};
        ::GetTextMetricsA(dc, &tm);
        LOGFONTA lf = {};
        ::GetObjectA(::GetStockObject(SYSTEM_FONT), sizeof lf, &lf);
        lf.lfHeight = -::MulDiv(-tm.tmHeight, ::GetDeviceCaps(dc, LOGPIXELSY), 72);
        lf.lfWidth = 0;
        HFONT font = ::CreateFontIndirectA(&lf);
        HGDIOBJ old = ::SelectObject(dc, font);
        CString text = FormatPrintPageNumber(page);
        RECT band = {l, b - 20, r, b - 20 + tm.tmHeight};
        ::DrawTextA(dc, text, -1, &band, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
        ::SelectObject(dc, old);
        ::DeleteObject(font);
    }
    ::RestoreDC(dc, saved);
}

void CPrnPreview::DrawSheet(HDC dc, int first, int last, int layout, int width, int height)
{
    int columns, rows;
    PreviewGrid(layout, columns, rows);
    m_nPagesPerSheet = columns * rows;
    const int cellWidth = width / columns, cellHeight = height / rows;
    int page = first;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
        {
            if (page > last)
                return;
            const int x = 5 + column * cellWidth + 5, y = 5 + row * cellHeight + 5;
            DrawPageToDC(dc, page, x, y, cellWidth - 15, cellHeight - 15, m_nBackground, 0, 0, 1, 1);
            DrawCellDecorations(dc, page, x, y, cellWidth - 15, cellHeight - 15, columns, rows);
            ++page;
        }
}

void CPrnPreview::PaintSheet()
{
    const int areaId = m_nLayout <= 3 ? IDC_PREVIEW_LANDSCAPE : IDC_PREVIEW_PORTRAIT;
    HWND area = ::GetDlgItem(m_hWnd, areaId);
    if (area != NULL && m_memDC != NULL && m_layer != NULL)
    {
        RECT client;
        ::GetClientRect(area, &client);
        ::FillRect(m_memDC, &client, ::GetSysColorBrush(COLOR_BTNHIGHLIGHT));
        DrawSheet(m_memDC, m_nFirstPage, m_nLastPage, m_nLayout, client.right, client.bottom);
        ::ShowWindow(area, SW_SHOW);
        HDC dc = ::GetDC(area);
        ::BitBlt(dc, 0, 0, client.right, client.bottom, m_memDC, 0, 0, SRCCOPY);
        ::ReleaseDC(area, dc);
        ::ValidateRect(area, nullptr);
    }
    CString text;
    if (m_nRange == 2)
        text.Format("%d", m_nFirstPage);
    else
        text.Format("%d/%d", m_nFirstPage, m_nLastPage);
    SetDlgItemText(IDC_PREVIEW_PAGE_TEXT, text);
}

void CPrnPreview::OnPaint()
{
    PAINTSTRUCT ps;
    ::BeginPaint(m_hWnd, &ps);
    ::EndPaint(m_hWnd, &ps);
    PaintSheet();
}

void CPrnPreview::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kPreviewPaintTimer)
    {
        KillTimer(kPreviewPaintTimer);
        PaintSheet();
        return;
    }
    CDialog::OnTimer(nIDEvent);
}

void CPrnPreview::ShowPreviousSheet()
{
    m_nFirstPage -= m_nPagesPerSheet;
    if (m_nFirstPage < m_nLowestPage)
    {
        m_nFirstPage = m_nLowestPage;
        return;
    }
    PaintSheet();
}

void CPrnPreview::ShowNextSheet()
{
    if (m_nFirstPage + m_nPagesPerSheet > m_nLastPage)
        return;
    m_nFirstPage += m_nPagesPerSheet;
    PaintSheet();
}

void CPrnPreview::OnBack()
{
    ShowPreviousSheet();
}

void CPrnPreview::OnNext()
{
    ShowNextSheet();
}

void CPrnPreview::OnDestroy()
{
    if (m_memDC != NULL)
    {
        if (m_oldLayer != NULL)
            ::SelectObject(m_memDC, m_oldLayer);
        ::DeleteDC(m_memDC);
        m_memDC = NULL;
    }
    if (m_layer != NULL)
    {
        DeleteLayerBitmap(m_layer);
        m_layer = NULL;
    }
    CDialog::OnDestroy();
}
