// The magnifier's controls as the settings page "虫めがね" and the
// magnifier's own settings dialog both handle them (both use the ids of
// res/MagnifierResources.h).
#pragma once

#include <windows.h>

// The handlers of the shape radios "円" and "四角": the round glass has one
// size and sits centred on the pointer, so "円" checks "中央", clears and
// disables "上" and "左" and disables the height's edit and buttons; "四角"
// enables them all. Answers whether the round glass is chosen.
bool ShowGlassShapeChoice(HWND dialog);

// A number typed into the width or height edit above the drawing area's
// width or height is cut back to it, with a message saying so. Answers the
// edit's number after that, or -1 when it holds none.
int CutGlassSizeToBoard(HWND dialog, int editId);
