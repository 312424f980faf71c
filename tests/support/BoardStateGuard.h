// The board's view state, canvas values and page globals are process-wide.
// BoardStateGuard puts back what they held before a test; BoardStateTest
// starts and ends every test on the same known values, so tests do not
// depend on each other's order.
#pragma once

#include "CanvasInfoPage.h"
#include "DisplaySelection.h"
#include "GlobalState.h"
#include "SectionLoaders.h"
#include "ViewState.h"

#include <gtest/gtest.h>

class BoardStateGuard
{
public:
    BoardStateGuard() : saved_(Take()) {}
    ~BoardStateGuard() { Put(saved_); }
    BoardStateGuard(const BoardStateGuard&) = delete;
    BoardStateGuard& operator=(const BoardStateGuard&) = delete;

    // The values every board test starts from: a 1000 x 800 board at 100 %,
    // not scrolled, one page, grey board without grid or cover.
    static void Reset()
    {
        gnZoomPercent = 100;
        gnScrollX = gnScrollY = 0;
        gnDrawOffsetX = gnDrawOffsetY = 0;
        gnBaseScrollX = gnBaseScrollY = 0;
        gbZoomActive = 0;
        gnBoardWidth = 1000;
        gnBoardHeight = 800;
        gnGridHori = gnGridHoriDefault = 1;
        gnGridVert = gnGridVertDefault = 1;
        gnGridHoriSpace = gnGridHoriSpaceDefault = 10;
        gnGridVertSpace = gnGridVertSpaceDefault = 10;
        gWhiteboardColor = gWhiteboardColorDefault = 0xE7E7E7;
        gnGraphPaper = 0;
        gnCoverFlags = 0;
        grcCoverRect = RECT{0, 0, 0, 0};
        SetPageNumber(1);
        SetPageCount(1);
    }

private:
    struct Values
    {
        int zoom, scrollX, scrollY, drawOffsetX, drawOffsetY, baseScrollX, baseScrollY, zoomActive;
        int boardLeft, boardTop, boardWidth, boardHeight;
        int gridHori, gridHoriDefault, gridVert, gridVertDefault;
        int gridHoriSpace, gridHoriSpaceDefault, gridVertSpace, gridVertSpaceDefault;
        COLORREF whiteboard, whiteboardDefault;
        int graphPaper, graphPaperAttach, coverFlags;
        RECT coverRect;
        int page, pageCount;
    };

    static Values Take()
    {
        return Values{gnZoomPercent,    gnScrollX,
                      gnScrollY,        gnDrawOffsetX,
                      gnDrawOffsetY,    gnBaseScrollX,
                      gnBaseScrollY,    gbZoomActive,
                      gnBoardLeft,      gnBoardTop,
                      gnBoardWidth,     gnBoardHeight,
                      gnGridHori,       gnGridHoriDefault,
                      gnGridVert,       gnGridVertDefault,
                      gnGridHoriSpace,  gnGridHoriSpaceDefault,
                      gnGridVertSpace,  gnGridVertSpaceDefault,
                      gWhiteboardColor, gWhiteboardColorDefault,
                      gnGraphPaper,     gnGraphPaperAttach,
                      gnCoverFlags,     grcCoverRect,
                      GetPageNumber(),  GetPageCount()};
    }
    static void Put(const Values& v)
    {
        gnZoomPercent = v.zoom;
        gnScrollX = v.scrollX;
        gnScrollY = v.scrollY;
        gnDrawOffsetX = v.drawOffsetX;
        gnDrawOffsetY = v.drawOffsetY;
        gnBaseScrollX = v.baseScrollX;
        gnBaseScrollY = v.baseScrollY;
        gbZoomActive = v.zoomActive;
        gnBoardLeft = v.boardLeft;
        gnBoardTop = v.boardTop;
        gnBoardWidth = v.boardWidth;
        gnBoardHeight = v.boardHeight;
        gnGridHori = v.gridHori;
        gnGridHoriDefault = v.gridHoriDefault;
        gnGridVert = v.gridVert;
        gnGridVertDefault = v.gridVertDefault;
        gnGridHoriSpace = v.gridHoriSpace;
        gnGridHoriSpaceDefault = v.gridHoriSpaceDefault;
        gnGridVertSpace = v.gridVertSpace;
        gnGridVertSpaceDefault = v.gridVertSpaceDefault;
        gWhiteboardColor = v.whiteboard;
        gWhiteboardColorDefault = v.whiteboardDefault;
        gnGraphPaper = v.graphPaper;
        gnGraphPaperAttach = v.graphPaperAttach;
        gnCoverFlags = v.coverFlags;
        grcCoverRect = v.coverRect;
        SetPageCount(v.pageCount);
        SetPageNumber(v.page);
    }

    Values saved_;
};

class BoardStateTest : public ::testing::Test
{
protected:
    void SetUp() override { BoardStateGuard::Reset(); }
    void TearDown() override { BoardStateGuard::Reset(); }
};
