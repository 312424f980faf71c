// Shape recognition from the temporary ink: the drawing becomes a clean
// figure, or a scribble erases what it crosses (or asks to clear the page).
#pragma once

#include <windows.h>

#include <cstdint>

// What the recognition needs of the board and the commands. The owners fill
// the entries in; an empty entry does nothing (a board of the screen's size).
struct ShapeRecognitionServices
{
    // Adds a figure of the kind from the main dialog's figure settings over the
    // rectangle, with its undo step.
    void (*AddFigureFromSettings)(int tag, int left, int top, int right, int bottom);
    void (*ClearAllData)();
    // Deletes the selected objects of the current page.
    void (*ClearSelectionObjects)();
    // Deselects everything and redraws the board window.
    void (*DeselectAllInWindow)();
    // Board size in pixels.
    void (*GetBoardSize)(int& width, int& height);
};
extern ShapeRecognitionServices gShapeRecognitionServices;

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
