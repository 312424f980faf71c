// The print commands: the board's pages or the screen (331), the desktop
// print with the signature choice (401) and the desktop save and print (402).
#pragma once

#include "VxFramework.h"

// 1 while the screen is printed during a slide show (the input hooks are
// off meanwhile).
extern int gbPrintingDuringSlideShow;

void PrintCommand(HWND board);
void PrintDesktopWithSignatureCommand(HWND board);
void CaptureSaveAndPrintCommand(HWND board);
