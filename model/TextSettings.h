// The current text settings: what the text tool places next and what the
// in-place editor commits, read from the [Text] section at start-up, edited
// by the text dialog and loaded from a selected text box.
#pragma once

#include "VxFramework.h"

#include <windows.h>

struct CurrentTextSettings
{
    CString text;
    COLORREF textColour;
    COLORREF backColour;
    int backTransparent; // 1 no background; the box shape of the record
    int frameSize;
    int marker;
    LOGFONTA font;
    RECT box;     // 100 % zoom
    POINT leader; // leader line end
    int leaderWidth;
    COLORREF leaderColour;
    int leaderState;
    int fitted; // 1: the font follows the box and the box the text
};
extern CurrentTextSettings gCurrentText;

// [Text] Color, BackColor, Maker, BackTrans, FrameSize, DrawerColor,
// DrawerSize and the font keys; the figure drawing's text settings follow.
void LoadTextSettings();
void SaveTextSettings();
