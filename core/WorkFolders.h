// The work folders inside the data folder, the names of the page files
// and their pictures, and the question at start whether to restore the
// pages a run that ended abnormally left behind.
#pragma once

#include "VxFramework.h"

// Each ends with a backslash; empty until SetupWorkFolders ran.
extern CString gstrWorkFolder;    // the board's page files and "VXTINFO.INI"
extern CString gstrEditFolder;    // pages while a document is assembled, undo copies
extern CString gstrUndoFolder;    // undo page copies
extern CString gstrSideboxFolder; // pictures of the gallery side panel

// 1 when the user chose at this start to restore the pages of the last run.
extern int gbRestoreBackup;

enum PageFileKind
{
    PageFileHeader = 0,     // "VXT.HDR" (all pages only)
    PageFileCompressed = 1, // "VXT%05d.CMP"
    PageFilePlain = 2,      // "VXT%05d.DAT", the live form
    PageFileInfo = 3,       // "VXTINFO.INI" (all pages only)
    PageFilePicture = 4,    // "VXT%05d.PNG"
    PageFileBitmap = 5      // "VXT%05d.BMP"
};

// Page number meaning every page of a kind (the wildcard pattern).
enum
{
    AllPages = -1
};
// Page names have five digits; the free-name search stays below the last.
enum
{
    LastPageFileNumber = 99999
};
// A page beyond the last that a page file can name has nowhere to be saved:
// every road that makes pages refuses it. True (with a line in the error
// log naming where) when page lies beyond.
bool RefusePageBeyondLast(int page, const char* where);

// Creates the work folders under the data folder (work folder name such as
// "temp\") and empties the side panel's folder; false at once when the work
// folder is already the one named. (SetupWorkFolders of the pages does this
// first.)
bool MakeWorkFolders(const char* workFolderName);

CString GetWorkTempFile(const char* name);
// A folder beside the work folder in the data folder ("name\" there); empty
// while the work folder is not set up.
CString GetWorkFolderSibling(const char* name);
CString GetEditFolderFile(const char* name);
CString GetSideboxFile(const char* name);

// The page's file of a kind in the work (edit) folder, the all-pages pattern
// for AllPages; empty for a combination that names no file, a page number
// that does not fit five digits, or while the folder is not set up.
CString GetPageFilePath(int page, int kind);
CString GetEditPageFilePath(int page, int kind);

// The first path of the kind, from page 1 up, that no file holds yet;
// empty when every page number below 99999 is taken.
CString FindFreePageFilePath(int kind);
CString FindFreeEditPageFilePath(int kind);
// The same search in any folder (ending with a backslash) over the pages
// from 1 to endPage - 1.
CString FindFreePageFileIn(const char* folder, int kind, int endPage);

// Whether any page file of kind 1 or 2 lies in the work folder.
bool PageFilesExist(int kind);
// [Vextrum] SomeAction of the work folder's "VXTINFO.INI" is not 0.
bool IsSomeActionSet();

void DeletePageFiles(int page, int kind);
// folder ends with a backslash.
void DeletePageFilesInFolder(const char* folder, int kind);
void DeleteAllPageFilesInFolder(const char* folder);
void CopyPageFilesToFolder(const char* from, const char* to, BOOL emptyTargetFirst);

// Page thumbnails beside the page files: "VXT%05d.bmp" and "VXT%05dF.bmp".
CString GetPageBmpPath(int page);
CString GetPageBmpPathF(int page);
// The side panel's picture "%d.png".
CString GetSideboxImagePath(int n);
void DeleteSideboxFiles();
