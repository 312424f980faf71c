#include "TempInkFade.h"

#include "BoardMessages.h"
#include "BoardValues.h"
#include "DisplaySelection.h"
#include "GlobalState.h"
#include "PageDataManager.h"
#include "PageTurning.h"
#include "PenKinds.h"
#include "PointerDispatch.h"
#include "TempInkRecognition.h"
#include "VextrumDlg.h"
#include "ViewState.h"

void OnTempInkFadeTimer(HWND hwnd, UINT id)
{
    ::KillTimer(hwnd, id);
    const bool slide = id == TIMER_ANN_FADE_SLIDE_INK;
    int& pending = slide ? BoardPointerState.fadePendingSlide : BoardPointerState.fadePendingMain;
    if (!pending)
        return;
    pending = 0;
    if (!slide && GetPenKindRow(BoardCurrentPen.type).recognisedAtFade)
        RecognizeTemporaryInk();
    if (gpTempInkPage == nullptr)
        return;

    const int page = slide ? gnSlidePageNumber : GetPageNumber();
    RECT bounds = {0, 0, 0, 0};
    const bool any = gpTempInkPage->GetBounds(page, bounds, 0);
    if (any && !slide)
        ::OffsetRect(&bounds, gnBoardLeft - gnScrollX, gnBoardTop - gnScrollY);
    ::InflateRect(&bounds, 20, 20);
    // Faded ink is gone for good: it is freed, so that the recogniser and the
    // drawing never walk it again.
    gpTempInkPage->DropPageStrokes(page);
    if (any)
    {
        // Every window under the ink draws itself again, the board with them.
        ::RedrawWindow(NULL, &bounds, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
        RECT onBoard = bounds;
        ::OffsetRect(&onBoard, -gnBoardLeft, -gnBoardTop);
        ::InvalidateRect(hwnd, &onBoard, TRUE);
    }
    if (gpMainDlg != NULL)
    {
        ::SetTimer(gpMainDlg->GetSafeHwnd(), TIMER_DLG_SLIDE_FOCUS, 1, NULL);
        ::SetTimer(gpMainDlg->GetSafeHwnd(), TIMER_DLG_TOOLBAR_FRONT, 50, NULL);
    }
}
