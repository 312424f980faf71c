// Resource ids of the spotlight and the curtain: their settings dialogs,
// context menus and button faces (res/CoverWindows.rc).
#pragma once

#define IDD_SPOTLIGHT_SETTING 793 // shape and transparency of the spotlight
#define IDR_SPOTLIGHT_MENU 794
#define IDD_CURTAIN_SETTING 798 // transparency of the curtain
#define IDR_CURTAIN_MENU 799

// Button faces, 32 x 32; the pressed face has the next id.
#define IDB_COVER_CLOSE 820
#define IDB_COVER_UNREGISTER 822
#define IDB_COVER_REGISTER 824
#define IDB_COVER_PREVIOUS 826
#define IDB_COVER_NEXT 828
#define IDB_COVER_SETTINGS 830
#define IDB_COVER_MAXIMIZE 832

// Controls of the settings dialogs.
#define IDC_COVER_ELLIPSE 3005
#define IDC_COVER_RECTANGLE 3006
#define IDC_COVER_LEVEL0 1441 // 0 %, then 10, 20 and 30 % in order
#define IDC_COVER_LEVEL1 1442
#define IDC_COVER_LEVEL2 1443
#define IDC_COVER_LEVEL3 1444

// Context menu items of the spotlight.
#define ID_SPOTLIGHT_SETTINGS 32773
#define ID_SPOTLIGHT_CLOSE 32775
#define ID_SPOTLIGHT_REGISTER 32787
#define ID_SPOTLIGHT_UNREGISTER 32788
#define ID_SPOTLIGHT_NEXT 32798
#define ID_SPOTLIGHT_PREVIOUS 32801

// Context menu items of the curtain.
#define ID_CURTAIN_SETTINGS 32778
#define ID_CURTAIN_CLOSE 32782
#define ID_CURTAIN_MAXIMIZE 32783
#define ID_CURTAIN_REGISTER 32790
#define ID_CURTAIN_UNREGISTER 32792
#define ID_CURTAIN_NEXT 32794
#define ID_CURTAIN_PREVIOUS 32796
