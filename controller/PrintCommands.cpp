#include "PrintCommands.h"

#include "BoardMessages.h"
#include "GlobalState.h"
#include "HookLibraries.h"
#include "MainToolbar.h"
#include "MessageDialogs.h"
#include "PageDataManager.h"
#include "PagePrinting.h"
#include "Roles.h"
#include "SelDlg.h"
#include "SelQeDlg.h"
#include "SettingsFile.h"

int gbPrintingDuringSlideShow = 0;

void PrintCommand(HWND board)
{
    if (InSlideShowState() || GetBoardMode() != WhiteBoard)
    {
        const bool slideShow = Roles::Controller().IsSlideShowActive();
        if (slideShow)
        {
            ResetInputHooks(1);
            gbPrintingDuringSlideShow = 1;
        }
        PrintBoardPages(board, 1);
        if (slideShow)
        {
            gbPrintingDuringSlideShow = 0;
            InstallInputHooks();
        }
        return;
    }
    if (gpPageDataManager == nullptr || gpPageDataManager->IsBoardEmpty())
    {
        ShowOkMessage("印刷するデータがありません。", "");
        return;
    }
    PrintBoardPages(board, 0);
}

void PrintDesktopWithSignatureCommand(HWND board)
{
    CSelDlg dlg;
    dlg.m_strTitle = "印刷";
    dlg.m_strMessage = "デスクトップ画面を印刷します。";
    dlg.m_strChoice[0] = "サインあり";
    dlg.m_strChoice[1] = "サインなし";
    dlg.m_strChoice[2] = "キャンセル";
    dlg.DoModal();
    if (dlg.Result != 3)
        ::SendMessageA(board, WM_COMMAND, ID_FN_PRINT, 0);
}

void CaptureSaveAndPrintCommand(HWND board)
{
    CSelQeDlg dlg;
    dlg.m_bSign = IniGetIntValue("Qelt", "Sign", 1) != 0;
    dlg.m_strMessage = "デスクトップ画面の保存と印刷を行います。\n\n登録済みのサインを付加して保存や印刷が可能です。";
    dlg.DoModal();
    static const int kCapturePrintChoice[3][2] = {{0, 1}, {1, 0}, {1, 1}};
    if (dlg.Result < 1 || dlg.Result > 3)
        return;
    IniWriteInt("Qelt", "Sign", dlg.m_bSign ? 1 : 0);
    CaptureSaveAndPrint(board, dlg.m_bSign ? 1 : 0, kCapturePrintChoice[dlg.Result - 1][0],
                        kCapturePrintChoice[dlg.Result - 1][1]);
}
