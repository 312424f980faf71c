// Resource ids of the main dialog's own dialogs (MainDialogs.rc).
#pragma once

#define IDD_ABOUT_DLG 100
#define IDC_ABOUT_TITLE 1048  // the edition's product title
#define IDC_ABOUT_LINK 1049   // the maker's home page, a link label
#define IDC_ABOUT_NOTICE 1050 // the notice in red
#define IDC_ABOUT_VERSION 1104
#define IDC_ABOUT_LINK_CURSOR 325 // the hand over the link
