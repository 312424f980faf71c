// Ids of the settings sheet's pages and of the pen property dialog, shared by
// their templates and their code. Pages reuse control numbers of one another:
// each page's names say which page they belong to.
#pragma once

// The sheet's own button beside OK that puts the factory settings back.
#define IDC_SHEET_DEFAULTS 1101

// The page templates.
#define IDD_PAGE_TOOLBAR 738
#define IDD_PAGE_CURSOL 739
#define IDD_PAGE_COMMON 740
#define IDD_PAGE_MENU 741
#define IDD_PAGE_TRANSBOARD 742
#define IDD_PAGE_WHITEBOARD 743
#define IDD_PAGE_CAPTURE 744
#define IDD_PAGE_HOTKEY 745
#define IDD_PAGE_GLASS 746
#define IDD_PAGE_POWERPOINT 771

// "一般": start-up board, smoothing, input device, exit, operation log.
#define IDC_COMMON_START_WHITEBOARD 1173
#define IDC_COMMON_START_TRANSBOARD 1174
#define IDC_COMMON_START_MOVIE 1179
#define IDC_COMMON_SMOOTH_GROUP 1455
#define IDC_COMMON_SMOOTH_WHILE 1177
#define IDC_COMMON_SMOOTH_AFTER 1178
#define IDC_COMMON_DEVICE_GROUP 1459
#define IDC_COMMON_DEVICE_MOUSE 1440
#define IDC_COMMON_DEVICE_TABLET 1441
#define IDC_COMMON_DEVICE_TOUCH 1442
#define IDC_COMMON_EXIT_CONFIRM 1176
#define IDC_COMMON_EXIT_FORCE 1175
#define IDC_COMMON_LOG_GROUP 1456
#define IDC_COMMON_LOG_SAVE 1457

// "カーソル": the pen cursor.
#define IDC_CURSOL_SHOW 1051
#define IDC_CURSOL_HIDE 1052
#define IDC_CURSOL_COLOUR 1173
#define IDC_CURSOL_MONOCHROME 1174
#define IDC_CURSOL_WHEN_GROUP 1451
#define IDC_CURSOL_WHEN_PEN_UP 1179
#define IDC_CURSOL_WHEN_ALWAYS 1180
#define IDC_CURSOL_TIP_GROUP 1452
#define IDC_CURSOL_TIP_LOWER_LEFT 1175
#define IDC_CURSOL_TIP_UPPER_LEFT 1176
#define IDC_CURSOL_SHAPE_IMAGE 1177
#define IDC_CURSOL_SHAPE_DOT 1178

// "メニュー": the right-click and button menus.
#define IDC_MENU_PEN_SHOW 1438
#define IDC_MENU_PEN_HIDE 1439
#define IDC_MENU_SELECT_SHOW 1440
#define IDC_MENU_SELECT_HIDE 1441
#define IDC_MENU_BUTTON_SHOW 1442
#define IDC_MENU_BUTTON_HIDE 1443
#define IDC_MENU_DESIGN_PEN_MENU 1232

// "ホットキー": the function-key assignments.
#define IDC_HOTKEY_USE 1291
#define IDC_HOTKEY_LIST 1014
#define IDC_HOTKEY_OFF_TEXT 1445

// "パワーポイント": the slide-show tool bar.
#define IDC_SLIDE_TOOLBAR 1453
#define IDC_SLIDE_WB_GROUP 1274
#define IDC_SLIDE_WB_USED 1221

// The pen property dialog "プロパティ".
#define IDD_PROPERTY_DLG 416
#define IDC_PROPERTY_COLOUR 1297
#define IDC_PROPERTY_WIDTH 1298
#define IDC_PROPERTY_WIDTH_SPIN 1299
#define IDC_PROPERTY_FLUORESCENT 1300

// "ツールバー": the tool bar's corner, direction, icons, tips and type.
#define IDC_TOOLBAR_UPPER_LEFT 1000
#define IDC_TOOLBAR_UPPER_RIGHT 1001
#define IDC_TOOLBAR_LOWER_LEFT 1002
#define IDC_TOOLBAR_LOWER_RIGHT 1003
#define IDC_TOOLBAR_HORIZONTAL 1166
#define IDC_TOOLBAR_VERTICAL 1164
#define IDC_TOOLBAR_ICON_NORMAL 1162
#define IDC_TOOLBAR_ICON_SMALL 1442
#define IDC_TOOLBAR_TIPS_SHOW 1440
#define IDC_TOOLBAR_TIPS_HIDE 1441
#define IDC_TOOLBAR_TYPE_GROUP 1450
#define IDC_TOOLBAR_TYPE_STANDARD 1437
#define IDC_TOOLBAR_TYPE_BEGINNER 1436
#define IDC_TOOLBAR_TYPE_VER3 1435
#define IDC_TOOLBAR_DESIGN_GROUP 1305
#define IDC_TOOLBAR_DESIGN 1183

// "虫めがね" uses the magnifier dialog's ids (res/MagnifierResources.h).

// "ホワイトボード": background, grid lines, graph paper and the frame.
#define IDC_WB_BACKGROUND 1038
#define IDC_WB_GRID_HORI 1039
#define IDC_WB_GRID_HORI_SPACE 1042
#define IDC_WB_GRID_HORI_SPIN 1044
#define IDC_WB_GRID_HORI_LABEL 1159
#define IDC_WB_GRID_VERT 1040
#define IDC_WB_GRID_VERT_SPACE 1041
#define IDC_WB_GRID_VERT_SPIN 1043
#define IDC_WB_GRID_VERT_LABEL 1158
#define IDC_WB_GRAPH_PAPER 1383
#define IDC_WB_GRAPH_ATTACH 1443
#define IDC_WB_FRAME_GROUP 1375
#define IDC_WB_FRAME_USED 1223
#define IDC_WB_FRAME_COLOUR 1271
#define IDC_WB_FRAME_WIDTH 1272
#define IDC_WB_FRAME_SPIN 1273
#define IDC_WB_FRAME_FLUORESCENT 1275

// "透明シート": clearing on mouse mode and the frame.
#define IDC_TS_CLEAR_MOUSE_MODE 1446
#define IDC_TS_FRAME_GROUP 1262
#define IDC_TS_FRAME_USED 1222
#define IDC_TS_FRAME_COLOUR 1267
#define IDC_TS_FRAME_COLOUR_LABEL 1302
#define IDC_TS_FRAME_WIDTH 1268
#define IDC_TS_FRAME_SPIN 1270
#define IDC_TS_FRAME_WIDTH_LABEL 1303
#define IDC_TS_FRAME_FLUORESCENT 1269

// "キャプチャ": the full-screen capture's frame and the cut's folder.
#define IDC_CAP_FRAME_GROUP 1304
#define IDC_CAP_FRAME_USED 1216
#define IDC_CAP_FRAME_COLOUR 1217
#define IDC_CAP_FRAME_COLOUR_LABEL 1307
#define IDC_CAP_FRAME_WIDTH 1218
#define IDC_CAP_FRAME_SPIN 1219
#define IDC_CAP_FRAME_WIDTH_LABEL 1308
#define IDC_CAP_FRAME_FLUORESCENT 1220
#define IDC_CAP_FOLDER_GROUP 1143
#define IDC_CAP_FOLDER 1142
#define IDC_CAP_CHOOSE_FOLDER 1144
