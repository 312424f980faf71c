// Resource ids of the text stamp dialog and the text dialogs (the picture
// dialogs' ids are in ThumbDialogIds.h).
#pragma once

#define IDD_STAMP_DLG 450         // text stamp
#define IDD_TEXT_DLG 458          // text input
#define IDD_TEXT_PROP_DLG 684     // text properties

// Shared by the stamp and text dialogs.
#define IDC_STAMP_TEXT 1256     // edit: the stamp text (the text dialog's text too)
#define IDC_STAMP_MARKER 1081   // check box: fluorescent (hidden)
#define IDC_STAMP_CLEAR 1060    // "ｸﾘｱ"
#define IDC_STAMP_BACK 1064     // history back (icon 269)
#define IDC_STAMP_FORWARD 1065  // history forward (icon 271)
#define IDC_STAMP_PREVIEW 1089  // static: the preview
#define IDC_STAMP_FACE 1091     // font faces
#define IDC_STAMP_SIZE 1092     // font sizes
#define IDC_STAMP_BOLD 1093     // "太字"
#define IDC_STAMP_ITALIC 1094   // "斜体"
#define IDC_STAMP_UNDERLINE 1095 // "下線"
#define IDC_STAMP_STRIKE 1096   // "打消"
#define IDC_STAMP_OSK 1343      // "スクリーンキーボード" (hidden)
#define IDC_TEXT_HANDWRITING 1412 // the pen input panel on the text

// The stamp dialog.
#define IDC_STAMP_GUIDE 1083        // static: the instruction
#define IDC_STAMP_MAJORS 1056       // list "大分類"
#define IDC_STAMP_MINORS 1057       // list "小分類"
#define IDC_STAMP_ITEMS 1058        // list "リスト"
#define IDC_STAMP_EDIT_MODE 1082    // "リスト編集" / "編集を終了する"
#define IDC_STAMP_FONT_DIALOG 1098  // "Font" (hidden)
#define IDC_STAMP_PREVIEW_LABEL 1153
#define IDC_STAMP_FONT_GROUP 1163
#define IDC_STAMP_FACE_LABEL 1148
#define IDC_STAMP_SIZE_LABEL 1149
#define IDC_STAMP_COLOR_LABEL 1150
#define IDC_STAMP_STYLE_LABEL 1147
#define IDC_STAMP_MAJOR_EDIT 1084
#define IDC_STAMP_MINOR_EDIT 1085
#define IDC_STAMP_ITEM_EDIT 1086
#define IDC_STAMP_MAJOR_LABEL 1155
#define IDC_STAMP_MINOR_LABEL 1156
#define IDC_STAMP_ITEM_LABEL 1157
#define IDC_STAMP_MAJOR_ADD 1059
#define IDC_STAMP_MAJOR_CHANGE 1066
#define IDC_STAMP_MAJOR_DELETE 1061
#define IDC_STAMP_MAJOR_UP 1062
#define IDC_STAMP_MAJOR_DOWN 1063
#define IDC_STAMP_MINOR_ADD 1067
#define IDC_STAMP_MINOR_CHANGE 1071
#define IDC_STAMP_MINOR_DELETE 1068
#define IDC_STAMP_MINOR_UP 1069
#define IDC_STAMP_MINOR_DOWN 1070
#define IDC_STAMP_ITEM_ADD 1072
#define IDC_STAMP_ITEM_CHANGE 1076
#define IDC_STAMP_ITEM_DELETE 1073
#define IDC_STAMP_ITEM_UP 1074
#define IDC_STAMP_ITEM_DOWN 1075
#define IDC_STAMP_REVERT 1087     // "編集前の状態に戻す"
#define IDC_STAMP_END_EDIT 1101   // "編集を終了する"
// Colour radios of the stamp dialog in index order.
#define IDC_STAMP_RED 1078
#define IDC_STAMP_BLUE 1090
#define IDC_STAMP_GREEN 1097
#define IDC_STAMP_MAGENTA 1099
#define IDC_STAMP_CYAN 1077
#define IDC_STAMP_YELLOW 1079
#define IDC_STAMP_WHITE 1080
#define IDC_STAMP_BLACK 1088

// The text dialog: text colour radios 1103..1110 and own colour 1111;
// background radios 1082..1087, 1098, 1100 and own colour 1101.
#define IDC_TEXT_COLOR_FIRST 1103
#define IDC_TEXT_OWN_COLOR 1111
#define IDC_TEXT_BACK_OWN_COLOR 1101
#define IDC_TEXT_TRANSPARENT 1141 // "透明"
#define IDC_TEXT_FRAME 1102       // frame widths
#define IDC_TEXT_FRAME_LABEL 1160

// The text property dialog: colour radios 1088, 1090, 1097, 1099,
// 1112..1119 and own colour 1397.
#define IDC_TPROP_OWN_COLOR 1397
#define IDC_TPROP_BACK_COLOR 1006  // colour button "色"
#define IDC_TPROP_BACK_LABEL 1403  // "背景色"
#define IDC_TPROP_BACK_SHAPE 1402  // "なし", "四角", "楕円"
#define IDC_TPROP_FRAME 1413       // "枠線"
#define IDC_TPROP_LEADER_WIDTH 1005 // hidden
#define IDC_TPROP_LEADER_COLOR 1007 // hidden
#define IDC_TPROP_LEADER_LABEL 1404 // hidden
