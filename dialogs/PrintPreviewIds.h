// Resource ids of the captured-picture choice (PrintPreview.rc).
#pragma once

#define IDD_PRINT_PREVIEW_DLG 169
#define IDI_PRINT_PREVIEW_ICON 150

// The six choices, in the order of their labels; their results are 1, 2, 3,
// 4, 5 and 6.
#define IDC_PREVIEW_CHOICE1 1094
#define IDC_PREVIEW_CHOICE2 1095
#define IDC_PREVIEW_CHOICE3 1103
#define IDC_PREVIEW_CHOICE4 1162
#define IDC_PREVIEW_CHOICE5 1163
#define IDC_PREVIEW_CHOICE6 1164
#define IDC_PREVIEW_MESSAGE 1153
#define IDC_PREVIEW_PICTURE 1015
#define IDC_PREVIEW_CLEAR_SHEET 1446
