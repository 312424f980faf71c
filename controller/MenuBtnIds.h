// The selection menu button's dialog and controls.
#pragma once

#define IDD_MENU_BTN 685
#define IDC_MENU_BTN_TEXT 1415
#define IDC_MENU_BTN_LOCK 1417
