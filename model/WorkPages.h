// The page files of the work folders as the pages know them: setting the
// folders up with the question about pages left by the last run, bringing
// those pages back, and deleting the page files together with the pictures
// cached from them.
#pragma once

#include "WorkFolders.h"

// Creates the work folders under the data folder (work folder name such as
// "temp\"), empties the side panel's folder and asks whether to restore
// pages left with unsaved changes. Answers gbRestoreBackup; 0 at once when
// the work folder is already the one named.
int SetupWorkFolders(const char* workFolderName);

// Once the board exists: with gbRestoreBackup set, the pages left by the last
// run come back and page 1 is shown.
void RestoreBackupPages();

// Every page file of every kind, and the pages 1 to the page count; the
// cached pictures that name them are let go first.
void DeleteAllPageFilePatterns();
void DeletePageFilesUpToCount();
