// What the periodic save of the board as pictures saves and where: the
// folder, the name's parts and the conditions. They start empty (nothing is
// saved) and are read from the settings section [AutoSave] when the saving
// starts, so that it can be switched on in the settings file:
//   Folder, Name, Extension (without the point), BoardTag, TimeStamp,
//   Enable (bit 0 whiteboard pages, bit 1 the desktop in the other boards),
//   Content (1: only a whiteboard page with objects), MinimizedWhiteboard,
//   MinimizedDesktop (save also while the main dialog is minimised).
#pragma once

#include "VxFramework.h"

struct AutoSaveSettings
{
    CString folder;
    CString baseName;
    CString extension;
    int boardTag = 0;
    int timeStamp = 0;
    int enableMask = 0;
    int contentOnly = 0;
    int minimizedWhiteboard = 0;
    int minimizedDesktop = 0;
};

extern AutoSaveSettings gAutoSaveSettings;

// gAutoSaveSettings from [AutoSave]; what is missing stays empty or 0.
void LoadAutoSaveSettings();

// The picture's path: folder\base[_HB|_TR][_stamp].ext, every doubled
// backslash made single. boardMode 2 is the whiteboard ("HB"), any other
// "TR"; stamp is the local time as yymmddhhmmss.
CString MakeAutoSaveFileName(const AutoSaveSettings& settings, int boardMode, const char* stamp);
