#include "WorkPages.h"

#include "CurrentPage.h"
#include "DocumentFile.h"
#include "GlobalState.h"
#include "PageDataManager.h"
#include "PageFile.h"
#include "PageRearrangement.h"
#include "PictureCache.h"
#include "Roles.h"

int SetupWorkFolders(const char* workFolderName)
{
    gbRestoreBackup = 0;
    if (!MakeWorkFolders(workFolderName))
        return 0;
    // Pages whose rearrangement a stop cut short are finished (or left as
    // they were) before anything looks at them.
    FinishInterruptedRearrangement();
    // (Before the work files go: their info file names the save.)
    RemoveStaleDocumentStaging();
    if (PageFilesExist(PageFilePlain) && IsSomeActionSet())
    {
        if (PromptMessage("バックアップデータが存在します。読み込みますか？", MB_OKCANCEL) == IDOK)
            gbRestoreBackup = 1;
        else
            DeleteAllPageFilePatterns();
    }
    else
    {
        DeleteAllPageFilePatterns();
    }
    return gbRestoreBackup;
}

void DeleteAllPageFilePatterns()
{
    // The cached pictures name work files whose names are given back here.
    ClearPictureCache();
    for (int kind = PageFileCompressed; kind <= PageFileBitmap; kind++)
        DeletePageFiles(AllPages, kind);
}

void DeletePageFilesUpToCount()
{
    ClearPictureCache();
    int count = GetPageCount();
    for (int page = 1; page <= count; page++)
    {
        DeletePageFiles(page, PageFileCompressed);
        DeletePageFiles(page, PageFilePlain);
        DeletePageFiles(page, PageFilePicture);
        DeletePageFiles(page, PageFileBitmap);
    }
}

void RestoreBackupPages()
{
    if (!gbRestoreBackup || gpPageDataManager == nullptr)
        return;
    SetPageCount(gpPageDataManager->GetMaxPageFromFile());
    SetPageNumber(1);
    gpPageDataManager->LoadSelectionPage(1, "", nullptr, 0, 0, 0);
    // The restored pages count as unsaved until a document is saved.
    SetSomeActionFlag();
}
