// Page 1 of a running Vextrum.exe as its work file holds it: a page turn forth
// and back makes the program write the file, which the test then reads with
// the program's own reader.
#pragma once

#include "BoardMessages.h"
#include "DisplaySelection.h"
#include "PageDataManager.h"
#include "WorkFolders.h"

#include <windows.h>

#include <string>

// The strokes of page 1 with a point not erased; -1 when the file cannot be read.
inline int LiveStrokesInPageOneFile(HWND board, const std::string& workFolder)
{
    SendMessageA(board, WM_COMMAND, MAKEWPARAM(ID_FN_NEXT_PAGE, 0), 0);
    SendMessageA(board, WM_COMMAND, MAKEWPARAM(ID_FN_PREVIOUS_PAGE, 0), 0);
    RECT rect;
    GetWindowRect(board, &rect);
    gnBoardWidth = rect.right - rect.left;
    gnBoardHeight = rect.bottom - rect.top;
    gstrWorkFolder = workFolder.c_str();
    CPageDataManager reader;
    if (!reader.LoadSelectionPage(1, "", nullptr, 0, 0, 0))
        return -1;
    int live = 0;
    for (int n = 0; n < reader.m_pInk->GetCount(1); ++n)
    {
        const CInkStroke* s = reader.m_pInk->GetStroke(1, n);
        for (int i = 0; s != nullptr && i < s->GetPointCount(); ++i)
        {
            if (s->GetPoints()[i].erased == 0)
            {
                ++live;
                break;
            }
        }
    }
    return live;
}
