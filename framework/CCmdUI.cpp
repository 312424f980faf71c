#include "CCmdUI.h"

void CCmdUI::Enable(BOOL bOn)
{
    if (m_hMenu != NULL)
        ::EnableMenuItem(m_hMenu, m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : MF_GRAYED));
    m_bEnableChanged = TRUE;
}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget)
{
    m_bEnableChanged = FALSE;
    if (pTarget == NULL || m_nID == 0)
        return FALSE;
    return pTarget->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, NULL);
}
