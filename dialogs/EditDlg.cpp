#include "EditDlg.h"

#include "AnsweringWait.h"
#include "DialogOnDestroy.h"
#include "DisplaySelection.h"
#include "DocumentFile.h"
#include "EditDlgIds.h"
#include "ErrorReport.h"
#include "FileHelpers.h"
#include "GlobalState.h"
#include "PageDataManager.h"
#include "PageDrawing.h"
#include "PageFile.h"
#include "PageRearrangement.h"
#include "BoardPictureSave.h"
#include "CanvasImagePage.h"
#include "Roles.h"
#include "SettingsFile.h"
#include "WorkFolders.h"
#include "PathHelpers.h"
#include "resource.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>

static_assert(CEditDlg::IDD == IDD_EDIT_DLG, "the page edit dialog's resource");

namespace {

const char kEditDlgConfirmCaption[] = "確認";
const COLORREF kEditDlgMarkerColour = 0x7F0000;
const COLORREF kEditDlgSelectedBack = 0x800000;

// Pane rectangles kept from the template, in this order.
const int kEditDlgPaneIds[6] = {IDC_EDIT_DATA_STRIP, IDC_EDIT_DATA_SCROLL, IDC_EDIT_CLIP_CAPTION,
                                IDC_EDIT_CLIP_STRIP, IDC_EDIT_CLIP_SCROLL, IDC_EDIT_DATA_CAPTION};
enum
{
    EditPaneDataStrip,
    EditPaneDataScroll,
    EditPaneClipCaption,
    EditPaneClipStrip,
    EditPaneClipScroll,
    EditPaneDataCaption
};

int EditDlgColumns(int size)
{
    return size == CEditDlg::SizeLarge ? 3 : size == CEditDlg::SizeSmall ? 7 : 5;
}
int EditDlgRows(int size)
{
    return size == CEditDlg::SizeLarge ? 1 : size == CEditDlg::SizeSmall ? 3 : 2;
}

bool EditDlgSameFileContent(const char* a, const char* b)
{
    std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
    if (!fa || !fb)
        return false;
    return std::equal(std::istreambuf_iterator<char>(fa), std::istreambuf_iterator<char>(),
                      std::istreambuf_iterator<char>(fb), std::istreambuf_iterator<char>());
}

// Every "VXT*.*" file of from copied into to, which is emptied of page files
// first. A file that could not be copied counts as put back only when the
// target already holds the same bytes (a read-only page that never changed).
bool EditDlgCopyFolderChecked(const CString& from, const CString& to, DWORD* error = nullptr)
{
    DeleteAllPageFilesInFolder(to);
    bool ok = true;
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA(from + "VXT*.*", &fd);
    if (h == INVALID_HANDLE_VALUE)
        return true;
    do
    {
        if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            continue;
        const CString source = from + fd.cFileName, target = to + fd.cFileName;
        if (!CopyFileA(source, target, FALSE))
        {
            const DWORD failed = GetLastError();
            if (!EditDlgSameFileContent(source, target))
            {
                ok = false;
                if (error != nullptr)
                    *error = failed;
            }
        }
    } while (FindNextFileA(h, &fd));
    FindClose(h);
    return ok;
}

// A failed step of the dialog: the log keeps its line with the system's
// error; the user is told once, in plain words (the text names the cause, as
// a page write does), with no line of the log in the box.
void TellEditFailure(const char* where, DWORD osError, CString text)
{
    CString line;
    line.Format("Vextrumエラー %s %s error=%lu", where, static_cast<const char*>(text), static_cast<unsigned long>(osError));
    line.Replace("\n", " ");
    WriteErrorLogLine(line);
    if (osError == ERROR_DISK_FULL || osError == ERROR_HANDLE_DISK_FULL)
        text += "空き容量を増やしてから、もう一度お試しください。";
    Roles::Prompts().ShowNotice(text, "");
}

HCURSOR EditDlgToolCursor(int id)
{
    HCURSOR cursor = ::LoadCursorA(::GetModuleHandleA(NULL), MAKEINTRESOURCEA(id));
    return cursor != NULL ? cursor : ::LoadCursorA(NULL, IDC_ARROW);
}

} // namespace

// ---- page strips ---------------------------------------------------------

PageStripGeometry MakePageStripGeometry(int stripWidth, int stripHeight, int columns, int rows)
{
    PageStripGeometry g;
    g.columns = std::max(1, columns);
    g.rows = std::max(1, rows);
    g.cellWidth = std::max(1, stripWidth / g.columns);
    g.cellHeight = std::max(1, stripHeight / g.rows);
    g.thumbWidth = g.cellWidth * 9 / 10;
    g.thumbHeight = g.thumbWidth * 3 / 4;
    return g;
}

int ScrollPageStrip(UINT code, int thumbPos, int current, int entries, int columns, int cellsPerPage)
{
    int pos = current;
    switch (code)
    {
    case SB_LINELEFT:
        pos = current - 1;
        break;
    case SB_LINERIGHT:
        pos = current + 1;
        break;
    case SB_PAGELEFT:
        pos = current - cellsPerPage;
        break;
    case SB_PAGERIGHT:
        pos = current + cellsPerPage;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        pos = thumbPos;
        break;
    case SB_LEFT:
        pos = 0;
        break;
    case SB_RIGHT:
        pos = entries - columns;
        break;
    default:
        return current;
    }
    if (entries <= cellsPerPage)
        return 0;
    return std::max(0, std::min(pos, entries - 1));
}

HFONT CreatePageStripFont()
{
    LOGFONTA lf = {};
    lf.lfHeight = -12;
    lf.lfCharSet = SHIFTJIS_CHARSET;
    lstrcpynA(lf.lfFaceName, "ＭＳ Ｐゴシック", LF_FACESIZE);
    return ::CreateFontIndirectA(&lf);
}

