#include "RecorderGlobals.h"

// In this order: the settings object initialises COM and finds the devices
// before the log reads its level. Linked only into programs that use them.
RecorderOptions gRecorderOptions;
CRecorderLog gRecorderLog;
