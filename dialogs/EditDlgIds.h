// Ids of the page edit dialog, shared by its template and its code.
#pragma once

#define IDD_EDIT_DLG 213

#define IDC_EDIT_COPY 1116
#define IDC_EDIT_DELETE 1117
#define IDC_EDIT_APPEND 1118
#define IDC_EDIT_JUMP 1119 // kept hidden
#define IDC_EDIT_INSERT 1120
#define IDC_EDIT_UNDO 1064
// Display size, one radio group: large, middle, small.
#define IDC_EDIT_SIZE_LARGE 1123
#define IDC_EDIT_SIZE_MIDDLE 1124
#define IDC_EDIT_SIZE_SMALL 1126
// The document's pages and the parking strip, each with caption and scroll bar.
#define IDC_EDIT_DATA_SCROLL 1112
#define IDC_EDIT_DATA_STRIP 1113
#define IDC_EDIT_DATA_CAPTION 1121
#define IDC_EDIT_CLIP_STRIP 1114
#define IDC_EDIT_CLIP_SCROLL 1115
#define IDC_EDIT_CLIP_CAPTION 1125
