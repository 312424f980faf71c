// The per-user settings file of the test prefix, with per-user data folders
// switched on for the test; the file as it was (or its absence) and the switch
// come back when the keeper goes. The key-assignment file beside it is kept
// the same way, and is there (empty) meanwhile, as a first run leaves it.
#pragma once

#include "FileHelpers.h"
#include "ProductFileSet.h"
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
        ProductFileSet files;
        FillProductFileSet(files);
        keyPath_ = GetDataFolderPath(files.KeyAssignFile);
        keyExisted_ = TempFolder::IsFile(keyPath_);
        keySaved_ = TempFolder::ReadFile(keyPath_);
        if (!keyExisted_)
            TempFolder::WriteFile(keyPath_, std::string());
    }
    ~KeptSettingsFile()
    {
        if (existed_)
            TempFolder::WriteFile(path_, saved_);
        else
            DeleteFileA(path_);
        if (keyExisted_)
            TempFolder::WriteFile(keyPath_, keySaved_);
        else
            DeleteFileA(keyPath_);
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
    CString keyPath_;
    bool keyExisted_ = false;
    std::string keySaved_;
};
