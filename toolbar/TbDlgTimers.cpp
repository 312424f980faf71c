// The tool bar's timers: the raise timers, the cut-window and PDF-viewer
// watches, the focus return, the start in the mini tool bar, the timed
// capture, the automation show and the countdown. The slide-show timers are
// in TbDlgSlideShow.cpp.
#include "TbDlg.h"

#include "BoardMessages.h"
#include "Countdown.h"
#include "GlobalState.h"
#include "Magnifier.h"
#include "MiniDlg.h"
#include "ModalDialog.h"
#include "OfficeWindows.h"
#include "PageDrawing.h"
#include "Roles.h"
#include "SideDlg.h"
#include "TextEditor.h"
#include "VextrumDlg.h"

namespace {

HWND TbTimersBoard()
{
    return Roles::Board().GetBoardWindow();
}

bool TbTimersVisible(HWND window)
{
    return window != NULL && ::IsWindowVisible(window);
}

} // namespace

int CaptureCommandOfArea(int area)
{
    switch (area)
    {
    case 0:
        return ID_FN_CAPTURE_AREA;
    case 1:
        return ID_FN_CAPTURE_WINDOW;
    case 2:
        return ID_FN_CAPTURE_ALL;
    case 3:
        return ID_FN_CAPTURE_CLIENT;
    default:
        return 0;
    }
}

void CTbDlg::StartTimers()
{
    SetTimer(TIMER_TB_SLIDESHOW_WATCH, 1000, NULL);
    SetTimer(TIMER_TB_SLIDESHOW_STATE, 500, NULL);
    SetTimer(TIMER_TB_RAISE_OVER_OFFICE, 3000, NULL);
    SetTimer(TIMER_TB_RAISE, 3000, NULL);
}

void CTbDlg::KillTimers()
{
    static const UINT_PTR ids[] = {TIMER_TB_SLIDESHOW_WATCH, TIMER_TB_SLIDESHOW_STATE, TIMER_TB_RAISE_OVER_OFFICE,
                                   TIMER_TB_RAISE,           TIMER_TB_CUT_WATCH,       TIMER_TB_PDF_WATCH,
                                   TIMER_TB_COUNTDOWN_END,   TIMER_TB_REFRESH_STATE};
    for (UINT_PTR id : ids)
        KillTimer(id);
}

void CTbDlg::StartCutWindowWatch()
{
    m_hCutTarget = NULL;
    if (GetSafeHwnd() != NULL)
        SetTimer(TIMER_TB_CUT_WATCH, 100, NULL);
    EnableButtonByName("CutWindow", FALSE);
}

void CTbDlg::RestartPdfWatch()
{
    if (GetSafeHwnd() != NULL)
        SetTimer(TIMER_TB_PDF_WATCH, 1000, NULL);
}

void CTbDlg::RestartRaiseTimer(int ms)
{
    if (GetSafeHwnd() != NULL)
        SetTimer(TIMER_TB_RAISE, static_cast<UINT>(ms), NULL);
}

int CTbDlg::NeedsRaise()
{
    // An open menu (the pen menu among them) would end up under the tool bar.
    HWND menu = ::FindWindowA("#32768", NULL);
    if (TbTimersVisible(menu))
        return 0;
    if (::FindWindowA(NULL, "印刷") != NULL)
        return 0;
    CGlass* glass = PointerGlass();
    if (glass != nullptr && TbTimersVisible(glass->GetSafeHwnd()))
        return 0;
    if (IsAreaGlassVisible())
        return 0;
    // The gallery the user is working in is not covered.
    if (IsGalleryOpen() && gpSideDlg != nullptr && TbTimersVisible(gpSideDlg->GetSafeHwnd()))
    {
        const HWND front = ::GetForegroundWindow();
        if (front == gpSideDlg->GetSafeHwnd() || front == GetSafeHwnd())
            return 0;
    }
    return IsModalDialogActive() ? 0 : 1;
}

void CTbDlg::StartTimedCapture(int area, UINT milliseconds)
{
    m_nCaptureArea = area;
    if (GetSafeHwnd() != NULL)
        SetTimer(TIMER_TB_CAPTURE, milliseconds, NULL);
}

void CTbDlg::OnCaptureTimer()
{
    KillTimer(TIMER_TB_CAPTURE);
    const int command = CaptureCommandOfArea(m_nCaptureArea);
    if (command != 0)
        Roles::Board().SendAnnCommand(command, 0, 1);
}

