// Resource ids of the shape picker and the shape property dialog.
#pragma once

// The shape picker. Its 48 kind radios take the ids of the shape catalogue
// (3000 to 3046 and 1083).
#define IDD_SHAPE_DLG 103
#define IDC_SHAPE_LINE_TYPE 1001    // line-style combo box: line patterns
#define IDC_SHAPE_WIDTH 1002        // line-style combo box: widths
#define IDC_SHAPE_PATTERN 1003      // line-style combo box: fill patterns
#define IDC_SHAPE_LINE_COLOR 1004   // colour button "色"
#define IDC_SHAPE_HATCH_COLOR 1005  // colour button "模様色"
#define IDC_SHAPE_FILL_COLOR 1006   // colour button "色" of the fill
#define IDC_SHAPE_TRANS_SLIDER 1007 // slider "透過性"
#define IDC_SHAPE_TRANS_EDIT 1008   // its number
#define IDC_SHAPE_START_CAP 1009    // line-style combo box: start caps
#define IDC_SHAPE_TRANS_SPIN 1010   // spin of the number
#define IDC_SHAPE_END_CAP 1031      // line-style combo box: end caps
#define IDC_SHAPE_PREVIEW 1033      // the preview pane

// The shape property dialog.
#define IDD_SHAPE_PROP_DLG 676
#define IDC_SPROP_LINE_TYPE 1001     // line-style combo box: line patterns
#define IDC_SPROP_PATTERN 1003       // line-style combo box: fill patterns
#define IDC_SPROP_TRANS 1004         // combo box: transparency in steps of 10
#define IDC_SPROP_HATCH_COLOR 1005   // colour button "模様色"
#define IDC_SPROP_FILL_COLOR 1006    // colour button "色"
#define IDC_SPROP_FILL 1160          // check box "単色塗りつぶし"
#define IDC_SPROP_LINE_ONLY 1161     // check box "線のみ"
#define IDC_SPROP_WIDTH 1396         // list box: "なし", "1" to "20"
#define IDC_SPROP_CUSTOM 1397        // colour radio "独自の色"
#define IDC_SPROP_KIND_CHANGE 1398   // hidden check box "図形種別の変更"
#define IDC_SPROP_LABEL_LINE 1402    // "線模様"
#define IDC_SPROP_LABEL_FILL 1403    // "塗り色"
#define IDC_SPROP_LABEL_PATTERN 1404 // "模様"
#define IDC_SPROP_LABEL_HATCH 1405   // "模様色"
// The twelve colour radios: 1088, 1090, 1097, 1099, 1112 to 1119.
