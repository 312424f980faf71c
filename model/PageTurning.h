// Page turning of the board and of a running presentation's slides, the
// refresh after any page change and the "SavePage" function.
#pragma once

#include <windows.h>

// Command ids of the page turns.
enum
{
    ID_FN_PPT_NEXT_PAGE = 318,
    ID_FN_PPT_PREVIOUS_PAGE = 319,
    ID_FN_NEXT_PAGE = 326,
    ID_FN_PREVIOUS_PAGE = 327,
    ID_FN_PPT_CURRENT_PAGE = 359
};

// Board timers the turns stop and start: the deferred paint and the one that
// runs while the presentation turns a slide.
enum
{
    TIMER_ANN_DEFERRED_PAINT = 102,
    TIMER_ANN_SLIDE_TURN = 103
};

// The slide-show board's page (the slide shown) and the presentation's
// design-view slide index (1 at start).
extern int gnSlidePageNumber;
extern int gnDesignSlideIndex;

// Answers of the presentation bridge the turns act on.
enum
{
    PPT_NOT_CONTROLLABLE = -110,
    PPT_DISPATCH_FAILED = -300
};

void PageTurnCommand(int command, HWND hwnd);
// False when nothing was turned (the last page is empty, or page 1).
bool NextBoardPage(HWND hwnd);
bool PreviousBoardPage(HWND hwnd);
void PptCurrentPage(HWND hwnd);
void PptNextPage(HWND hwnd);
void PptPreviousPage(HWND hwnd);
void RefreshAfterPageChange(HWND hwnd);
// Saves the current page and writes its number to "VXTINFO.INI".
void SaveCurrentPageNumber();
