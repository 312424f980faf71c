#include "RecorderHotKeys.h"

#include "RecorderHelpers.h"
#include "resource.h"

int RegisterRecorderHotKeys(HWND window, HotKeySettings& keys)
{
    for (int id = 0; id < 3; ++id)
        ::UnregisterHotKey(window, id);
    bool failed[3] = {false, false, false};
    for (int id = 0; id < 3; ++id)
    {
        if (keys.key[id] == kNoHotKey)
            continue;
        UINT modifiers =
            (keys.ctrl[id] ? MOD_CONTROL : 0) | (keys.shift[id] ? MOD_SHIFT : 0) | (keys.alt[id] ? MOD_ALT : 0);
        failed[id] = !::RegisterHotKey(window, id, modifiers, (UINT)keys.key[id]);
    }
    static const UINT kNames[3] = {IDS_HOTKEY_RECORD, IDS_HOTKEY_STOP, IDS_HOTKEY_CANCEL};
    int cleared = 0;
    for (int id = 0; id < 3; ++id)
    {
        if (!failed[id])
            continue;
        keys.key[id] = kNoHotKey;
        keys.ctrl[id] = keys.alt[id] = keys.shift[id] = 0;
        ++cleared;
        CString text;
        text.Format(ResourceString(IDS_HOTKEY_TAKEN), (LPCSTR)ResourceString(kNames[id]));
        ::MessageBoxA(NULL, text, "Note", MB_OK | MB_ICONWARNING);
    }
    return cleared;
}
