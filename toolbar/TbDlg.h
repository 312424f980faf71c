// The floating tool bar. Besides its buttons it holds settings that the
// magnifiers, the function executor and the start-up read from it.
#pragma once

#include "VxFramework.h"

class CTbDlg : public CDialog
{
public:
    enum
    {
        IDD = 179
    };

    CTbDlg();

    // [Toolbar]
    int Mini = 0;
    int Vertical = 1;
    int PosX = 0;
    int PosY = 0;
    int PosTb = 1;
    int NormalIcon = 0;
    int Type = 0;
    int Trans = 0;
    int TransPercent = 0;
    int Big = 0;
    int OneLine = 0;
    int Tooltip = 1;

    // [TransSheet] ClearMouseMode, held twice: the mouse-mode switch tests
    // one copy before pasting into an office window and the other before
    // clearing the page; the settings sheet updates only the first.
    int ClearMouseModePaste = 0;
    int ClearMouseModeClear = 0;

    // [Glass], read by the magnifiers.
    int GlassZoom = 200;
    int GlassWidth = 512;
    int GlassHeight = 384;
    int GlassShape = 0;
    int GlassPos = 0;

    // [Mode] Transboard: the board of the next start (0 whiteboard,
    // 1 transparent board, 2 movie sheet).
    int ModeTransboard = 1;
};
