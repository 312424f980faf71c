// Page edit dialog benchmark (not a test): documents of 1, 100, 1,000 and
// 10,000 pages (or the sizes given), every page a few strokes and its
// gallery thumbnail. Per size, on the dialog's own thread as the program
// runs it: opening to ready and to the thumbnails of the first cells; a
// cancel of an unchanged edit and one after a deletion (click to the window
// gone); a one-page document appended and the edit cancelled (the append's
// click to the window gone: every page goes to the backup and back); OK
// after two pages swapped and after the first page deleted, which moves
// every later page. The 1-page document is the baseline; beside them
// a plain copy of every page file of the document, and what closing cost
// before it changed: every page loaded and its gallery thumbnail drawn
// (only up to 1,000 pages: about 13 ms a page). The last column is the
// longest wait for the dialog's answer to a message sent from another thread
// during any of the cancels and OKs. On the same board then, the page
// commands: an empty page inserted before page 1 and page 1 deleted again
// (every page renumbered each time), with the longest wait for the board
// window's answer meanwhile.
//
//   bench_page_edit [sizes...]
#include "AppGlobals.h"
#include "BenchClock.h"
#include "BenchPageBoard.h"
#include "BenchPump.h"
#include "BoardValues.h"
#include "DocumentFile.h"
#include "EditDlg.h"
#include "EditDlgIds.h"
#include "ErrorReport.h"
#include "GlobalState.h"
#include "ImagingLibrary.h"
#include "KeptSettingsFile.h"
#include "MessageDialogs.h"
#include "PageDataManager.h"
#include "PageDrawing.h"
#include "PageFile.h"
#include "PageInsertion.h"
#include "PageToDC.h"
#include "PathHelpers.h"
#include "RoleFakes.h"
#include "SettingsFile.h"
#include "SideDlg.h"
#include "WorkFolders.h"

#include <gdiplus.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

struct BenchBoard : NullBoardWindow
{
    void EnterModalDialogState(HWND) override {}
    void LeaveModalDialogState() override {}
    void RedrawBoard(int) override {}
};

struct BenchToolbar : NullToolbarWindow
{
    HWND GetToolbarWindow() override { return NULL; }
    void UpdatePageNumber() override {}
};

// The gallery's own thumbnail code, as the main dialog calls it.
struct BenchController : NullMainController
{
    // Page pictures drawn as the program draws them.
    void DrawPageToDC(HDC dc, int page, int left, int top, int width, int height, int fillBackground, int drawGrid,
                      int saveCurrentFirst, int pageNumberBand, int loadPage) override
    {
        ::DrawPageToDC(dc, page, left, top, width, height, fillBackground, drawGrid, saveCurrentFirst, pageNumberBand,
                       loadPage);
    }
    int DrawPageToDCStep(PageDrawingSteps& steps, int budgetMs) override { return ::DrawPageToDCStep(steps, budgetMs); }
    void RefreshPageThumbnail(int page, int flag) override { ::RefreshPageThumbnail(page, flag != 0); }
    void RefreshAllPageThumbnails() override { ::RefreshAllPageThumbnails(); }
    std::vector<CString> MovePageThumbnailFiles(const std::vector<int>& sources, int oldCount) override
    {
        return ::MovePageThumbnailFiles(sources, oldCount);
    }
    void ForgetPageThumbnails(const std::vector<CString>& paths) override { ::ForgetPageThumbnails(paths); }
};

