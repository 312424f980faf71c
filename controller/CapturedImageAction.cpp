#include "CapturedImageAction.h"

#include "BoardMessages.h"
#include "BoardPaint.h"
#include "BoardPictureSave.h"
#include "BoardWindow.h"
#include "ClearCommands.h"
#include "GlobalState.h"
#include "HookLibraries.h"
#include "ImageProcess.h"
#include "OfficeWindows.h"
#include "PageDrawing.h"
#include "PrintCommands.h"
#include "PrintPreview.h"
#include "Roles.h"
#include "VextrumDlg.h"

namespace {

// The choice dialog over the clipboard's picture.
int AskCapturedImageChoice(bool offerSheet, bool* clearSheet)
{
    CPrintPreview dlg;
    dlg.m_strCaption = "取り込んだイメージの貼り付け・保存";
    dlg.m_strMessage = "取り込んだイメージの貼り付けや保存の方法を選択します。";
    dlg.m_strLabel[CAPTURED_PASTE_ON_PAGE - 1] = "現ページのホワイトボードに貼り付ける";
    dlg.m_strLabel[CAPTURED_KEEP_ON_CLIPBOARD - 1] = "イメージをクリップボードに保存する";
    dlg.m_strLabel[CAPTURED_CANCEL - 1] = "キャンセル";
    dlg.m_strLabel[CAPTURED_PASTE_ON_NEW_PAGE - 1] = "ページを追加してホワイトボードに貼り付ける";
    dlg.m_strLabel[CAPTURED_SAVE_TO_FILE - 1] = "イメージをファイルに保存する";
    if (offerSheet)
        dlg.m_strLabel[CAPTURED_PASTE_ON_SHEET - 1] = "透明シートに貼り付ける";
    // Every choice the labels name is offered.
    dlg.m_nMode = 1;
    dlg.DoModal();
    if (clearSheet != nullptr)
        *clearSheet = dlg.m_bClearSheet != 0;
    return dlg.m_nResult;
}

// The board pastes the clipboard's picture, which is then done with.
void PasteAndClear()
{
    CaptureWait(300);
    SendAnnCommand(ID_FN_PASTE, 0, 0);
    Roles::Board().ClearClipboard();
}

} // namespace

CapturedImageChooser gpfnChooseCapturedImage = AskCapturedImageChoice;

bool OffersPasteOnSheet()
{
    return !gbMovieSheet && GetBoardMode() == TransBoard && !Roles::Controller().IsSlideShowActive();
}

bool ChooseCapturedImageAction()
{
    const int toolbarState = GetToolbarState();
    bool clearSheet = false;
    const int choice = gpfnChooseCapturedImage(OffersPasteOnSheet(), &clearSheet);
    bool result = true;
    switch (choice)
    {
    case CAPTURED_CANCEL:
        Roles::Board().ClearClipboard();
        result = false;
        break;
    case CAPTURED_PASTE_ON_PAGE:
    case CAPTURED_PASTE_ON_NEW_PAGE:
        if (choice == CAPTURED_PASTE_ON_NEW_PAGE && gpMainDlg != NULL)
            gpMainDlg->VextrumMovePage(GetPageCount() + 1);
        if (gbMovieSheet)
            ClearInk(0, ghAnnWnd, 0);
        SendAnnCommand(ID_FN_BOARD_MODE, WhiteBoard, 0);
        SendAnnCommand(ID_FN_ZOOM_100, 0, 0);
        PasteAndClear();
        break;
    case CAPTURED_PASTE_ON_SHEET:
        if (clearSheet)
            ClearAllData(0, ghAnnWnd, 0, 0, 1, 1);
        PasteAndClear();
        break;
    default:
        break;
    }
    if (toolbarState == 2)
        SendAnnCommand(ID_FN_BOARD_MODE, TransBoard, 0);
    if (choice == CAPTURED_SAVE_TO_FILE)
    {
        // The file dialog takes the input the slide show holds through the
        // hooks and its thread, unless a print already released it.
        const bool releaseShow = Roles::Controller().IsSlideShowActive() && !gbPrintingDuringSlideShow;
        const DWORD showThread = releaseShow ? ::GetWindowThreadProcessId(GetSlideShowWindow(), NULL) : 0;
        const DWORD ownThread = ::GetCurrentThreadId();
        const bool attached =
            showThread != 0 && showThread != ownThread && ::AttachThreadInput(ownThread, showThread, TRUE) != FALSE;
        if (releaseShow)
            ResetInputHooks(1);
        SaveImageWithDialog(ghAnnWnd, 1);
        if (attached)
            ::AttachThreadInput(ownThread, showThread, FALSE);
        if (releaseShow)
            InstallInputHooks();
        Roles::Board().ClearClipboard();
    }
    return result;
}
