// Resource ids of the magnifiers: the glass window and its settings dialog
// (res/MagnifierDialogs.rc).
#pragma once

#define IDD_GLASS 442
#define IDD_GLASS_SETTING 129

// Zoom choices 200, 300, 400, 500 and 800 %, in order.
#define IDC_GLASS_ZOOM200 1000
#define IDC_GLASS_ZOOM300 1001
#define IDC_GLASS_ZOOM400 1002
#define IDC_GLASS_ZOOM500 1003
#define IDC_GLASS_ZOOM800 1004
#define IDC_GLASS_WIDTH 1007
#define IDC_GLASS_HEIGHT 1016
// Step buttons of the width and the height.
#define IDC_GLASS_WIDTH_LESS10 1005
#define IDC_GLASS_WIDTH_MORE10 1006
#define IDC_GLASS_WIDTH_LESS100 1017
#define IDC_GLASS_WIDTH_MORE100 1018
#define IDC_GLASS_HEIGHT_LESS10 1014
#define IDC_GLASS_HEIGHT_MORE10 1015
#define IDC_GLASS_HEIGHT_LESS100 1019
#define IDC_GLASS_HEIGHT_MORE100 1020
// Hidden and disabled; it acts as OK.
#define IDC_GLASS_DEFAULTS 1009
#define IDC_GLASS_ROUND 1201
#define IDC_GLASS_SQUARE 1202
#define IDC_GLASS_CENTRE 1271
#define IDC_GLASS_ABOVE 1272
#define IDC_GLASS_LEFT 1273
