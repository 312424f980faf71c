#include "CCmdTarget.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void*, AFX_CMDHANDLERINFO*)
{
    LRESULT result = 0;
    return DispatchMessageMap(WM_COMMAND, MAKEWPARAM(nID, nCode), 0, &result);
}

BOOL CCmdTarget::DispatchMessageMap(UINT, WPARAM, LPARAM, LRESULT*)
{
    return FALSE;
}
