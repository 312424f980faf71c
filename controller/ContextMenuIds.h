// The command ids of the board's right-button menus. They come back to the
// main dialog as WM_COMMAND (outside programs may send them too).
#pragma once

enum ContextMenuId
{
    // The tool bar's pen buttons 1 to 3.
    MENU_ID_PEN_BUTTON_FIRST = 1000,
    MENU_ID_PEN_BUTTON_LAST = 1002,
    // The current pen's colour, one id per colour icon.
    MENU_ID_COLOUR_FIRST = 1010,
    MENU_ID_COLOUR_LAST = 1035,
    // The current pen's width, "サイズ 1" to "サイズ 8".
    MENU_ID_WIDTH_FIRST = 1038,
    MENU_ID_WIDTH_LAST = 1045,
    MENU_ID_ERASER = 1048,
    // The eraser's four stored sizes.
    MENU_ID_ERASER_SIZE_FIRST = 1049,
    MENU_ID_ERASER_SIZE_LAST = 1052,
    MENU_ID_TOOLBAR_HIDE = 2003,
    // The object menu.
    MENU_ID_OBJECT_FIRST = 3001,
    MENU_ID_TO_FRONT = 3001,
    MENU_ID_TO_BACK = 3002,
    MENU_ID_DELETE = 3003,
    MENU_ID_COPY = 3004,
    MENU_ID_DUPLICATE = 3005,
    MENU_ID_SHAPE_PROPERTIES = 3006,
    MENU_ID_TEXT_PROPERTIES = 3007,
    MENU_ID_LOCK = 3008,
    MENU_ID_UNLOCK = 3009,
    MENU_ID_UNLOCK_ALL = 3010,
    MENU_ID_INK_PROPERTIES = 3011,
    MENU_ID_GROUP = 3012,
    MENU_ID_UNGROUP = 3013,
    MENU_ID_EDIT_TEXT = 3014,
    MENU_ID_OBJECT_LAST = 3014
};
