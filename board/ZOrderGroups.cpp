// The board's answers about the z order and the object groups of the main
// board's pages.
#include "BoardRole.h"

#include "PageDataManager.h"
#include "Selection.h"

int CBoardRole::NewGroupNumber(int page)
{
    if (GetSelectMode() == 0 || gpPageDataManager == nullptr)
        return 0;
    return gpPageDataManager->NextGroupNumber(page);
}

bool CBoardRole::TakesPartInGroup(uint16_t tag)
{
    // Every kind takes part once the selection works with several objects.
    (void)tag;
    return GetSelectMode() != 0;
}
