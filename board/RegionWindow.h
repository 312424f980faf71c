// The region selection window: a borderless topmost popup over the whole
// virtual screen, made hidden with the board. The user drags a rectangle on
// it; a large enough one becomes the custom display area and the board moves
// onto it. It paints nothing itself, so the screen under it stays visible.
#pragma once

#include "VxFramework.h"

extern const char kRegionWindowClassName[];

// Smaller rectangles change nothing.
enum
{
    kRegionMinimumSize = 50
};

// Made by the board's window creation; true when the window exists.
bool CreateRegionWindow();
void DestroyRegionWindow();
// Over the virtual screen, topmost (board timer 140).
void ShowRegionWindow();
void HideRegionWindow();
bool IsRegionWindowShown();
HWND GetRegionWindow();

LRESULT CALLBACK RegionWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The size label of a rectangle (screen coordinates, right and bottom
// inside it).
CString RegionLabelText(const RECT& rect);
// Where the label goes for a rectangle relative to the virtual screen and a
// text of the given size: its rounded box and the text's origin. Above the
// rectangle, or below it when there is no room above.
struct RegionLabelPlace
{
    RECT box;
    POINT text;
};
RegionLabelPlace PlaceRegionLabel(const RECT& rect, SIZE text);
