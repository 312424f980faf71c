#include "EraseStamp.h"

#include "PageDataManager.h"
#include "UndoHistory.h"

int gnEraseStamp = ERASE_STAMP_FIRST;

int AdvanceEraseStamp()
{
    // Steps in the history refer to the stamps about to be used again: the
    // history goes, and the numbering restarts with it.
    if (gnEraseStamp >= ERASE_STAMP_MAX || gnEraseStamp < ERASE_STAMP_FIRST)
        ResetUndoHistory();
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
    CPageDataManager* boards[2] = {gpPageDataManager, gpSlidePageDataManager};
    for (CPageDataManager* board : boards)
    {
        if (board != nullptr)
            board->m_pImages->ForgetStamps();
    }
    // Figures removed under a stamp forget theirs here too, once they keep them.
}
