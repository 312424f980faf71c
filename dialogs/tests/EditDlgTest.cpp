// The page edit dialog and the page jump strip over page files the model
// wrote: the dialogs run modeless on the test's thread from the program's
// resources, driven by the mouse messages and clicks a user would give.
#include "AppGlobals.h"
#include "BoardPictureSave.h"
#include "BoardStateGuard.h"
#include "BoardValues.h"
#include "DocumentFile.h"
#include "ErrorReport.h"
#include "EditDlg.h"
#include "EditDlgIds.h"
#include "FileHelpers.h"
#include "GlobalState.h"
#include "ImagingLibrary.h"
#include "JumpDlg.h"
#include "MessageDialogs.h"
#include "PageDataManager.h"
#include "PageDrawing.h"
#include "PageFile.h"
#include "PageInsertion.h"
#include "PageRecord.h"
#include "PageThumbnails.h"
#include "PageToDC.h"
#include "PageTurning.h"
#include "PathHelpers.h"
#include "SettingsFile.h"
#include "UndoHistory.h"
#include "WorkFolders.h"

#include <gdiplus.h>
#include <gtest/gtest.h>

#include "FileStepWatch.h"
#include "FullDiskStandIn.h"
#include "GdiplusEnvironment.h"
#include "ImportSlots.h"
#include "KeptSettingsFile.h"
#include "MessagePump.h"
#include "PageFilesBoard.h"
#include "RoleFakes.h"
#include "TempFolder.h"
#include "WaitUntil.h"
#include "WholeFile.h"

#include <atomic>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

::testing::Environment* const editGdiplus = ::testing::AddGlobalTestEnvironment(new GdiplusEnvironment);

struct EditBoard : NullBoardWindow
{
    int modal = 0;
    int redraws = 0;
    void EnterModalDialogState(HWND) override { ++modal; }
    void LeaveModalDialogState() override { --modal; }
    void RedrawBoard(int) override { ++redraws; }
};

struct EditToolbar : NullToolbarWindow
{
    int pageNumberShown = 0;
    HWND GetToolbarWindow() override { return NULL; }
    void UpdatePageNumber() override { ++pageNumberShown; }
};

struct EditController : NullMainController
{
    // Page pictures drawn as the program draws them.
    void DrawPageToDC(HDC dc, int page, int left, int top, int width, int height, int fillBackground, int drawGrid,
                      int saveCurrentFirst, int pageNumberBand, int loadPage) override
    {
        ::DrawPageToDC(dc, page, left, top, width, height, fillBackground, drawGrid, saveCurrentFirst, pageNumberBand,
                       loadPage);
    }
    int DrawPageToDCStep(PageDrawingSteps& steps, int budgetMs) override { return ::DrawPageToDCStep(steps, budgetMs); }
    int allRefreshed = 0;
    std::vector<int> refreshed;
    std::vector<std::vector<int>> moves;
    // The thread of each move's files and of each forgetting, and what was
    // forgotten: one path per moved page.
    std::vector<DWORD> moveThreads, forgetThreads;
    std::vector<std::vector<CString>> forgotten;
    void RefreshAllPageThumbnails() override { ++allRefreshed; }
    void RefreshPageThumbnail(int page, int) override { refreshed.push_back(page); }
    std::vector<CString> MovePageThumbnailFiles(const std::vector<int>& sources, int) override
    {
        moves.push_back(sources);
        moveThreads.push_back(GetCurrentThreadId());
        std::vector<CString> paths;
        for (size_t i = 0; i < sources.size(); ++i)
            if (sources[i] != static_cast<int>(i) + 1)
            {
                CString path;
                path.Format("thumb%d", static_cast<int>(i) + 1);
                paths.push_back(path);
            }
        return paths;
    }
    void ForgetPageThumbnails(const std::vector<CString>& paths) override
    {
        forgetThreads.push_back(GetCurrentThreadId());
        forgotten.push_back(paths);
    }
};

class PageEditTest : public PageFilesBoardTest
{
protected:
    void SetUp() override
    {
        PageFilesBoardTest::SetUp();
        m_prompts.messageAnswer = IDOK;
    }

    // Pages 1..marks.size() through the board's next page; page 1 current.
    void BuildPages(const std::vector<int>& marks)
    {
        PageFilesBoardTest::BuildPages(marks);
        if (HasFatalFailure())
            return;
        m_board->SaveSelectionPage(GetPageNumber(), "", 1);
        SetPageNumber(1);
        m_board->LoadSelectionPage(1, "", nullptr, 0, 0, 0);
    }
    // Pages 1..marks.size() written straight to their files, each a thick
    // vertical line at its mark (one a thumbnail still shows); page 1 shown.
    void WritePages(const std::vector<int>& marks)
    {
        const int count = static_cast<int>(marks.size());
        SetPageCount(count);
        for (int p = 1; p <= count; ++p)
        {
            SetPageNumber(p);
            m_board->ClearAll();
            BoardCurrentPen =
                BoardPenValues{PS_SOLID, 0, 40, RGB(0, 0, 0), R2_COPYPEN, 0, 0, R2_COPYPEN, 0, 255, 0, 0, 0, 0, 0};
            for (int i = 0; i < 3; ++i)
                m_board->m_pInk->AddStroke(p, nullptr, marks[p - 1], 100 + 250 * i, i == 1 ? 1 : 0, i == 2 ? 1 : 0, 0,
                                           1, 0);
            ASSERT_TRUE(m_board->SaveSelectionPage(p, "", 1)) << p;
        }
        SetPageNumber(1);
        m_board->LoadSelectionPage(1, "", nullptr, 0, 0, 0);
    }
    // The marks of the document's page files; the current page stays shown.
    std::vector<int> ReadMarks()
    {
        const int current = GetPageNumber();
        std::vector<int> marks = PageFilesBoardTest::ReadMarks();
        SetPageNumber(current);
        m_board->LoadSelectionPage(current, "", nullptr, 0, 0, 0);
        return marks;
    }
    static int CountFiles(const std::string& pattern)
    {
        int n = 0;
        WIN32_FIND_DATAA fd;
        HANDLE h = FindFirstFileA(pattern.c_str(), &fd);
        if (h == INVALID_HANDLE_VALUE)
            return 0;
        do
            ++n;
        while (FindNextFileA(h, &fd));
        FindClose(h);
        return n;
    }

