// Field offsets of the figure records. Every figure kind keeps its own prefix
// of the 128-byte page record; z order, lock flag and shape key sit at
// different offsets per kind, so they are looked up through FigureLayout.
#pragma once

#include "PageRecord.h"

#include <cstddef>
#include <cstdint>

struct FigureLayout
{
    int recordLength;   // bytes of the record the kind uses; the rest is written as zero
    int zOrderOffset;   // int16
    int lockedOffset;   // uint8; -1 when the kind has none
    int shapeKeyOffset; // int16; -1 when the kind has none
};

// The families of figure kinds. Code that treats kinds differently switches
// on the family (and the traits below), so that a kind's behaviour is decided
// by its row in one table instead of by case lists in every tool.
enum class FigureFamily
{
    None, // not a figure kind
    Line, // the straight lines and arrows, free or kept level or upright
    Polyline,
    Ellipse,   // with or without a stored fill colour
    Rectangle, // with or without a stored fill colour
    Path,
    Text,    // one line of text and the text box
    Carried, // carried through unchanged
};

struct FigureKindTraits
{
    FigureFamily family;
    bool axisLocked; // a straight line kept horizontal or vertical
    int arrowHeads;  // 0, 1 or 2
    bool storedFill; // keeps a fill colour of its own (the filled ellipse and rectangle, the path)
};

// The row of None for tags that are not figure kinds.
const FigureKindTraits& FigureTraitsOf(uint16_t tag);
inline FigureFamily FigureFamilyOf(uint16_t tag)
{
    return FigureTraitsOf(tag).family;
}
// False (out untouched) for tags that are not figure kinds.
bool GetFigureLayout(uint16_t tag, FigureLayout& out);
bool IsFigureTag(uint16_t tag);
// The straight line kinds and the polyline.
bool IsLineFigure(uint16_t tag);
bool IsTextFigure(uint16_t tag);

// The layouts of the figure records, field by field. The records are read and
// written through the offsets below (PageRecord's little-endian accessors), so
// these structs only name the fields and pin their places; no record is ever
// copied into one.
#pragma pack(push, 1)
struct FigureRecordHead
{
    uint16_t tag;
    uint8_t unused2[2];
    int16_t groupNumber;
    uint8_t unused6[2];
    uint32_t colour;
    int16_t layer; // -1 a background figure
    int16_t lineType;
};

// The line kinds and the polyline.
struct LineFigureFields
{
    FigureRecordHead head;
    int16_t x1, y1, x2, y2;
    int16_t width;
    uint8_t unused26[2];
    int32_t penMode;
    int16_t zOrder;
    int16_t shapeKey;
    int16_t measureRole;
    int16_t polylineKind; // the polyline only: 0-4
    int16_t transparency;
    uint8_t locked;
    uint8_t unused43;
    int32_t polyOffsetX, polyOffsetY; // the polyline's vertex transform
    int16_t polyScaleX, polyScaleY;
};

struct EllipseFigureFields
{
    FigureRecordHead head;
    int16_t radiusX, radiusY;
    uint8_t unused20[4];
    int16_t centreX, centreY;
    int16_t width;
    uint8_t unused30[2];
    int32_t penMode;
    int16_t zOrder;
    int16_t shapeKey;
    uint8_t locked;
    uint8_t unused41[3];
};

// The ellipse with a stored fill colour.
struct Ellipse2FigureFields
{
    FigureRecordHead head;
    int16_t radiusX, radiusY;
    uint8_t unused20[4];
    int16_t centreX, centreY;
    int16_t width;
    uint8_t unused30[2];
    int32_t penMode;
    uint32_t fillColour;
    int16_t zOrder;
    int16_t shapeKey;
    uint8_t locked;
    uint8_t unused45[3];
};

struct RectangleFigureFields
{
    FigureRecordHead head;
    uint8_t unused16[2];
    int16_t left, top, right, bottom;
    int16_t width;
    int32_t penMode;
    int16_t zOrder;
    uint8_t unused34[34];
    int16_t shapeKey;
    uint8_t locked;
    uint8_t unused71;
};