void DrawPageStripCell(HDC dc, const RECT& cell, const PageStripGeometry& g, const char* bitmapPath,
                       const char* label, bool selected, HFONT font)
{
    const int x = cell.left + g.thumbWidth / 20;
    const int y = cell.top + (g.cellHeight - g.thumbHeight) / 4;
    const int labelBottom = cell.bottom - g.thumbWidth / 20;
    RECT back = {x - 3, y - 3, x + g.thumbWidth + 3, labelBottom + 3};
    HBRUSH brush = ::CreateSolidBrush(selected ? kEditDlgSelectedBack : ::GetSysColor(COLOR_BTNFACE));
    ::FillRect(dc, &back, brush);
    ::DeleteObject(brush);

    HBITMAP picture = NULL;
    if (bitmapPath != nullptr && bitmapPath[0] != '\0' && FileExists(bitmapPath))
        picture = static_cast<HBITMAP>(
            ::LoadImageA(NULL, bitmapPath, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    if (picture != NULL)
    {
        BITMAP bm;
        ::GetObjectA(picture, sizeof(bm), &bm);
        HDC src = ::CreateCompatibleDC(dc);
        HGDIOBJ old = ::SelectObject(src, picture);
        ::SetStretchBltMode(dc, HALFTONE);
        ::StretchBlt(dc, x, y, g.thumbWidth, g.thumbHeight, src, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
        ::SelectObject(src, old);
        ::DeleteDC(src);
        ::DeleteObject(picture);
    }

    RECT text = {x, y + g.thumbHeight, x + g.thumbWidth, labelBottom};
    HGDIOBJ oldFont = font != NULL ? ::SelectObject(dc, font) : NULL;
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, selected ? RGB(255, 255, 255) : RGB(0, 0, 0));
    ::DrawTextA(dc, label, -1, &text, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
    if (oldFont != NULL)
        ::SelectObject(dc, oldFont);
}

// ---- the dialog ------------------------------------------------------------

BEGIN_MESSAGE_MAP(CEditDlg, CDialog)
    ON_WM_DESTROY()
    ON_WM_TIMER()
    ON_WM_DRAWITEM()
    ON_WM_HSCROLL()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_SETCURSOR()
    ON_BN_CLICKED(IDC_EDIT_COPY, OnCopyEntry)
    ON_BN_CLICKED(IDC_EDIT_DELETE, OnDeleteEntry)
    ON_BN_CLICKED(IDC_EDIT_INSERT, OnInsertBlank)
    ON_BN_CLICKED(IDC_EDIT_APPEND, OnAppendFile)
    ON_BN_CLICKED(IDC_EDIT_UNDO, OnUndoEdit)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_EDIT_SIZE_LARGE, IDC_EDIT_SIZE_SMALL, OnDisplaySize)
END_MESSAGE_MAP()

CEditDlg::CEditDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CEditDlg::~CEditDlg() = default;

CString CEditDlg::BackupFolder()
{
    return GetWorkFolderSibling("save");
}

CString CEditDlg::StageFolder()
{
    const CString backup = BackupFolder();
    return backup.IsEmpty() ? backup : backup + "stage\\";
}

CString CEditDlg::SavedPagesFolder()
{
    const CString backup = BackupFolder();
    return backup.IsEmpty() ? backup : backup + "moved\\";
}

bool CEditDlg::IsEdited() const
{
    if (m_bAppended || static_cast<int>(m_pages.size()) != m_nOpenCount)
        return true;
    for (size_t i = 0; i < m_pages.size(); ++i)
        if (m_pages[i] != static_cast<int>(i) + 1)
            return true;
    return false;
}

BOOL CEditDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CPageDataManager* board = gpPageDataManager;
    m_nOpenPage = std::max(1, GetPageNumber());
    m_nOpenCount = std::max(1, GetPageCount());

    DeleteAllPageFilesInFolder(gstrEditFolder);
    // Only a changed page is written: an edit that changes nothing leaves
    // every page file as it was.
    // The dialog works on the page files: a page that could not be written
    // keeps the board, and the dialog does not open (the user was told).
    if (board != nullptr && !board->SaveBeforeLeaving(m_nOpenPage))
    {
        EndDialog(IDCANCEL);
        return TRUE;
    }

    FitToMonitor();
    m_nDispSize = IniGetInt("EditDlg", "DispSize", SizeMiddle);
    if (m_nDispSize < SizeLarge || m_nDispSize > SizeSmall)
        m_nDispSize = SizeMiddle;
    CheckRadioButton(IDC_EDIT_SIZE_LARGE, IDC_EDIT_SIZE_SMALL,
                     m_nDispSize == SizeLarge    ? IDC_EDIT_SIZE_LARGE
                     : m_nDispSize == SizeMiddle ? IDC_EDIT_SIZE_MIDDLE
                                                 : IDC_EDIT_SIZE_SMALL);
    m_hFont = CreatePageStripFont();
    LayoutPanes();

    m_pages.clear();
    for (int p = 1; p <= m_nOpenCount; ++p)
        m_pages.push_back(p);
    m_clip.clear();
    m_pictures.clear();
    m_nSel = std::max(0, std::min(m_nOpenPage - 1, m_nOpenCount - 1));
    m_nDataTop = m_nClipTop = 0;
    KeepVisible(DataStrip, m_nSel);

    // The pages are read where they lie: the backup gets the pages that an
    // apply replaces, or all of them before an appended document takes the
    // work folder. Page file 0 is kept for the close.
    const CString backup = BackupFolder();
    CreateFolderTree(backup);
    DeleteAllPageFilesInFolder(backup);
    RemoveSpreadFolder(StageFolder());
    RemoveSpreadFolder(SavedPagesFolder());
    const CString blankFile = GetPageFilePath(0, PageFilePlain);
    if (FileExists(blankFile))
        CopyFileA(blankFile, backup + GetFileNameOfPath(blankFile), FALSE);

    MakeBlankTemplate();
    SetPageCount(m_nOpenCount);
    SetPageNumber(m_nOpenPage);

    m_nHighest = m_nOpenCount;
    m_bAppended = false;
    // Thumbnails are made when their cells are seen.
    StartThumbnailPass(m_nHighest + 1, true);
    UpdateScrollBars();
    UpdateDataCaption();
    Roles::Board().EnterModalDialogState(m_hWnd);
    return TRUE;
}

void CEditDlg::MakeBlankTemplate()
{
    CPageDataManager* board = gpPageDataManager;
    if (board == nullptr)
        return;
    // Page N + 1 has no file yet: loading it leaves the board empty.
    const int blank = m_nOpenCount + 1;
    board->LoadSelectionPage(blank, "", nullptr, 0, 0, 0);
    const CString path = GetEditPageFilePath(0, PageFilePlain);
    // (The page write told the user its cause.)
    if (!board->SaveSelectionPage(blank, path, 1))
        WriteErrorLogLine(CString("Vextrumエラー CEditDlg::MakeBlankTemplate ") + path);
    RenderPageToImageFile(ghAnnWnd, GetEditPageFilePath(0, PageFileBitmap), blank, m_dataGeo.thumbWidth,
                          m_dataGeo.thumbHeight, 1, 0, 0);
    DeleteFileA(GetEditPageFilePath(blank, PageFilePlain));
    board->LoadSelectionPage(m_nOpenPage, "", nullptr, 0, 0, 0);
}

CString CEditDlg::PageSource(int entry) const
{
    if (entry >= 1 && entry <= m_nOpenCount)
    {
        const CString work = GetPageFilePath(entry, PageFilePlain);
        return m_bWorkTouched ? BackupFolder() + GetFileNameOfPath(work) : work;
    }
    return GetEditPageFilePath(std::max(0, entry), PageFilePlain);
}

int CEditDlg::NextMissingThumbnail() const
{
    for (Strip s : {DataStrip, ClipStrip})
    {
        const PageStripGeometry& g = GeoOf(s);
        const std::vector<int>& list = s == DataStrip ? m_pages : m_clip;
        const int top = s == DataStrip ? m_nDataTop : m_nClipTop;
        const int end = std::min(static_cast<int>(list.size()), top + g.columns * g.rows);
        for (int index = top; index < end; ++index)
        {
            const int entry = list[index];
            if (entry < 0 || (entry < static_cast<int>(m_thumbTried.size()) && m_thumbTried[entry]))
                continue;
            if (!FileExists(GetEditPageFilePath(entry, PageFileBitmap)))
                return entry;
        }
    }
    return -1;
}

void CEditDlg::MakeThumbnail(int entry)
{
    if (entry >= static_cast<int>(m_thumbTried.size()))
        m_thumbTried.resize(entry + 1, false);
    m_thumbTried[entry] = true;
    CPageDataManager* board = gpPageDataManager;
    if (board == nullptr)
        return;
    // The blank template goes in under the page number after every page in use.
    const int page = entry == 0 ? m_nHighest + 1 : entry;
    const CString source = PageSource(entry);
    // A page never written is an empty page: the board stays empty for it.
    board->LoadSelectionPage(page, source, nullptr, 0, 0, 0);
    RenderPageToImageFile(ghAnnWnd, GetEditPageFilePath(entry, PageFileBitmap), page, m_dataGeo.thumbWidth,
                          m_dataGeo.thumbHeight, 1, 0, 0);
    CStringArray names;
    board->m_pImages->GetImageFileNames(page, names);
    for (int i = 0; i < names.GetSize(); ++i)
    {
        const std::pair<CString, int> picture(names[i], entry);
        if (entry > 0 && std::find(m_pictures.begin(), m_pictures.end(), picture) == m_pictures.end())
            m_pictures.push_back(picture);
    }
}

void CEditDlg::FitToMonitor()
{
    RECT tb = {0, 0, 0, 0};
    HWND toolbar = Roles::Toolbar().GetToolbarWindow();
    if (toolbar != NULL && ::IsWindow(toolbar))
        ::GetWindowRect(toolbar, &tb);
    CRect area = GetMonitorAreaInTbPos(tb.left, tb.top, FALSE);
    const int inset = 2 * (::GetSystemMetrics(SM_CXEDGE) + ::GetSystemMetrics(SM_CXBORDER));
    area.DeflateRect(inset, inset);
    int width = area.Width();
    int height = static_cast<int>(std::lround(width * 3.0 / 4.0));
    if (height > area.Height())
    {
        height = area.Height();
        width = static_cast<int>(std::lround(height * 4.0 / 3.0));
    }
    CRect oldClient;
    GetClientRect(&oldClient);
    SetWindowPos(NULL, area.left + (area.Width() - width) / 2, area.top + (area.Height() - height) / 2, width,
                 height, SWP_NOZORDER | SWP_NOACTIVATE);
    CRect newClient;
    GetClientRect(&newClient);
    if (oldClient.Width() <= 0 || oldClient.Height() <= 0)
        return;
    const double rx = static_cast<double>(newClient.Width()) / oldClient.Width();
    const double ry = static_cast<double>(newClient.Height()) / oldClient.Height();
    int moved = 0;
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child != NULL && moved < 200;
         child = ::GetWindow(child, GW_HWNDNEXT), ++moved)
    {
        RECT r;
        ::GetWindowRect(child, &r);
        ::MapWindowPoints(NULL, m_hWnd, reinterpret_cast<POINT*>(&r), 2);
        const int left = static_cast<int>(std::lround(r.left * rx));
        const int top = static_cast<int>(std::lround(r.top * ry));
        const int right = static_cast<int>(std::lround(r.right * rx));
        const int bottom = static_cast<int>(std::lround(r.bottom * ry));
        ::MoveWindow(child, left, top, right - left, bottom - top, FALSE);
    }
    for (int i = 0; i < 6; ++i)
    {
        HWND pane = ::GetDlgItem(m_hWnd, kEditDlgPaneIds[i]);
        RECT r = {0, 0, 0, 0};
        if (pane != NULL)
        {
            ::GetWindowRect(pane, &r);
            ::MapWindowPoints(NULL, m_hWnd, reinterpret_cast<POINT*>(&r), 2);
        }
        m_baseRect[i] = r;
    }
}

