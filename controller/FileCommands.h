// The whiteboard's document opened and saved from the tool bar (410, 411),
// one picture file opened onto the page (417), and the tool bar's other
// layout files (377).
#pragma once

#include "VxFramework.h"

void LoadWhiteboardCommand(HWND board);
void SaveWhiteboardCommand();
void LoadImageCommand();

// The layout file of 377's code and the pair flag it leaves: NULL for a code
// outside 1 to 6; codes 5 and 6 read the flag and leave it unchanged.
const char* ToolbarLayoutFile(int code, BYTE& pairFlag);
// Command 377: the file of the code from the data folder laid out on the
// tool bar; the pair flag lives for the whole run.
void ToolbarLayoutCommand(int code);