// The rectangle with a stored fill colour and the path shape, which alone
// uses the fields from pathWordCount to hatchBackColour.
struct PathFigureFields
{
    FigureRecordHead head;
    uint8_t unused16[2];
    int16_t left, top, right, bottom; // the path shape: its unturned frame
    int16_t width;
    int32_t penMode;
    uint32_t fillColour;
    int16_t zOrder;
    int16_t pathWordCount;
    int32_t payloadLength;
    int16_t angle;
    int16_t frameWidth, frameHeight;
    int16_t fillStyle;
    uint8_t fillOnly;
    uint8_t pathFlag;
    int16_t hatchBackLow; // the hatch background in its old 16-bit form
    int16_t startCap, endCap;
    int16_t transparency;
    int16_t shapeKey;
    uint8_t unused64[4];
    uint32_t hatchBackColour;
    uint8_t locked;
    uint8_t unused73[3];
};

// One line of text and the text box (also the sticky note).
struct TextFigureFields
{
    FigureRecordHead head;
    int16_t stickyInkGroup; // the text box: group of the ink shown inside a sticky note
    int16_t shapeKey;
    uint8_t unused20[6];
    int16_t left, top;
    int16_t fontHeight;
    int32_t penMode;
    int32_t textLength; // the text's length + 1
    int32_t payloadLength;
    uint8_t unused44[4];
    int32_t fontWeight;
    uint8_t italic, underline, strikeOut;
    char faceName[32];
    uint8_t unused87;
    uint32_t boxColour;
    int16_t zOrder;
    uint8_t boxShape; // 0 rectangle, 1 no background, 2 ellipse
    uint8_t locked;
    uint8_t frameWidth;
    uint8_t textLayout; // 0 wrapped lines, 1 one line fitted to the box
    int16_t right, bottom;
    uint8_t unused102[2];
    int32_t leaderX, leaderY;
    uint8_t leaderWidth; // 0 no leader line
    uint8_t handleStyle;
    int16_t leaderPicture; // callout id of the picture at the leader end
    uint32_t leaderColour;
    uint8_t stickyState;
    uint8_t unused121[3];
};

// Carried through unchanged; only its z order and group are given anew.
struct Opaque40FigureFields
{
    FigureRecordHead head;
    uint8_t unused16[24];
    int16_t zOrder;
    uint8_t unused42[2];
};
#pragma pack(pop)

static_assert(sizeof(FigureRecordHead) == 16, "figure record head");
static_assert(sizeof(LineFigureFields) == 56, "line figure record length");
static_assert(sizeof(EllipseFigureFields) == 44, "ellipse figure record length");
static_assert(sizeof(Ellipse2FigureFields) == 48, "filled ellipse figure record length");
static_assert(sizeof(RectangleFigureFields) == 72, "rectangle figure record length");
static_assert(sizeof(PathFigureFields) == 76, "path figure record length");
static_assert(sizeof(TextFigureFields) == 124, "text figure record length");
static_assert(sizeof(Opaque40FigureFields) == 44, "carried figure record length");

#define VX_FIG_OFFSET(kind, field) static_cast<int>(offsetof(kind, field))

// Fields every kind shares.
const int FIG_GROUP = VX_FIG_OFFSET(FigureRecordHead, groupNumber);
const int FIG_COLOUR = VX_FIG_OFFSET(FigureRecordHead, colour);
const int FIG_LAYER = VX_FIG_OFFSET(FigureRecordHead, layer);
const int FIG_LINE_TYPE = VX_FIG_OFFSET(FigureRecordHead, lineType);

