#include "ThumbnailGrid.h"

#include "CellPictures.h"
#include "DibHelpers.h"
#include "FavouriteFolderList.h"
#include "ImageFiles.h"
#include "MessageDialogs.h"
#include "PathHelpers.h"
#include "PictureCheck.h"

#include <gdiplus.h>

#include <memory>

namespace {

// Directory entries are taken for this long in one timer step before the
// grid hands the thread back to the picker's messages.
const DWORD kThumbStepBudgetMs = 15;
const UINT kThumbBusyRetryMs = 100;
const COLORREF kThumbSelectedBack = 0x800000;
const COLORREF kThumbSelectedText = 0xFFFFFF;
const char kThumbFontFace[] = "ＭＳ Ｐゴシック";
// Width recorded for a picture whose entry was found current, until its
// cell is drawn.
const LONG kThumbCurrentMarker = 10;

HFONT ThumbCreateFont(int height)
{
    return ::CreateFontA(-height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_CHARACTER_PRECIS,
                         CLIP_CHARACTER_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, kThumbFontFace);
}

bool ThumbStrictlyInside(const RECT& r, POINT p)
{
    return p.x > r.left && p.x < r.right && p.y > r.top && p.y < r.bottom;
}

} // namespace

struct ThumbnailGrid::HeldPicture
{
    HGLOBAL entry = NULL;                    // from the imaging library
    std::unique_ptr<Gdiplus::Bitmap> bitmap; // a fine picture at its drawn size
    HeldPicture() = default;
    HeldPicture(const HeldPicture&) = delete;
    HeldPicture& operator=(const HeldPicture&) = delete;
    ~HeldPicture()
    {
        if (entry != NULL)
            CallIKFreeMemory(entry);
    }
};

// One picture's work on the grid's worker: the cache entry brought up to
// date (or, for fine pictures, the picture made at its size) and, for a cell
// of the page, the entry read for drawing.
class ThumbCellJob : public CellJob
{
public:
    // Inputs, copied on the window's thread.
    CString folder, name;
    ThumbnailCatalog catalog;
    bool hasCatalog = false;
    int boxWidth = 0, boxHeight = 0;
    bool enlarge = false;
    bool fine = false;
    bool forCell = false;
    // Results.
    ThumbnailCatalog::Refreshed refreshed = ThumbnailCatalog::Refreshed::Failed;
    SIZE size = {0, 0};
    HGLOBAL entry = NULL;
    std::unique_ptr<Gdiplus::Bitmap> bitmap;

    ~ThumbCellJob() override
    {
        if (entry != NULL)
            CallIKFreeMemory(entry);
    }

    void Run() override
    {
        CString path;
        path.Format("%s\\%s", (const char*)folder, (const char*)name);
        if (fine)
        {
            bitmap = MakeCellPicture(path, [&](int width, int height) {
                return ThumbnailCatalog::FitSize(width, height, boxWidth, boxHeight, enlarge);
            });
            if (bitmap)
            {
                refreshed = ThumbnailCatalog::Refreshed::Written;
                size = SIZE{(LONG)bitmap->GetWidth(), (LONG)bitmap->GetHeight()};
            }
            return;
        }
        if (!hasCatalog)
            return;
        // The screen lends its device context: the picker's window belongs
        // to another thread.
        refreshed = catalog.Refresh(folder, name, boxWidth, boxHeight, enlarge, NULL, &size);
        // An entry is drawn when there is one, as the cell always did.
        if (forCell)
            entry = CallIKFileLoad(catalog.EntryPath(name), 0, 0, "", "", "");
    }
};

ThumbnailGrid::ThumbnailGrid(PicturePicker picker) : m_picker(picker), m_traits(TraitsOf(picker)) {}

ThumbnailGrid::~ThumbnailGrid()
{
    OnDestroy();
}

