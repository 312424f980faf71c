// The recorder's settings and its program log: one each for the whole run,
// made before the program's start-up code.
#pragma once

#include "CRecorderLog.h"
#include "RecorderOptions.h"

extern RecorderOptions gRecorderOptions;
extern CRecorderLog gRecorderLog;
