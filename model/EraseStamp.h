// The undo stamp that erasing, removal and clearing tag their changes with.
// Points keep it in 16-bit fields, so it stays within 1..ERASE_STAMP_MAX: a
// larger value would turn negative there, and a point with a negative insert
// stamp counts as taken back (neither drawn nor saved).
#pragma once

const int ERASE_STAMP_FIRST = 1;
const int ERASE_STAMP_MAX = 32767;

// The stamp the next erase or removal uses; callers advance it afterwards.
extern int gnEraseStamp;

// Moves gnEraseStamp on and answers the new value. At the end of the range the
// undo history is emptied and the numbering starts again from the first stamp.
int AdvanceEraseStamp();

// Starts the numbering again. The ink of both boards and the temporary ink
// forget the stamps they carry, so an old stamp can never be mistaken for a
// new step's one. Only sound while no undo step refers to a stamp.
void RestartEraseStamps();
