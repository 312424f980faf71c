// The page edit dialog: every page of the document as a thumbnail, reordered
// by drag, copied, deleted, inserted, parked in a second strip and completed
// by the pages of another document. It works on copies in the edit folder,
// keeps the work folder backed up in "save\" and rewrites the document's
// page files only on OK.
#pragma once

#include "VxFramework.h"

#include <functional>
#include <utility>
#include <vector>

// ---- what the page strips of the edit and jump dialogs share ---------------

// Cell and thumbnail sizes of a strip of columns x rows cells.
struct PageStripGeometry
{
    int columns = 1, rows = 1;
    int cellWidth = 0, cellHeight = 0;
    int thumbWidth = 0, thumbHeight = 0;
};
PageStripGeometry MakePageStripGeometry(int stripWidth, int stripHeight, int columns, int rows);

// The new first visible position after a horizontal scroll code (SB_...):
// clamped to 0..entries - 1, and 0 while every entry fits.
int ScrollPageStrip(UINT code, int thumbPos, int current, int entries, int columns, int cellsPerPage);

// One cell: the picture file (a BMP; a missing one leaves the picture area
// empty) with its label under it, navy with white text when selected.
void DrawPageStripCell(HDC dc, const RECT& cell, const PageStripGeometry& g, const char* bitmapPath,
                       const char* label, bool selected, HFONT font);

// The label font of the strips.
HFONT CreatePageStripFont();

// ---- the dialog -------------------------------------------------------------

class CEditDlg : public CDialog
{
public:
    enum
    {
        IDD = 213
    };
    // A selection in the parking strip is this plus its index.
    enum
    {
        ClipSelectionBase = 10000
    };
    // Display sizes: 3 x 1, 5 x 2, 7 x 3 cells.
    enum
    {
        SizeLarge = 0,
        SizeMiddle = 1,
        SizeSmall = 2
    };
    enum
    {
        TimerThumbnails = 10,
        // One missing thumbnail of a visible cell made per tick.
        TimerVisibleThumbnails = 11
    };

    explicit CEditDlg(CWnd* pParent = NULL);
    ~CEditDlg() override;

    // True when the page list differs from the document's pages at opening.
    bool IsEdited() const;
    // Asks with the confirmation, then rewrites the document's page files
    // from the page list and shows jumpPage. False when declined or when a
    // file could not be written (the document then stays as it was).
    bool ApplyPageEdit(int jumpPage, const char* confirmation);

    // State that tests and the opener read.
    bool IsReady() const { return m_bReady; }
    const std::vector<int>& PageList() const { return m_pages; }
    const std::vector<int>& ClipList() const { return m_clip; }
    int Selection() const { return m_nSel; }
    int DisplaySize() const { return m_nDispSize; }
    const PageStripGeometry& DataGeometry() const { return m_dataGeo; }
    const PageStripGeometry& ClipGeometry() const { return m_clipGeo; }
    // The first visible positions of the two strips.
    int DataTop() const { return m_nDataTop; }
    int ClipTop() const { return m_nClipTop; }
    // The backup of the work folder ("save\" beside it).
    static CString BackupFolder();
    // In the backup folder: the new page files of an apply before they replace
    // the old, and links to the old ones it replaces.
    static CString StageFolder();
    static CString SavedPagesFolder();

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

protected:
    afx_msg void OnDestroy() override;
    afx_msg void OnTimer(UINT_PTR id) override;
    afx_msg void OnDrawItem(int id, LPDRAWITEMSTRUCT item) override;
    afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar* bar) override;
    afx_msg void OnLButtonDown(UINT flags, CPoint point) override;
    afx_msg void OnMouseMove(UINT flags, CPoint point) override;
    afx_msg void OnLButtonUp(UINT flags, CPoint point) override;
    afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) override;
    afx_msg void OnCopyEntry();
    afx_msg void OnDeleteEntry();
    afx_msg void OnInsertBlank();
    afx_msg void OnAppendFile();
    afx_msg void OnUndoEdit();
    afx_msg void OnDisplaySize(UINT id);
    DECLARE_MESSAGE_MAP()