void CEditDlg::LayoutPanes()
{
    const int dataHeight = m_baseRect[EditPaneDataStrip].Height();
    const int grow = m_nDispSize == SizeLarge ? 0 : m_nDispSize == SizeMiddle ? dataHeight / 3 : dataHeight / 2;
    CRect rects[5] = {m_baseRect[EditPaneDataStrip], m_baseRect[EditPaneDataScroll], m_baseRect[EditPaneClipCaption],
                      m_baseRect[EditPaneClipStrip], m_baseRect[EditPaneClipScroll]};
    rects[EditPaneDataStrip].bottom += grow;
    ::OffsetRect(&rects[EditPaneDataScroll], 0, grow);
    ::OffsetRect(&rects[EditPaneClipCaption], 0, grow);
    rects[EditPaneClipStrip].top += grow;
    for (int i = 0; i < 5; ++i)
        if (HWND pane = ::GetDlgItem(m_hWnd, kEditDlgPaneIds[i]))
            ::MoveWindow(pane, rects[i].left, rects[i].top, rects[i].Width(), rects[i].Height(), TRUE);

    const int columns = EditDlgColumns(m_nDispSize);
    m_dataGeo = MakePageStripGeometry(rects[EditPaneDataStrip].Width(), rects[EditPaneDataStrip].Height(), columns,
                                      EditDlgRows(m_nDispSize));
    m_clipGeo = MakePageStripGeometry(rects[EditPaneClipStrip].Width(), rects[EditPaneClipStrip].Height(), columns, 1);

    // One off-screen bitmap per strip, of the strip's size.
    HDC screen = ::GetDC(m_hWnd);
    for (int s = 0; s < 2; ++s)
    {
        if (m_memDC[s] != NULL)
        {
            ::SelectObject(m_memDC[s], m_oldBitmap[s]);
            ::DeleteObject(m_memBitmap[s]);
            ::DeleteDC(m_memDC[s]);
        }
        const CRect& r = rects[s == 0 ? EditPaneDataStrip : EditPaneClipStrip];
        m_memDC[s] = ::CreateCompatibleDC(screen);
        m_memBitmap[s] = ::CreateCompatibleBitmap(screen, std::max(1, r.Width()), std::max(1, r.Height()));
        m_oldBitmap[s] = ::SelectObject(m_memDC[s], m_memBitmap[s]);
    }
    ::ReleaseDC(m_hWnd, screen);
    InvalidateRect(NULL, TRUE);
}

