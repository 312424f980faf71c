// A figure taken off the page to follow the pointer until a click puts it
// down, as the text stamp and the text tool place their text.
#pragma once

#include <windows.h>

// One pointer event for the page's floating figure (its index in floating;
// nothing happens while that is -1). x, y are window pixels, snapped to the
// grid here. Event 7, a move without button: the move cursor, and the figure
// drawn centred at the pointer over the back buffer. Event 1, the release:
// the figure goes back on the page with one undo step named undoName,
// floating becomes -1, the board is redrawn (its selection marks refreshed
// when refreshSelection) and the select tool is chosen.
void StepFloatingFigure(int page, HWND window, int x, int y, int button, int event, int& floating, const char* undoName,
                        bool refreshSelection);

// After a tool put its figure down: the select tool when the tool bar has its
// button; without one the figure stays where it was put all the same.
void ChooseSelectToolWhenOffered();
