// Resource ids of the main program.
#pragma once

#define IDR_MAINFRAME 128      // the program's icon
#define IDD_VEXTRUM_DIALOG 102 // the hidden main dialog
#define IDB_SPLASH 103         // the splash picture shown while the PDF viewer starts
#define IDD_MSG_DLG 287        // question with two buttons
#define IDD_OKMSG_DLG 374      // notice with one OK button
#define IDC_MSG_TEXT 1096      // the text of both message dialogs

// The icons and cursors of the tool windows keep the numeric ids their users
// name; res/Pictures.rc binds them (written by the picture generator, res/gen).
#define IDC_TOOL_DRAG 131 // cursor (and icon): dragging a page thumbnail
#define IDC_TOOL_HAND 132 // cursor (and icon): over a page thumbnail
#define IDC_LIST_DRAG 426 // cursor of the drag-and-drop list boxes