void EmptyFolder(const std::string& folder)
{
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((folder + "*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE)
        return;
    do
        if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            DeleteFileA((folder + fd.cFileName).c_str());
    while (FindNextFileA(h, &fd));
    FindClose(h);
}

// A document of count pages: page 1 drawn and saved, the others its copies
// under their own numbers; every gallery thumbnail a copy of page 1's.
bool MakeDocument(CPageDataManager& board, int count, const std::string& work, const std::string& side)
{
    EmptyFolder(work);
    EmptyFolder(side);
    if (!MakeStrokePages(board, count))
        return false;
    RefreshPageThumbnail(1, false);
    for (int p = 2; p <= count; ++p)
        if (!CopyFileA(GetSideboxImagePath(1), GetSideboxImagePath(p), FALSE))
            return false;
    return true;
}

class Bench
{
public:
    explicit Bench(const std::string& root) : m_root(root) {}

    // Seconds to ready; *cells gets the seconds to the first cells' thumbnails.
    double Open(CEditDlg& dlg, double* cells = nullptr)
    {
        const double start = Now();
        m_pump.Call([&] {
            dlg.Create(CEditDlg::IDD, nullptr);
            dlg.ShowWindow(SW_SHOW);
        });
        m_pump.Until([&] { return dlg.IsReady(); });
        const double ready = Now() - start;
        m_pump.Until([&] {
            const PageStripGeometry& g = dlg.DataGeometry();
            const std::vector<int>& list = dlg.PageList();
            const int end = std::min(static_cast<int>(list.size()), dlg.DataTop() + g.columns * g.rows);
            for (int i = dlg.DataTop(); i < end; ++i)
                if (!FileExists(GetEditPageFilePath(list[i], PageFileBitmap)))
                    return false;
            return true;
        });
        if (cells != nullptr)
            *cells = Now() - start;
        return ready;
    }
    // Seconds from the button's click to the dialog gone (from the append
    // button's when a document is appended first). Meanwhile another thread
    // keeps sending the dialog an empty message and keeps the longest wait
    // for its answer.
    double Close(CEditDlg& dlg, int button, bool appendFirst = false)
    {
        return WhileAsking(dlg.m_hWnd, m_answer, [&] {
            if (appendFirst)
            {
                Press(dlg, IDC_EDIT_APPEND);
                m_pump.Until([&] { return dlg.IsReady(); });
            }
            m_pump.Call([&] {
                ::SendMessageA(::GetDlgItem(dlg.m_hWnd, button), BM_CLICK, 0, 0);
                dlg.DestroyWindow();
            });
        });
    }
    // Seconds of run on this thread; meanwhile another thread keeps sending
    // window an empty message and keeps the longest wait for its answer.
    static double WhileAsking(HWND window, double& longest, const std::function<void()>& run)
    {
        std::atomic<bool> stop{false}, finished{false};
        std::thread asker([&] {
            while (!stop)
            {
                const double start = Now();
                DWORD_PTR result = 0;
                // A send the window's end answers counts too.
                const LRESULT sent = ::SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 600000, &result);
                longest = std::max(longest, Now() - start);
                if (sent == 0)
                    break;
                Sleep(1);
            }
            finished = true;
        });
        const double start = Now();
        run();
        const double spent = Now() - start;
        stop = true;
        // A send on its way is answered (a peek takes it) before the join.
        MSG msg;
        while (!finished)
        {
            ::PeekMessageA(&msg, NULL, 0, 0, PM_NOREMOVE);
            Sleep(1);
        }
        asker.join();
        return spent;
    }
    void Press(CEditDlg& dlg, int button)
    {
        m_pump.Call([&] { ::SendMessageA(::GetDlgItem(dlg.m_hWnd, button), BM_CLICK, 0, 0); });
    }
    // The second page dragged behind the third.
    void SwapSecondAndThird(CEditDlg& dlg)
    {
        RECT r;
        ::GetWindowRect(::GetDlgItem(dlg.m_hWnd, IDC_EDIT_DATA_STRIP), &r);
        ::MapWindowPoints(NULL, dlg.m_hWnd, reinterpret_cast<POINT*>(&r), 2);
        const PageStripGeometry& g = dlg.DataGeometry();
        const int y = r.top + g.cellHeight / 2;
        const int from = r.left + g.cellWidth + g.cellWidth / 4, to = r.left + 2 * g.cellWidth + g.cellWidth * 3 / 4;
        m_pump.Call([&] {
            ::SendMessageA(dlg.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from, y));
            ::SendMessageA(dlg.m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to, y));
            ::SendMessageA(dlg.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(to, y));
        });
    }
    BenchPump& Pump() { return m_pump; }
    // The longest wait for the dialog's answer during a close.
    double Answer() const { return m_answer; }
    void Restart() { m_answer = 0; }

private:
    std::string m_root;
    BenchPump m_pump;
    double m_answer = 0;
};

} // namespace

