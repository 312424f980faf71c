// The board's view state, canvas values and page globals are process-wide.
// BoardStateGuard puts back what they held before a test; BoardStateTest
// starts and ends every test on the same known values, so tests do not
// depend on each other's order.
#pragma once

#include "CanvasInfoPage.h"
#include "DisplaySelection.h"
#include "GlobalState.h"
#include "HeldValues.h"
#include "SectionLoaders.h"
#include "ViewState.h"

#include <gtest/gtest.h>

class BoardStateGuard
{
public:
    BoardStateGuard()
    {
        held_.Hold(gnZoomPercent).Hold(gnScrollX).Hold(gnScrollY).Hold(gnDrawOffsetX).Hold(gnDrawOffsetY);
        held_.Hold(gnBaseScrollX).Hold(gnBaseScrollY).Hold(gbZoomActive);
        held_.Hold(gnBoardLeft).Hold(gnBoardTop).Hold(gnBoardWidth).Hold(gnBoardHeight);
        held_.Hold(gnGridHori).Hold(gnGridHoriDefault).Hold(gnGridVert).Hold(gnGridVertDefault);
        held_.Hold(gnGridHoriSpace).Hold(gnGridHoriSpaceDefault).Hold(gnGridVertSpace).Hold(gnGridVertSpaceDefault);
        held_.Hold(gWhiteboardColor).Hold(gWhiteboardColorDefault);
        held_.Hold(gnGraphPaper).Hold(gnGraphPaperAttach).Hold(gnCoverFlags).Hold(grcCoverRect);
        // Put back the count before the page, which must lie within it.
        held_.HoldThrough(GetPageNumber, SetPageNumber).HoldThrough(GetPageCount, SetPageCount);
    }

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
    HeldValues held_;
};

class BoardStateTest : public ::testing::Test
{
protected:
    void SetUp() override { BoardStateGuard::Reset(); }
    void TearDown() override { BoardStateGuard::Reset(); }
};
