// Resource ids of the options dialog and the key-shortcut dialog.
#pragma once

// Options dialog.
#define IDD_SETTING 134
#define IDC_MODE_VIDEO 1013
#define IDC_MODE_SERIES 1014
#define IDC_MODE_PICTURE 1015
#define IDC_AREA 1292
#define IDC_AREA_SETTINGS 1016
#define IDC_FRAMES 1061
#define IDC_VIDEO_SIZE 1293
#define IDC_QUALITY 1062
#define IDC_MINUTES 1063
#define IDC_COMPRESSOR 1006
#define IDC_COMPRESSOR_SETTINGS 1007
#define IDC_AUDIO_DEVICE 1012
#define IDC_AUDIO_CODEC 1017
#define IDC_AUDIO_QUALITY 1291
#define IDC_VOLUME 1060
#define IDC_INTERVAL 1064
#define IDC_PIC_BMP 1313
#define IDC_PIC_TIFF 1317
#define IDC_EMT 1294
#define IDC_EMT_LABEL 1295
#define IDC_CURSOR_OFF 1000
#define IDC_CURSOR_ON 1001
#define IDC_PRIORITY_NORMAL 1002
#define IDC_PRIORITY_HIGHEST 1005
#define IDC_MINIMIZE 1053
#define IDC_LAUNCH 1055
#define IDC_FLASHING 1056
#define IDC_FOLDER 1010
#define IDC_BROWSE 1011
#define IDC_SHORTCUTS 1058

// Key-shortcut dialog: per row (record/pause, stop, cancel) a key list and
// the Ctrl, Alt and Shift checks.
#define IDD_KEY_SHORTCUTS 138
#define IDC_KEY_LIST0 1100
#define IDC_KEY_CTRL0 1150
#define IDC_KEY_ALT0 1155
#define IDC_KEY_SHIFT0 1160

// Messages.
#define IDS_NO_SOUND_INPUT 107
#define IDS_HOTKEY_DUPLICATE 140
#define IDS_VOLUME_NOT_STARTED 61449
#define IDS_FOLDER_MISSING 62459
