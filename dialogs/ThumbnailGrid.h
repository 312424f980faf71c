// The page of thumbnails that the picture pickers show: the pictures of one
// folder listed a batch of directory entries per timer tick (by name and
// first bytes), a grid of cells laid over the picker's frame control, and
// clicks turned into selections. A page shows at once, every cell with its
// caption and a placeholder; the pictures are made on a worker thread (the
// cache entry brought up to date and read), the page's cells first, and each
// cell is drawn as its picture comes. With the page filled the worker goes on
// filling the thumbnail cache. The picker owns one grid, forwards its paint,
// timer, click, cells-ready and destroy messages to it and answers its few
// questions (IThumbnailGridHost).
#pragma once

#include "CellWorker.h"
#include "PicturePickers.h"
#include "ThumbnailCatalog.h"
#include "ThumbnailGridIds.h"
#include "VxFramework.h"

#include <map>
#include <memory>
#include <vector>

class FavouriteFolderList;
class ThumbCellJob;

class IThumbnailGridHost
{
public:
    virtual ~IThumbnailGridHost() = default;
    // The picker's controls into its members, before a click is taken.
    virtual void ReadGridControls() = 0;
    virtual bool MultipleSelection() const = 0;
    // The picture open dialog's fine-picture option: cells come from the
    // picture files themselves and the cache is not used.
    virtual bool FinePicture() const { return false; }
    // A double click in single selection: the picker's OK.
    virtual void ConfirmGridChoice() = 0;
};

class ThumbnailGrid
{
public:
    explicit ThumbnailGrid(PicturePicker picker);
    ~ThumbnailGrid();
    ThumbnailGrid(const ThumbnailGrid&) = delete;
    ThumbnailGrid& operator=(const ThumbnailGrid&) = delete;

    // The picker's window, its answers and its cache (none: pictures are
    // drawn from the cache folder only as far as entries exist).
    void Attach(HWND dialog, IThumbnailGridHost* host, const ThumbnailCatalog* catalog);

    // Cells, box and caption font from the frame control and the shape.
    void Layout(int columns, int rows);
    // Lists folder; false (with the no-pictures text) when it cannot be
    // searched.
    bool StartListing(const char* folder);
    // Takes one directory entry; true when the scan has ended.
    bool ScanStep();
    // -1 previous, 0 the current page again, +1 next.
    void ShowPage(int step);
    // Draws cell (0-based on the page) into the back buffer and on screen;
    // true when it shows its picture.
    bool DrawCell(int cell, bool erase);
    // Paints the picture of index into the cell rectangle of dc: its
    // picture when it has come, a placeholder while it is awaited, nothing
    // when it could not be made. True when the picture was drawn.
    bool PaintCell(HDC dc, int index, const RECT& cell);
    // WM_LBUTTONDOWN (doubleClick false) and WM_LBUTTONDBLCLK.
    void HitTest(UINT flags, POINT point, bool doubleClick);

    // Lists the folder of the favourites' selection; the picker's message
    // when none is chosen or its folder cannot be searched.
    bool ListFavourite(const FavouriteFolderList& favourites);
    // Every picture deselected; the cells of the page redrawn.
    void ClearSelection();
    // Thumbnail sizes forgotten and the page drawn again (a new layout).
    void RedrawPage();

    // The picker's messages for the grid; true when the timer was the grid's.
    bool OnTimer(UINT_PTR id);
    // WM_THUMB_CELLS_READY: the worker's pictures drawn into their cells.
    void OnCellsReady();
    void OnPaint(HDC paintDC);
    void OnDestroy();

    // The busy flag of the pickers that have one.
    bool IsBusy() const { return m_bBusy; }
    void SetBusy(bool busy) { m_bBusy = busy; }

