#include "PathRecorder.h"
#include "ShapeCatalog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace {

struct RowCase
{
    const char* name;
    int buttonId;
    int iconId;
    int recordTag;
    int shapeIndex;
    int vertices; // -1: a line kind (no outline); 0: a rectangle or ellipse primitive
};

const RowCase kRows[ShapeCatalogCount] = {
    {"直線・水平垂直", 3000, 303, 0x27FF, 1, -1},
    {"直線", 3001, 186, 0x01FF, 2, -1},
    {"片矢印・水平垂直", 3002, 622, 0x29FF, 3, -1},
    {"両矢印・水平垂直", 3003, 192, 0x2BFF, 4, -1},
    {"片矢印", 3016, 191, 0x28FF, 5, -1},
    {"両矢印", 3046, 321, 0x2AFF, 6, -1},
    {"四角", 3004, 190, 0x38FF, 100, 0},
    {"楕円", 3005, 189, 0x38FF, 101, 0},
    {"正三角形", 3006, 665, 0x38FF, 102, 3},
    {"直角三角形 左下直角", 3007, 508, 0x38FF, 103, 3},
    {"直角三角形 右下直角", 3008, 510, 0x38FF, 104, 3},
    {"電車右", 3009, 670, 0x38FF, 105, 5},
    {"電車左", 3010, 668, 0x38FF, 106, 5},
    {"十字形", 3011, 542, 0x38FF, 107, 12},
    {"五角形", 3012, 544, 0x38FF, 108, 5},
    {"六角形", 3013, 554, 0x38FF, 109, 6},
    {"ひし形", 3014, 555, 0x38FF, 110, 4},
    {"八角形", 3015, 562, 0x38FF, 111, 8},
    {"星", 1083, 563, 0x38FF, 112, 10},
    {"山形右", 3017, 564, 0x38FF, 113, 6},
    {"山形左", 3018, 565, 0x38FF, 114, 6},
    {"山形上", 3019, 566, 0x38FF, 115, 6},
    {"山形下", 3020, 567, 0x38FF, 116, 6},
    {"すべり台左", 3021, 570, 0x38FF, 117, 4},
    {"すべり台右", 3022, 571, 0x38FF, 118, 4},
    {"カード", 3023, 572, 0x38FF, 119, 5},
    {"吹き出し", 3024, 576, 0x38FF, 120, 7},
    {"平行四辺形", 3025, 577, 0x38FF, 121, 4},
    {"台形上", 3026, 584, 0x38FF, 122, 4},
    {"台形下", 3027, 1105, 0x38FF, 123, 4},
    {"矢印右", 3028, 586, 0x38FF, 124, 7},
    {"矢印左", 3029, 587, 0x38FF, 125, 7},
    {"矢印上", 3030, 588, 0x38FF, 126, 7},
    {"矢印下", 3031, 589, 0x38FF, 127, 8},
    {"左右矢印", 3032, 590, 0x38FF, 128, 10},
    {"上下矢印", 3033, 591, 0x38FF, 129, 10},
    {"屈折矢印右", 3034, 592, 0x38FF, 130, 9},
    {"屈折矢印左", 3035, 604, 0x38FF, 131, 9},
    {"屈折矢印上", 3036, 605, 0x38FF, 132, 9},
    {"屈折矢印下", 3037, 606, 0x38FF, 133, 9},
    {"V字形矢印右", 3038, 607, 0x38FF, 134, 8},
    {"V字形矢印左", 3039, 608, 0x38FF, 135, 8},
    {"V字形矢印上", 3040, 609, 0x38FF, 136, 8},
    {"V字形矢印下", 3041, 610, 0x38FF, 137, 8},
    {"屈折二方向矢印右・下", 3042, 611, 0x38FF, 138, 12},
    {"屈折二方向矢印左・下", 3043, 612, 0x38FF, 139, 12},
    {"屈折二方向矢印左・上", 3044, 614, 0x38FF, 140, 12},
    {"屈折二方向矢印右・上", 3045, 617, 0x38FF, 141, 12},
};

// Runs a builder into the figure recorder and checks the outline's form.
void ExpectOutline(OutlineBuilder build, int vertices, const char* what)
{
    RecordPathCommand(GPATH_END);
    build();
    const CPathRecorder& r = GetFigurePathRecorder();
    const int16_t* w = r.GetWords();
    ASSERT_NE(nullptr, w) << what;
    if (vertices == 0)
    {
        ASSERT_EQ(5, r.GetWordCount()) << what;
        EXPECT_TRUE(w[0] == GPATH_RECTANGLE || w[0] == GPATH_ELLIPSE) << what;
        EXPECT_EQ(0, w[1]);
        EXPECT_EQ(0, w[2]);
        EXPECT_EQ(200, w[3]);
        EXPECT_EQ(200, w[4]);
        return;
    }
    ASSERT_EQ(3 * vertices + 1, r.GetWordCount()) << what;
    for (int i = 0; i < vertices; ++i)
    {
        EXPECT_EQ(GPATH_SETPOS, w[3 * i]) << what;
        EXPECT_TRUE(w[3 * i + 1] >= 0 && w[3 * i + 1] <= 200) << what;
        EXPECT_TRUE(w[3 * i + 2] >= 0 && w[3 * i + 2] <= 200) << what;
    }
    EXPECT_EQ(GPATH_POLYGON, w[3 * vertices]) << what;
}

