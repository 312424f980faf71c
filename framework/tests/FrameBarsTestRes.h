#pragma once

#define IDR_BARS_FRAME 300
#define IDR_NO_STRIP 301
#define ID_BAR_A 40001
#define ID_BAR_B 40002
#define ID_BAR_C 40003
