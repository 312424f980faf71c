// The board window's (the annotation window's) own numbers: its timers, and
// the command ids that reach its command handler, from the model through
// IBoardWindow::SendAnnCommand or from the tool bar and the keys. One header,
// so that no two owners pick the same number and no number is written twice.
#pragma once

// Timers of the board window. Each is a WM_TIMER with wParam = the id and
// lParam 0 (no callback); the board's timer handler carries it out.
enum BoardTimer
{
    // Watches for the office programs' busy-server box after a paste into
    // them (1000 ms, until found).
    TIMER_ANN_SERVER_BUSY = 100,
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
    // Temporary ink fades: of the slide-show board, of the main board.
    TIMER_ANN_FADE_SLIDE_INK = 117,
    TIMER_ANN_FADE_TEMP_INK = 119,
    TIMER_ANN_AUTO_CAPTURE = 124,
    // One-shot steps run after the current message: the large cursor back
    // on, leaving the modal-dialog state, the board under the tool bar in
    // the topmost band, the mini tool bar raised, the slide show's videos
    // redrawn, the smoothing redraw of new ink (1000 ms, until a stroke
    // ended), the glass mode applied, the slide show's input attached, the
    // auto-save started, the property dialogs placed, the board redrawn, the
    // zoom reset, the region window shown, the mini tool bar switched to.
    TIMER_ANN_LARGE_CURSOR = 110,
    TIMER_ANN_LEAVE_MODAL = 113,
    TIMER_ANN_FIX_ZORDER = 114,
    TIMER_ANN_RAISE_MINI = 115,
    TIMER_ANN_REDRAW_VIDEOS = 118,
    TIMER_ANN_DEFERRED_REDRAW = 121,
    TIMER_ANN_GLASS_MODE = 122,
    TIMER_ANN_ATTACH_SLIDESHOW = 123,
    TIMER_ANN_START_AUTOSAVE = 125,
    TIMER_ANN_PLACE_PROPERTY = 134,
    TIMER_ANN_REDRAW_BOARD = 135,
    TIMER_ANN_RESET_ZOOM = 136,
    TIMER_ANN_SHOW_REGION = 140,
    TIMER_ANN_MINI_TOOLBAR = 141,
    // Periodic: the pen forced for ten ticks of a sticky-note ink edit; the
    // touch keyboard's closing steps; the slide show's place in the z order
    // against the board (100 ms).
    TIMER_ANN_PEN_COUNTDOWN = 131,
    TIMER_ANN_TOUCH_KEYBOARD = 133,
    TIMER_ANN_ZORDER_CHECK = 139,
    // Raises the board's companion windows over it.
    TIMER_ANN_RAISE_SIBLINGS = 127,
    // The laser pointer's tracking step; the board only stops it at the end.
    TIMER_ANN_POINTER_TRACK = 138,
    TIMER_ANN_SPOTLIGHT_WATCH = TIMER_ANN_POINTER_TRACK,
    // The deferred board paint (0 ms or the paint delay); WM_PAINT restarts
    // it, a page turn stops it.
    TIMER_ANN_REDRAW_PAGE = 102,
    TIMER_ANN_DEFERRED_PAINT = TIMER_ANN_REDRAW_PAGE,
    // Runs while the presentation turns a slide (500 ms): each tick closes
    // the office programs' busy-server box.
    TIMER_ANN_CLOSE_BUSY = 103,
    TIMER_ANN_SLIDE_TURN = TIMER_ANN_CLOSE_BUSY,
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
    // The pen tool with width (notify code) and colour; the pen slot (code)
    // with its kind; the outline width (code) and colour of two-colour pens.
    ID_FN_PEN = 310,
    ID_FN_PEN_KIND = 311,
    ID_FN_PEN_OUTLINE = 387,
    // Switches the board mode to the notify code (1, 2, 8 or 32).
    ID_FN_BOARD_MODE = 324,
    ID_FN_MOUSE_MODE = 325,
    // Starts the laser pointer tool (code 0, value 0).
    ID_FN_LASER_POINTER = 436,
    // Turns the board's page on or back.
    ID_FN_NEXT_PAGE = 326,
    ID_FN_PREVIOUS_PAGE = 327,
    // Shows the slide the presentation is at.
    ID_FN_PPT_CURRENT_PAGE = 359,

