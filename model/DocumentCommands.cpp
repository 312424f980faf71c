#include "DocumentCommands.h"

#include "BoardPictureSave.h"
#include "CoverState.h"
#include "DisplaySelection.h"
#include "DocumentFile.h"
#include "GlobalState.h"
#include "MessageDialogs.h"
#include "PageDataManager.h"
#include "PageDrawing.h"
#include "PageFile.h"
#include "PageTurning.h"
#include "PathHelpers.h"
#include "PictureLoaders.h"
#include "Roles.h"
#include "TimeStamps.h"
#include "ViewState.h"
#include "WorkFolders.h"

namespace {

const char* const kFilterSave = "Vextrumファイル(*.vtm)|*.vtm||";
const char* const kFilterOpenCommand = "Vextrumファイル(*.vxt,*.vtm)|*.vxt;*.vtm|All Files (*.*)|*.*|";
const char* const kFilterOpenMenu = "Vextrumファイル(*.vtm)|*.vtm|";
const char* const kFilterPictures = "BMP (*.bmp)|*.bmp|JPEG(*.jpg,*jpeg)|*.jpg;*.jpeg|PNG (*.png)|*.png||";
const char* const kExtOpenPicture = "*.bmp;*.jpg;*jpeg;*.png;*.gif;*.tif;*.tiff";
const char* const kFilterOpenPicture = "すべてのファイル|*.bmp;*.jpg;*jpeg;*.png;*.gif;*.tif;*.tiff|BMP (*.bmp)|*.bmp|"
                                       "JPEG(*.jpg,*jpeg)|*.jpg;*.jpeg|PNG (*.png)|*.png|CompuServe GIF (*.gif)|*.gif|"
                                       "TIFF (*.tif;*.tiff)|*.tif||";
const char* const kFilterPdf = "PDF (*.pdf)|*.pdf||";
const char* const kTitleSave = "ファイルの保存";
const char* const kNoData = "保存するデータが存在しません。";

bool FileDialog(bool open, const char* defExt, const char* defName, const char* filter, const char* title,
                CString* path)
{
    return Roles::Prompts().FileDialog(open, defExt, defName, filter, title, path);
}

void LeaveModal()
{
    Roles::Board().LeaveModalDialogState();
}

void EnterModal()
{
    Roles::Board().EnterModalDialogState(nullptr);
}

void StartFileDialogTimer()
{
    if (ghAnnWnd != nullptr)
        SetTimer(ghAnnWnd, TIMER_ANN_FILE_DIALOG, 500, nullptr);
}

void StopFileDialogTimer()
{
    if (ghAnnWnd != nullptr)
        KillTimer(ghAnnWnd, TIMER_ANN_FILE_DIALOG);
}

bool BoardEmpty()
{
    return gpPageDataManager == nullptr || gpPageDataManager->IsWhiteboardEmpty();
}

bool HasUnsavedWork()
{
    return IsSomeActionSet() || (gpPageDataManager != nullptr && gpPageDataManager->IsModified());
}

// 1 save, 2 do not save, 3 cancel.
int AskToSave(bool exiting, bool plainQuestion)
{
    const char* question = "現在のホワイトボードの内容を保存しますか？";
    if (exiting && plainQuestion && Roles::Controller().IsSessionEnding())
        return AskMessage(question, "終了の確認", 0) == 1 ? 1 : 2;
    static const int icons[3] = {204, 523, 148};
    if (exiting)
    {
        const char* const choices[3] = {"保存して終了する", "終了する", "キャンセル"};
        return Roles::Prompts().ChooseSave("終了の確認", choices, icons);
    }
    const char* const choices[3] = {"保存する", "保存しない", "キャンセル"};
    return Roles::Prompts().ChooseSave("", choices, icons);
}

// Choice 1: open a document from the file menu. False when the closing
// steps are to be skipped.
bool FileMenuOpen()
{
    StartFileDialogTimer();
    CString path;
    if (!FileDialog(true, nullptr, nullptr, kFilterOpenMenu, "ファイルを開く", &path))
    {
        Roles::Board().ShowBoardWindow();
        LeaveModal();
        StopFileDialogTimer();
        if (GetToolType() == ToolMouseMode)
            Roles::Controller().SwitchToMouseMode();
        return false;
    }
    StopFileDialogTimer();
    if (!ConfirmSaveOnExit(true, false, false))
    {
        LeaveModal();
        Roles::Board().ShowBoardWindow();
        return false;
    }
    ClearCoverState();
    OpenDocument(path, "");
    if (GetBoardMode() == TransBoard)
        Roles::Controller().ExecuteFunctionByName("WhiteBoard");
    // The loaded document's page count shows at once, not at the first page
    // turn (already on the whiteboard, nothing else refreshes the label).
    Roles::Toolbar().UpdatePageNumber();
    ApplyLoadedCover();
    return true;
}

void FileMenuOpenPicture()
{
    CString path;
    // The board takes no input while the dialog is open.
    if (ghAnnWnd != nullptr)
        EnableWindow(ghAnnWnd, FALSE);
    const bool chosen = FileDialog(true, kExtOpenPicture, nullptr, kFilterOpenPicture, "ファイルを開く", &path);
    if (ghAnnWnd != nullptr)
        EnableWindow(ghAnnWnd, TRUE);
    if (!chosen)
        return;
    if (!LoadImageFileToPage(path, 0, 0, 0, 0, PlaceFitView, 0, 0, 0, 0, 0))
    {
        const char* dot = strrchr(path, '.');
        CString text;
        text.Format(" %s 形式のファイルはイメージファイルとして開くことはできません。", dot != nullptr ? dot + 1 : "");
        PromptMessage(text, MB_OK);
        return;
    }
    if (Roles::Toolbar().PressButtonByName("Select") >= 0)
        Roles::Board().SendAnnCommand(ANN_CMD_SELECT_TOOL, 0, 0);
    else
        Roles::Board().DeselectAllInWindow(GetPageNumber());
}

// The folder part of a path, without the last backslash.
CString FolderOf(const CString& path)
{
    const int slash = path.ReverseFind('\\');
    return slash < 0 ? CString() : path.Left(slash);
}

void FileMenuSaveAllPictures(HWND window)
{
    if (BoardEmpty())
    {
        ShowOkMessage(kNoData, "");
        return;
    }
    CString path;
    if (!FileDialog(false, "bmp", MakeTimeStampYMDHM(), kFilterPictures, kTitleSave, &path))
        return;
    CString desktop(GetDesktopFolder());
    while (!desktop.IsEmpty() && desktop[desktop.GetLength() - 1] == '\\')
        desktop = desktop.Left(desktop.GetLength() - 1);
    if (FolderOf(path) == desktop && GetPageCount() >= 11 &&
        AskMessage("デスクトップフォルダが指定されています。\n保存してもよろしいですか？", "", 0) != 1)
        return;
    Sleep(1000);
    SaveAllPagesAsPictures(window, path, gnBoardWidth, gnBoardHeight);
}

void FileMenuSavePdf(HWND window)
{
    if (BoardEmpty())
    {
        ShowOkMessage(kNoData, "");
        return;
    }
    CString path;
    if (!FileDialog(false, "pdf", MakeTimeStampYMDHM(), kFilterPdf, kTitleSave, &path))
        return;
    Sleep(1000);
    Roles::Controller().ExportPagesToPdf(window, gnBoardWidth, gnBoardHeight, path);
}

} // namespace

