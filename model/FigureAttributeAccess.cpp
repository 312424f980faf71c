// The figure-record access of the property dialogs: a figure's 129 record
// bytes in and out, and its path words to and from the figure path recorder.
#include "CanvasFigurePage.h"

#include "FigureRecord.h"

#include <cstring>

namespace {

bool AccessOneFigure(CCanvasFigure& figure, uint8_t* record, int operation, bool positionGiven)
{
    switch (operation)
    {
    case 0:
        if (figure.GetTag() != FigurePath || !figure.CopyPathToRecorder())
            return false;
        figure.SetDirty();
        return true;
    case 1:
        if (figure.LoadPathWords(nullptr, false, 0, 0) <= 0)
            return false;
        figure.SetDirty();
        return true;
    case 2:
        if (record == nullptr)
            return false;
        std::memcpy(figure.m_record.bytes, record, PAGE_RECORD_SIZE);
        figure.m_recordExtra = record[PAGE_RECORD_SIZE];
        if (figure.GetTag() == FigureTextBox)
        {
            figure.m_nBounds[0] = figure.m_record.GetS16(FIG_TEXT_LEFT);
            figure.m_nBounds[1] = figure.m_record.GetS16(FIG_TEXT_TOP);
            figure.m_nBounds[2] = figure.m_record.GetS16(FIG_TEXT_RIGHT);
            figure.m_nBounds[3] = figure.m_record.GetS16(FIG_TEXT_BOTTOM);
        }
        figure.SetDirty();
        return true;
    case 3:
        if (record == nullptr || !(figure.m_bSelected || positionGiven))
            return false;
        std::memcpy(record, figure.m_record.bytes, PAGE_RECORD_SIZE);
        record[PAGE_RECORD_SIZE] = figure.m_recordExtra;
        return true;
    case 5:
        return figure.m_bSelected != 0;
    default:
        return false;
    }
}

} // namespace

bool CCanvasFigurePage::AccessAttributes(int page, int index, uint8_t* record, int operation)
{
    CCanvasFigureList* list = GetPageList(page);
    if (list == nullptr)
        return false;
    if (index >= 0)
    {
        CCanvasFigure* figure = list->GetAt(index);
        return figure != nullptr && figure->HoldsRecord() && AccessOneFigure(*figure, record, operation, true);
    }
    for (CCanvasFigure* figure = list->GetHead(); figure != nullptr; figure = figure->m_pNext)
    {
        // Removed figures and the list's end node are no figures to visit.
        if (figure->IsEmptyOrRemoved())
            continue;
        if (AccessOneFigure(*figure, record, operation, false))
            return true;
    }
    return false;
}