void CEditDlg::StartThumbnailPass(int firstEdit, bool thumbnailsOnly)
{
    m_bReady = false;
    m_nNextWork = 0;
    m_nNextEdit = firstEdit;
    m_bThumbnailsOnly = thumbnailsOnly;
    m_bProgressShown = false;
    SetTimer(TimerThumbnails, 50, NULL);
}

void CEditDlg::OnTimer(UINT_PTR id)
{
    if (id == TimerVisibleThumbnails)
    {
        KillTimer(TimerVisibleThumbnails);
        if (!m_bReady)
            return;
        const int entry = NextMissingThumbnail();
        if (entry < 0)
            return;
        MakeThumbnail(entry);
        // The board shows the current page again once the cells are filled.
        if (NextMissingThumbnail() < 0 && gpPageDataManager != nullptr)
            gpPageDataManager->LoadSelectionPage(m_nOpenPage, PageSource(m_nOpenPage), nullptr, 0, 0, 0);
        RedrawStrips();
        return;
    }
    if (id != TimerThumbnails)
    {
        CDialog::OnTimer(id);
        return;
    }
    KillTimer(TimerThumbnails);
    ThumbnailStep();
}

void CEditDlg::ThumbnailStep()
{
    CPageDataManager* board = gpPageDataManager;
    IPrompts& prompts = Roles::Prompts();
    if (m_nNextWork == 0 && !m_bProgressShown && m_nHighest > 4 && m_nNextEdit <= m_nHighest)
    {
        prompts.ShowProgress(0, 0, 1, "ページ編集の準備中です。");
        m_bProgressShown = true;
    }
    if (board != nullptr && m_nNextEdit <= m_nHighest)
    {
        const int k = ++m_nNextWork;
        const int e = m_nNextEdit++;
        board->LoadSelectionPage(k, "", nullptr, 0, 0, 0);
        if (!m_bThumbnailsOnly)
        {
            // Pages of another document: their pictures get names of their
            // own in the edit folder, and the page goes there as page e.
            CStringArray oldNames, newNames;
            board->m_pImages->CopyImageFiles(k, oldNames, newNames);
            const CString target = GetEditPageFilePath(e, PageFilePlain);
            // (The page write told the user its cause.)
            if (!board->SaveSelectionPage(k, target, 1))
                WriteErrorLogLine(CString("Vextrumエラー CEditDlg::ThumbnailStep ") + target);
        }
        RenderPageToImageFile(ghAnnWnd, GetEditPageFilePath(e, PageFileBitmap), k, m_dataGeo.thumbWidth,
                              m_dataGeo.thumbHeight, 1, 0, 0);
        if (e >= static_cast<int>(m_thumbTried.size()))
            m_thumbTried.resize(e + 1, false);
        m_thumbTried[e] = true;
        CStringArray names;
        board->m_pImages->GetImageFileNames(k, names);
        for (int i = 0; i < names.GetSize(); ++i)
        {
            const std::pair<CString, int> entry(names[i], e);
            if (std::find(m_pictures.begin(), m_pictures.end(), entry) == m_pictures.end())
                m_pictures.push_back(entry);
        }
        SetTimer(TimerThumbnails, 10, NULL);
        return;
    }

    if (m_bProgressShown)
        prompts.CloseProgress();
    m_bProgressShown = false;
    // An appended document changed the page values while it loaded.
    SetPageNumber(m_nOpenPage);
    SetPageCount(m_nOpenCount);
    // The board shows the current page again, from its copy: after an
    // appended document the work folder holds that document's pages.
    if (board != nullptr)
        board->LoadSelectionPage(m_nOpenPage, PageSource(m_nOpenPage), nullptr, 0, 0, 0);
    m_bThumbnailsOnly = false;
    m_bReady = true;
    UpdateScrollBars();
    UpdateDataCaption();
    RedrawStrips();
    SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// ---- selection, scrolling and drawing ---------------------------------------

void CEditDlg::Select(Strip strip, int index)
{
    m_nSel = strip == ClipStrip ? ClipSelectionBase + index : index;
}

void CEditDlg::KeepVisible(Strip strip, int index)
{
    const PageStripGeometry& g = GeoOf(strip);
    const int cells = g.columns * g.rows;
    int& top = TopOf(strip);
    if (index < top)
        top = index;
    else if (index >= top + cells)
        top = index - cells + 1;
    ClampTop(strip);
}

void CEditDlg::ClampTop(Strip strip)
{
    const PageStripGeometry& g = GeoOf(strip);
    const int entries = static_cast<int>(ListOf(strip).size());
    int& top = TopOf(strip);
    if (entries <= g.columns * g.rows)
        top = 0;
    else
        top = std::max(0, std::min(top, entries - 1));
}

CRect CEditDlg::StripRect(Strip strip) const
{
    RECT r = {0, 0, 0, 0};
    HWND pane = ::GetDlgItem(m_hWnd, strip == DataStrip ? IDC_EDIT_DATA_STRIP : IDC_EDIT_CLIP_STRIP);
    if (pane != NULL)
    {
        ::GetWindowRect(pane, &r);
        ::MapWindowPoints(NULL, m_hWnd, reinterpret_cast<POINT*>(&r), 2);
    }
    return r;
}

CEditDlg::Strip CEditDlg::StripAt(CPoint point, CRect* rect) const
{
    for (Strip s : {DataStrip, ClipStrip})
    {
        const CRect r = StripRect(s);
        if (::PtInRect(&r, point))
        {
            if (rect != nullptr)
                *rect = r;
            return s;
        }
    }
    return NoStrip;
}

int CEditDlg::HitEntry(Strip strip, CPoint point) const
{
    if (strip == NoStrip)
        return -1;
    const CRect r = StripRect(strip);
    const PageStripGeometry& g = GeoOf(strip);
    const int col = (point.x - r.left) / g.cellWidth;
    const int row = (point.y - r.top) / g.cellHeight;
    if (point.x < r.left || point.y < r.top || col >= g.columns || row >= g.rows)
        return -1;
    const int index = (strip == DataStrip ? m_nDataTop : m_nClipTop) + row * g.columns + col;
    const int entries = static_cast<int>((strip == DataStrip ? m_pages : m_clip).size());
    return index < entries ? index : -1;
}

int CEditDlg::GapAt(Strip strip, CPoint point) const
{
    if (strip == NoStrip)
        return -1;
    const CRect r = StripRect(strip);
    const PageStripGeometry& g = GeoOf(strip);
    const int x = point.x - r.left, y = point.y - r.top;
    const int col = std::max(0, std::min(x / g.cellWidth, g.columns - 1));
    const int row = std::max(0, std::min(y / g.cellHeight, g.rows - 1));
    const int index = (strip == DataStrip ? m_nDataTop : m_nClipTop) + row * g.columns + col;
    const int entries = static_cast<int>((strip == DataStrip ? m_pages : m_clip).size());
    if (index >= entries)
        return (strip == DataStrip && m_dragFrom == DataStrip) ? -1 : entries;
    const int gap = (x - col * g.cellWidth) >= g.cellWidth / 2 ? index + 1 : index;
    return std::min(gap, entries);
}

void CEditDlg::DrawInsertMarker(Strip strip, int gap)
{
    if (strip == NoStrip || gap < 0)
        return;
    const PageStripGeometry& g = GeoOf(strip);
    const int cell = gap - (strip == DataStrip ? m_nDataTop : m_nClipTop);
    if (cell < 0 || cell > g.columns * g.rows)
        return;
    // The end of a full row marks the right edge of its last cell.
    const int col = cell == g.columns * g.rows ? g.columns : cell % g.columns;
    const int row = cell == g.columns * g.rows ? g.rows - 1 : cell / g.columns;
    HWND pane = ::GetDlgItem(m_hWnd, strip == DataStrip ? IDC_EDIT_DATA_STRIP : IDC_EDIT_CLIP_STRIP);
    HDC dc = ::GetDC(pane);
    const int oldRop = ::SetROP2(dc, R2_NOTXORPEN);
    HPEN pen = ::CreatePen(PS_SOLID, 4, kEditDlgMarkerColour);
    HGDIOBJ oldPen = ::SelectObject(dc, pen);
    const int x = col * g.cellWidth + 2;
    const int top = row * g.cellHeight + g.cellHeight / 20;
    ::MoveToEx(dc, x, top, NULL);
    ::LineTo(dc, x, top + g.cellHeight * 9 / 10);
    ::SelectObject(dc, oldPen);
    ::DeleteObject(pen);
    ::SetROP2(dc, oldRop);
    ::ReleaseDC(pane, dc);
}

void CEditDlg::DrawStrip(Strip strip)
{
    HDC dc = m_memDC[strip == DataStrip ? 0 : 1];
    if (dc == NULL)
        return;
    const CRect r = StripRect(strip);
    RECT all = {0, 0, r.Width(), r.Height()};
    ::FillRect(dc, &all, ::GetSysColorBrush(COLOR_BTNFACE));
    const PageStripGeometry& g = GeoOf(strip);
    const std::vector<int>& list = strip == DataStrip ? m_pages : m_clip;
    const int top = strip == DataStrip ? m_nDataTop : m_nClipTop;
    for (int j = 0; j < g.columns * g.rows; ++j)
    {
        const int index = top + j;
        if (index >= static_cast<int>(list.size()))
            break;
        RECT cell = {(j % g.columns) * g.cellWidth, (j / g.columns) * g.cellHeight, 0, 0};
        cell.right = cell.left + g.cellWidth;
        cell.bottom = cell.top + g.cellHeight;
        CString label;
        label.Format(strip == DataStrip ? "Page.%d" : "%d", index + 1);
        const bool selected = SelectedStrip() == strip && SelectedIndex() == index;
        DrawPageStripCell(dc, cell, g, GetEditPageFilePath(list[index], PageFileBitmap), label, selected, m_hFont);
    }
}

void CEditDlg::RedrawStrips()
{
    if (!m_bReady)
        return;
    DrawStrip(DataStrip);
    DrawStrip(ClipStrip);
    if (NextMissingThumbnail() >= 0)
        SetTimer(TimerVisibleThumbnails, 10, NULL);
    ::InvalidateRect(::GetDlgItem(m_hWnd, IDC_EDIT_DATA_STRIP), NULL, FALSE);
    ::InvalidateRect(::GetDlgItem(m_hWnd, IDC_EDIT_CLIP_STRIP), NULL, FALSE);
    UpdateDataCaption();
}

void CEditDlg::UpdateScrollBars()
{
    for (Strip s : {DataStrip, ClipStrip})
    {
        const PageStripGeometry& g = GeoOf(s);
        const int entries = static_cast<int>(ListOf(s).size());
        SCROLLINFO si = {};
        si.cbSize = sizeof(si);
        si.fMask = SIF_RANGE | SIF_POS | SIF_DISABLENOSCROLL;
        si.nMin = 0;
        si.nMax = std::max(0, entries - g.columns);
        si.nPos = TopOf(s);
        ::SetScrollInfo(::GetDlgItem(m_hWnd, s == DataStrip ? IDC_EDIT_DATA_SCROLL : IDC_EDIT_CLIP_SCROLL), SB_CTL, &si,
                        TRUE);
    }
}

void CEditDlg::UpdateDataCaption()
{
    const int position = SelectedStrip() == DataStrip ? SelectedIndex() + 1 : m_nDataTop + 1;
    CString caption;
    caption.Format("データ (%d/%d)", position, static_cast<int>(m_pages.size()));
    SetDlgItemText(IDC_EDIT_DATA_CAPTION, caption);
}

void CEditDlg::OnDrawItem(int id, LPDRAWITEMSTRUCT item)
{
    if (id != IDC_EDIT_DATA_STRIP && id != IDC_EDIT_CLIP_STRIP)
    {
        CDialog::OnDrawItem(id, item);
        return;
    }
    const RECT& r = item->rcItem;
    HDC source = m_memDC[id == IDC_EDIT_DATA_STRIP ? 0 : 1];
    if (m_bReady && source != NULL)
        ::BitBlt(item->hDC, r.left, r.top, r.right - r.left, r.bottom - r.top, source, 0, 0, SRCCOPY);
    else
        ::FillRect(item->hDC, &r, ::GetSysColorBrush(COLOR_BTNFACE));
}

void CEditDlg::OnHScroll(UINT code, UINT pos, CScrollBar* bar)
{
    // The map hands the control's own window object on under this type.
    CWnd* control = reinterpret_cast<CWnd*>(bar);
    HWND hBar = control != nullptr ? control->GetSafeHwnd() : NULL;
    Strip s = hBar == ::GetDlgItem(m_hWnd, IDC_EDIT_DATA_SCROLL)   ? DataStrip
              : hBar == ::GetDlgItem(m_hWnd, IDC_EDIT_CLIP_SCROLL) ? ClipStrip
                                                                   : NoStrip;
    if (s == NoStrip || !m_bReady)
        return;
    const PageStripGeometry& g = GeoOf(s);
    TopOf(s) = ScrollPageStrip(code, static_cast<int>(pos), TopOf(s), static_cast<int>(ListOf(s).size()), g.columns,
                               g.columns * g.rows);
    UpdateScrollBars();
    RedrawStrips();
}

// ---- mouse -------------------------------------------------------------------

void CEditDlg::OnLButtonDown(UINT flags, CPoint point)
{
    (void)flags;
    if (!m_bReady)
        return;
    const Strip s = StripAt(point, nullptr);
    const int index = HitEntry(s, point);
    if (index < 0)
        return;
    Select(s, index);
    RedrawStrips();
    m_dragFrom = s;
    m_nDragIndex = index;
    m_markStrip = NoStrip;
    m_nMarkGap = -1;
    SetCapture();
    ::SetCursor(EditDlgToolCursor(IDC_TOOL_DRAG));
}

void CEditDlg::OnMouseMove(UINT flags, CPoint point)
{
    (void)flags;
    if (m_dragFrom == NoStrip)
        return;
    const Strip target = StripAt(point, nullptr);
    const int gap = GapAt(target, point);
    if (target != m_markStrip || gap != m_nMarkGap)
    {
        DrawInsertMarker(m_markStrip, m_nMarkGap);
        m_markStrip = gap >= 0 ? target : NoStrip;
        m_nMarkGap = gap;
        DrawInsertMarker(m_markStrip, m_nMarkGap);
    }
    ::SetCursor(EditDlgToolCursor(IDC_TOOL_DRAG));
}

void CEditDlg::OnLButtonUp(UINT flags, CPoint point)
{
    (void)flags;
    if (m_dragFrom == NoStrip)
        return;
    DrawInsertMarker(m_markStrip, m_nMarkGap);
    m_markStrip = NoStrip;
    m_nMarkGap = -1;
    const Strip target = StripAt(point, nullptr);
    const int gap = GapAt(target, point);
    if (gap >= 0)
        DropEntry(target, gap);
    m_dragFrom = NoStrip;
    m_nDragIndex = -1;
    ::ReleaseCapture();
    UpdateScrollBars();
    RedrawStrips();
}

BOOL CEditDlg::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message)
{
    if (m_bApplying)
    {
        ::SetCursor(::LoadCursorA(NULL, IDC_WAIT));
        return TRUE;
    }
    if (m_dragFrom != NoStrip)
    {
        ::SetCursor(EditDlgToolCursor(IDC_TOOL_DRAG));
        return TRUE;
    }
    if (hitTest == HTCLIENT && m_bReady)
    {
        POINT pt;
        ::GetCursorPos(&pt);
        ::ScreenToClient(m_hWnd, &pt);
        const CPoint point(pt.x, pt.y);
        if (HitEntry(StripAt(point, nullptr), point) >= 0)
        {
            ::SetCursor(EditDlgToolCursor(IDC_TOOL_HAND));
            return TRUE;
        }
    }
    return CDialog::OnSetCursor(wnd, hitTest, message);
}

