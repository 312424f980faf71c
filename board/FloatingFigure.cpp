#include "FloatingFigure.h"

#include "BoardMessages.h"
#include "BoardPaint.h"
#include "CurrentPage.h"
#include "FigureRecord.h"
#include "FigureTool.h"
#include "GlobalState.h"
#include "PageDrawing.h"
#include "Roles.h"
#include "SelectionMarkers.h"
#include "UndoHistory.h"
#include "ViewState.h"

namespace {

const int kFloatingUndoFigure = 220;
const int kFloatingCentred = 2;

} // namespace

void StepFloatingFigure(int page, HWND window, int x, int y, int button, int event, int& floating, const char* undoName,
                        bool refreshSelection)
{
    x = SnapToGridX(x);
    y = SnapToGridY(y);
    CCanvasFigurePage* figures = MainFigures();
    if (figures == nullptr || floating < 0)
        return;
    const int n = floating;
    if (event == 7)
    {
        ::SetCursor(::LoadCursor(NULL, IDC_SIZEALL));
        if (button != 0)
            return;
        const int px = AtHundred(x, gnScrollX), py = AtHundred(y, gnScrollY);
        DrawOverBackBuffer(window,
                           [&](HDC dc) { figures->PlaceFigure(page, n, dc, px, py, 0, 0, 0, 0, kFloatingCentred); });
    }
    else if (event == 1)
    {
        RecordUndo(kFloatingUndoFigure, undoName, n, RECT{-1, 0, 0, 0}, RECT{0, 0, 0, 0});
        figures->RestoreFigure(page, n, 0);
        floating = -1;
        ::RedrawBoard(BoardWindowOr(window), refreshSelection);
        ChooseSelectToolWhenOffered();
    }
}

void ChooseSelectToolWhenOffered()
{
    if (Roles::Toolbar().PressButtonByName("Select") >= 0)
        Roles::Board().SendAnnCommand(ANN_CMD_SELECT_TOOL, 0, 0);
}
