// Resource ids of the two clear confirmations (ClearConfirmDialogs.rc).
#pragma once

#define IDD_CONFIRM6_DLG 459
#define IDD_CONFIRM_RADIO_DLG 454

// The choices, top to bottom: five in the clear choice, the first four in
// the clear settings.
#define IDC_CONFIRM_CHOICE1 1094
#define IDC_CONFIRM_CHOICE2 1095
#define IDC_CONFIRM_CHOICE3 1103
#define IDC_CONFIRM_CHOICE4 1162
#define IDC_CONFIRM_CHOICE5 1163
#define IDC_CONFIRM_CANCEL 1018
#define IDC_CONFIRM_MESSAGE 1153
