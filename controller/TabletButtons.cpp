#include "TabletButtons.h"

#include "FunctionCatalog.h"
#include "HotKeys.h"
#include "Roles.h"

#include <cstdio>
#include <cstring>

namespace {

const char kNone[] = "なし";

} // namespace

TabletButtonRow TabletButtonTable[TABLET_BUTTON_COUNT] = {
    {"ボタン1", "なし"}, {"ボタン2", "なし"}, {"ボタン3", "なし"}, {"ボタン4", "なし"}, {"ボタン5", "なし"},
};

void ResetTabletButtons()
{
    for (int i = 0; i < TABLET_BUTTON_COUNT; ++i)
    {
        snprintf(TabletButtonTable[i].name, TABLET_BUTTON_NAME_SIZE, "ボタン%d", i + 1);
        snprintf(TabletButtonTable[i].keyword, TABLET_BUTTON_KEYWORD_SIZE, "%s", kNone);
    }
}

bool AssignTabletButton(const char* name, const char* function)
{
    if (name == nullptr || function == nullptr || strlen(function) >= TABLET_BUTTON_KEYWORD_SIZE)
        return false;
    bool found = false;
    for (TabletButtonRow& row : TabletButtonTable)
    {
        if (strcmp(row.name, name) == 0)
        {
            strcpy(row.keyword, function[0] != '\0' ? function : kNone);
            found = true;
        }
    }
    return found;
}

void RunTabletButtonFunction(const char* name)
{
    if (name == nullptr)
        return;
    for (const TabletButtonRow& row : TabletButtonTable)
    {
        if (strcmp(row.name, name) != 0 || strcmp(row.keyword, kNone) == 0)
            continue;
        // The key file names functions as the hot keys do, by display name;
        // a keyword of the catalogue is taken as it stands.
        int keep = 0;
        CString keyword = HotKeyFunctionKeyword(CString(row.keyword), keep);
        if (keyword.IsEmpty() && FindFunctionIndex(row.keyword) >= 0)
            keyword = row.keyword;
        if (!keyword.IsEmpty())
            Roles::Controller().ExecuteFunctionByName(keyword);
    }
}
