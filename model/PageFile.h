// Page files: a page of the main board in its work file "VXT%05d.DAT" (or the
// compact ".CMP" that documents carry), the copied-shapes blob read back into a
// page, the unsaved-work marker and the snapshot before page insertion. The
// members that read and write pages are CPageDataManager's (PageFile.cpp).
#pragma once

#include "VxFramework.h"

#include <cstdint>

class CPageDataManager;

// What page and document files ask of the board, the dialogs and the main
// dialog. The owners fill the entries in when they start; an empty entry is
// skipped (no progress shown, z values kept, pages deselected without drawing,
// paste offsets unchanged, no measuring record).
struct PageFileServices
{
    void (*ShowProgress)(int step, int total, int start, const char* caption);
    void (*CloseProgress)();
    // The board's z renumbering; mode 3 numbers the page's objects 1, 2, 3, ...
    void (*ChangeZOrder)(int page, int mode);
    // Deselects every object of pages 0..lastPage with the marks erased in the
    // annotation window.
    void (*DeselectPagesInWindow)(CPageDataManager* board, int lastPage);
    // A pasted stroke's reference offset (1/100 units) moved by the paste
    // displacement of the axis (0 x, 1 y).
    int (*AdjustPasteOffset)(int offset, int axis);
    // The main dialog's document path.
    void (*SetDocumentPath)(const char* path);
    // The measuring tool's state (at least MEASURE_STATE_MIN_SIZE bytes).
    uint8_t* measureState;
};
extern PageFileServices gPageFileServices;

// Set while pages are brought in under fresh picture file names.
extern int gbRenameConvertedPictures;

// The page number formed by the five digits of a work file name such as
// "VXT00012.DAT"; 0 for a name of another form.
int PageNumberFromFileName(const char* name);

// [Vextrum] SomeAction of the work folder's "VXTINFO.INI": 1 pages written
// since the last document save or clear, 0 none.
void SetSomeActionFlag();
void ClearSomeActionFlag();

// Saves the current page, copies the work files into the undo and edit folders
// and leaves the board empty (before a page is inserted or removed).
void CopyCurrentPageFile();

// Writes to a file opened by the caller with context for the error log: a file
// exception names its cause, OS error and file, any other one the context.
void ReportFileException(const char* where, const char* context, CException* e);
