#include "EraseStamp.h"

#include "PageDataManager.h"

int gnEraseStamp = ERASE_STAMP_FIRST;

int AdvanceEraseStamp()
{
    if (gnEraseStamp >= ERASE_STAMP_MAX || gnEraseStamp < ERASE_STAMP_FIRST)
        RestartEraseStamps();
    else
        ++gnEraseStamp;
    return gnEraseStamp;
}

void RestartEraseStamps()
{
    gnEraseStamp = ERASE_STAMP_FIRST;
    CInkStrokePage* pages[3] = {gpPageDataManager != nullptr ? gpPageDataManager->m_pInk : nullptr,
                                gpSlidePageDataManager != nullptr ? gpSlidePageDataManager->m_pInk : nullptr,
                                gpTempInkPage};
    for (CInkStrokePage* page : pages)
    {
        if (page != nullptr)
            page->ForgetStamps();
    }
}