// Line kinds and the polyline.
const int FIG_LINE_X1 = VX_FIG_OFFSET(LineFigureFields, x1), FIG_LINE_Y1 = VX_FIG_OFFSET(LineFigureFields, y1);
const int FIG_LINE_X2 = VX_FIG_OFFSET(LineFigureFields, x2), FIG_LINE_Y2 = VX_FIG_OFFSET(LineFigureFields, y2);
const int FIG_LINE_WIDTH = VX_FIG_OFFSET(LineFigureFields, width);
const int FIG_LINE_PEN_MODE = VX_FIG_OFFSET(LineFigureFields, penMode);
const int FIG_LINE_MEASURE_ROLE = VX_FIG_OFFSET(LineFigureFields, measureRole);
const int FIG_POLY_KIND = VX_FIG_OFFSET(LineFigureFields, polylineKind);
const int FIG_LINE_TRANSPARENCY = VX_FIG_OFFSET(LineFigureFields, transparency);
const int FIG_POLY_OFFSET_X = VX_FIG_OFFSET(LineFigureFields, polyOffsetX);
const int FIG_POLY_OFFSET_Y = VX_FIG_OFFSET(LineFigureFields, polyOffsetY);
const int FIG_POLY_SCALE_X = VX_FIG_OFFSET(LineFigureFields, polyScaleX);
const int FIG_POLY_SCALE_Y = VX_FIG_OFFSET(LineFigureFields, polyScaleY);

// Ellipse kinds.
const int FIG_ELLIPSE_RADIUS_X = VX_FIG_OFFSET(EllipseFigureFields, radiusX);
const int FIG_ELLIPSE_RADIUS_Y = VX_FIG_OFFSET(EllipseFigureFields, radiusY);
const int FIG_ELLIPSE_CENTRE_X = VX_FIG_OFFSET(EllipseFigureFields, centreX);
const int FIG_ELLIPSE_CENTRE_Y = VX_FIG_OFFSET(EllipseFigureFields, centreY);
const int FIG_ELLIPSE_WIDTH = VX_FIG_OFFSET(EllipseFigureFields, width);
const int FIG_ELLIPSE_PEN_MODE = VX_FIG_OFFSET(EllipseFigureFields, penMode);
const int FIG_ELLIPSE2_FILL = VX_FIG_OFFSET(Ellipse2FigureFields, fillColour);

// Rectangle and path kinds.
const int FIG_RECT_LEFT = VX_FIG_OFFSET(PathFigureFields, left), FIG_RECT_TOP = VX_FIG_OFFSET(PathFigureFields, top);
const int FIG_RECT_RIGHT = VX_FIG_OFFSET(PathFigureFields, right);
const int FIG_RECT_BOTTOM = VX_FIG_OFFSET(PathFigureFields, bottom);
const int FIG_RECT_WIDTH = VX_FIG_OFFSET(PathFigureFields, width);
const int FIG_RECT_PEN_MODE = VX_FIG_OFFSET(PathFigureFields, penMode);
const int FIG_RECT2_FILL = VX_FIG_OFFSET(PathFigureFields, fillColour);
const int FIG_PATH_WORD_COUNT = VX_FIG_OFFSET(PathFigureFields, pathWordCount);
const int FIG_PATH_PAYLOAD_LENGTH = VX_FIG_OFFSET(PathFigureFields, payloadLength);
const int FIG_PATH_ANGLE = VX_FIG_OFFSET(PathFigureFields, angle);
const int FIG_PATH_FRAME_WIDTH = VX_FIG_OFFSET(PathFigureFields, frameWidth);
const int FIG_PATH_FRAME_HEIGHT = VX_FIG_OFFSET(PathFigureFields, frameHeight);
const int FIG_PATH_FILL_STYLE = VX_FIG_OFFSET(PathFigureFields, fillStyle);
const int FIG_PATH_FILL_ONLY = VX_FIG_OFFSET(PathFigureFields, fillOnly);
const int FIG_PATH_FLAG = VX_FIG_OFFSET(PathFigureFields, pathFlag);
const int FIG_PATH_HATCH_BACK_LOW = VX_FIG_OFFSET(PathFigureFields, hatchBackLow);
const int FIG_PATH_START_CAP = VX_FIG_OFFSET(PathFigureFields, startCap);
const int FIG_PATH_END_CAP = VX_FIG_OFFSET(PathFigureFields, endCap);
const int FIG_PATH_TRANSPARENCY = VX_FIG_OFFSET(PathFigureFields, transparency);
const int FIG_PATH_HATCH_BACK = VX_FIG_OFFSET(PathFigureFields, hatchBackColour);

