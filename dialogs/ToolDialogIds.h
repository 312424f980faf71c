// Resource ids of the eraser dialog and the two figure dialogs.
#pragma once

#define IDD_ERASER_DLG 256
#define IDD_FIGURE_SET_DLG 449
#define IDD_FIGURE_DLG 460

// Eraser: the preset buttons in radio order (the last one stands for a size
// that is no preset and stays hidden), the size group and the area eraser.
#define IDC_ERASER_SIZE_20 1028
#define IDC_ERASER_SIZE_40 1025
#define IDC_ERASER_SIZE_60 1026
#define IDC_ERASER_SIZE_100 1027
#define IDC_ERASER_SIZE_OTHER 1029
#define IDC_ERASER_SIZE_GROUP 1149
#define IDC_ERASER_AREA 1458

// Figure kinds, first to last in radio order.
#define IDC_FIGURE_KIND_FIRST 2718
#define IDC_FIGURE_KIND_LAST 2726

// Colours in radio order: red, blue, green, magenta, cyan, yellow, white,
// black, and a never-visible button that closes the group.
#define IDC_FIGURE_RED 1052
#define IDC_FIGURE_BLUE 1053
#define IDC_FIGURE_GREEN 1054
#define IDC_FIGURE_MAGENTA 1055
#define IDC_FIGURE_CYAN 1076
#define IDC_FIGURE_YELLOW 1077
#define IDC_FIGURE_WHITE 1078
#define IDC_FIGURE_BLACK 1088
#define IDC_FIGURE_COLOR_NONE 1060

// Widths 1 to 20 in radio order.
#define IDC_FIGURE_WIDTH_FIRST 1061
#define IDC_FIGURE_WIDTH_LAST 1068

#define IDC_FIGURE_FLUORESCENT 1069
#define IDC_FIGURE_NOTE 1153
