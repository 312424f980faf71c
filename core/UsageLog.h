// Per-day usage statistics: how often each function ran, how long each tool
// stayed current and how long the pen was down with it, and the program's
// own runs. The counters live in the function catalogue's rows; today's CSV
// file is read back at start and written at exit.
#pragma once

#include "VxFramework.h"

// [Vextrum] History; every operation below does nothing while it is 0.
void SetUsageLogEnabled(int enabled);
int IsUsageLogEnabled();

// The catalogue row's keyword that a function is counted under.
CString GetUsageGroupKey(const char* keyword);

void ResetUsageCounters();
// Keeps today's file path (creating its folder) and adds the file's figures
// to the counters; 1 when a file was read.
int LoadUsageLog();
// Full path of the file in use; empty before LoadUsageLog and after a save.
CString GetUsageLogPath();

void StartProgramTiming(const char* keyword);
int StopUsageTiming();
int StartUsageTiming(const char* keyword);
int AddUsageRecord(const char* keyword, BOOL addCount, int activeMs, BOOL addActive, int drawingMs, BOOL addDrawing);
void SetUsageToolDownTick(DWORD tick);
int AddToolDownTime();
void CountProgramRun(const char* keyword);
// 1 when the file was written; a file that cannot be written is reported.
int SaveUsageLog();
