// The text of an accelerator ("Ctrl+Shift+F5", "Alt+A") as menus show it
// beside an item.
#pragma once

#include "VxFramework.h"

class CBCGKeyHelper
{
public:
    // The record stays the caller's; NULL formats to an empty text.
    explicit CBCGKeyHelper(LPACCEL lpAccel = NULL) : m_lpAccel(lpAccel) {}

    // Empties out, then the modifiers Ctrl, Shift and Alt in that order and
    // the key: a virtual key by the system's name for it, any other key as
    // its character (Esc adds nothing).
    void FormatKeyText(CString& out) const;

private:
    LPACCEL m_lpAccel;
};
