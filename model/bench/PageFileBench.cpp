// How long page files and documents take against copying the same bytes:
// pages of strokes of 100 points in mixed pens saved to their work files (as
// new files and over the earlier ones), loaded again, joined into a document
// and the document split and read back. Each page's save or load is timed
// beside a plain copy of the same page, the document beside a copy of the
// document (and of the page's file when the save writes that page too), and
// the medians of the rounds are shown with the thread's CPU time
// beside the wall time. Last, one page of 500 to 8,000 strokes is saved by
// itself beside a copy of it, so that a step which grows faster than the
// page's objects shows in the ratios.
//
//   bench_pagefiles.exe [pages] [strokes] [rounds]      (default 100 1000 5)
#include "AppGlobals.h"
#include "BenchClock.h"
#include "BenchStrokes.h"
#include "BoardValues.h"
#include "DisplaySelection.h"
#include "DocumentFile.h"
#include "GlobalState.h"
#include "InkStrokePage.h"
#include "PageDataManager.h"
#include "PageFile.h"
#include "ViewState.h"
#include "WorkFolders.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const int kPointsPerStroke = 100;
const int kWidth = 1920;
const int kHeight = 1080;

// A stroke as users draw it: pens of several widths and colours.
void AddStroke(CInkStrokePage& ink, int page, unsigned& seed)
{
    static const int kWidths[] = {2, 3, 4, 5, 6, 8, 12};
    static const COLORREF kColours[] = {RGB(0, 0, 0), RGB(255, 0, 0), RGB(0, 0, 255), RGB(0, 150, 50),
                                        RGB(255, 200, 0)};
    BoardCurrentPen.width = kWidths[seed % 7];
    BoardCurrentPen.color = kColours[(seed / 7) % 5];
    WriteStroke(ink, page, Wander(kPointsPerStroke, seed, kWidth, kHeight));
}

void EmptyFolder(const std::string& folder)
{
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((folder + "*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE)
        return;
    do
    {
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            DeleteFileA((folder + fd.cFileName).c_str());
    } while (FindNextFileA(h, &fd));
    FindClose(h);
}

long long FileSize(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA a;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &a))
        return -1;
    return (static_cast<long long>(a.nFileSizeHigh) << 32) | a.nFileSizeLow;
}

