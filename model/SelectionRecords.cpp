// The selected objects of a page as page records, for the private clipboard
// format: ink, then pictures with their bytes, then figures.
#include "PageDataManager.h"

#include "PictureRecord.h"

int CPageDataManager::WriteSelectionRecords(int page, CFile& out, int groupOffset)
{
    int written = 0;
    if (!m_pInk->IsEmpty(page) || !m_pInk->AreAllPointsFlagged(page))
        written += m_pInk->WriteRecords(page, nullptr, &out, 1, 0, groupOffset);
    if (m_pImages->GetCount(page) > 0)
        written += m_pImages->WriteRecords(page, nullptr, PicturePayloadFile, &out, 1, groupOffset);
    if (m_pFigures->GetCount(page) > 0)
        written += m_pFigures->WriteRecords(page, nullptr, &out, 1, groupOffset);
    return written;
}
