// The dialog benchmarks' board without a board window: GDI+ and the imaging
// library started, the model's drawing values set for a 1000 x 800 board, a
// page data manager as the main board's and a board-sized back buffer; and
// a document of pages that are copies of one page of 20 strokes.
#pragma once

#include "AppGlobals.h"
#include "BoardValues.h"
#include "DisplaySelection.h"
#include "ErrorReport.h"
#include "GlobalState.h"
#include "ImagingLibrary.h"
#include "MessageDialogs.h"
#include "PageDataManager.h"
#include "PageDrawing.h"
#include "PageFile.h"
#include "WorkFolders.h"

#include "BoardBackBuffer.h"

#include <gdiplus.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

class BenchPageBoard
{
public:
    BenchPageBoard()
    {
        Gdiplus::GdiplusStartupInput input;
        Gdiplus::GdiplusStartup(&m_token, &input, nullptr);
        BindImagingLibrary();
        gstrErrorLogPath = "";
        gbMessageBoxesEnabled = 0;
        gbBoardVisible = 1;
        gnDrawPhase = 0;
        gdPageLoadScale = 1.0;
        gnBoardWidth = gnPageWidth = 1000;
        gnBoardHeight = gnPageHeight = 800;
        m_board = new CPageDataManager();
        gpPageDataManager = m_board;
        MakeBoardBackBuffer();
    }
    ~BenchPageBoard()
    {
        gpPageDataManager = nullptr;
        delete m_board;
        FreeBoardBackBuffer();
        Gdiplus::GdiplusShutdown(m_token);
    }
    BenchPageBoard(const BenchPageBoard&) = delete;
    BenchPageBoard& operator=(const BenchPageBoard&) = delete;
    CPageDataManager& Pages() { return *m_board; }

private:
    ULONG_PTR m_token = 0;
    CPageDataManager* m_board = nullptr;
};

// count pages in the work folder: page 1 drawn with 20 strokes and saved,
// the others its copies under their own numbers; page 1 on the board.
inline bool MakeStrokePages(CPageDataManager& board, int count)
{
    SetPageCount(count);
    SetPageNumber(1);
    board.ClearAll();
    BoardCurrentPen = BoardPenValues{PS_SOLID, 0, 3, RGB(0, 0, 0), R2_COPYPEN, 0, 0, R2_COPYPEN, 0, 255, 0, 0, 0, 0, 0};
    for (int s = 0; s < 20; ++s)
        for (int i = 0; i < 3; ++i)
            board.m_pInk->AddStroke(1, nullptr, 50 + 40 * s + 10 * i, 100 + 20 * s, i == 1 ? 1 : 0, i == 2 ? 1 : 0, 0,
                                    1, 0);
    if (!board.SaveSelectionPage(1, "", 1))
        return false;
    const CString first = GetPageFilePath(1, PageFilePlain);
    for (int p = 2; p <= count; ++p)
        if (!CopyPageFileAsPage(first, GetPageFilePath(p, PageFilePlain), p))
            return false;
    board.LoadSelectionPage(1, "", nullptr, 0, 0, 0);
    return true;
}

// The page counts given on the command line (each 1 to the highest page
// number a file can carry), else the defaults.
inline std::vector<int> PageCountsFromArguments(int argc, char** argv, std::vector<int> defaults)
{
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::max(1, std::min(LastPageFileNumber - 1, std::atoi(argv[i]))));
    return sizes.empty() ? defaults : sizes;
}

// A folder of the benchmark's own in the temporary folder, with its
// trailing backslash.
inline std::string BenchTempFolder(const char* name)
{
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    return std::string(temp) + name + "\\";
}
