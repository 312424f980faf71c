#include "InkFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// 'V' for a visible point, 'E' for an erased one.
std::string Pattern(const CInkStroke* s)
{
    std::string out;
    for (int i = 0; i < s->GetPointCount(); ++i)
        out += s->GetPoints()[i].erased ? 'E' : 'V';
    return out;
}

using InkErase = InkTest;

TEST_F(InkErase, RectangleEraseUndoAndRedoByStamp)
{
    CInkStrokePage ink;
    Draw(ink, 1, Line(10, 0, 50, 10)); // x 0..90, pen width 4
    CInkStroke* s = ink.GetStroke(1, 0);
    InkPoint* p = s->GetPoints();
    p[8].insertStamp = 5; // cut in by a later eraser step
    p[9].insertStamp = 2; // cut in by an earlier one

    // Grown by half the pen width: 23..57 (right edge excluded).
    EXPECT_TRUE(ink.ErasePointsInRect(1, 25, 40, 55, 60, 3));
    EXPECT_EQ(Pattern(s), "VVVEEEVVVV");
    EXPECT_EQ(p[3].eraseStamp, 3);

    ink.UndoEraseByStamp(1, 3);
    EXPECT_EQ(Pattern(s), "VVVVVVVVVV");
    EXPECT_EQ(p[8].insertStamp, -3) << "points of later steps go with it";
    EXPECT_EQ(p[9].insertStamp, 2);

    ink.RedoEraseByStamp(1, 3);
    EXPECT_EQ(Pattern(s), "VVVEEEVVVV");
    EXPECT_EQ(p[8].insertStamp, 3);

    ink.UndoEraseByStamp(1, 4); // no point carries stamp 4
    EXPECT_EQ(Pattern(s), "VVVEEEVVVV");
}

TEST_F(InkErase, LonePointsGoWithTheStepEvenWhenTheRectangleMissed)
{
    CInkStrokePage ink;
    Draw(ink, 1, Line(6, 0, 50, 10));
    CInkStroke* s = ink.GetStroke(1, 0);
    InkPoint* p = s->GetPoints();
    p[1].erased = p[3].erased = p[4].erased = 1; // erased without a stamp
    ASSERT_EQ(Pattern(s), "VEVEEV");

    bool lone = false;
    EXPECT_FALSE(s->EraseInRect(500, 500, 600, 600, 9, &lone));
    EXPECT_TRUE(lone);
    EXPECT_EQ(Pattern(s), "EEEEEE") << "first, inner and last lone points";
    EXPECT_EQ(p[0].eraseStamp, 9);
    EXPECT_EQ(p[2].eraseStamp, 9);
    EXPECT_EQ(p[5].eraseStamp, 9);

    ink.UndoEraseByStamp(1, 9);
    EXPECT_EQ(Pattern(s), "VEVEEV");
}

TEST_F(InkErase, LockedAndHiddenStrokesSurviveTheEraserButNotRemoval)
{
    CInkStrokePage ink;
    Draw(ink, 1, Line(3, 0, 0, 10));
    Draw(ink, 1, Line(3, 0, 0, 10));
    ink.GetStroke(1, 0)->m_bLocked = 1;
    ink.GetStroke(1, 1)->m_nLayerBits = 2;
    BoardSelectionState.visibleLayerMask = 1;

    EXPECT_FALSE(ink.ErasePointsInRect(1, -50, -50, 50, 50, 3));
    EXPECT_EQ(Pattern(ink.GetStroke(1, 0)), "VVV");
    EXPECT_EQ(Pattern(ink.GetStroke(1, 1)), "VVV");

    ink.RemoveStrokes(1, 4, 0, 0, 0);
    EXPECT_EQ(Pattern(ink.GetStroke(1, 0)), "EEE");
    EXPECT_EQ(ink.GetStroke(1, 0)->GetPoints()[0].eraseStamp, 4);
}