    // ---- the dialog -------------------------------------------------------
    void Open(CEditDlg& dlg)
    {
        ASSERT_TRUE(dlg.Create(CEditDlg::IDD, nullptr));
        dlg.ShowWindow(SW_SHOW);
        ASSERT_TRUE(PumpMessagesUntil([&] { return dlg.IsReady(); }, kStateWaitMs, "the page edit dialog's pages"));
    }
    void WaitReady(CEditDlg& dlg)
    {
        PumpMessages();
        ASSERT_TRUE(PumpMessagesUntil([&] { return dlg.IsReady(); }, kStateWaitMs, "the page edit dialog's pages"));
    }
    static CRect PaneRect(CDialog& dlg, int id)
    {
        RECT r;
        ::GetWindowRect(::GetDlgItem(dlg.m_hWnd, id), &r);
        ::MapWindowPoints(NULL, dlg.m_hWnd, reinterpret_cast<POINT*>(&r), 2);
        return r;
    }
    // A point in the left (before) or right (after) half of a visible cell.
    static CPoint CellPoint(CEditDlg& dlg, bool clip, int cell, bool rightHalf)
    {
        const CRect r = PaneRect(dlg, clip ? IDC_EDIT_CLIP_STRIP : IDC_EDIT_DATA_STRIP);
        const PageStripGeometry& g = clip ? dlg.ClipGeometry() : dlg.DataGeometry();
        const int col = cell % g.columns, row = cell / g.columns;
        return CPoint(r.left + col * g.cellWidth + (rightHalf ? g.cellWidth * 3 / 4 : g.cellWidth / 4),
                      r.top + row * g.cellHeight + g.cellHeight / 2);
    }
    static void Drag(CWnd& dlg, CPoint from, CPoint to)
    {
        ::SendMessageA(dlg.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
        ::SendMessageA(dlg.m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM((from.x + to.x) / 2, (from.y + to.y) / 2));
        ::SendMessageA(dlg.m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
        ::SendMessageA(dlg.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
    }
    static void Click(CWnd& dlg, CPoint at)
    {
        ::SendMessageA(dlg.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        ::SendMessageA(dlg.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    }
    static void Press(CWnd& dlg, int id)
    {
        ::SendMessageA(::GetDlgItem(dlg.m_hWnd, id), BM_CLICK, 0, 0);
    }
    bool Asked(const std::string& text) const
    {
        for (const std::string& m : m_prompts.messages)
            if (m == text)
                return true;
        return false;
    }
    static bool Shown(CWnd& dlg) { return ::IsWindow(dlg.m_hWnd) && ::IsWindowVisible(dlg.m_hWnd); }
    // The edit folder holds the thumbnails of entries first..last.
    static bool ThumbnailsMade(int first, int last)
    {
        for (int p = first; p <= last; ++p)
            if (!FileExists(GetEditPageFilePath(p, PageFileBitmap)))
                return false;
        return true;
    }
    static std::string FileBytes(const CString& path) { return ReadWholeFile(static_cast<const char*>(path)); }
    static std::vector<FILETIME> WriteTimes(int count)
    {
        std::vector<FILETIME> times;
        for (int p = 1; p <= count; ++p)
        {
            WIN32_FILE_ATTRIBUTE_DATA a = {};
            GetFileAttributesExA(GetPageFilePath(p, PageFilePlain), GetFileExInfoStandard, &a);
            times.push_back(a.ftLastWriteTime);
        }
        return times;
    }

    KeptSettingsFile m_settings;
    Registered<EditBoard> m_boardRole;
    Registered<EditToolbar> m_toolbarRole;
    Registered<EditController> m_controllerRole;
    Registered<FakePrompts> m_prompts;
};

const char kApplyQuestion[] =
    "データの内容を登録し、終了してよろしいですか？\n（クリップボードにあるデータは削除されます。）";

TEST_F(PageEditTest, DragsReorderThePagesAndOkRewritesTheirFiles)
{
    BuildPages({100, 200, 300});
    CEditDlg dlg;
    Open(dlg);
    EXPECT_EQ((std::vector<int>{1, 2, 3}), dlg.PageList());
    EXPECT_EQ(1, m_boardRole.modal);
    // Thumbnails of the pages seen and of the blank page in the edit folder.
    EXPECT_TRUE(PumpMessagesUntil([] { return ThumbnailsMade(0, 3); }, kStateWaitMs, "the thumbnails seen"));

    // Dropped on its own gap, or on the one just after it: nothing moves.
    Drag(dlg, CellPoint(dlg, false, 0, false), CellPoint(dlg, false, 0, true));
    Drag(dlg, CellPoint(dlg, false, 1, false), CellPoint(dlg, false, 1, false));
    EXPECT_EQ((std::vector<int>{1, 2, 3}), dlg.PageList());
    EXPECT_FALSE(dlg.IsEdited());

    // Page 1 behind page 3, then page 3 (now second) to the front.
    Drag(dlg, CellPoint(dlg, false, 0, false), CellPoint(dlg, false, 2, true));
    EXPECT_EQ((std::vector<int>{2, 3, 1}), dlg.PageList());
    EXPECT_EQ(2, dlg.Selection());
    Drag(dlg, CellPoint(dlg, false, 1, true), CellPoint(dlg, false, 0, false));
    EXPECT_EQ((std::vector<int>{3, 2, 1}), dlg.PageList());
    EXPECT_EQ(0, dlg.Selection());
    // Beyond the last page of the same strip there is no target.
    Drag(dlg, CellPoint(dlg, false, 0, false), CellPoint(dlg, false, 4, false));
    EXPECT_EQ((std::vector<int>{3, 2, 1}), dlg.PageList());

    m_controllerRole.refreshed.clear();
    Press(dlg, IDOK);
    EXPECT_TRUE(Asked(kApplyQuestion));
    EXPECT_FALSE(Shown(dlg));
    EXPECT_EQ(3, GetPageCount());
    EXPECT_EQ(1, GetPageNumber());
    EXPECT_EQ(300, MarkOfShownPage());
    // The gallery's thumbnails move with their pages; the page shown is drawn again.
    EXPECT_EQ((std::vector<std::vector<int>>{{3, 2, 1}}), m_controllerRole.moves);
    EXPECT_EQ(0, m_controllerRole.allRefreshed);
    EXPECT_EQ((std::vector<int>{1}), m_controllerRole.refreshed);
    EXPECT_GE(m_toolbarRole.pageNumberShown, 1);
    for (int p = 1; p <= 3; ++p)
        EXPECT_EQ(p, HeaderPage(GetPageFilePath(p, PageFilePlain))) << p;
    dlg.DestroyWindow();
    EXPECT_EQ(0, m_boardRole.modal);
    EXPECT_EQ((std::vector<int>{300, 200, 100}), ReadMarks());
    // The copies and the backup go with the dialog.
    EXPECT_EQ(0, CountFiles(m_root + "edit\\VXT*.*"));
    EXPECT_EQ(0, CountFiles(m_root + "save\\VXT*.DAT"));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((m_root + "save\\stage").c_str()));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((m_root + "save\\moved").c_str()));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((m_root + "pagemove\\stage").c_str()));
}

TEST_F(PageEditTest, CopyDeleteInsertAndParkedPagesDroppedAtOk)
{
    BuildPages({100, 200, 300});
    CEditDlg dlg;
    Open(dlg);

    // Copy of page 2: the selection moves onto the copied entry.
    Click(dlg, CellPoint(dlg, false, 1, false));
    Press(dlg, IDC_EDIT_COPY);
    EXPECT_EQ((std::vector<int>{1, 2, 2, 3}), dlg.PageList());
    EXPECT_EQ(2, dlg.Selection());
    // A declined delete keeps it; an accepted one removes it.
    m_prompts.messageAnswer = IDCANCEL;
    Press(dlg, IDC_EDIT_DELETE);
    EXPECT_EQ(4u, dlg.PageList().size());
    m_prompts.messageAnswer = IDOK;
    Press(dlg, IDC_EDIT_DELETE);
    EXPECT_TRUE(Asked("削除してよろしいですか？"));
    EXPECT_EQ((std::vector<int>{1, 2, 3}), dlg.PageList());
    // A blank page at the selection.
    Press(dlg, IDC_EDIT_INSERT);
    EXPECT_EQ((std::vector<int>{1, 2, 0, 3}), dlg.PageList());

    // Page 1 and page 3 parked, page 1 back at the end, page 3 left parked.
    Drag(dlg, CellPoint(dlg, false, 0, false), CellPoint(dlg, true, 0, false));
    EXPECT_EQ((std::vector<int>{2, 0, 3}), dlg.PageList());
    EXPECT_EQ((std::vector<int>{1}), dlg.ClipList());
    EXPECT_EQ(CEditDlg::ClipSelectionBase + 0, dlg.Selection());
    Drag(dlg, CellPoint(dlg, false, 2, false), CellPoint(dlg, true, 3, false));
    EXPECT_EQ((std::vector<int>{1, 3}), dlg.ClipList());
    Drag(dlg, CellPoint(dlg, true, 0, false), CellPoint(dlg, false, 1, true));
    EXPECT_EQ((std::vector<int>{2, 0, 1}), dlg.PageList());
    EXPECT_EQ((std::vector<int>{3}), dlg.ClipList());

    // The parked entry is selected: OK shows page 1, never the blank template.
    Click(dlg, CellPoint(dlg, true, 0, false));
    Press(dlg, IDOK);
    EXPECT_FALSE(Shown(dlg));
    EXPECT_EQ(1, GetPageNumber());
    dlg.DestroyWindow();
    EXPECT_EQ(3, GetPageCount());
    EXPECT_EQ((std::vector<int>{200, -1, 100}), ReadMarks());
    EXPECT_FALSE(FileExists(GetPageFilePath(4, PageFilePlain)));
    EXPECT_FALSE(FileExists(GetPageFilePath(0, PageFilePlain)));
}

TEST_F(PageEditTest, DeletingTheOnlyPageLeavesOneBlankPage)
{
    BuildPages({100});
    CEditDlg dlg;
    Open(dlg);
    Press(dlg, IDC_EDIT_DELETE);
    EXPECT_EQ((std::vector<int>{0}), dlg.PageList());
    EXPECT_TRUE(dlg.IsEdited());
    Press(dlg, IDOK);
    dlg.DestroyWindow();
    EXPECT_EQ(1, GetPageCount());
    EXPECT_EQ((std::vector<int>{-1}), ReadMarks());
}

TEST_F(PageEditTest, AppendingADocumentAddsItsPagesAfterTheOthers)
{
    // A two-page document, then the three pages being edited.
    BuildPages({700, 800});
    const std::string two = m_root + "two.vtm";
    ASSERT_TRUE(SaveDocument(two.c_str()));
    ASSERT_TRUE(RemovePages(1, 2));
    BuildPages({100, 200, 300});
    ASSERT_EQ(3, GetPageCount());

    CEditDlg dlg;
    Open(dlg);
    m_prompts.filePath = two.c_str();
    Press(dlg, IDC_EDIT_APPEND);
    WaitReady(dlg);
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5}), dlg.PageList());
    // While the dialog is open the document is still the three pages.
    EXPECT_EQ(3, GetPageCount());
    for (int p = 4; p <= 5; ++p)
        EXPECT_TRUE(FileExists(GetEditPageFilePath(p, PageFileBitmap))) << p;

    // The appended first page goes to the front.
    Drag(dlg, CellPoint(dlg, false, 3, false), CellPoint(dlg, false, 0, false));
    Press(dlg, IDOK);
    dlg.DestroyWindow();
    EXPECT_EQ(5, GetPageCount());
    EXPECT_EQ((std::vector<int>{700, 100, 200, 300, 800}), ReadMarks());
}

