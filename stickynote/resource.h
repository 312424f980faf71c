// Resource ids of the sticky-note program.
#pragma once

#define IDI_MEMO_APP 128
#define IDI_MEMO_TRAY 134

#define IDR_TRAY_MENU 131

#define IDD_MEMO_SETTING 136
#define IDR_MEMO_MENU 139

// Memo window menu.
#define ID_MEMO_HIDE 32771
#define ID_MEMO_DELETE 32772
#define ID_MEMO_SETTING 32779
#define ID_MEMO_EDIT 32780

// Tray menu (32771 is the exit there; the memo window's hide has the same id).
#define ID_TRAY_EXIT 32771
#define ID_TRAY_SHOW_ALL 32773
#define ID_TRAY_HIDE_ALL 32774
#define ID_TRAY_MONO 32777
#define ID_TRAY_COLOR 32778

// Memo settings dialog.
#define IDC_MEMO_TRANCE 1000
#define IDC_MEMO_SLIDER 1001
#define IDC_MEMO_SPIN 1002
#define IDC_MEMO_BACKCOLOR 1003
#define IDC_MEMO_TOPMOST 1004
#define IDC_MEMO_TRANCE_LABEL 1005
#define IDC_MEMO_PERCENT 1006
#define IDC_MEMO_COLOUR 1009
#define IDC_MEMO_MONO 1010
#define IDC_MEMO_TITLE 1011
