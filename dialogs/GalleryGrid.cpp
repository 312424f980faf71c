#include "GalleryGrid.h"

#include "CMemoryCanvas.h"
#include "CellPictures.h"
#include "GlobalState.h"
#include "FileHelpers.h"
#include "GalleryPlacement.h"
#include "ImageFiles.h"
#include "PathHelpers.h"
#include "ShapePropDlg.h"
#include "ShapeTemplates.h"
#include "SideDlg.h"
#include "VextrumDlg.h"

#include <gdiplus.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

const COLORREF kGalleryMarkedBack = 0x800000;
const COLORREF kGalleryMarkedText = 0xFFFFFF;
const char kGalleryCaptionFace[] = "ＭＳ ゴシック";
// At most this many directory entries are looked at for one listing.
const int kGalleryMaxEntries = 1000;
// What the scaled pictures may hold before the cache starts again.
const size_t kGalleryCacheBudget = 96u * 1024u * 1024u;

// One cell's picture made on the panel's worker, scaled to its box.
class GalleryCellJob : public CellJob
{
public:
    CString path;
    int boxWidth = 0, boxHeight = 0;
    std::unique_ptr<GalleryCellPicture> picture;

    void Run() override { picture = MakeGalleryCellPicture(path, boxWidth, boxHeight); }
};

} // namespace

// ---- arithmetic ----------------------------------------------------------------------

GalleryGridLayout ComputeGalleryGrid(const RECT& area, int cellSize, bool textTab)
{
    GalleryGridLayout g;
    const int width = std::max(0, (int)(area.right - area.left));
    const int height = std::max(0, (int)(area.bottom - area.top));
    if (cellSize <= 0)
        cellSize = 1;
    if (textTab)
    {
        g.columns = 1;
        g.cellWidth = width;
        g.rowHeight = GALLERY_TEXT_ROW_HEIGHT;
    }
    else
    {
        g.columns = std::max(1, width / cellSize);
        g.cellWidth = cellSize;
        g.rowHeight = cellSize;
    }
    // So many columns that not even two rows fit into the cell table: the
    // columns are cut too.
    g.columns = std::min(g.columns, GALLERY_MAX_CELLS / 2);
    g.rowsFit = height / g.rowHeight;
    // Every drawn cell (the rows that fit and the one cut by the bottom edge)
    // has its rectangle in the table.
    const int rowsAllowed = GALLERY_MAX_CELLS / g.columns;
    g.rowsFit = std::min(g.rowsFit, rowsAllowed - 1);
    g.rows = g.rowsFit + 1;
    g.cellsDrawn = g.rows * g.columns;
    g.pageSize = g.rowsFit * g.columns;
    for (int row = 0; row < g.rows; ++row)
        for (int column = 0; column < g.columns; ++column)
        {
            RECT cell;
            cell.left = area.left + column * g.cellWidth;
            cell.top = area.top + row * g.rowHeight;
            cell.right = cell.left + g.cellWidth;
            cell.bottom = cell.top + g.rowHeight;
            g.cells.push_back(cell);
        }
    g.gridRect = RECT{area.left, area.top, area.left + g.columns * g.cellWidth, area.top + g.rows * g.rowHeight};
    return g;
}

int GalleryLastTop(int itemCount, int pageSize)
{
    return std::max(0, itemCount - pageSize);
}

int GalleryCaptionFontHeight(int rowHeight)
{
    return std::max(10, std::min(15, rowHeight / 9));
}

CString ShortenGalleryCaption(HDC dc, const CString& caption, int boxWidth)
{
    CString text = caption;
    for (;;)
    {
        SIZE extent = {0, 0};
        ::GetTextExtentPoint32A(dc, text, text.GetLength(), &extent);
        if (extent.cx < boxWidth || text.IsEmpty())
            return text;
        const int n = text.GetLength();
        const bool doubleByte = n >= 2 && ::IsDBCSLeadByte((BYTE)text[n - 2]);
        text = text.Left(n - (doubleByte ? 2 : 1));
        if (text.GetLength() < 8)
            return text;
    }
}

