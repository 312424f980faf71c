// The names of the running edition's title, version and data files. Users
// fill one on the stack whenever they need a name; none is spelled elsewhere.
#pragma once

#include "VxFramework.h"

struct ProductFileSet
{
    CString Reserved0;
    CString MiniToolbarCaption;
    CString ProductTitle;
    CString ProductVersion;
    CString Reserved4;
    CString Reserved5;
    CString ToolbarFile;
    CString ToolbarDefaultFile;
    CString GlassToolbarFile;
    CString GlassToolbarDefaultFile;
    CString SettingsFile;
    CString SettingsDefaultFile;
    CString Reserved12;
    CString ToolbarListFile;
    CString GlassToolbarListFile;
    CString ContextMenuFile;
    CString ContextMenuDefaultFile;
    CString MenuButtonFile;
    CString MenuButtonDefaultFile;
    CString KeyAssignFile;
    CString KeyAssignDefaultFile;
    CString BeginnerToolbarFile;
    CString BeginnerToolbarDefaultFile;
    CString AdvanceToolbarFile;
    CString AdvanceToolbarDefaultFile;
    CString Level3ToolbarFile;
    CString Level3ToolbarDefaultFile;
    CString BeginnerListFile;
    CString AdvanceListFile;
    CString Level3ListFile;
    CString CopyListFile;
    CString ThumbFile;
    CString ThumbBackFile;
    CString ExtraSettingsFile;
    CString StampListFile;

    enum
    {
        FieldCount = 35
    };
    // Field by its place in the record, 0 to 34.
    const CString& Field(int index) const;
};

// The edition flag set of this build.
int GetEditionFlags();
void FillProductFileSet(ProductFileSet& files);
