// Resource ids of the recorder.
#pragma once

// String resources: captions and the messages of the settings check.
#define IDS_CAPTION_CONFIRM 62446
#define IDS_COMPRESSOR_UNAVAILABLE 62463
#define IDS_AUDIO_DEVICE_UNAVAILABLE 62464
#define IDS_CAPTION_ERROR 62465
#define IDS_AUDIO_CODEC_UNAVAILABLE 62466
#define IDS_SAVE_FOLDER_UNAVAILABLE 62467

// The main window: the frame's icon, tool bar and strip (1), the window and
// tray icon (2), the tray menu.
#define IDR_MAINFRAME 1
#define IDI_RECORDING 2
#define IDR_TRAY_MENU 186

// Commands of the tool bar and the tray menu.
#define ID_RECORD 32773
#define ID_STOP 32774
#define ID_PAUSE 32796
#define ID_OPTIONS 32910
#define ID_APP_EXIT 57665

// Messages of start-up and recording.
#define IDS_OLE_INIT_FAILED 100
#define IDS_WINDOW_NOT_FOUND 62458
#define IDS_WINDOW_LOST 62460
#define IDS_WINDOW_SIZE_UNKNOWN 62461
#define IDS_WINDOW_MINIMIZED 62462

// The hot keys' names and the note about one that could not be registered.
#define IDS_HOTKEY_RECORD 101
#define IDS_HOTKEY_STOP 102
#define IDS_HOTKEY_CANCEL 139
#define IDS_HOTKEY_TAKEN 103
