// Known board values around every ink test, and helpers that draw strokes
// point by point as the pen does.
#pragma once

#include "BoardStateGuard.h"
#include "BoardValues.h"
#include "EraseStamp.h"
#include "InkStrokePage.h"
#include "PageDataManager.h"

#include <utility>
#include <vector>

class InkTest : public BoardStateTest
{
protected:
    void SetUp() override
    {
        BoardStateTest::SetUp();
        RestoreInk();
    }
    void TearDown() override
    {
        RestoreInk();
        BoardStateTest::TearDown();
    }

    static void RestoreInk()
    {
        gbBoardVisible = 1;
        gnDrawPhase = 0;
        gdPageLoadScale = 1.0;
        BoardCurrentPen =
            BoardPenValues{PS_SOLID, 0, 4, RGB(0, 0, 0), R2_COPYPEN, 0, 0, R2_COPYPEN, 0, 255, 0, 0, 0, 0, 0};
        BoardSelectionState = BoardSelectionValues{1, 1, 0, 0, 3, 10, 0};
        BoardStickyState = BoardStickyValues{0, 1};
        ResetAddedInkBox();
        gnEraseStamp = ERASE_STAMP_FIRST;
    }

    // A pen line through the points: press, moves, release.
    static void Draw(CInkStrokePage& ink, int page, const std::vector<std::pair<int, int>>& points)
    {
        for (size_t i = 0; i < points.size(); ++i)
        {
            bool last = i + 1 == points.size();
            int isMove = (i == 0 || last) ? 0 : 1;
            ink.AddStroke(page, nullptr, points[i].first, points[i].second, isMove, last ? 1 : 0, 0, 1, 0);
        }
    }

    // A horizontal line of n points, step pixels apart, at height y.
    static std::vector<std::pair<int, int>> Line(int n, int x0, int y, int step)
    {
        std::vector<std::pair<int, int>> pts;
        for (int i = 0; i < n; ++i)
            pts.emplace_back(x0 + i * step, y);
        return pts;
    }
};
