// The recogniser's input from a page's ink: 0xFFF0, then each stroke's visible
// points as (x - originX + 1000, y - originY + 1000) followed by 0xFFF0; the
// last 0xFFF0 becomes 0xFFFF and three more 0xFFFF follow.
#pragma once

#include <windows.h>

#include <cstdint>

class CInkStroke;
class CInkStrokePage;

// One stroke's pairs from values[index]; false when it is not visible, wrote
// no point or ran past capacity (the stroke is then dropped). On true: the
// stroke's box of visible points, its first visible point and its last point.
bool CollectRecognizerInk(const CInkStroke& stroke, uint16_t* values, int capacity, int& index, RECT& box, POINT& first,
                          POINT& last, int originX, int originY);

// Every stroke of the page in chain order; first and last points of at most
// maxStrokes strokes go to firstPoints and lastPoints (x, y ints each). values
// must hold capacity + 3 entries for the closing marks. True
// when a stroke was collected; then box and strokeCount are set.
bool CollectRecognizerInk(const CInkStrokePage& page, int pageIndex, uint16_t* values, int capacity, int& index,
                          RECT& box, int* firstPoints, int* lastPoints, int maxStrokes, int& strokeCount, int originX,
                          int originY);
