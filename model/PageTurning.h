// Page turning of the board and of a running presentation's slides, the
// refresh after any page change and the "SavePage" function.
#pragma once

#include <windows.h>

#include "BoardMessages.h"

// The slide-show board's page (the slide shown) and the presentation's
// design-view slide index (1 at start).
extern int gnSlidePageNumber;
extern int gnDesignSlideIndex;

void PageTurnCommand(int command, HWND hwnd);
// False when nothing was turned (the last page is empty, or page 1).
bool NextBoardPage(HWND hwnd);
bool PreviousBoardPage(HWND hwnd);
void PptCurrentPage(HWND hwnd);
void PptNextPage(HWND hwnd);
void PptPreviousPage(HWND hwnd);
void RefreshAfterPageChange();
// The board redrawn from the page now current, with the page number shown.
void ShowNewPage();
// The cover (curtain, spotlight) state the page just loaded carries, applied.
void ApplyLoadedCover();
// Saves the current page and writes its number to "VXTINFO.INI".
void SaveCurrentPageNumber();
