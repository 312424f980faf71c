// Moving and resizing a selection of several objects as one rectangle: every
// selected stroke, figure and picture is mapped from the old rectangle onto
// the new one (CPageDataManager::MoveSelection and the MoveToRect of each
// kind), with one undo step per object and one per sticky note whose ink
// follows. While the board previews a drag (gnDrawPhase 2) each object is
// drawn at its new place into the board's drawing DC and put back.
#pragma once

#include <windows.h>

class CPageDataManager;

// The modes of MoveSelection and MoveToRect.
enum SelectionMoveMode
{
    MoveRecorded = 0,      // undo steps recorded
    MoveFollowingNote = 1, // the same, while a sticky note's members follow it
    MoveUnrecorded = 2     // undo and redo themselves: nothing recorded
};

// Undo and redo of a sticky note's ink move: the note's strokes selected,
// moved from one rectangle (board pixels) to the other without undo steps,
// and everything deselected again.
void RestoreStickyInkPosition(CPageDataManager& board, int page, int stickyId, const RECT& from, const RECT& to);