SIZE GalleryPictureSize(int width, int height, int boxWidth, int boxHeight)
{
    if (width <= 0)
        width = 1;
    if (height <= 0)
        height = 1;
    if (width <= boxWidth && height <= boxHeight)
        return SIZE{width, height};
    const long long scale = std::min((long long)boxWidth * 1000 / width, (long long)boxHeight * 1000 / height);
    return SIZE{(LONG)(width * scale / 1000), (LONG)(height * scale / 1000)};
}

// ---- the picture cache -------------------------------------------------------------

struct GalleryPictureCache::Entry
{
    int boxWidth = 0, boxHeight = 0;
    std::unique_ptr<GalleryCellPicture> picture; // null: not decodable
    size_t bytes = 0;
};

std::unique_ptr<GalleryCellPicture> MakeGalleryCellPicture(const char* path, int boxWidth, int boxHeight)
{
    if (boxWidth <= 0 || boxHeight <= 0)
        return nullptr;
    std::unique_ptr<Gdiplus::Bitmap> bitmap = MakeCellPicture(
        path, [&](int width, int height) { return GalleryPictureSize(width, height, boxWidth, boxHeight); });
    if (!bitmap)
        return nullptr;
    auto picture = std::make_unique<GalleryCellPicture>();
    picture->width = (int)bitmap->GetWidth();
    picture->height = (int)bitmap->GetHeight();
    picture->pixels.resize((size_t)picture->width * (size_t)picture->height);
    Gdiplus::BitmapData data;
    data.Width = (UINT)picture->width;
    data.Height = (UINT)picture->height;
    data.Stride = picture->width * 4;
    data.PixelFormat = PixelFormat32bppPARGB;
    data.Scan0 = picture->pixels.data();
    data.Reserved = 0;
    Gdiplus::Rect all(0, 0, picture->width, picture->height);
    if (bitmap->LockBits(&all, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeUserInputBuf, PixelFormat32bppPARGB,
                         &data) != Gdiplus::Ok)
        return nullptr;
    bitmap->UnlockBits(&data);
    return picture;
}

GalleryPictureCache::GalleryPictureCache() = default;

GalleryPictureCache::~GalleryPictureCache()
{
    if (m_hScratchDC != NULL)
    {
        ::SelectObject(m_hScratchDC, m_hScratchOld);
        ::DeleteDC(m_hScratchDC);
    }
    if (m_hScratch != NULL)
        ::DeleteObject(m_hScratch);
}

const GalleryCellPicture* GalleryPictureCache::Get(const char* path, int boxWidth, int boxHeight)
{
    bool held = false;
    if (const GalleryCellPicture* picture = Find(path, boxWidth, boxHeight, &held))
        return picture;
    if (held)
        return nullptr;
    std::unique_ptr<GalleryCellPicture> picture = MakeGalleryCellPicture(path, boxWidth, boxHeight);
    const GalleryCellPicture* kept = picture.get();
    Put(path, boxWidth, boxHeight, std::move(picture));
    return kept;
}

const GalleryCellPicture* GalleryPictureCache::Find(const char* path, int boxWidth, int boxHeight, bool* held) const
{
    auto found = m_entries.find(CString(path));
    const bool here =
        found != m_entries.end() && found->second->boxWidth == boxWidth && found->second->boxHeight == boxHeight;
    if (held != nullptr)
        *held = here;
    return here ? found->second->picture.get() : nullptr;
}

void GalleryPictureCache::Put(const char* path, int boxWidth, int boxHeight,
                              std::unique_ptr<GalleryCellPicture> picture)
{
    Forget(path);
    auto entry = std::make_unique<Entry>();
    entry->boxWidth = boxWidth;
    entry->boxHeight = boxHeight;
    if (picture)
        entry->bytes = picture->pixels.size() * 4;
    entry->picture = std::move(picture);
    ++m_nDecodes;
    if (m_nBytes + entry->bytes > kGalleryCacheBudget)
        Clear();
    m_nBytes += entry->bytes;
    m_entries[CString(path)] = std::move(entry);
}

