// What a test's dialog driver saw of a dialog before it answered it: the
// buttons checked and shown among the ids it looked at.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <vector>

struct SeenButtons
{
    bool found = false;
    HWND dialog = NULL;
    std::string title;
    std::map<int, bool> checked;
    std::map<int, bool> visible;

    // The one checked control among ids; 0 for none, -1 for several.
    int CheckedOf(const std::vector<int>& ids) const
    {
        int one = 0;
        for (int id : ids)
            if (checked.at(id))
                one = one == 0 ? id : -1;
        return one;
    }
};

inline void LookAtButtons(HWND dialog, const std::vector<int>& ids, SeenButtons& seen)
{
    for (int id : ids)
    {
        HWND control = ::GetDlgItem(dialog, id);
        seen.checked[id] = control != NULL && ::SendMessageA(control, BM_GETCHECK, 0, 0) == BST_CHECKED;
        seen.visible[id] = control != NULL && (::GetWindowLongPtrA(control, GWL_STYLE) & WS_VISIBLE) != 0;
    }
}
