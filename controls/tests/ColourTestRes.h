#pragma once

#define IDD_COLOUR_TEST 100
#define IDC_COLOUR 1101
#define IDC_COLOUR_NOFILL 1102
