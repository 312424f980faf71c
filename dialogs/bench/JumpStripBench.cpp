// Page jump strip benchmark (not a test): documents of 1, 10, 100 and 1,000
// pages (or the sizes given), every page 20 strokes. Per size the strip is
// opened on page 1 on the window's thread as the program runs it, twice: on
// pages without thumbnail files (as after a document was opened) and on
// pages that have theirs (as after paging through). Columns: seconds to the
// first cell with its picture and to the first screen filled, and the
// longest hold of the window's thread (one message, or the opening call).
// The baseline beside them: what the opening cost before the strip drew its
// cells as they are seen, every page without a thumbnail loaded and drawn at
// once with the window's thread held throughout (up to 1,000 pages).
//
//   bench_jump_strip [sizes...]
#include "BenchClock.h"
#include "BenchPageBoard.h"
#include "BenchPump.h"
#include "FileHelpers.h"
#include "JumpDlg.h"
#include "PageThumbnails.h"
#include "RoleFakes.h"

#include "FolderTree.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct StripBoard : NullBoardWindow
{
    void EnterModalDialogState(HWND) override {}
    void LeaveModalDialogState() override {}
};

// A document of count pages in an emptied work folder, without thumbnail
// files.
bool MakeStripDocument(CPageDataManager& board, int count, const std::string& work)
{
    RemoveFolderTree(work);
    CreateDirectoryA(work.c_str(), nullptr);
    return MakeStrokePages(board, count);
}

struct Opening
{
    double firstPicture, filled, longest;
};

// The strip opened, its first screen waited for, and closed.
Opening OpenStrip()
{
    BenchPump pump;
    CJumpDlg strip([](int) {});
    const double start = Now();
    pump.Call([&] {
        strip.Create(CJumpDlg::IDD, nullptr);
        strip.ShowWindow(SW_SHOW);
    });
    Opening o;
    pump.Until([&] {
        for (int i = strip.Top(); i < strip.Top() + CJumpDlg::Columns; ++i)
            if (strip.ShowsPicture(i))
                return true;
        return false;
    });
    o.firstPicture = Now() - start;
    pump.Until([&] { return strip.CellsWaiting() == 0; });
    o.filled = Now() - start;
    o.longest = pump.Longest();
    strip.DestroyWindow();
    return o;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<int> sizes = PageCountsFromArguments(argc, argv, {1, 10, 100, 1000});
    const std::string root = BenchTempFolder("vx_jump_strip_bench"), work = root + "work\\";
    CreateDirectoryA(root.c_str(), nullptr);

    BenchPageBoard pageBoard;
    CPageDataManager* board = &pageBoard.Pages();
    gstrWorkFolder = work.c_str();
    Registered<StripBoard> boardRole;

    std::printf("Page jump strip, seconds to its first screen; every page 20 strokes (the 1-page document is the "
                "baseline)\n");
    std::printf("  %6s | %-26s | %-26s | %9s\n", "", "no thumbnails yet", "thumbnails made", "old open");
    std::printf("  %6s | %8s %8s %8s | %8s %8s %8s | %9s\n", "pages", "first", "filled", "longest", "first", "filled",
                "longest", "all drawn");
    for (int count : sizes)
    {
        if (!MakeStripDocument(*board, count, work))
        {
            std::printf("  the document of %d pages was not made\n", count);
            return 1;
        }
        const Opening bare = OpenStrip();
        // Every page with its thumbnail: page 1's copied to the others.
        const CString made = GetPageBmpPath(1);
        for (int p = 2; p <= count; ++p)
            CopyFileA(made, GetPageBmpPath(p), FALSE);
        const Opening thumbed = OpenStrip();

        // The old opening on the same pages without thumbnails.
        char oldText[16] = "-";
        if (count <= 1000)
        {
            for (int p = 1; p <= count; ++p)
                DeleteFileA(GetPageBmpPath(p));
            const double start = Now();
            for (int p = 1; p <= count; ++p)
            {
                board->LoadSelectionPage(p, "", nullptr, 0, 0, 0);
                SavePageThumbnail(nullptr, p);
            }
            board->LoadSelectionPage(1, "", nullptr, 0, 0, 0);
            std::snprintf(oldText, sizeof(oldText), "%.3f", Now() - start);
        }
        std::printf("  %6d | %8.3f %8.3f %8.3f | %8.3f %8.3f %8.3f | %9s\n", count, bare.firstPicture, bare.filled,
                    bare.longest, thumbed.firstPicture, thumbed.filled, thumbed.longest, oldText);
        std::fflush(stdout);
    }
    RemoveFolderTree(work);
    return 0;
}
