// The keyword sets of the function dispatcher (CVextrumDlg::
// ExecuteFunctionByName): which keywords each state of the tool bar knows, in
// the order they are tested, and for each the command it sends to the board
// or the action the main dialog takes itself.
#pragma once

#include "VxFramework.h"

// The keyword sets. The slide-show tool bar (state 2) tests its set, the
// normal tool bar (state 1) its set and then the normal-only tail; every
// state ends with the common tail.
enum DispatchSet
{
    DispatchSlideShow,
    DispatchNormal,
    DispatchNormalTail,
    DispatchCommon
};

// A row matches its keyword exactly, or as a family by its first characters
// ("Pen12" is of the family "Pen").
enum DispatchMatch
{
    MatchExact,
    MatchPrefix
};

// What a row does beyond (or instead of) its command.
enum DispatchAction
{
    ActSend, // the row's command and nothing else
    // slide-show set
    ActSlideClear,
    ActSlideToolboxUp,
    ActSlideMode,
    ActSlideMouse,
    ActSlideEraserSet,
    ActSlideEraser,
    ActCaptureAllPpt,
    ActSlideClearInk,
    ActSlideWhiteBoard,
    // both sets
    ActAreaEraser,
    ActMagnifyGlass,
    ActMagnifyArea,
    // normal set
    ActMouse,
    ActEraserSet,
    ActEraser,
    ActWhiteBoard,
    ActTransBoard,
    ActWhiteTransBoard,
    ActTransCapture,
    ActMovieBoard,
    ActMovePage, // value: the page to go to
    ActZoomIn,
    ActMeasure,
    ActGallery,
    ActPastingMail,
    ActLabel,
    ActClearAll,
    ActClearPage,
    ActClearInk,
    ActClearSelect,
    ActClearBackground,
    ActToolboxUp,
    ActMode,
    ActEmf,
    ActPlayerKeys, // the movie player's keys by keyword
    // common tail
    ActPenSet,
    ActDialogTimer, // value: the main-dialog timer
    ActPen,
    ActShape,
    ActEditPage,
    ActJumpPage,
    ActInsertPage,
    ActInsertNewPage,
    ActDeletePage,
    ActSavePage,
    ActMouseMode,
    ActStampFileSet,
    ActScreenBoard,
    ActClose,
    ActHelp,
    ActInformation,
    ActOffice, // value: the office target (1 spreadsheet, 2 word processor, 3 presentation)
    ActPdf,
    ActApp,
    ActMiniTaskbar,
    ActProperty,
    ActClock,
    ActCurtain,
    ActRecorder,
    ActSpotlight,
    ActKeyBoard,
    ActCameraViewer,
    ActToolbarHide,
    ActRecogn
};

struct DispatchRow
{
    DispatchSet set;
    const char* keyword;
    DispatchMatch match;
    DispatchAction action;
    int id; // the command the row sends; 0: none of its own
    int code;
    LPARAM value;
};

// The first row of the set that the keyword matches; NULL without one.
const DispatchRow* FindDispatchRow(DispatchSet set, const char* keyword);
// The number of a family keyword: the digits after its leading non-digit
// characters ("Pen12" 12, "app" 0); -1 when it is too large for an int.
int DispatchKeywordNumber(const char* keyword);
