// The picture tool: the gallery's picture placed by dragging its rectangle on
// the board; once the drag reaches the minimum size the picture is loaded
// there and follows the drag with its proportions kept until the release.
#pragma once

#include "VxFramework.h"

enum
{
    ToolPicture = 213
};

// The picture the gallery places (its current picture file path).
extern CString gstrGalleryPicturePath;

// The picture rectangle of the last PictureDragGeometry, at 100 % zoom.
extern RECT grcPictureDrag;

// Whether the drag from the rubber band's start to (x, y) is at least
// minimumSize in both directions; with keepAspect the rectangle takes the
// placed picture's proportions.
bool PictureDragGeometry(int minimumSize, int x, int y, bool keepAspect);

// ToolType 213, with the figure tool's phase state: button 1 with event 1 a
// press, button 0 with event 1 the release, event 7 a move.
void PictureTool(int page, HWND window, int x, int y, int button, int event);
