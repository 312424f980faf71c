// Command update: each item that carries a command (a tool-bar button, a menu
// item) is offered to the command targets' ON_UPDATE_COMMAND_UI handlers,
// which enable or disable it. Frames run it for their control bars when the
// application goes idle and for a menu when it opens.
#pragma once

#include "CCmdTarget.h"
#include "MessageMap.h"

class CWnd;

// The notification code under which OnCmdMsg looks for update handlers;
// pExtra is the CCmdUI.
#define CN_UPDATE_COMMAND_UI ((int)-1)
// Sent to the main window when the application goes idle; wParam TRUE.
#define WM_IDLEUPDATECMDUI 0x0363
// What an update reaches a message map as, by a direct call only (never
// posted or sent): wParam the command id, lParam the CCmdUI.
#define WM_COMMAND_UPDATE_UI (WM_REFLECT_BASE - 1)

#define ON_UPDATE_COMMAND_UI(id, memberFxn)                                                                            \
    VX_MAP_ENTRY(message == WM_COMMAND_UPDATE_UI && wParam == (WPARAM)(id), memberFxn((CCmdUI*)lParam))

class CCmdUI
{
public:
    CCmdUI() = default;
    virtual ~CCmdUI() = default;

    // The menu item (by position in m_hMenu) is enabled or greyed.
    virtual void Enable(BOOL bOn = TRUE);

    // Offers the item to the target's update handlers; TRUE when one took it.
    // An item without a handler keeps its state.
    BOOL DoUpdate(CCmdTarget* pTarget);

    UINT m_nID = 0;
    UINT m_nIndex = 0;
    HMENU m_hMenu = NULL;
    // The control the item lives in (a tool bar), or NULL for a menu item.
    CWnd* m_pOther = NULL;
    BOOL m_bEnableChanged = FALSE;
};
