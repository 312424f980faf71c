// The per-user settings file of the test prefix, with per-user data folders
// switched on for the test; the file as it was (or its absence) and the switch
// come back when the keeper goes. The key-assignment file beside it is kept
// the same way, and is there (empty) meanwhile, as a first run leaves it; so
// is the tool-bar file, which holds one item meanwhile.
#pragma once

#include "FileHelpers.h"
#include "HeldValues.h"
#include "ProductFileSet.h"
#include "SettingsFile.h"
#include "TempFolder.h"

#include <string>

class KeptSettingsFile
{
public:
    KeptSettingsFile()
    {
        heldFlag_.Hold(gbPerUserDataFolder, 1);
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
        // A tool-bar file of one item, so that the main dialog starts: its
        // start board and tools then do not depend on the buttons of the
        // edition's own file, nor on one an earlier run left in the prefix.
        toolbarPath_ = GetDataFolderPath(files.ToolbarFile);
        toolbarExisted_ = TempFolder::IsFile(toolbarPath_);
        toolbarSaved_ = TempFolder::ReadFile(toolbarPath_);
        TempFolder::WriteFile(toolbarPath_, "TransBoard for Toolbar\r\nInformation\r\n");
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
        if (toolbarExisted_)
            TempFolder::WriteFile(toolbarPath_, toolbarSaved_);
        else
            DeleteFileA(toolbarPath_);
    }
    KeptSettingsFile(const KeptSettingsFile&) = delete;
    KeptSettingsFile& operator=(const KeptSettingsFile&) = delete;

    const CString& Path() const { return path_; }

private:
    HeldValues heldFlag_;
    CString path_;
    bool existed_ = false;
    std::string saved_;
    CString keyPath_;
    bool keyExisted_ = false;
    std::string keySaved_;
    CString toolbarPath_;
    bool toolbarExisted_ = false;
    std::string toolbarSaved_;
};
