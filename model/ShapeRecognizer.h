// Template matcher for hand-drawn shapes: the ink is normalised into a 95 box,
// each stroke is resampled to a fixed number of points, and the strokes are
// compared with stored templates of the same stroke count. No allocation; the
// results are module state valid until the next recognition.
#pragma once

#include <cstdint>

// Input values: each stroke opens with the start mark, x, y pairs follow and
// the end mark closes the buffer.
constexpr uint16_t kRecognizerStrokeStart = 0xFFF0;
constexpr uint16_t kRecognizerInkEnd = 0xFFFF;

// Return codes of RecognizeStrokes besides a candidate count; their low 16
// bits are 0xFFFA, 0xFFFC and 0xFFFD, so they are negative as int.
constexpr int kRecognizeNoMatch = -6;        // 0xFFFA: nothing came near enough
constexpr int kRecognizeNoTable = -4;        // 0xFFFC: no stroke
constexpr int kRecognizeTooManyStrokes = -3; // 0xFFFD: more than 6 strokes

constexpr int kRecognizerMaxCandidates = 6;
constexpr int kRecognizerBox = 95;

// Class codes the templates carry.
enum ShapeClassCode : uint16_t
{
    ShapeEllipse = 0x8000,
    ShapeEllipse2 = 0x8010,
    ShapeTriangleUp = 0x8020,
    ShapeTriangleDown = 0x8021,
    ShapeTriangleLeft = 0x8022,
    ShapeTriangleRight = 0x8023,
    ShapeRightTriangleBR = 0x8030,
    ShapeRightTriangleBL = 0x8031,
    ShapeRightTriangleTR = 0x8032,
    ShapeRightTriangleTL = 0x8033,
    ShapeTriangleUp2 = 0x8040,
    ShapeTriangleDown2 = 0x8041,
    ShapeTriangleLeft2 = 0x8042,
    ShapeTriangleRight2 = 0x8043,
    ShapeLine = 0x8050,
    ShapeArrow = 0x8060,
    ShapeArrowReversed = 0x8061,
    ShapeDoubleArrow = 0x8070,
    ShapeRectangle = 0x8080,
    ShapeRectangle2 = 0x8090,
    ShapeDiamond = 0x80A0,
    ShapeParallelogram = 0x80B0,
    ShapePentagonRight = 0x8100,
    ShapePentagonLeft = 0x8101,
    ShapeClearGesture = 0x9000,
    ShapeRejected = 0xF000,
};

// One template table: a header record (16-bit count, rest zero) followed by
// count records of 6 + 2 * points * strokes bytes: code (16 bits, little
// endian), variant byte, three reserved bytes, then the strokes' points as
// x, y byte pairs in the 95 box with y pointing up.
struct ShapeTemplateTable
{
    const uint8_t* records;
    int strokes;
    int points;
};
// The stored tables for 1 to 4 strokes (ShapeTemplates.cpp, generated).
extern const ShapeTemplateTable kShapeTemplateTables[4];

// Binds the tables once; later calls do nothing. Returns 0.
int InitRecognizer();

// Recognises the strokes in buffer (length values; rewritten, so the caller
// must not use it afterwards). On a count, *candidates points at the codes
// best first and *inkBox at left, bottom, width, height in the input's
// coordinates. Returns the candidate count (1..6) or a kRecognize* code.
// Besides the drawing as it came, the matcher sees it without the pen's hooks
// and, when its strokes join into one closed outline, that outline from each
// corner, both ways and upright; an answer the ink cannot be is refused.
int RecognizeStrokes(uint16_t* buffer, int length, const uint16_t** candidates, const int16_t** inkBox);

// The template matcher alone, as RecognizeStrokes without the steps around
// it; same input, results and codes.
int MatchStrokes(uint16_t* buffer, int length, const uint16_t** candidates, const int16_t** inkBox);

// Score (square root of the mean squared distance) and template variant of
// candidate i of the last recognition.
int RecognizerScore(int i);
int RecognizerVariant(int i);

// The resampled points of kept stroke s of the last recognition (12 for a
// one-stroke drawing, else 6); answers their number, 0 for no such stroke.
int RecognizerStrokePoints(int s, int* xs, int* ys);