TEST_F(PageEditTest, OkWithoutChangesRewritesNothing)
{
    BuildPages({100, 200, 300});
    std::vector<FILETIME> before;
    for (int p = 1; p <= 3; ++p)
    {
        WIN32_FILE_ATTRIBUTE_DATA a;
        ASSERT_TRUE(GetFileAttributesExA(GetPageFilePath(p, PageFilePlain), GetFileExInfoStandard, &a));
        before.push_back(a.ftLastWriteTime);
    }
    Sleep(20);
    CEditDlg dlg;
    Open(dlg);
    // A drag that changes nothing, and page 3 selected.
    Drag(dlg, CellPoint(dlg, false, 2, false), CellPoint(dlg, false, 2, true));
    Press(dlg, IDOK);
    EXPECT_FALSE(Shown(dlg));
    EXPECT_FALSE(Asked(kApplyQuestion));
    EXPECT_EQ(3, GetPageNumber());
    dlg.DestroyWindow();
    for (int p = 1; p <= 3; ++p)
    {
        WIN32_FILE_ATTRIBUTE_DATA a;
        ASSERT_TRUE(GetFileAttributesExA(GetPageFilePath(p, PageFilePlain), GetFileExInfoStandard, &a));
        EXPECT_EQ(0, CompareFileTime(&before[p - 1], &a.ftLastWriteTime)) << p;
    }
    EXPECT_EQ((std::vector<int>{100, 200, 300}), ReadMarks());
}