    // Takes up the eraser again after a page turn, with its size and cursor.
    ANN_CMD_REENTER_ERASER = 316,
    ID_FN_ERASER = ANN_CMD_REENTER_ERASER,
    // Takes back the last group of undo steps.
    ID_FN_UNDO = 313,
    // Redraws the current page into the board; code 1 only the ink, clipped
    // to the RECT (board pixels) that lParam points to.
    ID_FN_REPAINT = 312,
    // The line erasers: whole runs, the object under the pointer, both.
    ID_FN_ERASE_LINE = 420,
    ID_FN_ERASE_SELECT = 422,
    ID_FN_ERASE_ALL = 424,
    // Enters the select tool (after the tool bar pressed its button).
    ANN_CMD_SELECT_TOOL = 334,
    // Keeps the slide shown as a board page before the turn over slides.
    ANN_CMD_KEEP_SLIDE_AS_PAGE = 388,

    // The figure tool (code: 0 plain, 1 a shape preset, else the figure's
    // record tag); the text stamp; the stamp file and its choice; the
    // picture stamp. Value 0.
    ID_FN_FIGURE = 346,
    // The figure defaults dialog, then the figure tool (code 0, value 0).
    ID_FN_FIGURE_SET = 350,
    // The colour and width dialog of the current figure kind, while the
    // figure tool is current (code 0, value 0).
    ID_FN_FIGURE_SETTING = 376,
    ID_FN_STAMP = 347,
    ID_FN_STAMP_FILE = 367,
    ID_FN_STAMP_FILE_SET = 368,
    ID_FN_STAMP_PICTURE = 370,
    // The text tool, or the dialog edit of the selected text (code 0, value 0).
    ID_FN_TEXT = 369,

    // Keys: ends the slide show; the arrow keys; Delete and the Ctrl keys of
    // the selection and of files; each with code 0 and value 0.
    ID_FN_END_SLIDESHOW = 323,
    ID_FN_ARROW_LEFT = 372,
    ID_FN_ARROW_RIGHT = 373,
    ID_FN_ARROW_3 = 374,
    ID_FN_ARROW_4 = 375,
    ID_FN_DELETE = 343,
    ID_FN_KEY_PASTE = 344,
    ID_FN_KEY_COPY = 345,
    ID_FN_KEY_CUT = 407,
    ID_FN_KEY_UNDO = 378,
    ID_FN_KEY_REDO = 379,
    ID_FN_SAVE_AS = 389,
    ID_FN_OPEN = 390,
    // Captures of the transparent capture board by the tool bar's capture
    // kind (value 1: started by a key).
    ID_FN_CAPTURE_AREA = 329,
    ID_FN_CAPTURE_WINDOW = 348,
    ID_FN_CAPTURE_ALL = 349,
    ID_FN_CAPTURE_CLIENT = 433,
    // Ends capturing (code 0, value 0).
    ID_FN_CAPTURE_STOP = 393,
    // Pastes the clipboard onto the page; the whiteboard back to 100 %
    // (code 0, value 0).
    ID_FN_PASTE = 342,
    ID_FN_ZOOM_100 = 443,
    // The screen-area tools and the magnifier's settings (code 0, value 0).
    ID_FN_AREA_ERASER = 315,
    ID_FN_MAGNIFY_GLASS = 332,
    ID_FN_MAGNIFY_AREA = 333,
    ID_FN_MOVE = 335,
    ID_FN_CUT_MAIL = 371,
    ID_FN_GLASS_SETTING = 380,
    ID_FN_ZOOM_IN = 429,

