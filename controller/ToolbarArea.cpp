#include "ToolbarArea.h"

#include "VxFramework.h"

HGLOBAL ghToolbarArea = NULL;
void* gpToolbarArea = NULL;
int gnToolbarItemCount = 0;

int AllocToolbarArea()
{
    gnToolbarItemCount = 0;
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, TOOLBAR_AREA_BLOCK);
    if (block == NULL)
    {
        ::MessageBoxA(NULL, "ツールバーの領域の確保のデータハンドルが取得できません。", NULL, MB_OK);
        return 0;
    }
    void* data = ::GlobalLock(block);
    if (data == NULL)
    {
        ::GlobalFree(block);
        ::MessageBoxA(NULL, "ツールバーの領域の確保ができませんでした。", NULL, MB_OK);
        return 0;
    }
    FreeToolbarArea();
    ghToolbarArea = block;
    gpToolbarArea = data;
    return 1;
}

void FreeToolbarArea()
{
    if (ghToolbarArea != NULL)
    {
        ::GlobalUnlock(ghToolbarArea);
        ::GlobalFree(ghToolbarArea);
    }
    ghToolbarArea = NULL;
    gpToolbarArea = NULL;
}