TEST_F(PageEditTest, OnALongDocumentThumbnailsAreMadeForTheCellsSeenAndShowTheirOwnPages)
{
    IniWriteInt("EditDlg", "DispSize", CEditDlg::SizeLarge);
    const int count = 40;
    std::vector<int> marks;
    for (int p = 1; p <= count; ++p)
        marks.push_back(100 + (p % 8) * 100);
    WritePages(marks);
    ASSERT_FALSE(HasFatalFailure());
    CEditDlg dlg;
    Open(dlg);
    ASSERT_TRUE(PumpMessagesUntil([] { return ThumbnailsMade(1, 3); }, kStateWaitMs, "the first cells' thumbnails"));
    // The last cells once scrolled to.
    ::SendMessageA(dlg.m_hWnd, WM_HSCROLL, SB_RIGHT, (LPARAM)::GetDlgItem(dlg.m_hWnd, IDC_EDIT_DATA_SCROLL));
    ASSERT_EQ(count - 3, dlg.DataTop());
    ASSERT_TRUE(PumpMessagesUntil([&] { return ThumbnailsMade(count - 2, count); }, kStateWaitMs,
                                  "the last cells' thumbnails"));
    PumpMessages();
    // No page unseen got one: the seen six and the blank page.
    EXPECT_EQ(7, CountFiles(m_root + "edit\\VXT*.BMP"));
    // The board shows the current page again.
    EXPECT_EQ(marks[0], MarkOfShownPage());
    const std::vector<int> seen = {1, 2, 3, count - 2, count - 1, count};
    std::vector<std::string> made;
    for (int p : seen)
        made.push_back(FileBytes(GetEditPageFilePath(p, PageFileBitmap)));
    const PageStripGeometry g = dlg.DataGeometry();
    Press(dlg, IDCANCEL);
    dlg.DestroyWindow();

    // Each is its own page's picture, drawn alone the same way, and not its
    // neighbour's.
    std::vector<std::string> alone;
    for (int p = 1; p <= count; ++p)
    {
        const CString path = (m_root + "alone.bmp").c_str();
        m_board->LoadSelectionPage(p, "", nullptr, 0, 0, 0);
        ASSERT_NE(0, RenderPageToImageFile(ghAnnWnd, path, p, g.thumbWidth, g.thumbHeight, 1, 0, 0));
        alone.push_back(FileBytes(path));
    }
    for (size_t i = 0; i < seen.size(); ++i)
    {
        const int p = seen[i];
        EXPECT_TRUE(made[i] == alone[p - 1]) << p;
        EXPECT_FALSE(made[i] == alone[p == count ? p - 2 : p]) << p;
    }
}

TEST_F(PageEditTest, OnALongDocumentCancelWritesNothingAndOkWritesOnlyThePagesThatChange)
{
    const int count = 300;
    std::vector<int> marks;
    for (int p = 1; p <= count; ++p)
        marks.push_back(p);
    WritePages(marks);
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<FILETIME> before = WriteTimes(count);
    Sleep(20);

    // Page 1 deleted, then cancelled: every page as it was, none written.
    CEditDlg dlg;
    Open(dlg);
    Press(dlg, IDC_EDIT_DELETE);
    EXPECT_EQ(static_cast<size_t>(count - 1), dlg.PageList().size());
    Press(dlg, IDCANCEL);
    EXPECT_TRUE(Asked("ページ編集を終了してもよろしいですか？"));
    EXPECT_FALSE(Shown(dlg));
    dlg.DestroyWindow();
    EXPECT_EQ(count, GetPageCount());
    EXPECT_EQ(1, GetPageNumber());
    EXPECT_EQ(marks[0], MarkOfShownPage());
    const std::vector<FILETIME> afterCancel = WriteTimes(count);
    for (int p = 1; p <= count; ++p)
        EXPECT_EQ(0, CompareFileTime(&before[p - 1], &afterCancel[p - 1])) << p;
    EXPECT_EQ(0, m_controllerRole.allRefreshed);
    EXPECT_TRUE(m_controllerRole.moves.empty());

    // Page 2 dragged behind page 3, the last page deleted, OK.
    CEditDlg again;
    Open(again);
    Drag(again, CellPoint(again, false, 1, false), CellPoint(again, false, 2, true));
    ::SendMessageA(again.m_hWnd, WM_HSCROLL, SB_RIGHT, (LPARAM)::GetDlgItem(again.m_hWnd, IDC_EDIT_DATA_SCROLL));
    const int lastCell = count - 1 - again.DataTop();
    Click(again, CellPoint(again, false, lastCell, false));
    ASSERT_EQ(count - 1, again.Selection());
    Press(again, IDC_EDIT_DELETE);
    Press(again, IDOK);
    EXPECT_TRUE(Asked(kApplyQuestion));
    EXPECT_FALSE(Shown(again));
    again.DestroyWindow();

    std::vector<int> expected(marks.begin(), marks.end() - 1);
    std::swap(expected[1], expected[2]);
    EXPECT_EQ(count - 1, GetPageCount());
    EXPECT_FALSE(FileExists(GetPageFilePath(count, PageFilePlain)));
    ASSERT_EQ(1u, m_controllerRole.moves.size());
    EXPECT_EQ(expected, m_controllerRole.moves[0]);
    // Only pages 2 and 3 were written, each naming its number.
    const std::vector<FILETIME> afterOk = WriteTimes(count - 1);
    for (int p = 1; p <= count - 1; ++p)
        EXPECT_EQ(p == 2 || p == 3, CompareFileTime(&before[p - 1], &afterOk[p - 1]) != 0) << p;
    for (int p : {2, 3})
        EXPECT_EQ(p, HeaderPage(GetPageFilePath(p, PageFilePlain))) << p;
    EXPECT_EQ(expected, ReadMarks());
}

