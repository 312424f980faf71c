#include "DisplaySelection.h"

#include "GlobalState.h"
#include "Roles.h"
#include "SettingsFile.h"

#include <cstdio>
#include <cstdlib>

DisplaySettings gDisplaySettings = {1, 1, 0, 0, 0, 0};

MonitorEntry gMonitorTable[MONITOR_TABLE_SIZE];
int gnMonitorCount = 0;
int gbMonitorTableReady = 0;

int gnVirtualScreenLeft = 0, gnVirtualScreenTop = 0, gnVirtualScreenRight = 0, gnVirtualScreenBottom = 0;

int gnBoardLeft = 0, gnBoardTop = 0, gnBoardWidth = 0, gnBoardHeight = 0;

static const char kSection[] = "Display";

void LoadDisplaySettings()
{
    // The stored choice is honoured, so a board put on a second monitor
    // starts there again; the start-up check falls back when it is gone.
    gDisplaySettings.Selection = IniGetIntValue(kSection, "Selection", 1);
    gDisplaySettings.Number = IniGetIntValue(kSection, "Number", 1);
    gDisplaySettings.Left = IniGetIntValue(kSection, "Left", 0);
    gDisplaySettings.Top = IniGetIntValue(kSection, "Top", 0);
    gDisplaySettings.Right = IniGetIntValue(kSection, "Right", GetSystemMetrics(SM_CXSCREEN));
    gDisplaySettings.Bottom = IniGetIntValue(kSection, "Bottom", GetSystemMetrics(SM_CYSCREEN));
}

void SaveDisplaySettings()
{
    IniWriteInt(kSection, "Selection", gDisplaySettings.Selection);
    IniWriteInt(kSection, "Number", gDisplaySettings.Number);
    IniWriteInt(kSection, "Left", gDisplaySettings.Left);
    IniWriteInt(kSection, "Top", gDisplaySettings.Top);
    IniWriteInt(kSection, "Right", gDisplaySettings.Right);
    IniWriteInt(kSection, "Bottom", gDisplaySettings.Bottom);
}

void SelectVirtualScreenDisplay()
{
    gDisplaySettings.Selection = 0;
    gDisplaySettings.Number = 1;
    SaveDisplaySettings();
}

void SelectDisplayMonitor(int number)
{
    gDisplaySettings.Selection = 1;
    gDisplaySettings.Number = number;
    SaveDisplaySettings();
}

void SelectCustomDisplayRect(int left, int top, int right, int bottom)
{
    gDisplaySettings.Selection = 2;
    gDisplaySettings.Number = 1;
    gDisplaySettings.Left = left;
    gDisplaySettings.Top = top;
    gDisplaySettings.Right = right;
    gDisplaySettings.Bottom = bottom;
    SaveDisplaySettings();
}

RECT& GetVirtualScreenRect(RECT& rect)
{
    rect.left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    rect.top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    rect.right = rect.left + GetSystemMetrics(SM_CXVIRTUALSCREEN);
    rect.bottom = rect.top + GetSystemMetrics(SM_CYVIRTUALSCREEN);
    gnVirtualScreenLeft = rect.left;
    gnVirtualScreenTop = rect.top;
    gnVirtualScreenRight = rect.right;
    gnVirtualScreenBottom = rect.bottom;
    return rect;
}

BOOL RecordMonitor(HMONITOR hMonitor, const RECT& rect)
{
    if (gnMonitorCount < MONITOR_TABLE_SIZE)
    {
        MonitorEntry& e = gMonitorTable[gnMonitorCount];
        e.hMonitor = hMonitor;
        e.left = rect.left;
        e.top = rect.top;
        e.right = rect.right;
        e.bottom = rect.bottom;
        ++gnMonitorCount;
    }
    return gnMonitorCount < MONITOR_TABLE_SIZE;
}

static BOOL CALLBACK MonitorEnumProc(HMONITOR hMonitor, HDC, LPRECT rect, LPARAM)
{
    return RecordMonitor(hMonitor, *rect);
}

void EnumerateMonitors()
{
    gnMonitorCount = 0;
    gMonitorTable[0] = MonitorEntry();
    EnumDisplayMonitors(NULL, NULL, MonitorEnumProc, 0);
    gbMonitorTableReady = 1;
}

bool GetSelectedDisplayArea(int& x, int& y, int& width, int& height)
{
    const DisplaySettings& d = gDisplaySettings;
    switch (d.Selection)
    {
    case 0: {
        RECT rc;
        GetVirtualScreenRect(rc);
        x = rc.left;
        y = rc.top;
        width = rc.right - rc.left;
        height = rc.bottom - rc.top;
        return true;
    }
    case 1: {
        if (d.Number < 1 || d.Number > gnMonitorCount)
            return false;
        const MonitorEntry& e = gMonitorTable[d.Number - 1];
        x = e.left;
        y = e.top;
        width = abs(e.right - e.left);
        height = abs(e.bottom - e.top);
        return true;
    }
    case 2:
        x = d.Left;
        y = d.Top;
        width = abs(d.Right - d.Left);
        height = abs(d.Bottom - d.Top);
        return true;
    default:
        return false;
    }
}

int CheckMonitorTableReady(const char* context)
{
    if (gbMonitorTableReady)
        return 1;
    char text[300];
    snprintf(text, sizeof text, "Not Initialize Display Infomation(%s)", context);
    PromptMessage(text, MB_OK);
    return 0;
}

HMONITOR FindMonitorOrPrimary(POINT pt)
{
    return MonitorFromPoint(pt, MONITOR_DEFAULTTOPRIMARY);
}

static const MonitorEntry* FindEntry(HMONITOR hMonitor)
{
    for (int i = 0; i < gnMonitorCount; ++i)
    {
        if (gMonitorTable[i].hMonitor == hMonitor)
            return &gMonitorTable[i];
    }
    return NULL;
}

CRect GetMonitorAreaInTbPos(int x, int y, BOOL useDrawingArea, MonitorFinder finder)
{
    CRect area(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    if (CheckMonitorTableReady("Error::GetMonitorAreaInTbPos"))
    {
        POINT pt = {x, y};
        const MonitorEntry* e = FindEntry(finder(pt));
        if (e != NULL)
            area.SetRect(e->left, e->top, e->right, e->bottom);
    }
    if (useDrawingArea && gDisplaySettings.Selection == 2)
        area.SetRect(0, 0, gnBoardWidth, gnBoardHeight);
    return area;
}

CRect GetDisplaySizeInSheet(const RECT& rect, MonitorFinder finder)
{
    if (!CheckMonitorTableReady("Error::GetDisplaySizeInSheet"))
        return CRect(0, 0, 0, 0);
    CRect inner(rect);
    inner.DeflateRect(1, 1);
    const POINT corners[4] = {
        {inner.left, inner.top}, {inner.right, inner.bottom}, {inner.right, inner.top}, {inner.left, inner.bottom}};
    HMONITOR found[4];
    for (int i = 0; i < 4; ++i)
        found[i] = finder(corners[i]);

    CRect result(rect);
    for (int i = 0; i < gnMonitorCount; ++i)
    {
        const MonitorEntry& e = gMonitorTable[i];
        for (HMONITOR h : found)
        {
            if (e.hMonitor == h)
            {
                CRect monitor(e.left, e.top, e.right, e.bottom);
                result |= monitor;
                break;
            }
        }
    }
    return result;
}
