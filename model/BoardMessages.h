// The board window's (the annotation window's) own numbers: its timers, and
// the command ids that reach its command handler, from the model through
// IBoardWindow::SendAnnCommand or from the tool bar and the keys. One header,
// so that no two owners pick the same number and no number is written twice.
#pragma once

// Timers of the board window. Each is a WM_TIMER with wParam = the id and
// lParam 0 (no callback); the board's timer handler carries it out.
enum BoardTimer
{
    // Watches of the office programs and the slide show, started when the
    // board is made and running until it goes.
    TIMER_ANN_WATCH_OFFICE = 101,
    TIMER_ANN_WATCH_SLIDESHOW = 104,
    TIMER_ANN_WATCH_REHEARSAL = 105,
    TIMER_ANN_WATCH_SPREADSHEET = 106,
    TIMER_ANN_WATCH_WORDPROC = 107,
    TIMER_ANN_WATCH_PRESENTATION = 108,
    // Ends a tablet stroke batch: mouse input counts again.
    TIMER_ANN_STROKE_BATCH = 109,
    // Raises the tool bar over the board.
    TIMER_ANN_RAISE_TOOLBAR = 112,
    TIMER_ANN_FADE_SLIDE_INK = 117,
    TIMER_ANN_AUTO_CAPTURE = 124,
    // Raises the board's companion windows over it.
    TIMER_ANN_RAISE_SIBLINGS = 127,
    // Timer 138 is the spotlight's watch; the board only stops it at the end.
    TIMER_ANN_SPOTLIGHT_WATCH = 138,
    // Repaints the page a page turn left unpainted; a turn stops it.
    TIMER_ANN_DEFERRED_PAINT = 102,
    // Runs while the presentation turns a slide (500 ms): its tick follows
    // the slide shown.
    TIMER_ANN_SLIDE_TURN = 103,
    // Keeps the document file dialog above the board while it is open
    // (500 ms).
    TIMER_ANN_FILE_DIALOG = 126
};

// Command ids of the board's command handler: WM_COMMAND with wParam =
// MAKEWPARAM(id, notify code), lParam 0. SendAnnCommand(id, code, value)
// sends them; the page turns and the select tool take code 0 and value 0.
enum BoardCommand
{
    // Turns the running presentation's slide on or back.
    ID_FN_PPT_NEXT_PAGE = 318,
    ID_FN_PPT_PREVIOUS_PAGE = 319,
    // Empties the ink of the main and the slide-show board.
    ID_FN_RESET_INK = 317,
    // Switches the board mode to the notify code (1, 2, 8 or 32).
    ID_FN_BOARD_MODE = 324,
    ID_FN_MOUSE_MODE = 325,
    // Turns the board's page on or back.
    ID_FN_NEXT_PAGE = 326,
    ID_FN_PREVIOUS_PAGE = 327,
    // Shows the slide the presentation is at.
    ID_FN_PPT_CURRENT_PAGE = 359,

    // Takes up the eraser again after a page turn, with its size and cursor.
    ANN_CMD_REENTER_ERASER = 316,
    // Enters the select tool (after the tool bar pressed its button).
    ANN_CMD_SELECT_TOOL = 334,
    // Keeps the slide shown as a board page before the turn over slides.
    ANN_CMD_KEEP_SLIDE_AS_PAGE = 388
};
