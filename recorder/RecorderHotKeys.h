// The recorder's three global hot keys on its view window.
#pragma once

#include "RecorderOptions.h"

// Hot-key ids of the view.
enum RecorderHotKeyId
{
    kHotKeyRecord = 0, // record, or pause and resume
    kHotKeyStop = 1,
    kHotKeyCancel = 2 // stop and discard what was recorded
};

// Registers the keys set in keys on the window, after unregistering its
// three. A key that cannot be registered (another program holds it) is
// cleared in keys, so that it is saved as no key, and a note without owner
// names it. Answers how many keys were cleared.
int RegisterRecorderHotKeys(HWND window, HotKeySettings& keys);