TEST_F(PageEditTest, CancelAfterEditsAsksAndRestoresTheDocument)
{
    BuildPages({100, 200, 300});
    const std::string two = m_root + "two.vtm";
    ASSERT_TRUE(SaveDocument(two.c_str()));
    SetPageNumber(2);
    m_board->LoadSelectionPage(2, "", nullptr, 0, 0, 0);

    // The gallery's thumbnails of the board's pages, which an appended
    // document leaves as they are.
    HeldValues galleryFolder;
    galleryFolder.Hold(gstrSideboxFolder, (m_root + "side\\").c_str());
    CreateDirectoryA(gstrSideboxFolder, nullptr);
    for (int p = 1; p <= 3; ++p)
        std::ofstream(static_cast<const char*>(GetSideboxImagePath(p)), std::ios::binary) << "thumbnail " << p;

    CEditDlg dlg;
    Open(dlg);
    EXPECT_EQ(1, dlg.Selection());
    Drag(dlg, CellPoint(dlg, false, 0, false), CellPoint(dlg, false, 2, true));

    // The append's backup of every page, and the cancel's copy back, take
    // long on a long board: at the first page copied into the backup (and
    // then into the work folder), the copying thread is noted and another
    // thread asks the dialog for an answer. The blank page's file, put back
    // on its own, is no such copy.
    struct Copying
    {
        std::string into;
        DWORD thread = 0;
        bool answered = false;
    };
    const auto lower = [](std::string s) {
        for (char& c : s)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    Copying backup{lower(static_cast<const char*>(CEditDlg::BackupFolder()))};
    Copying restore{lower(static_cast<const char*>(gstrWorkFolder))};
    Copying* copying = nullptr;
    const std::string blank = lower(static_cast<const char*>(GetFileNameOfPath(GetPageFilePath(0, PageFilePlain))));
    CopyFileWatch watch([&](const std::string&, const std::string& to) {
        const std::string target = lower(to);
        if (copying == nullptr || copying->thread != 0 ||
            target.compare(0, copying->into.size(), copying->into) != 0 ||
            target.compare(target.size() - std::min(target.size(), blank.size()), std::string::npos, blank) == 0)
            return;
        copying->thread = GetCurrentThreadId();
        std::atomic<bool> answered{false};
        std::thread asker([&] {
            DWORD_PTR result = 0;
            if (SendMessageTimeoutA(dlg.m_hWnd, WM_NULL, 0, 0, SMTO_NORMAL, kStateWaitMs, &result) != 0)
                answered = true;
        });
        copying->answered = WaitUntil("the dialog's answer while pages are copied", [&] { return answered.load(); });
        asker.join();
    });
    ASSERT_GT(watch.Slots(), 0);

    // An appended document changes the work folder under the dialog.
    m_prompts.filePath = two.c_str();
    copying = &backup;
    Press(dlg, IDC_EDIT_APPEND);
    WaitReady(dlg);

    m_prompts.messageAnswer = IDCANCEL;
    Press(dlg, IDCANCEL);
    EXPECT_TRUE(Asked("ページ編集を終了してもよろしいですか？"));
    EXPECT_TRUE(Shown(dlg));
    m_prompts.messageAnswer = IDOK;
    copying = &restore;
    Press(dlg, IDCANCEL);
    EXPECT_FALSE(Shown(dlg));
    copying = nullptr;
    dlg.DestroyWindow();
    const DWORD windowThread = GetCurrentThreadId();
    for (const Copying* c : {&backup, &restore})
    {
        EXPECT_NE(0u, c->thread) << c->into;
        EXPECT_NE(windowThread, c->thread) << c->into;
        EXPECT_TRUE(c->answered) << c->into;
    }
    for (int p = 1; p <= 3; ++p)
        EXPECT_EQ("thumbnail " + std::to_string(p), FileBytes(GetSideboxImagePath(p))) << p;
    EXPECT_EQ(3, GetPageCount());
    EXPECT_EQ(2, GetPageNumber());
    EXPECT_EQ(200, MarkOfShownPage());
    EXPECT_EQ((std::vector<int>{100, 200, 300}), ReadMarks());
    EXPECT_FALSE(FileExists(GetPageFilePath(4, PageFilePlain)));

    // The undo button brings the opening order back without closing.
    CEditDlg again;
    Open(again);
    Drag(again, CellPoint(again, false, 0, false), CellPoint(again, false, 2, true));
    Press(again, IDC_EDIT_UNDO);
    EXPECT_TRUE(Asked("元の状態に戻してよろしいですか？"));
    EXPECT_EQ((std::vector<int>{1, 2, 3}), again.PageList());
    EXPECT_FALSE(again.IsEdited());
    again.DestroyWindow();
}

TEST_F(PageEditTest, AFailedCopyLeavesTheDocumentAsItWasAndSaysSo)
{
    // Page 2 read-only (it cannot be replaced), or a folder in place of its
    // file (it cannot be read as the new first page): refused before
    // anything is replaced.
    for (const bool folder : {false, true})
    {
        SCOPED_TRACE(folder ? "folder" : "read-only");
        if (folder)
        {
            ASSERT_TRUE(RemovePages(1, GetPageCount()));
        }
        BuildPages({100, 200, 300});
        const CString blocked = GetPageFilePath(2, PageFilePlain);
        if (folder)
        {
            ASSERT_TRUE(DeleteFileA(blocked));
            ASSERT_TRUE(CreateDirectoryA(blocked, nullptr));
        }
        const std::vector<int> before = ReadMarks();
        CEditDlg dlg;
        Open(dlg);
        Drag(dlg, CellPoint(dlg, false, 0, false), CellPoint(dlg, false, 2, true));
        if (!folder)
        {
            ASSERT_TRUE(SetFileAttributesA(blocked, FILE_ATTRIBUTE_READONLY));
        }
        m_prompts.messages.clear();
        Press(dlg, IDOK);
        if (!folder)
            SetFileAttributesA(blocked, FILE_ATTRIBUTE_NORMAL);

        // The dialog stays with the edit; the message names the page file.
        EXPECT_TRUE(Shown(dlg));
        ASSERT_FALSE(m_prompts.messages.empty());
        EXPECT_NE(std::string::npos, m_prompts.messages.back().find("書き込めませんでした"));
        EXPECT_NE(std::string::npos, m_prompts.messages.back().find(static_cast<const char*>(blocked)));
        EXPECT_EQ(3, GetPageCount());
        EXPECT_EQ(before, ReadMarks());
        EXPECT_EQ(0, CountFiles(m_root + "work\\*.tmp"));

        if (!folder)
        {
            // The second try, with the file writable again, goes through.
            Press(dlg, IDOK);
            EXPECT_FALSE(Shown(dlg));
            dlg.DestroyWindow();
            EXPECT_EQ((std::vector<int>{200, 300, 100}), ReadMarks());
            continue;
        }
        Press(dlg, IDCANCEL);
        EXPECT_FALSE(Shown(dlg));
        dlg.DestroyWindow();
        EXPECT_EQ(before, ReadMarks());
        RemoveDirectoryA(blocked);
    }
}

TEST_F(PageEditTest, APageHeldOpenStopsTheOkBeforeAnythingIsReplaced)
{
    BuildPages({100, 200, 300});
    const std::vector<int> before = ReadMarks();
    CEditDlg dlg;
    Open(dlg);
    // Pages 1 and 2 swapped; page 2 held open without leave to replace it:
    // the OK stops before page 1 is replaced.
    Drag(dlg, CellPoint(dlg, false, 0, false), CellPoint(dlg, false, 1, true));
    ASSERT_EQ((std::vector<int>{2, 1, 3}), dlg.PageList());
    auto fileIndex = [](const CString& path) {
        HANDLE f = CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                               0, nullptr);
        BY_HANDLE_FILE_INFORMATION info = {};
        GetFileInformationByHandle(f, &info);
        CloseHandle(f);
        return (static_cast<unsigned long long>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    };
    const unsigned long long firstBefore = fileIndex(GetPageFilePath(1, PageFilePlain));
    const CString held = GetPageFilePath(2, PageFilePlain);
    HANDLE h = CreateFileA(held, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, h);
    m_prompts.messages.clear();
    Press(dlg, IDOK);
    CloseHandle(h);

    EXPECT_TRUE(Shown(dlg));
    ASSERT_FALSE(m_prompts.messages.empty());
    EXPECT_NE(std::string::npos, m_prompts.messages.back().find(static_cast<const char*>(held)));
    EXPECT_NE(std::string::npos, m_prompts.messages.back().find("ページは編集前のままです"));
    EXPECT_EQ(firstBefore, fileIndex(GetPageFilePath(1, PageFilePlain)));
    EXPECT_EQ(before, ReadMarks());
    EXPECT_EQ(0, CountFiles(m_root + "work\\*.tmp"));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((m_root + "pagemove\\stage").c_str()));
    // Once the file is free the same OK goes through.
    Press(dlg, IDOK);
    EXPECT_FALSE(Shown(dlg));
    dlg.DestroyWindow();
    EXPECT_EQ((std::vector<int>{200, 100, 300}), ReadMarks());
}