void CTbDlg::OnRaiseOverOfficeTimer()
{
    HWND board = TbTimersBoard();
    if (!TbTimersVisible(GetSafeHwnd()) || !TbTimersVisible(board) || GetBoardMode() != TransBoard)
        return;
    if (m_nToolbarState != 1 && m_nToolbarState != 2)
        return;
    const bool minimised = (HasWordWindow() && IsWordWindowIconic()) || (HasExcelWindow() && IsExcelWindowIconic()) ||
                           (HasPowerPointWindow() && IsPowerPointWindowIconic());
    if (!minimised || Roles::Controller().IsSlideShowActive())
        return;
    if (NeedsRaise())
        BringToTop();
}

void CTbDlg::OnRaiseTimer()
{
    HWND board = TbTimersBoard();
    if (TbTimersVisible(GetSafeHwnd()) && TbTimersVisible(board) && GetToolType() != ToolMouseMode)
    {
        if (GetZOrderRank(board) < GetZOrderRank(GetSafeHwnd()) && NeedsRaise())
            BringToTop();
    }
    SetTimer(TIMER_TB_RAISE, 3000, NULL);
}

void CTbDlg::OnCutWatchTimer()
{
    if (GetBoardMode() != TransCapture)
    {
        KillTimer(TIMER_TB_CUT_WATCH);
        return;
    }
    HWND front = ::GetForegroundWindow();
    if (front != GetSafeHwnd() && front != m_hCutTarget && front != TbTimersBoard())
    {
        m_hCutTarget = front;
        EnableButtonByName("CutWindow", TRUE);
    }
    if (m_hCutTarget == NULL)
        EnableButtonByName("CutWindow", FALSE);
}

void CTbDlg::OnPdfWatchTimer()
{
    if (TbTimersVisible(TbTimersBoard()))
        return;
    m_hPdfViewer = ::FindWindowA(PDF_VIEWER_CLASS, NULL);
    if (m_hPdfViewer != NULL)
        return;
    // The viewer is gone: back to the page the board showed before it.
    if (gpMainDlg != NULL)
        if (const int page = gpMainDlg->TakePendingReturnPage())
            gpMainDlg->VextrumMovePage(page);
    KillTimer(TIMER_TB_PDF_WATCH);
    if (HWND board = TbTimersBoard())
        ::SetTimer(board, TIMER_ANN_FIX_ZORDER, 500, NULL);
}

void CTbDlg::OnRefreshStateTimer()
{
    // The text editor keeps the focus while it is open.
    if (IsTextEditorVisible())
        return;
    KillTimer(TIMER_TB_REFRESH_STATE);
    ::SetForegroundWindow(GetSafeHwnd());
    ::SetFocus(GetSafeHwnd());
}

void CTbDlg::OnCountdownTimer(UINT_PTR id)
{
    if (id == TIMER_TB_COUNTDOWN_END)
    {
        // The pause is over: go on from the time that was left.
        KillTimer(id);
        ResumeCountdown();
        return;
    }
    // An overdue tick finishes the countdown as well.
    if (GetCountdownRemaining() < 1000)
    {
        StopCountdown();
        SetButtonColours("NewDoc", 0, 0, 0, 0);
    }
}

void CTbDlg::OnTimer(UINT_PTR nIDEvent)
{
    switch (nIDEvent)
    {
    case TIMER_TB_SLIDESHOW_WATCH:
        OnSlideShowWatchTimer();
        return;
    case TIMER_TB_SLIDESHOW_STATE:
        OnSlideShowStateTimer();
        return;
    case TIMER_TB_RAISE_OVER_OFFICE:
        OnRaiseOverOfficeTimer();
        return;
    case TIMER_TB_RAISE:
        OnRaiseTimer();
        return;
    case TIMER_TB_CUT_WATCH:
        OnCutWatchTimer();
        return;
    case TIMER_TB_PDF_WATCH:
        OnPdfWatchTimer();
        return;
    case TIMER_TB_FOCUS_SLIDESHOW:
        KillTimer(nIDEvent);
        ReturnFocusToSlideShow();
        return;
    case TIMER_TB_START_MINI:
        KillTimer(nIDEvent);
        ::ShowWindow(GetSafeHwnd(), SW_HIDE);
        SwitchToMiniToolbar(0);
        return;
    case TIMER_TB_CAPTURE:
        OnCaptureTimer();
        return;
    case TIMER_TB_REFRESH_STATE:
        OnRefreshStateTimer();
        return;
    case TIMER_TB_COUNTDOWN_SHOW:
    case TIMER_TB_COUNTDOWN_END:
        OnCountdownTimer(nIDEvent);
        return;
    default:
        CDialog::OnTimer(nIDEvent);
    }
}
