// Field offsets of the figure records. Every figure kind keeps its own prefix
// of the 128-byte page record; z order, lock flag and shape key sit at
// different offsets per kind, so they are looked up through FigureLayout.
#pragma once

#include "PageRecord.h"

#include <cstdint>

struct FigureLayout
{
    int recordLength;   // bytes of the record the kind uses; the rest is written as zero
    int zOrderOffset;   // int16
    int lockedOffset;   // uint8; -1 when the kind has none
    int shapeKeyOffset; // int16; -1 when the kind has none
};

// False (out untouched) for tags that are not figure kinds.
bool GetFigureLayout(uint16_t tag, FigureLayout& out);
bool IsFigureTag(uint16_t tag);
// The straight line kinds and the polyline.
bool IsLineFigure(uint16_t tag);
bool IsTextFigure(uint16_t tag);

// Fields every kind shares.
const int FIG_GROUP = 4;
const int FIG_COLOUR = 8;
const int FIG_LAYER = 12;
const int FIG_LINE_TYPE = 14;

// Line kinds and the polyline.
const int FIG_LINE_X1 = 16, FIG_LINE_Y1 = 18, FIG_LINE_X2 = 20, FIG_LINE_Y2 = 22;
const int FIG_LINE_WIDTH = 24;
const int FIG_LINE_PEN_MODE = 28;
const int FIG_LINE_MEASURE_ROLE = 36;
const int FIG_POLY_KIND = 38;
const int FIG_LINE_TRANSPARENCY = 40;
const int FIG_POLY_OFFSET_X = 44, FIG_POLY_OFFSET_Y = 48;
const int FIG_POLY_SCALE_X = 52, FIG_POLY_SCALE_Y = 54;

// Ellipse kinds.
const int FIG_ELLIPSE_RADIUS_X = 16, FIG_ELLIPSE_RADIUS_Y = 18;
const int FIG_ELLIPSE_CENTRE_X = 24, FIG_ELLIPSE_CENTRE_Y = 26;
const int FIG_ELLIPSE_WIDTH = 28;
const int FIG_ELLIPSE_PEN_MODE = 32;
const int FIG_ELLIPSE2_FILL = 36;

// Rectangle and path kinds.
const int FIG_RECT_LEFT = 18, FIG_RECT_TOP = 20, FIG_RECT_RIGHT = 22, FIG_RECT_BOTTOM = 24;
const int FIG_RECT_WIDTH = 26;
const int FIG_RECT_PEN_MODE = 28;
const int FIG_RECT2_FILL = 32;
const int FIG_PATH_WORD_COUNT = 38;
const int FIG_PATH_PAYLOAD_LENGTH = 40;
const int FIG_PATH_ANGLE = 44;
const int FIG_PATH_FRAME_WIDTH = 46, FIG_PATH_FRAME_HEIGHT = 48;
const int FIG_PATH_FILL_STYLE = 50;
const int FIG_PATH_FILL_ONLY = 52;
const int FIG_PATH_FLAG = 53;
const int FIG_PATH_HATCH_BACK_LOW = 54;
const int FIG_PATH_START_CAP = 56, FIG_PATH_END_CAP = 58;
const int FIG_PATH_TRANSPARENCY = 60;
const int FIG_PATH_HATCH_BACK = 68;

// Text kinds.
const int FIG_TEXT_STICKY_INK_GROUP = 16;
const int FIG_TEXT_LEFT = 26, FIG_TEXT_TOP = 28;
const int FIG_TEXT_FONT_HEIGHT = 30;
const int FIG_TEXT_PEN_MODE = 32;
const int FIG_TEXT_LENGTH = 36;
const int FIG_TEXT_PAYLOAD_LENGTH = 40;
const int FIG_TEXT_WEIGHT = 48;
const int FIG_TEXT_ITALIC = 52, FIG_TEXT_UNDERLINE = 53, FIG_TEXT_STRIKE_OUT = 54;
const int FIG_TEXT_FACE = 55;
const int FIG_TEXT_FACE_SIZE = 32;
const int FIG_TEXT_BOX_COLOUR = 88;
const int FIG_TEXT_ZORDER = 92;
const int FIG_TEXT_BOX_SHAPE = 94;
const int FIG_TEXT_LOCKED = 95;
const int FIG_TEXT_FRAME_WIDTH = 96;
const int FIG_TEXT_LAYOUT = 97;
const int FIG_TEXT_RIGHT = 98, FIG_TEXT_BOTTOM = 100;
const int FIG_TEXT_LEADER_X = 104, FIG_TEXT_LEADER_Y = 108;
const int FIG_TEXT_LEADER_WIDTH = 112;
const int FIG_TEXT_HANDLE_STYLE = 113;
const int FIG_TEXT_LEADER_PICTURE = 114;
const int FIG_TEXT_LEADER_COLOUR = 116;
const int FIG_TEXT_STICKY_STATE = 120;

// A polyline's vertex slots, always this long.
const uint32_t FIGURE_POLYLINE_PAYLOAD = POLYLINE_PAYLOAD_SIZE;
// Drawing of a page stops at this many figures.
const int MAX_FIGURES_PER_PAGE = 1000;
