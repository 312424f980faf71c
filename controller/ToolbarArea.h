// The tool bar's item area: one movable, zero-filled global memory block,
// locked for the life of the program, that the tool-bar file reader grows
// by one item record at a time.
#pragma once

#include "StartupPieces.h"

#include <windows.h>

enum
{
    TOOLBAR_AREA_BLOCK = 512
};

extern HGLOBAL ghToolbarArea;
extern void* gpToolbarArea;
extern int gnToolbarItemCount;

// AllocToolbarArea and FreeToolbarArea are declared in StartupPieces.h.