bool GalleryPictureCache::Draw(HDC dc, const GalleryCellPicture& picture, int x, int y) const
{
    const int width = picture.width, height = picture.height;
    if (width <= 0 || height <= 0 || picture.pixels.size() != (size_t)width * (size_t)height ||
        !EnsureScratch(dc, width, height))
        return false;
    // Through one scratch bitmap kept for all pictures: a bitmap of its own
    // per picture costs more to make and to delete than to draw.
    ::GdiFlush();
    auto* rows = static_cast<uint32_t*>(m_pScratchBits);
    for (int row = 0; row < height; ++row)
        std::memcpy(rows + (size_t)row * (size_t)m_nScratchWidth, picture.pixels.data() + (size_t)row * width,
                    (size_t)width * 4);
    const BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    return ::GdiAlphaBlend(dc, x, y, width, height, m_hScratchDC, 0, 0, width, height, blend) != FALSE;
}

bool GalleryPictureCache::EnsureScratch(HDC like, int width, int height) const
{
    if (m_hScratchDC != NULL && width <= m_nScratchWidth && height <= m_nScratchHeight)
        return true;
    if (m_hScratchDC != NULL)
    {
        ::SelectObject(m_hScratchDC, m_hScratchOld);
        ::DeleteDC(m_hScratchDC);
        m_hScratchDC = NULL;
    }
    if (m_hScratch != NULL)
        ::DeleteObject(m_hScratch);
    m_hScratch = NULL;
    m_nScratchWidth = std::max(width, m_nScratchWidth);
    m_nScratchHeight = std::max(height, m_nScratchHeight);
    const BITMAPINFO info = RgbDibHeader(m_nScratchWidth, -m_nScratchHeight, 32);
    m_hScratch = ::CreateDIBSection(NULL, &info, DIB_RGB_COLORS, &m_pScratchBits, NULL, 0);
    m_hScratchDC = m_hScratch != NULL ? ::CreateCompatibleDC(like) : NULL;
    if (m_hScratchDC == NULL)
        return false;
    m_hScratchOld = ::SelectObject(m_hScratchDC, m_hScratch);
    return true;
}

bool GalleryPictureCache::Has(const char* path, int boxWidth, int boxHeight) const
{
    auto found = m_entries.find(CString(path));
    return found != m_entries.end() && found->second->boxWidth == boxWidth && found->second->boxHeight == boxHeight;
}

bool GalleryPictureCache::HasRoomAhead() const
{
    // Made ahead only while well under the budget: a full cache starts
    // again, and would throw away the pictures on show.
    return m_nBytes < kGalleryCacheBudget / 2;
}

void GalleryPictureCache::Forget(const char* path)
{
    auto found = m_entries.find(CString(path));
    if (found == m_entries.end())
        return;
    m_nBytes -= found->second->bytes;
    m_entries.erase(found);
}

void GalleryPictureCache::Clear()
{
    m_entries.clear();
    m_nBytes = 0;
}

// ---- listing -------------------------------------------------------------------------

