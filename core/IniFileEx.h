// The settings file read once into memory, so that the many keys read while
// the windows are built cost no file access. Lookups answer what the
// platform's profile functions answer for the same file.
#pragma once

#include "VxFramework.h"

#include <string>
#include <unordered_map>
#include <vector>

class CIniFileEx
{
public:
    // One section: values and their names, index for index.
    class key
    {
    public:
        CStringArray values;
        CStringArray names;
        // Names folded for comparison, and whether a line gave a value
        // (a line without "=" names a key that has none).
        std::vector<std::wstring> folded;
        std::vector<bool> hasValue;
        // Folded name to index, so that a large section reads in linear time.
        std::unordered_map<std::wstring, int> index;
    };

    CIniFileEx() {}
    virtual ~CIniFileEx() {}

    // Adds the file's sections and values to what is loaded; false when the
    // file cannot be opened.
    bool ReadFile(CString path);

    CString GetValue(CString section, CString keyName, CString defValue);
    int GetValueI(CString section, CString keyName, int defValue);
    bool SetValue(CString section, CString keyName, CString value, bool create);

    int FindKey(CString section);
    int FindValue(int sectionIndex, CString keyName);

    CString path;
    CArray<key> sections;
    CStringArray names;
    CString error;

private:
    int AddSection(const std::wstring& name, const std::wstring& folded);
    int FindFolded(const std::wstring& folded) const;

    std::unordered_map<std::wstring, int> m_sectionIndex;
};

// Case-folded, blank-trimmed form of a section or value name.
std::wstring FoldIniName(const char* name);
// A value text read as the profile functions read a number: blanks, one
// sign, an optional 0x, 0o or 0b prefix, digits; the answer wraps at 32 bits.
int ParseProfileInt(const char* text);

extern CIniFileEx gcIniFile;