// OK on a full disk, or where the system refuses the write: the user is told
// once, with the cause in plain words as a page write tells it, and no line
// of the error log in a box (there were two boxes, the log's raw line and a
// notice with the same text and no cause).
TEST_F(PageEditTest, OkThatCannotWriteTellsTheCauseOnce)
{
    // (The fixture puts the log's path back.)
    const std::string log = m_root + "Vextrum.LOG";
    gstrErrorLogPath = log.c_str();
    BuildPages({100, 200, 300});
    const std::vector<int> before = ReadMarks();
    const struct
    {
        DWORD error;
        const char* cause;
    } cases[] = {{ERROR_DISK_FULL, "ディスクの空き容量が不足しています。"},
                 {ERROR_ACCESS_DENIED, "保存先に書き込む権限がありません。"}};
    CEditDlg dlg;
    Open(dlg);
    Drag(dlg, CellPoint(dlg, false, 0, false), CellPoint(dlg, false, 2, true));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.cause);
        m_prompts.messages.clear();
        {
            FullDiskStandIn disk(m_root + "pagemove\\stage", c.error);
            ASSERT_GT(disk.Slots(), 0);
            Press(dlg, IDOK);
            EXPECT_GT(disk.Refused(), 0);
        }
        EXPECT_TRUE(Shown(dlg));
        ASSERT_EQ(2u, m_prompts.messages.size()) << "the question, then one message";
        EXPECT_EQ(kApplyQuestion, m_prompts.messages[0]);
        const std::string& told = m_prompts.messages[1];
        EXPECT_NE(std::string::npos, told.find(c.cause)) << told;
        EXPECT_NE(std::string::npos, told.find("ページは編集前のままです。")) << told;
        EXPECT_EQ(std::string::npos, told.find("Vextrumエラー")) << told;
        EXPECT_EQ(before, ReadMarks());
    }
    EXPECT_NE(std::string::npos, ReadWholeFile(log).find("Vextrumエラー CEditDlg::ApplyPageEdit"));
    Press(dlg, IDOK);
    EXPECT_FALSE(Shown(dlg));
    dlg.DestroyWindow();
    EXPECT_EQ((std::vector<int>{200, 300, 100}), ReadMarks());
}

// A document appended while the pages cannot be kept in the backup (a folder
// stands where one of them goes): nothing is added, and that is told once
// with the system's cause, the log keeping its line.
TEST_F(PageEditTest, AnAppendWhosePagesCannotBeKeptTellsTheCauseOnce)
{
    const std::string log = m_root + "Vextrum.LOG";
    gstrErrorLogPath = log.c_str();
    BuildPages({700});
    const std::string one = m_root + "one.vtm";
    ASSERT_TRUE(SaveDocument(one.c_str()));
    ASSERT_TRUE(RemovePages(1, 1));
    BuildPages({100, 200});
    CEditDlg dlg;
    Open(dlg);
    const std::string blocked = m_root + "save\\VXT00002.DAT";
    DeleteFileA(blocked.c_str());
    ASSERT_TRUE(CreateDirectoryA(blocked.c_str(), nullptr));
    m_prompts.filePath = one.c_str();
    m_prompts.messages.clear();
    Press(dlg, IDC_EDIT_APPEND);
    ASSERT_EQ(1u, m_prompts.messages.size());
    const std::string& told = m_prompts.messages[0];
    EXPECT_NE(std::string::npos, told.find("控えられませんでした。")) << told;
    EXPECT_EQ(std::string::npos, told.find("控えられませんでした。\n")) << "no cause: " << told;
    EXPECT_EQ(std::string::npos, told.find("Vextrumエラー")) << told;
    EXPECT_NE(std::string::npos, ReadWholeFile(log).find("Vextrumエラー CEditDlg::OnAppendFile"));
    EXPECT_EQ((std::vector<int>{1, 2}), dlg.PageList());
    Press(dlg, IDCANCEL);
    dlg.DestroyWindow();
    RemoveDirectoryA(blocked.c_str());
    EXPECT_EQ((std::vector<int>{100, 200}), ReadMarks());
}