    int GetCount() const { return (int)m_names.size(); }
    int GetPage() const { return m_nPage; }
    int GetCellsPerPage() const { return m_nColumns * m_nRows; }
    int GetPaintState() const { return m_nPaintState; }
    const CString& GetFolder() const { return m_strFolder; }
    const CString& GetName(int index) const { return m_names[(size_t)index]; }
    bool IsSelected(int index) const { return m_selected[(size_t)index] != 0; }
    void SetSelected(int index, bool selected) { m_selected[(size_t)index] = selected ? 1 : 0; }
    SIZE GetThumbnailSize(int index) const { return m_sizes[(size_t)index]; }
    const RECT& GetCell(int cell) const { return m_cells[(size_t)cell]; }
    // Cells of the page still waiting for their picture.
    int CellsWaiting() const;
    // Whether the picture of index could not be made (its cell is left
    // without one).
    bool IsFailed(int index) const { return m_cellState[(size_t)index] == CellFailed; }
    // The pictures in the order their cells were filled.
    const std::vector<int>& FilledOrder() const { return m_filledOrder; }
    // The worker has nothing queued or running.
    bool IsWorkerIdle() const { return m_worker.IsIdle(); }
    bool HasWorkerThread() const { return m_worker.IsThreadRunning(); }
    // Tests: the worker starts at most `jobs` more pictures (-1: no limit).
    void LimitWorkerForTest(int jobs) { m_worker.LimitJobsForTest(jobs); }
    // The folder is still being listed.
    bool IsListing() const { return m_hSearch != INVALID_HANDLE_VALUE; }
    const RECT& GetArea() const { return m_area; }
    int GetBoxWidth() const { return m_nBoxWidth; }
    int GetBoxHeight() const { return m_nBoxHeight; }

private:
    enum CellState : char
    {
        CellWaiting, // its picture is awaited
        CellShown,   // its picture is held for the page
        CellFailed,  // no picture could be made
    };
    // A picture made for a cell of the page: the cache entry as the imaging
    // library reads it, or (fine pictures) the picture itself at its size.
    struct HeldPicture;

    // Scan steps until the tick's share of time is spent; true when ended.
    bool ScanBatch();
    void FinishScan();
    // Every cell of the page drawn as it stands.
    void DrawPage();
    // The worker told what is wanted: the page's waiting cells, else the
    // pictures whose cache entry is not known to be current.
    void QueueWork();
    std::unique_ptr<CellJob> MakeJob(int index) const;
    void TakeResult(ThumbCellJob& job);
    void UpdatePaintState();
    // Held pictures of pictures off the page let go.
    void ReleaseOffPage();
    void ForgetPictures();
    bool OnPage(int index) const;
    void CloseSearch();
    void ShowMessage(const char* text);
    void FillArea(HDC dc);
    void EnsureBackBuffer(HDC like);
    void DeleteBackBuffer();
    HFONT CaptionFont();
    CString Caption(HDC dc, int index) const;
    int LastPage() const;
    void Arm(UINT_PTR id, UINT ms);
    void Kill(UINT_PTR id);

    PicturePicker m_picker;
    const PicturePickerTraits& m_traits;
    HWND m_hDialog = NULL;
    IThumbnailGridHost* m_pHost = nullptr;
    const ThumbnailCatalog* m_pCatalog = nullptr;

    CString m_strFolder;
    std::vector<CString> m_names;
    std::vector<char> m_selected;
    std::vector<SIZE> m_sizes;
    // Pictures whose cache entry could not be brought up to date: the cache
    // pass leaves them.
    std::vector<char> m_failed;
    std::vector<char> m_cellState;
    std::map<int, std::unique_ptr<HeldPicture>> m_held;
    std::vector<int> m_filledOrder;
    CellWorker m_worker;
    int m_nPage = 0;
    int m_nColumns = 1;
    int m_nRows = 1;
    std::vector<RECT> m_cells;
    RECT m_area = {0, 0, 0, 0};
    int m_nBoxWidth = 0;
    int m_nBoxHeight = 0;
    int m_nMargin = 4;
    int m_nTextHeight = 0;
    int m_nPaintState = 0;
    HDC m_hBackDC = NULL;
    HBITMAP m_hBackBitmap = NULL;
    HGDIOBJ m_hBackOld = NULL;
    HANDLE m_hSearch = INVALID_HANDLE_VALUE;
    WIN32_FIND_DATAA m_found = {};
    HFONT m_hFont = NULL;
    bool m_bBusy = false;
    bool m_bFirstPageShown = false;
};