void ThumbnailGrid::Attach(HWND dialog, IThumbnailGridHost* host, const ThumbnailCatalog* catalog)
{
    m_hDialog = dialog;
    m_pHost = host;
    m_pCatalog = catalog;
    m_worker.Notify(dialog, WM_THUMB_CELLS_READY);
}

void ThumbnailGrid::Arm(UINT_PTR id, UINT ms)
{
    ::SetTimer(m_hDialog, id, ms, NULL);
}

void ThumbnailGrid::Kill(UINT_PTR id)
{
    ::KillTimer(m_hDialog, id);
}

HFONT ThumbnailGrid::CaptionFont()
{
    if (m_traits.captionFontPerCell)
    {
        int height = m_nBoxHeight / 8;
        height = height < 10 ? 10 : height > 20 ? 20 : height;
        if (m_hFont != NULL)
            ::DeleteObject(m_hFont);
        m_hFont = ThumbCreateFont(height);
    }
    else if (m_hFont == NULL)
    {
        m_hFont = ThumbCreateFont(12);
    }
    return m_hFont;
}

void ThumbnailGrid::Layout(int columns, int rows)
{
    // Entries are not written at the old size while the new one purges them.
    m_worker.Reset(true);
    m_nColumns = columns > 0 ? columns : 1;
    m_nRows = rows > 0 ? rows : 1;
    RECT frame = {0, 0, 0, 0};
    HWND frameWindow = ::GetDlgItem(m_hDialog, IDC_THUMB_FRAME);
    if (frameWindow != NULL)
    {
        ::GetWindowRect(frameWindow, &frame);
        ::MapWindowPoints(NULL, m_hDialog, reinterpret_cast<POINT*>(&frame), 2);
    }
    const int cellWidth = (frame.right - frame.left) / m_nColumns;
    const int cellHeight = (frame.bottom - frame.top) / m_nRows;
    m_cells.clear();
    for (int row = 0; row < m_nRows; ++row)
        for (int column = 0; column < m_nColumns; ++column)
        {
            RECT cell = {frame.left + column * cellWidth, frame.top + row * cellHeight, 0, 0};
            cell.right = cell.left + cellWidth;
            cell.bottom = cell.top + cellHeight;
            m_cells.push_back(cell);
        }
    m_area = {frame.left, frame.top, frame.left + m_nColumns * cellWidth, frame.top + m_nRows * cellHeight};

    // The picture open dialog measures with the font its captions last used
    // (none yet: the device context's own); the others with their one font.
    HDC dc = ::GetDC(m_hDialog);
    HFONT font = m_traits.captionFontPerCell ? m_hFont : CaptionFont();
    HGDIOBJ old = font != NULL ? ::SelectObject(dc, font) : NULL;
    SIZE text = {0, 0};
    ::GetTextExtentPoint32A(dc, "ABC", 3, &text);
    if (old != NULL)
        ::SelectObject(dc, old);
    ::ReleaseDC(m_hDialog, dc);
    m_nTextHeight = text.cy;
    m_nMargin = 4;
    m_nBoxWidth = cellWidth - 8;
    m_nBoxHeight = cellHeight - m_nTextHeight - 16;
    if (m_picker == PicturePicker::PictureOpen && m_pCatalog != nullptr)
        m_pCatalog->CheckBoxSize(m_nBoxWidth, m_nBoxHeight);
}

void ThumbnailGrid::ShowMessage(const char* text)
{
    HWND label = ::GetDlgItem(m_hDialog, IDC_THUMB_MESSAGE);
    if (label == NULL)
        return;
    if (text == nullptr)
    {
        ::ShowWindow(label, SW_HIDE);
        return;
    }
    ::SetWindowTextA(label, text);
    ::ShowWindow(label, SW_SHOW);
    ::UpdateWindow(label);
}

void ThumbnailGrid::FillArea(HDC dc)
{
    ::FillRect(dc, &m_area, ::GetSysColorBrush(COLOR_BTNFACE));
}

void ThumbnailGrid::CloseSearch()
{
    if (m_hSearch != INVALID_HANDLE_VALUE)
        ::FindClose(m_hSearch);
    m_hSearch = INVALID_HANDLE_VALUE;
}

