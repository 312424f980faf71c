// What outside programs send the main dialog with WM_COPYDATA: the code in
// dwData and one fixed 560-byte record in lpData. The record holds no pointer
// or handle, so the 32-bit and the 64-bit program read the same bytes.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>

enum AutomationCode
{
    AC_INIT = 1,
    AC_EXIT = 2,
    AC_SET_VALUE = 3,
    AC_LOAD_FILE = 100,
    AC_HELP = 101,
    AC_SAVE_FILE = 102,
    AC_INSERT_IMAGE = 103,
    AC_NOP = 104,
    AC_SAVE_PAGE_IMAGE = 105,
    AC_COPY_METAFILE = 106,
    AC_SET_RECT = 200,
    AC_SHOW = 201,
    AC_PEN_EXTENT = 300,
    AC_PEN_POSITION = 301,
    AC_GET_LEFT = 302,
    AC_GET_TOP = 303,
    AC_GET_WIDTH = 304,
    AC_GET_HEIGHT = 305,
    AC_SET_BOARD = 306,
    AC_HELP_NUMBER = 307,
    AC_GET_BOARD = 308,
    AC_MOVE_PAGE = 400,
    AC_GET_PAGE = 401,
    AC_CLEAR = 402,
    AC_TOOLBAR_TEXT = 500,
    AC_TOOLBAR_POS = 501,
    AC_TOOLBAR_STATE = 502,
    AC_SHOW_TOOLBAR = 503,
    AC_IS_TOOLBAR_VISIBLE = 504,
    AC_FOCUS_TOOLBAR = 505,
    AC_SET_PEN_COLOR = 600,
    AC_SET_PEN_WIDTH = 601,
    AC_SET_PEN_MARKER = 602,
    AC_SET_PEN_CURSOR = 603,
    AC_SET_PEN_TYPE = 604,
    AC_SET_ERASER_SIZE = 605,
    AC_RUN_PEN_BUTTON = 606,
    AC_GET_PEN = 607,
    AC_SELECT_TOOL = 700,
    AC_UNDO = 701,
    AC_REDO = 702,
    AC_GET_TOOL = 707,
    AC_PEN_DIALOG = 900,
    AC_IS_VISIBLE = 901,
    AC_ZOOM_EFFECT = 902,
    AC_IS_SLIDESHOW = 950,
    AC_GET_SCRATCH = 951,
    AC_SET_SCRATCH = 952,
    AC_PAGE_RECT_LEFT = 1100,
    AC_PAGE_RECT_TOP = 1101,
    AC_PAGE_RECT_RIGHT = 1102,
    AC_PAGE_RECT_BOTTOM = 1103,
    AC_PASTE = 5000,
    AC_DEVICE_MENU = 6000
};

// The answer to an unknown code, and to a request that is refused.
const int kAutomationRefused = 1;
// The answer to a document save (102 with 0) or a page move (400) that did
// not happen because a file could not be written; the work done answers 1.
const int kAutomationWriteFailed = 0;

#pragma pack(push, 1)
struct AutomationRecord
{
    uint8_t flagA;      // show/hide (201, 503); vertical (502)
    uint8_t flagB;      // 502: 0 the compact layout, else the full one
    uint8_t unused[10]; //
    int32_t x;          // rectangle left; grid spacing (306); tool bar x (501)
    int32_t y;          // rectangle top; grid spacing (306); tool bar y (501)
    int32_t width;      //
    int32_t height;     //
    int32_t arg;        // kind, mode, page or value
    int32_t arg2;       // 605, 902
    int32_t arg3;       // 902 (not used)
    int32_t arg4;       // 902 (not used)
    uint32_t colour;    // COLORREF: pen colour (600), whiteboard colour (306)
    char text[512];     // a code page 932 path or keyword, NUL-terminated
};
#pragma pack(pop)

static_assert(sizeof(AutomationRecord) == 560, "the record is 560 bytes");
static_assert(offsetof(AutomationRecord, x) == 12, "x at 12");
static_assert(offsetof(AutomationRecord, y) == 16, "y at 16");
static_assert(offsetof(AutomationRecord, width) == 20, "width at 20");
static_assert(offsetof(AutomationRecord, height) == 24, "height at 24");
static_assert(offsetof(AutomationRecord, arg) == 28, "the main argument at 28");
static_assert(offsetof(AutomationRecord, arg2) == 32, "the second argument at 32");
static_assert(offsetof(AutomationRecord, colour) == 44, "the colour at 44");
static_assert(offsetof(AutomationRecord, text) == 48, "the text at 48");

// A request taken from a WM_COPYDATA block: its code, a copy of the record
// (the sender owns the block) and the text without its trailing white space.
struct AutomationRequest
{
    ULONG_PTR code = 0;
    AutomationRecord record = {};
    std::string text;
};

// Reads the block into request. False (the request is refused) when there is
// no block, when it is shorter than the record, or when the text has no NUL
// inside its 512 bytes.
bool ReadAutomationRequest(const COPYDATASTRUCT* data, AutomationRequest& request);

// A tool-bar file that code 500 may read: a plain file name or a path inside
// the data folder (dataFolder ends in a backslash), no climb out of it, no
// network path and no device, pipe or stream. The full path is put into
// path; false when refused. An empty name is the edition's own file (path
// stays empty).
bool AutomationToolbarPath(const std::string& name, const std::string& dataFolder, std::string& path);

// A keyword that starts a registered program ("app" and digits, in any case):
// outside programs may not run it.
bool IsProgramStartKeyword(const std::string& keyword);
