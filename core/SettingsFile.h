// The data folder and the settings file, read and written through the
// platform's profile functions.
#pragma once

#include "VxFramework.h"

// 1 once start-up moved the data into the per-user folder; every data path
// follows it from then on.
extern int gbPerUserDataFolder;

// The data folder (ending in a backslash) followed by the name; answers 0.
int GetDataFolderFile(char* buffer, const char* name, int size, BOOL forcePerUser);
CString GetDataFolderPath(const char* name);
// Full path of the settings file of the running edition.
CString GetSettingsFilePath();

void WriteIniIntToFile(const char* section, const char* key, int value, const char* file);

int IniGetInt(const char* section, const char* key, int defValue);
int IniGetIntValue(const char* section, const char* key, int defValue);
// Answers a static buffer that the next call overwrites.
const char* IniGetString(const char* section, const char* key, const char* defValue);
// An empty or missing value is replaced by the default, in the file as well.
// The answer is valid until the next call.
const char* IniGetStringDefault(const char* section, const char* key, const char* defValue);
BOOL IniWriteString(const char* section, const char* key, const char* text);
BOOL IniWriteInt(const char* section, const char* key, int value);
