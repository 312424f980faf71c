// Shape recognition from the temporary ink: the drawing becomes a clean
// figure, or a scribble erases what it crosses (or asks to clear the page).
#pragma once

#include <windows.h>

#include <cstdint>

void RecognizeTemporaryInk();
// points: the recogniser input (spent afterwards); firstPoints/lastPoints: x, y
// pairs of each stroke; box: the strokes' box, replaced by the line's end
// points for line kinds. kind is left alone when nothing is to be made.
void RecognizeShape(uint16_t* points, const int* firstPoints, int count, int& kind, RECT& box, const int* lastPoints,
                    int strokeCount);
// The end points (left, top = start; right, bottom = end) of a recognised line.
RECT LineFromStrokes(const int* firstPoints, int strokeCount, const RECT& box, const int* lastPoints);
void CreateFigureFromTag(int tag, int left, int top, int right, int bottom);
void EraseByScribble(const int* firstPoints, const int* lastPoints, int strokeCount);
bool SegmentSelectsObject(int x1, int y1, int x2, int y2);
bool SelectObjectAt(int x, int y);
