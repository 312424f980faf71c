// Ids of the ink-property dialog, shared by its template and its code.
#pragma once

#define IDD_INK_PROP_DLG 695

// The twelve colours in the order of the colour table, and the own colour.
#define IDC_INK_COLOUR_RED 1088
#define IDC_INK_COLOUR_BLUE 1090
#define IDC_INK_COLOUR_GREEN 1097
#define IDC_INK_COLOUR_PURPLE 1099
#define IDC_INK_COLOUR_LIGHT_BLUE 1112
#define IDC_INK_COLOUR_YELLOW 1113
#define IDC_INK_COLOUR_WHITE 1114
#define IDC_INK_COLOUR_BLACK 1115
#define IDC_INK_COLOUR_YELLOW_GREEN 1116
#define IDC_INK_COLOUR_ORANGE 1117
#define IDC_INK_COLOUR_BROWN 1118
#define IDC_INK_COLOUR_PINK 1119
#define IDC_INK_COLOUR_OWN 1397
#define IDC_INK_WIDTH_LIST 1396
#define IDC_INK_MARKER 1081
#define IDC_INK_SELECT_CHANGE 1419
