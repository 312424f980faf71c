#include "ShapeCatalog.h"

#include "PageRecord.h"
#include "PathRecorder.h"

#include <cstddef>

namespace {

int OutlineToPreview = 0;

struct Vertex
{
    int16_t x;
    int16_t y;
};

typedef int (*PathSink)(int, int, int, int, int, int, int);

// Read once per outline, so that a whole outline goes to one target.
PathSink TakeOutlineTarget()
{
    return OutlineToPreview ? &BuildPreviewPath : &RecordPathCommand;
}

void EmitBox(int code)
{
    const PathSink sink = TakeOutlineTarget();
    sink(GPATH_BEGIN, 0, 0, 0, 0, 0, 0);
    sink(code, 0, 0, 200, 200, 0, 0);
    OutlineToPreview = 0;
}

template <size_t N> void EmitPolygon(const Vertex (&v)[N])
{
    const PathSink sink = TakeOutlineTarget();
    sink(GPATH_BEGIN, 0, 0, 0, 0, 0, 0);
    for (size_t i = 0; i < N; ++i)
        sink(GPATH_SETPOS, v[i].x, v[i].y, 0, 0, 0, 0);
    sink(GPATH_POLYGON, 0, 0, 0, 0, 0, 0);
    OutlineToPreview = 0;
}

const Vertex kEquilateralTriangle[] = {{0, 200}, {100, 0}, {200, 200}};
const Vertex kRightTriangleLeft[] = {{0, 200}, {0, 0}, {200, 200}};
const Vertex kRightTriangleRight[] = {{0, 200}, {200, 200}, {200, 0}};
const Vertex kTrainRight[] = {{0, 0}, {150, 0}, {200, 100}, {150, 200}, {0, 200}};
const Vertex kTrainLeft[] = {{200, 0}, {50, 0}, {0, 100}, {50, 200}, {200, 200}};
const Vertex kCross[] = {{0, 75},    {75, 75},   {75, 0},    {125, 0},  {125, 75}, {200, 75},
                         {200, 125}, {125, 125}, {125, 200}, {75, 200}, {75, 125}, {0, 125}};
const Vertex kPentagon[] = {{0, 76}, {100, 0}, {200, 76}, {162, 200}, {38, 200}};
const Vertex kHexagon[] = {{0, 100}, {50, 0}, {150, 0}, {200, 100}, {150, 200}, {50, 200}};
const Vertex kDiamond[] = {{0, 100}, {100, 0}, {200, 100}, {100, 200}};
const Vertex kOctagon[] = {{0, 57}, {57, 0}, {143, 0}, {200, 57}, {200, 143}, {143, 200}, {57, 200}, {0, 143}};
const Vertex kStar[] = {{0, 76},    {76, 76},   {100, 0},   {124, 76}, {200, 76},
                        {136, 124}, {152, 200}, {100, 154}, {48, 200}, {64, 124}};
const Vertex kChevronRight[] = {{0, 0}, {150, 0}, {200, 100}, {150, 200}, {0, 200}, {50, 100}};
const Vertex kChevronLeft[] = {{0, 100}, {50, 0}, {200, 0}, {150, 100}, {200, 200}, {50, 200}};
const Vertex kChevronUp[] = {{0, 50}, {100, 0}, {200, 50}, {200, 200}, {100, 150}, {0, 200}};
const Vertex kChevronDown[] = {{0, 0}, {100, 50}, {200, 0}, {200, 150}, {100, 200}, {0, 150}};
const Vertex kSlideLeft[] = {{0, 60}, {200, 0}, {200, 200}, {0, 200}};
const Vertex kSlideRight[] = {{0, 0}, {200, 60}, {200, 200}, {0, 200}};
const Vertex kCard[] = {{40, 0}, {200, 0}, {200, 200}, {0, 200}, {0, 40}};
const Vertex kBalloon[] = {{0, 0}, {200, 0}, {200, 120}, {83, 120}, {10, 200}, {33, 120}, {0, 120}};
const Vertex kParallelogram[] = {{0, 200}, {50, 0}, {200, 0}, {150, 200}};
const Vertex kTrapezoidUp[] = {{0, 200}, {50, 0}, {150, 0}, {200, 200}};
const Vertex kTrapezoidDown[] = {{0, 0}, {200, 0}, {150, 200}, {50, 200}};
const Vertex kArrowRight[] = {{0, 50}, {150, 50}, {150, 0}, {200, 100}, {150, 200}, {150, 150}, {0, 150}};
const Vertex kArrowLeft[] = {{0, 100}, {50, 0}, {50, 50}, {200, 50}, {200, 150}, {50, 150}, {50, 200}};
const Vertex kArrowUp[] = {{0, 50}, {100, 0}, {200, 50}, {150, 50}, {150, 200}, {50, 200}, {50, 50}};
// Keeps (150,50) on the straight edge: stored outlines have eight points.
const Vertex kArrowDown[] = {{0, 150}, {50, 150}, {50, 0}, {150, 0}, {150, 50}, {150, 150}, {200, 150}, {100, 200}};
const Vertex kArrowLeftRight[] = {{0, 100},   {40, 0},    {40, 50},   {160, 50}, {160, 0},
                                  {200, 100}, {160, 200}, {160, 150}, {40, 150}, {40, 200}};
const Vertex kArrowUpDown[] = {{0, 40},    {100, 0},   {200, 40}, {150, 40}, {150, 160},
                               {200, 160}, {100, 200}, {0, 160},  {50, 160}, {50, 40}};
const Vertex kBentArrowRight[] = {{0, 30},   {130, 30}, {130, 0},  {200, 50}, {130, 100},
                                  {130, 70}, {48, 70},  {48, 200}, {0, 200}};
const Vertex kBentArrowLeft[] = {{0, 50},    {70, 0},   {70, 30}, {200, 30}, {200, 200},
                                 {152, 200}, {152, 70}, {70, 70}, {70, 100}};
const Vertex kBentArrowUp[] = {{0, 152},  {130, 152}, {130, 70},  {100, 70}, {150, 0},
                               {200, 70}, {170, 70},  {170, 200}, {0, 200}};
const Vertex kBentArrowDown[] = {{0, 0},     {170, 0},   {170, 130}, {200, 130}, {150, 200},
                                 {100, 130}, {130, 130}, {130, 48},  {0, 48}};
const Vertex kNotchedArrowRight[] = {{0, 50},    {150, 50},  {150, 0}, {200, 100},
                                     {150, 200}, {150, 150}, {0, 150}, {25, 100}};
const Vertex kNotchedArrowLeft[] = {{0, 100},   {50, 0},    {50, 50},  {200, 50},
                                    {175, 100}, {200, 150}, {50, 150}, {50, 200}};
const Vertex kNotchedArrowUp[] = {{0, 50}, {100, 0}, {200, 50}, {150, 50}, {150, 200}, {100, 175}, {50, 200}, {50, 50}};
const Vertex kNotchedArrowDown[] = {{0, 150}, {50, 150},  {50, 0},    {100, 25},
                                    {150, 0}, {150, 150}, {200, 150}, {100, 200}};
const Vertex kBentTwoWayRightDown[] = {{0, 142},   {36, 142}, {36, 36}, {142, 36}, {142, 0},   {200, 50},
                                       {142, 100}, {142, 64}, {64, 64}, {64, 142}, {100, 142}, {50, 200}};
const Vertex kBentTwoWayLeftDown[] = {{0, 50},    {58, 0},    {58, 36},   {164, 36}, {164, 142}, {200, 142},
                                      {150, 200}, {100, 142}, {136, 142}, {136, 64}, {58, 64},   {58, 100}};
const Vertex kBentTwoWayLeftUp[] = {{0, 150}, {58, 100}, {58, 136}, {136, 136}, {136, 58}, {100, 58},
                                    {150, 0}, {200, 58}, {164, 58}, {164, 164}, {58, 164}, {58, 200}};
const Vertex kBentTwoWayRightUp[] = {{0, 58},    {50, 0},    {100, 58},  {64, 58},   {64, 136}, {142, 136},
                                     {142, 100}, {200, 150}, {142, 200}, {142, 164}, {36, 164}, {36, 58}};

const Vertex kTriangleRight[] = {{0, 0}, {200, 100}, {0, 200}};
const Vertex kTriangleDown[] = {{0, 0}, {100, 200}, {200, 0}};
const Vertex kTriangleLeft[] = {{0, 100}, {200, 0}, {200, 200}};
const Vertex kRightTriangleTopRight[] = {{0, 0}, {200, 0}, {200, 200}};
const Vertex kRightTriangleTopLeft[] = {{0, 200}, {0, 0}, {200, 0}};

void BuildCrossOutline()
{
    EmitPolygon(kCross);
}
void BuildPentagonOutline()
{
    EmitPolygon(kPentagon);
}
void BuildHexagonOutline()
{
    EmitPolygon(kHexagon);
}
void BuildOctagonOutline()
{
    EmitPolygon(kOctagon);
}
void BuildStarOutline()
{
    EmitPolygon(kStar);
}
void BuildChevronRightOutline()
{
    EmitPolygon(kChevronRight);
}
void BuildChevronLeftOutline()
{
    EmitPolygon(kChevronLeft);
}
void BuildChevronUpOutline()
{
    EmitPolygon(kChevronUp);
}
void BuildChevronDownOutline()
{
    EmitPolygon(kChevronDown);
}
void BuildSlideLeftOutline()
{
    EmitPolygon(kSlideLeft);
}
void BuildSlideRightOutline()
{
    EmitPolygon(kSlideRight);
}
void BuildCardOutline()
{
    EmitPolygon(kCard);
}
void BuildBalloonOutline()
{
    EmitPolygon(kBalloon);
}
void BuildTrapezoidUpOutline()
{
    EmitPolygon(kTrapezoidUp);
}
void BuildTrapezoidDownOutline()
{
    EmitPolygon(kTrapezoidDown);
}
void BuildArrowRightOutline()
{
    EmitPolygon(kArrowRight);
}
void BuildArrowLeftOutline()
{
    EmitPolygon(kArrowLeft);
}
void BuildArrowUpOutline()
{
    EmitPolygon(kArrowUp);
}
void BuildArrowDownOutline()
{
    EmitPolygon(kArrowDown);
}
void BuildArrowLeftRightOutline()
{
    EmitPolygon(kArrowLeftRight);
}
void BuildArrowUpDownOutline()
{
    EmitPolygon(kArrowUpDown);
}
void BuildBentArrowRightOutline()
{
    EmitPolygon(kBentArrowRight);
}
void BuildBentArrowLeftOutline()
{
    EmitPolygon(kBentArrowLeft);
}
void BuildBentArrowUpOutline()
{
    EmitPolygon(kBentArrowUp);
}
void BuildBentArrowDownOutline()
{
    EmitPolygon(kBentArrowDown);
}
void BuildNotchedArrowRightOutline()
{
    EmitPolygon(kNotchedArrowRight);
}
void BuildNotchedArrowLeftOutline()
{
    EmitPolygon(kNotchedArrowLeft);
}
void BuildNotchedArrowUpOutline()
{
    EmitPolygon(kNotchedArrowUp);
}
void BuildNotchedArrowDownOutline()
{
    EmitPolygon(kNotchedArrowDown);
}
void BuildBentTwoWayRightDownOutline()
{
    EmitPolygon(kBentTwoWayRightDown);
}
void BuildBentTwoWayLeftDownOutline()
{
    EmitPolygon(kBentTwoWayLeftDown);
}
void BuildBentTwoWayLeftUpOutline()
{
    EmitPolygon(kBentTwoWayLeftUp);
}
void BuildBentTwoWayRightUpOutline()
{
    EmitPolygon(kBentTwoWayRightUp);
}

} // namespace

