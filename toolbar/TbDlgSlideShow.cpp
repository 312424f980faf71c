// The tool bar's slide-show watch (timer 20) and its slide-show state machine
// (timer 40): while a slide show runs the tool bar shows the slide-show
// section over a transparent board and comes back to the board it left when
// the show ends.
#include "TbDlg.h"

#include "BoardMessages.h"
#include "CurrentPage.h"
#include "GlobalState.h"
#include "HookLibraries.h"
#include "LargeCursor.h"
#include "MiniDlg.h"
#include "OfficeBridges.h"
#include "PageTurning.h"
#include "ProductFileSet.h"
#include "Roles.h"
#include "SectionLoaders.h"
#include "SettingsFile.h"
#include "DwmComposition.h"
#include "VextrumDlg.h"

#include "BoardUnbuilt.h"

int gbSlideShowStarted = 0;
int gnSlideShowPageCount = 1;

namespace {

// Edition flags of the builds without the slide-show tool bar.
const int kTbNoSlideShowEditions = 0x1000 | 0x20000;

HWND TbSlideBoard()
{
    return Roles::Board().GetBoardWindow();
}

bool TbGlassAtStart()
{
    return IniGetInt("AeroGlass", "Used", 0) != 0;
}

void TbHideIconWindowAndMini(CMiniDlg* mini)
{
    if (lpfnVextrumIconShow != NULL)
        lpfnVextrumIconShow(0);
    if (mini != nullptr && mini->GetSafeHwnd() != NULL)
        mini->ShowWindow(SW_HIDE);
}

void TbArmFunctionKeyWatch()
{
    if (gnFunctionKeyHook)
    {
        InstallFunctionKeyWatch();
        CallSetKeyCodeFlg(1);
    }
}

} // namespace

void CTbDlg::OnSlideShowWatchTimer()
{
    const bool running = (m_nToolbarState == 1 || m_nToolbarState == 2) && Roles::Controller().IsSlideShowActive();
    if (running)
    {
        m_bSlideShowSeen = 1;
        // In mouse mode the board's raise brings the tool bar back over the
        // show when something else took the front.
        HWND board = TbSlideBoard();
        if (GetToolType() == ToolMouseMode && ::GetForegroundWindow() != GetSafeHwnd() && board != NULL)
            ::SetTimer(board, TIMER_ANN_RAISE_TOOLBAR, 500, NULL);
        return;
    }
    if (m_bSlideShowSeen)
    {
        m_bSlideShowSeen = 0;
        ResetInputHooks(0);
    }
}

void CTbDlg::OnSlideShowStateTimer()
{
    CMiniDlg* mini = MiniToolbar();
    if (!::IsWindowVisible(GetSafeHwnd()) && mini != nullptr && ::IsWindowVisible(mini->GetSafeHwnd()))
        return;
    if ((GetEditionFlags() & kTbNoSlideShowEditions) != 0)
        return;
    if (m_nToolbarState == 1)
    {
        const int mode = GetBoardMode();
        if (gpMainDlg != NULL && gpMainDlg->IsSlideShowSuppressed() && (mode == WhiteBoard || mode == TransCapture))
            return;
        const bool minimised = gpMainDlg != NULL && gpMainDlg->IsMinimised();
        if (Roles::Controller().IsSlideShowActive() && !minimised)
            EnterSlideShowToolbar();
    }
    else if (m_nToolbarState == 2 && !Roles::Controller().IsSlideShowActive())
        LeaveSlideShowToolbar();
}

void CTbDlg::EnterSlideShowToolbar()
{
    if (TbGlassAtStart() && !IsDwmCompositionEnabled())
        gbAeroGlassUsed = 0;
    TbArmFunctionKeyWatch();
    TbHideIconWindowAndMini(MiniToolbar());
    m_nSavedBoardMode = GetBoardMode();
    SetBoardMode(TransBoard);
    LayoutButtons(0, 2, -1, 0, -1, 0);
    if (gpMainDlg != NULL)
        gpMainDlg->SetPenSetSelector(3);
    if (HWND board = TbSlideBoard())
        ::ShowWindow(board, SW_HIDE);
    int slide = 0;
    if (Roles::Controller().GetSlideNumber(&slide) >= 0)
    {
        gnSlidePageNumber = slide;
        if (slide > gnSlideShowPageCount)
            gnSlideShowPageCount = slide;
    }
    if (gbAeroGlassUsed)
        VX_NOT_BUILT("the glass board's shown slide page");
    SetTimer(TIMER_TB_FOCUS_SLIDESHOW, gbAeroGlassUsed ? 500 : 100, NULL);
    if (!gbAeroGlassUsed)
        ReselectCurrentPen(1, 1, 0);
    gbSlideShowStarted = 1;
    if (HWND board = TbSlideBoard())
        ::SetTimer(board, TIMER_ANN_ZORDER_CHECK, 100, NULL);
}

void CTbDlg::LeaveSlideShowToolbar()
{
    HWND board = TbSlideBoard();
    if (board != NULL)
        ::KillTimer(board, TIMER_ANN_ZORDER_CHECK);
    if (gpMainDlg != NULL)
        gpMainDlg->ShowToolbar(true);
    HideLargeCursorImage();
    TbHideIconWindowAndMini(MiniToolbar());
    if (gpTempInkPage != nullptr)
        gpTempInkPage->RemoveAllStrokes();
    SetBoardMode(m_nSavedBoardMode);
    LayoutButtons(0, 1, -1, 0, -1, 0);
    if (gpMainDlg != NULL)
        gpMainDlg->SetPenSetSelector(1);
    if (board != NULL)
        ::ShowWindow(board, SW_HIDE);
    gnSlidePageNumber = 1;
    gnSlideShowPageCount = 1;
    if (CInkStrokePage* ink = SlideInk())
        ink->RemoveAllStrokes();
    switch (m_nSavedBoardMode)
    {
    case TransCapture:
        ReleaseAllButtons();
        break;
    case WhiteBoard:
        // The whiteboard the show ran over comes back.
        SetPendingBoardMode(WhiteBoard);
        Roles::Controller().ExecuteFunctionByName("WhiteBoard");
        break;
    default:
        Roles::Controller().SwitchToMouseMode();
        break;
    }
    VX_NOT_BUILT("moving the board to a pending rectangle");
    // No show runs: the mini tool bar keeps the slide buttons off until the
    // next one starts.
    gbSlideShowStarted = 0;
    ResetInputHooks(0);
    TbArmFunctionKeyWatch();
    if (gpMainDlg != NULL)
        gpMainDlg->EndSlideShowSuppression();
    if (TbGlassAtStart() && !IsDwmCompositionEnabled())
        gbAeroGlassUsed = 1;
}