bool CSideDlg::ShowFolder(const char* path)
{
    if (!IsGalleryOpen() || m_hWnd == NULL)
        return false;
    KillTimer(SIDE_TIMER_LOAD);
    KillTimer(SIDE_TIMER_LAYOUT);
    KillTimer(SIDE_TIMER_PAGE_LIST);
    m_worker.Reset();
    m_filledOrder.clear();
    m_captions.clear();
    FillGridOnScreen();
    m_strShownFolder = path != nullptr ? path : "";
    m_nSubFolders = 0;
    GalleryState().item = -1;
    m_items.clear();
    m_marks.clear();
    m_pictures.Clear();
    ClearShapeTemplates();

    if (m_nTab == SideTabText && GetExtensionNoDot(m_strShownFolder).MakeUpper() == "TXT")
    {
        ReadTextItems(m_strShownFolder);
    }
    else if (m_nTab != SideTabPages)
    {
        HWND label = ::GetDlgItem(m_hWnd, IDC_SIDE_MESSAGE);
        ::SetWindowTextA(label, "読込中です。");
        ::ShowWindow(label, SW_SHOWNA);
        ::UpdateWindow(label);
        CString pattern;
        pattern.Format("%s\\*.*", (const char*)m_strShownFolder);
        WIN32_FIND_DATAA found;
        HANDLE search = ::FindFirstFileA(pattern, &found);
        int examined = 0;
        if (search != INVALID_HANDLE_VALUE)
        {
            do
            {
                const bool folder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
                if (folder && (strcmp(found.cFileName, ".") == 0 || strcmp(found.cFileName, "..") == 0))
                    continue;
                if (folder)
                {
                    ++m_nSubFolders;
                    continue;
                }
                bool listed = false;
                if (m_nTab == SideTabShape || m_nTab == SideTabText)
                {
                    CString entry;
                    entry.Format("%s\\%s", (const char*)m_strShownFolder, found.cFileName);
                    const bool text = GetExtensionNoDot(entry).MakeUpper() == "TXT";
                    if (m_nTab == SideTabShape)
                        listed = text && LoadShapeTemplateFile(entry, (int)m_items.size());
                    else if (text)
                        ReadTextItems(entry);
                }
                else
                    // Pictures are told by their names alone here: a folder of
                    // a thousand is listed in one message.
                    listed = IsImageFileName(found.cFileName);
                if (listed)
                {
                    m_items.push_back(found.cFileName);
                    m_marks.push_back(0);
                }
            } while (++examined < kGalleryMaxEntries && ::FindNextFileA(search, &found));
            ::FindClose(search);
        }
    }
    if (!m_items.empty())
    {
        ::ShowWindow(::GetDlgItem(m_hWnd, IDC_SIDE_MESSAGE), SW_HIDE);
        UpdateScrollBar();
        SetScrollTop(0, true);
        return true;
    }
    ShowEmptyMessage(m_nSubFolders > 0);
    return false;
}

void CSideDlg::ReadTextItems(const char* path)
{
    FILE* file = fopen(path, "rt");
    if (file == nullptr)
        return;
    char line[2000];
    while (ReadTextLine(line, sizeof line, file))
    {
        m_items.push_back(line);
        m_marks.push_back(0);
    }
    fclose(file);
}

void CSideDlg::ShowEmptyMessage(bool hasSubfolders)
{
    HWND label = ::GetDlgItem(m_hWnd, IDC_SIDE_MESSAGE);
    if (m_nTab >= 0 && m_nTab < SideTabPages)
    {
        const char* text = "画像がありません";
        if (hasSubfolders)
            text = "別フォルダを指定";
        else if (m_nTab == SideTabShape)
            text = "図形がありません";
        else if (m_nTab == SideTabText)
            text = "文字がありません";
        ::SetWindowTextA(label, text);
    }
    ::ShowWindow(label, SW_SHOWNA);
}

// ---- layout, scrolling and drawing ----------------------------------------------------

void CSideDlg::LayoutGrid(const RECT& area)
{
    // Pictures made for the old box are not wanted.
    m_worker.Reset();
    m_captions.clear();
    EnsureBackBuffer();
    const int size = m_settings.cellSize[m_nTab];
    m_grid = ComputeGalleryGrid(area, size, m_nTab == SideTabText);
    if (m_hCaptionFont != NULL)
        ::DeleteObject(m_hCaptionFont);
    m_hCaptionFont = ::CreateFontA(-GalleryCaptionFontHeight(m_grid.rowHeight), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                   DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                   DEFAULT_PITCH, kGalleryCaptionFace);
    HDC dc = ::GetDC(m_hWnd);
    HGDIOBJ old = ::SelectObject(dc, m_hCaptionFont);
    SIZE text = {0, 0};
    ::GetTextExtentPoint32A(dc, "ABC", 3, &text);
    ::SelectObject(dc, old);
    ::ReleaseDC(m_hWnd, dc);
    m_nCaptionHeight = text.cy;
}

void CSideDlg::EnsureBackBuffer()
{
    static int s_widest = 0, s_highest = 0;
    RECT window;
    ::GetWindowRect(m_hWnd, &window);
    const int width = window.right - window.left, height = window.bottom - window.top;
    if (m_hBackDC != NULL && width <= s_widest && height <= s_highest)
        return;
    s_widest = std::max(s_widest, width);
    s_highest = std::max(s_highest, height);
    DeleteBackBuffer();
    HDC screen = ::GetDC(m_hWnd);
    m_hBackDC = ::CreateCompatibleDC(screen);
    m_hBackBitmap = ::CreateCompatibleBitmap(screen, s_widest, s_highest);
    ::ReleaseDC(m_hWnd, screen);
    m_hBackOld = ::SelectObject(m_hBackDC, m_hBackBitmap);
}

