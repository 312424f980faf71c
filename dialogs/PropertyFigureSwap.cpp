#include "PropertyFigureSwap.h"

#include "UndoHistory.h"

int ReplaceFigureWithUndoStep(CCanvasFigurePage* figures, int page, int target, const PageRecord& record,
                              const FigureApplyArgs& args, int undoOp, const char* undoName)
{
    CCanvasFigure* old = figures->GetFigure(page, target);
    const int z = old != nullptr ? old->m_nZOrder : -1;
    figures->RemoveFigure(page, target);
    const int added = figures->AddFigure(page, record, args);
    if (added >= 0)
    {
        RecordUndo(undoOp, undoName, added, RECT{target, 0, 0, 0}, RECT{0, 0, 0, 0});
        if (z >= 0)
            figures->SetFigureZOrder(page, added, z);
        figures->SelectFigure(page, added);
    }
    return added;
}
