// The board's answers about the z order and the object groups of the main
// board's pages.
#include "BoardRole.h"

#include "PageDataManager.h"
#include "Selection.h"

void CBoardRole::ChangeZOrder(int page, int mode)
{
    if (gpPageDataManager != nullptr)
        gpPageDataManager->ChangeZOrder(page, mode);
}

int CBoardRole::NewGroupNumber(int page)
{
    if (GetSelectMode() == 0 || gpPageDataManager == nullptr)
        return 0;
    return gpPageDataManager->NextGroupNumber(page);
}

int CBoardRole::ApplySavedObjectStates(int page, int which, int count)
{
    return gpPageDataManager != nullptr ? gpPageDataManager->ApplySavedObjectStates(page, which, count) : 0;
}

bool CBoardRole::TakesPartInGroup(uint16_t tag)
{
    // Every kind takes part once the selection works with several objects.
    (void)tag;
    return GetSelectMode() != 0;
}