void CSideDlg::DeleteBackBuffer()
{
    if (m_hBackDC == NULL)
        return;
    ::SelectObject(m_hBackDC, m_hBackOld);
    ::DeleteObject(m_hBackBitmap);
    ::DeleteDC(m_hBackDC);
    m_hBackDC = NULL;
    m_hBackBitmap = NULL;
    m_hBackOld = NULL;
}

void CSideDlg::FillGridOnScreen()
{
    HDC dc = ::GetDC(m_hWnd);
    ::FillRect(dc, &m_grid.gridRect, ::GetSysColorBrush(COLOR_BTNFACE));
    ::ReleaseDC(m_hWnd, dc);
}

void CSideDlg::CopyToScreen(const RECT& r)
{
    if (m_hBackDC == NULL)
        return;
    HDC dc = ::GetDC(m_hWnd);
    ::BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, m_hBackDC, r.left, r.top, SRCCOPY);
    ::ReleaseDC(m_hWnd, dc);
}

void CSideDlg::UpdateScrollBar()
{
    HWND bar = ::GetDlgItem(m_hWnd, IDC_SIDE_SCROLL);
    m_nLastTop = GalleryLastTop((int)m_items.size(), m_grid.pageSize);
    if (m_nLastTop <= 0)
    {
        m_nLastTop = 0;
        m_nScrollTop = 0;
        ::ShowWindow(bar, SW_HIDE);
    }
    else
        ::ShowWindow(bar, SW_SHOWNA);
    m_nScrollTop = std::min(m_nScrollTop, m_nLastTop);
    ::SetScrollRange(bar, SB_CTL, 0, m_nLastTop, FALSE);
    ::SetScrollPos(bar, SB_CTL, m_nScrollTop, TRUE);
}

void CSideDlg::SetScrollTop(int top, bool force)
{
    top = std::max(0, std::min(top, m_nLastTop));
    if (top == m_nScrollTop && !force)
        return;
    const int shift = top - m_nScrollTop;
    m_nScrollTop = top;
    m_nDrawState = 1;
    if (!force && ShiftCells(shift))
        return;
    DrawAllCells();
}

bool CSideDlg::ShiftCells(int shift)
{
    // Only a picture grid that is wholly drawn moves whole rows; the others
    // (and a move of a part of a row) are drawn again.
    const int columns = m_grid.columns;
    if (!DrawsPicturesAsync() || m_hBackDC == NULL || m_grid.cells.empty() || columns <= 0 || shift % columns != 0 ||
        std::abs(shift) >= m_grid.cellsDrawn)
        return false;
    const int rows = shift / columns;
    const int kept = m_grid.rows - std::abs(rows);
    const RECT& g = m_grid.gridRect;
    const int width = g.right - g.left, rowHeight = m_grid.rowHeight;
    // The kept rows move through a bitmap of their own: a copy within one
    // bitmap may not overlap.
    HDC temp = ::CreateCompatibleDC(m_hBackDC);
    HBITMAP bitmap = ::CreateCompatibleBitmap(m_hBackDC, width, kept * rowHeight);
    if (temp == NULL || bitmap == NULL)
    {
        if (bitmap != NULL)
            ::DeleteObject(bitmap);
        if (temp != NULL)
            ::DeleteDC(temp);
        return false;
    }
    HGDIOBJ old = ::SelectObject(temp, bitmap);
    const int from = rows > 0 ? g.top + rows * rowHeight : g.top;
    const int to = rows > 0 ? g.top : g.top - rows * rowHeight;
    ::BitBlt(temp, 0, 0, width, kept * rowHeight, m_hBackDC, g.left, from, SRCCOPY);
    ::BitBlt(m_hBackDC, g.left, to, width, kept * rowHeight, temp, 0, 0, SRCCOPY);
    ::SelectObject(temp, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(temp);
    // The rows that came into view are painted; cells past the last item
    // are cleared.
    const int first = rows > 0 ? kept * columns : 0;
    const int last = rows > 0 ? m_grid.cellsDrawn : std::abs(rows) * columns;
    for (int cell = first; cell < last; ++cell)
        if (!PaintCell(m_hBackDC, cell))
            ::FillRect(m_hBackDC, &m_grid.cells[(size_t)cell], ::GetSysColorBrush(COLOR_BTNFACE));
    FinishDrawing(true);
    return true;
}

void CSideDlg::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    int top = m_nScrollTop;
    switch (nSBCode)
    {
    case SB_LINEUP:
        top -= m_grid.columns;
        break;
    case SB_LINEDOWN:
        top += m_grid.columns;
        break;
    case SB_PAGEUP:
        top -= m_grid.pageSize;
        break;
    case SB_PAGEDOWN:
        top += m_grid.pageSize;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        top = (int)nPos;
        break;
    case SB_TOP:
        top = 0;
        break;
    case SB_BOTTOM:
        top = (int)m_items.size();
        break;
    default:
        return;
    }
    ::SetScrollPos(::GetDlgItem(m_hWnd, IDC_SIDE_SCROLL), SB_CTL, top, TRUE);
    SetScrollTop(top, false);
}

