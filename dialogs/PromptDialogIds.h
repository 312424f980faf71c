// Resource ids of the progress, choice, file, folder and capture dialogs
// (PromptDialogs.rc), shared by the templates, their code and the tests.
#pragma once

#define IDD_INFO_DLG 373
#define IDD_SEL_DLG 286
#define IDD_SEL2_DLG 289
#define IDD_SELQE_DLG 489
#define IDD_FILE_DLG 163
#define IDD_FILESAVE_DLG 411
#define IDD_FILESAVEQE_DLG 490
#define IDD_SELFOLDER_DLG 732
#define IDD_CAPTURE_SETTING_DLG 358
#define IDD_SHEET_SLICER_DLG 540
#define IDD_ROTATION_DLG 319
#define IDD_LOADIMG_WB_DLG 847

// The progress window: its text and bar (the text id is the message
// dialogs' one).
#define IDC_INFO_TEXT 1096
#define IDC_INFO_PROGRESS 1152

// The three-button choices and their message.
#define IDC_CHOICE_FIRST 1094
#define IDC_CHOICE_SECOND 1095
#define IDC_CHOICE_THIRD 1103
#define IDC_CHOICE_MESSAGE 1153
#define IDC_SELQE_SIGN 1341

// The file hub's buttons, in the order of their results 1 to 10.
#define IDC_FILE_OPEN_DOC 1013
#define IDC_FILE_OPEN_PICTURE 1014
#define IDC_FILE_SAVE_DOC 1015
#define IDC_FILE_SAVE_PICTURE 1016
#define IDC_FILE_SAVE_CUT 1017
#define IDC_FILE_PICTURE_LIST 1018
#define IDC_FILE_BACKGROUND_LIST 1019
#define IDC_FILE_SAVE_ALL_PICTURES 1020
#define IDC_FILE_PICTURE_PER_PAGE 1022
#define IDC_FILE_SAVE_PDF 1023

// The picture save dialogs and the folder choice.
#define IDC_SAVE_NAME 1292
#define IDC_SAVE_FOLDER 1293
#define IDC_SAVE_TYPE 1253
#define IDC_SAVE_BROWSE 1353
#define IDC_SELFOLDER_MESSAGE 1434
#define IDC_SELFOLDER_FOLDER 1142
#define IDC_SELFOLDER_BROWSE 1144

// The capture settings.
#define IDC_CAPTURE_AREA 1189
#define IDC_CAPTURE_WINDOW 1190
#define IDC_CAPTURE_SCREEN 1191
#define IDC_CAPTURE_CLIENT 1197
#define IDC_CAPTURE_BY_KEY 1192
#define IDC_CAPTURE_BY_TIME 1193
#define IDC_CAPTURE_HOTKEY 1194
#define IDC_CAPTURE_SECONDS 1195
#define IDC_CAPTURE_SPIN 1196
#define IDC_CAPTURE_START 1229

// The drawing-area choice.
#define IDC_SLICER_DISPLAY1 1376
#define IDC_SLICER_AREA 1377
#define IDC_SLICER_DISPLAY2 1378

// The turn and flip choice, in the order of its values 0 to 5.
#define IDC_ROTATE_RIGHT90 1173
#define IDC_ROTATE_180 1175
#define IDC_ROTATE_FLIP_V 1171
#define IDC_ROTATE_LEFT90 1174
#define IDC_ROTATE_FLIP_H 1172
#define IDC_ROTATE_ANGLE_CHOICE 1177
#define IDC_ROTATE_ANGLE 1178
#define IDC_ROTATE_RANGE_LABEL 43004
#define IDC_ROTATE_SIDE_LABEL 43005

// The pictures pasted one per page: the list and its buttons.
#define IDC_LOADIMG_LIST 43000
#define IDC_LOADIMG_ADD 43001
#define IDC_LOADIMG_HINT 43003
