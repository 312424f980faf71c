// Puts the board's view state, canvas values and page globals back to known
// values around a test, so tests do not depend on each other's order.
#pragma once

#include "CanvasInfoPage.h"
#include "GlobalState.h"
#include "DisplaySelection.h"
#include "ViewState.h"

#include <gtest/gtest.h>

class BoardStateTest : public ::testing::Test
{
protected:
    void SetUp() override { Restore(); }
    void TearDown() override { Restore(); }

    static void Restore()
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
};
