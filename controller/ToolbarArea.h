// The tool bar's item area: one movable, zero-filled global memory block,
// locked for the life of the program, that the tool-bar file reader grows
// by one item record at a time.
#pragma once


#include <windows.h>

enum
{
    TOOLBAR_AREA_BLOCK = 512
};

extern HGLOBAL ghToolbarArea;
extern void* gpToolbarArea;
extern int gnToolbarItemCount;

// The tool bar's item area: 1 with the block allocated and locked; 0 after a
// message.
int AllocToolbarArea();
void FreeToolbarArea();
