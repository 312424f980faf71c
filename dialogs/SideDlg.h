// The gallery side panel: a modeless, resizable tool window beside the board
// with six tabs (two picture tabs, backgrounds, shape templates, text lines
// and the whiteboard's pages). The first five show a folder chooser above a
// scrolling grid of cells, the sixth one thumbnail per page. Made hidden
// once by the main dialog; "Gallery" opens and closes it.
#pragma once

#include "CellWorker.h"
#include "DirTreeCtrl.h"
#include "GalleryGrid.h"
#include "GalleryTreeCtrl.h"
#include "SideDlgIds.h"
#include "VxFramework.h"

#include <vector>

enum SideTab
{
    SideTabPicture1 = 0,
    SideTabPicture2 = 1,
    SideTabBackground = 2,
    SideTabShape = 3,
    SideTabText = 4,
    SideTabPages = 5,
    SIDE_TAB_COUNT = 6
};

// The chooser above the grid ([SideDlg] "ListType %d").
enum SideListType
{
    SideListTree = 0,
    SideListFolders = 1,
    SideListFavourites = 2,
    SideListGalleryTree = 3
};

// The panel's timers, all one-shot.
enum SideTimer
{
    SIDE_TIMER_LOAD = 1,      // load the tab's content
    SIDE_TIMER_LAYOUT = 2,    // lay out after resizing
    SIDE_TIMER_PAGE_LIST = 3, // list the page thumbnails again
    SIDE_TIMER_THUMBNAILS = 4, // draw missing thumbnails of the pages on show
};

// How many missing page thumbnails the page list draws at one tick of its
// timer: each costs a page load on the window's thread.
const int kSidePageThumbnailsPerTick = 2;

// Posted by the panel's worker thread when cell pictures are ready (wParam,
// lParam: 0): the panel draws them into their cells.
const UINT WM_SIDE_CELLS_READY = WM_APP + 0x2B1;

// The panel's own command: the page buttons and the folder tree's
// notifications load the tab's content again 50 ms later.
const int SIDE_CMD_RELOAD = 1000;

// Opened by "Gallery", cleared by closing the panel.
bool IsGalleryOpen();
void SetGalleryOpen(bool open);

// The settings of the panel as read from [SideDlg], with their clamps.
struct SidePanelSettings
{
    int tab = 0;
    int listType[SIDE_TAB_COUNT] = {1, 1, 1, 1, 1, 1};
    int cellSize[SIDE_TAB_COUNT] = {60, 60, 120, 60, 60, 120};
    int pasteSize[SIDE_TAB_COUNT] = {400, 400, 400, 400, 400, 400};
    int chooserHeight[SIDE_TAB_COUNT] = {100, 100, 100, 100, 100, 100};
    int pasteBack = 1;
    int smallAtActualSize = 0;

    static SidePanelSettings Load();
    void Store() const;
};

// Where the panel goes at start-up: the stored place and outer size kept
// inside the drawing area, never smaller than the template.
RECT PlaceSidePanel(int x, int y, int width, int height, SIZE minimum, const RECT& area);

// The next current folder when the current folder's own entry is chosen in
// the folder list: one level up, never above the base folder.
CString SideFolderUp(const CString& current, const CString& base);

class CSetSideDlg;

class CSideDlg : public CDialog
{
public:
    enum
    {
        IDD = IDD_SIDE_DLG
    };
    CSideDlg();
    ~CSideDlg() override;

    // Made hidden and without owner; shown by RaiseTopmost.
    BOOL CreateHidden();

    void RaiseTopmost(bool refresh);
    void LowerTopmost();
    void ShowIfOpen(int show);
    void ShowWithSettings(int show);
    void SelectTab(int tab);
    bool ShowFolder(const char* path);
    void ApplySetting(int kind, int value, const char* text);

    // The grid.
    void MarkItem(int index);
    int FirstMarkedItem() const;
    // The item of the first cell that holds the client point; -1 for none.
    int HitTestCell(POINT point) const;
    void DrawAllCells();
    void DrawCellAt(int cell, bool clearFirst);
    bool PaintCell(HDC dc, int cell);
    void UpdateScrollBar();
    void SetScrollTop(int top, bool force);
    void ReadTextItems(const char* path);
    void ShowEmptyMessage(bool hasSubfolders);

