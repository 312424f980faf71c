#include "CBCGKeyHelper.h"

void CBCGKeyHelper::FormatKeyText(CString& out) const
{
    out.Empty();
    if (m_lpAccel == NULL)
        return;
    const BYTE flags = m_lpAccel->fVirt;
    if (flags & FCONTROL)
        out += "Ctrl+";
    if (flags & FSHIFT)
        out += "Shift+";
    if (flags & FALT)
        out += "Alt+";
    if (flags & FVIRTKEY)
    {
        char name[64] = "";
        UINT scanCode = ::MapVirtualKeyA(m_lpAccel->key, 0);
        if (::GetKeyNameTextA((LONG)(scanCode << 16), name, (int)sizeof(name)) > 0)
            out += name;
    }
    else if (m_lpAccel->key != VK_ESCAPE)
    {
        out += (char)m_lpAccel->key;
    }
}