// The plain copy the page code is measured against.
bool CopyFiles(const std::vector<std::string>& from, const std::vector<std::string>& to)
{
    for (size_t i = 0; i < from.size(); ++i)
        if (!CopyFileA(from[i].c_str(), to[i].c_str(), FALSE))
        {
            std::printf("  copy of %s failed\n", from[i].c_str());
            return false;
        }
    return true;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Wall and CPU time of the rounds of one operation.
struct Timing
{
    std::vector<double> wall, cpu;
    double t0 = 0, c0 = 0;
    void Start()
    {
        t0 = Now();
        c0 = ThreadCpu();
    }
    void Stop()
    {
        wall.push_back(Now() - t0);
        cpu.push_back(ThreadCpu() - c0);
    }
    // A round whose time is summed over its pages by Time.
    void NewRound()
    {
        wall.push_back(0);
        cpu.push_back(0);
    }
    // Runs op, adding its time to the round's; answers what op answers.
    template <class Op> bool Time(Op op)
    {
        const double w0 = Now(), c0 = ThreadCpu();
        const bool ok = op();
        wall.back() += Now() - w0;
        cpu.back() += ThreadCpu() - c0;
        if (!ok)
            std::printf("  an operation failed\n");
        return ok;
    }
};

// The medians of an operation's rounds and of its copy's, and the median of
// the rounds' ratios (each round's operation over the copy timed beside it).
void Row(const char* what, const Timing& t, const Timing& copy, long long bytes)
{
    const double wall = Median(t.wall), copyWall = Median(copy.wall);
    std::vector<double> ratios;
    for (size_t i = 0; i < t.wall.size() && i < copy.wall.size(); ++i)
        ratios.push_back(t.wall[i] / copy.wall[i]);
    std::printf("  %-42s %8.1f ms (CPU %7.1f)  %6.1f MB/s  copy %7.1f ms (CPU %6.1f)  ratio %5.2f\n", what, 1000 * wall,
                1000 * Median(t.cpu), bytes / 1e6 / wall, 1000 * copyWall, 1000 * Median(copy.cpu), Median(ratios));
}

// Saves a page of each size as a new file and over its file, each beside a
// copy of the same file, and prints a row a size.
bool SizeTable(CPageDataManager& board, const std::string& copies, int rounds)
{
    static const int kSizes[] = {500, 1000, 2000, 4000, 8000};
    std::printf("One page by its number of strokes (medians of %d rounds; ratio: the median of the rounds' ratios)\n"
                "  %8s %8s  %10s %10s %6s  %10s %10s %6s\n",
                rounds, "strokes", "MB", "save new", "copy", "ratio", "save over", "copy", "ratio");
    const int page = 1;
    for (int size : kSizes)
    {
        SetPageNumber(page);
        SetPageCount(page);
        board.ClearAll();
        unsigned seed = 7;
        for (int s = 0; s < size; ++s)
            AddStroke(*board.m_pInk, page, seed);
        const std::string file = static_cast<const char*>(GetPageFilePath(page, PageFilePlain));
        const std::string copy = copies + "size.DAT";
        DeleteFileA(file.c_str());
        if (!board.SaveSelectionPage(page, "", 1))
        {
            std::printf("  the page of %d strokes was not saved\n", size);
            return false;
        }
        const long long bytes = FileSize(file);
        Timing copyNew, saveNew, copyOver, saveOver;
        for (int round = 0; round < rounds; ++round)
        {
            for (Timing* t : {&copyNew, &saveNew, &copyOver, &saveOver})
                t->NewRound();
            // The copy is taken of the page file itself, so both write the
            // same bytes; removing the files before is not timed. The copy
            // goes first in odd rounds and last in even ones: the second of
            // two large writes in a row waits for the system to write back
            // the first one's bytes.
            auto copyNewOne = [&] {
                DeleteFileA(copy.c_str());
                return copyNew.Time([&] { return CopyFiles({file}, {copy}); });
            };
            auto saveNewOne = [&] {
                DeleteFileA(file.c_str());
                return saveNew.Time([&] { return board.SaveSelectionPage(page, "", 1); });
            };
            auto copyOverOne = [&] { return copyOver.Time([&] { return CopyFiles({file}, {copy}); }); };
            auto saveOverOne = [&] { return saveOver.Time([&] { return board.SaveSelectionPage(page, "", 1); }); };
            const bool copyFirst = round % 2 == 1;
            if (!(copyFirst ? copyNewOne() && saveNewOne() : saveNewOne() && copyNewOne()) ||
                !(copyFirst ? copyOverOne() && saveOverOne() : saveOverOne() && copyOverOne()))
                return false;
        }
        auto ratio = [](const Timing& t, const Timing& c) {
            std::vector<double> r;
            for (size_t i = 0; i < t.wall.size() && i < c.wall.size(); ++i)
                r.push_back(t.wall[i] / c.wall[i]);
            return Median(r);
        };
        std::printf("  %8d %8.1f  %7.1f ms %7.1f ms %6.2f  %7.1f ms %7.1f ms %6.2f\n", size, bytes / 1e6,
                    1000 * Median(saveNew.wall), 1000 * Median(copyNew.wall), ratio(saveNew, copyNew),
                    1000 * Median(saveOver.wall), 1000 * Median(copyOver.wall), ratio(saveOver, copyOver));
        DeleteFileA(copy.c_str());
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const int pages = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;
    const int strokes = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1000;
    const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;

    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    const std::string root = std::string(temp) + "vx_pagefile_bench\\";
    const std::string work = root + "work\\", edit = root + "edit\\", undo = root + "undo\\",
                      copies = root + "copies\\", kept = root + "kept\\";
    for (const std::string& d : {root, work, edit, undo, copies, kept})
    {
        CreateDirectoryA(d.c_str(), nullptr);
        EmptyFolder(d);
    }
    gstrWorkFolder = work.c_str();
    gstrEditFolder = edit.c_str();
    gstrUndoFolder = undo.c_str();
    gbBoardVisible = 1;
    gnBoardWidth = gnPageWidth = kWidth;
    gnBoardHeight = gnPageHeight = kHeight;

    CPageDataManager* board = new CPageDataManager();
    gpPageDataManager = board;

    std::printf("Page files and documents: %d pages of %d strokes of %d points, medians of %d rounds\n"
                "  (ratio: the median of the rounds' ratios to the copy timed beside)\n",
                pages, strokes, kPointsPerStroke, rounds);
    // The pages are drawn once, one at a time as the board holds them, and
    // kept aside; each round starts from these files.
    std::vector<std::string> pageFiles, keptFiles, pageCopies;
    long long pageBytes = 0;
    unsigned seed = 5;
    for (int p = 1; p <= pages; ++p)
    {
        SetPageNumber(p);
        SetPageCount(p);
        board->ClearAll();
        for (int s = 0; s < strokes; ++s)
            AddStroke(*board->m_pInk, p, seed);
        if (!board->SaveSelectionPage(p, "", 1))
        {
            std::printf("  page %d was not saved\n", p);
            return 1;
        }
        pageFiles.push_back(static_cast<const char*>(GetPageFilePath(p, PageFilePlain)));
        keptFiles.push_back(kept + "VXT" + std::to_string(p) + ".DAT");
        pageCopies.push_back(copies + "VXT" + std::to_string(p) + ".DAT");
        pageBytes += FileSize(pageFiles.back());
        CopyFiles({pageFiles.back()}, {keptFiles.back()});
    }
    std::printf("  page files: %.1f MB in all, %.0f bytes a stroke\n", pageBytes / 1e6,
                static_cast<double>(pageBytes) / pages / strokes);

    // Every page's operation is timed right beside a copy of the same page, so
    // that both see the machine in the same state; the rows show the medians
    // of the rounds and the median of the rounds' ratios.
    Timing copyNew, copyForLoad, copyOver, saveNew, saveOver, load;
    for (int round = 0; round < rounds; ++round)
    {
        for (Timing* t : {&copyNew, &copyForLoad, &copyOver, &saveNew, &saveOver, &load})
            t->NewRound();
        // Pages saved as new files: each page is read from the kept files,
        // its work file and its copy removed (none of it timed); then the
        // copy to a new file and the save.
        for (int p = 1; p <= pages; ++p)
        {
            SetPageNumber(p);
            if (!board->LoadSelectionPage(p, keptFiles[p - 1].c_str(), nullptr, 0, 0, 0))
                return 1;
            DeleteFileA(pageFiles[p - 1].c_str());
            DeleteFileA(pageCopies[p - 1].c_str());
            if (!copyNew.Time([&] { return CopyFiles({keptFiles[p - 1]}, {pageCopies[p - 1]}); }) ||
                !saveNew.Time([&] { return board->SaveSelectionPage(p, "", 1); }))
                return 1;
        }
        // Every page loaded from its work file, beside a copy of the page to
        // a new file.
        for (int p = 1; p <= pages; ++p)
        {
            SetPageNumber(p);
            DeleteFileA(pageCopies[p - 1].c_str());
            if (!load.Time([&] { return board->LoadSelectionPage(p, "", nullptr, 0, 0, 0); }) ||
                !copyForLoad.Time([&] { return CopyFiles({keptFiles[p - 1]}, {pageCopies[p - 1]}); }))
                return 1;
        }
        // Each page loaded again (not timed) and saved over its file, beside
        // a copy over the earlier copy.
        for (int p = 1; p <= pages; ++p)
        {
            SetPageNumber(p);
            if (!board->LoadSelectionPage(p, "", nullptr, 0, 0, 0) ||
                !copyOver.Time([&] { return CopyFiles({keptFiles[p - 1]}, {pageCopies[p - 1]}); }) ||
                !saveOver.Time([&] { return board->SaveSelectionPage(p, "", 1); }))
                return 1;
        }
    }
    Row("saving every page as a new file", saveNew, copyNew, pageBytes);
    Row("saving every page over its file", saveOver, copyOver, pageBytes);
    Row("loading every page from its file", load, copyForLoad, pageBytes);

    const std::string doc = root + "bench.vtm", docCopy = copies + "bench.vtm";
    Timing docSave, docChangedSave, docLoad, docCopyTime, docChangedCopy, docLoadCopy;
    long long docBytes = 0, docChangedBytes = 0;
    unsigned docSeed = 9;
    // Each document operation is timed beside a copy of the files it writes
    // over their earlier copies, the copy first in odd rounds and last in even
    // ones: the second of two large writes in a row waits for the system to
    // write back the first one's bytes.
    auto paired = [&](int round, Timing& op, Timing& copy, const std::vector<std::string>& from,
                      const std::vector<std::string>& to, auto run) {
        auto timeCopy = [&] {
            copy.Start();
            const bool copied = CopyFiles(from, to);
            copy.Stop();
            return copied;
        };
        if (round % 2 == 1 && !timeCopy())
            return false;
        op.Start();
        const bool ok = run();
        op.Stop();
        return ok && (round % 2 == 1 || timeCopy());
    };
    for (int round = 0; round < rounds; ++round)
    {
        SetPageNumber(1);
        board->LoadSelectionPage(1, "", nullptr, 0, 0, 0);
        if (round == 0 && !SaveDocument(doc.c_str()))
        {
            std::printf("  the document was not saved\n");
            return 1;
        }
        if (!paired(round, docSave, docCopyTime, {doc}, {docCopy}, [&] { return SaveDocument(doc.c_str()); }))
        {
            std::printf("  the document was not saved\n");
            return 1;
        }
        docBytes = FileSize(doc);
        // A stroke drawn on the page in view: the document save writes that
        // page over its file first, so its copy copies the page's file too.
        AddStroke(*board->m_pInk, 1, docSeed);
        if (!paired(round, docChangedSave, docChangedCopy, {pageFiles[0], doc}, {pageCopies[0], docCopy},
                    [&] { return SaveDocument(doc.c_str()); }))
        {
            std::printf("  the document was not saved after a change\n");
            return 1;
        }
        docChangedBytes = FileSize(doc) + FileSize(pageFiles[0]);
        if (!paired(round, docLoad, docLoadCopy, {doc}, {docCopy}, [&] { return AnnFileLoad2(doc.c_str()); }) ||
            GetPageCount() != pages)
        {
            std::printf("  the document did not load (%d pages)\n", GetPageCount());
            return 1;
        }
    }
    std::printf("  document: %.1f MB\n", docBytes / 1e6);
    Row("saving the document (page files joined)", docSave, docCopyTime, docBytes);
    Row("saving it after a stroke on the page in view", docChangedSave, docChangedCopy, docChangedBytes);
    Row("loading the document (split, page 1 shown)", docLoad, docLoadCopy, docBytes);

    if (!SizeTable(*board, copies, rounds))
        return 1;

    gpPageDataManager = nullptr;
    delete board;
    for (const std::string& d : {work, edit, undo, copies, kept, root})
    {
        EmptyFolder(d);
        RemoveDirectoryA(d.c_str());
    }
    return 0;
}
