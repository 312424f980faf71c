// How long page files and documents take against copying the same bytes: 100
// pages of 1,000 strokes of 100 points saved to their work files, joined into
// a document, the document split and read back, and every page loaded again.
// The document is saved, copied and loaded five times over.
//
//   bench_pagefiles.exe [pages] [strokes]      (default 100 1000)
#include "AppGlobals.h"
#include "BenchClock.h"
#include "DisplaySelection.h"
#include "DocumentFile.h"
#include "GlobalState.h"
#include "InkStrokePage.h"
#include "PageDataManager.h"
#include "PageFile.h"
#include "ViewState.h"
#include "WorkFolders.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const int kPointsPerStroke = 100;
const int kDocumentRounds = 5;
const int kWidth = 1920;
const int kHeight = 1080;

// A wandering stroke of kPointsPerStroke points on the page.
void AddWanderingStroke(CInkStrokePage& ink, int page, unsigned& seed)
{
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) & 0x7fff);
    };
    double x = 20 + next() % (kWidth - 40);
    double y = 20 + next() % (kHeight - 40);
    double heading = (next() % 628) / 100.0;
    for (int i = 0; i < kPointsPerStroke; ++i)
    {
        const bool last = i + 1 == kPointsPerStroke;
        ink.AddStroke(page, nullptr, static_cast<int>(x), static_cast<int>(y), (i == 0 || last) ? 0 : 1, last ? 1 : 0,
                      0, 0, 0);
        heading += ((next() % 100) - 50) / 200.0;
        const double step = 2 + next() % 5;
        x = std::min(std::max(x + step * std::cos(heading), 2.0), kWidth - 3.0);
        y = std::min(std::max(y + step * std::sin(heading), 2.0), kHeight - 3.0);
    }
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
double CopyFiles(const std::vector<std::string>& from, const std::vector<std::string>& to)
{
    const double t0 = Now();
    for (size_t i = 0; i < from.size(); ++i)
        if (!CopyFileA(from[i].c_str(), to[i].c_str(), FALSE))
            std::printf("  copy of %s failed\n", from[i].c_str());
    return Now() - t0;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void Row(const char* what, double seconds, double copySeconds, long long bytes)
{
    std::printf("  %-44s %9.1f ms  %7.1f MB/s  copy %8.1f ms  ratio %5.2f\n", what, 1000 * seconds,
                bytes / 1e6 / seconds, 1000 * copySeconds, seconds / copySeconds);
}

} // namespace

int main(int argc, char** argv)
{
    const int pages = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;
    const int strokes = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1000;

    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    const std::string root = std::string(temp) + "vx_pagefile_bench\\";
    const std::string work = root + "work\\", edit = root + "edit\\", undo = root + "undo\\",
                      copies = root + "copies\\";
    for (const std::string& d : {root, work, edit, undo, copies})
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

    std::printf("Page files and documents: %d pages of %d strokes of %d points\n", pages, strokes, kPointsPerStroke);
    // Pages are built one at a time, as the board holds one page at a time.
    double saveTime = 0;
    std::vector<std::string> pageFiles, pageCopies;
    long long pageBytes = 0;
    unsigned seed = 5;
    for (int p = 1; p <= pages; ++p)
    {
        SetPageNumber(p);
        SetPageCount(p);
        board->ClearAll();
        for (int s = 0; s < strokes; ++s)
            AddWanderingStroke(*board->m_pInk, p, seed);
        const double t0 = Now();
        const bool saved = board->SaveSelectionPage(p, "", 0);
        saveTime += Now() - t0;
        if (!saved)
        {
            std::printf("  page %d was not saved\n", p);
            return 1;
        }
        pageFiles.push_back(static_cast<const char*>(GetPageFilePath(p, PageFilePlain)));
        pageCopies.push_back(copies + "VXT" + std::to_string(p) + ".DAT");
        pageBytes += FileSize(pageFiles.back());
    }
    SetPageNumber(1);
    board->ClearAll();
    board->ResetModified();

    std::printf("  page files: %.1f MB in all, %.0f bytes a stroke\n", pageBytes / 1e6,
                static_cast<double>(pageBytes) / pages / strokes);
    const double pageCopy = CopyFiles(pageFiles, pageCopies);
    Row("saving every page to its work file", saveTime, pageCopy, pageBytes);

    double loadTime = 0;
    for (int p = 1; p <= pages; ++p)
    {
        const double t0 = Now();
        board->LoadSelectionPage(p, "", nullptr, 0, 0, 0);
        loadTime += Now() - t0;
    }
    Row("loading every page from its work file", loadTime, pageCopy, pageBytes);

    // The disk's write-back makes single runs of the document uneven: the
    // save, the copy and the load are run a few times and their medians shown.
    const std::string doc = root + "bench.vtm", docCopy = copies + "bench.vtm";
    std::vector<double> docSaves, docCopies, docLoads;
    long long docBytes = 0;
    for (int round = 0; round < kDocumentRounds; ++round)
    {
        SetPageNumber(1);
        board->LoadSelectionPage(1, "", nullptr, 0, 0, 0);
        double t0 = Now();
        const bool savedDoc = SaveDocument(doc.c_str());
        docSaves.push_back(Now() - t0);
        docBytes = FileSize(doc);
        if (!savedDoc || docBytes <= 0)
        {
            std::printf("  the document was not saved\n");
            return 1;
        }
        docCopies.push_back(CopyFiles({doc}, {docCopy}));
        t0 = Now();
        const bool loaded = AnnFileLoad2(doc.c_str());
        docLoads.push_back(Now() - t0);
        if (!loaded || GetPageCount() != pages)
        {
            std::printf("  the document did not load (%d pages)\n", GetPageCount());
            return 1;
        }
    }
    std::printf("  document: %.1f MB, medians of %d rounds\n", docBytes / 1e6, kDocumentRounds);
    Row("saving the document (page files joined)", Median(docSaves), Median(docCopies), docBytes);
    Row("loading the document (split, page 1 shown)", Median(docLoads), Median(docCopies), docBytes);

    gpPageDataManager = nullptr;
    delete board;
    for (const std::string& d : {work, edit, undo, copies, root})
    {
        EmptyFolder(d);
        RemoveDirectoryA(d.c_str());
    }
    return 0;
}
