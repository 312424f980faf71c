// The per-user settings file of the test prefix, with per-user data folders
// switched on for the test; the file as it was (or its absence) and the switch
// come back when the keeper goes.
#pragma once

#include "FileHelpers.h"
#include "SettingsFile.h"
#include "TempFolder.h"

#include <string>

class KeptSettingsFile
{
public:
    KeptSettingsFile() : savedFlag_(gbPerUserDataFolder)
    {
        gbPerUserDataFolder = 1;
        char folder[MAX_PATH];
        GetDataFolderFile(folder, "", MAX_PATH, TRUE);
        CreateDirectoryA(CString(folder) + "..\\", NULL);
        CreateDirectoryA(folder, NULL);
        path_ = GetSettingsFilePath();
        existed_ = TempFolder::IsFile(path_);
        saved_ = TempFolder::ReadFile(path_);
    }
    ~KeptSettingsFile()
    {
        if (existed_)
            TempFolder::WriteFile(path_, saved_);
        else
            DeleteFileA(path_);
        gbPerUserDataFolder = savedFlag_;
    }
    KeptSettingsFile(const KeptSettingsFile&) = delete;
    KeptSettingsFile& operator=(const KeptSettingsFile&) = delete;

    const CString& Path() const { return path_; }

private:
    int savedFlag_;
    CString path_;
    bool existed_ = false;
    std::string saved_;
};
