// Ids of the print dialog and the print preview, shared by their templates
// and their code.
#pragma once

#define IDD_PRN_PRO_DLG 462
#define IDD_PRN_PREVIEW 387

// The print dialog: the platform's printer controls keep their ids.
#define IDC_PRN_PRINTER 1139
#define IDC_PRN_PROPERTIES 1025
#define IDC_PRN_TYPE 1098
#define IDC_PRN_STATUS 1099
#define IDC_PRN_COMMENT 1100
#define IDC_PRN_WHERE 1101
#define IDC_PRN_COLLATE 1041
#define IDC_PRN_COPIES_EDIT 1154
#define IDC_PRN_FROM_PAGE 1152
#define IDC_PRN_TO_PAGE 1153
#define IDC_PRN_COPIES 1155
#define IDC_PRN_RANGE_ALL 1150
#define IDC_PRN_RANGE_PAGES 1151
#define IDC_PRN_RANGE_CURRENT 1156
#define IDC_PRN_FROM_LABEL 43500
#define IDC_PRN_TO_LABEL 43501
// The layout radios in tab order (codes 0 to 7).
#define IDC_PRN_LAYOUT_L1 2141
#define IDC_PRN_LAYOUT_L2 2142
#define IDC_PRN_LAYOUT_L4 2144
#define IDC_PRN_LAYOUT_L8 2143
#define IDC_PRN_LAYOUT_P1 2145
#define IDC_PRN_LAYOUT_P2 2146
#define IDC_PRN_LAYOUT_P4 2147
#define IDC_PRN_LAYOUT_P8 2148
#define IDC_PRN_DATE 1228
#define IDC_PRN_FRAME 1229
#define IDC_PRN_PAGE_NUMBER 1230
#define IDC_PRN_BACKGROUND 1255
#define IDC_PRN_PREVIEW 1089

// The preview: the sheet areas (landscape, portrait), the page text and
// the paging buttons.
#define IDC_PREVIEW_LANDSCAPE 1153
#define IDC_PREVIEW_PORTRAIT 1227
#define IDC_PREVIEW_PAGE_TEXT 1225
#define IDC_PREVIEW_BACK 1223
#define IDC_PREVIEW_NEXT 1054
