#include "CapturedImageAction.h"

#include "BoardMessages.h"
#include "BoardPaint.h"
#include "BoardPictureSave.h"
#include "BoardUnbuilt.h"
#include "BoardWindow.h"
#include "ClearCommands.h"
#include "GlobalState.h"
#include "ImageProcess.h"
#include "PageDrawing.h"
#include "Roles.h"
#include "VextrumDlg.h"

namespace {

int KeepOnClipboard(bool, bool*)
{
    VX_NOT_BUILT("the captured-picture choice dialog");
    return CAPTURED_KEEP_ON_CLIPBOARD;
}

// The board pastes the clipboard's picture, which is then done with.
void PasteAndClear()
{
    CaptureWait(300);
    SendAnnCommand(ID_FN_PASTE, 0, 0);
    Roles::Board().ClearClipboard();
}

} // namespace

CapturedImageChooser gpfnChooseCapturedImage = KeepOnClipboard;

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
        if (Roles::Controller().IsSlideShowActive())
            VX_NOT_BUILT("the slide show's input released around the file dialog");
        SaveImageWithDialog(ghAnnWnd, 1);
        Roles::Board().ClearClipboard();
    }
    return result;
}