void SetOutlineTargetPreview(int value)
{
    OutlineToPreview = value;
}

int GetOutlineTargetPreview()
{
    return OutlineToPreview;
}

void BuildRectangleOutline()
{
    EmitBox(GPATH_RECTANGLE);
}
void BuildEllipseOutline()
{
    EmitBox(GPATH_ELLIPSE);
}
void BuildEquilateralTriangleOutline()
{
    EmitPolygon(kEquilateralTriangle);
}
void BuildRightTriangleLeftOutline()
{
    EmitPolygon(kRightTriangleLeft);
}
void BuildRightTriangleRightOutline()
{
    EmitPolygon(kRightTriangleRight);
}
void BuildTrainRightOutline()
{
    EmitPolygon(kTrainRight);
}
void BuildTrainLeftOutline()
{
    EmitPolygon(kTrainLeft);
}
void BuildDiamondOutline()
{
    EmitPolygon(kDiamond);
}
void BuildParallelogramOutline()
{
    EmitPolygon(kParallelogram);
}

void BuildTriangleRightOutline()
{
    EmitPolygon(kTriangleRight);
}
void BuildTriangleDownOutline()
{
    EmitPolygon(kTriangleDown);
}
void BuildTriangleLeftOutline()
{
    EmitPolygon(kTriangleLeft);
}
void BuildRightTriangleTopRightOutline()
{
    EmitPolygon(kRightTriangleTopRight);
}
void BuildRightTriangleTopLeftOutline()
{
    EmitPolygon(kRightTriangleTopLeft);
}