// A stop at any file step of an OK that moves every page (the first one
// deleted) leaves, after the start's restore, the pages before the OK or
// after it: the disk is kept before each step, put back and restored as the
// start does.
TEST_F(PageEditTest, AStopAtAnyFileStepOfOkRestoresThePagesBeforeOrAfter)
{
    BuildPages({100, 200, 300, 400});
    const std::vector<int> before = ReadMarks(), after = {200, 300, 400};
    CEditDlg dlg;
    Open(dlg);
    Press(dlg, IDC_EDIT_DELETE);
    ASSERT_EQ((std::vector<int>{2, 3, 4}), dlg.PageList());
    StopImages images(m_root, {"work", "edit", "undo", "save", "pagemove"});
    {
        FileStepWatch watch([&] { images.Take(); });
        ASSERT_GT(watch.Slots(), 0);
        Press(dlg, IDOK);
    }
    EXPECT_FALSE(Shown(dlg));
    dlg.DestroyWindow();
    ASSERT_EQ(after, ReadMarks());
    const int stops = images.Count();
    ASSERT_GT(stops, 2);

    for (int stop = 0; stop < stops; ++stop)
    {
        images.PutBack(stop);
        ASSERT_TRUE(RestoreAsTheStartDoes()) << stop;
        const std::vector<int> marks = ReadMarks();
        EXPECT_TRUE(marks == before || marks == after)
            << "stop " << stop << " of " << stops << ": " << ::testing::PrintToString(marks);
    }
}

TEST_F(PageEditTest, TheDialogAnswersWhileOkWritesThePagesAndTakesNoSecondOk)
{
    const std::vector<int> marks = {100, 200, 300, 400, 500, 600};
    WritePages(marks);
    ASSERT_FALSE(HasFatalFailure());
    CEditDlg dlg;
    Open(dlg);
    Press(dlg, IDC_EDIT_DELETE);
    ASSERT_EQ(marks.size() - 1, dlg.PageList().size());
    // The third new page file is held at its write while another thread asks
    // the dialog for a second OK and then for an answer; the write is then
    // refused, so the OK is undone and told.
    std::atomic<bool> answered{false};
    bool held = false, answeredWhileHeld = false, enabledWhileHeld = true;
    const DWORD windowThread = GetCurrentThreadId();
    DWORD writer = windowThread;
    {
        FullDiskStandIn disk(m_root + "pagemove\\stage", ERROR_DISK_FULL, 2);
        ASSERT_GT(disk.Slots(), 0);
        disk.BeforeRefusal([&](const std::string&, HANDLE) {
            if (held)
                return;
            held = true;
            writer = GetCurrentThreadId();
            std::thread asker([&] {
                DWORD_PTR result = 0;
                SendMessageTimeoutA(dlg.m_hWnd, WM_COMMAND, IDOK, 0, SMTO_NORMAL, kStateWaitMs, &result);
                if (SendMessageTimeoutA(dlg.m_hWnd, WM_NULL, 0, 0, SMTO_NORMAL, kStateWaitMs, &result) != 0)
                    answered = true;
            });
            answeredWhileHeld = WaitUntil("the dialog's answer during the OK", [&] { return answered.load(); });
            enabledWhileHeld = IsWindowEnabled(dlg.m_hWnd) != FALSE;
            asker.join();
        });
        m_prompts.messages.clear();
        Press(dlg, IDOK);
    }
    EXPECT_TRUE(held);
    EXPECT_NE(windowThread, writer);
    EXPECT_TRUE(answeredWhileHeld);
    EXPECT_FALSE(enabledWhileHeld);
    EXPECT_TRUE(Shown(dlg));
    EXPECT_TRUE(IsWindowEnabled(dlg.m_hWnd));
    ASSERT_FALSE(m_prompts.messages.empty());
    EXPECT_NE(std::string::npos, m_prompts.messages.back().find("ページは編集前のままです"));
    EXPECT_EQ(marks, ReadMarks());
    EXPECT_TRUE(m_controllerRole.moves.empty());
    // The same OK goes through once the disk takes the files; the gallery's
    // thumbnails are moved beside them, their pictures forgotten on the
    // window's thread after.
    Press(dlg, IDOK);
    EXPECT_FALSE(Shown(dlg));
    dlg.DestroyWindow();
    EXPECT_EQ(std::vector<int>(marks.begin() + 1, marks.end()), ReadMarks());
    ASSERT_EQ(1u, m_controllerRole.moveThreads.size());
    EXPECT_NE(windowThread, m_controllerRole.moveThreads[0]);
    ASSERT_EQ(1u, m_controllerRole.forgetThreads.size());
    EXPECT_EQ(windowThread, m_controllerRole.forgetThreads[0]);
    EXPECT_EQ((std::vector<CString>{"thumb1", "thumb2", "thumb3", "thumb4", "thumb5"}),
              m_controllerRole.forgotten[0]);
}

