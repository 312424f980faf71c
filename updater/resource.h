// Resource and control ids of the updater.
#pragma once

#define IDR_MAINFRAME 128
#define IDD_UPDATE_DIALOG 102

#define IDC_INSTALL_FOLDER 1000
#define IDC_BROWSE 1001
#define IDC_DESCRIPTION 1002