const ShapeCatalogRow ShapeCatalog[ShapeCatalogCount] = {
    {"直線・水平垂直", 3000, 303, DbsCIDLineHV, 1, ShapeKindLine, nullptr},
    {"直線", 3001, 186, DbsCIDLine, 2, ShapeKindLine, nullptr},
    {"片矢印・水平垂直", 3002, 622, DbsCIDArrowOneHV, 3, ShapeKindLine, nullptr},
    {"両矢印・水平垂直", 3003, 192, DbsCIDArrowTwoHV, 4, ShapeKindLine, nullptr},
    {"片矢印", 3016, 191, DbsCIDArrowOne, 5, ShapeKindLine, nullptr},
    {"両矢印", 3046, 321, DbsCIDArrowTwo, 6, ShapeKindLine, nullptr},
    {"四角", 3004, 190, FigurePath, 100, ShapeKindOutline, BuildRectangleOutline},
    {"楕円", 3005, 189, FigurePath, 101, ShapeKindOutline, BuildEllipseOutline},
    {"正三角形", 3006, 665, FigurePath, 102, ShapeKindOutline, BuildEquilateralTriangleOutline},
    {"直角三角形 左下直角", 3007, 508, FigurePath, 103, ShapeKindOutline, BuildRightTriangleLeftOutline},
    {"直角三角形 右下直角", 3008, 510, FigurePath, 104, ShapeKindOutline, BuildRightTriangleRightOutline},
    {"電車右", 3009, 670, FigurePath, 105, ShapeKindOutline, BuildTrainRightOutline},
    {"電車左", 3010, 668, FigurePath, 106, ShapeKindOutline, BuildTrainLeftOutline},
    {"十字形", 3011, 542, FigurePath, 107, ShapeKindOutline, BuildCrossOutline},
    {"五角形", 3012, 544, FigurePath, 108, ShapeKindOutline, BuildPentagonOutline},
    {"六角形", 3013, 554, FigurePath, 109, ShapeKindOutline, BuildHexagonOutline},
    {"ひし形", 3014, 555, FigurePath, 110, ShapeKindOutline, BuildDiamondOutline},
    {"八角形", 3015, 562, FigurePath, 111, ShapeKindOutline, BuildOctagonOutline},
    {"星", 1083, 563, FigurePath, 112, ShapeKindOutline, BuildStarOutline},
    {"山形右", 3017, 564, FigurePath, 113, ShapeKindOutline, BuildChevronRightOutline},
    {"山形左", 3018, 565, FigurePath, 114, ShapeKindOutline, BuildChevronLeftOutline},
    {"山形上", 3019, 566, FigurePath, 115, ShapeKindOutline, BuildChevronUpOutline},
    {"山形下", 3020, 567, FigurePath, 116, ShapeKindOutline, BuildChevronDownOutline},
    {"すべり台左", 3021, 570, FigurePath, 117, ShapeKindOutline, BuildSlideLeftOutline},
    {"すべり台右", 3022, 571, FigurePath, 118, ShapeKindOutline, BuildSlideRightOutline},
    {"カード", 3023, 572, FigurePath, 119, ShapeKindOutline, BuildCardOutline},
    {"吹き出し", 3024, 576, FigurePath, 120, ShapeKindOutline, BuildBalloonOutline},
    {"平行四辺形", 3025, 577, FigurePath, 121, ShapeKindOutline, BuildParallelogramOutline},
    {"台形上", 3026, 584, FigurePath, 122, ShapeKindOutline, BuildTrapezoidUpOutline},
    {"台形下", 3027, 1105, FigurePath, 123, ShapeKindOutline, BuildTrapezoidDownOutline},
    {"矢印右", 3028, 586, FigurePath, 124, ShapeKindOutline, BuildArrowRightOutline},
    {"矢印左", 3029, 587, FigurePath, 125, ShapeKindOutline, BuildArrowLeftOutline},
    {"矢印上", 3030, 588, FigurePath, 126, ShapeKindOutline, BuildArrowUpOutline},
    {"矢印下", 3031, 589, FigurePath, 127, ShapeKindOutline, BuildArrowDownOutline},
    {"左右矢印", 3032, 590, FigurePath, 128, ShapeKindOutline, BuildArrowLeftRightOutline},
    {"上下矢印", 3033, 591, FigurePath, 129, ShapeKindOutline, BuildArrowUpDownOutline},
    {"屈折矢印右", 3034, 592, FigurePath, 130, ShapeKindOutline, BuildBentArrowRightOutline},
    {"屈折矢印左", 3035, 604, FigurePath, 131, ShapeKindOutline, BuildBentArrowLeftOutline},
    {"屈折矢印上", 3036, 605, FigurePath, 132, ShapeKindOutline, BuildBentArrowUpOutline},
    {"屈折矢印下", 3037, 606, FigurePath, 133, ShapeKindOutline, BuildBentArrowDownOutline},
    {"V字形矢印右", 3038, 607, FigurePath, 134, ShapeKindOutline, BuildNotchedArrowRightOutline},
    {"V字形矢印左", 3039, 608, FigurePath, 135, ShapeKindOutline, BuildNotchedArrowLeftOutline},
    {"V字形矢印上", 3040, 609, FigurePath, 136, ShapeKindOutline, BuildNotchedArrowUpOutline},
    {"V字形矢印下", 3041, 610, FigurePath, 137, ShapeKindOutline, BuildNotchedArrowDownOutline},
    {"屈折二方向矢印右・下", 3042, 611, FigurePath, 138, ShapeKindOutline, BuildBentTwoWayRightDownOutline},
    {"屈折二方向矢印左・下", 3043, 612, FigurePath, 139, ShapeKindOutline, BuildBentTwoWayLeftDownOutline},
    {"屈折二方向矢印左・上", 3044, 614, FigurePath, 140, ShapeKindOutline, BuildBentTwoWayLeftUpOutline},
    {"屈折二方向矢印右・上", 3045, 617, FigurePath, 141, ShapeKindOutline, BuildBentTwoWayRightUpOutline},
};

const ShapeCatalogRow* FindShapeByIndex(int shapeIndex)
{
    for (int i = 0; i < ShapeCatalogCount; ++i)
        if (ShapeCatalog[i].shapeIndex == shapeIndex)
            return &ShapeCatalog[i];
    return nullptr;
}

const ShapeCatalogRow* FindShapeByButton(int buttonId)
{
    for (int i = 0; i < ShapeCatalogCount; ++i)
        if (ShapeCatalog[i].buttonId == buttonId)
            return &ShapeCatalog[i];
    return nullptr;
}