TEST(ShapeCatalog, EveryRowAsListed)
{
    for (int i = 0; i < ShapeCatalogCount; ++i)
    {
        const ShapeCatalogRow& row = ShapeCatalog[i];
        const RowCase& c = kRows[i];
        EXPECT_STREQ(c.name, row.name) << "row " << i;
        EXPECT_EQ(c.buttonId, row.buttonId) << "row " << i;
        EXPECT_EQ(c.iconId, row.iconId) << "row " << i;
        EXPECT_EQ(c.recordTag, row.recordTag) << "row " << i;
        EXPECT_EQ(c.shapeIndex, row.shapeIndex) << "row " << i;
        EXPECT_EQ(c.vertices < 0 ? ShapeKindLine : ShapeKindOutline, row.shapeKind) << "row " << i;
        if (c.vertices < 0)
        {
            EXPECT_EQ(nullptr, row.buildOutline) << "row " << i;
            continue;
        }
        ASSERT_NE(nullptr, row.buildOutline) << "row " << i;
        ExpectOutline(row.buildOutline, c.vertices, row.name);
    }
    RecordPathCommand(GPATH_END);
}

TEST(ShapeCatalog, NamesAreCodePage932)
{
    // "四角" in code page 932.
    EXPECT_EQ(0, std::memcmp("\x8e\x6c\x8a\x70", FindShapeByIndex(100)->name, 5));
}

TEST(ShapeCatalog, KeysAreUniqueAndLookupsStopAtTheLastRow)
{
    std::set<int> indexes, buttons;
    for (int i = 0; i < ShapeCatalogCount; ++i)
    {
        indexes.insert(ShapeCatalog[i].shapeIndex);
        buttons.insert(ShapeCatalog[i].buttonId);
    }
    EXPECT_EQ(48u, indexes.size());
    EXPECT_EQ(48u, buttons.size());

    for (int missing : {0, 7, 99, 142, -1})
        EXPECT_EQ(nullptr, FindShapeByIndex(missing)) << missing;
    EXPECT_EQ(&ShapeCatalog[47], FindShapeByIndex(141));
    EXPECT_EQ(&ShapeCatalog[18], FindShapeByButton(1083));
    EXPECT_EQ(&ShapeCatalog[4], FindShapeByButton(3016));
    EXPECT_EQ(nullptr, FindShapeByButton(3047));
}

TEST(ShapeCatalog, DownArrowKeepsItsPointOnTheStraightEdge)
{
    RecordPathCommand(GPATH_END);
    FindShapeByIndex(127)->buildOutline();
    const int16_t* w = GetFigurePathRecorder().GetWords();
    EXPECT_EQ(150, w[3 * 4 + 1]);
    EXPECT_EQ(50, w[3 * 4 + 2]);
    RecordPathCommand(GPATH_END);
}

TEST(ShapeCatalog, PreviewTargetHoldsForOneOutlineOnly)
{
    RecordPathCommand(GPATH_END);
    BuildPreviewPath(GPATH_END);
    SetOutlineTargetPreview(1);
    BuildDiamondOutline();
    EXPECT_EQ(0, GetOutlineTargetPreview());
    EXPECT_EQ(13, GetPreviewPathRecorder().GetWordCount());
    EXPECT_EQ(nullptr, GetFigurePathRecorder().GetWords());

    BuildRectangleOutline();
    EXPECT_EQ(5, GetPathWordCount());
    EXPECT_EQ(13, GetPreviewPathRecorder().GetWordCount());

    // Even a primitive outline gives the switch back.
    SetOutlineTargetPreview(1);
    BuildEllipseOutline();
    EXPECT_EQ(0, GetOutlineTargetPreview());
    EXPECT_EQ(GPATH_ELLIPSE, GetPreviewPathRecorder().GetWords()[0]);
    RecordPathCommand(GPATH_END);
    BuildPreviewPath(GPATH_END);
}

TEST(ShapeCatalog, TurnedTrianglesOfRecognition)
{
    struct Extra
    {
        OutlineBuilder build;
        int16_t v[6];
    };
    const Extra extras[] = {
        {BuildTriangleRightOutline, {0, 0, 200, 100, 0, 200}},
        {BuildTriangleDownOutline, {0, 0, 100, 200, 200, 0}},
        {BuildTriangleLeftOutline, {0, 100, 200, 0, 200, 200}},
        {BuildRightTriangleTopRightOutline, {0, 0, 200, 0, 200, 200}},
        {BuildRightTriangleTopLeftOutline, {0, 200, 0, 0, 200, 0}},
    };
    for (const Extra& e : extras)
    {
        ExpectOutline(e.build, 3, "turned triangle");
        const int16_t* w = GetFigurePathRecorder().GetWords();
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_EQ(e.v[2 * i], w[3 * i + 1]);
            EXPECT_EQ(e.v[2 * i + 1], w[3 * i + 2]);
        }
    }
    RecordPathCommand(GPATH_END);
}

} // namespace
