// What the tool bar does with a dropped document, its tool tips, its return
// from the icon window and its switch to the mini tool bar.
#include "TbDlg.h"

#include "CoverState.h"
#include "DocumentCommands.h"
#include "ErrorReport.h"
#include "GlobalState.h"
#include "HookLibraries.h"
#include "MessageDialogs.h"
#include "MiniDlg.h"
#include "PageDataManager.h"
#include "Roles.h"
#include "DwmComposition.h"
#include "VextrumDlg.h"

#include <shellapi.h>

#include <cstring>

bool DroppedDocumentSteps::ConfirmSave()
{
    return ConfirmSaveOnExit(true, false, false);
}

bool DroppedDocumentSteps::Open(const char* path)
{
    ClearCoverState();
    return OpenDocument(path, "");
}

void DroppedDocumentSteps::ApplyCovers()
{
    CoverRecord record = {gnCoverFlags, grcCoverRect};
    ApplyCoverState(record);
}

DroppedDocumentSteps& DroppedDocumentSteps::Real()
{
    static DroppedDocumentSteps steps;
    return steps;
}

DropOutcome OpenDroppedDocument(HDROP drop, DroppedDocumentSteps& steps)
{
    char path[MAX_PATH] = "";
    const bool named = ::DragQueryFileA(drop, 0, path, sizeof path) > 0;
    if (!named)
    {
        ::DragFinish(drop);
        return DropNoFile;
    }
    // Work the user chose to keep is never replaced.
    if (!steps.ConfirmSave())
    {
        ::DragFinish(drop);
        return DropKeptWork;
    }
    const bool opened = steps.Open(path);
    ::DragFinish(drop);
    return opened ? DropOpened : DropOpenFailed;
}

void CTbDlg::OnDropFiles(HDROP hDropInfo)
{
    DroppedDocumentSteps& steps = m_pDropSteps != nullptr ? *m_pDropSteps : DroppedDocumentSteps::Real();
    const DropOutcome outcome = OpenDroppedDocument(hDropInfo, steps);
    if (outcome == DropNoFile || outcome == DropKeptWork)
        return;
    if (outcome == DropOpened)
    {
        m_bDocDropped = 1;
        Roles::Controller().ExecuteFunctionByName("WhiteBoard");
    }
    steps.ApplyCovers();
}

void CTbDlg::OnToolTipNeedText(NMTTDISPINFOA* info)
{
    info->szText[0] = '\0';
    info->lpszText = info->szText;
    if (m_settings.Tooltip == 1)
        return;
    // The id is the button's window for tools added by window, else its id.
    HWND control = NULL;
    if ((info->uFlags & TTF_IDISHWND) != 0)
        control = reinterpret_cast<HWND>(info->hdr.idFrom);
    else if (info->hdr.idFrom != 0)
        control = ::GetDlgItem(GetSafeHwnd(), static_cast<int>(info->hdr.idFrom));
    if (control == NULL)
        return;
    char text[501] = "";
    ::GetWindowTextA(control, text, sizeof text);
    // The cut buttons take the desktop under an empty page only.
    if ((strcmp(text, "全画面カット") == 0 || strcmp(text, "画面カット") == 0) && IsDwmCompositionEnabled() &&
        gpPageDataManager != nullptr && !gpPageDataManager->IsPageEmpty(GetPageNumber(), 0))
        return;
    lstrcpynA(info->szText, text, sizeof info->szText);
}

LRESULT CTbDlg::OnRestoreFromIcon(WPARAM, LPARAM)
{
    if (HWND tool = ::FindWindowA(TEXT_INPUT_TOOL_CLASS, NULL))
    {
        if (AskMessage("文字入力ツールを終了してもよろしいですか？", "", 0) == 1)
            ::PostMessageA(tool, WM_CLOSE, 0, 0);
        else
        {
            if (!m_settings.NormalIcon)
            {
                ::ShowWindow(GetSafeHwnd(), SW_HIDE);
                SwitchToMiniToolbar(0);
            }
            return 0;
        }
    }
    if (HWND icon = ::FindWindowA(ICON_WINDOW_CLASS, NULL))
    {
        RECT iconRect, bar;
        ::GetWindowRect(icon, &iconRect);
        ::GetWindowRect(GetSafeHwnd(), &bar);
        int x = iconRect.left;
        int y = iconRect.top;
        ClampToScreen(x, y, bar.right - bar.left, bar.bottom - bar.top);
        SetWindowPosTopMost(x, y, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    }
    ReselectCurrentPen(1, 0, 0);
    ReturnFocusToSlideShow();
    if (m_nToolbarState == 2)
        InstallInputHooks();
    return 1;
}

void CTbDlg::SwitchToMiniToolbar(int fromMouse)
{
    CMiniDlg* mini = MiniToolbar();
    if (mini == nullptr || mini->GetSafeHwnd() == NULL)
    {
        WriteErrorLogLine("The mini tool bar is not there to switch to");
        return;
    }
    mini->SwitchFrom(*this, fromMouse);
}

void CTbDlg::RaiseMiniToolbar()
{
    if (m_pMiniDlg != nullptr && ::IsWindowVisible(m_pMiniDlg->GetSafeHwnd()))
        m_pMiniDlg->RaiseAndFocus();
}