    // The rest of the functions that the tool bar's keywords send (code 0 and
    // value 0 unless the keyword gives them).
    ID_FN_ANNOTATION = 308,
    ID_FN_REDO = 314,
    ID_FN_CAPTURE_ALL_PPT = 320,
    ID_FN_OFFICE_DELETE = 321,
    ID_FN_PRINT = 331,
    ID_FN_SELECT = ANN_CMD_SELECT_TOOL,
    ID_FN_PASTING_MAIL = 336,
    ID_FN_FILES = 337,
    ID_FN_CLEAR = 338,
    ID_FN_LABEL = 339,
    ID_FN_ATTACHED_MAIL = 340,
    ID_FN_FILE_LOAD = 351,
    ID_FN_PASTE_ACROBAT = 352,
    ID_FN_INCREASE_SIZE = 353,
    ID_FN_REDUCE_SIZE = 354,
    ID_FN_SCROLL_UP = 355,
    ID_FN_SCROLL_DOWN = 356,
    ID_FN_SCROLL_LEFT = 357,
    ID_FN_SCROLL_RIGHT = 358,
    ID_FN_CAPTURE_LOAD = 360,
    ID_FN_CAPTURE_SAVE = 361,
    ID_FN_CAPTURE_START = 362,
    ID_FN_CAPTURE_SAVE_JPG = 363,
    ID_FN_CAPTURE_END = 364,
    ID_FN_CLEAR_SET = 365,
    ID_FN_CLEAR_TYPE = 366,
    // Code: 1 "DoubleArrowH1", 2 "DoubleArrowH2", 3 "DoubleArrowV2", 4
    // "DoubleArrowV1".
    ID_FN_TOOLBAR_LAYOUT = 377,
    ID_FN_CAPTURE_SETTING = 382,
    ID_FN_PPT_WHITE_BOARD = 383,
    ID_FN_PPT_TRANS_BOARD = 384,
    ID_FN_COPY = 391,
    ID_FN_CAPTURE = 392,
    ID_FN_MINIMIZE = 394,
    ID_FN_CAPTURE_HELP = 395,
    ID_FN_PDF_WRITE = 396,
    ID_FN_WEB_LINK = 398,
    ID_FN_CAPTURE_QE_SAVE = 399,
    ID_FN_SIGN = 400,
    ID_FN_PRINT_QE = 401,
    ID_FN_CAPTURE_PRINT = 402,
    ID_FN_NEW_DOC = 403,
    ID_FN_ANNOTATION_ACROBAT = 404,
    // Code: the auto-save interval in milliseconds.
    ID_FN_START_PAGE_TO_IMAGE = 405,
    ID_FN_STOP_PAGE_TO_IMAGE = 406,
    ID_FN_FILE_BACKGROUND = 408,
    ID_FN_FILE_IMAGE = 409,
    ID_FN_LOAD_WHITEBOARD = 410,
    ID_FN_SAVE_WHITEBOARD = 411,
    ID_FN_SELECT_PEN = 412,
    ID_FN_SHAPE_SETTING = 413,
    ID_FN_LOAD_BACKGROUND = 414,
    ID_FN_SELECT_APP = 415,
    ID_FN_LOAD_IMAGE_THUMB = 416,
    ID_FN_LOAD_IMAGE = 417,
    ID_FN_SAVE_IMAGE = 418,
    ID_FN_INK_CHG = 426,
    ID_FN_ZOOM_OUT = 430,
    ID_FN_FUSEN = 431,
    // Value: the whiteboard's new colour.
    ID_FN_WB_COLOR = 435,
    ID_FN_STROKE_PLAY = 437,
    ID_FN_STROKE_PAUSE = 438,
    ID_FN_STROKE_STOP = 439,
    ID_FN_SETTING = 440,
    ID_FN_SHEET_SLICER = 441,
    ID_FN_SCREEN_SLICER = 442,
    ID_FN_SLIDE_SHOW_MODE = 444,
    ID_FN_NORMAL_MODE = 445,
    ID_FN_TOOLBAR_ROLL = 446,

    // Sent by no keyword: the current stroke's type, width, colour and raster
    // operation of the main board's ink (code: the value); the page's ink
    // cleared; Ctrl+Z typed into the office window under the board; the
    // gallery's drop onto the page.
    ID_FN_SET_STROKE_TYPE = 303,
    ID_FN_SET_STROKE_WIDTH = 304,
    ID_FN_SET_STROKE_COLOR = 305,
    ID_FN_SET_STROKE_ROP = 306,
    ID_FN_CLEAR_INK = 307,
    ID_FN_OFFICE_UNDO = 322,
    ID_FN_GALLERY_ACTION = 432
};