// Text kinds.
const int FIG_TEXT_STICKY_INK_GROUP = VX_FIG_OFFSET(TextFigureFields, stickyInkGroup);
const int FIG_TEXT_LEFT = VX_FIG_OFFSET(TextFigureFields, left), FIG_TEXT_TOP = VX_FIG_OFFSET(TextFigureFields, top);
const int FIG_TEXT_FONT_HEIGHT = VX_FIG_OFFSET(TextFigureFields, fontHeight);
const int FIG_TEXT_PEN_MODE = VX_FIG_OFFSET(TextFigureFields, penMode);
const int FIG_TEXT_LENGTH = VX_FIG_OFFSET(TextFigureFields, textLength);
const int FIG_TEXT_PAYLOAD_LENGTH = VX_FIG_OFFSET(TextFigureFields, payloadLength);
const int FIG_TEXT_WEIGHT = VX_FIG_OFFSET(TextFigureFields, fontWeight);
const int FIG_TEXT_ITALIC = VX_FIG_OFFSET(TextFigureFields, italic);
const int FIG_TEXT_UNDERLINE = VX_FIG_OFFSET(TextFigureFields, underline);
const int FIG_TEXT_STRIKE_OUT = VX_FIG_OFFSET(TextFigureFields, strikeOut);
const int FIG_TEXT_FACE = VX_FIG_OFFSET(TextFigureFields, faceName);
const int FIG_TEXT_FACE_SIZE = static_cast<int>(sizeof(TextFigureFields::faceName));
const int FIG_TEXT_BOX_COLOUR = VX_FIG_OFFSET(TextFigureFields, boxColour);
const int FIG_TEXT_ZORDER = VX_FIG_OFFSET(TextFigureFields, zOrder);
const int FIG_TEXT_BOX_SHAPE = VX_FIG_OFFSET(TextFigureFields, boxShape);
const int FIG_TEXT_LOCKED = VX_FIG_OFFSET(TextFigureFields, locked);
const int FIG_TEXT_FRAME_WIDTH = VX_FIG_OFFSET(TextFigureFields, frameWidth);
const int FIG_TEXT_LAYOUT = VX_FIG_OFFSET(TextFigureFields, textLayout);
const int FIG_TEXT_RIGHT = VX_FIG_OFFSET(TextFigureFields, right);
const int FIG_TEXT_BOTTOM = VX_FIG_OFFSET(TextFigureFields, bottom);
const int FIG_TEXT_LEADER_X = VX_FIG_OFFSET(TextFigureFields, leaderX);
const int FIG_TEXT_LEADER_Y = VX_FIG_OFFSET(TextFigureFields, leaderY);
const int FIG_TEXT_LEADER_WIDTH = VX_FIG_OFFSET(TextFigureFields, leaderWidth);
const int FIG_TEXT_HANDLE_STYLE = VX_FIG_OFFSET(TextFigureFields, handleStyle);
const int FIG_TEXT_LEADER_PICTURE = VX_FIG_OFFSET(TextFigureFields, leaderPicture);
const int FIG_TEXT_LEADER_COLOUR = VX_FIG_OFFSET(TextFigureFields, leaderColour);
const int FIG_TEXT_STICKY_STATE = VX_FIG_OFFSET(TextFigureFields, stickyState);

// A polyline's vertex slots, always this long.
const uint32_t FIGURE_POLYLINE_PAYLOAD = POLYLINE_PAYLOAD_SIZE;
// Drawing of a page stops at this many figures.
const int MAX_FIGURES_PER_PAGE = 1000;
