#include "GlobalState.h"

#include <gtest/gtest.h>

namespace {

// Runs first in its own executable's order only by name; every value is
// read before anything here sets it.
TEST(GlobalState, InitialValues)
{
    EXPECT_EQ(0, GetBoardMode());
    EXPECT_EQ(0, GetPrevBoardMode());
    EXPECT_EQ(NoPendingBoardMode, GetPendingBoardMode());
    EXPECT_EQ(256, GetPendingBoardMode());
    EXPECT_EQ(0, IsBoardVisible());
    EXPECT_EQ(0, GetPageNumber());
    EXPECT_EQ(0, GetSavedPageNumber());
    EXPECT_EQ(0, GetPageCount());
    EXPECT_EQ(203, GetToolType());
    EXPECT_EQ(0, GetCapturePageState());
    EXPECT_EQ(0, GetPlaybackState());
    EXPECT_EQ(83, GetHotKeyCount());
    EXPECT_EQ(36, GetHotKeyFunctionCount());
}

TEST(GlobalState, SettersStoreWithoutCheck)
{
    SetBoardMode(WhiteBoard);
    EXPECT_EQ(2, GetBoardMode());
    EXPECT_EQ(2, BoardMode);
    SetPrevBoardMode(TransCapture);
    EXPECT_EQ(8, GetPrevBoardMode());
    SetPendingBoardMode(WhiteTransBoard);
    EXPECT_EQ(64, GetPendingBoardMode());
    gbBoardVisible = 1;
    EXPECT_EQ(1, IsBoardVisible());
    SetPageNumber(-5);
    EXPECT_EQ(-5, gnPageNumber);
    SetSavedPageNumber(7);
    EXPECT_EQ(7, GetSavedPageNumber());
    SetPageCount(12);
    EXPECT_EQ(12, GetPageCount());
    EXPECT_EQ(205, SetToolType(205));
    EXPECT_EQ(205, GetToolType());
    SetCapturePageState(2);
    EXPECT_EQ(2, GetCapturePageState());
    SetPlaybackState(2);
    EXPECT_EQ(2, GetPlaybackState());

    SetBoardMode(0);
    SetPrevBoardMode(0);
    SetPendingBoardMode(NoPendingBoardMode);
    gbBoardVisible = 0;
    SetPageNumber(0);
    SetSavedPageNumber(0);
    SetPageCount(0);
    SetToolType(ToolPen);
    SetCapturePageState(0);
    SetPlaybackState(0);
}

} // namespace
