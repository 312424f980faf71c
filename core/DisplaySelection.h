// The screen area the board covers: the whole virtual screen, one monitor or
// a custom rectangle, kept in [Display] of the settings file, with the table
// of monitors found at start-up and the geometry questions asked of it.
#pragma once

#include "VxFramework.h"

// [Display] values in force.
struct DisplaySettings
{
    int Selection; // 0 virtual screen, 1 one monitor, 2 custom rectangle
    int Number;    // 1-based entry of the monitor table (Selection 1)
    int Left;      // the custom rectangle (Selection 2)
    int Top;
    int Right;
    int Bottom;
};
extern DisplaySettings gDisplaySettings;

enum
{
    MONITOR_TABLE_SIZE = 16
};

struct MonitorEntry
{
    HMONITOR hMonitor;
    int left;
    int top;
    int right;
    int bottom;
};

// Filled by EnumerateMonitors. The ready flag, once set, stays set.
extern MonitorEntry gMonitorTable[MONITOR_TABLE_SIZE];
extern int gnMonitorCount;
extern int gbMonitorTableReady;

// The virtual screen as last asked for.
extern int gnVirtualScreenLeft, gnVirtualScreenTop, gnVirtualScreenRight, gnVirtualScreenBottom;

// The drawing area: where the board window lies on the screen.
extern int gnBoardLeft, gnBoardTop, gnBoardWidth, gnBoardHeight;

void LoadDisplaySettings();
void SaveDisplaySettings();
void SelectVirtualScreenDisplay();
void SelectDisplayMonitor(int number);
void SelectCustomDisplayRect(int left, int top, int right, int bottom);

RECT& GetVirtualScreenRect(RECT& rect);

void EnumerateMonitors();
// Records one monitor while the table has room; FALSE once it is full, which
// ends the enumeration.
BOOL RecordMonitor(HMONITOR hMonitor, const RECT& rect);

// The area the selection asks for; false when there is none (an unknown
// selection, or a monitor number that no longer exists).
bool GetSelectedDisplayArea(int& x, int& y, int& width, int& height);
// 1 once the monitors were enumerated; else says so, naming the asker, and 0.
int CheckMonitorTableReady(const char* context);

// The monitor that a point lies on ("finder" answers the monitor of a point;
// the system's lookup, falling back to the primary monitor, by default).
typedef HMONITOR (*MonitorFinder)(POINT pt);
HMONITOR FindMonitorOrPrimary(POINT pt);

CRect GetMonitorAreaInTbPos(int x, int y, BOOL useDrawingArea, MonitorFinder finder = FindMonitorOrPrimary);
// The rectangle grown by every monitor that one of its corners lies on.
CRect GetDisplaySizeInSheet(const RECT& rect, MonitorFinder finder = FindMonitorOrPrimary);