int main(int argc, char** argv)
{
    const std::vector<int> sizes = PageCountsFromArguments(argc, argv, {1, 100, 1000, 10000});
    const std::string root = BenchTempFolder("vx_page_edit_bench");
    const std::string work = root + "work\\", edit = root + "edit\\", undo = root + "undo\\", save = root + "save\\",
                      side = root + "side\\", copies = root + "copies\\";
    for (const std::string& d : {root, work, edit, undo, save, side, copies})
    {
        CreateDirectoryA(d.c_str(), nullptr);
        EmptyFolder(d);
    }

    BenchPageBoard pageBoard;
    CPageDataManager* board = &pageBoard.Pages();
    KeptSettingsFile settings;
    IniWriteInt("EditDlg", "DispSize", CEditDlg::SizeMiddle);
    gstrWorkFolder = work.c_str();
    gstrEditFolder = edit.c_str();
    gstrUndoFolder = undo.c_str();
    gstrSideboxFolder = side.c_str();

    Registered<FakePrompts> prompts;
    prompts.messageAnswer = IDOK;
    Registered<BenchBoard> boardRole;
    Registered<BenchToolbar> toolbarRole;
    Registered<BenchController> controllerRole;
    // The board window the page commands keep answering through.
    ghAnnWnd = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, NULL, NULL, NULL, NULL);

    // The document appended: one page.
    const std::string appended = root + "one.vtm";
    if (!MakeDocument(*board, 1, work, side) || !SaveDocument(appended.c_str()))
    {
        std::printf("  the document to append was not made\n");
        return 1;
    }
    prompts.filePath = appended.c_str();

    std::printf("Page edit dialog, seconds; every page 20 strokes (the 1-page document is the baseline)\n");
    std::printf("  %6s %7s %7s %8s %9s %10s %8s %9s %9s %10s %8s %9s %9s %8s\n", "pages", "open", "cells", "cancel",
                "cancel+del", "append+cnl", "OK swap", "OK del 1", "copy all", "old close", "longest", "insert 1",
                "delete 1", "longest");
    Bench bench(root);
    for (int count : sizes)
    {
        if (!MakeDocument(*board, count, work, side))
        {
            std::printf("  the document of %d pages was not made\n", count);
            return 1;
        }
        bench.Pump().Restart();
        bench.Restart();
        double cells = 0, open = 0, cancel = 0, cancelEdited = 0, appendCancel = 0, okSwap = -1, okDelete = 0;
        {
            CEditDlg dlg;
            open = bench.Open(dlg, &cells);
            cancel = bench.Close(dlg, IDCANCEL);
        }
        {
            CEditDlg dlg;
            bench.Open(dlg);
            bench.Press(dlg, IDC_EDIT_DELETE);
            cancelEdited = bench.Close(dlg, IDCANCEL);
        }
        {
            CEditDlg dlg;
            bench.Open(dlg);
            appendCancel = bench.Close(dlg, IDCANCEL, true);
        }
        if (count >= 3)
        {
            CEditDlg dlg;
            bench.Open(dlg);
            bench.SwapSecondAndThird(dlg);
            okSwap = bench.Close(dlg, IDOK);
        }
        {
            CEditDlg dlg;
            bench.Open(dlg);
            // The selection is the first page.
            bench.Press(dlg, IDC_EDIT_DELETE);
            okDelete = bench.Close(dlg, IDOK);
        }
        const double longest = bench.Answer();

        // The page commands on the board the dialog left, the board window
        // answering meanwhile.
        double commandAnswer = 0;
        const double insert =
            Bench::WhileAsking(ghAnnWnd, commandAnswer, [&] { bench.Pump().Call([] { InsertPageAtPosition(1, 1); }); });
        const double remove =
            Bench::WhileAsking(ghAnnWnd, commandAnswer, [&] { bench.Pump().Call([] { RemovePages(1, 1); }); });

        // A plain copy of every page file, and the close's thumbnails as they were.
        EmptyFolder(copies);
        const double copyStart = Now();
        for (int p = 1; p <= GetPageCount(); ++p)
        {
            const CString from = GetPageFilePath(p, PageFilePlain);
            CopyFileA(from, (copies + static_cast<const char*>(GetFileNameOfPath(from))).c_str(), FALSE);
        }
        const double copyAll = Now() - copyStart;
        double oldClose = -1;
        if (count <= 1000)
        {
            const double oldStart = Now();
            RefreshAllPageThumbnails();
            oldClose = Now() - oldStart;
        }
        char swapText[16] = "-", oldText[16] = "-";
        if (okSwap >= 0)
            std::snprintf(swapText, sizeof(swapText), "%.3f", okSwap);
        if (oldClose >= 0)
            std::snprintf(oldText, sizeof(oldText), "%.2f", oldClose);
        std::printf("  %6d %7.3f %7.3f %8.3f %9.3f %10.3f %8s %9.3f %9.3f %10s %8.3f %9.3f %9.3f %8.3f\n", count, open,
                    cells, cancel, cancelEdited, appendCancel, swapText, okDelete, copyAll, oldText, longest, insert,
                    remove, commandAnswer);
        std::fflush(stdout);
    }
    for (const std::string& d : {work, edit, undo, save, side, copies})
        EmptyFolder(d);
    DeleteFileA(appended.c_str());
    DestroyWindow(ghAnnWnd);
    ghAnnWnd = NULL;
    return 0;
}
