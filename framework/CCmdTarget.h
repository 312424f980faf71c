// Base of every class that receives messages or commands through a message map.
#pragma once

#include "CObject.h"

class CCmdTarget;

// Handler lookup for OnCmdMsg; the framework itself never asks for it.
struct AFX_CMDHANDLERINFO
{
    CCmdTarget* pTarget;
};

class CCmdTarget : public CObject
{
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() {}

    // Routes a command (WM_COMMAND id and notification code) through the
    // message map; TRUE when a handler took it.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

protected:
    // The message map: BEGIN_MESSAGE_MAP ... END_MESSAGE_MAP implement it as
    // a chain of tests that ends in the base class's map. TRUE when an entry
    // handled the message, with its result in *pResult.
    virtual BOOL DispatchMessageMap(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
};