bool ThumbnailGrid::StartListing(const char* folder)
{
    for (UINT_PTR id : {TIMER_THUMB_LIST_TREE, TIMER_THUMB_LIST_FAVOURITE, TIMER_THUMB_SCAN_FOLDER})
        Kill(id);
    HDC dc = ::GetDC(m_hDialog);
    FillArea(dc);
    ::ReleaseDC(m_hDialog, dc);
    if (m_nPaintState == 2)
        m_nPaintState = 1;

    m_worker.Reset();
    ForgetPictures();
    m_bFirstPageShown = false;
    m_nPage = 0;
    m_strFolder = folder != nullptr ? folder : "";
    m_names.clear();
    m_selected.clear();
    m_sizes.clear();
    m_failed.clear();
    m_cellState.clear();
    CloseSearch();
    CString pattern;
    pattern.Format("%s\\*.*", (const char*)m_strFolder);
    m_hSearch = ::FindFirstFileA(pattern, &m_found);
    if (m_hSearch == INVALID_HANDLE_VALUE)
    {
        ShowMessage(m_traits.noPictures);
        return false;
    }
    ShowMessage(m_traits.scanStarted);
    if (ScanBatch())
        FinishScan();
    else
        Arm(TIMER_THUMB_SCAN_FOLDER, (UINT)m_traits.scanTickMs);
    return true;
}