void CSideDlg::DrawAllCells()
{
    if (m_hBackDC == NULL)
        EnsureBackBuffer();
    RECT whole;
    ::GetWindowRect(m_hWnd, &whole);
    RECT back = {0, 0, whole.right - whole.left, whole.bottom - whole.top};
    ::FillRect(m_hBackDC, &back, ::GetSysColorBrush(COLOR_BTNFACE));
    int painted = 0;
    for (int cell = 0; cell < m_grid.cellsDrawn; ++cell)
    {
        if (!PaintCell(m_hBackDC, cell))
            break;
        ++painted;
    }
    FinishDrawing(painted > 0);
}

void CSideDlg::FinishDrawing(bool painted)
{
    if (painted && !m_grid.cells.empty())
    {
        const RECT& first = m_grid.cells[0];
        RECT area;
        ::GetWindowRect(::GetDlgItem(m_hWnd, IDC_SIDE_CELL_AREA), &area);
        CopyToScreen(
            RECT{first.left, first.top, first.left + (area.right - area.left), first.top + (area.bottom - area.top)});
    }
    if (m_items.empty())
        ShowEmptyMessage(m_nSubFolders > 0);
    m_nDrawState = 2;
    QueueCellPictures();
    if (CShapePropDlg* shape = gpMainDlg != NULL ? gpMainDlg->ShownShapePropDlg() : nullptr)
        shape->FollowSelection();
    // The previews drew through the figure path recorder: the pressed
    // template goes back into it for the figure tool.
    if (m_nTab == SideTabShape && GalleryState().item >= 0)
        ReplayShapeTemplate(GalleryState().item);
}

void CSideDlg::DrawCellAt(int cell, bool clearFirst)
{
    if (cell != 0 && m_nScrollTop + cell >= (int)m_items.size())
        return;
    if (m_hBackDC == NULL)
        EnsureBackBuffer();
    if (clearFirst && cell == 0)
    {
        RECT whole;
        ::GetWindowRect(m_hWnd, &whole);
        RECT back = {0, 0, whole.right - whole.left, whole.bottom - whole.top};
        ::FillRect(m_hBackDC, &back, ::GetSysColorBrush(COLOR_BTNFACE));
    }
    if (PaintCell(m_hBackDC, cell))
        CopyToScreen(m_grid.cells[(size_t)cell]);
    if (m_items.empty())
        ShowEmptyMessage(m_nSubFolders > 0);
}