void CEditDlg::DropEntry(Strip target, int gap)
{
    const Strip from = m_dragFrom;
    const int source = m_nDragIndex;
    std::vector<int>& src = ListOf(from);
    std::vector<int>& dst = ListOf(target);
    if (source < 0 || source >= static_cast<int>(src.size()))
        return;
    int at = gap;
    if (from == target)
    {
        // Its own gap or the one just after it: nothing moves.
        if (gap == source || gap == source + 1)
            return;
        const int value = src[source];
        src.erase(src.begin() + source);
        at = gap > source ? gap - 1 : gap;
        dst.insert(dst.begin() + at, value);
    }
    else
    {
        const int value = src[source];
        src.erase(src.begin() + source);
        at = std::min(gap, static_cast<int>(dst.size()));
        dst.insert(dst.begin() + at, value);
        if (m_pages.empty())
            m_pages.push_back(0);
    }
    Select(target, at);
    ClampTop(from);
    KeepVisible(target, at);
}

// ---- commands ----------------------------------------------------------------

bool CEditDlg::SelectedEntry(Strip& strip, int& index)
{
    if (!m_bReady)
        return false;
    strip = SelectedStrip();
    index = SelectedIndex();
    return index >= 0 && index < static_cast<int>(ListOf(strip).size());
}

