// Resource ids of the tool-bar designer (463) and the pen-menu designer (482)
// (core/res/ToolbarDialog.rc). The two share their control ids.
#pragma once

#define IDD_DESIGN_TOOLBAR 463
#define IDD_DESIGN_PEN_MENU 482

#define IDC_DESIGN_AVAILABLE 1000
#define IDC_DESIGN_KIND 1001
#define IDC_DESIGN_ADD_DOUBLE 1004
#define IDC_DESIGN_ADD 1005
#define IDC_DESIGN_DELETE 1006
#define IDC_DESIGN_HELP 1007
#define IDC_DESIGN_SEPARATOR 1010
#define IDC_DESIGN_SPACE 1011
#define IDC_DESIGN_BAR 1012
#define IDC_DESIGN_PREVIEW 1013
#define IDC_DESIGN_DEFAULT 1015
#define IDC_DESIGN_UP 1034
#define IDC_DESIGN_DOWN 1035
#define IDC_DESIGN_ONE_LINE 1458
#define IDC_DESIGN_APPLY 3