private:
    enum Strip
    {
        NoStrip = -1,
        DataStrip = 0,
        ClipStrip = 1
    };

    void FitToMonitor();
    void LayoutPanes();
    void StartThumbnailPass(int firstEdit, bool thumbnailsOnly);
    void ThumbnailStep();
    void MakeBlankTemplate();
    // The page file an entry's page is read from: the document's own pages
    // from the work folder (from the backup once an appended document took
    // the work folder), new ones from the edit folder.
    CString PageSource(int entry) const;
    // The first visible entry whose thumbnail is missing and was not tried
    // yet (-1 for none); its thumbnail made from its page file.
    int NextMissingThumbnail() const;
    void MakeThumbnail(int entry);

    std::vector<int>& ListOf(Strip strip) { return strip == DataStrip ? m_pages : m_clip; }
    int& TopOf(Strip strip) { return strip == DataStrip ? m_nDataTop : m_nClipTop; }
    const PageStripGeometry& GeoOf(Strip strip) const { return strip == DataStrip ? m_dataGeo : m_clipGeo; }
    Strip SelectedStrip() const { return m_nSel >= ClipSelectionBase ? ClipStrip : DataStrip; }
    int SelectedIndex() const { return m_nSel >= ClipSelectionBase ? m_nSel - ClipSelectionBase : m_nSel; }
    void Select(Strip strip, int index);
    void KeepVisible(Strip strip, int index);
    // The strip and index of the selected entry; false when the dialog is
    // not ready or the selection is past the strip's end.
    bool SelectedEntry(Strip& strip, int& index);
    // The entry selected, scrolled into view and the strips redrawn.
    void SelectAndShow(Strip strip, int index);
    void ClampTop(Strip strip);

    // The strip and its rectangle in dialog client coordinates.
    Strip StripAt(CPoint point, CRect* rect) const;
    CRect StripRect(Strip strip) const;
    // The entry under a point of the strip (-1 for none).
    int HitEntry(Strip strip, CPoint point) const;
    // The gap before which a dropped entry would go (-1 for no target).
    int GapAt(Strip strip, CPoint point) const;
    void DrawInsertMarker(Strip strip, int gap);
    void DropEntry(Strip target, int gap);

    void DrawStrip(Strip strip);
    void RedrawStrips();
    void UpdateScrollBars();
    void UpdateDataCaption();

    // Runs long file work (an apply, an append's backup, its undoing) on a
    // worker thread; this thread waits with the dialog disabled and a wait
    // cursor, painting and answering sent messages, while input and timers
    // wait.
    void RunAnswering(const std::function<void()>& work);
    // The work folder's pages back from the backup (through RunAnswering
    // when answering); the user is told when that fails.
    bool CopyBackupToWork(bool answering);
    // The backup's files removed at the close, unless they are the user's
    // only copy of the pages.
    void DisposeBackup();
    static void DeleteBackupFiles();
    void RestoreBlankPageFile();
    void RefreshAfterEdit();
    void CloseRestoring(int pageToShow);

    std::vector<int> m_pages;
    std::vector<int> m_clip;
    int m_nSel = 0;
    int m_nDataTop = 0, m_nClipTop = 0;
    int m_nDispSize = SizeMiddle;
    PageStripGeometry m_dataGeo, m_clipGeo;
    // (picture file name, edit page number) of every picture of an edit page.
    std::vector<std::pair<CString, int>> m_pictures;
    // Entries whose thumbnail was made or tried at the current size.
    std::vector<bool> m_thumbTried;

    bool m_bReady = false;
    int m_nOpenPage = 1, m_nOpenCount = 1;
    int m_nHighest = 0;
    int m_nNextWork = 0, m_nNextEdit = 1;
    bool m_bThumbnailsOnly = true;
    bool m_bAppended = false;
    // An appended document took the work folder; the backup holds every
    // page of the document, and a close without apply puts it back.
    bool m_bWorkTouched = false;
    // OK or Cancel finished the dialog.
    bool m_bClosed = false;
    bool m_bProgressShown = false;
    // An apply's file work is running.
    bool m_bApplying = false;
    // Cleared when the work folder could not be put back, so the backup stays.
    bool m_bBackupDisposable = true;

    // Drag state.
    Strip m_dragFrom = NoStrip;
    int m_nDragIndex = -1;
    Strip m_markStrip = NoStrip;
    int m_nMarkGap = -1;

    // Template rectangles of the panes (client coordinates after the fit).
    CRect m_baseRect[6];
    HFONT m_hFont = NULL;
    HDC m_memDC[2] = {NULL, NULL};
    HBITMAP m_memBitmap[2] = {NULL, NULL};
    HGDIOBJ m_oldBitmap[2] = {NULL, NULL};
};
