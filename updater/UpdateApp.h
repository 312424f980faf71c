// The updater's application object and the file list it updates from.
#pragma once

#include "VxFramework.h"

#include <cstdio>

// The package's file list: names and their install subfolders (empty: the
// install folder itself), upper-cased, index for index.
extern CStringArray gSetupNames;
extern CStringArray gSetupFolders;

// The index of the upper-cased name in gSetupNames, or -1.
int LookupSetupName(LPCSTR name);

class CUpdateApp : public CWinApp
{
public:
    CUpdateApp();

    BOOL InitInstance() override;
    int ExitInstance() override;

    // Fills the lists from the named file of the updater's folder; a message
    // and FALSE when it does not open.
    static BOOL LoadSetupList(LPCSTR listName);
    // Appends every non-empty line of the open file to the lists.
    static void ReadSetupList(FILE* fp);
    // One line into `line` (room for 500 bytes): it ends at the first
    // control character, which is consumed, or at 499 characters, when the
    // next one is dropped. FALSE at the end of the file with nothing read.
    static BOOL ReadSetupLine(FILE* fp, char* line);

    enum
    {
        kMaxLine = 499
    };

protected:
    DECLARE_MESSAGE_MAP()
};
