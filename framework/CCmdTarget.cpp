#include "CCmdTarget.h"

#include "CCmdUI.h"
#include "MessageMap.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO*)
{
    LRESULT result = 0;
    if (nCode == CN_UPDATE_COMMAND_UI)
        return DispatchMessageMap(WM_COMMAND_UPDATE_UI, nID, (LPARAM)pExtra, &result);
    return DispatchMessageMap(WM_COMMAND, MAKEWPARAM(nID, nCode), 0, &result);
}

BOOL CCmdTarget::DispatchMessageMap(UINT, WPARAM, LPARAM, LRESULT*)
{
    return FALSE;
}