void CEditDlg::SelectAndShow(Strip strip, int index)
{
    Select(strip, index);
    KeepVisible(strip, index);
    UpdateScrollBars();
    RedrawStrips();
}

void CEditDlg::OnCopyEntry()
{
    Strip s = NoStrip;
    int i = -1;
    if (!SelectedEntry(s, i))
        return;
    std::vector<int>& list = ListOf(s);
    list.insert(list.begin() + i, list[i]);
    SelectAndShow(s, i + 1);
}

void CEditDlg::OnDeleteEntry()
{
    Strip s = NoStrip;
    int i = -1;
    if (!SelectedEntry(s, i))
        return;
    std::vector<int>& list = ListOf(s);
    if (Roles::Prompts().AskQuestion("削除してよろしいですか？", kEditDlgConfirmCaption, false) != IDOK)
        return;
    list.erase(list.begin() + i);
    if (m_pages.empty())
        m_pages.push_back(0);
    if (s == ClipStrip && m_clip.empty())
        Select(DataStrip, std::min(m_nDataTop, static_cast<int>(m_pages.size()) - 1));
    else
        Select(s, std::min(i, static_cast<int>(list.size()) - 1));
    ClampTop(s);
    UpdateScrollBars();
    RedrawStrips();
}

void CEditDlg::OnInsertBlank()
{
    if (!m_bReady)
        return;
    const Strip s = SelectedStrip();
    std::vector<int>& list = ListOf(s);
    const int i = std::max(0, std::min(SelectedIndex(), static_cast<int>(list.size())));
    list.insert(list.begin() + i, 0);
    SelectAndShow(s, i);
}

void CEditDlg::OnAppendFile()
{
    if (!m_bReady)
        return;
    CString path;
    if (!Roles::Prompts().FileDialog(true, "vtm", "", "Vextrumファイル(*.vtm)|*.vtm|All Files (*.*)|*.*|",
                                     "ファイルを開く", &path))
        return;
    // The loaded document takes the work folder: every page goes to the
    // backup first, and nothing is loaded when that fails. On a long board
    // that takes a while: the dialog keeps answering meanwhile.
    bool backedUp = true;
    DWORD error = 0;
    RunAnswering([&] {
        if (!m_bWorkTouched)
            backedUp = EditDlgCopyFolderChecked(gstrWorkFolder, BackupFolder(), &error);
        if (backedUp)
            for (int kind : {PageFileCompressed, PageFilePlain, PageFileInfo, PageFileBitmap})
                DeletePageFilesInFolder(gstrWorkFolder, kind);
    });
    if (!backedUp)
    {
        CString text;
        text.Format("ページを %s に控えられませんでした。%s\nファイルは追加されていません。",
                    static_cast<const char*>(BackupFolder()), static_cast<const char*>(DescribeWriteFailure(error)));
        TellEditFailure("CEditDlg::OnAppendFile", error, text);
        return;
    }
    m_bWorkTouched = true;
    gbRenameConvertedPictures = 1;
    const bool loaded = AnnFileLoad2(path);
    gbRenameConvertedPictures = 0;
    if (!loaded)
    {
        // The work folder holds the document's pages again.
        if (!EditDlgCopyFolderChecked(BackupFolder(), gstrWorkFolder))
            m_bBackupDisposable = false;
        SetPageNumber(m_nOpenPage);
        SetPageCount(m_nOpenCount);
        return;
    }
    const int added = GetPageCount();
    const int first = m_nHighest + 1;
    for (int j = 0; j < added; ++j)
        m_pages.push_back(first + j);
    m_nHighest += added;
    m_bAppended = true;
    StartThumbnailPass(first, false);
}

