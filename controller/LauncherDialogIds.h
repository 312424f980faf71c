// Resource ids of the two dialogs that name a program to start
// (core/res/LauncherDialogs.rc).
#pragma once

// The PDF reader's program file.
#define IDD_APP_DRAG_FOLDER 536
#define IDC_APP_DRAG_GROUP 1209
#define IDC_APP_DRAG_PATH 1352
#define IDC_APP_DRAG_BROWSE 1144

// A program for a launcher button of the tool bar.
#define IDD_APP_SELECT_ONE 537
#define IDC_APP_SELECT_NAME 1359
#define IDC_APP_SELECT_PATH 1360
#define IDC_APP_SELECT_BROWSE 1361
