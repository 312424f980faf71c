// Resource ids of the five pen settings dialogs.
#pragma once

#define IDD_PEN_SET2_DLG 466
#define IDD_PEN_SET3_DLG 477
#define IDD_PEN_SET_DO_DLG 478
#define IDD_PEN_SET_QE_DLG 488
#define IDD_PEN_SET_FG_DLG 491

// Pen (and face colour, and figure pen) buttons in the rows' order: white,
// red, orange, yellow, green, blue, purple, brown, black; then the markers
// pink, orange, yellow, yellow-green, light blue, purple.
#define IDC_PEN_ROW0 2708
#define IDC_PEN_ROW1 2707
#define IDC_PEN_ROW2 2706
#define IDC_PEN_ROW3 2717
#define IDC_PEN_ROW4 2703
#define IDC_PEN_ROW5 2701
#define IDC_PEN_ROW6 2705
#define IDC_PEN_ROW7 2704
#define IDC_PEN_ROW8 2702
#define IDC_PEN_FREE 1251
#define IDC_MARKER_ROW10 2716
#define IDC_MARKER_ROW11 2715
#define IDC_MARKER_ROW12 2714
#define IDC_MARKER_ROW13 2711
#define IDC_MARKER_ROW14 2713
#define IDC_MARKER_ROW15 2712
// The pen and marker buttons lie between these ids (the free pen apart).
#define IDC_PEN_BUTTON_FIRST 2701
#define IDC_PEN_BUTTON_LAST 2717
// Hidden and disabled: closes the pen group.
#define IDC_PEN_GROUP_END 2725

// Back colours, rows 0 to 8 of the two-colour table.
#define IDC_PEN_BACK_FIRST 1202
#define IDC_PEN_BACK_LAST 1210

// Widths 1 to 20 in the width table's order.
#define IDC_PEN_WIDTH_FIRST 1145
#define IDC_PEN_WIDTH_LAST 1152

// Eraser presets 20, 40, 60 and 100 pixels square, as in the eraser dialog.
#define IDC_PEN_ERASER_20 1028
#define IDC_PEN_ERASER_40 1025
#define IDC_PEN_ERASER_60 1026
#define IDC_PEN_ERASER_100 1027

#define IDC_PEN_GROUP 1139
#define IDC_MARKER_GROUP 1140
#define IDC_PEN_FREE_GROUP 1309
#define IDC_PEN_FREE_LABEL 1310
#define IDC_PEN_COLOR_BUTTON 1252
#define IDC_PEN_SLOT_COMBO 1198
#define IDC_PEN_ERASER_GROUP 1213
#define IDC_PEN_SAMPLE_FRAME 1212

// The focus timer of the common dialogs.
#define TIMER_PEN_DIALOG_FOCUS 100