bool SaveDocumentCommand()
{
    CString path = Roles::Controller().GetDocumentPath();
    if (!path.IsEmpty())
        return SaveDocument(path);
    EnterModal();
    CString chosen;
    if (!FileDialog(false, "vtm", MakeTimeStampYMDHM(), kFilterSave, kTitleSave, &chosen))
    {
        LeaveModal();
        return false;
    }
    LeaveModal();
    return SaveDocument(chosen);
}

bool ConfirmSaveOnExit(bool ask, bool exiting, bool plainQuestion)
{
    CString defName = Roles::Controller().GetDocumentPath();
    if (defName.IsEmpty())
        defName = MakeTimeStampYMDHM();
    if (ask)
    {
        if (!HasUnsavedWork())
        {
            LeaveModal();
            return true;
        }
        const int choice = AskToSave(exiting, plainQuestion);
        if (choice == 2)
        {
            LeaveModal();
            return true;
        }
        if (choice != 1)
        {
            LeaveModal();
            return false;
        }
    }
    EnterModal();
    StartFileDialogTimer();
    CString chosen;
    if (!FileDialog(false, "vtm", defName, kFilterSave, kTitleSave, &chosen))
    {
        LeaveModal();
        StopFileDialogTimer();
        return false;
    }
    StopFileDialogTimer();
    const bool saved = SaveDocument(chosen);
    LeaveModal();
    return saved;
}

bool OpenDocument(const char* fileName, const char* message)
{
    EnterModal();
    if (fileName == nullptr || !AnnFileLoad2(fileName))
    {
        LeaveModal();
        return false;
    }
    Roles::Controller().SetDocumentPath(fileName);
    if (message != nullptr && message[0] != '\0')
        ShowOkMessage(message, "");
    LeaveModal();
    return true;
}

void OpenDocumentCommand()
{
    EnterModal();
    CString path;
    if (FileDialog(true, nullptr, nullptr, kFilterOpenCommand, nullptr, &path))
    {
        // The file dialog's window is gone once DoModal returned.
        Sleep(100);
        if (ConfirmSaveOnExit(true, false, false))
        {
            ClearCoverState();
            OpenDocument(path, "");
            ShowNewPage();
            ApplyLoadedCover();
        }
    }
    LeaveModal();
}

void RunFileMenu(HWND window)
{
    const int choice = Roles::Prompts().RunFileMenuDialog();
    if (choice >= 1 && choice <= 10)
    {
        EnterModal();
        switch (choice)
        {
        case 1:
            if (!FileMenuOpen())
                return;
            break;
        case 2:
            FileMenuOpenPicture();
            break;
        case 3:
            if (BoardEmpty())
                ShowOkMessage(kNoData, "");
            else if (!ConfirmSaveOnExit(false, false, false))
                return;
            break;
        case 4:
            if (gnZoomPercent == 100)
                SaveImageWithDialog(window, 0);
            else
                ShowOkMessage("ズーム率を100％に戻してから、再度実行してください。", "");
            break;
        case 5:
            SaveImageWithDialog(window, 1);
            break;
        case 6:
            Roles::Controller().ShowPictureGallery(0, 0, 1, 0);
            break;
        case 7:
            Roles::Controller().ShowPictureGallery(0, -1, 0, 0);
            break;
        case 8:
            FileMenuSaveAllPictures(window);
            break;
        case 9:
            if (Roles::Prompts().RunLoadImagesDialog() == IDOK && GetBoardMode() == TransBoard)
                Roles::Controller().ExecuteFunctionByName("WhiteBoard");
            break;
        case 10:
            FileMenuSavePdf(window);
            break;
        default:
            break;
        }
    }
    ShowNewPage();
    LeaveModal();
    if (Roles::Toolbar().GetPressedButtonName() == "MouseMode")
        Roles::Controller().SwitchToMouseMode();
}
