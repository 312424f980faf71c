// Resource ids of the main program.
#pragma once

#define IDR_MAINFRAME 128      // the program's icon
#define IDD_VEXTRUM_DIALOG 102 // the hidden main dialog
#define IDB_SPLASH 103         // the splash picture shown while the PDF viewer starts
#define IDD_MSG_DLG 287        // question with two buttons
#define IDD_OKMSG_DLG 374      // notice with one OK button
#define IDC_MSG_TEXT 1096      // the text of both message dialogs
