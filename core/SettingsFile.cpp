#include "SettingsFile.h"

#include "FileHelpers.h"
#include "ProductFileSet.h"

#include <cstdio>

int gbPerUserDataFolder = 0;

int GetDataFolderFile(char* buffer, const char* name, int size, BOOL forcePerUser)
{
    if (gbPerUserDataFolder || forcePerUser)
        GetAppDataFile(buffer, name, size);
    else
        GetExeFolderFile(buffer, name, size);
    return 0;
}

CString GetDataFolderPath(const char* name)
{
    char buffer[MAX_PATH] = "";
    GetDataFolderFile(buffer, name, MAX_PATH, FALSE);
    return CString(buffer);
}

CString GetSettingsFilePath()
{
    // A fresh set every time: the name is never cached.
    ProductFileSet files;
    FillProductFileSet(files);
    return GetDataFolderPath(files.SettingsFile);
}

void WriteIniIntToFile(const char* section, const char* key, int value, const char* file)
{
    char text[12];
    snprintf(text, sizeof text, "%d", value);
    WritePrivateProfileStringA(section, key, text, file);
}

int IniGetInt(const char* section, const char* key, int defValue)
{
    return (int)GetPrivateProfileIntA(section, key, defValue, GetSettingsFilePath());
}

int IniGetIntValue(const char* section, const char* key, int defValue)
{
    return IniGetInt(section, key, defValue);
}

const char* IniGetString(const char* section, const char* key, const char* defValue)
{
    static char buffer[500];
    GetPrivateProfileStringA(section, key, defValue, buffer, sizeof buffer, GetSettingsFilePath());
    return buffer;
}

const char* IniGetStringDefault(const char* section, const char* key, const char* defValue)
{
    static CString answer;
    answer = IniGetString(section, key, "");
    if (answer.IsEmpty())
    {
        answer = defValue;
        IniWriteString(section, key, answer);
    }
    return answer;
}

BOOL IniWriteString(const char* section, const char* key, const char* text)
{
    return WritePrivateProfileStringA(section, key, text, GetSettingsFilePath());
}

BOOL IniWriteInt(const char* section, const char* key, int value)
{
    static char text[16];
    snprintf(text, sizeof text, "%d", value);
    return IniWriteString(section, key, text);
}
