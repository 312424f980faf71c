#include "BoardValues.h"

#include "PageDataManager.h"

BoardPenValues BoardCurrentPen = {PS_SOLID, 0, 3, RGB(0, 0, 0), R2_COPYPEN, 0, RGB(0, 0, 0), R2_COPYPEN, 0, 255, 0, 0,
                                  0,        0, 0};
BoardSelectionValues BoardSelectionState = {1, 1, 0, 0, 3, 10, 0};
BoardStickyValues BoardStickyState = {0, 1};
BoardDrawValues BoardDrawState = {0, {0, 0}, 0x7fff, 0x7fff, -32768, -32768};
float gfDrawScaleX = 1.0f, gfDrawScaleY = 1.0f;
HCURSOR ghCurrentCursor = NULL;

void ResetAddedInkBox()
{
    BoardDrawState.addedLeft = BoardDrawState.addedTop = 0x7fff;
    BoardDrawState.addedRight = BoardDrawState.addedBottom = -32768;
}
BoardResizeValues BoardResizeState = {0, 0, 0, 0, 0, 0, 0};

int FindMeasureBase(int page)
{
    if (gpPageDataManager == nullptr || gpPageDataManager->m_pFigures == nullptr)
        return -1;
    return gpPageDataManager->m_pFigures->FindMeasureBase(page);
}
