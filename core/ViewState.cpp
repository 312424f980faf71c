#include "ViewState.h"

int gnZoomPercent = 100;
int gnScrollX = 0;
int gnScrollY = 0;
int gnDrawOffsetX = 0;
int gnDrawOffsetY = 0;
int gnBaseScrollX = 0;
int gnBaseScrollY = 0;
int gbZoomActive = 0;
int gnDrawPhase = 0;
double gdPageLoadScale = 1.0;
