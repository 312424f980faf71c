#include "AutoSaveSettings.h"

#include "SettingsFile.h"

AutoSaveSettings gAutoSaveSettings;

void LoadAutoSaveSettings()
{
    const char* section = "AutoSave";
    AutoSaveSettings s;
    s.folder = IniGetString(section, "Folder", "");
    s.baseName = IniGetString(section, "Name", "");
    s.extension = IniGetString(section, "Extension", "");
    s.boardTag = IniGetInt(section, "BoardTag", 0);
    s.timeStamp = IniGetInt(section, "TimeStamp", 0);
    s.enableMask = IniGetInt(section, "Enable", 0);
    s.contentOnly = IniGetInt(section, "Content", 0);
    s.minimizedWhiteboard = IniGetInt(section, "MinimizedWhiteboard", 0);
    s.minimizedDesktop = IniGetInt(section, "MinimizedDesktop", 0);
    gAutoSaveSettings = s;
}

CString MakeAutoSaveFileName(const AutoSaveSettings& settings, int boardMode, const char* stamp)
{
    CString name = settings.folder + "\\" + settings.baseName;
    if (settings.boardTag)
    {
        if (!settings.baseName.IsEmpty())
            name += "_";
        name += boardMode == 2 ? "HB" : "TR";
    }
    if (settings.timeStamp)
    {
        if (settings.boardTag || !settings.baseName.IsEmpty())
            name += "_";
        name += stamp;
    }
    name += "." + settings.extension;
    name.Replace("\\\\", "\\");
    return name;
}
