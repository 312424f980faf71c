// Resource ids of the recording area pickers and the blinking outline.
#pragma once

// Selection window: its class icon (named "VUDAVU") and class cursor.
#define IDC_SELECTION_CURSOR 174
// Mark inverted into the selection frame, 30 x 32 pixels.
#define IDB_SELECTION_MARK 5130

// Window-settings dialog and its finder pictures.
#define IDD_SELECT_WINDOW 148
#define IDI_FINDER_EMPTY 143
#define IDI_FINDER 145
#define IDC_FINDER_CURSOR 147
#define IDC_FINDER 1008
#define IDC_FOUND_TITLE 1017
#define IDC_FOUND_CLASS 1009
#define IDC_FOUND_STATUS 1018

// Fixed-area dialog.
#define IDD_FIXED_REGION 141
#define IDC_FIXED_MESSAGE 1015
#define IDC_FIXED_SELECT 3
#define IDC_FIXED_CORNER 1047
#define IDC_FIXED_LEFT 1016
#define IDC_FIXED_TOP 1017
#define IDC_FIXED_WIDTH 1013
#define IDC_FIXED_HEIGHT 1014
#define IDC_FIXED_DRAG 1048

// Its checks and corrections.
#define IDS_WIDTH_NOT_POSITIVE 61453
#define IDS_WIDTH_TOO_LARGE 61454
#define IDS_HEIGHT_NOT_POSITIVE 61455
#define IDS_HEIGHT_TOO_LARGE 61456
#define IDS_LEFT_NEGATIVE 62457
#define IDS_LEFT_TOO_LARGE 61458
#define IDS_TOP_NEGATIVE 61459
#define IDS_TOP_TOO_LARGE 61460
#define IDS_WIDTH_CORRECTED 61461
#define IDS_HEIGHT_CORRECTED 61462
