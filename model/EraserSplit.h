// The eraser's cut of ink strokes: the plane geometry it needs, the rule that
// decides which points of undone eraser steps are still kept, and the scratch
// buffer the cut builds new point lists in.
#pragma once

// Distance of two points.
double EuclideanDistance(double x1, double y1, double x2, double y2);
// z of (b - a) x (c - a): positive when c lies left of a -> b.
double CrossProduct(double ax, double ay, double bx, double by, double cx, double cy);
// Whether the segments p1-p2 and q1-q2 meet (touching counts).
bool SegmentsIntersect(double p1x, double p1y, double p2x, double p2y, double q1x, double q1y, double q2x, double q2y);
// Where the lines through p1-p2 and q1-q2 meet; false for parallel lines.
bool SegmentIntersection(double p1x, double p1y, double p2x, double p2y, double q1x, double q1y, double q2x, double q2y,
                         double& x, double& y);

// A point cut in by an eraser step carries the step's stamp, negated while
// the step is undone. Such a point is kept while the step can still be
// redone: the history is empty, the stamp is not negative (or is the stamp in
// use), or an eraser entry with the stamp lies in the redo part of the
// history. Otherwise it can never show again and the next cut drops it.
bool IsInsertedPointLive(int insertStamp);

// The largest half pen width the last cut grew its rectangle by (screen
// pixels), for the caller's repaint of the area around it.
int GetLastSplitHalfPenWidth();
// The buffer stays between cuts; the board frees it when it goes.
void FreeEraserSplitBuffer();
// Points the buffer holds room for (0 when freed).
int GetEraserSplitBufferCapacity();