bool ThumbnailGrid::ScanStep()
{
    if (m_hSearch == INVALID_HANDLE_VALUE)
        return true;
    if ((m_found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
    {
        CString path;
        path.Format("%s\\%s", (const char*)m_strFolder, m_found.cFileName);
        // The name and the first bytes: the full check waits until the
        // picture is made for its cell.
        bool listed = false;
        if (IsImageFileName(path))
        {
            const PictureFormat format = SniffPictureFile(path);
            listed = format != PictureFormat::Unknown;
            if (m_traits.skipVectorTypes && (format == PictureFormat::Wmf || format == PictureFormat::Emf))
                listed = false;
        }
        if (listed)
        {
            m_names.push_back(m_found.cFileName);
            m_selected.push_back(0);
            m_sizes.push_back({0, 0});
            m_failed.push_back(0);
            m_cellState.push_back(CellWaiting);
        }
    }
    if (::FindNextFileA(m_hSearch, &m_found))
        return false;
    CloseSearch();
    ShowMessage(nullptr);
    return true;
}

bool ThumbnailGrid::ScanBatch()
{
    const DWORD start = ::GetTickCount();
    for (;;)
    {
        if (ScanStep())
            return true;
        if (::GetTickCount() - start >= kThumbStepBudgetMs)
            break;
    }
    // A large folder shows its first page as soon as that is listed; the
    // end of the scan shows it again with the page count.
    if (!m_bFirstPageShown && GetCount() >= GetCellsPerPage())
    {
        m_bFirstPageShown = true;
        ShowPage(0);
        if (HWND label = ::GetDlgItem(m_hDialog, IDC_THUMB_MESSAGE))
            ::InvalidateRect(label, NULL, TRUE);
    }
    return false;
}

void ThumbnailGrid::FinishScan()
{
    ShowMessage(nullptr);
    ShowPage(0);
}

int ThumbnailGrid::LastPage() const
{
    const int cells = GetCellsPerPage();
    const int count = GetCount();
    if (!m_traits.paging)
        return 0;
    int last = count / cells;
    if (count > 0 && count % cells == 0)
        --last;
    return last;
}

void ThumbnailGrid::ShowPage(int step)
{
    const int last = LastPage();
    int page = m_nPage + step;
    page = page < 0 ? 0 : page > last ? last : page;
    ::EnableWindow(::GetDlgItem(m_hDialog, IDC_THUMB_PREVIOUS), page > 0);
    ::EnableWindow(::GetDlgItem(m_hDialog, IDC_THUMB_NEXT), page < last);
    if (page == m_nPage && step != 0)
        return;
    m_nPage = page;
    CString label;
    label.Format("- %d/%d -", m_nPage + 1, last + 1);
    ::SetDlgItemTextA(m_hDialog, IDC_THUMB_PAGE, label);
    ReleaseOffPage();
    DrawPage();
    QueueWork();
}

bool ThumbnailGrid::OnPage(int index) const
{
    const int first = m_nPage * GetCellsPerPage();
    return index >= first && index < first + GetCellsPerPage() && index < GetCount();
}

int ThumbnailGrid::CellsWaiting() const
{
    int waiting = 0;
    const int first = m_nPage * GetCellsPerPage();
    for (int index = first; index < first + GetCellsPerPage() && index < GetCount(); ++index)
        if (m_cellState[(size_t)index] == CellWaiting)
            ++waiting;
    return waiting;
}

void ThumbnailGrid::UpdatePaintState()
{
    // Complete once no cell waits: the back buffer then holds the page.
    m_nPaintState = CellsWaiting() == 0 ? 2 : 1;
}

void ThumbnailGrid::DrawPage()
{
    m_nPaintState = 1;
    for (int cell = 0; cell < GetCellsPerPage(); ++cell)
        DrawCell(cell, cell == 0);
    UpdatePaintState();
}

void ThumbnailGrid::ReleaseOffPage()
{
    for (auto it = m_held.begin(); it != m_held.end();)
    {
        if (OnPage(it->first))
        {
            ++it;
            continue;
        }
        if (it->first < GetCount() && m_cellState[(size_t)it->first] == CellShown)
            m_cellState[(size_t)it->first] = CellWaiting;
        it = m_held.erase(it);
    }
}

void ThumbnailGrid::ForgetPictures()
{
    m_held.clear();
    m_filledOrder.clear();
}

std::unique_ptr<CellJob> ThumbnailGrid::MakeJob(int index) const
{
    auto job = std::make_unique<ThumbCellJob>();
    job->folder = m_strFolder;
    job->name = m_names[(size_t)index];
    job->hasCatalog = m_pCatalog != nullptr;
    if (m_pCatalog != nullptr)
        job->catalog = *m_pCatalog;
    job->boxWidth = m_nBoxWidth;
    job->boxHeight = m_nBoxHeight;
    job->enlarge = m_traits.fitUp;
    job->fine = m_pHost != nullptr && m_pHost->FinePicture();
    job->forCell = OnPage(index);
    return job;
}

void ThumbnailGrid::QueueWork()
{
    if (m_hDialog == NULL)
        return;
    std::vector<int> wanted;
    const int first = m_nPage * GetCellsPerPage();
    for (int index = first; index < first + GetCellsPerPage() && index < GetCount(); ++index)
        if (m_cellState[(size_t)index] == CellWaiting)
            wanted.push_back(index);
    // With the page filled, the cache entries of the rest of the folder in
    // listing order; fine pictures use no cache.
    const bool fine = m_pHost != nullptr && m_pHost->FinePicture();
    if (wanted.empty() && !fine && m_pCatalog != nullptr)
        for (int index = 0; index < GetCount(); ++index)
            if (m_sizes[(size_t)index].cx == 0 && m_failed[(size_t)index] == 0)
                wanted.push_back(index);
    m_worker.Want(wanted, [this](int index) { return MakeJob(index); });
}

void ThumbnailGrid::TakeResult(ThumbCellJob& job)
{
    const int index = job.item;
    if (index < 0 || index >= GetCount() || job.name != m_names[(size_t)index])
        return;
    switch (job.refreshed)
    {
    case ThumbnailCatalog::Refreshed::Written:
        m_sizes[(size_t)index] = job.size;
        break;
    case ThumbnailCatalog::Refreshed::Current:
        if (m_sizes[(size_t)index].cx == 0)
            m_sizes[(size_t)index].cx = kThumbCurrentMarker;
        break;
    default:
        m_failed[(size_t)index] = 1;
        break;
    }
    // A job made for the cache alone brings no picture: the cell asks again.
    if (!job.forCell || !OnPage(index) || m_cellState[(size_t)index] != CellWaiting)
        return;
    if (job.entry != NULL || job.bitmap)
    {
        auto held = std::make_unique<HeldPicture>();
        held->entry = job.entry;
        job.entry = NULL;
        held->bitmap = std::move(job.bitmap);
        m_held[index] = std::move(held);
        m_cellState[(size_t)index] = CellShown;
    }
    else
        m_cellState[(size_t)index] = CellFailed;
    m_filledOrder.push_back(index);
    DrawCell(index - m_nPage * GetCellsPerPage(), false);
}

void ThumbnailGrid::OnCellsReady()
{
    for (auto& done : m_worker.TakeFinished())
        TakeResult(static_cast<ThumbCellJob&>(*done));
    UpdatePaintState();
    QueueWork();
}

void ThumbnailGrid::EnsureBackBuffer(HDC like)
{
    if (m_hBackDC != NULL)
        return;
    RECT window;
    ::GetWindowRect(m_hDialog, &window);
    m_hBackDC = ::CreateCompatibleDC(like);
    m_hBackBitmap = ::CreateCompatibleBitmap(like, window.right - window.left, window.bottom - window.top);
    m_hBackOld = ::SelectObject(m_hBackDC, m_hBackBitmap);
    RECT all = {0, 0, window.right - window.left, window.bottom - window.top};
    ::FillRect(m_hBackDC, &all, ::GetSysColorBrush(COLOR_BTNFACE));
}

void ThumbnailGrid::DeleteBackBuffer()
{
    if (m_hBackDC != NULL)
    {
        ::SelectObject(m_hBackDC, m_hBackOld);
        ::DeleteDC(m_hBackDC);
    }
    if (m_hBackBitmap != NULL)
        ::DeleteObject(m_hBackBitmap);
    m_hBackDC = NULL;
    m_hBackBitmap = NULL;
    m_hBackOld = NULL;
}

bool ThumbnailGrid::DrawCell(int cell, bool erase)
{
    if (cell < 0 || cell >= GetCellsPerPage())
        return false;
    const int index = m_nPage * GetCellsPerPage() + cell;
    if (cell != 0 && index >= GetCount())
        return false;
    HDC dc = ::GetDC(m_hDialog);
    EnsureBackBuffer(dc);
    if (erase && cell == 0)
    {
        RECT window;
        ::GetWindowRect(m_hDialog, &window);
        RECT all = {0, 0, window.right - window.left, window.bottom - window.top};
        ::FillRect(m_hBackDC, &all, ::GetSysColorBrush(COLOR_BTNFACE));
        FillArea(dc);
    }
    const RECT& rect = m_cells[(size_t)cell];
    bool result = PaintCell(m_hBackDC, index, rect);
    if (index < GetCount())
        ::BitBlt(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, m_hBackDC, rect.left,
                 rect.top, SRCCOPY);
    ::ReleaseDC(m_hDialog, dc);
    if (GetCount() == 0)
        ShowMessage(m_traits.emptyWithFolders != nullptr && HasSubfolder(m_strFolder) ? m_traits.emptyWithFolders
                                                                                      : m_traits.emptyPage);
    return result;
}

CString ThumbnailGrid::Caption(HDC dc, int index) const
{
    CString caption = m_traits.captionNoExtension ? StripExtension(m_names[(size_t)index]) : m_names[(size_t)index];
    for (;;)
    {
        SIZE extent = {0, 0};
        ::GetTextExtentPoint32A(dc, caption, caption.GetLength(), &extent);
        if (extent.cx < m_nBoxWidth || caption.GetLength() < 8)
            return caption;
        // The last whole character goes, never half of a double-byte one.
        int cut = 0;
        for (int i = 0; i < caption.GetLength(); i += ::IsDBCSLeadByte((BYTE)caption[i]) ? 2 : 1)
            cut = i;
        caption = caption.Left(cut);
    }
}

bool ThumbnailGrid::PaintCell(HDC dc, int index, const RECT& cell)
{
    if (index < 0 || index >= GetCount())
        return false;
    const bool selected = m_selected[(size_t)index] != 0;
    HBRUSH back = selected ? ::CreateSolidBrush(kThumbSelectedBack) : NULL;
    ::FillRect(dc, &cell, back != NULL ? back : ::GetSysColorBrush(COLOR_BTNFACE));
    if (back != NULL)
        ::DeleteObject(back);

    HGDIOBJ oldFont = ::SelectObject(dc, CaptionFont());
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, selected ? kThumbSelectedText : 0);
    CString caption = Caption(dc, index);
    RECT text;
    text.left = cell.left + m_nMargin;
    text.right = text.left + m_nBoxWidth;
    text.top = cell.top + m_nMargin + m_nBoxHeight + 2;
    text.bottom = text.top + m_nMargin + m_nTextHeight;
    ::DrawTextA(dc, caption, caption.GetLength(), &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    ::SelectObject(dc, oldFont);

    const RECT box = {cell.left + m_nMargin, cell.top + m_nMargin, cell.left + m_nMargin + m_nBoxWidth,
                      cell.top + m_nMargin + m_nBoxHeight};
    auto held = m_held.find(index);
    if (held == m_held.end())
    {
        // Awaited: an outline where the picture will be. A picture that
        // could not be made leaves the box empty.
        if (m_cellState[(size_t)index] == CellWaiting)
        {
            HPEN pen = ::CreatePen(PS_DOT, 1, ::GetSysColor(COLOR_BTNSHADOW));
            HGDIOBJ oldPen = ::SelectObject(dc, pen);
            HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(NULL_BRUSH));
            ::Rectangle(dc, box.left, box.top, box.right, box.bottom);
            ::SelectObject(dc, oldBrush);
            ::SelectObject(dc, oldPen);
            ::DeleteObject(pen);
        }
        return false;
    }
    if (held->second->bitmap)
    {
        Gdiplus::Bitmap& picture = *held->second->bitmap;
        const SIZE size = {(LONG)picture.GetWidth(), (LONG)picture.GetHeight()};
        m_sizes[(size_t)index] = size;
        Gdiplus::Graphics graphics(dc);
        graphics.DrawImage(&picture, (INT)(box.left + (m_nBoxWidth - size.cx) / 2),
                           (INT)(box.top + (m_nBoxHeight - size.cy) / 2), (INT)size.cx, (INT)size.cy);
        return true;
    }
    HGLOBAL entry = held->second->entry;
    const void* header = ::GlobalLock(entry);
    int width = header != nullptr ? GetDibWidth(header) : 0;
    int height = header != nullptr ? GetDibHeight(header) : 0;
    if (header != nullptr)
        ::GlobalUnlock(entry);
    if (height < 0)
        height = -height;
    SIZE size = ThumbnailCatalog::FitSize(width, height, m_nBoxWidth, m_nBoxHeight, m_traits.fitUp);
    m_sizes[(size_t)index] = size;
    const int x = box.left + (m_nBoxWidth - size.cx) / 2;
    const int y = box.top + (m_nBoxHeight - size.cy) / 2;
    CPalette palette;
    CreateDibPalette(entry, &palette);
    DrawDib(dc, x, y, x + size.cx, y + size.cy, entry, &palette, SRCCOPY, FALSE, FALSE);
    return true;
}

bool ThumbnailGrid::OnTimer(UINT_PTR id)
{
    if (id != TIMER_THUMB_SCAN_FOLDER)
        return false;
    Kill(id);
    if (m_traits.busyFlag && m_bBusy)
    {
        // A step that came while another runs (a message box of it is open)
        // comes back a little later.
        Arm(id, kThumbBusyRetryMs);
        return true;
    }
    if (m_traits.busyFlag)
        m_bBusy = true;
    if (ScanBatch())
        FinishScan();
    else
        Arm(TIMER_THUMB_SCAN_FOLDER, (UINT)m_traits.scanTickMs);
    if (m_traits.busyFlag)
        m_bBusy = false;
    return true;
}

void ThumbnailGrid::OnPaint(HDC paintDC)
{
    if (m_nPaintState == 0)
    {
        EnsureBackBuffer(paintDC);
        m_nPaintState = 1;
    }
    else if (m_nPaintState == 2 && m_hBackDC != NULL)
    {
        // Only the grid's own area: the rest of the buffer is background,
        // and copying it would paint over the picker's controls.
        ::BitBlt(paintDC, m_area.left, m_area.top, m_area.right - m_area.left, m_area.bottom - m_area.top, m_hBackDC,
                 m_area.left, m_area.top, SRCCOPY);
    }
}

void ThumbnailGrid::HitTest(UINT flags, POINT point, bool doubleClick)
{
    if (m_traits.busyFlag && m_bBusy)
        return;
    if (m_pHost != nullptr)
        m_pHost->ReadGridControls();
    if ((flags & MK_LBUTTON) == 0)
        return;
    const int cells = GetCellsPerPage();
    int cell = -1;
    for (int i = 0; i < (int)m_cells.size(); ++i)
        if (ThumbStrictlyInside(m_cells[(size_t)i], point))
        {
            cell = i;
            break;
        }
    if (cell < 0)
        return;
    const int index = m_nPage * cells + cell;
    if (index >= GetCount())
        return;
    if (m_pHost != nullptr && m_pHost->MultipleSelection())
    {
        if (doubleClick && m_traits.doubleClickConfirms)
            return;
        m_selected[(size_t)index] = m_selected[(size_t)index] != 0 ? 0 : 1;
        DrawCell(cell, false);
        return;
    }
    const int first = m_nPage * cells;
    for (int i = 0; i < GetCount(); ++i)
    {
        const char wanted = i == index ? 1 : 0;
        if (m_selected[(size_t)i] == wanted)
            continue;
        m_selected[(size_t)i] = wanted;
        if (i >= first && i < first + cells)
            DrawCell(i - first, false);
    }
    if (doubleClick && m_traits.doubleClickConfirms && m_pHost != nullptr)
        m_pHost->ConfirmGridChoice();
}

bool ThumbnailGrid::ListFavourite(const FavouriteFolderList& favourites)
{
    const int chosen = favourites.GetSelection();
    if (chosen < 0)
    {
        if (m_traits.favouriteNotChosen != nullptr)
            ShowOkMessage(m_traits.favouriteNotChosen, "確認");
        return false;
    }
    const CString& folder = favourites.GetFolder(chosen);
    if (StartListing(folder))
        return true;
    CString text;
    text.Format(m_traits.favouriteMissing, (const char*)folder);
    ShowOkMessage(text, "確認");
    return false;
}

void ThumbnailGrid::ClearSelection()
{
    for (char& selected : m_selected)
        selected = 0;
    for (int cell = 0; cell < GetCellsPerPage(); ++cell)
        DrawCell(cell, cell == 0);
}

void ThumbnailGrid::RedrawPage()
{
    m_worker.Reset(true);
    ForgetPictures();
    for (SIZE& size : m_sizes)
        size = {0, 0};
    for (char& failed : m_failed)
        failed = 0;
    for (char& state : m_cellState)
        state = CellWaiting;
    DrawPage();
    QueueWork();
}

void ThumbnailGrid::OnDestroy()
{
    // The worker ends before the window it posts to.
    m_worker.Stop();
    ForgetPictures();
    if (m_hDialog != NULL && ::IsWindow(m_hDialog))
        Kill(TIMER_THUMB_SCAN_FOLDER);
    DeleteBackBuffer();
    CloseSearch();
    if (m_hFont != NULL)
        ::DeleteObject(m_hFont);
    m_hFont = NULL;
}