    // The page list.
    void RefreshPageList(bool scrollToTop);
    void RefreshCurrentThumbnail();
    // Timer 3 restarted: the page list follows a burst of changes once.
    void RequestPageListRefresh();
    // Missing thumbnails of the pages on show drawn, a few
    // (kSidePageThumbnailsPerTick), the current page loaded back; the rest
    // follow on the next ticks of timer 4. False when none was missing (or
    // none may be drawn now). Each page is tried once a listing.
    bool DrawMissingThumbnails();
    // The panel is open, shown and on the page list.
    bool IsPageListShown() const;
    // The panel is shown on that tab (its property dialogs stay beside it).
    bool IsShownOnTab(int tab) const { return m_hWnd != NULL && ::IsWindowVisible(m_hWnd) && m_nTab == tab; }
    // The picture cache forgets a file that was written again.
    void ForgetPicture(const char* path) { m_pictures.Forget(path); }

    // Relays to the tool tips; swallows Esc.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    void FillFolderList();
    void LoadFavourites();
    void Relayout();

    // State for tests and the settings dialog.
    CSetSideDlg* GetSettingsDialog() const { return m_pSetSideDlg; }
    CGalleryTreeCtrl& GalleryTree() { return m_galleryTree; }
    // The folder a tab starts from, and goes back to with the settings
    // dialog's "基本フォルダ表示".
    CString TabDefaultFolder(int tab) const;
    int GetTab() const { return m_nTab; }
    const SidePanelSettings& Settings() const { return m_settings; }
    const CString& GetShownFolder() const { return m_strShownFolder; }
    const CString& GetCurrentFolder() const { return m_strCurrentFolder; }
    const CString& GetBaseFolder() const { return m_strBaseFolder; }
    int GetItemCount() const { return (int)m_items.size(); }
    const CString& GetItem(int index) const { return m_items[(size_t)index]; }
    int GetMark(int index) const { return m_marks[(size_t)index]; }
    int GetScrollTop() const { return m_nScrollTop; }
    int GetLastTop() const { return m_nLastTop; }
    int GetDrawState() const { return m_nDrawState; }
    int GetSubFolderCount() const { return m_nSubFolders; }
    const GalleryGridLayout& Grid() const { return m_grid; }
    int GetCaptionHeight() const { return m_nCaptionHeight; }
    HFONT GetCaptionFont() const { return m_hCaptionFont; }
    const RECT& GetSplitterBand() const { return m_splitter; }
    int GetPressState() const { return m_nPress; }
    const std::vector<CString>& FolderListPaths() const { return m_listPaths; }
    // Pictures decoded since the panel was made (the cache's misses).
    int GetDecodeCount() const { return m_pictures.Decodes(); }
    // Cells on show still waiting for their picture.
    int VisibleCellsWaiting() const;
    // The items in the order their cells on show were filled (since the
    // listing).
    const std::vector<int>& FilledOrder() const { return m_filledOrder; }
    // The worker has nothing queued or running.
    bool IsWorkerIdle() const { return m_worker.IsIdle(); }
    // Tests: at most `jobs` more pictures start on the worker (-1: no limit).
    void LimitCellJobsForTest(int jobs) { m_worker.LimitJobsForTest(jobs); }
    // How often the page list was built.
    int GetPageListBuilds() const { return m_nPageListBuilds; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override {}
    void OnCancel() override {}
    afx_msg void OnClose() override;
    afx_msg void OnDestroy() override;
    afx_msg void OnTimer(UINT_PTR nIDEvent) override;
    afx_msg void OnSize(UINT nType, int cx, int cy) override;
    afx_msg void OnMove(int x, int y) override;
    afx_msg void OnPaint() override;
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point) override;
    afx_msg void OnMouseMove(UINT nFlags, CPoint point) override;
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point) override;
    afx_msg void OnTabButton(UINT nID);
    afx_msg void OnTextTool();
    afx_msg void OnSettingsButton();
    afx_msg void OnPageButton(UINT nID);
    afx_msg void OnChooserSelChange();
    afx_msg LRESULT OnCellsReady(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    void LoadContent();
    // The cells under the pointer: a press picks the item, a drag makes its
    // object on the board, a release arms the board's tool or drops it.
    void PressCell(CPoint point);
    void DragCell(UINT flags, CPoint point);
    void ReleaseCell(CPoint point);
    void LoadFolderListTab(const char* baseKey, const char* currentKey, const char* topKey,
                           const CString& defaultFolder);
    void SaveTabState(bool fromClose);
    void ListFolderEntries(const CString& folder, std::vector<CString>& names) const;
    void LayoutGrid(const RECT& area);
    // The worker told which pictures are wanted: the cells on show first;
    // once they are all held, the other items (rows below first) while the
    // panel is shown and the pictures' memory allows.
    void QueueCellPictures();
    // A scroll by whole rows: the rows still on show move in the back
    // buffer and only the rows that come into view are painted. False when
    // the grid must be drawn whole.
    bool ShiftCells(int shift);
    // The drawn grid to the screen and what follows every drawing.
    void FinishDrawing(bool painted);
    // The path of an item's file and the picture box of the layout.
    CString ItemPath(int item) const;
    SIZE PictureBox() const;
    bool DrawsPicturesAsync() const;
    void EnsureBackBuffer();
    void DeleteBackBuffer();
    void CopyToScreen(const RECT& r);
    void FillGridOnScreen();
    void DrawSplitterLine(int y);
    void RestoreDialogProperties();
    bool ShowsChooserBand() const { return m_nTab >= 0 && m_nTab < SideTabPages; }
    int ClientWidth() const;

    SidePanelSettings m_settings;
    int m_nTab = 0;
    int m_nPress = -1;
    bool m_bRebuild = true;
    bool m_bLoadFromLayout = true;
    int m_nDragHeight = -1;
    int m_nSplitterY = -1;
    SIZE m_templateSize = {0, 0};
    RECT m_splitter = {0, 0, 0, 0};
    CString m_strBaseFolder, m_strCurrentFolder;
    std::vector<CString> m_listTexts, m_listPaths;
    std::vector<CString> m_favouriteFolders;
    CDirTreeCtrl m_folderTree;
    CGalleryTreeCtrl m_galleryTree;
    CToolTipCtrl m_toolTip;
    CSetSideDlg* m_pSetSideDlg = nullptr;

    // The grid.
    CString m_strShownFolder;
    std::vector<CString> m_items;
    std::vector<int> m_marks;
    int m_nSubFolders = 0;
    GalleryGridLayout m_grid;
    int m_nScrollTop = 0;
    int m_nLastTop = 0;
    int m_nDrawState = 0;
    HFONT m_hCaptionFont = NULL;
    int m_nCaptionHeight = 0;
    HDC m_hBackDC = NULL;
    HBITMAP m_hBackBitmap = NULL;
    HGDIOBJ m_hBackOld = NULL;
    GalleryPictureCache m_pictures;
    CellWorker m_worker;
    std::vector<int> m_filledOrder;
    // Each item's caption as shortened for the layout (empty: not yet).
    std::vector<CString> m_captions;
    int m_nPageListBuilds = 0;
    // The pages of the listing whose missing thumbnail was drawn once (1):
    // one that could not be written is not tried again at each tick.
    std::vector<char> m_thumbnailTried;
};

// The one panel of the program, or null.
extern CSideDlg* gpSideDlg;

// Renders a page (1 and up) into its thumbnail file; with restartTimer the
// panel lists the pages again 10 ms after the last such call.
void RefreshPageThumbnail(int page, bool restartTimer);
// Every page's thumbnail rendered again, the current page loaded back.
void RefreshAllPageThumbnails();
// After the pages were rearranged: new page i + 1 shows what old page
// sources[i] showed (0: a page of no old thumbnail, whose thumbnail goes and
// is made when the list shows it); thumbnails of pages up to oldCount past
// the new count go. Only the pages that changed are touched. In two halves:
// the files, touching no window (any thread may run it), giving the paths
// whose pictures changed; then, on the panel's thread, those pictures
// forgotten and the list made again soon.
std::vector<CString> MovePageThumbnailFiles(const std::vector<int>& sources, int oldCount);
void ForgetPageThumbnails(const std::vector<CString>& paths);
