// The main dialog's tool bar object for the board's own code, and the one
// test of its slide-show state.
#pragma once

#include "BoardPaint.h"
#include "TbDlg.h"
#include "VextrumDlg.h"

inline CTbDlg* Toolbar()
{
    return gpMainDlg != NULL ? gpMainDlg->m_pTbDlg : NULL;
}

// The tool bar is in its slide-show form.
inline bool InSlideShowState()
{
    return GetToolbarState() == 2;
}
