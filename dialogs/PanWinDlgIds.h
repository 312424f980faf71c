// Ids of the pan window, shared by its template and its code.
#pragma once

#define IDD_PAN_WIN_DLG 649

#define IDC_PAN_ZOOM_OUT 1430
#define IDC_PAN_ZOOM_IN 1431
#define IDC_PAN_ZOOM_TEXT 1432
#define IDC_PAN_PICTURE 1367
