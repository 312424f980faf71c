// One history of undoable edits of the main board's current page: a ring of
// 101 entries, each naming its edit with a label, the operation code (the tool
// or command that made it), one integer and up to four rectangles. Entries of
// one group are undone and redone together. The history keeps no object data:
// undo and redo call the restore and remove operations of each kind of
// content with the values an entry stores.
#pragma once

#include "VxFramework.h"

#include <windows.h>

const int UNDO_RING_SIZE = 101;
const int UNDO_LABEL_SIZE = 100;
const int UNDO_OP_EMPTY = 201;
// Entries undone or redone by one call at most.
const int UNDO_STEPS_PER_CALL = 100;

struct UndoRecord
{
    int opCode;                 // UNDO_OP_EMPTY for an empty entry
    char name[UNDO_LABEL_SIZE]; // code page 932, at most 99 bytes
    int inUse;
    int value;  // object position, stamp, count ...
    RECT rect1; // as a rule the state after the edit
    RECT rect2; // as a rule the state before it
    RECT rect3;
    RECT rect4;
    int group;
    HGLOBAL afterStates; // kept by the group-change code, never freed here
    HGLOBAL beforeStates;
};

extern UndoRecord undoRing[UNDO_RING_SIZE];
extern int undoWriteIndex;  // the slot the next record fills
extern int undoGroupNumber; // the group of the next record
extern int undoGroupMode;   // 1 while a group is open
extern int undoMark;        // slot remembered by MarkUndoGroup, -1 for none
extern int undoRecorded;    // a record was made since the last reset
extern int redoAllowed;     // an undo was made since the last reset

int NextUndoIndex(int i);
int PrevUndoIndex(int i);

// The entry of a picture added to the page (by a stamp, a load or a paste).
const int kUndoPicture = 213;
const char kUndoPictureName[] = "画像";

// Records one entry. Refused (0) while the board draws in two passes. Answers
// the new write index.
int RecordUndoRects(int opCode, const char* name, int value, const RECT& rect1, const RECT& rect2, const RECT& rect3,
                    const RECT& rect4);
int RecordUndo(int opCode, const char* name, int value, const RECT& rect1 = RECT(), const RECT& rect2 = RECT());
// A new group number; mode 1 keeps it open for the records that follow.
void BeginUndoGroup(int mode);
void SetUndoGroupMode(int mode);
// Step 0 remembers the write position; step 1 puts every entry recorded since
// into one group.
void MarkUndoGroup(int step);
// Takes back the last count records of an edit that was cancelled.
void DropLastUndoRecords(int count);
// Empties the history. The erase stamps start again as well, since no entry
// refers to one any more.
void ResetUndoHistory();
// Undo and redo act on the main board's current page (gpPageDataManager),
// then redraw the board and refresh the page's thumbnail.
void UndoGroup();
void RedoGroup();
