// Inserting empty pages and deleting pages of the main board. Every page is
// one work file numbered by its page, so both renumber files: they work from
// the work files, writing each moved page whole under its new number beside
// the old files before they take their places (PageRearrangement.h).
#pragma once

#include "VxFramework.h"

#include <vector>

// Undo operation code and labels of both.
const int UNDO_OP_PAGE_EDIT = 229;

// Inserts count empty pages so that the first of them is page position
// (page count + 1 appends). False, with a message and no undo step, when a
// page file could not be copied or deleted; false too when nothing was asked.
bool InsertPageAtPosition(int position, int count);
// Deletes count pages from page first. False when first is beyond the page
// count or count <= 0 (nothing happens) or when a file operation failed.
bool RemovePages(int first, int count);

// Where each page of a rearranged board comes from: new page i + 1 is old
// page sources[i], 0 for a page whose pictures must be made again (a new
// empty page, or a page brought back by an undo).
std::vector<int> InsertedPageSources(int position, int count, int oldCount);
std::vector<int> RemovedPageSources(int first, int count, int oldCount);
// While an insertion's, a deletion's or their undo's files are rewritten (the
// window's thread answers meanwhile), no other page work may start.
bool IsPageWorkRunning();

// Undo (undo true) or redo of an insertion or deletion of moved pages at
// first: the pages are rearranged back or again, the deleted ones coming
// from the undo folder, and the board shows page of count pages. False,
// with the user told and the pages as they were, when a file failed.
bool RearrangeForPageStep(bool insertion, bool undo, int first, int moved, int page, int count);
