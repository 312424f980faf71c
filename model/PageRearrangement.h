// The page files of a board whose pages are inserted, deleted or put back
// are rewritten so that a stop at any moment leaves the board as it was or as
// it becomes: the new page files are written whole beside the old ones, then
// a record of where each goes is written in one step, then they take their
// places. The start finishes a run whose record is whole and drops the files
// of one that stopped before it.
#pragma once

#include "VxFramework.h"

#include <vector>

struct PageRearrangement
{
    // For each page of the new board, the file it is made from under its new
    // number; an empty path keeps the page's own work file as it is.
    std::vector<CString> sources;
    // A source that is not there stands for an empty page: this file (an
    // empty page) is taken in its place.
    CString blank;
    // Work page files from sources.size() + 1 to this go.
    int oldCount = 0;
};

// Runs on any thread: it touches no window. False, with failed naming the
// file that could not be read or written, when nothing of the work files was
// changed; true when the new board is in place. error, when given, gets the
// system's answer to the step that failed (0 for a page that could not be
// read).
bool RearrangePageFiles(const PageRearrangement& plan, CString& failed, DWORD* error = nullptr);

// At the start, before the work files are looked at: a rearrangement whose
// record was written whole is finished, the files of one that stopped before
// go.
void FinishInterruptedRearrangement();

// The folder of the staged files and the record, beside the work folder.
CString RearrangementFolder();

// The compact copies and pictures ("VXT%05d.CMP", "VXT%05d.BMP",
// "VXT%05dF.BMP") in folder of the pages marked stale and of pages past the
// marks; only the files there are looked at (under Wine a name that is not
// there costs a look through the whole folder).
void DeleteStalePageCopies(const CString& folder, const std::vector<bool>& stale);
