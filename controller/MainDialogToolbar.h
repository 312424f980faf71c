// The main dialog's tool bar object, for the controller that owns both (and
// its tests). The board, the dialogs and the tool bar's companions reach the
// tool bar through its role.
#pragma once

#include "TbDlg.h"
#include "VextrumDlg.h"

inline CTbDlg* Toolbar()
{
    return gpMainDlg != NULL ? gpMainDlg->m_pTbDlg : NULL;
}