bool CSideDlg::PaintCell(HDC dc, int cell)
{
    const int item = m_nScrollTop + cell;
    if (cell < 0 || cell >= (int)m_grid.cells.size() || item < 0 || item >= (int)m_items.size())
        return false;
    const RECT& r = m_grid.cells[(size_t)cell];
    const bool highlighted = m_nTab == SideTabPages ? item + 1 == GetPageNumber() : m_marks[(size_t)item] != 0;
    COLORREF back = ::GetSysColor(COLOR_BTNFACE);
    COLORREF text = 0;
    SideTextStyle style;
    if (m_nTab == SideTabText)
    {
        style = CurrentSideTextStyle();
        back = style.drawBackground ? style.background : ::GetSysColor(COLOR_BTNFACE);
        text = style.colour;
    }
    if (highlighted)
    {
        back = kGalleryMarkedBack;
        text = kGalleryMarkedText;
    }
    HBRUSH brush = ::CreateSolidBrush(back);
    ::FillRect(dc, &r, brush);
    ::DeleteObject(brush);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, text);

    if (m_nTab == SideTabText)
    {
        HFONT font =
            ::CreateFontA(-16, 0, 0, 0, style.weight, style.italic, style.underline, style.strikeOut, DEFAULT_CHARSET,
                          OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, style.face);
        HGDIOBJ old = ::SelectObject(dc, font);
        RECT line = {r.left + 5, r.top + 4, r.right - 10, r.bottom};
        const CString& words = m_items[(size_t)item];
        ::DrawTextA(dc, words, words.GetLength(), &line, DT_VCENTER | DT_NOPREFIX);
        ::SelectObject(dc, old);
        ::DeleteObject(font);
        return true;
    }

    const int boxWidth = m_grid.cellWidth - 2;
    const int boxHeight = m_grid.rowHeight - m_nCaptionHeight - 1;
    const RECT box = {r.left + 1, r.top + 1, r.left + 1 + boxWidth, r.top + 1 + boxHeight};
    HGDIOBJ oldFont = ::SelectObject(dc, m_hCaptionFont);
    // Captions are shortened once per layout: measuring them is most of what
    // a cell costs to draw.
    if (m_captions.size() != m_items.size())
        m_captions.assign(m_items.size(), CString());
    if (m_captions[(size_t)item].IsEmpty())
        m_captions[(size_t)item] = ShortenGalleryCaption(dc, StripExtension(m_items[(size_t)item]), boxWidth);
    const CString& caption = m_captions[(size_t)item];
    RECT strip = {box.left, box.bottom, box.right, box.bottom + m_nCaptionHeight};
    ::DrawTextA(dc, caption, caption.GetLength(), &strip, DT_CENTER | DT_NOPREFIX);
    ::SelectObject(dc, oldFont);

    if (m_nTab == SideTabShape)
    {
        const int side = boxHeight;
        DrawShapeTemplatePreview(dc, item, r.left + (m_grid.cellWidth - side) / 2, r.top + 1, side, side, 0);
        return true;
    }
    const CString path = ItemPath(item);
    // The picture tabs take their pictures from the worker: awaited, a cell
    // shows an outline; one that cannot be decoded stays empty. The page
    // list's small thumbnails are read at once.
    const GalleryCellPicture* picture = nullptr;
    if (DrawsPicturesAsync())
    {
        bool held = false;
        picture = m_pictures.Find(path, boxWidth, boxHeight, &held);
        if (!held)
        {
            HPEN pen = ::CreatePen(PS_DOT, 1, ::GetSysColor(COLOR_BTNSHADOW));
            HGDIOBJ oldPen = ::SelectObject(dc, pen);
            HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(NULL_BRUSH));
            ::Rectangle(dc, box.left, box.top, box.right, box.bottom);
            ::SelectObject(dc, oldBrush);
            ::SelectObject(dc, oldPen);
            ::DeleteObject(pen);
        }
    }
    else
        picture = m_pictures.Get(path, boxWidth, boxHeight);
    if (picture != nullptr)
    {
        m_pictures.Draw(dc, *picture, box.left + (boxWidth - picture->width) / 2,
                        box.top + (boxHeight - picture->height) / 2);
    }
    return true;
}

CString CSideDlg::ItemPath(int item) const
{
    CString path;
    path.Format("%s\\%s", (const char*)m_strShownFolder, (const char*)m_items[(size_t)item]);
    return path;
}

SIZE CSideDlg::PictureBox() const
{
    return SIZE{m_grid.cellWidth - 2, m_grid.rowHeight - m_nCaptionHeight - 1};
}

bool CSideDlg::DrawsPicturesAsync() const
{
    return m_nTab == SideTabPicture1 || m_nTab == SideTabPicture2 || m_nTab == SideTabBackground;
}