void CEditDlg::OnUndoEdit()
{
    if (!m_bReady)
        return;
    if (Roles::Prompts().AskQuestion("元の状態に戻してよろしいですか？", kEditDlgConfirmCaption, false) != IDOK)
        return;
    m_pages.clear();
    for (int p = 1; p <= m_nOpenCount; ++p)
        m_pages.push_back(p);
    m_clip.clear();
    m_nDataTop = m_nClipTop = 0;
    m_nSel = 0;
    UpdateScrollBars();
    RedrawStrips();
}

void CEditDlg::OnDisplaySize(UINT id)
{
    const int size = id == IDC_EDIT_SIZE_LARGE ? SizeLarge : id == IDC_EDIT_SIZE_SMALL ? SizeSmall : SizeMiddle;
    if (!m_bReady || size == m_nDispSize)
    {
        CheckRadioButton(IDC_EDIT_SIZE_LARGE, IDC_EDIT_SIZE_SMALL,
                         m_nDispSize == SizeLarge    ? IDC_EDIT_SIZE_LARGE
                         : m_nDispSize == SizeMiddle ? IDC_EDIT_SIZE_MIDDLE
                                                     : IDC_EDIT_SIZE_SMALL);
        return;
    }
    m_nDispSize = size;
    LayoutPanes();
    // The thumbnails of the old size go; the cells seen get new ones.
    DeletePageFilesInFolder(gstrEditFolder, PageFileBitmap);
    m_thumbTried.clear();
    m_nDataTop = m_nClipTop = 0;
    KeepVisible(SelectedStrip(), SelectedIndex());
    UpdateScrollBars();
    RedrawStrips();
}

// ---- closing -------------------------------------------------------------------

void CEditDlg::RunAnswering(const std::function<void()>& work)
{
    if (m_hWnd == NULL)
    {
        RunWhileAnswering(NULL, work);
        return;
    }
    m_bApplying = true;
    // Nothing of the dialog runs meanwhile.
    const bool wasReady = m_bReady;
    m_bReady = false;
    try
    {
        RunWhileAnswering(m_hWnd, work);
    }
    catch (...)
    {
        m_bApplying = false;
        m_bReady = wasReady;
        throw;
    }
    m_bApplying = false;
    m_bReady = wasReady;
}

bool CEditDlg::ApplyPageEdit(int jumpPage, const char* confirmation)
{
    if (Roles::Prompts().AskQuestion(confirmation, kEditDlgConfirmCaption, false) != IDOK)
        return false;
    CPageDataManager* board = gpPageDataManager;
    const int count = static_cast<int>(m_pages.size());
    // Only the pages whose content changes are written; all of them once an
    // appended document took the work folder.
    const bool whole = m_bWorkTouched;
    std::vector<int> changed;
    for (int i = 0; i < count; ++i)
        if (whole || m_pages[i] != i + 1)
            changed.push_back(i + 1);
    CString failed;
    // The system's answer to the step that failed (0: a page that could not
    // be read), for the user's message.
    DWORD failedError = 0;
    bool restored = true;
    // The gallery's thumbnails follow their pages: new page i + 1 shows old
    // page sources[i], a page from another document none yet.
    std::vector<int> sources(m_pages);
    for (int& source : sources)
        if (source > m_nOpenCount)
            source = 0;
    std::vector<CString> movedThumbnails;
    // The pages change from here: a stop in between is restored at the next
    // start.
    SetSomeActionFlag();
    // The files are written on a worker thread while this one keeps
    // answering; the work touches no window.
    RunAnswering([&] {
        std::vector<CString> newPictures;
        // 1. Pictures of pages from another document are not in the work
        // folder yet.
        const std::set<int> kept(m_pages.begin(), m_pages.end());
        for (const auto& picture : m_pictures)
        {
            if (kept.count(picture.second) == 0)
                continue;
            const CString target = GetWorkTempFile(picture.first);
            if (FileExists(target))
                continue;
            if (!CopyFileA(GetEditFolderFile(picture.first), target, FALSE))
            {
                failedError = GetLastError();
                failed = target;
                break;
            }
            newPictures.push_back(target);
        }

        // 2. The pages whose content changes are written whole under their
        // new numbers beside the old files, then take their places in one
        // recorded step (a stop leaves the pages before or after the OK);
        // the later pages of the old set, and the compact copies and
        // thumbnails of the changed pages, go.
        if (failed.IsEmpty())
        {
            PageRearrangement plan;
            plan.blank = GetEditPageFilePath(0, PageFilePlain);
            plan.oldCount = std::max(m_nOpenCount, m_nHighest);
            for (int page : changed)
            {
                plan.sources.resize(static_cast<size_t>(page), CString());
                const CString source = PageSource(m_pages[page - 1]);
                // A page never written is an empty page: the blank template stands in.
                plan.sources[page - 1] = source.IsEmpty() ? plan.blank : source;
            }
            plan.sources.resize(static_cast<size_t>(count), CString());
            RearrangePageFiles(plan, failed, &failedError);
        }
        if (!failed.IsEmpty())
        {
            if (whole)
                restored = EditDlgCopyFolderChecked(BackupFolder(), gstrWorkFolder);
            for (const CString& picture : newPictures)
                DeleteFileA(picture);
            return;
        }

        // 3. Pictures of appended pages that were dropped go; the document's
        // own pictures stay, as a page that is kept may show them too.
        std::set<CString> pictureInUse;
        for (const auto& picture : m_pictures)
            if (kept.count(picture.second) != 0)
                pictureInUse.insert(CString(picture.first).MakeLower());
        for (const auto& picture : m_pictures)
            if (picture.second > m_nOpenCount && kept.count(picture.second) == 0 &&
                pictureInUse.count(CString(picture.first).MakeLower()) == 0)
                DeleteFileA(GetWorkTempFile(picture.first));

        // 4. The thumbnail files follow their pages.
        movedThumbnails = Roles::Controller().MovePageThumbnailFiles(sources, std::max(m_nOpenCount, count));
    });
    if (!failed.IsEmpty())
    {
        CString text;
        text.Format("ページファイル（%s）を書き込めませんでした。", static_cast<const char*>(failed));
        text += DescribeWriteFailure(failedError);
        if (restored)
            text += "\nページは編集前のままです。";
        else
        {
            m_bBackupDisposable = false;
            CString kept;
            kept.Format("\n編集前のページは %s に残っています。", static_cast<const char*>(BackupFolder()));
            text += kept;
        }
        TellEditFailure("CEditDlg::ApplyPageEdit", failedError, text);
        if (board != nullptr)
            board->LoadSelectionPage(std::max(1, std::min(GetPageNumber(), GetPageCount())), "", nullptr, 0, 0, 0);
        return false;
    }

    // 5. The gallery forgets the pictures of the moved thumbnails; the jump
    // page is shown.
    SetPageCount(count);
    Roles::Controller().ForgetPageThumbnails(movedThumbnails);
    const int jump = std::max(1, std::min(jumpPage, count));
    SetPageNumber(jump);
    if (board != nullptr)
        board->LoadSelectionPage(jump, "", nullptr, 0, 0, 0);
    Roles::Board().RedrawBoard(0);
    Roles::Toolbar().UpdatePageNumber();
    SetSomeActionFlag();
    return true;
}