TEST_F(PageEditTest, GridsFollowTheDisplaySize)
{
    struct Case
    {
        int size, columns, rows;
    };
    const Case cases[] = {{CEditDlg::SizeLarge, 3, 1}, {CEditDlg::SizeMiddle, 5, 2}, {CEditDlg::SizeSmall, 7, 3}};
    BuildPages({100, 200, 300, 400, 500, 600, 700, 800});
    int largeStrips = 0;
    int largeData = 0;
    for (const Case& c : cases)
    {
        IniWriteInt("EditDlg", "DispSize", c.size);
        CEditDlg dlg;
        Open(dlg);
        EXPECT_EQ(c.columns, dlg.DataGeometry().columns) << c.size;
        EXPECT_EQ(c.rows, dlg.DataGeometry().rows) << c.size;
        EXPECT_EQ(c.columns, dlg.ClipGeometry().columns) << c.size;
        EXPECT_EQ(1, dlg.ClipGeometry().rows) << c.size;
        const PageStripGeometry& g = dlg.DataGeometry();
        EXPECT_EQ(g.cellWidth * 9 / 10, g.thumbWidth);
        EXPECT_EQ(g.thumbWidth * 3 / 4, g.thumbHeight);
        // The data strip grows by what the parking strip gives up.
        const int data = PaneRect(dlg, IDC_EDIT_DATA_STRIP).Height();
        const int both = data + PaneRect(dlg, IDC_EDIT_CLIP_STRIP).Height();
        if (c.size == CEditDlg::SizeLarge)
        {
            largeStrips = both;
            largeData = data;
        }
        else
        {
            EXPECT_EQ(largeStrips, both) << c.size;
            EXPECT_EQ(largeData + (c.size == CEditDlg::SizeMiddle ? largeData / 3 : largeData / 2), data) << c.size;
        }
        // The dialog is a 4:3 rectangle.
        RECT w;
        ::GetWindowRect(dlg.m_hWnd, &w);
        EXPECT_NEAR((w.right - w.left) * 3.0 / 4.0, w.bottom - w.top, 2.0) << c.size;
        dlg.DestroyWindow();
    }

    // A size chosen in the dialog: new grid, thumbnails again, kept at close.
    IniWriteInt("EditDlg", "DispSize", CEditDlg::SizeMiddle);
    CEditDlg dlg;
    Open(dlg);
    Drag(dlg, CellPoint(dlg, false, 0, false), CellPoint(dlg, false, 1, true));
    Press(dlg, IDC_EDIT_SIZE_LARGE);
    WaitReady(dlg);
    EXPECT_EQ(3, dlg.DataGeometry().columns);
    EXPECT_EQ((std::vector<int>{2, 1, 3, 4, 5, 6, 7, 8}), dlg.PageList());
    // Scrolled to the end and one page back.
    ::SendMessageA(dlg.m_hWnd, WM_HSCROLL, SB_RIGHT, (LPARAM)::GetDlgItem(dlg.m_hWnd, IDC_EDIT_DATA_SCROLL));
    EXPECT_EQ(5, dlg.DataTop());
    ::SendMessageA(dlg.m_hWnd, WM_HSCROLL, SB_LINELEFT, (LPARAM)::GetDlgItem(dlg.m_hWnd, IDC_EDIT_DATA_SCROLL));
    EXPECT_EQ(4, dlg.DataTop());
    // A click on the first visible cell picks page 5 of the list.
    Click(dlg, CellPoint(dlg, false, 0, false));
    EXPECT_EQ(4, dlg.Selection());
    m_prompts.messageAnswer = IDOK;
    Press(dlg, IDCANCEL);
    dlg.DestroyWindow();
    EXPECT_EQ(CEditDlg::SizeLarge, IniGetInt("EditDlg", "DispSize", -1));
    EXPECT_EQ((std::vector<int>{100, 200, 300, 400, 500, 600, 700, 800}), ReadMarks());
}

TEST(PageStripScroll, ScrollCodesAreClampedToTheEntries)
{
    struct Case
    {
        UINT code;
        int thumb, current, entries, expected;
    };
    // Five columns, ten cells a page.
    const Case cases[] = {
        {SB_LINERIGHT, 0, 3, 20, 4},  {SB_LINELEFT, 0, 0, 20, 0},   {SB_PAGERIGHT, 0, 3, 20, 13},
        {SB_PAGERIGHT, 0, 13, 20, 19}, {SB_PAGELEFT, 0, 5, 20, 0},   {SB_THUMBPOSITION, 7, 0, 20, 7},
        {SB_LEFT, 0, 9, 20, 0},        {SB_RIGHT, 0, 0, 20, 15},     {SB_LINERIGHT, 0, 0, 10, 0},
        {SB_RIGHT, 0, 0, 8, 0},        {SB_ENDSCROLL, 0, 6, 20, 6},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, ScrollPageStrip(c.code, c.thumb, c.current, c.entries, 5, 10))
            << c.code << " from " << c.current << " of " << c.entries;
}

TEST_F(PageEditTest, TheJumpStripTurnsPagesAndStaysOpen)
{
    BuildPages({100, 200, 300, 400, 500, 600});
    std::vector<int> moves;
    // The main dialog's page move: the current page saved, the other loaded.
    CJumpDlg dlg([&](int page) {
        moves.push_back(page);
        m_board->SaveSelectionPage(GetPageNumber(), "", 0);
        SetPageNumber(page);
        m_board->LoadSelectionPage(page, "", nullptr, 0, 0, 0);
    });
    ASSERT_TRUE(dlg.Create(CJumpDlg::IDD, nullptr));
    dlg.ShowWindow(SW_SHOW);
    // The cells in view get their thumbnails (the others as they are seen).
    ASSERT_TRUE(PumpMessagesUntil([&] { return dlg.IsReady() && dlg.CellsWaiting() == 0; }, 120000));
    for (int p = 1; p <= CJumpDlg::Columns; ++p)
        EXPECT_TRUE(FileExists(GetPageBmpPath(p))) << p;
    EXPECT_EQ(0, dlg.Selection());

    // At the bottom left of the work area.
    RECT work, w;
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    ::GetWindowRect(dlg.m_hWnd, &w);
    EXPECT_EQ(work.left, w.left);
    EXPECT_EQ(work.bottom, w.bottom);

    const CRect strip = dlg.StripRect();
    const PageStripGeometry& g = dlg.Geometry();
    auto cell = [&](int i) { return CPoint(strip.left + i * g.cellWidth + g.cellWidth / 2, strip.top + 10); };
    Click(dlg, cell(2));
    EXPECT_EQ(3, GetPageNumber());
    EXPECT_EQ(300, MarkOfShownPage());
    EXPECT_TRUE(Shown(dlg));
    // The current page again: no move.
    Click(dlg, cell(2));
    EXPECT_EQ((std::vector<int>{3}), moves);
    // One page on, then the first visible cell is page 2.
    ::SendMessageA(dlg.m_hWnd, WM_HSCROLL, SB_LINERIGHT, (LPARAM)::GetDlgItem(dlg.m_hWnd, 1112));
    EXPECT_EQ(1, dlg.Top());
    Click(dlg, cell(0));
    EXPECT_EQ(2, GetPageNumber());
    EXPECT_EQ(200, MarkOfShownPage());
    EXPECT_EQ((std::vector<int>{3, 2}), moves);
    EXPECT_TRUE(Shown(dlg));
    Press(dlg, IDOK);
    EXPECT_FALSE(Shown(dlg));
    dlg.DestroyWindow();
    EXPECT_EQ(0, m_boardRole.modal);
}

} // namespace