int CSideDlg::VisibleCellsWaiting() const
{
    if (!DrawsPicturesAsync())
        return 0;
    const SIZE box = PictureBox();
    int waiting = 0;
    const int count = (int)m_items.size();
    for (int cell = 0; cell < m_grid.cellsDrawn && m_nScrollTop + cell < count; ++cell)
    {
        bool held = false;
        m_pictures.Find(ItemPath(m_nScrollTop + cell), box.cx, box.cy, &held);
        if (!held)
            ++waiting;
    }
    return waiting;
}

void CSideDlg::QueueCellPictures()
{
    // The page list's thumbnails are drawn from the board's pages on the
    // window's thread, a slice at each tick, once their cells are on show.
    if (m_nTab == SideTabPages && IsGalleryOpen())
        SetTimer(SIDE_TIMER_THUMBNAILS, 10, NULL);
    std::vector<int> wanted;
    const SIZE box = PictureBox();
    const int count = (int)m_items.size();
    if (IsGalleryOpen() && DrawsPicturesAsync() && count > 0 && !m_grid.cells.empty() && box.cx > 0 && box.cy > 0)
    {
        const auto missing = [&](int item) {
            bool held = false;
            m_pictures.Find(ItemPath(item), box.cx, box.cy, &held);
            return !held;
        };
        for (int cell = 0; cell < m_grid.cellsDrawn && m_nScrollTop + cell < count; ++cell)
            if (missing(m_nScrollTop + cell))
                wanted.push_back(m_nScrollTop + cell);
        // Made ahead only once every cell on show has its picture, so that
        // a scroll finds the rows below ready.
        if (wanted.empty() && ::IsWindowVisible(m_hWnd) && m_pictures.HasRoomAhead())
        {
            const int first = std::min(count, m_nScrollTop + m_grid.cellsDrawn);
            for (int n = 0; n < count; ++n)
                if (missing((first + n) % count))
                    wanted.push_back((first + n) % count);
        }
    }
    m_worker.Want(wanted, [&](int item) {
        auto job = std::make_unique<GalleryCellJob>();
        job->path = ItemPath(item);
        job->boxWidth = box.cx;
        job->boxHeight = box.cy;
        return job;
    });
}

LRESULT CSideDlg::OnCellsReady(WPARAM, LPARAM)
{
    const SIZE box = PictureBox();
    const int count = (int)m_items.size();
    for (auto& done : m_worker.TakeFinished())
    {
        auto& job = static_cast<GalleryCellJob&>(*done);
        const int item = job.item;
        if (!DrawsPicturesAsync() || item < 0 || item >= count || job.boxWidth != box.cx || job.boxHeight != box.cy ||
            job.path != ItemPath(item))
            continue;
        m_pictures.Put(job.path, box.cx, box.cy, std::move(job.picture));
        const int cell = item - m_nScrollTop;
        if (cell >= 0 && cell < m_grid.cellsDrawn)
        {
            m_filledOrder.push_back(item);
            DrawCellAt(cell, false);
        }
    }
    QueueCellPictures();
    return 0;
}

void CSideDlg::MarkItem(int index)
{
    for (int item = 0; item < (int)m_items.size(); ++item)
    {
        const int mark = item == index ? 1 : 0;
        if (m_marks[(size_t)item] == mark)
            continue;
        m_marks[(size_t)item] = mark;
        const int cell = item - m_nScrollTop;
        if (cell >= 0 && cell < m_grid.cellsDrawn)
            DrawCellAt(cell, false);
    }
}

int CSideDlg::FirstMarkedItem() const
{
    for (size_t i = 0; i < m_marks.size(); ++i)
        if (m_marks[i] != 0)
            return (int)i;
    return -1;
}

void CSideDlg::OnPaint()
{
    if (m_nDrawState != 2 || m_hBackDC == NULL || m_items.empty())
    {
        CDialog::OnPaint();
        return;
    }
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    const RECT& g = m_grid.gridRect;
    ::BitBlt(dc, g.left, g.top, g.right - g.left, g.bottom - g.top, m_hBackDC, g.left, g.top, SRCCOPY);
    ::EndPaint(m_hWnd, &ps);
}