bool CEditDlg::CopyBackupToWork(bool answering)
{
    bool copied = false;
    DWORD error = 0;
    const auto copy = [&] { copied = EditDlgCopyFolderChecked(BackupFolder(), gstrWorkFolder, &error); };
    if (answering)
        RunAnswering(copy);
    else
        copy();
    if (copied)
        return true;
    m_bBackupDisposable = false;
    CString text;
    text.Format("ページを編集前の状態に戻せませんでした。%s\n編集前のページは %s に残っています。",
                static_cast<const char*>(DescribeWriteFailure(error)), static_cast<const char*>(BackupFolder()));
    TellEditFailure("CEditDlg::CopyBackupToWork", error, text);
    return false;
}

void CEditDlg::RestoreBlankPageFile()
{
    // Page file 0 of the work folder is as it was before the dialog.
    const CString saved = BackupFolder() + GetFileNameOfPath(GetPageFilePath(0, PageFilePlain));
    const CString work = GetPageFilePath(0, PageFilePlain);
    if (FileExists(saved))
        CopyFileA(saved, work, FALSE);
    else
        DeleteFileA(work);
}

void CEditDlg::RefreshAfterEdit()
{
    // Only the page shown may differ from its thumbnail: the others kept
    // their pages, or were moved with them.
    Roles::Controller().RefreshPageThumbnail(GetPageNumber(), 0);
    Roles::Board().RedrawBoard(0);
    Roles::Toolbar().UpdatePageNumber();
}

void CEditDlg::OnOK()
{
    if (!m_bReady || m_bApplying)
        return;
    // A selection in the parking strip shows page 1: page 0 is the blank
    // template, and what was drawn there would be lost.
    const int selected = SelectedStrip() == DataStrip ? SelectedIndex() + 1 : 1;
    if (!IsEdited())
    {
        CloseRestoring(selected);
        return;
    }
    if (!ApplyPageEdit(
            1, "データの内容を登録し、終了してよろしいですか？\n（クリップボードにあるデータは削除されます。）"))
        return;
    RestoreBlankPageFile();
    const int page = std::max(1, std::min(selected, GetPageCount()));
    SetPageNumber(page);
    if (CPageDataManager* board = gpPageDataManager)
    {
        board->LoadSelectionPage(page, "", nullptr, 0, 0, 0);
        board->SetPageChanged(page, 1);
    }
    RefreshAfterEdit();
    m_bClosed = true;
    DisposeBackup();
    EndDialog(IDOK);
}

void CEditDlg::OnCancel()
{
    if (m_bApplying)
        return;
    RestoreBlankPageFile();
    if (IsEdited() &&
        Roles::Prompts().AskQuestion("ページ編集を終了してもよろしいですか？", kEditDlgConfirmCaption, false) != IDOK)
        return;
    KillTimer(TimerThumbnails);
    KillTimer(TimerVisibleThumbnails);
    CloseRestoring(m_nOpenPage);
}

void CEditDlg::CloseRestoring(int pageToShow)
{
    RestoreBlankPageFile();
    // Only an appended document changed the work folder.
    if (m_bWorkTouched)
        CopyBackupToWork(true);
    SetPageCount(m_nOpenCount);
    const int page = std::max(1, std::min(pageToShow, m_nOpenCount));
    SetPageNumber(page);
    if (CPageDataManager* board = gpPageDataManager)
        board->LoadSelectionPage(page, "", nullptr, 0, 0, 0);
    RefreshAfterEdit();
    m_bClosed = true;
    DisposeBackup();
    EndDialog(IDCANCEL);
}

void CEditDlg::DisposeBackup()
{
    // After an append the backup holds every page: it goes while the dialog
    // still answers.
    if (m_bBackupDisposable)
        RunAnswering(DeleteBackupFiles);
}

void CEditDlg::DeleteBackupFiles()
{
    DeleteAllPageFilesInFolder(BackupFolder());
    RemoveSpreadFolder(StageFolder());
    RemoveSpreadFolder(SavedPagesFolder());
}

void CEditDlg::OnDestroy()
{
    KillTimer(TimerThumbnails);
    KillTimer(TimerVisibleThumbnails);
    if (m_bProgressShown)
        Roles::Prompts().CloseProgress();
    // Gone without OK or Cancel (the program ends): the document's pages
    // come back if the thumbnails changed the work folder.
    if (!m_bClosed && m_bWorkTouched)
    {
        RestoreBlankPageFile();
        CopyBackupToWork(false);
    }
    DeleteAllPageFilesInFolder(gstrEditFolder);
    // A close disposed of the backup already.
    if (!m_bClosed && m_bBackupDisposable)
        DeleteBackupFiles();
    for (int s = 0; s < 2; ++s)
    {
        if (m_memDC[s] == NULL)
            continue;
        ::SelectObject(m_memDC[s], m_oldBitmap[s]);
        ::DeleteObject(m_memBitmap[s]);
        ::DeleteDC(m_memDC[s]);
        m_memDC[s] = NULL;
    }
    if (m_hFont != NULL)
        ::DeleteObject(m_hFont);
    m_hFont = NULL;
    IniWriteInt("EditDlg", "DispSize", m_nDispSize);
    DialogOnDestroy(this);
}
