// Ids of the measuring dialog, shared by its template and its code.
#pragma once

#define IDD_MEAS_DLG 718

// The five modes, push-like radios in this order.
#define IDC_MEAS_MODE_BASE 1421
#define IDC_MEAS_MODE_LINE 1422
#define IDC_MEAS_MODE_FREE 1423
#define IDC_MEAS_MODE_AREA 1424
#define IDC_MEAS_MODE_ANGLE 1425
#define IDC_MEAS_BASE_EDIT 1426
#define IDC_MEAS_WHITE_BACK 1427
#define IDC_MEAS_UNIT 1253
#define IDC_MEAS_LINE_WIDTH 1254
#define IDC_MEAS_HATCH 1255
#define IDC_MEAS_COLOR 1004
#define IDC_MEAS_COLOR_LABEL 1403
#define IDC_MEAS_FONT 1098
