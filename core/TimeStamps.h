// Local time stamps for file names, and spans between two of them.
#pragma once

#include "VxFramework.h"

CString MakeTimeStampYMDHM();     // yymmdd-hhmm
CString MakeTimeStampYMDHMS();    // yymmddhhmmss
CString MakeTimeStampYMD_HMS();   // yymmdd-hhmmss
CString MakeTimeStampYYYYMDHMS(); // yyyymmddhhmmss

// end minus start as "hh:mm:ss", each read from the last six characters
// (hhmmss); an end earlier than the start lies on the next day.
CString ElapsedTimeText(const CString& start, const CString& end);