TEST_F(InkErase, RemovalByPositionAndItsUndoByStamp)
{
    CInkStrokePage ink;
    for (int i = 0; i < 4; ++i)
        Draw(ink, 1, Line(3, 0, 10 * i, 10));
    ink.GetStroke(1, 1)->m_bSelected = 1;

    ink.RemoveStrokes(1, 6, 0, 2, 0);
    EXPECT_EQ(Pattern(ink.GetStroke(1, 2)), "EEE") << "n = 2 is the third stroke";
    EXPECT_EQ(Pattern(ink.GetStroke(1, 1)), "VVV");

    ink.RemoveStrokes(1, 7, 0, -1, 1); // selected only
    EXPECT_EQ(Pattern(ink.GetStroke(1, 1)), "EEE");
    EXPECT_EQ(ink.GetStroke(1, 1)->m_bSelected, 0);
    EXPECT_EQ(Pattern(ink.GetStroke(1, 0)), "VVV");

    ink.RemoveStrokes(1, 8, 0, -1, 0);
    EXPECT_TRUE(ink.IsEmpty(1));

    ink.SetErasedByStamp(1, 7, 1);
    EXPECT_EQ(Pattern(ink.GetStroke(1, 1)), "VVV");
    EXPECT_EQ(Pattern(ink.GetStroke(1, 2)), "EEE") << "stamp 6 is another step";
    ink.SetErasedByStamp(1, 7, 0);
    EXPECT_EQ(Pattern(ink.GetStroke(1, 1)), "EEE");
}

TEST_F(InkErase, RemovalLeavesOtherStickyNotesAndLayersAlone)
{
    CInkStrokePage ink;
    Draw(ink, 1, Line(3, 0, 0, 10));
    Draw(ink, 1, Line(3, 0, 0, 10));
    ink.GetStroke(1, 0)->m_nStickyId = 12;
    ink.GetStroke(1, 1)->m_nLayerBits = 4; // layer 3
    EXPECT_EQ(ink.GetStroke(1, 0)->RemoveStroke(5, 0, 0), 12);
    EXPECT_EQ(ink.GetStroke(1, 1)->RemoveStroke(5, 1, 0), -1) << "not in layer 1";
    EXPECT_EQ(Pattern(ink.GetStroke(1, 0)), "VVV");
    EXPECT_EQ(Pattern(ink.GetStroke(1, 1)), "VVV");
    EXPECT_EQ(ink.GetStroke(1, 1)->RemoveStroke(5, 3, 0), 3);
    EXPECT_EQ(Pattern(ink.GetStroke(1, 1)), "EEE");
}

TEST_F(InkErase, PenStrokeUndoAndRedoByPosition)
{
    CInkStrokePage ink;
    Draw(ink, 1, Line(4, 0, 0, 10));
    ink.GetStroke(1, 0)->GetPoints()[1].erased = 1;
    ink.ErasePoints(1, 0);
    EXPECT_EQ(Pattern(ink.GetStroke(1, 0)), "EEEE");
    ink.UnerasePoints(1, 0);
    EXPECT_EQ(Pattern(ink.GetStroke(1, 0)), "VVVV");
    ink.ErasePoints(1, -1); // nothing
    ink.ErasePoints(1, 9);  // past the end: nothing
    EXPECT_EQ(Pattern(ink.GetStroke(1, 0)), "VVVV");
}

TEST_F(InkErase, StampsStayWithinSixteenBitsAndRestartCleanly)
{
    CPageDataManager manager;
    gpPageDataManager = &manager;
    CInkStrokePage& ink = *manager.m_pInk;
    Draw(ink, 1, Line(4, 0, 0, 10));
    InkPoint* p = ink.GetStroke(1, 0)->GetPoints();

    gnEraseStamp = ERASE_STAMP_MAX - 1;
    EXPECT_EQ(AdvanceEraseStamp(), ERASE_STAMP_MAX);
    ink.ErasePointsInRect(1, -2, -2, 2, 2, gnEraseStamp);
    p[2].insertStamp = static_cast<int16_t>(gnEraseStamp);
    p[3].insertStamp = -5; // a step taken back
    EXPECT_EQ(p[0].eraseStamp, ERASE_STAMP_MAX);

    // Past the range the numbering restarts, and old stamps are forgotten, so
    // the new stamps cannot reach them.
    EXPECT_EQ(AdvanceEraseStamp(), ERASE_STAMP_FIRST);
    gpPageDataManager = nullptr;
    EXPECT_EQ(p[0].eraseStamp, 0);
    EXPECT_EQ(p[0].erased, 1);
    EXPECT_EQ(p[2].insertStamp, 0) << "an inserted point is now an ordinary one";
    ink.RedoEraseByStamp(1, 5);
    EXPECT_LT(p[3].insertStamp, 0) << "a taken-back point stays hidden";
    ink.SetErasedByStamp(1, ERASE_STAMP_FIRST, 1);
    EXPECT_EQ(p[0].erased, 1);
}

} // namespace
