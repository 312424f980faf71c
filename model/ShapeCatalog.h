// The figure kinds the board offers: six line and arrow kinds and 42 closed shapes,
// with the outline builders that write each closed shape as path words in a
// 200 x 200 design box.
#pragma once

#include <cstdint>

typedef void (*OutlineBuilder)();

struct ShapeCatalogRow
{
    const char* name;            // as shown to the user
    int32_t buttonId;            // radio button in the shape dialog
    int32_t iconId;              // icon on that button
    int32_t recordTag;           // record tag of a figure of this kind
    int32_t shapeIndex;          // 1-6 line kinds, 100-141 closed shapes
    int32_t shapeKind;           // 1 line or arrow, 2 closed outline
    OutlineBuilder buildOutline; // null for the line kinds
};

const int ShapeCatalogCount = 48;
extern const ShapeCatalogRow ShapeCatalog[ShapeCatalogCount];

const int ShapeKindLine = 1;
const int ShapeKindOutline = 2;

// First row with the key; null when none of the 48 rows has it.
const ShapeCatalogRow* FindShapeByIndex(int shapeIndex);
const ShapeCatalogRow* FindShapeByButton(int buttonId);

// Nonzero sends the next outline to the preview buffer instead of the figure path
// recorder; every builder sets it back to 0 when it is done.
void SetOutlineTargetPreview(int value);
int GetOutlineTargetPreview();

// Builders other code calls by name; the rest are reached through the table.
void BuildRectangleOutline();
void BuildEllipseOutline();
void BuildEquilateralTriangleOutline();
void BuildRightTriangleLeftOutline();
void BuildRightTriangleRightOutline();
void BuildTrainRightOutline();
void BuildTrainLeftOutline();
void BuildDiamondOutline();
void BuildParallelogramOutline();

// Turned triangles used by shape recognition; no catalogue row of their own.
void BuildTriangleRightOutline();
void BuildTriangleDownOutline();
void BuildTriangleLeftOutline();
void BuildRightTriangleTopRightOutline();
void BuildRightTriangleTopLeftOutline();
