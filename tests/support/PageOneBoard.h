// Page 1 of a board of the test's own: between Open() and Close() its page
// data are the board's, on the board state every test starts from and with an
// empty undo history.
#pragma once

#include "BoardStateGuard.h"
#include "FigureRecord.h"
#include "PageDataManager.h"
#include "PageDrawing.h"
#include "UndoHistory.h"

class PageOneBoard
{
public:
    void Open()
    {
        BoardStateGuard::Reset();
        gpPageDataManager = &manager;
        SetPageNumber(1);
        ResetUndoHistory();
    }
    void Close()
    {
        ResetUndoHistory();
        gpPageDataManager = nullptr;
        BoardStateGuard::Reset();
    }
    CCanvasFigure* Figure(int n) { return manager.m_pFigures->GetFigure(1, n); }

    CPageDataManager manager;
};
